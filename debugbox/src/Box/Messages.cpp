/*
 * Holds a message with its menu entries and presents it as a dialog. MessageSlice carries type,
 * text and actions plus an event that its Close raises; MessagePanel turns it into a label and
 * buttons. MessageController picks the title by type and ties the dialog's game object to the
 * close event, so closing the slice destroys the dialog. The slice can outlive the dialog, which
 * is why OnDestroy takes the subscription back.
 */
#include <stdexcept>
#include <string>

#include "Engine/GameObject.h"
#include "Engine/Ref.h"
#include "UI/UIFactory.h"
#include "Vantor/Box/MessageController.h"
#include "Vantor/Box/MessagePanel.h"
#include "Vantor/Box/MessageSlice.h"

namespace Vantor::Box {

using namespace Engine::UIElements;

namespace {
const char* const ConfirmText = "确定";
}

// A missing menu text becomes the default confirm caption, while an empty one is kept as given.
// The action may be empty: the button is still made, and the code that handles the press checks
// before calling.
MessageSlice::MessageSlice(MessageType type, std::optional<std::string> message, std::optional<std::string> menu,
                           std::function<void()> action)
    : Type(type), Message(std::move(message)) {
    _actions.emplace_back(menu.value_or(ConfirmText), std::move(action));
}

// The stored call captures this, so the slice has to stay at its address; a copy's button would
// hand the action the original slice.
MessageSlice::MessageSlice(MessageType type, std::optional<std::string> message, std::optional<std::string> menu,
                           std::function<void(MessageSlice&)> action)
    : Type(type), Message(std::move(message)) {
    std::function<void()> call;
    // The button lives in this slice's menu, so the slice outlives every press of it.
    if (action) call = [this, action = std::move(action)] { action(*this); };
    _actions.emplace_back(menu.value_or(ConfirmText), std::move(call));
}

// Adds to the entry that each constructor already made, so the first call gives the message its
// second button. Returning the slice allows chaining.
MessageSlice& MessageSlice::AddMenu(std::string menuText, std::function<void()> action) {
    _actions.emplace_back(std::move(menuText), std::move(action));
    return *this;
}

void MessageSlice::Close() {
    if (closeEvent_.HasSubscribers()) closeEvent_.Invoke();
}

void MessagePanel::OnCreateView(VisualElement& parent) {
    parent.style().alignItems = Align::Center;
    parent.style().justifyContent = Justify::SpaceAround;
    auto text = UI::UIFactory::CreateLabel();
    const bool hasText = Slice && Slice->Message && !Slice->Message->empty();
    text->SetText(hasText ? *Slice->Message : std::string("无提示消息"));
    text->style().whiteSpace = WhiteSpace::Normal;
    parent.Add(text);
    // Menu entries are read once, here; one added after the view is built gets no button.
    if (!Slice || Slice->Menus().empty()) return;
    std::weak_ptr<MessageSlice> weak = Slice;
    const auto makeButton = [&weak](std::size_t index, const std::string& title) {
        auto button = UI::UIFactory::CreateButton();
        button->SetText(title);
        button->style().fontSize = 30;
        button->style().minHeight = Length::Pixels(50);
        // The listener keeps a weak pointer and an index. It does not prolong the slice's life,
        // and an index stays usable when AddMenu makes the vector reallocate, where a reference to
        // the entry would dangle.
        button->clicked().AddListener([weak, index] {
            auto slice = weak.lock();
            if (!slice || index >= slice->Menus().size()) return;
            // A copy: the action may close the dialog that holds this button.
            auto action = slice->Menus()[index].Action;
            if (action) action();
        });
        return button;
    };
    const auto& menus = Slice->Menus();
    // A single button takes 80 percent of the width; two or more share a row, each at least 100
    // pixels wide.
    if (menus.size() == 1) {
        auto button = makeButton(0, menus[0].Title);
        button->style().width = Length::Percent(80);
        parent.Add(std::move(button));
        return;
    }
    auto row = std::make_shared<VisualElement>();
    row->style().flexDirection = FlexDirection::Row;
    row->style().justifyContent = Justify::SpaceBetween;
    row->style().marginTop = 10;
    for (std::size_t i = 0; i < menus.size(); ++i) {
        auto button = makeButton(i, menus[i].Title);
        button->style().minWidth = Length::Pixels(100);
        row->Add(std::move(button));
    }
    parent.Add(std::move(row));
}

// Builds a slice whose one button destroys this dialog's object directly, without going through
// Close.
void MessageController::SetMessage(std::string message, MessageType type) {
    Engine::Ref<Engine::GameObject> self(gameObject());
    auto slice = std::make_shared<MessageSlice>(type, std::move(message), std::nullopt, std::function<void()>([self] {
                                                    if (auto* go = self.get()) Engine::Object::Destroy(go);
                                                }));
    SetMessage(std::move(slice));
}

void MessageController::SetMessage(std::shared_ptr<MessageSlice> slice) {
    // A weak handle, taken off the slice when the dialog goes by any means: a later Close finds nothing.
    if (slice_) slice_->CloseEvent().Unsubscribe(closeToken_);
    slice_ = slice;
    Engine::Ref<Engine::GameObject> self(gameObject());
    closeToken_ = slice ? slice->CloseEvent().Subscribe([self] {
        if (auto* go = self.get()) Engine::Object::Destroy(go);
    })
                        : 0;
    MainContent()->style().width = Length::Percent(80);
    auto panel = std::make_shared<MessagePanel>();
    panel->Slice = slice;
    // A null slice is shown as an Info message, and MessagePanel supplies its placeholder text.
    const MessageType type = slice ? slice->Type : MessageType::Info;
    switch (type) {
        case MessageType::Info: panel->SetTitle("提示"); break;
        case MessageType::Warning:
            panel->SetTitle("警告！！！");
            TitleElement()->style().color = Engine::Color{255.0f / 255.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1};
            break;
        case MessageType::Error:
            panel->SetTitle("错误！！！");
            TitleElement()->style().color = Engine::Color{1, 0, 0, 1};
            break;
        // None leaves the title as it is. A value outside the enumeration throws before a panel is
        // attached.
        case MessageType::None: break;
        default:
            throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'Type')\nActual value was " +
                                    std::to_string(static_cast<int>(type)) + ".");
    }
    AttachPanel(std::move(panel));
}

void MessageController::OnDestroy() {
    if (slice_) slice_->CloseEvent().Unsubscribe(closeToken_);
    slice_.reset();
    WindowController::OnDestroy();
}

}  // namespace Vantor::Box
