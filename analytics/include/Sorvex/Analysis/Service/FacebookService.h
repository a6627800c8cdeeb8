#pragma once

#include "Platform/Facebook/FB.h"
#include "Sorvex/Analysis/Service/AnalysisServiceBase.h"

namespace Sorvex::Analysis::Service {

// Facebook app events: ready once FacebookUtils has started the SDK. User properties are only logged.
// A double "value" or "valueToSum" parameter becomes the value to sum ("valueToSum" wins);
// "fb_mobile_purchase" is logged as a purchase with the text "currency". Every parameter stays in the
// dictionary; a repeated key fails that send (Firebase is not affected). Sends run on the main thread.
class FacebookService final : public AnalysisServiceBase {
public:
    using AnalysisServiceBase::AnalysisServiceBase;

    std::string AnalysisName() const override { return "FACEBOOK"; }
    Analysis::Platform Platform() const override { return Analysis::Platform::Facebook; }
    Foundation::GameServices::ILogger& Logger() const override;
    bool Enable() const override;

    // The SDK dictionary of an event; std::invalid_argument for a repeated key.
    static ::Platform::Facebook::FB::Parameters ToDictionary(const EventInfo& info);

protected:
    void OnInitializing(Module::AnalysisModule& module) override;
    void SdkSendEvent(const EventInfoPtr& info) override;
    void SdkSetUserProperty(const std::string&, const std::string&) override {}

private:
    void SendOnMainThread(const EventInfo& info);
    static Tasks::FireAndForget Start(FacebookService* self, std::shared_ptr<std::atomic<bool>> life);
};

}  // namespace Sorvex::Analysis::Service
