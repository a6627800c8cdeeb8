/*
 * Checks the environment pages and the settings panels by comparing the texts they produce.
 * EnvironmentDumps builds a page as plain data, with a heading, rows and buttons; the retained
 * panels turn pages into visual elements, and the legacy panels draw them again on each pass.
 * Tests set engine state through static setters, build or draw a page, then look for exact strings
 * with LabelTexts or DrawnTexts. The settings store is static too, so the fixture resets it before
 * and after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoxTest.h"
#include "Engine/Application.h"
#include "Engine/GC.h"
#include "Engine/IMGUI/GUILayout.h"
#include "Engine/IMGUI/GUISystem.h"
#include "Engine/Profiling/Profiler.h"
#include "Engine/QualitySettings.h"
#include "Engine/Resources.h"
#include "Engine/Screen.h"
#include "Engine/UIElements/Label.h"
#include "Foundation/GameServices/SettingStore.h"
#include "Foundation/GameServices/SettingsPanel.h"
#include "Foundation/Settings/LoggerSettingsProvider.h"
#include "Renderer/Picture.h"
#include "Vantor/Box/EnvironmentPanel.h"
#include "Vantor/Box/LegacyEnvironmentPanel.h"

using namespace Vantor::Box;
using Foundation::GameServices::SettingStore;
namespace IM = Engine::IMGUI;
namespace UIE = Engine::UIElements;

namespace {

// Asks for TextElement, so elements of types derived from it are included. The strings are copies
// and stay usable after a panel rebuilds its page.
std::vector<std::string> LabelTexts(UIE::VisualElement& root) {
    std::vector<std::string> texts;
    for (auto* label : root.Query<UIE::TextElement>()) texts.push_back(label->text());
    return texts;
}

// Matches whole strings only: "Density:2" would not be found in a list that holds
// "Density:2.0375".
bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Runs one immediate-mode frame of `draw` on a system of its own; returns the drawn texts.
std::vector<std::string> DrawnTexts(IM::GUISystem& gui, const std::function<void()>& draw) {
    const auto& list = gui.Frame([&] {
        // The area has the same 480x960 size that SetUp gives the screen, so a panel gets the full
        // space to lay out in.
        IM::GUILayout::BeginArea({0, 0, 480, 960});
        draw();
        IM::GUILayout::EndArea();
    });
    // The texts are copied out so that the result does not depend on the display list once another
    // frame is drawn.
    std::vector<std::string> texts;
    for (const auto& c : list.commands) {
        if (c.kind == IM::DrawCommand::Kind::Text) texts.push_back(c.text);
    }
    return texts;
}

// Sits between SettingsObject and the final class, so a pointer's static type can differ from the
// object's dynamic type in the title check.
class FooSettingsObject : public Foundation::GameServices::SettingsObject {
public:
    std::string ToString() const override { return "foo text"; }
};
// The name carries both a leading "Settings" and a trailing "Setting", and the derived title must
// lose both.
class SettingsFooSetting final : public FooSettingsObject {};

class EnvironmentTest : public BoxTest {
protected:
    void SetUp() override {
        BoxTest::SetUp();
        // Settings registered by an earlier test would add tabs and change the indexes used here.
        SettingStore::ResetForTests();
        gui_.SetScreenSize({480, 960});
    }
    void TearDown() override {
        // Drops what this test registered before the base fixture goes down, in reverse order of
        // SetUp.
        SettingStore::ResetForTests();
        BoxTest::TearDown();
    }
    IM::GUISystem gui_;
};

}  // namespace

TEST_F(EnvironmentTest, QualityRowMarksTheEnds) {
    struct Case {
        std::vector<std::string> names;
        int level;
        std::string row;
    };
    // With one name, level 0 is both the lowest and the highest; the row then carries only the
    // lowest mark.
    const Case cases[] = {
        {{"Low", "Medium", "High"}, 0, "图形质量：Low [最低]"},
        {{"Low", "Medium", "High"}, 1, "图形质量：Medium"},
        {{"Low", "Medium", "High"}, 2, "图形质量：High [最高]"},
        {{"Only"}, 0, "图形质量：Only [最低]"},
    };
    for (const auto& c : cases) {
        // The level is an index into the names, so the names are set first.
        Engine::QualitySettings::SetNames(c.names);
        Engine::QualitySettings::SetQualityLevel(c.level);
        EXPECT_EQ(EnvironmentDumps::QualityRow(), c.row);
    }
    // The buttons step and stop at the ends.
    Engine::QualitySettings::SetNames({"Low", "Medium", "High"});
    Engine::QualitySettings::SetQualityLevel(2);
    // The page is built once at level 2, but its button actions change the live quality setting,
    // so they can be pressed repeatedly.
    const auto page = EnvironmentDumps::Quality();
    ASSERT_EQ(page.buttons.size(), 2u);
    EXPECT_EQ(page.buttons[0].text, "降低一级图形质量");
    EXPECT_EQ(page.buttons[1].text, "提升一级图形质量");
    page.buttons[1].action();
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 2);
    // From level 2 the presses give 1, 0, 0, 0: the last two must not go below zero.
    for (int i = 0; i < 4; ++i) page.buttons[0].action();
    EXPECT_EQ(Engine::QualitySettings::GetQualityLevel(), 0);
}

TEST_F(EnvironmentTest, ScreenAndMemoryTexts) {
    Engine::Screen::SetDpi(326);
    const auto screen = EnvironmentDumps::Screen();
    EXPECT_EQ(screen.heading, "Screen Information");
    // Density is the DPI divided by 160: 326 / 160 = 2.0375.
    EXPECT_EQ(screen.rows, (std::vector<std::string>{"DPI：326", "Density:2.0375", "解析度：1080 x 1920 @ 60Hz",
                                                     "分辨率：1080x1920"}));
    ASSERT_EQ(screen.buttons.size(), 1u);
    EXPECT_EQ(screen.buttons[0].text, "全屏");
    // Reads the starting mode first, so the toggle check holds whichever mode the screen starts
    // in.
    const bool full = Engine::Screen::fullScreen();
    screen.buttons[0].action();
    EXPECT_EQ(Engine::Screen::fullScreen(), !full);
    screen.buttons[0].action();
    EXPECT_EQ(Engine::Screen::fullScreen(), full);
    EXPECT_EQ(Engine::Screen::width(), 1080);

    // The rows use megabytes of 1,000,000 bytes and cut off the fraction: 2,999,999 used gives
    // 2MB, and the free 2,000,001 gives 2MB as well. The rows therefore need not add up to the
    // total of 5MB.
    Engine::Profiling::Profiler::SetMemory(5'000'000, 2'999'999);
    // 999,999 bytes is just below one megabyte and must show as 0MB.
    Engine::Profiling::Profiler::SetMonoMemory(1'000'000, 999'999);
    // Simulates an unload that frees memory, so pressing the button has a result that a new page
    // can show.
    Engine::Profiling::Profiler::SetUnloadEffect([] { Engine::Profiling::Profiler::SetMemory(5'000'000, 1'000'000); });
    const auto memory = EnvironmentDumps::Memory();
    EXPECT_EQ(memory.rows, (std::vector<std::string>{"总内存：5MB", "已占用内存：2MB", "空闲中内存：2MB",
                                                     "脚本堆总内存：1MB", "脚本堆已用内存：0MB"}));
    memory.buttons.at(0).action();
    memory.buttons.at(1).action();
    EXPECT_EQ(Engine::Resources::UnloadUnusedAssetsCalls(), 1);
    EXPECT_EQ(Engine::GC::CollectionCalls(), 1);
    // Builds the page again, because the rows in `memory` are strings made before the unload.
    EXPECT_EQ(EnvironmentDumps::Memory().rows[1], "已占用内存：1MB");
}

TEST_F(EnvironmentTest, ProjectPagesAndQuit) {
    const auto current = EnvironmentDumps::Project(false);
    EXPECT_EQ(current.rows, (std::vector<std::string>{"项目名称：Sorvex Demo", "项目ID：com.sorvex.demo", "项目版本：1.0.0",
                                                      "开发构建：True", "引擎版本：2021.3.16f1", "公司名称：Sorvex"}));
    EXPECT_TRUE(current.buttons.empty());
    // The argument true gives the longer page, with one more row and a quit button; false gives
    // six rows and no button.
    const auto legacy = EnvironmentDumps::Project(true);
    ASSERT_EQ(legacy.rows.size(), 7u);
    // Index 3 is where the shorter page has its development build row.
    EXPECT_EQ(legacy.rows[3], "测试数据：False");
    ASSERT_EQ(legacy.buttons.size(), 1u);
    EXPECT_EQ(legacy.buttons[0].text, "退出程序");
    legacy.buttons[0].action();
    EXPECT_TRUE(engine().hasQuit());
}

TEST_F(EnvironmentTest, RetainedPanelSwitchesPagesOnlyForANewTab) {
    EnvironmentPanel panel;
    panel.OnInitialized();
    UIE::VisualElement parent;
    // Builds the elements and shows page 0 at once, which accounts for the single draw counted
    // below.
    panel.OnCreateView(parent);
    ASSERT_NE(parent.Q("ChildContainer"), nullptr);
    ASSERT_NE(parent.Q("SubTabBar"), nullptr);
    // The same element is read through the whole test, so a page switch has to replace its
    // contents in place.
    auto* area = parent.Q("ThirdPanel");
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->ClassListContains("Divider"));
    auto* pages = panel.pages();
    ASSERT_EQ(pages->tabs().size(), 5u);
    EXPECT_EQ(pages->tabs()[0]->text(), "设备信息");
    // The tab of the shown page is disabled, and it is enabled again once another tab is selected.
    EXPECT_FALSE(pages->tabs()[0]->enabledSelf());
    EXPECT_TRUE(Contains(LabelTexts(*area), "System Information"));
    EXPECT_TRUE(Contains(LabelTexts(*area), "设备类型：Handheld"));
    EXPECT_EQ(pages->draws(), 1);

    pages->Select(0);  // the shown page's tab
    // An unchanged count shows that selecting the current page returns without redrawing it.
    EXPECT_EQ(pages->draws(), 1);

    // The quality state is set before the tab is selected, because a page takes its texts at the
    // moment it is drawn.
    Engine::QualitySettings::SetNames({"Low", "Medium", "High"});
    Engine::QualitySettings::SetQualityLevel(0);
    pages->Select(4);
    EXPECT_TRUE(pages->tabs()[0]->enabledSelf());
    EXPECT_FALSE(pages->tabs()[4]->enabledSelf());
    EXPECT_EQ(panel.selected(), 4);
    // The old page's labels must be gone from the area, not merely joined by the new ones.
    EXPECT_FALSE(Contains(LabelTexts(*area), "System Information"));
    EXPECT_TRUE(Contains(LabelTexts(*area), "图形质量：Low [最低]"));
    // The page keeps the texts it was drawn with.
    Engine::QualitySettings::IncreaseLevel();
    EXPECT_TRUE(Contains(LabelTexts(*area), "图形质量：Low [最低]"));
}

TEST_F(EnvironmentTest, LegacyPanelIsLiveEveryPass) {
    LegacyEnvironmentPanel panel;
    panel.OnInitialized();
    EXPECT_EQ(panel.titles(), (std::vector<std::string>{"设备信息", "屏幕信息", "内存信息", "项目信息", "美术品质"}));
    auto texts = DrawnTexts(gui_, [&] { panel.OnDraw(); });
    EXPECT_TRUE(Contains(texts, "当前页卡拦截事件"));
    EXPECT_TRUE(Contains(texts, "操作系统：Android OS 13 / API-33"));
    // The pointer test of the legacy box depends on this panel letting touches through.
    EXPECT_FALSE(panel.InterceptTouchEvent());

    // The index follows titles(), so 1 is the screen page.
    panel.selected = 1;
    // 160 / 160 is exactly 1, and it prints without decimals.
    Engine::Screen::SetDpi(160);
    EXPECT_TRUE(Contains(DrawnTexts(gui_, [&] { panel.OnDraw(); }), "Density:1"));
    // Only the DPI changes between the two draws; the panel is neither initialized nor selected
    // again.
    Engine::Screen::SetDpi(326);
    EXPECT_TRUE(Contains(DrawnTexts(gui_, [&] { panel.OnDraw(); }), "Density:2.0375"));
}

TEST_F(EnvironmentTest, SettingsTitlesAndPages) {
    // A leading "Settings" and a trailing "Setting" or "Settings" are removed, and what is left is
    // the title.
    EXPECT_EQ(Foundation::GameServices::SettingsTitle("SettingsFooSetting"), "Foo");
    EXPECT_EQ(Foundation::GameServices::SettingsTitle("ExperimentSettings"), "Experiment");
    EXPECT_EQ(Foundation::GameServices::SettingsTitle("AnalysisSetting"), "Analysis");
    // The title comes from the object's dynamic type.
    std::shared_ptr<FooSettingsObject> foo = std::make_shared<SettingsFooSetting>();
    EXPECT_EQ(Foundation::GameServices::SettingsDrawer(foo).Title(), "Foo");

    // Nothing registered.
    Foundation::GameServices::SettingsPanel empty;
    empty.OnInitialized();
    UIE::VisualElement emptyParent;
    empty.OnCreateView(emptyParent);
    // With no settings registered there is no page to select, which is shown by -1 instead of 0.
    EXPECT_EQ(empty.selected(), -1);
    EXPECT_TRUE(empty.pages()->tabs().empty());
    EXPECT_TRUE(LabelTexts(emptyParent).empty());
    Foundation::GameServices::LegacySettingsPanel emptyLegacy;
    emptyLegacy.OnInitialized();
    // The legacy panel draws one message when nothing is registered, while the retained panel
    // above shows no text at all.
    EXPECT_EQ(DrawnTexts(gui_, [&] { emptyLegacy.OnDraw(); }), (std::vector<std::string>{"未找到已注册的公共库设置"}));

    // The order of registration sets the order of the tabs: Logger gets index 0 and Foo index 1.
    // Both must be registered before the next panel is initialized.
    Foundation::Settings::LoggerSettingsProvider::Register();
    SettingStore::RegisterSettings(std::make_shared<SettingsFooSetting>());
    Foundation::GameServices::SettingsPanel panel;
    panel.OnInitialized();
    UIE::VisualElement parent;
    panel.OnCreateView(parent);
    ASSERT_EQ(panel.pages()->tabs().size(), 2u);
    EXPECT_EQ(panel.pages()->tabs()[0]->text(), "Logger");
    EXPECT_EQ(panel.pages()->tabs()[1]->text(), "Foo");
    const std::string loggerText = SettingStore::GetAllSettings()[0]->ToString();
    // The text has three line breaks, yet the panel must show it in one element, since the check
    // below compares it as one string.
    EXPECT_EQ(std::count(loggerText.begin(), loggerText.end(), '\n'), 3);
    EXPECT_TRUE(Contains(LabelTexts(parent), loggerText));
    panel.pages()->Select(1);
    EXPECT_TRUE(Contains(LabelTexts(parent), "foo text"));
    EXPECT_FALSE(Contains(LabelTexts(parent), loggerText));

    Foundation::GameServices::LegacySettingsPanel legacy;
    legacy.OnInitialized();
    EXPECT_EQ(legacy.Titles, (std::vector<std::string>{"Logger", "Foo"}));
    auto texts = DrawnTexts(gui_, [&] { legacy.OnDraw(); });
    EXPECT_TRUE(Contains(texts, loggerText));
    // The index is written directly and takes effect when the panel is next drawn.
    legacy.SelectedIndex = 1;
    EXPECT_TRUE(Contains(DrawnTexts(gui_, [&] { legacy.OnDraw(); }), "foo text"));
}

TEST_F(EnvironmentTest, EveryPageTextHasItsGlyphs) {
    // Makes sure the store has an entry at index 0, which is read further down.
    Foundation::Settings::LoggerSettingsProvider::Register();
    std::vector<std::string> texts;
    // Project is asked for its longer page, so the extra row and the quit button's text are
    // covered too.
    for (const auto& page : {EnvironmentDumps::System(), EnvironmentDumps::Screen(), EnvironmentDumps::Memory(),
                             EnvironmentDumps::Project(true), EnvironmentDumps::Quality()}) {
        texts.push_back(page.heading);
        texts.insert(texts.end(), page.rows.begin(), page.rows.end());
        for (const auto& b : page.buttons) texts.push_back(b.text);
    }
    // These texts are listed by hand because the five pages above do not supply all of them; a new
    // fixed caption has to be added here to be checked.
    for (const char* fixed : {"开发环境", "公共库配置", "当前页卡拦截事件", "未找到已注册的公共库设置", "设备信息", "屏幕信息",
                              "内存信息", "项目信息", "美术品质", "请等待...", "扫描面板出错了，请检查.", "返回", "关闭",
                              "提示", "确定", "Vantor[FPS:60]", "FPS"})
        texts.emplace_back(fixed);
    texts.push_back(SettingStore::GetAllSettings()[0]->ToString());
    // The text is added to the failure message, since the count alone would not tell which string
    // lacks a glyph.
    for (const auto& text : texts) EXPECT_EQ(Renderer::UnknownGlyphs(text), 0) << text;
}
