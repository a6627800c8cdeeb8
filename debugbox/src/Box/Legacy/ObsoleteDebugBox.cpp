/*
 * Hosts the legacy debug windows on a single engine object, created on demand. CreateWindow
 * initializes a window and subscribes it to the GUI event and, if it handles frames, to the frame
 * event; Update and OnGUI raise those events. DestroyWindow takes a window off both at once but
 * puts off its Dispose while an event is being raised, and FlushClosed finishes the job
 * afterwards. The static entry points find or create the host and then reuse a window of the
 * wanted type if one is open.
 */
#include "Vantor/Box/ObsoleteDebugBox.h"

#include <algorithm>

#include "Engine/EventSystems/EventSystem.h"
#include "Engine/GameObject.h"
#include "Engine/HideFlags.h"
#include "Engine/IMGUI/Event.h"
#include "Engine/Object.h"
#include "Engine/Ref.h"
#include "Engine/Screen.h"
#include "Vantor/Box/DebugWindow.h"
#include "Vantor/Box/IFrameHandler.h"

namespace Vantor::Box {

namespace IM = Engine::IMGUI;

namespace {
Engine::Ref<ObsoleteDebugBox>& Instance() {
    static Engine::Ref<ObsoleteDebugBox> instance;
    return instance;
}
}  // namespace

ObsoleteDebugBox* ObsoleteDebugBox::Get() noexcept {
    return Instance().get();
}

ObsoleteDebugBox* ObsoleteDebugBox::GetOrCreateDebugBox() {
    if (ObsoleteDebugBox* host = Get()) return host;
    auto* object = Engine::GameObject::Create("Vantor");
    object->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    auto* host = object->AddComponent<ObsoleteDebugBox>();
    Engine::Object::DontDestroyOnLoad(object);
    Instance() = host;
    return host;
}

// Safe to repeat: a second call finds the existing host and DebugWindow and adds neither again.
void ObsoleteDebugBox::Run() {
    ObsoleteDebugBox* host = GetOrCreateDebugBox();
    if (host->FindWindow<DebugWindow>() == nullptr) host->CreateWindow(std::make_shared<DebugWindow>());
}

namespace {
// The returned reference outlives the local pointer because CreateWindow stores a shared owner in
// the host. It is good until that window is closed.
AlertWindow& OpenAlertWindow(ObsoleteDebugBox& host) {
    if (auto* open = host.FindWindow<AlertWindow>()) return *open;
    auto window = std::make_shared<AlertWindow>();
    host.CreateWindow(window);
    return *window;
}
}  // namespace

void ObsoleteDebugBox::Alert(const std::optional<std::string>& message, MessageType type) {
    OpenAlertWindow(*GetOrCreateDebugBox()).alertsManager().ShowAlert(message, type);
}

void ObsoleteDebugBox::Message(std::shared_ptr<MessageSlice> slice) {
    OpenAlertWindow(*GetOrCreateDebugBox()).alertsManager().ShowAlert(std::move(slice));
}

void ObsoleteDebugBox::BackDebugWindow() {
    if (ObsoleteDebugBox* host = Get()) {
        if (auto* window = host->FindWindow<DebugWindow>()) window->OpenFps();
    }
}

// Fits the reference resolution to the screen with one scale for both axes. As an illustration,
// take a 400 by 800 reference on an 820 by 1000 portrait screen: the width rule gives 800 / 400 =
// 2, the height rule 1000 / 800 = 1.25. The smaller wins, so x is offset by (820 - 500) / 2 = 160
// and y by 0.
IM::GUIMatrix ObsoleteDebugBox::CalculateMatrix(float w, float h) {
    float scale = 0;
    Engine::Vector2 offset;
    if (w < h) {
        // The width rule, unless the design would then be taller than the screen (a tablet).
        const float byWidth = (w - 20) / ReferenceResolution.x;
        scale = std::min(byWidth, h / ReferenceResolution.y);
        // The exact float comparison works because min returns one of its two arguments unchanged.
        offset.x = scale == byWidth ? 0 : (w - ReferenceResolution.x * scale) / 2;
        offset.y = (h - ReferenceResolution.y * scale) / 2;
    } else {
        scale = h / ReferenceResolution.y;
        offset.x = (w - ReferenceResolution.x * scale) / 2;
    }
    return IM::GUIMatrix::TRS(offset, scale);
}

void ObsoleteDebugBox::Awake() {
    GUIBehaviour::Awake();
    // Once, as the box is made: a later rotation does not refit the legacy box.
    _guiScaledMatrix = CalculateMatrix(static_cast<float>(Engine::Screen::width()),
                                       static_cast<float>(Engine::Screen::height()));
    Engine::EventSystems::EventSystem::Register(this);
}

void ObsoleteDebugBox::OnDestroy() {
    Engine::EventSystems::EventSystem::Unregister(this);
    for (const auto& window : _windowDelegates) window->Dispose();
    _windowDelegates.clear();
    closing_.clear();
    OnGUIEvent.Clear();
    OnFrameEvent.Clear();
    subscriptions_.clear();
}

void ObsoleteDebugBox::CreateWindow(std::shared_ptr<WindowDelegate> window) {
    if (!window) return;
    // Initialized before it is subscribed, so no event reaches a half-prepared window.
    window->Initialize();
    // Drops earlier subscriptions of the same window, which would otherwise draw it twice in a
    // pass.
    Unsubscribe(window.get());
    Subscription subscription{window.get()};
    // The events hold weak pointers, so _windowDelegates decides how long a window lives, not a
    // forgotten subscription.
    std::weak_ptr<WindowDelegate> weak = window;
    subscription.gui = OnGUIEvent.Subscribe([weak] {
        if (auto self = weak.lock(); self && !self->closed) self->OnGUIDelegate();
    });
    if (dynamic_cast<IFrameHandler*>(window.get()) != nullptr) {
        subscription.frame = OnFrameEvent.Subscribe([weak] {
            auto self = weak.lock();
            if (self && !self->closed) dynamic_cast<IFrameHandler&>(*self).DoFrame();
        });
    }
    subscriptions_.push_back(subscription);
    Focus(window->WindowId());
    _windowDelegates.push_back(std::move(window));
}

void ObsoleteDebugBox::Unsubscribe(WindowDelegate* window) {
    for (auto it = subscriptions_.begin(); it != subscriptions_.end();) {
        if (it->window == window) {
            OnGUIEvent.Unsubscribe(it->gui);
            // A frame token of 0 means the window had no frame subscription.
            if (it->frame != 0) OnFrameEvent.Unsubscribe(it->frame);
            it = subscriptions_.erase(it);
        } else {
            ++it;
        }
    }
}

// Unknown and already closed windows are ignored, so a second call cannot dispose a window twice.
// The shared copy taken before the erase matters: the caller may be a method of the window itself,
// as with SingleWindow's close button, and the window must survive until that method has returned.
void ObsoleteDebugBox::DestroyWindow(WindowDelegate* window) {
    if (window == nullptr || window->closed) return;
    const auto it = std::find_if(_windowDelegates.begin(), _windowDelegates.end(),
                                 [window](const auto& open) { return open.get() == window; });
    if (it == _windowDelegates.end()) return;
    Unsubscribe(window);
    window->closed = true;
    std::shared_ptr<WindowDelegate> held = *it;
    _windowDelegates.erase(it);
    if (raising_ > 0) {
        closing_.push_back(std::move(held));
        return;
    }
    held->Dispose();
}

void ObsoleteDebugBox::FlushClosed() {
    // Iterates over a local list, so whatever a Dispose does to closing_ cannot disturb the loop.
    auto closing = std::move(closing_);
    closing_.clear();
    for (const auto& window : closing) window->Dispose();
}

void ObsoleteDebugBox::Update() {
    ++raising_;
    OnFrameEvent.Invoke();
    --raising_;
    FlushClosed();
}

void ObsoleteDebugBox::OnGUI() {
    // Focus requests are repeated on each pass up to and including the next Repaint, and dropped
    // after that.
    for (int id : pendingFocus_) IM::GUI::FocusWindow(id);
    if (IM::Event::current().type == IM::EventType::Repaint) pendingFocus_.clear();
    const IM::GUIMatrix saved = IM::GUI::matrix();
    IM::GUI::matrix() = _guiScaledMatrix;
    ++raising_;
    OnGUIEvent.Invoke();
    --raising_;
    // The matrix is global GUI state, so it is put back before other GUI code runs. Closed windows
    // are flushed last, when raising_ is down again and no window callback from this event is on
    // the stack.
    IM::GUI::matrix() = saved;
    FlushClosed();
}

bool ObsoleteDebugBox::Intercepts() const {
    return std::any_of(_windowDelegates.begin(), _windowDelegates.end(),
                       [](const auto& window) { return !window->closed && window->InterceptTouchEvent(); });
}

// The pointer position is ignored: one open window that intercepts touches produces a hit for the
// whole screen.
void ObsoleteDebugBox::Raycast(Engine::Vector2, std::vector<Engine::EventSystems::RaycastResult>& results) {
    if (!isActiveAndEnabled() || !Intercepts()) return;
    Engine::EventSystems::RaycastResult hit;
    hit.gameObject = gameObject();
    hit.module = this;
    hit.distance = 0;
    hit.index = static_cast<float>(results.size());
    hit.depth = 0;
    hit.sortingLayer = 0;
    hit.sortingOrder = SortingOrder;
    results.push_back(hit);
}

}  // namespace Vantor::Box
