/*
 * Checks the message dialogs opened through DebugBox: title and colour by type, the buttons and
 * their actions, and how a dialog and its MessageSlice part when either closes. Tests open a
 * dialog, fetch its live controller, inspect the elements and press buttons with simulated taps.
 * Closing shows only once the engine has advanced, so frames are run before live dialogs are
 * counted.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "BoxTest.h"
#include "Engine/UIElements/Button.h"
#include "Engine/UIElements/Label.h"
#include "Vantor/Box/DebugBox.h"
#include "Vantor/Box/MessageController.h"
#include "Vantor/Box/MessagePanel.h"

namespace {

using namespace Vantor::Box;
using namespace Engine::UIElements;

class MessagesTest : public BoxTest {
protected:
    // Relies on Live listing dialogs in the order they were opened, and gives null when none is
    // open.
    MessageController* Newest() {
        auto dialogs = Live<MessageController>();
        return dialogs.empty() ? nullptr : dialogs.back();
    }
    static std::vector<Button*> Buttons(MessageController& dialog) {
        return dialog.SubContainer()->Query<Button>();
    }
    void Press(MessageController& dialog, Button& button) {
        engine().RunFrames(40);  // past the enter animation
        // The layout is refreshed before the bounds are read, or the tap could aim at an outdated
        // position.
        dialog.Document()->Refresh();
        const Engine::Rect r = button.worldBound();
        // Taps the centre: a button at x 100 that is 40 wide is hit at x 120.
        dialog.Document()->panel().Tap({r.x + r.width / 2, r.y + r.height / 2});
    }
};

TEST_F(MessagesTest, AlertTitlesAndColoursByType) {
    // Nines lie outside the 0 to 1 range of colour channels, so this value can only mean that no
    // inline colour was set.
    const Engine::Color themed = [&] {
        DebugBox::Alert("x", MessageType::Info);
        return Newest()->TitleElement()->inlineStyle().color.value_or(Engine::Color{9, 9, 9, 9});
    }();
    EXPECT_EQ(themed, (Engine::Color{9, 9, 9, 9})) << "Info keeps the theme's colour";
    const struct {
        MessageType type;
        const char* title;
        Engine::Color color;
    } cases[] = {
        {MessageType::Info, "提示", {9, 9, 9, 9}},
        {MessageType::Warning, "警告！！！", {255.0f / 255, 235.0f / 255, 4.0f / 255, 1}},
        {MessageType::Error, "错误！！！", {1, 0, 0, 1}},
        {MessageType::None, "", {9, 9, 9, 9}},
    };
    // Dialogs from earlier rounds stay open, which is why each round looks at the newest one.
    for (const auto& c : cases) {
        DebugBox::Alert("内容", c.type);
        MessageController* dialog = Newest();
        EXPECT_EQ(dialog->gameObject()->name(), "AlertDialog");
        EXPECT_EQ(dialog->TitleElement()->text(), c.title);
        EXPECT_EQ(dialog->TitleElement()->inlineStyle().color.value_or(Engine::Color{9, 9, 9, 9}), c.color) << c.title;
        EXPECT_EQ(*dialog->MainContent()->inlineStyle().width, Length::Percent(80));
        EXPECT_EQ(dialog->SubContainer()->inlineStyle().height->value, 60);
    }
    // Both sides of the valid range are tried, 7 above and -1 below. The controller is created
    // before the type is checked, so each failed call still leaves a dialog, one without a panel.
    EXPECT_THROW(DebugBox::Alert("x", static_cast<MessageType>(7)), std::out_of_range);
    try {
        DebugBox::Alert("x", static_cast<MessageType>(-1));
    } catch (const std::out_of_range& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("'Type'"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("-1"));
    }
    EXPECT_EQ(Newest()->SubPanel(), nullptr) << "the failed dialog stays empty";
}

TEST_F(MessagesTest, AlertHasOneWideConfirmButtonThatClosesIt) {
    DebugBox::Alert("警告内容", MessageType::Warning);
    DebugBox::Alert("second", MessageType::Info);
    // Index 0 is the warning, opened first. The second dialog is there to show that closing one
    // leaves the other alone.
    auto* first = Live<MessageController>()[0];
    auto buttons = Buttons(*first);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->text(), "确定");
    EXPECT_EQ(*buttons[0]->inlineStyle().width, Length::Percent(80));
    EXPECT_EQ(buttons[0]->inlineStyle().fontSize, 30.0f);
    EXPECT_EQ(first->SubContainer()->Q<Label>()->text(), "警告内容");
    Press(*first, *buttons[0]);
    engine().Step();
    EXPECT_EQ(Live<MessageController>().size(), 1u) << "each dialog closes on its own";
}

TEST_F(MessagesTest, ThreeButtonsInOneRowInOrder) {
    std::vector<std::string> pressed;
    // The title and action given here become the first button, and AddMenu appends the others in
    // call order. The test holds the slice so that it can close the dialog later.
    auto slice = std::make_shared<MessageSlice>(MessageType::Info, std::string("选择"), std::string("一"),
                                                std::function<void()>([&] { pressed.push_back("一"); }));
    slice->AddMenu("二", [&] { pressed.push_back("二"); }).AddMenu("三", nullptr);
    DebugBox::Message(slice);
    auto* dialog = Newest();
    auto buttons = Buttons(*dialog);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0]->text(), "一");
    EXPECT_EQ(buttons[2]->text(), "三");
    EXPECT_EQ(buttons[0]->parent()->inlineStyle().flexDirection, FlexDirection::Row);
    EXPECT_EQ(buttons[1]->inlineStyle().minWidth->value, 100.0f);
    Press(*dialog, *buttons[1]);
    Press(*dialog, *buttons[2]);  // no action: nothing
    engine().Step();
    EXPECT_EQ(pressed, std::vector<std::string>{"二"});
    EXPECT_EQ(Live<MessageController>().size(), 1u) << "actions alone do not close the dialog";
    slice->Close();
    engine().Step();
    EXPECT_TRUE(Live<MessageController>().empty());
}

TEST_F(MessagesTest, NoMenuGivesConfirmAndNoTextGivesThePlaceholder) {
    // With no button title given, the slice supplies a single confirm entry of its own.
    MessageSlice slice(MessageType::None, std::nullopt, std::nullopt, std::function<void()>{});
    ASSERT_EQ(slice.Menus().size(), 1u);
    EXPECT_EQ(slice.Menus()[0].Title, "确定");
    slice.Close();  // never shown: nothing
    // A panel that was given no slice still builds its view, with the placeholder text and no
    // buttons.
    MessagePanel panel;
    VisualElement parent;
    panel.OnCreateView(parent);
    EXPECT_EQ(parent.Q<Label>()->text(), "无提示消息");
    EXPECT_TRUE(parent.Query<Button>().empty());
}

TEST_F(MessagesTest, CloseAfterTheButtonClosedTheDialogTouchesNothing) {
    // The action gets the slice as its argument. Capturing the shared pointer instead would make
    // the slice own itself and never be freed.
    auto slice = std::make_shared<MessageSlice>(MessageType::Error, std::string("出错"), std::nullopt,
                                                std::function<void(MessageSlice&)>([](MessageSlice& s) { s.Close(); }));
    DebugBox::Message(slice);
    // Showing the slice subscribes one handler to its close event. It must be gone once the dialog
    // is, or the later Close would call into a destroyed controller.
    EXPECT_EQ(slice->CloseEvent().Count(), 1u);
    auto* dialog = Newest();
    Press(*dialog, *Buttons(*dialog)[0]);
    engine().RunFrames(2);
    EXPECT_TRUE(Live<MessageController>().empty());
    EXPECT_EQ(slice->CloseEvent().Count(), 0u) << "the dialog's handler left with it";
    slice->Close();
    engine().Step();
    EXPECT_TRUE(unhandled_.empty());
}

}  // namespace
