/*
 * Checks what reaches the engine console from the mediation log and its trace lines, and when
 * events passed to the main thread dispatcher are raised. The tests compare exact console text,
 * since the trace lines are built by hand from their arguments. Which lines appear depends on the
 * debug build setting and on a switch that forces the log on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Event.h"
#include "Foundation/IO/LogCatAdapter2.h"
#include "MediationTestKit.h"
#include "MorrowMediation/Core/AdClientResult.h"
#include "MorrowMediation/Core/CsTraceLog.h"
#include "MorrowMediation/Core/EpochTime.h"
#include "MorrowMediation/Core/MainThreadDispatcher.h"
#include "MorrowMediation/Core/MediationLog.h"

namespace mediation_test {
namespace {

using namespace MorrowMediation::Core;
using MorrowMediation::Api::AdFormat;

TEST_F(MediationTest, TheLogWritesThroughTheFactoryAdapters) {
    Start();
    const auto logger = MediationLog::Logger();
    ASSERT_EQ(logger->Adapters().size(), 1u);
    // The cast checks the concrete adapter type; the assertion after it is fatal because the
    // pointer is dereferenced next.
    const auto* adapter = dynamic_cast<const Foundation::IO::LogCatAdapter2*>(logger->Adapters()[0].get());
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->BaseTag(), "Mediation");
    EXPECT_EQ(adapter->Separator(), "::");

    MediationLog::Warn("careful");
    MediationLog::Error("broken");
    MediationLog::Request("In: ==> onAdRequest request param is null.");
    // Warnings carry the same "d" tag as the trace lines and differ only in console level, so
    // MediationLines would pick them up too. Errors and requests have tags of their own.
    EXPECT_TRUE(engine_->Console().Contains(Engine::LogType::Warning, "Mediation::d: careful"));
    EXPECT_TRUE(engine_->Console().Contains(Engine::LogType::Error, "Mediation::e: broken"));
    EXPECT_TRUE(engine_->Console().Contains(Engine::LogType::Log, "Mediation::ads: In: ==> onAdRequest request param is null."));
}

TEST_F(MediationTest, TraceLinesAndTheirSwitches) {
    Start();
    const AdClientResult noCache(30004);
    // The fourth argument is a start time, so 250 ms ago prints as costTime:250 and the current
    // time as 0. Client code 30004 is printed with its name, while a null result leaves
    // errorClient empty.
    CsTraceLog::TriggerCallbackLine(AdFormat::Interstitial, "home", true, EpochTime::NowMillis() - 250, &noCache);
    CsTraceLog::FocusCompatLine(AdFormat::Reward, "shop");
    CsTraceLog::MaxCsLine("3", "a");
    CsTraceLog::TriggerCallbackLine(AdFormat::Banner, "", false, EpochTime::NowMillis(), nullptr);
    EXPECT_EQ(MediationLines(), (std::vector<std::string>{
                                    "Trigger Callback => [adFormat:Interstitial,scene:home,success:True,costTime:250 "
                                    "ms,errorClient:30004:<ByNoCacheWhenTrigger>]",
                                    "Trigger Callback will be dispatched from focus compat => [adFormat:Reward,scene:shop",
                                    "MaxCs-3 =>  a",
                                    "Trigger Callback => [adFormat:Banner,scene:,success:False,costTime:0 ms,errorClient:]",
                                }));
}

TEST_F(MediationTest, ForcedOnWritesTheLogButNotTheDebugBuildLines) {
    Start({.debugBuild = false});
    CsTraceLog::MaxCsLine("1", "b");
    EXPECT_TRUE(MediationLines().empty());
    // Forcing the log on affects later calls only: the line written before it was dropped, not
    // held, so "MaxCs-1" appears once. The focus line stays silent because it also requires a
    // debug build.
    MediationLog::ForceOn();
    EXPECT_TRUE(MediationLog::IsEnabled());
    CsTraceLog::MaxCsLine("1", "b");
    CsTraceLog::FocusCompatLine(AdFormat::Reward, "shop");
    EXPECT_EQ(MediationLines(), std::vector<std::string>{"MaxCs-1 =>  b"});
}

TEST_F(MediationTest, EngineEventsRaisedAtTheNextFrame) {
    Start();
    MainThreadDispatcher::Current();
    Engine::Event<> event;
    int raised = 0;
    event.AddListener([&] { ++raised; });
    // The call only queues the event. The listener must not run inside it, and one frame later it
    // has run exactly once.
    MainThreadDispatcher::InvokeInUpdate(event);
    EXPECT_EQ(raised, 0);
    Step();
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace mediation_test
