#pragma once

#include "Sorvex/Analysis/Service/AnalysisServiceBase.h"

namespace Sorvex::Analysis::Service {

// Firebase Analytics: ready once Firebase is; parameters keep their types (conversion of
// EventParameter). Enabled with the module's Firebase record.
class FirebaseService final : public AnalysisServiceBase {
public:
    using AnalysisServiceBase::AnalysisServiceBase;

    std::string AnalysisName() const override { return "FIREBASE"; }
    Analysis::Platform Platform() const override { return Analysis::Platform::Firebase; }
    Foundation::GameServices::ILogger& Logger() const override;
    bool Enable() const override;

protected:
    void OnInitializing(Module::AnalysisModule& module) override;
    void SdkSendEvent(const EventInfoPtr& info) override;
    void SdkSetUserProperty(const std::string& key, const std::string& value) override;

private:
    static Tasks::FireAndForget Start(FirebaseService* self, std::shared_ptr<std::atomic<bool>> life);
};

}  // namespace Sorvex::Analysis::Service
