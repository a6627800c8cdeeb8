#include "MorrowMediation/Core/CsTraceLog.h"

#include "MorrowMediation/Core/EpochTime.h"
#include "MorrowMediation/Core/MediationController.h"
#include "MorrowMediation/Core/MediationLog.h"
#include "Support/DotNet.h"

namespace MorrowMediation::Core {

void CsTraceLog::MaxCsLine(std::string_view a, std::string_view b) {
    MediationLog::Debug("MaxCs-" + std::string(a) + " =>  " + std::string(b));
}

void CsTraceLog::CsMaxV5PlusLine(std::string_view text) {
    MediationLog::Debug("CsMaxV5Plus  =>  " + std::string(text));
}

void CsTraceLog::TriggerCallbackLine(Api::AdFormat format, std::string_view scene, bool success,
                                     std::int64_t startMs, const IAdError* error) {
    if (!MediationController::Instance().DebugBuild()) return;
    MediationLog::Debug("Trigger Callback => [adFormat:" + Api::ToString(format) + ",scene:" + std::string(scene) +
                        ",success:" + Support::DotNet::FormatBool(success) +
                        ",costTime:" + std::to_string(EpochTime::NowMillis() - startMs) +
                        " ms,errorClient:" + (error != nullptr ? error->ToString() : std::string()) + "]");
}

void CsTraceLog::FocusCompatLine(Api::AdFormat format, std::string_view scene) {
    if (!MediationController::Instance().DebugBuild()) return;
    MediationLog::Debug("Trigger Callback will be dispatched from focus compat => [adFormat:" +
                        Api::ToString(format) + ",scene:" + std::string(scene));
}

}  // namespace MorrowMediation::Core
