/*
 * Supplies the helpers shared by the user value code: reporting through whichever services are
 * registered, one random generator for the process, conversion between ticks and date text, and
 * the minute timer. Format and Parse are a pair, so a start time written by one is read back by
 * the other, exact to the second. The generator sits behind one mutex, so Seed changes the draws
 * of all later callers. MinuteTimer turns frame time into an event that other code subscribes to.
 */
#include "Sorvex/Analysis/UserValue/ExtensionRandom.h"
#include "Sorvex/Analysis/UserValue/MinuteTimer.h"
#include "Sorvex/Analysis/UserValue/RecordTime.h"
#include "Sorvex/Analysis/UserValue/UserValueEventTimer.h"
#include "Sorvex/Analysis/UserValue/ValueReporting.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <random>

#include "Engine/Clock.h"
#include "Engine/HideFlags.h"
#include "Engine/Ref.h"
#include "Engine/Time.h"
#include "Sorvex/Analysis/AnalysisExtension.h"
#include "Sorvex/Analysis/IAnalysis.h"
#include "Sorvex/Analysis/IAttribution.h"
#include "Sorvex/Core/S.h"

namespace Sorvex::Extension {

namespace {

// Looked up at each call (a cached hit costs two atomic loads), so making it never starts a package.
class LocatorReporting final : public IValueReporting {
public:
    void SendEvent(std::string eventName, std::vector<Analysis::EventParameter> parameters) override {
        // With no analysis service registered the event is dropped without an error. The two
        // attribution calls below do the same when their service is absent.
        if (auto* analysis = Core::S::Resolve<Analysis::IAnalysis>())
            Analysis::AnalysisExtension::SendEvent(*analysis, std::move(eventName), std::move(parameters));
    }
    void TrackEvent(std::string eventToken, std::string eventName) override {
        if (auto* attribution = Core::S::Resolve<Analysis::IAttribution>())
            attribution->TrackEvent(std::move(eventToken), std::move(eventName));
    }
    void TrackRevenue(std::string eventName, std::string eventToken, double revenue, std::string currency) override {
        if (auto* attribution = Core::S::Resolve<Analysis::IAttribution>())
            attribution->TrackRevenue(std::move(eventName), std::move(eventToken), revenue, std::move(currency));
    }
};

struct RandomState {
    std::mutex mutex;
    std::mt19937_64 engine{std::random_device{}()};
};

// The state is a function-local static, built on first use, so a call made during static
// initialisation still finds a seeded engine.
RandomState& Random() {
    static RandomState state;
    return state;
}

constexpr std::int64_t kTicksPerSecond = 10'000'000;

// Reads up to maxDigits digits and moves `at` past them, even when there are too few and the
// result is -1. Zero is a valid result, so callers test for a negative number. With limits 1 and
// 2, "123" gives 12 and leaves the "3" for the next check to refuse.
int ReadNumber(std::string_view text, std::size_t& at, int minDigits, int maxDigits) {
    int value = 0;
    int digits = 0;
    while (at < text.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(text[at]))) {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++digits;
    }
    return digits >= minDigits ? value : -1;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

}  // namespace

std::shared_ptr<IValueReporting> ResolveValueReporting() {
    return std::make_shared<LocatorReporting>();
}

float ExtensionRandom::Value() {
    RandomState& state = Random();
    std::lock_guard lock(state.mutex);
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(state.engine);
}

// min must not be greater than max; the result lies in [min, max).
double ExtensionRandom::Range(double min, double max) {
    RandomState& state = Random();
    std::lock_guard lock(state.mutex);
    return std::uniform_real_distribution<double>(min, max)(state.engine);
}

void ExtensionRandom::Seed(std::uint64_t seed) {
    RandomState& state = Random();
    std::lock_guard lock(state.mutex);
    state.engine.seed(seed);
}

std::int64_t RecordTime::NowTicks() {
    return Engine::Clock::UtcNowTicks();
}

std::string RecordTime::Format(std::int64_t ticks) {
    using namespace std::chrono;
    // Rounds down to a whole second, before 1970 too. For -1 tick the inner remainder is
    // 9,999,999, which leaves -10,000,000 ticks, so the text reads 12/31/1969 23:59:59. A plain
    // cast would round toward zero instead.
    const sys_seconds seconds{duration_cast<std::chrono::seconds>(
        duration<std::int64_t, std::ratio<1, kTicksPerSecond>>(ticks - (ticks % kTicksPerSecond + kTicksPerSecond) % kTicksPerSecond))};
    const sys_days day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss<std::chrono::seconds> time{seconds - day};
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return buffer;
}

// Reads month/day/year, optionally followed by hour:minute, seconds and AM or PM, and returns
// ticks since 1970. A date alone means midnight. Anything left over or out of range gives nullopt,
// so "01/02/1970 00:00:01" gives 864,010,000,000 while the same text with a trailing "Z" gives
// nothing.
std::optional<std::int64_t> RecordTime::Parse(std::string_view text) {
    using namespace std::chrono;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::size_t at = 0;
    const int month = ReadNumber(text, at, 1, 2);
    if (month < 0 || !Expect(text, at, '/')) return std::nullopt;
    const int dayOfMonth = ReadNumber(text, at, 1, 2);
    if (dayOfMonth < 0 || !Expect(text, at, '/')) return std::nullopt;
    const int yearNumber = ReadNumber(text, at, 4, 4);
    if (yearNumber < 1) return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (at < text.size()) {
        if (!Expect(text, at, ' ')) return std::nullopt;
        hour = ReadNumber(text, at, 1, 2);
        if (hour < 0 || !Expect(text, at, ':')) return std::nullopt;
        minute = ReadNumber(text, at, 2, 2);
        if (minute < 0) return std::nullopt;
        if (Expect(text, at, ':')) {
            second = ReadNumber(text, at, 2, 2);
            if (second < 0) return std::nullopt;
        }
        if (at < text.size()) {
            const std::string_view rest = text.substr(at);
            if (rest == " AM" || rest == " PM") {
                if (hour < 1 || hour > 12) return std::nullopt;
                // Taking the hour modulo 12 first turns 12 AM into 0 and 12 PM into 12, while 2 PM
                // becomes 14.
                hour = hour % 12 + (rest == " PM" ? 12 : 0);
            } else {
                return std::nullopt;
            }
        }
    }
    const year_month_day date{year{yearNumber}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(dayOfMonth)}};
    // ReadNumber limits only the number of digits, so month 0, February 30 and hour 24 get this
    // far and are refused here.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const std::int64_t secondsSinceEpoch =
        duration_cast<std::chrono::seconds>(sys_days(date).time_since_epoch()).count() + hour * 3600 + minute * 60 + second;
    return secondsSinceEpoch * kTicksPerSecond;
}

double RecordTime::HoursSince(std::int64_t startTicks) {
    // Divides as double to keep fractions: 54,000,000,000 ticks give 1.5 hours. The result is
    // negative when the clock now reads earlier than startTicks.
    return static_cast<double>(NowTicks() - startTicks) / (3600.0 * kTicksPerSecond);
}

void MinuteTimer::Update() {
    elapsed_ += Engine::Time::deltaTime();
    // The remainder is carried over, so the intervals do not drift, and a frame spanning several
    // intervals raises the event once for each of them.
    while (elapsed_ >= IntervalSeconds) {
        elapsed_ -= IntervalSeconds;
        EveryMinuteEvent.Invoke(this);
    }
}

Engine::GameObject* detail::CreateTimerObject() {
    Engine::GameObject* object = Engine::GameObject::Create("UserValueEventUtil");
    object->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    // The timer has to survive scene loads, or its subscribers would stop hearing from it after
    // the first scene change.
    Engine::Object::DontDestroyOnLoad(object);
    return object;
}


UserValueEvent::UserValueEventTimer& UserValueEvent::UserValueEventTimer::Instance() {
    static Engine::Ref<UserValueEventTimer> instance;
    return detail::TimerInstance(instance);
}

}  // namespace Sorvex::Extension
