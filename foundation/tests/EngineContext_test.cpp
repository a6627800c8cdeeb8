#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Engine/GameObject.h"
#include "Engine/HideFlags.h"
#include "Engine/Ref.h"
#include "Foundation/GameServices/EngineHandlerContext.h"
#include "Foundation/Initializer/EngineContext.h"
#include "Foundation/Initializer/FrameComponent.h"
#include "Foundation/Initializer/InitializerUtils.h"

using Foundation::GameServices::EngineHandlerContext;
using namespace Foundation::Initializer;

class EngineContextTest : public EngineTest {};

TEST_F(EngineContextTest, HandlerIsOneHiddenPersistentObjectAndDuplicatesGo) {
    EngineHandlerContext* first = EngineHandlerContext::Instance();
    EXPECT_EQ(EngineHandlerContext::Instance(), first);
    EXPECT_EQ(first->gameObject()->name(), "EngineHandlerContext");
    EXPECT_EQ(first->gameObject()->hideFlags(), Engine::HideFlags::HideAndDontSave);
    EXPECT_TRUE(first->gameObject()->keepsAcrossSceneLoad());

    Engine::Ref<EngineHandlerContext> intruder =
        Engine::GameObject::Create("second")->AddComponent<EngineHandlerContext>();
    EXPECT_FALSE(intruder) << "a second handler object is destroyed when it is made, not at frame end";
    EXPECT_EQ(EngineHandlerContext::Instance(), first);
    Engine::Ref<EngineHandlerContext> sameObject = first->gameObject()->AddComponent<EngineHandlerContext>();
    EXPECT_FALSE(sameObject);
    EXPECT_TRUE(Engine::Ref<EngineHandlerContext>(first)) << "a duplicate beside the first takes only itself";
    Step();
    engine().LoadScene();
    EXPECT_EQ(EngineHandlerContext::Instance(), first);
}

TEST_F(EngineContextTest, StartFiresOnceAndLifecycleIsRelayed) {
    auto* handler = EngineHandlerContext::Instance();
    std::vector<std::string> log;
    handler->OnStartEvent.Subscribe([&] { log.push_back("start"); });
    handler->OnApplicationPauseEvent.Subscribe([&](bool p) { log.push_back(p ? "pause" : "resume"); });
    handler->OnApplicationFocusEvent.Subscribe([&](bool f) { log.push_back(f ? "focus" : "blur"); });
    handler->OnApplicationQuitEvent.Subscribe([&] { log.push_back("quit"); });
    Step();
    handler->OnStartEvent.Subscribe([&] { log.push_back("late start"); });
    Step();
    engine().SetPaused(true);
    engine().SetPaused(false);
    engine().SetFocus(false);
    engine().Quit();
    EXPECT_TRUE(handler->IsStarted());
    EXPECT_EQ(log, (std::vector<std::string>{"start", "pause", "resume", "blur", "quit"}));
}

TEST_F(EngineContextTest, FirstFrameSubscribersWaitThenLateOnesRunAtOnce) {
    IContext& context = EngineContext::Instance();
    int early = 0, late = 0;
    context.SubscribeFirstFrame([&] { ++early; });
    EXPECT_EQ(early, 0);
    Step();
    EXPECT_EQ(early, 1);
    context.SubscribeFirstFrame([&] { ++late; });
    EXPECT_EQ(late, 1) << "after the first frame the callback runs during the subscription";
}

TEST_F(EngineContextTest, WaitForFirstFrameSharesOneTask) {
    auto a = InitializerUtils::WaitForMonoFirstStarted();
    auto b = InitializerUtils::WaitForMonoFirstStarted();
    EXPECT_FALSE(a.IsCompleted());
    Step();
    EXPECT_TRUE(a.IsCompleted());
    EXPECT_TRUE(b.IsCompleted());
    EXPECT_TRUE(InitializerUtils::IsMonoStarted());
    EXPECT_TRUE(InitializerUtils::WaitForMonoFirstStarted().IsCompleted());
}

TEST_F(EngineContextTest, UpdateComponentLivesWhileSubscribedAndResubscribingInTheSameFrameKeepsTheNewOne) {
    IContext& context = EngineContext::Instance();
    auto* object = EngineHandlerContext::Instance()->gameObject();
    int first = 0, second = 0;
    auto token = context.SubscribeUpdate([&] { ++first; });
    Step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(object->GetComponent<FrameComponent>()->GetCurrentObserverCount(), 1);

    context.UnsubscribeUpdate(token);
    context.SubscribeUpdate([&] { ++second; });
    Step();
    ASSERT_EQ(object->GetComponents<FrameComponent>().size(), 1u) << "the retired component is gone";
    Step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(EngineContextTest, AttachChildKeepsTheObjectUnderTheHiddenObject) {
    auto* child = Engine::GameObject::Create("panel");
    EngineContext::Instance().AttachChild(child, false);
    EngineContext::Instance().AttachChild(nullptr, false);
    EXPECT_EQ(child->parent(), EngineHandlerContext::Instance()->gameObject());
    engine().LoadScene();
    EXPECT_TRUE(Engine::Object::IsAlive(child));
}

TEST_F(EngineContextTest, AThrowingSubscriberStarvesNoOtherOnAnyEngineEvent) {
    auto* handler = EngineHandlerContext::Instance();
    IContext& context = EngineContext::Instance();
    const auto thrower = [](const char* what) { return [what](auto&&...) { throw std::runtime_error(what); }; };
    std::vector<std::string> log;
    // The failing subscriber comes first each time: the ones after it must still hear the event.
    context.SubscribeFirstFrame(thrower("first frame"));
    auto firstFrame = InitializerUtils::WaitForMonoFirstStarted();
    handler->OnApplicationPauseEvent.Subscribe(thrower("pause"));
    handler->OnApplicationPauseEvent.Subscribe([&](bool) { log.push_back("pause"); });
    handler->OnApplicationFocusEvent.Subscribe(thrower("focus"));
    handler->OnApplicationFocusEvent.Subscribe([&](bool) { log.push_back("focus"); });
    handler->OnApplicationQuitEvent.Subscribe(thrower("quit"));
    handler->OnApplicationQuitEvent.Subscribe([&] { log.push_back("quit"); });
    context.SubscribeUpdate(thrower("update"));
    context.SubscribeUpdate([&] { log.push_back("update"); });

    Step();
    EXPECT_TRUE(firstFrame.IsCompletedSuccessfully());
    EXPECT_TRUE(InitializerUtils::IsMonoStarted());
    engine().SetPaused(true);
    engine().SetFocus(false);
    engine().Quit();
    EXPECT_EQ(log, (std::vector<std::string>{"update", "pause", "focus", "quit"}));
    std::vector<std::string> failures;
    for (const auto& line : console().Lines(Engine::LogType::Exception)) failures.push_back(line.text);
    EXPECT_EQ(failures, (std::vector<std::string>{"first frame", "update", "pause", "focus", "quit"}));
}
