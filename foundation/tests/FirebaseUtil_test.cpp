/*
 * Checks how FirebaseUtil answers its callers by reading the calls recorded in FirebaseApp's
 * journal. The tests start a check with Initialize, drive frames and background jobs together
 * through Finish, and compare the InitResult with the journal. The fixture varies the platform and
 * the CheckDependencies setting by rebuilding the engine. Its teardown steps the engine until
 * outstanding Firebase calls have completed, because the engine has to be alive for them to be
 * delivered.
 */
#include "Sorvex/Core/Utils/FirebaseUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "EngineTest.h"
#include "FirebaseIdle.h"
#include "Foundation/GameServices/EngineHandlerContext.h"
#include "Foundation/GameServices/SettingStore.h"
#include "Platform/Firebase/FirebaseApp.h"
#include "Sorvex/Core/Setting/CoreSetting.h"

using Foundation::GameServices::InitResult;
using Platform::Firebase::FirebaseApp;
using Platform::Firebase::FirebaseAppScript;
using Sorvex::Core::Setting::CoreSetting;
using Sorvex::Core::Utils::FirebaseUtil;

namespace {

class FirebaseUtilTest : public EngineTest {
protected:
    // The base SetUp calls this while building the engine, so inEditor_ must hold its value before
    // SetUp runs.
    Engine::EngineOptions Options() const override {
        Engine::EngineOptions options;
        options.isEditor = inEditor_;
        options.platform = inEditor_ ? Engine::RuntimePlatform::Editor : Engine::RuntimePlatform::Android;
        return options;
    }

    // Replaces the engine in the middle of a test. The order matters: the teardown drains the old
    // engine, the flag is stored before SetUp reads it through Options, and the settings are
    // registered once the new engine exists.
    void Restart(bool inEditor, bool checkDependencies) {
        TearDown();
        inEditor_ = inEditor;
        SetUp();
        auto settings = std::make_shared<CoreSetting>();
        settings->CheckDependencies = checkDependencies;
        Foundation::GameServices::SettingStore::RegisterSettings(settings);
    }

    // A check started on a worker goes on on the background executor, as it would on the pool.
    void Finish(const Tasks::Task<InitResult>& task) {
        ASSERT_TRUE(engine().StepUntil(
            [&] {
                // Jobs run inside the predicate, so work queued by a frame is done before the task
                // is looked at. With frames alone, a check begun on a worker would stay queued.
                background_.RunAll();
                return task.IsCompleted();
            },
            30));
    }

    // Lets the check end before the engine goes.
    void TearDown() override {
        engine().StepUntil(FirebaseIdle, 30);
        EngineTest::TearDown();
    }

    // Read only while an engine is being built; a change has no effect until the next Restart.
    bool inEditor_ = false;
};

TEST_F(FirebaseUtilTest, ManyCallersShareOneCheckAfterTheFirstFrame) {
    std::vector<Tasks::Task<InitResult>> callers;
    for (int i = 0; i < 8; ++i) callers.push_back(FirebaseUtil::Instance().Initialize());
    // True while the eight answers are still pending: it tells that a check was begun, not that it
    // has ended.
    EXPECT_TRUE(FirebaseUtil::Instance().IsInitialized());
    EXPECT_EQ(FirebaseApp::Journal().Size(), 0u) << "nothing is asked before the first frame";
    Finish(callers.front());
    // Finish waited for the first caller alone. The other seven must have their answer by then,
    // without a further frame.
    for (const auto& caller : callers) {
        ASSERT_TRUE(caller.IsCompleted());
        EXPECT_EQ(caller.Result(), InitResult::Success);
    }
    // Result is read with no step in between, so a call made after the check has its answer at
    // once.
    EXPECT_EQ(FirebaseUtil::Instance().Initialize().Result(), InitResult::Success);
    EXPECT_EQ(FirebaseApp::Journal().Calls(),
              (std::vector<std::string>{"CheckDependenciesAsync", "CheckDependenciesCompleted"}));
}

TEST_F(FirebaseUtilTest, ACallerOnAWorkerIsServedToo) {
    Tasks::Task<InitResult> fromWorker;
    std::thread worker([&] { fromWorker = FirebaseUtil::Instance().Initialize(); });
    // The join comes before fromWorker is read, so the worker's assignment needs no lock.
    worker.join();
    Finish(fromWorker);
    EXPECT_EQ(fromWorker.Result(), InitResult::Success);
    EXPECT_EQ(FirebaseApp::Journal().Count("CheckDependenciesAsync"), 1u);
}

TEST_F(FirebaseUtilTest, CheckDependenciesOffSkipsFirebaseOnlyOutsideTheEditor) {
    Restart(/*inEditor=*/false, /*checkDependencies=*/false);
    const auto answer = FirebaseUtil::Instance().Initialize();
    ASSERT_TRUE(answer.IsCompleted()) << "answered before the first frame";
    EXPECT_EQ(answer.Result(), InitResult::Success);
    EXPECT_FALSE(FirebaseUtil::Instance().IsInitialized());
    // Five frames give a merely postponed check the chance to show up in the journal.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(FirebaseApp::Journal().Size(), 0u);

    Restart(/*inEditor=*/true, /*checkDependencies=*/false);
    // Same setting as above, but the editor ignores it: the answer is pending and one check is
    // asked.
    const auto inEditor = FirebaseUtil::Instance().Initialize();
    EXPECT_FALSE(inEditor.IsCompleted());
    Finish(inEditor);
    EXPECT_EQ(FirebaseApp::Journal().Count("CheckDependenciesAsync"), 1u);
}

TEST_F(FirebaseUtilTest, AMissingDependencyAnswersFailureForTheWholeProcessAndAsksForOneFix) {
    for (const auto& script : {FirebaseAppScript::Missing(), FirebaseAppScript::Fixed()}) {
        Restart(false, true);
        FirebaseApp::SetScript(script);
        const auto answer = FirebaseUtil::Instance().Initialize();
        Finish(answer);
        EXPECT_EQ(answer.Result(), InitResult::Failure);
        // The failure is answered without waiting for the fix, so the end of the fix is awaited
        // separately.
        ASSERT_TRUE(engine().StepUntil(
            [] { return FirebaseApp::Journal().Count("FixDependenciesCompleted") == 1; }, 30));
        for (int i = 0; i < 5; ++i) Step();
        EXPECT_EQ(FirebaseUtil::Instance().Initialize().Result(), InitResult::Failure)
            << "even when the fix repaired the phone";
        // Counts of 1 in both rounds also show that a restart begins with an empty journal.
        EXPECT_EQ(FirebaseApp::Journal().Count("CheckDependenciesAsync"), 1u);
        EXPECT_EQ(FirebaseApp::Journal().Count("FixDependenciesAsync"), 1u);
    }
}

TEST_F(FirebaseUtilTest, AFailingCheckIsLoggedAndAnswersFailure) {
    FirebaseAppScript script;
    script.faultCheck = true;
    FirebaseApp::SetScript(script);
    const auto answer = FirebaseUtil::Instance().Initialize();
    Finish(answer);
    EXPECT_EQ(answer.Result(), InitResult::Failure);
    EXPECT_TRUE(console().Contains(Engine::LogType::Error, "Firebase dependency check failed."));
    // A check that itself fails is told apart from a missing dependency: both answer Failure, but
    // only the latter asks for a fix.
    EXPECT_EQ(FirebaseApp::Journal().Count("FixDependenciesAsync"), 0u);
}

TEST_F(FirebaseUtilTest, ACheckStartedAfterTheFirstFrameDoesNotWaitForAnother) {
    // Obtained before the two steps so that the context sees the first frame pass. Initialize then
    // asks Firebase within the call, which the count shows before any further step.
    Foundation::GameServices::EngineHandlerContext::Instance();
    Step();
    Step();
    const auto answer = FirebaseUtil::Instance().Initialize();
    EXPECT_EQ(FirebaseApp::Journal().Count("CheckDependenciesAsync"), 1u) << "asked at once";
    Finish(answer);
    EXPECT_EQ(answer.Result(), InitResult::Success);
}

}  // namespace
