/*
 * Gives the parsed config its behaviour: texts for logging, ordering of units by ecpm, and
 * translation of raw strings into enums and numbers. A group's text is built from its units'
 * texts, which in turn contain their performance stats. Unrecognised formats and numbers do not
 * throw; they become an unknown value or -1.
 */
#include <cmath>

#include "MorrowMediation/Config/ConfigGlobal.h"
#include "MorrowMediation/Config/ConfigResponse.h"
#include "MorrowMediation/Config/CsIdValue.h"
#include "MorrowMediation/Config/NetworkPlacement.h"
#include "MorrowMediation/Config/SwitchState.h"
#include "MorrowMediation/Config/UnitGroupConfig.h"
#include "MorrowMediation/Config/UnitPerformanceStats.h"
#include "MorrowMediation/Core/MediationController.h"
#include "Support/DotNet.h"

namespace MorrowMediation::Config {

namespace {

using Support::DotNet::FormatBool;
using Support::DotNet::FormatFloat;

std::string Pair(std::string_view label, std::string_view value) {
    std::string text(label);
    text += ": ";
    text += value;
    return text;
}

}  // namespace

std::string ToString(SwitchState state) {
    switch (state) {
        case SwitchState::ON:
            return "ON";
        case SwitchState::OFF:
            return "OFF";
        case SwitchState::NONE:
            return "NONE";
    }
    // Reached for a value outside the named ones, which is written as its number.
    return std::to_string(static_cast<std::int32_t>(state));
}

// With the ad monitor off only the ecpm is written, since the other fields belong to monitoring.
std::string UnitPerformanceStats::ToString() const {
    if (!Core::MediationController::IsAdMonitorOn()) return Pair("ecpm", FormatFloat(ecpm));
    return Pair("ecpm", FormatFloat(ecpm)) + ", " + Pair("biddingLoadTime", FormatFloat(biddingLoadTime)) + ", " +
           Pair("biddingMonitorSuccess", FormatBool(biddingMonitorSuccess)) + ", " +
           Pair("loadTime", FormatFloat(loadTime)) + ", " + Pair("monitorSuccess", FormatBool(monitorSuccess)) +
           ", " + Pair("returnECpm", FormatFloat(returnECpm)) + ", " + Pair("showSuccess", FormatBool(showSuccess));
}

// Orders from highest ecpm to lowest: 2.0 against 1.0 gives -1, so the dearer unit comes first.
int NetworkPlacement::CompareTo(const NetworkPlacement& other) const noexcept {
    // float.CompareTo: NaN sorts below every number.
    const float mine = extra_data.ecpm;
    const float theirs = other.extra_data.ecpm;
    // Two NaNs are equal, and a single NaN goes last. Without this test both comparisons below
    // would be false and NaN would equal every number, which breaks the consistent order a sort
    // needs.
    if (std::isnan(theirs) || std::isnan(mine)) return std::isnan(theirs) ? (std::isnan(mine) ? 0 : -1) : 1;
    if (theirs < mine) return -1;
    if (theirs > mine) return 1;
    return 0;
}

// Works on a copy, so the original keeps its platform, index and monitor result. The twin keeps
// the ids and the ecpm.
NetworkPlacement NetworkPlacement::AsAdxPlacement() const {
    NetworkPlacement twin = *this;
    twin.SetPlatform(Api::Platform::Adx);
    twin.SetOrderIndex(0);
    if (Core::MediationController::IsAdMonitorOn()) twin.extra_data.monitorSuccess = false;
    return twin;
}

std::string NetworkPlacement::ToString() const {
    return Pair("platform_id", std::to_string(platform_id)) + ", " + Pair("placement_app_id", placement_app_id) +
           ", " + Pair("placement_id", placement_id) + ", " + Pair("extra_data", extra_data.ToString());
}

// The style is compared as text, so "1" is an interstitial while "01" or an empty style is
// unknown.
Api::AdFormat UnitGroupConfig::AdFormat() const noexcept {
    if (ad_style == "2") return Api::AdFormat::Banner;
    if (ad_style == "1") return Api::AdFormat::Interstitial;
    if (ad_style == "3") return Api::AdFormat::Reward;
    return Api::AdFormat::UnKnown;
}

// The other settings are copied and this group is unchanged. The units keep the order indexes they
// arrive with.
UnitGroupConfig UnitGroupConfig::WithNetworks(std::vector<NetworkPlacement> networks) const {
    UnitGroupConfig copy = *this;
    copy.ad = std::move(networks);
    return copy;
}

// All six fields must be unset; a group with nothing but a timeout is not empty.
bool UnitGroupConfig::IsEmpty() const noexcept {
    return app_placement_id.empty() && ad_style.empty() && ad.empty() && concurrent == 0 && timeout == 0 &&
           conf_id.empty();
}

std::string UnitGroupConfig::ToString() const {
    // The unit list is written as its units' texts in brackets.
    std::string mediums = "[";
    for (std::size_t i = 0; i < ad.size(); ++i) {
        if (i > 0) mediums += ", ";
        mediums += ad[i].ToString();
    }
    mediums += "]";
    return Pair("timeout", std::to_string(timeout)) + ", " + Pair("PlacementId", app_placement_id) + ", " +
           Pair("Mediums", mediums) + ", " + Pair("Concurrent", Core::ToString(Kind())) + ", " +
           Pair("ConfId", conf_id) + ", " + Pair("AdFormat", Api::ToString(AdFormat()));
}

// Text that is not a number gives -1, the same result as the text "-1", so callers cannot tell the
// two apart.
double CsIdValue::Value() const {
    const std::optional<double> parsed = Support::DotNet::ParseDouble(value);
    return parsed ? *parsed : -1.0;
}

SwitchState ConfigGlobal::AdxSwitch() const noexcept {
    if (adx_switch == "on") return SwitchState::ON;
    if (adx_switch == "off") return SwitchState::OFF;
    return SwitchState::NONE;
}

void ConfigGlobal::SetAdxSwitch(SwitchState state) {
    adx_switch = ToString(state);
}

// Malformed text may throw, while an empty result means there was no response to read; callers
// must handle both.
std::optional<ConfigResponse> ConfigResponse::Parse(std::string_view text) {
    return Engine::JsonUtility::FromJsonNullable<ConfigResponse>(text);
}

}  // namespace MorrowMediation::Config
