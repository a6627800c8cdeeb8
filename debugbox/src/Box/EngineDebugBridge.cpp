#include "Vantor/Box/EngineDebugBridge.h"

#include <mutex>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Engine/GameEngine.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/TextAsset.h"
#include "Engine/UIElements/ValueAnimation.h"

namespace UI::Settings {

std::shared_ptr<DebugSettings> DebugSettings::Load() {
    auto text = Engine::Resources::Load<Engine::TextAsset>("DebugSettings");
    if (!text) return nullptr;
    const auto json = nlohmann::json::parse(text->text(), nullptr, false);
    auto settings = std::make_shared<DebugSettings>();
    if (!json.is_object()) return settings;
    const auto name = [&](const char* key) { return json.value(key, std::string()); };
    using namespace Engine::UIElements;
    if (auto theme = name("debugPanelTheme"); !theme.empty()) settings->debugPanelTheme = StyleSheet::Load(theme);
    if (auto font = name("defaultFontAsset"); !font.empty()) settings->defaultFontAsset = std::make_shared<Engine::UIElements::FontAsset>(font);
    if (auto box = name("debugPanelAsset"); !box.empty()) settings->debugPanelAsset = VisualTreeAsset::Load(box);
    if (auto window = name("singleWindowAsset"); !window.empty()) settings->singleWindowAsset = VisualTreeAsset::Load(window);
    return settings;
}

}  // namespace UI::Settings

namespace Vantor::Box {

using namespace Engine::UIElements;

namespace {
struct SettingsSlot {
    std::mutex mutex;
    bool loaded = false;
    std::shared_ptr<UI::Settings::DebugSettings> settings;
};

SettingsSlot& Slot() {
    static SettingsSlot* slot = new SettingsSlot;
    return *slot;
}
}  // namespace

std::shared_ptr<UI::Settings::DebugSettings> EngineDebugBridge::Settings() {
    static std::once_flag resetOnce;
    std::call_once(resetOnce, [] { Engine::GameEngine::RegisterProcessReset([] { ResetForTests(); }); });
    SettingsSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    if (!slot.loaded) {
        slot.settings = UI::Settings::DebugSettings::Load();
        slot.loaded = true;
    }
    return slot.settings;
}

void EngineDebugBridge::ResetForTests() {
    SettingsSlot& slot = Slot();
    std::lock_guard lock(slot.mutex);
    slot.loaded = false;
    slot.settings.reset();
}

std::shared_ptr<VisualTreeAsset> EngineDebugBridge::DebugBoxLayout() {
    auto settings = Settings();
    return settings ? settings->debugPanelAsset : nullptr;
}

std::shared_ptr<VisualTreeAsset> EngineDebugBridge::SingleWindowLayout() {
    auto settings = Settings();
    return settings ? settings->singleWindowAsset : nullptr;
}

UIDocument* EngineDebugBridge::CreateUIDocument(const std::string& rootName, std::shared_ptr<VisualTreeAsset> layout,
                                                float sortOrder) {
    auto settings = Settings();
    if (!settings) throw std::logic_error("The debug box's settings asset \"DebugSettings\" is missing.");
    auto panel = std::make_shared<PanelSettings>(rootName);
    panel->themeStyleSheet = settings->debugPanelTheme;
    panel->textSettings.defaultFontAsset = settings->defaultFontAsset;
    panel->targetDisplay = 0;
    panel->sortingOrder = 100000;
    panel->scaleMode = PanelScaleMode::ScaleWithScreenSize;
    panel->screenMatchMode = PanelScreenMatchMode::Expand;
    panel->referenceResolution = {static_cast<float>(UI::Settings::DebugSettings::ResolutionX),
                                  static_cast<float>(UI::Settings::DebugSettings::ResolutionY)};
    panel->dynamicAtlasSettings = {64, 1024, 64, DynamicAtlasFilters::All};
    panel->clearDepthStencil = true;
    auto* document = gameObject()->AddComponent<UIDocument>();
    document->sortingOrder = sortOrder;
    document->SetPanelSettings(std::move(panel));
    document->SetVisualTreeAsset(std::move(layout));
    return document;
}

void EngineDebugBridge::Awake() {
    document_ = CreateUIDocument();
    OnInitialize(*document_);
    FitOrientation();
    Engine::Object::DontDestroyOnLoad(gameObject());
}

void EngineDebugBridge::Update() {
    OnUpdate();
    FitOrientation();
}

void EngineDebugBridge::FitOrientation() {
    const Engine::ScreenOrientation orientation = Engine::Screen::orientation();
    // An orientation the device cannot tell yet fits nothing.
    if (orientation == lastOrientation_ || orientation == Engine::ScreenOrientation::Unknown) return;
    if (document_ == nullptr || !document_->panelSettings()) return;
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    const bool landscape = width > height;
    PanelSettings& settings = *document_->panelSettings();
    settings.referenceResolution = landscape ? Engine::Vector2{1920, 1080} : Engine::Vector2{1080, 1920};
    VisualElement* root = document_->rootVisualElement();
    if (landscape) {
        // The panel's own height (panel units) × 10/9: a 1200-wide root on the 1920 × 1080 reference.
        const float scale = settings.ScaleFor(width, height);
        root->style().width = Length::Pixels(height / (scale > 0 ? scale : 1.0f) * 10.0f / 9.0f);
    } else {
        root->style().width = Length::Percent(100);
    }
    root->style().height = Length::Percent(100);
    lastOrientation_ = orientation;
    ++fits_;
    document_->Refresh();
}

namespace {
struct EnterStep {
    Engine::Vector2 to;
    bool fadeIn;
};
constexpr EnterStep EnterSteps[] = {
    {{0.95f, 1.1f}, true}, {{1.1f, 0.95f}, false}, {{0.975f, 1.05f}, false}, {{1.025f, 0.99f}, false}, {{1.0f, 1.0f}, false},
};

void RunEnterStep(const std::weak_ptr<VisualElement>& weak, std::size_t index,
                  const std::shared_ptr<std::function<void()>>& onCompleted) {
    auto element = weak.lock();
    if (!element) return;
    if (index == std::size(EnterSteps)) {
        if (*onCompleted) (*onCompleted)();
        return;
    }
    const EnterStep step = EnterSteps[index];
    if (step.fadeIn) {
        element->style().scale = Engine::Vector2{0.8f, 0.8f};
        element->style().opacity = 0.0f;
    }
    const Engine::Vector2 from = element->style().scale.value_or(Engine::Vector2{1, 1});
    element
        ->Animate(0.0f, 1.0f, 100,
                  [from, step](VisualElement& e, float t) {
                      e.style().scale = Engine::Vector2{from.x + (step.to.x - from.x) * t, from.y + (step.to.y - from.y) * t};
                      if (step.fadeIn) e.style().opacity = t;
                  })
        ->OnCompleted([weak, index, onCompleted] { RunEnterStep(weak, index + 1, onCompleted); });
}
}  // namespace

void EngineDebugBridge::DoEnterAnimation(VisualElement& element, std::function<void()> onCompleted) {
    RunEnterStep(element.weak_from_this(), 0, std::make_shared<std::function<void()>>(std::move(onCompleted)));
}

}  // namespace Vantor::Box
