#include <charconv>
#include <string>
#include <string_view>

#include "Engine/Application.h"
#include "Engine/GC.h"
#include "Engine/Profiling/Profiler.h"
#include "Engine/QualitySettings.h"
#include "Engine/Resources.h"
#include "Engine/Screen.h"
#include "Engine/SystemInfo.h"
#include "Vantor/Box/Environment/DumpPage.h"

namespace Vantor::Box {

namespace {
std::string_view DeviceTypeName(Engine::DeviceType type) {
    switch (type) {
        case Engine::DeviceType::Handheld: return "Handheld";
        case Engine::DeviceType::Console: return "Console";
        case Engine::DeviceType::Desktop: return "Desktop";
        case Engine::DeviceType::Unknown: break;
    }
    return "Unknown";
}

std::string Mb(int megabytes) {
    return std::to_string(megabytes) + "MB";
}
}  // namespace

std::string EnvironmentDumps::FloatText(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // .NET writes the exponent as "E+NN".
    if (const auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
    return text;
}

std::string EnvironmentDumps::Megabytes(long long bytes) {
    return std::to_string(bytes / 1000000) + "MB";
}

std::string EnvironmentDumps::QualityRow() {
    const auto names = Engine::QualitySettings::names();
    const int level = Engine::QualitySettings::GetQualityLevel();
    std::string row = "图形质量：";
    if (level >= 0 && level < static_cast<int>(names.size())) row += names[static_cast<std::size_t>(level)];
    if (level == 0) {
        row += " [最低]";
    } else if (level == static_cast<int>(names.size()) - 1) {
        row += " [最高]";
    }
    return row;
}

DumpPage EnvironmentDumps::System() {
    using Engine::SystemInfo;
    return {"System Information",
            {"操作系统：" + SystemInfo::operatingSystem(),
             "系统内存：" + Mb(SystemInfo::systemMemorySize()),
             "处理器：" + SystemInfo::processorType(),
             "处理器数量：" + std::to_string(SystemInfo::processorCount()),
             "显卡：" + SystemInfo::graphicsDeviceName(),
             "显卡类型：" + SystemInfo::graphicsDeviceType(),
             "显存：" + Mb(SystemInfo::graphicsMemorySize()),
             "显卡标识：" + std::to_string(SystemInfo::graphicsDeviceID()),
             "显卡供应商：" + SystemInfo::graphicsDeviceVendor(),
             "显卡供应商标识码：" + std::to_string(SystemInfo::graphicsDeviceVendorID()),
             "设备模式：" + SystemInfo::deviceModel(),
             "设备名称：" + SystemInfo::deviceName(),
             "设备类型：" + std::string(DeviceTypeName(SystemInfo::deviceType())),
             "设备标识：" + SystemInfo::deviceUniqueIdentifier()},
            {}};
}

DumpPage EnvironmentDumps::Screen() {
    using Engine::Screen;
    const float dpi = Screen::dpi();
    return {"Screen Information",
            {"DPI：" + FloatText(dpi),
             "Density:" + FloatText(dpi / 160.0f),
             "解析度：" + Screen::currentResolution().ToString(),
             "分辨率：" + std::to_string(Screen::width()) + "x" + std::to_string(Screen::height())},
            {{"全屏", [] {
                  const auto current = Screen::currentResolution();
                  Screen::SetResolution(current.width, current.height, !Screen::fullScreen());
              }}}};
}

DumpPage EnvironmentDumps::Memory() {
    using Engine::Profiling::Profiler;
    return {"Memory Information",
            {"总内存：" + Megabytes(Profiler::GetTotalReservedMemoryLong()),
             "已占用内存：" + Megabytes(Profiler::GetTotalAllocatedMemoryLong()),
             "空闲中内存：" + Megabytes(Profiler::GetTotalUnusedReservedMemoryLong()),
             "脚本堆总内存：" + Megabytes(Profiler::GetMonoHeapSizeLong()),
             "脚本堆已用内存：" + Megabytes(Profiler::GetMonoUsedSizeLong())},
            {{"卸载未使用的资源", [] { Engine::Resources::UnloadUnusedAssets(); }},
             {"使用GC垃圾回收", [] { Engine::GC::Collect(); }}}};
}

DumpPage EnvironmentDumps::Project(bool legacy) {
    using Engine::Application;
    DumpPage page{"Project Information",
                  {"项目名称：" + Application::productName(), "项目ID：" + Application::identifier(),
                   "项目版本：" + Application::version()},
                  {}};
    if (legacy) page.rows.emplace_back("测试数据：False");
    page.rows.push_back(std::string("开发构建：") + (Application::isDebugBuild() ? "True" : "False"));
    page.rows.push_back("引擎版本：" + Application::unityVersion());
    page.rows.push_back("公司名称：" + Application::companyName());
    if (legacy) page.buttons.push_back({"退出程序", [] { Application::Quit(); }});
    return page;
}

DumpPage EnvironmentDumps::Quality() {
    return {"Quality Information",
            {QualityRow()},
            {{"降低一级图形质量", [] { Engine::QualitySettings::DecreaseLevel(); }},
             {"提升一级图形质量", [] { Engine::QualitySettings::IncreaseLevel(); }}}};
}

}  // namespace Vantor::Box
