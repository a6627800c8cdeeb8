#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Engine/Ref.h"
#include "Foundation/GameServices/Benchmark/PackageExtension.h"
#include "Foundation/GameServices/ILogger.h"
#include "Sorvex/Analysis/IPrivacy.h"
#include "Sorvex/Analysis/Service/PrivacyWebPanel.h"
#include "Sorvex/Analysis/Setting/PrivacySetting.h"

namespace Sorvex::Analysis {

// The privacy package ("PrivacyModule", registered sixth): the stored answer ("privacyIsAgreed",
// "privacyAgreedVersion" in the player preferences), the "privacy_agree" / "privacy_decline" events,
// and the privacy pages in the in-app web view under PrivacyWebPanel. Main thread.
class PrivacyModule final : public Foundation::GameServices::Benchmark::PackageExtension, public virtual IPrivacy {
public:
    static constexpr const char* ModuleId = "PrivacyModule";

    PrivacyModule();
    ~PrivacyModule() override;

    std::optional<std::string> Id() const override { return std::string(ModuleId); }
    std::optional<std::string> PackageId() const override { return std::nullopt; }
    Foundation::GameServices::ILogger* Logger() const override { return logger_.get(); }

    bool PrivacyIsRefused() const override;
    // Same value: nothing stored, no event. Otherwise stores the answer and the current version (also
    // on refusal) and sends "privacy_decline" or "privacy_agree".
    void SetPrivacyIsRefused(bool value) override;
    float PrivacyAgreedVersion() const override;
    float PrivacyVersion() const override;
    // The cached panel, else a new one from the packaged template; none (with an Error line) when the
    // template has no panel component.
    IPrivacyWeb* LoadPrivacyWeb() override;
    // None, and no page opened, when no panel could be loaded. An unknown page raises std::out_of_range.
    IPrivacyWeb* OpenPrivacyWeb(PrivacyAgreementType privacyAgreementType) override;
    void ReleasePrivacyWeb() override;

    // What the analytics services read before sending a sensitive event.
    static bool IsPrivacyRefused();
    // The web view's bottom margin for the button group of the settings' type (not the style shown), in
    // pixels, truncated toward zero; none for a privacy type without a group. The scale blends the width
    // and height ratios by the canvas scaler's match factor (clamped to 0..1).
    static std::optional<int> BottomMargin(const Service::PrivacyWebPanel& panel, int screenWidth, int screenHeight);

    const Setting::PrivacySetting& Setting() const noexcept { return *setting_; }

protected:
    void Init() override;

private:
    static void SendPrivacyEvent(const char* name);
    Service::PrivacyWebPanel* CachedPanel() const { return privacyWebPanelCache_.get(); }

    std::shared_ptr<const Setting::PrivacySetting> setting_;
    Engine::Ref<Service::PrivacyWebPanel> privacyWebPanelCache_;
    std::shared_ptr<Foundation::GameServices::ILogger> logger_;
};

}  // namespace Sorvex::Analysis
