/*
 * Plays a short session of paid ads, one purchase and a few game events, and logs how the user
 * value and core event records respond. Totals and journal sizes are taken first, then the
 * activity is raised, frames are stepped for a moment, and the same figures are read again so that
 * the two can be compared. The purchase comes from a small service defined here, which must have
 * been registered beforehand through its factory function, or the chapter ends early.
 */
#include "value_events_chapter.h"

#include <string>

#include "Engine/Debug.h"
#include "Foundation/GameServices/AbstractPackage.h"
#include "MorrowMediation/Api/MorrowMediation.h"
#include "Platform/Adjust/Adjust.h"
#include "Platform/AppsFlyer/AppsFlyer.h"
#include "Platform/Firebase/Analytics.h"
#include "Sorvex/Analysis/AnalysisExtension.h"
#include "Sorvex/Analysis/CoreEvent/CoreEventExtension.h"
#include "Sorvex/Analysis/IAnalysis.h"
#include "Sorvex/Analysis/UserValue/UserValueEventReporter.h"
#include "Sorvex/Core/S.h"
#include "Support/DotNet.h"
#include "Tasks/AtomicEvent.h"
#include "demo_frames.h"

namespace {

namespace UV = Sorvex::Extension::UserValueEvent;
namespace CE = Sorvex::Extension::CoreEvent;
using Foundation::GameServices::Status;

void Say(const std::string& text) {
    Engine::Debug::Log("[demo] " + text);
}

// Lets the chapter raise purchase revenue by hand: listeners subscribe through the interface, and
// Buy, which exists on this class alone, sends them a purchase. That is why the chapter resolves
// the concrete type.
class DemoPurchaseService final : public Foundation::GameServices::AbstractPackage, public virtual UV::IPurchaseService {
public:
    std::optional<std::string> Id() const override { return std::string("DemoPurchaseService"); }
    Foundation::GameServices::ILogger* Logger() const override { return nullptr; }
    // The returned token is what RemoveOnRevenuePaid takes, so a subscriber has to keep it in
    // order to unsubscribe.
    std::uint64_t AddOnRevenuePaid(UV::PurchaseRevenueHandler handler) override {
        return revenuePaid_.Subscribe(std::move(handler));
    }
    bool RemoveOnRevenuePaid(std::uint64_t token) override { return revenuePaid_.Unsubscribe(token); }

    // Revenue travels as decimal text such as "4.99", unlike the micro units of the ads.
    void Buy(std::string revenue, std::string currency) {
        revenuePaid_.Invoke(UV::PurchaseRevenueEventArgs{std::move(revenue), std::move(currency)});
    }

protected:
    // There is nothing to load, so the package reports Initialized at once and doesn't hold up
    // whoever waits for it.
    void Init() override { SetStatus(Status::Initialized); }

private:
    Tasks::AtomicEvent<const UV::PurchaseRevenueEventArgs&> revenuePaid_;
};

// An empty store gives "no records" instead of an empty string, so the log line still reads as a
// full sentence.
std::string Totals(UV::UserValueStore& store) {
    std::string text;
    for (const UV::UserValueRecord& record : store.Records().RevenueInfos) {
        if (!text.empty()) text += ", ";
        text += record.ToString() + (record.IsAced ? " fired" : "");
    }
    return text.empty() ? "no records" : text;
}

// Keys and values are parallel lists matched by index, so values must be at least as long as keys.
// A record e with keys a, b and values 1, 2 becomes "e: a=1 b=2"; the fired and deferred parts are
// added just when they apply.
std::string Counts(CE::CoreEventStore& store) {
    std::string text;
    for (const CE::CoreEventRecord& record : store.Records().CoreEventInfos) {
        if (!text.empty()) text += ", ";
        text += record.EventName + ":";
        for (std::size_t i = 0; i < record.CoreDict.keys.size(); ++i)
            text += " " + record.CoreDict.keys[i] + "=" + std::to_string(record.CoreDict.values[i]);
        text += record.IsAced ? " (fired)" : "";
        if (!record.CoreEventGroupStorage.empty())
            text += " [" + std::to_string(record.CoreEventGroupStorage.size()) + " deferred]";
    }
    return text.empty() ? "no records" : text;
}

// rfind with position 0 can match only at the start, which makes it a prefix test. "uv_a" and
// "a_exceed_b" pass, while "level_end" and "my_uv_a" don't.
bool IsValueEvent(const std::string& name) {
    return name.rfind("uv_", 0) == 0 || name.rfind("core_", 0) == 0 || name.find("_exceed_") != std::string::npos;
}

}  // namespace

// Returns the interface type, so code elsewhere can register the service while the class itself
// stays private to this file.
std::shared_ptr<Foundation::GameServices::IPackageAPI> MakeDemoPurchaseService() {
    return std::make_shared<DemoPurchaseService>();
}

void RunValueEventsChapter() {
    auto* values = Sorvex::Core::S::Resolve<UV::UserValueEventReporter>();
    auto* core = Sorvex::Core::S::Resolve<CE::CoreEventExtension>();
    auto* purchases = Sorvex::Core::S::Resolve<DemoPurchaseService>();
    auto* analysis = Sorvex::Core::S::Resolve<Sorvex::Analysis::IAnalysis>();
    if (values == nullptr || core == nullptr || purchases == nullptr || analysis == nullptr) {
        Say("the value event extensions are not registered");
        return;
    }
    if (!StepFramesUntil([&] {
            return Foundation::GameServices::IsFinal(values->CurrentStatus()) &&
                   Foundation::GameServices::IsFinal(core->CurrentStatus());
        })) {
        Say("the value event extensions did not start");
        return;
    }
    Say("user value totals at start: ads " + Totals(values->AdStore()) + "; purchases " +
        Totals(values->PurchaseStore()) + "; both " + Totals(values->MixStore()));
    Say("core event counts at start: " + Counts(*core->Store()));

    // The journals also hold calls from before this point, so these sizes mark where the run
    // begins. With 12 entries now and 15 later, the loop below reads indices 12 to 14.
    const std::size_t firebaseBefore = Platform::Firebase::Analytics::Journal().Count("LogEvent");
    const std::size_t adjustBefore = Platform::Adjust::Adjust::Journal().Size();
    const std::size_t appsFlyerBefore = Platform::AppsFlyer::AppsFlyer::Journal().Size();

    // Three paid ads (micro units), a purchase and a few game events.
    auto& mediation = MorrowMediation::Api::MorrowMediation::Instance();
    struct PaidAd {
        MorrowMediation::Api::AdFormat format;
        std::int32_t platform;
        std::int64_t micros;
        const char* unit;
    };
    // 30'000 micro units are 0.03 USD; the three ads together make 42'800, or 0.0428 USD.
    const PaidAd ads[] = {{MorrowMediation::Api::AdFormat::Reward, 50002, 30'000, "demo-reward"},
                          {MorrowMediation::Api::AdFormat::Interstitial, 50001, 12'000, "demo-interstitial"},
                          {MorrowMediation::Api::AdFormat::Banner, 50027, 800, "demo-banner"}};
    for (const PaidAd& ad : ads) {
        MorrowMediation::Api::AdValue value(ad.micros, "USD");
        mediation.RaiseAdRevenuePaid(ad.unit, ad.format, ad.platform, value, std::nullopt);
    }
    purchases->Buy("4.99", "USD");
    Sorvex::Analysis::AnalysisExtension::SendEvent(*analysis, "demo_purchase_done", {{"sku", "gem_chest"}});
    for (int level = 1; level <= 3; ++level)
        Sorvex::Analysis::AnalysisExtension::SendEvent(*analysis, "level_end", {{"level", level}});
    // The condition is never true, so frames are stepped until the 200 ms limit, giving the
    // reporters time to handle the activity before the journals are read.
    StepFramesUntil([] { return false; }, std::chrono::milliseconds(200));

    std::string sent;
    const auto& events = Platform::Firebase::Analytics::Journal().Entries("LogEvent");
    for (std::size_t i = firebaseBefore; i < events.size(); ++i) {
        const std::string name = events[i].args["name"].get<std::string>();
        if (IsValueEvent(name)) sent += (sent.empty() ? "" : ", ") + name;
    }
    Say("value events sent this run: " + (sent.empty() ? std::string("none") : sent));
    Say("attribution calls this run: adjust " +
        std::to_string(Platform::Adjust::Adjust::Journal().Size() - adjustBefore) + ", appsflyer " +
        std::to_string(Platform::AppsFlyer::AppsFlyer::Journal().Size() - appsFlyerBefore));
    Say("user value totals now: ads " + Totals(values->AdStore()) + "; purchases " + Totals(values->PurchaseStore()) +
        "; both " + Totals(values->MixStore()));
    Say("core event counts now: " + Counts(*core->Store()));
}
