#pragma once

#include <memory>

#include "Engine/Button.h"
#include "Engine/RectTransform.h"
#include "Engine/Ref.h"
#include "Sorvex/Analysis/IPrivacyWeb.h"
#include "Sorvex/Analysis/PrivacyAgreementType.h"
#include "Sorvex/Analysis/Setting/PrivacySetting.h"
#include "Sorvex/Core/UI/BasePanel.h"
#include "Tasks/AtomicEvent.h"

namespace Sorvex::Analysis::Service {

// The buttons under the in-app privacy page: an inform-only group (close) and a choosing group (agree,
// refuse, close). A press closes the web view, leaves the panel and raises its event. Main thread.
class PrivacyWebPanel final : public Core::UI::BasePanel, public IPrivacyWeb {
public:
    static constexpr const char* TemplateName = "PrivacyWebPanel";

    // Set in the template.
    Engine::Ref<Engine::RectTransform> DefaultAgreeButtonContainer;
    Engine::Ref<Engine::Button> defaultAgreeCloseButton;
    Engine::Ref<Engine::RectTransform> AgreeOrRefuseButtonContainer;
    Engine::Ref<Engine::Button> AgreeButton;
    Engine::Ref<Engine::Button> RefuseButton;
    Engine::Ref<Engine::Button> agreeOrRefusedCloseButton;
    std::shared_ptr<const Setting::PrivacySetting> PrivacySetting;

    void Init(std::shared_ptr<const Setting::PrivacySetting> privacySetting);
    // Raises std::out_of_range for a privacy type the panel does not know.
    void ChangeStyle(PrivacyAgreementType privacyAgreementType);
    void ToStyleDefaultAgree();
    void ToStyleAgreeOrRefuse();

    void OnAgreeButtonClick();
    void OnRefuseButtonClick();
    void OnCloseButtonClick();

    // The close button of the settings' type; none for another type.
    Engine::Button* CloseButton() const;
    Analysis::PrivacyType PrivacyType() const;

    Token AddOnCloseEvent(Handler handler) override;
    bool RemoveOnCloseEvent(Token token) override;
    Token AddOnAgreeEvent(Handler handler) override;
    bool RemoveOnAgreeEvent(Token token) override;
    Token AddOnRefuseEvent(Handler handler) override;
    bool RemoveOnRefuseEvent(Token token) override;

    // The app's packaged template: a canvas (scaler 1080x1920, match 0.5) with both button groups.
    static Engine::GameObject* BuildDefaultTemplate();

private:
    void Leave(const Tasks::AtomicEvent<IPrivacyWeb*>& event);

    Tasks::AtomicEvent<IPrivacyWeb*> onCloseEvent_;
    Tasks::AtomicEvent<IPrivacyWeb*> onAgreeEvent_;
    Tasks::AtomicEvent<IPrivacyWeb*> onRefuseEvent_;
};

}  // namespace Sorvex::Analysis::Service
