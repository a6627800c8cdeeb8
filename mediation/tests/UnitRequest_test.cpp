// Unit requests: one start, one answer, the time-outs and cancellation.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AdRequestKit.h"
#include "MorrowMediation/Clients/EventClientUnitRequest.h"
#include "MorrowMediation/Clients/ListenerClientUnitRequest.h"
#include "MorrowMediation/Clients/UnitRequestFactory.h"
#include "MorrowMediation/Clients/UnsupportedUnitRequest.h"
#include "MorrowMediation/Core/AdClientResult.h"
#include "MorrowMediation/Request/AdUnitRequest.h"
#include "MorrowMediation/Request/RealtimeTimeout.h"
#include "MorrowMediation/Request/TokenTimeout.h"

namespace mediation_test {
namespace {

using ::Platform::AdNetworks::AdNetworks;
using ::Platform::AdNetworks::LoadScript;
using namespace MorrowMediation;

// Tallies what the requests of one test report. Codes keep the order in which failures arrived,
// and ad holds the last loaded ad, which may be null even when loaded was counted.
struct Answers {
    int loaded = 0;
    int failed = 0;
    int finished = 0;
    std::vector<int> codes;
    std::shared_ptr<Clients::ILoadedAd> ad;
};

class UnitRequestTest : public MediationTest {
protected:
    void SetUp() override { Start(); }

    // Subscribes before the request is returned, so an answer given during Start is counted too.
    // Every request made here writes into the same answers_, which is why tests that use two
    // requests in turn reset it between them. Without a parent, the request gets a fresh token
    // that nobody else cancels.
    std::shared_ptr<Request::IUnitRequest> Make(Platform platform, const std::string& unitId, AdFormat format,
                                                std::shared_ptr<Request::CompositeCancelToken> parent = nullptr) {
        auto context = std::make_shared<Request::RequestContext>(format, "scene", "placement");
        Clients::UnitRequestFactory factory(context);
        auto request = factory.Create(StepOf(platform, unitId), parent ? parent : Request::CompositeCancelToken::Create());
        request->Loaded().Subscribe([this](std::shared_ptr<Clients::ILoadedAd> ad) {
            ++answers_.loaded;
            answers_.ad = std::move(ad);
        });
        request->LoadFailed().Subscribe([this](std::shared_ptr<const Core::IAdError> error) {
            ++answers_.failed;
            answers_.codes.push_back(error->Code());
        });
        request->Finished().Subscribe([this] { ++answers_.finished; });
        return request;
    }

    // Steps frames of the given length (seconds).
    void StepSeconds(double seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Queued background work runs before the frame, so whatever it hands over can be
            // picked up by the step that follows.
            background_.RunAll();
            engine_->Step(seconds);
        }
    }

    Answers answers_;
};

TEST_F(UnitRequestTest, AFillAnswersOnceThoughTheNetworkRepeatsIt) {
    LoadScript script;
    script.price = 0.25;
    // Two extra copies make three deliveries of the same fill, of which one may be counted.
    script.duplicates = 2;
    AdNetworks::SetLoadScript(50027, "", script);
    auto request = Make(Platform::Applovin, "max-inter", AdFormat::Interstitial);
    request->Start();
    Step(3);
    EXPECT_EQ(answers_.loaded, 1);
    EXPECT_EQ(answers_.failed, 0);
    EXPECT_EQ(answers_.finished, 1);
    ASSERT_TRUE(answers_.ad);
    EXPECT_DOUBLE_EQ(answers_.ad->Price(), 0.25);
    EXPECT_TRUE(request->IsFinished());
    EXPECT_EQ(CallsOf(Platform::Applovin, "Load"), 1u);
    // A request is good for one start: a second one throws even after the first has finished.
    EXPECT_THROW(request->Start(), std::logic_error);
}

TEST_F(UnitRequestTest, ANoFillFailsWithTheNetworksError) {
    LoadScript script;
    script.fill = false;
    script.errorCode = 3;
    script.errorMessage = "No fill";
    AdNetworks::SetLoadScript(50002, "", script);
    auto request = Make(Platform::Admob, "admob-inter", AdFormat::Interstitial);
    request->Start();
    Step(3);
    EXPECT_EQ(answers_.codes, std::vector<int>{3});
    EXPECT_EQ(answers_.finished, 1);
}

TEST_F(UnitRequestTest, TimeOutsAre30SecondsAnd600ForAppLovin) {
    LoadScript never;
    never.never = true;
    AdNetworks::SetLoadScript(50002, "", never);
    AdNetworks::SetLoadScript(50027, "", never);
    auto admob = Make(Platform::Admob, "admob-inter", AdFormat::Interstitial);
    admob->Start();
    // One long frame stops just short of the 30-second limit. The next two frames of 1.5 seconds
    // bring the total to 30.5 and then 32, so the limit is crossed in the first of them.
    StepSeconds(29.0);
    EXPECT_EQ(answers_.failed, 0);
    StepSeconds(1.5, 2);
    EXPECT_EQ(answers_.codes, std::vector<int>{40001});
    // A time-out must not look like a cancellation by the caller, although both end the request
    // without an ad.
    EXPECT_FALSE(admob->CancelledByCaller());

    // Clears the AdMob time-out, otherwise codes would hold two entries and the comparison below
    // would fail.
    answers_ = {};
    auto applovin = Make(Platform::Applovin, "max-inter", AdFormat::Interstitial);
    applovin->Start();
    StepSeconds(31.0);
    // The total is now 531 seconds, far beyond the 30-second limit but still under 600. The next
    // frame of 100.5 seconds takes it to 631.5.
    StepSeconds(500.0);
    EXPECT_EQ(answers_.failed, 0);
    StepSeconds(100.5, 2);
    EXPECT_EQ(answers_.codes, std::vector<int>{40001});
}

TEST_F(UnitRequestTest, ALateLoadAfterTheTimeOutIsIgnored) {
    LoadScript late;
    late.latencyFrames = 40;
    AdNetworks::SetLoadScript(50002, "", late);
    auto request = Make(Platform::Admob, "admob-inter", AdFormat::Interstitial);
    request->Start();
    // With one-second frames the time-out falls at about 30 seconds and the network's fill at
    // frame 40. Running 45 frames passes both, so the fill does arrive and has to be dropped.
    StepSeconds(1.0, 45);
    EXPECT_EQ(answers_.codes, std::vector<int>{40001});
    EXPECT_EQ(answers_.loaded, 0);
    EXPECT_EQ(answers_.finished, 1);
}

TEST_F(UnitRequestTest, CancelAnswersOnceWith40000) {
    LoadScript slow;
    slow.latencyFrames = 5;
    AdNetworks::SetLoadScript(50002, "", slow);
    auto request = Make(Platform::Admob, "admob-inter", AdFormat::Interstitial);
    request->Start();
    request->Cancel();
    request->Cancel();
    // Eight frames outlast the network's latency of five, so its fill comes in after the
    // cancellation and must change nothing. The doubled Cancel above must still give a single
    // code.
    Step(8);
    EXPECT_EQ(answers_.codes, std::vector<int>{40000});
    EXPECT_TRUE(request->CancelledByCaller());
    EXPECT_EQ(answers_.loaded, 0);
    EXPECT_EQ(answers_.finished, 1);
}

TEST_F(UnitRequestTest, CancelAfterTheAnswerChangesNothing) {
    AdNetworks::SetLoadScript(50002, "", LoadScript{});
    auto request = Make(Platform::Admob, "admob-inter", AdFormat::Interstitial);
    request->Start();
    Step(3);
    // The default script fills after one frame, so the request is already answered here. A cancel
    // this late neither adds a failure nor marks the request as cancelled by the caller.
    request->Cancel();
    EXPECT_EQ(answers_.loaded, 1);
    EXPECT_EQ(answers_.failed, 0);
    EXPECT_FALSE(request->CancelledByCaller());
}

TEST_F(UnitRequestTest, AParentCancelledBeforeTheStartAnswersWithoutCallingTheNetwork) {
    auto parent = Request::CompositeCancelToken::Create();
    // Cancelled before Make, so the request receives a token that is already cancelled. Start must
    // still report 40000 and finish, or a caller waiting for an answer would hang.
    parent->Cancel();
    auto request = Make(Platform::Admob, "admob-inter", AdFormat::Interstitial, parent);
    request->Start();
    Step();
    EXPECT_EQ(answers_.codes, std::vector<int>{40000});
    EXPECT_EQ(answers_.finished, 1);
    EXPECT_EQ(CallsOf(Platform::Admob, "Load"), 0u);
}

TEST_F(UnitRequestTest, AnUnavailableClientFailsAtOnceAndLeavesNoTimer) {
    AdNetworks::SetAvailable(50002, false);
    auto request = Make(Platform::Admob, "admob-inter", AdFormat::Interstitial);
    request->Start();
    // Checked without stepping a frame: the failure has to arrive during Start itself.
    EXPECT_EQ(answers_.codes, std::vector<int>{-1});
    auto* unit = dynamic_cast<Request::AdUnitRequest*>(request.get());
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Guard()->Timer(), nullptr);
    // Eighty seconds go by, well past the 30-second limit. A timer left running would add a second
    // failure.
    StepSeconds(40.0, 2);
    EXPECT_EQ(answers_.failed, 1);
}

TEST_F(UnitRequestTest, ANetworkWithoutAClientGetsTheUnsupportedRequest) {
    auto request = Make(Platform::Aps, "aps-1", AdFormat::Interstitial);
    EXPECT_NE(dynamic_cast<Clients::UnsupportedUnitRequest*>(request.get()), nullptr);
    std::shared_ptr<const Core::IAdError> error;
    // A second subscriber beside the fixture's, needed because answers_ keeps the code but not the
    // message.
    request->LoadFailed().Subscribe([&](std::shared_ptr<const Core::IAdError> e) { error = std::move(e); });
    request->Start();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code(), -1);
    EXPECT_EQ(error->Message(), "Interstitial Aps is not support.");
}

TEST_F(UnitRequestTest, ATimeOutWithAReadyAdOnTheSharedClientAnswersWithIt) {
    LoadScript fill;
    fill.price = 0.4;
    // This script is set for the unit itself, so the later one must use the same id to replace it.
    AdNetworks::SetLoadScript(50027, "max-reward", fill);
    auto first = Make(Platform::Applovin, "max-reward", AdFormat::Reward);
    first->Start();
    Step(3);
    ASSERT_EQ(answers_.loaded, 1);

    LoadScript never;
    never.never = true;
    AdNetworks::SetLoadScript(50027, "max-reward", never);
    // Drops the first request's result, so the ad and the price checked below can only come from
    // the second request.
    answers_ = {};
    auto second = Make(Platform::Applovin, "max-reward", AdFormat::Reward);
    EXPECT_NE(dynamic_cast<Clients::ListenerClientUnitRequest*>(second.get()), nullptr);
    second->Start();
    // One frame jumps past AppLovin's 600 seconds while the network stays silent. The expected
    // answer is therefore not a 40001 failure but the ad the first load left ready, recognised by
    // its price of 0.4.
    StepSeconds(601.0);
    StepSeconds(1.0);
    EXPECT_EQ(answers_.loaded, 1);
    EXPECT_EQ(answers_.failed, 0);
    ASSERT_TRUE(answers_.ad);
    EXPECT_DOUBLE_EQ(answers_.ad->Price(), 0.4);
}

TEST_F(UnitRequestTest, GuardKindsSplitAt1800000Ms) {
    Request::RequestTimeoutGuard realtime(nullptr);
    // One millisecond below the boundary still gets the realtime timer; exactly 1800000 gets the
    // token timer.
    realtime.StartTimeout(1799999);
    EXPECT_NE(dynamic_cast<const Request::RealtimeTimeout*>(realtime.Timer()), nullptr);
    Request::RequestTimeoutGuard token(nullptr);
    token.StartTimeout(1800000);
    EXPECT_NE(dynamic_cast<const Request::TokenTimeout*>(token.Timer()), nullptr);
    // Disposing before the time has run out must not count as a time-out.
    token.Dispose();
    EXPECT_FALSE(token.TimedOut());
}

TEST_F(UnitRequestTest, RacingAnswersFromWorkersGiveOne) {
    // The network never answers, so the only answers in play are those of the four workers.
    AdNetworks::SetLoadScript(50002, "", LoadScript{.never = true});
    auto request = Make(Platform::Admob, "admob-inter", AdFormat::Interstitial);
    request->Start();
    auto* unit = dynamic_cast<Request::AdUnitRequest*>(request.get());
    ASSERT_NE(unit, nullptr);
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i) {
        workers.emplace_back([unit, i] {
            // Workers 0 and 2 report a failure while 1 and 3 report a load with a null ad. Which
            // one wins is left to chance, so the test checks the sum of both counters and not
            // either one alone.
            if (i % 2 == 0) {
                unit->OnLoadFailed(std::make_shared<Core::AdClientResult>(i, "worker"));
            } else {
                unit->OnLoaded(nullptr);
            }
        });
    }
    // Joining first ensures that no worker still uses the raw unit pointer, and that all four
    // answers have been offered before the frames run.
    for (auto& worker : workers) worker.join();
    Step(2);
    EXPECT_EQ(answers_.loaded + answers_.failed, 1);
    EXPECT_EQ(answers_.finished, 1);
}

TEST_F(UnitRequestTest, CancelTokenRunsCallbacksOnceAndNothingAfterDispose) {
    auto token = Request::CompositeCancelToken::Create();
    int runs = 0;
    token->Register([&] { ++runs; });
    token->Cancel();
    token->Cancel();
    // Registering on a token that is already cancelled runs the callback at once. The first Cancel
    // made runs 1, the second added nothing, and this makes it 2.
    token->Register([&] { ++runs; });
    EXPECT_EQ(runs, 2);
    auto disposed = Request::CompositeCancelToken::Create();
    disposed->Register([&] { ++runs; });
    disposed->Dispose();
    // After Dispose the token still records the cancellation, but its callback is gone, so runs
    // stays at 2.
    disposed->Cancel();
    EXPECT_TRUE(disposed->Cancelled());
    EXPECT_EQ(runs, 2);
}

TEST_F(UnitRequestTest, ApsPairsAreSentInOrderForAppLovinUnits) {
    auto& service = *Core::MediationController::Instance().DefaultAdService();
    Config::ConfigGlobal global;
    global.applovin_2_aps_mapping = {{"max-inter", "aps-a"}, {"other", "aps-x"}, {"max-inter", "aps-b"}};
    // The mapping must be applied before Make, since the parameters are read back without a Start.
    // Of the three pairs, the one for "other" is skipped and the two for "max-inter" keep their
    // order.
    service.ApplyConfig(std::nullopt, global);
    auto request = Make(Platform::Applovin, "max-inter", AdFormat::Interstitial);
    std::vector<std::string> values;
    for (const auto& entry : AdNetworks::JournalOf(50027).Entries("SetExtraParameter")) {
        if (entry.args["key"] == "aps_unit_id") values.push_back(entry.args["value"]);
    }
    EXPECT_EQ(values, (std::vector<std::string>{"aps-a", "aps-b"}));
}

}  // namespace
}  // namespace mediation_test
