/*
 * Reports when the revenue of a single ad impression passes configured thresholds, each threshold
 * once per list. ApplyECpmConfig fills four threshold lists, three by ad format and one for all
 * formats. CheckECpm then tests an amount against the common list and the list of its own format,
 * and saves if either reported something. What has been reported is looked up in a set while
 * running and copied to a list for storage, so Record and Save have to keep the two in step.
 */
#include "Sorvex/Analysis/UserValue/ECpmStore.h"

#include "ExtensionSupport.h"

#include <exception>
#include <stdexcept>

#include "Foundation/GameServices/LogUtils.h"
#include "Sorvex/Analysis/UserValue/ECpmCondition.h"
#include "Sorvex/Analysis/UserValue/ExtensionRandom.h"
#include "Sorvex/Core/S.h"
#include "Support/CompositeFormat.h"
#include "Support/DotNet.h"

namespace Sorvex::Extension::UserValueEvent {

using Foundation::GameServices::LogLevel;

// Throws for a format without a counterpart here, so the caller must be ready for an exception.
ECpmAdFormat ToECpmAdFormat(MorrowMediation::Api::AdFormat format) {
    switch (format) {
        case MorrowMediation::Api::AdFormat::Banner: return ECpmAdFormat::Banner;
        case MorrowMediation::Api::AdFormat::Interstitial: return ECpmAdFormat::Interstitial;
        case MorrowMediation::Api::AdFormat::Reward: return ECpmAdFormat::Reward;
        default: break;
    }
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'adStyle')");
}

std::string ToString(ECpmAdFormat format) {
    switch (format) {
        case ECpmAdFormat::Banner: return "Banner";
        case ECpmAdFormat::Interstitial: return "Interstitial";
        case ECpmAdFormat::Reward: return "Reward";
    }
    return std::to_string(static_cast<std::int32_t>(format));
}

ECpmStore::ECpmStore(std::string storagePath, std::shared_ptr<Foundation::GameServices::ILogger> logger,
                     std::shared_ptr<IValueReporting> reporting)
    : storage_(std::move(storagePath), [] { return ECpmRecord{}; }),
      logger_(std::move(logger)),
      reporting_(std::move(reporting)) {}

// All access to the stored record goes through here. The first call loads the saved thresholds
// into the `reported` sets; without that step a restart would report them all again.
ECpmRecord& ECpmStore::Record() {
    ECpmRecord& record = storage_.Data();
    if (!prepared_) {
        prepared_ = true;
        for (ECpmThresholdInfo* info : {&record.interstitialInfo, &record.rewardedInfo, &record.bannerInfo, &record.eCpmInfo})
            info->reported.insert(info->acedRevenues.begin(), info->acedRevenues.end());
    }
    return record;
}

// Dots become underscores, so key "k" with threshold 0.5 gives "k_exceed_0_5".
std::string ECpmStore::EventName(std::string_view key, double threshold) {
    std::string number = Support::DotNet::FormatDouble(threshold);
    for (char& c : number) {
        if (c == '.') c = '_';
    }
    std::string name(key);
    name.append("_exceed_").append(number);
    return name;
}

void ECpmStore::ApplyECpmConfig(std::string_view text) {
    if (text.empty()) return;
    ECpmCondition condition;
    // Parsing finishes before the record is touched, so an unreadable text leaves the earlier
    // thresholds and the activation flag as they were.
    try {
        condition = Engine::JsonUtility::FromJson<ECpmCondition>(text);
    } catch (const std::exception& error) {
        detail::LogLine(logger_.get(), LogLevel::Error, error.what());
        return;
    }
    ECpmRecord& record = Record();
    record.interstitialInfo.thresholds = condition.interstitial_ecpm_threshold;
    record.bannerInfo.thresholds = condition.banner_ecpm_threshold;
    record.rewardedInfo.thresholds = condition.rewarded_ecpm_threshold;
    record.eCpmInfo.thresholds = condition.ecpm_threshold;
    activated_ = true;
}

bool ECpmStore::Cross(ECpmThresholdInfo& info, double amount) {
    if (!info.thresholds) {
        detail::LogLine(logger_.get(), LogLevel::Debug, "[" + info.key + "] ECpmCondition is null");
        return false;
    }
    bool crossed = false;
    // Iterates over a copy, so a new config applied while an event is being sent cannot invalidate
    // the loop.
    const std::vector<double> thresholds = *info.thresholds;
    for (const double threshold : thresholds) {
        if (!(threshold < amount) || info.reported.count(threshold) != 0) continue;
        // Marked before sending, so a nested check set off by the event does not report the same
        // threshold again.
        info.reported.insert(threshold);
        crossed = true;
        std::string name = EventName(info.key, threshold);
        detail::LogLine(logger_.get(), LogLevel::Info, "[" + name + "] Ac");
        if (reporting_) reporting_->SendEvent(std::move(name), {{"value", amount}});
    }
    return crossed;
}

void ECpmStore::CheckECpm(double amount, ECpmAdFormat format) {
    if (Foundation::GameServices::LogUtils::InEditor() || Core::S::IsInnerDebug()) {
        // In the editor and in inner debug builds the real amount is replaced by a random one from
        // 0.01 up to 1, and thresholds are judged on that.
        amount = ExtensionRandom::Range(0.01, 1);
        detail::LogLazy(logger_.get(), LogLevel::Info, [&] {
            return Support::DotNet::Format(" eCPM : AdFormat:{0}, [Debug]Revenue:{1}", ToString(format), amount);
        });
    }
    ECpmRecord& record = Record();
    const bool common = Cross(record.eCpmInfo, amount);
    ECpmThresholdInfo& own = format == ECpmAdFormat::Reward         ? record.rewardedInfo
                             : format == ECpmAdFormat::Interstitial ? record.interstitialInfo
                                                                    : record.bannerInfo;
    // Both checks run before their results are combined; joining the calls with || would skip the
    // format's own list whenever the common one crossed.
    const bool formatCrossed = Cross(own, amount);
    if (common || formatCrossed) Save();
}

void ECpmStore::Save() {
    ECpmRecord& record = Record();
    for (ECpmThresholdInfo* info : {&record.interstitialInfo, &record.rewardedInfo, &record.bannerInfo, &record.eCpmInfo})
        info->acedRevenues.assign(info->reported.begin(), info->reported.end());
    storage_.SaveAsync();
}

}  // namespace Sorvex::Extension::UserValueEvent
