#include "Foundation/GameServices/LogUtils.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "Engine/Application.h"
#include "Engine/GameEngine.h"
#include "Foundation/GameServices/DefaultPrinter.h"
#include "Foundation/GameServices/Logger.h"

namespace Foundation::GameServices {

namespace {

struct PrinterSlot {
    std::atomic<IPrinter*> current{nullptr};
    std::mutex mutex;
    std::shared_ptr<IPrinter> installed;
    // A printer replaced while another thread writes through it must not die under that thread.
    std::vector<std::shared_ptr<IPrinter>> retired;
};

PrinterSlot& Slot() {
    static PrinterSlot slot;
    static const bool registered = [] {
        Engine::GameEngine::RegisterProcessReset([] { LogUtils::ResetForTests(); });
        return true;
    }();
    (void)registered;
    return slot;
}

}  // namespace

void LogUtils::InstallDefaultPrinter(std::shared_ptr<IPrinter> printer) {
    PrinterSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    if (slot.installed) slot.retired.push_back(slot.installed);
    slot.installed = std::move(printer);
    slot.current.store(slot.installed.get(), std::memory_order_release);
}

std::shared_ptr<IPrinter> LogUtils::InstalledPrinter() {
    PrinterSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    return slot.installed;
}

void LogUtils::Log(std::string_view tag, std::string_view message, LogLevel level) {
    if (IPrinter* printer = Slot().current.load(std::memory_order_acquire)) {
        printer->Println(tag, message, level);
    } else {
        DefaultPrinter::Println(tag, message, level);
    }
}

std::shared_ptr<ILogger> LogUtils::Provide(std::string_view tag, LogLevel mask) {
    std::string bracketed;
    if (InEditor()) {
        bracketed.append("<color=#B0E2FF>[").append(tag).append("]</color>");
    } else {
        bracketed.append("[").append(tag).append("]");
    }
    return std::make_shared<Logger>(std::move(bracketed), mask);
}

std::string LogUtils::ServiceTagWrapper(std::string_view tag) {
    if (!InEditor()) return std::string(tag);
    std::string wrapped = "<color=#2E8B57>[";
    wrapped.append(tag).append("]</color>");
    return wrapped;
}

bool LogUtils::InEditor() noexcept {
    if (!Engine::GameEngine::Exists()) return false;
    try {
        return Engine::Application::isEditor();
    } catch (...) {
        return false;  // the engine ended meanwhile
    }
}

void LogUtils::ResetForTests() {
    PrinterSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    slot.current.store(nullptr, std::memory_order_release);
    if (slot.installed) slot.retired.push_back(std::move(slot.installed));
    slot.installed.reset();
}

}  // namespace Foundation::GameServices
