#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PlatformTest.h"
#include "Platform/AdNetworks/AdNetworks.h"

namespace {

using namespace Platform::AdNetworks;

// Turns every callback into a short text such as "loaded a". The two lists run in parallel:
// data[i] holds the payload or error that came with calls[i].
class Recorder final : public INativeListener {
public:
    void OnAdBiddingSuccess(const std::string& unit, const std::string& payload) override { Add("bid " + unit, payload); }
    void OnAdBiddingFailure(const std::string& unit, const std::string& error) override { Add("bidFailed " + unit, error); }
    void OnAdLoaded(const std::string& unit, const std::string& payload) override { Add("loaded " + unit, payload); }
    void OnAdFailedToLoad(const std::string& unit, const std::string& error) override { Add("failed " + unit, error); }
    void OnAdFailedToShow(const std::string& unit, const std::string& error) override { Add("showFailed " + unit, error); }
    void OnAdImpression(const std::string& unit) override { Add("impression " + unit); }
    // The last argument is not recorded, so no test here checks it.
    void OnAdPaid(const std::string& unit, std::int64_t value, const std::string& currency,
                  const std::optional<std::string>&) override {
        Add("paid " + unit + " " + std::to_string(value) + " " + currency);
    }
    void OnAdClicked(const std::string& unit) override { Add("clicked " + unit); }
    void OnUserEarnedReward(const std::string& unit) override { Add("reward " + unit); }
    void OnAdClosed(const std::string& unit) override { Add("closed " + unit); }
    void OnBannerDetailOpened(const std::string& unit) override { Add("opened " + unit); }
    void OnBannerDetailClosed(const std::string& unit) override { Add("detailClosed " + unit); }

    std::vector<std::string> calls;
    std::vector<std::string> data;

private:
    // Callbacks without a payload still add an empty text; otherwise the indexes of the two lists
    // would drift apart.
    void Add(std::string call, std::string text = {}) {
        calls.push_back(std::move(call));
        data.push_back(std::move(text));
    }
};

using AdNetworksTest = PlatformTest;

TEST_F(AdNetworksTest, LoadsAnswerAsScriptedAfterTheirFrames) {
    auto listener = std::make_shared<Recorder>();
    auto client = AdNetworks::CreateClient(50027, listener);
    LoadScript fill;
    fill.price = 0.5;
    fill.latencyFrames = 2;
    // One duplicate means one extra answer, so "loaded a" is expected twice below.
    fill.duplicates = 1;
    AdNetworks::SetLoadScript(50027, "a", fill);
    LoadScript noFill;
    noFill.fill = false;
    // With no latency the answer comes inside Load itself, so "failed b" is there before any Step
    // and ahead of "a", which was requested first.
    noFill.latencyFrames = 0;
    AdNetworks::SetLoadScript(50027, "b", noFill);
    client->Load("a");
    client->Load("b");
    EXPECT_EQ(listener->calls, std::vector<std::string>{"failed b"});
    EXPECT_EQ(nlohmann::json::parse(listener->data[0])["code"], 3);
    // One of the two latency frames has passed, so "a" must still be silent; the next Step brings
    // both of its answers.
    Step(1);
    EXPECT_EQ(listener->calls.size(), 1u);
    Step(1);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"failed b", "loaded a", "loaded a"}));
    // Index 1 is the first "loaded a"; index 0 belongs to the failure of "b".
    EXPECT_DOUBLE_EQ(nlohmann::json::parse(listener->data[1])["revenue"].get<double>(), 0.5);
    EXPECT_TRUE(client->IsReady("a"));
    // The journal counts requests, not answers: two loads, although three answers arrived.
    EXPECT_EQ(AdNetworks::JournalOf(50027).Count("Load"), 2u);
    EXPECT_EQ(AdNetworks::JournalOf(50027).Count("CreateClient"), 1u);
}

TEST_F(AdNetworksTest, ShowsPlayTheirSequenceOrFail) {
    auto listener = std::make_shared<Recorder>();
    auto client = AdNetworks::CreateClient(50002, listener);
    ShowScript fail;
    fail.fail = true;
    // Only "bad" gets a script; "good" has none and plays the default sequence, from impression to
    // close.
    AdNetworks::SetShowScript(50002, "bad", fail);
    client->Show("good");
    client->Show("bad");
    Step(2);
    // The whole sequence of "good" comes before the failure of "bad", in the order of the Show
    // calls.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"impression good", "paid good 1000 USD", "clicked good",
                                                         "reward good", "closed good", "showFailed bad"}));
}

TEST_F(AdNetworksTest, FacebookBidsBecomeReadyAndAreAccepted) {
    auto listener = std::make_shared<Recorder>();
    auto client = AdNetworks::CreateClient(50001, listener);
    LoadScript bid;
    bid.bid = true;
    // Counted separately from the bid's arrival: after one frame the bid is reported but not
    // ready, and two more frames make it ready.
    bid.bidReadyFrames = 2;
    AdNetworks::SetLoadScript(50001, "", bid);
    client->Load("fb");
    Step(1);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"bid fb"});
    EXPECT_FALSE(client->IsBidReady("fb"));
    Step(2);
    EXPECT_TRUE(client->IsBidReady("fb"));
    // Accepting moves the unit from one state to the other: it becomes ready to show and no longer
    // has a bid waiting.
    client->BidAccept("fb");
    EXPECT_TRUE(client->IsReady("fb"));
    EXPECT_FALSE(client->IsBidReady("fb"));
}

TEST_F(AdNetworksTest, UnavailableNetworksMalformedAnswersAndUnknownNetworks) {
    // An unavailable network still gives a client, and that client still answers loads; only
    // IsAvailable tells the difference.
    AdNetworks::SetAvailable(50025, false);
    auto listener = std::make_shared<Recorder>();
    auto client = AdNetworks::CreateClient(50025, listener);
    EXPECT_FALSE(client->IsAvailable());
    LoadScript malformed;
    malformed.malformed = true;
    malformed.latencyFrames = 0;
    AdNetworks::SetLoadScript(50025, "", malformed);
    client->Load("x");
    // ASSERT rather than EXPECT, because going on with an empty list would read data[0] out of
    // range.
    ASSERT_EQ(listener->data.size(), 1u);
    // The payload must be broken JSON, so that callers can be tested against a parse failure. The
    // cast discards the result on purpose.
    EXPECT_THROW((void)nlohmann::json::parse(listener->data[0]), nlohmann::json::parse_error);
    // An unknown network id is refused when the client is created, not at its first load.
    EXPECT_THROW(AdNetworks::CreateClient(12345, listener), std::invalid_argument);
}

}  // namespace
