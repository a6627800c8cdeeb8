/*
 * Checks how the box looks once rendered: the texts and level marks must have glyphs in the
 * renderer, and a warning dialog is drawn and examined pixel by pixel. The dialog runs through its
 * frames in the engine first, then Render paints its panel into a picture, and the test reads the
 * encoded bytes and the raw pixels.
 */
#include <gtest/gtest.h>

#include "BoxTest.h"
#include "Renderer/Picture.h"
#include "Renderer/ScreenRenderer.h"
#include "Vantor/Box/DebugBox.h"
#include "Vantor/Box/LogLevelExtension.h"
#include "Vantor/Box/MessageController.h"

namespace {

using namespace Vantor::Box;

TEST(BoxPictures, EveryFixedTextHasItsGlyphs) {
    const char* texts[] = {
        "系统日志", "搜索:", "正则匹配", "清空", "虚拟日志", "调试日志", "持续监听", "锁定滚动", "日志等级", "确定", "提示",
        "警告！！！", "错误！！！", "无提示消息", "收起", "关闭", "清除", "☑监听中", "☐正则匹配", "☑锁定滚动", "✔Warning[3]",
        "  Verbose[0]", "Vantor [FPS:60]", "—",
    };
    for (const char* text : texts) EXPECT_EQ(Renderer::UnknownGlyphs(text), 0) << text;
    // Marks are taken from the code and not from the table, so a changed mark is tested without
    // editing the list.
    for (const LogLevel level : {LogLevel::Verbose, LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Assert}) {
        EXPECT_EQ(Renderer::UnknownGlyphs(std::string(LogLevelExtension::Mark(level))), 0);
    }
}

class BoxPicturesTest : public BoxTest {
protected:
    std::vector<std::uint8_t> Render(MessageController& dialog, Renderer::Picture& picture) {
        // Clearing first makes the bytes depend on the dialog alone, not on what the picture held
        // before.
        picture.Clear(Renderer::ScreenRenderer::Backdrop);
        Renderer::ScreenRenderer::DrawPanel(picture, dialog.Document()->panel(), dialog.Document()->panel().scale());
        return picture.PngBytes();
    }
};

TEST_F(BoxPicturesTest, WarningTitleIsYellowAndRendersAreIdentical) {
    DebugBox::Alert("远程配置拉取超时", MessageType::Warning);
    engine().RunFrames(45);
    auto* dialog = Live<MessageController>().back();
    Renderer::Picture first(1080, 1920);
    Renderer::Picture second(1080, 1920);
    EXPECT_EQ(Render(*dialog, first), Render(*dialog, second));
    const Engine::Rect title = dialog->TitleElement()->worldBound();
    const float scale = dialog->Document()->panel().scale();
    int yellow = 0;
    // Bounds are in panel units and the scale turns them into pixels: at scale 2, a title from y
    // 100 to 130 covers rows 200 to 259.
    for (int y = static_cast<int>(title.y * scale); y < static_cast<int>(title.yMax() * scale); ++y) {
        for (int x = static_cast<int>(title.x * scale); x < static_cast<int>(title.xMax() * scale); ++x) {
            // Only exact matches count, so blended glyph edges are left out.
            if (first.PixelAt(x, y) == Renderer::Picture::Pixel{255, 235, 4, 255}) ++yellow;
        }
    }
    EXPECT_GT(yellow, 20);
}

}  // namespace
