/*
 * Shows the privacy policy or the terms of service in a web view with buttons underneath, and
 * stores the player's decision. PrivacyModule loads one PrivacyWebPanel, caches it and subscribes
 * to its agree and refuse events. Opening a page picks the button group, opens the address and
 * reserves room for the buttons below the page. A click closes the web view and the panel, then
 * raises the matching event, and the module's handlers save the decision and send an analytics
 * event.
 */
#include <algorithm>
#include <stdexcept>

#include "Engine/Canvas.h"
#include "Engine/CanvasGroup.h"
#include "Engine/CanvasScaler.h"
#include "Engine/GameObject.h"
#include "Engine/Prefabs.h"
#include "Engine/Screen.h"
#include "Foundation/GameServices/LogUtils.h"
#include "Guarded.h"
#include "Sorvex/Analysis/IAnalysis.h"
#include "Sorvex/Analysis/PrivacyModule.h"
#include "Sorvex/Analysis/PrivacyState.h"
#include "Sorvex/Analysis/Service/PrivacyWebPanel.h"
#include "Sorvex/Analysis/Setting/AnalysisSetting.h"
#include "Sorvex/Core/Model/PlayerPrefsProvider.h"
#include "Sorvex/Core/S.h"
#include "Sorvex/Core/Utils/WebUtil.h"

namespace Sorvex::Analysis {

namespace Service {

using Core::Utils::WebUtil;

// The setting must be stored first, because PrivacyType and CloseButton read it to decide which
// buttons to wire. Listeners are added without looking for earlier ones, so a second call on the
// same panel would make one click act twice; LoadPrivacyWeb calls this once for each panel it
// creates.
void PrivacyWebPanel::Init(std::shared_ptr<const Setting::PrivacySetting> privacySetting) {
    PrivacySetting = std::move(privacySetting);
    if (Engine::Button* close = CloseButton()) {
        close->onClick().AddListener([this] { OnCloseButtonClick(); });
        // The inform-only group is also shown for the terms of service.
        if (PrivacyType() == PrivacyType::AgreeOrRefused && defaultAgreeCloseButton) {
            defaultAgreeCloseButton->onClick().AddListener([this] { OnCloseButtonClick(); });
        }
    }
    if (AgreeButton) AgreeButton->onClick().AddListener([this] { OnAgreeButtonClick(); });
    if (RefuseButton) RefuseButton->onClick().AddListener([this] { OnRefuseButtonClick(); });
}

// A panel that has no setting yet behaves as inform-only.
PrivacyType PrivacyWebPanel::PrivacyType() const {
    return PrivacySetting ? PrivacySetting->PrivacyType : PrivacyType::DefaultAgree;
}

// Both button groups have a close button of their own, and this picks the one for the configured
// type. The result may be null if the template left it unset.
Engine::Button* PrivacyWebPanel::CloseButton() const {
    switch (PrivacyType()) {
        case PrivacyType::AgreeOrRefused: return agreeOrRefusedCloseButton.get();
        case PrivacyType::DefaultAgree: return defaultAgreeCloseButton.get();
    }
    return nullptr;
}

// The choice between agreeing and refusing appears only for the privacy policy, and only when the
// setting is AgreeOrRefused. The terms of service use the inform-only group under either setting.
void PrivacyWebPanel::ChangeStyle(PrivacyAgreementType privacyAgreementType) {
    switch (PrivacyType()) {
        case PrivacyType::AgreeOrRefused:
            if (privacyAgreementType == PrivacyAgreementType::PrivacyPolicy) {
                ToStyleAgreeOrRefuse();
            } else {
                ToStyleDefaultAgree();
            }
            return;
        case PrivacyType::DefaultAgree: ToStyleDefaultAgree(); return;
    }
    // Reached only when the setting holds a value outside the enumerators.
    throw std::out_of_range("PrivacyType");
}

void PrivacyWebPanel::ToStyleDefaultAgree() {
    // Exactly one group is meant to be visible, so each style switches one on and the other off. A
    // group missing from the template is skipped.
    if (DefaultAgreeButtonContainer) DefaultAgreeButtonContainer->gameObject()->SetActive(true);
    if (AgreeOrRefuseButtonContainer) AgreeOrRefuseButtonContainer->gameObject()->SetActive(false);
}

void PrivacyWebPanel::ToStyleAgreeOrRefuse() {
    if (DefaultAgreeButtonContainer) DefaultAgreeButtonContainer->gameObject()->SetActive(false);
    if (AgreeOrRefuseButtonContainer) AgreeOrRefuseButtonContainer->gameObject()->SetActive(true);
}

// The event comes last, so handlers run after the web view has been told to close and the panel to
// exit. They receive this panel as their argument.
void PrivacyWebPanel::Leave(const Tasks::AtomicEvent<IPrivacyWeb*>& event) {
    WebUtil::Close();
    Exit();
    event.Invoke(this);
}

void PrivacyWebPanel::OnAgreeButtonClick() {
    Leave(onAgreeEvent_);
}

void PrivacyWebPanel::OnRefuseButtonClick() {
    Leave(onRefuseEvent_);
}

void PrivacyWebPanel::OnCloseButtonClick() {
    Leave(onCloseEvent_);
}

// An empty handler is not subscribed and gives the token 0. A real one is wrapped by Guarded, so
// an exception in it neither reaches the click nor stops the handlers after it. The agree and
// refuse events follow the same rule.
IPrivacyWeb::Token PrivacyWebPanel::AddOnCloseEvent(Handler handler) {
    return handler ? onCloseEvent_.Subscribe(detail::Guarded<IPrivacyWeb*>(std::move(handler))) : 0;
}
bool PrivacyWebPanel::RemoveOnCloseEvent(Token token) {
    return onCloseEvent_.Unsubscribe(token);
}
IPrivacyWeb::Token PrivacyWebPanel::AddOnAgreeEvent(Handler handler) {
    return handler ? onAgreeEvent_.Subscribe(detail::Guarded<IPrivacyWeb*>(std::move(handler))) : 0;
}
bool PrivacyWebPanel::RemoveOnAgreeEvent(Token token) {
    return onAgreeEvent_.Unsubscribe(token);
}
IPrivacyWeb::Token PrivacyWebPanel::AddOnRefuseEvent(Handler handler) {
    return handler ? onRefuseEvent_.Subscribe(detail::Guarded<IPrivacyWeb*>(std::move(handler))) : 0;
}
bool PrivacyWebPanel::RemoveOnRefuseEvent(Token token) {
    return onRefuseEvent_.Unsubscribe(token);
}

namespace {

// The width of 1080 matches the reference width of the template's scaler, so a group spans the
// full reference width.
Engine::GameObject* Child(Engine::GameObject* parent, const char* name, float height) {
    Engine::GameObject* child = Engine::GameObject::Create(name);
    child->SetParent(parent);
    auto* rect = child->AddComponent<Engine::RectTransform>();
    rect->sizeDelta = {1080.0f, height};
    return child;
}

Engine::Button* ButtonUnder(Engine::GameObject* parent, const char* name) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->SetParent(parent);
    object->AddComponent<Engine::RectTransform>();
    return object->AddComponent<Engine::Button>();
}

}  // namespace

// Builds the panel entirely in code, for use when no prefab is packaged under TemplateName. The
// buttons get no listeners here; Init adds them once the setting is known.
Engine::GameObject* PrivacyWebPanel::BuildDefaultTemplate() {
    Engine::GameObject* root = Engine::GameObject::Create(TemplateName);
    root->AddComponent<Engine::RectTransform>();
    root->AddComponent<Engine::CanvasGroup>();
    root->AddComponent<Engine::Canvas>();
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->referenceResolution = {1080.0f, 1920.0f};
    // A match of 0.5 weighs width and height equally, and BottomMargin reads the same value to
    // convert the group heights of 160 and 220 into pixels.
    scaler->matchWidthOrHeight = 0.5f;
    Engine::GameObject* inform = Child(root, "DefaultAgreeButtonContainer", 160.0f);
    Engine::GameObject* choose = Child(root, "AgreeOrRefuseButtonContainer", 220.0f);
    auto* panel = root->AddComponent<PrivacyWebPanel>();
    panel->DefaultAgreeButtonContainer = inform->GetComponent<Engine::RectTransform>();
    panel->defaultAgreeCloseButton = ButtonUnder(inform, "CloseButton");
    panel->AgreeOrRefuseButtonContainer = choose->GetComponent<Engine::RectTransform>();
    panel->AgreeButton = ButtonUnder(choose, "AgreeButton");
    panel->RefuseButton = ButtonUnder(choose, "RefuseButton");
    panel->agreeOrRefusedCloseButton = ButtonUnder(choose, "CloseButton");
    return root;
}

}  // namespace Service

namespace {

::Sorvex::Core::Model::PlayerPrefsProvider AgreedVersion() {
    // Reader and writer both go through this one key, so PrivacyAgreedVersion returns what
    // SetPrivacyIsRefused last stored.
    return ::Sorvex::Core::Model::PlayerPrefsProvider(PrivacyState::AgreedVersionKey);
}

}  // namespace

PrivacyModule::PrivacyModule() {
    auto analysis = Setting::AnalysisSetting::LoadSettings();
    // The default object keeps setting_ from being null, which matters because PrivacyVersion and
    // OpenPrivacyWeb dereference it unchecked.
    setting_ = analysis->PrivacySetting ? analysis->PrivacySetting : std::make_shared<Setting::PrivacySetting>();
    logger_ = Foundation::GameServices::LogUtils::Provide(ModuleId, analysis->LogLevel);
}

PrivacyModule::~PrivacyModule() = default;

void PrivacyModule::Init() {
    SetStatus(Foundation::GameServices::Status::Initialized);
}

bool PrivacyModule::IsPrivacyRefused() {
    return PrivacyState::IsPrivacyRefused();
}

bool PrivacyModule::PrivacyIsRefused() const {
    return PrivacyState::IsPrivacyRefused();
}

void PrivacyModule::SetPrivacyIsRefused(bool value) {
    // Setting the current value again stores nothing and sends nothing from here.
    if (value == PrivacyState::IsPrivacyRefused()) return;
    PrivacyState::SetPrivacyIsRefused(value);
    AgreedVersion().SetData(PrivacyVersion());
    SendPrivacyEvent(value ? "privacy_decline" : "privacy_agree");
}

float PrivacyModule::PrivacyAgreedVersion() const {
    return AgreedVersion().Data<float>();
}

float PrivacyModule::PrivacyVersion() const {
    return setting_->PrivacyVersion;
}

void PrivacyModule::SendPrivacyEvent(const char* name) {
    // The event is dropped silently when no analysis service can be resolved.
    if (auto* analysis = ::Sorvex::Core::S::Resolve<IAnalysis>()) analysis->SendEvent(name, false, {});
}

// Returns null, after an Error line if there is a logger, when the instantiated template has no
// PrivacyWebPanel component.
IPrivacyWeb* PrivacyModule::LoadPrivacyWeb() {
    // Returning the cached panel here also keeps Init and the event handlers below from being
    // applied to it a second time.
    if (Service::PrivacyWebPanel* cached = CachedPanel()) return cached;
    using Service::PrivacyWebPanel;
    // The app ships its own template unless the game packaged another under the name.
    if (!Engine::Prefabs::Contains(PrivacyWebPanel::TemplateName)) {
        Engine::Prefabs::Register(PrivacyWebPanel::TemplateName, &PrivacyWebPanel::BuildDefaultTemplate);
    }
    Engine::GameObject* instance = Engine::Prefabs::Instantiate(PrivacyWebPanel::TemplateName);
    auto* panel = instance != nullptr ? instance->GetComponent<PrivacyWebPanel>() : nullptr;
    if (panel == nullptr) {
        if (logger_) {
            logger_->Log("预制体 PrivacySetting.PrivacyWebPanel 上没有组件 <PrivacyWebPanel>",
                         Foundation::GameServices::LogLevel::Error);
        }
        return nullptr;
    }
    // The panel enters the cache only after Init, so a cached panel already has its setting and
    // button listeners.
    panel->Init(setting_);
    privacyWebPanelCache_ = panel;
    IPrivacy* self = this;
    panel->AddOnRefuseEvent([self](IPrivacyWeb*) {
        self->SetPrivacyIsRefused(true);
        SendPrivacyEvent("privacy_decline");
    });
    panel->AddOnAgreeEvent([self](IPrivacyWeb*) {
        self->SetPrivacyIsRefused(false);
        SendPrivacyEvent("privacy_agree");
    });
    return panel;
}

// Computes how many screen pixels the button group takes up, to be kept free below the web page.
// No value means that the group is unknown and the margins should be left alone, whereas 0 is a
// real margin.
std::optional<int> PrivacyModule::BottomMargin(const Service::PrivacyWebPanel& panel, int screenWidth, int screenHeight) {
    const Engine::CanvasScaler* scaler = panel.gameObject()->GetComponent<Engine::CanvasScaler>();
    // Also guards the divisions below against a reference size of zero.
    if (scaler == nullptr || scaler->referenceResolution.x <= 0 || scaler->referenceResolution.y <= 0) return 0;
    const Engine::RectTransform* group = nullptr;
    switch (panel.PrivacyType()) {
        case PrivacyType::AgreeOrRefused: group = panel.AgreeOrRefuseButtonContainer.get(); break;
        case PrivacyType::DefaultAgree: group = panel.DefaultAgreeButtonContainer.get(); break;
        default: return std::nullopt;
    }
    if (group == nullptr) return std::nullopt;
    const double match = std::clamp(static_cast<double>(scaler->matchWidthOrHeight), 0.0, 1.0);
    const double widthRatio = screenWidth / static_cast<double>(scaler->referenceResolution.x);
    const double heightRatio = screenHeight / static_cast<double>(scaler->referenceResolution.y);
    // Blends the two ratios linearly by match. On a 1080 by 2400 screen with a 1080 by 1920
    // reference and match 0.5, the ratios are 1.0 and 1.25 and the scale is 1.125, so a group 160
    // high needs 180 pixels and one 220 high needs 247, as the fraction is cut off.
    const double scale = widthRatio + (heightRatio - widthRatio) * match;
    return static_cast<int>(scale * group->sizeDelta.y);
}

IPrivacyWeb* PrivacyModule::OpenPrivacyWeb(PrivacyAgreementType privacyAgreementType) {
    // The return value is not needed, since the cache is read next and stays empty after a failed
    // load.
    LoadPrivacyWeb();
    Service::PrivacyWebPanel* panel = CachedPanel();
    if (panel == nullptr) return nullptr;  // the load's Error line says why
    panel->ChangeStyle(privacyAgreementType);
    std::optional<std::string> url;
    switch (privacyAgreementType) {
        case PrivacyAgreementType::PrivacyPolicy: url = setting_->PrivacyPolicyUrl; break;
        case PrivacyAgreementType::TermsOfService: url = setting_->TermsOfServiceUrl; break;
        default: throw std::out_of_range("privacyAgreementType");
    }
    Core::Utils::WebUtil::OpenUrl(url.value_or(""), Core::Utils::OpenMode::Inner);
    // Margins are set only when a web view is actually on display, and after OpenUrl, which is
    // what brings it up.
    if (Core::Utils::WebUtil::WebViewIsDisplaying()) {
        if (auto bottom = BottomMargin(*panel, Engine::Screen::width(), Engine::Screen::height())) {
            Core::Utils::WebUtil::SetMargins(0, 0, 0, *bottom, true);
        }
    }
    // The panel enters last, when its button group and the page have been set up.
    panel->Enter();
    return panel;
}

// Does nothing without a cached panel, so repeated calls are fine. Clearing the cache makes the
// next LoadPrivacyWeb build a new panel and subscribe its handlers afresh; pointers returned
// earlier must not be used after this.
void PrivacyModule::ReleasePrivacyWeb() {
    Service::PrivacyWebPanel* panel = CachedPanel();
    if (panel == nullptr) return;
    Core::Utils::WebUtil::Close();
    Engine::Object::Destroy(panel->gameObject());
    privacyWebPanelCache_.reset();
}

}  // namespace Sorvex::Analysis
