/*
 * Decides whether a configured time window, counted in hours from a chosen starting moment, is
 * still open. The start comes from the user profile, from the app's last update or from the first
 * test of the entry's key, which is saved in a preference archive. The archive can be opened ahead
 * of time with OpenArchiveAsync; otherwise Test opens it synchronously on first need.
 */
#include "Sorvex/Analysis/Module/PeriodCondition.h"

#include <atomic>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "Blank.h"
#include "Foundation/Archive/Archives.h"
#include "ProcessReset.h"
#include "Sorvex/Analysis/ICE/ProfileEditor.h"
#include "Sorvex/Analysis/Utils/AndroidCallBridge.h"
#include "Sorvex/Core/Utils/TimeUtil.h"

namespace Sorvex::Analysis::Module {

using Foundation::Archive::Archives;
using Foundation::Archive::IPreferenceArchive;
using Setting::TickType;

namespace {

constexpr std::int64_t kHourMs = 3'600'000;

struct PeriodState {
    std::shared_ptr<IPreferenceArchive> archive;  // main thread
    // -1 means not read yet.
    std::atomic<std::int64_t> lastUpdateTime{-1};
};

PeriodState& State() {
    static PeriodState state;
    static std::once_flag resetOnce;
    detail::RegisterResetOnce(resetOnce, [] { PeriodCondition::ResetForTests(); });
    return state;
}

IPreferenceArchive& Archive() {
    PeriodState& state = State();
    if (!state.archive) state.archive = Archives::GetArchive<IPreferenceArchive>(PeriodCondition::ArchiveName);
    return *state.archive;
}

}  // namespace

std::int64_t PeriodCondition::LastUpdateTime() {
    PeriodState& state = State();
    std::int64_t cached = state.lastUpdateTime.load(std::memory_order_acquire);
    // A negative answer from the bridge is returned but counts as not read, so the next call asks
    // again.
    if (cached < 0) {
        cached = Utils::AndroidCallBridge::GetLastUpdateTime();
        state.lastUpdateTime.store(cached, std::memory_order_release);
    }
    return cached;
}

Tasks::Task<> PeriodCondition::OpenArchiveAsync() {
    std::shared_ptr<IPreferenceArchive> opened = co_await Archives::GetArchiveAsync<IPreferenceArchive>(ArchiveName);
    State().archive = std::move(opened);
}

bool PeriodCondition::Test(const Setting::ConfigKeyValue& entry) {
    // An entry without a positive duration or a usable key fails before any time is read. This
    // check also lets the code below dereference Key.
    if (entry.Duration <= 0 || detail::IsBlank(entry.Key)) return false;
    const std::int64_t now = ::Sorvex::Core::Utils::TimeUtil::TimeMilliseconds();
    std::int64_t start = 0;
    switch (entry.TickType) {
        case TickType::FirstOpenTime:
            start = ICE::ProfileEditor::CurrentProfile().firstOpenTime;
            break;
        case TickType::FirstInstallTime:
            start = ICE::ProfileEditor::CurrentProfile().firstInstallTime;
            break;
        case TickType::LastUpdateTime:
            start = LastUpdateTime();
            break;
        // The test itself starts this window: the first call for a key stores the current time,
        // and later calls reuse it. A stored value of 0 or less counts as missing.
        case TickType::FirstSendTime: {
            IPreferenceArchive& archive = Archive();
            start = archive.GetLong(*entry.Key, 0);
            if (start <= 0) {
                start = now;
                archive.SetLong(*entry.Key, now);
            }
            break;
        }
        default:
            throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'type')");
    }
    // A window too long to compute never ends.
    std::int64_t length = 0;
    std::int64_t end = 0;
    // The end is checked for overflow in both steps, hours to milliseconds and then the addition
    // to the start.
    if (__builtin_mul_overflow(entry.Duration, kHourMs, &length) || __builtin_add_overflow(start, length, &end)) {
        return true;
    }
    // The end itself still counts. With a duration of 2 and a start of 10,000,000, the end is
    // 17,200,000: the test passes at that moment and fails one millisecond later.
    return end >= now;
}

void PeriodCondition::ResetForTests() {
    PeriodState& state = State();
    state.archive.reset();
    state.lastUpdateTime.store(-1, std::memory_order_release);
}

}  // namespace Sorvex::Analysis::Module
