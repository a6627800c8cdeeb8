#include "Vantor/Box/DebugBoxToolKit.h"

#include "Engine/HideFlags.h"
#include "Engine/Ref.h"
#include "Vantor/Box/DebugBox.h"
#include "Vantor/Box/DebugController.h"
#include "Vantor/Box/LogCache.h"
#include "Vantor/Box/MessageController.h"

namespace Vantor::Box {

namespace {
// Main thread only; a weak handle, so a box destroyed by any means reads as none.
Engine::Ref<DebugController>& TheDebugger() {
    static Engine::Ref<DebugController> debugger;
    return debugger;
}

MessageController* NewDialog() {
    auto* dialog = Engine::GameObject::Create("AlertDialog");
    return dialog->AddComponent<MessageController>();
}
}  // namespace

DebugController* DebugBoxToolKit::Debugger() noexcept {
    return TheDebugger().get();
}

void DebugBoxToolKit::Run(Engine::Vector2 position) {
    if (DebugController* box = Debugger()) {
        box->UpdateShrinkPosition(position);
        return;
    }
    auto* host = Engine::GameObject::Create("Vantor");
    host->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    auto* box = host->AddComponent<DebugController>();
    box->UpdateShrinkPosition(position);
    TheDebugger() = box;
}

void DebugBoxToolKit::Alert(std::string message, MessageType type) {
    NewDialog()->SetMessage(std::move(message), type);
}

void DebugBoxToolKit::Message(std::shared_ptr<MessageSlice> slice) {
    NewDialog()->SetMessage(std::move(slice));
}

void DebugBoxToolKit::BackDebugWindow() {
    if (DebugController* box = Debugger()) box->ShrinkPanel();
}

void DebugBoxToolKit::CloseDebugWindow() {
    DebugController* box = Debugger();
    if (box == nullptr) return;
    Engine::Object::DestroyImmediate(box->gameObject());
    TheDebugger().reset();
}

void DebugBoxToolKit::OnDestroy() {
    TheDebugger().reset();
}

UI::Settings::Window::WindowController* DebugBoxToolKit::OpenWindow(std::shared_ptr<IUIDebugPanel> panel) {
    auto* host = Engine::GameObject::Create(panel ? panel->Title() : std::string("SingleWindow"));
    auto* window = host->AddComponent<UI::Settings::Window::WindowController>();
    window->AttachPanel(std::move(panel));
    return window;
}

void DebugBox::SetLogCache(bool enable, int maxCacheSize) {
    LogCache::SetIsEnable(enable);
    LogCache::SetMaxCacheSize(maxCacheSize);
    if (enable) {
        LogCache::Start();
    } else {
        LogCache::Stop();
    }
}

}  // namespace Vantor::Box
