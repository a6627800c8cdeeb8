/*
 * Checks when engine objects and behaviours wake, start, update and die. Many tests attach
 * Recorder components, whose hooks write lines such as "a.Awake" to a shared journal, then step
 * the engine by whole frames and compare the journal with an exact list. An active object runs
 * Awake and OnEnable inside AddComponent, so tests interested in later hooks clear the journal
 * after their setup. Small local behaviours cover cases such as destroying their own object or
 * throwing from Update. Ref handles stand beside raw pointers to show whether an object still
 * exists, since a Ref tests false once its object is destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Ref.h"
#include "Engine/Routine.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "EngineFixture.h"

namespace EngineTests {
namespace {

using Engine::GameObject;
using Engine::Object;
using Engine::Ref;

class LifecycleTest : public EngineTest {};

// One behaviour that touches every phase, to pin the order of a frame.
class PhaseProbe : public Engine::MonoBehaviour {
protected:
    // The coroutine writes nothing before its first yield, so "routine" is missing from the frame
    // that writes "start".
    void Start() override {
        Note("start");
        StartCoroutine(Loop());
    }
    // Posts, spawns and destroys from inside the update phase, so the journal shows in which later
    // phase, and in which frame, the effects land.
    void Update() override {
        Note("update");
        // The post made in frame 1 is noted in frame 2, after the starts and before the updates.
        // Running it inline would put "post" right after the first "update".
        Engine::GameEngine::Get().Queue().Post([] { Note("post"); });
        // The frame check limits this to one extra object. Without it frame 2 would add another
        // "late" and its Awake and OnEnable lines.
        if (Engine::Time::frameCount() == 1) GameObject::Create("late")->AddComponent<Recorder>("late");
        // Destroyed at the end of the frame: the object is still there for the routine phase.
        auto* doomed = GameObject::Create("doomed");
        // This recorder wakes inside the call but is gone before the next frame, so its Start and
        // Update are never written.
        doomed->AddComponent<Recorder>("doomed");
        Object::Destroy(doomed);
    }
    Engine::Routine Loop() {
        for (;;) {
            // Yielding before the note puts a wait between starting the coroutine and its first
            // "routine" line, which therefore falls in frame 2.
            co_yield nullptr;
            Note("routine");
        }
    }
};

// Taken together, the two lists fix the order of a frame: starts, posted actions, updates,
// routines, then destruction. Frame 1 alone can't show it, as nothing was posted beforehand and
// the routine has yet to pass its yield.
TEST_F(LifecycleTest, AFrameRunsItsPhasesInTheFixedOrder) {
    GameObject::Create("probe")->AddComponent<PhaseProbe>();
    engine().Step();
    EXPECT_EQ(Journal(), (Lines{"start", "update", "late.Awake", "late.OnEnable", "doomed.Awake",
                                "doomed.OnEnable", "doomed.OnDisable", "doomed.OnDestroy"}));
    Journal().clear();
    engine().Step();
    EXPECT_EQ(Journal(), (Lines{"late.Start", "post", "update", "doomed.Awake", "doomed.OnEnable",
                                "late.Update", "routine", "doomed.OnDisable", "doomed.OnDestroy"}));
}

// Awake and OnEnable are in the journal before a frame has run. The two frames that follow add one
// Start and two Updates, with Start ahead of the first Update.
TEST_F(LifecycleTest, AwakeAtOnceStartOnceBeforeTheFirstUpdate) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>("a");
    EXPECT_EQ(Journal(), (Lines{"a.Awake", "a.OnEnable"}));
    Journal().clear();
    engine().RunFrames(2);
    EXPECT_EQ(Journal(), (Lines{"a.Start", "a.Update", "a.Update"}));
}

// Adds a recorder during its own Update: the new one starts next frame, not in this one.
class Spawner : public Engine::MonoBehaviour {
protected:
    void Update() override {
        if (Engine::Time::frameCount() == 1) gameObject()->AddComponent<Recorder>("late");
    }
};

// The frame counter reads 1 during the first Step, so the recorder is added there while updates
// are running. It wakes at once, but the missing "late.Update" in the first list shows that it
// does not join the pass in progress.
TEST_F(LifecycleTest, ABehaviourAddedDuringUpdateStartsNextFrame) {
    GameObject::Create("s")->AddComponent<Spawner>();
    engine().Step();
    EXPECT_EQ(Journal(), (Lines{"late.Awake", "late.OnEnable"}));
    Journal().clear();
    engine().Step();
    EXPECT_EQ(Journal(), (Lines{"late.Start", "late.Update"}));
}

// Order follows the adding of components, not the creation of their objects. Object 2 receives b
// before object 1 receives a, and c comes last although it shares an object with b.
TEST_F(LifecycleTest, UpdatesRunInCreationOrder) {
    auto* first = GameObject::Create("1");
    auto* second = GameObject::Create("2");
    second->AddComponent<Recorder>("b");
    first->AddComponent<Recorder>("a");
    second->AddComponent<Recorder>("c");
    // This frame uses up the three Start calls, which leaves nothing but updates to compare in the
    // next one.
    engine().Step();
    Journal().clear();
    engine().Step();
    EXPECT_EQ(Journal(), (Lines{"b.Update", "a.Update", "c.Update"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameDestroyImmediateDoesNot) {
    auto* later = GameObject::Create("later");
    auto* recorderLater = later->AddComponent<Recorder>("later");
    auto* now = GameObject::Create("now");
    now->AddComponent<Recorder>("now");
    // The refs are taken while the objects are alive, because the raw pointers can't tell
    // afterwards whether their targets were freed.
    Ref<GameObject> laterRef(later);
    Ref<Recorder> recorderRef(recorderLater);
    Ref<GameObject> nowRef(now);
    Journal().clear();

    Object::Destroy(later);
    EXPECT_TRUE(laterRef) << "Destroy keeps the object until the frame ends";
    EXPECT_TRUE(Object::IsAlive(later));
    Object::DestroyImmediate(now);
    EXPECT_FALSE(nowRef);
    EXPECT_EQ(Journal(), (Lines{"now.OnDisable", "now.OnDestroy"}));

    Journal().clear();
    // Destroy was called before this frame, yet the recorder still gets its Start and Update in
    // it. OnDisable and OnDestroy follow at the end, and the refs turn false after that.
    engine().Step();
    EXPECT_EQ(Journal(), (Lines{"later.Start", "later.Update", "later.OnDisable", "later.OnDestroy"}));
    EXPECT_FALSE(laterRef);
    EXPECT_FALSE(recorderRef) << "the components go with their object";
    EXPECT_EQ(laterRef.get(), nullptr);

    // Destroying again, or destroying a freed object through its ref, does nothing more.
    Journal().clear();
    // Going through get() matters here: the raw pointers still hold the old addresses, while the
    // ref to a destroyed object yields null.
    Object::Destroy(laterRef.get());
    Object::DestroyImmediate(nowRef.get());
    engine().Step();
    EXPECT_TRUE(Journal().empty());
}

// Destroys itself from Update: the engine keeps it valid for the rest of the call.
class SelfDestroyer : public Engine::MonoBehaviour {
public:
    int updates = 0;

protected:
    // Reads its own state after the destroy call on purpose. OnDestroy is noted from inside
    // DestroyImmediate, so the lines come out as "OnDestroy", "destroyed-in-call", "1".
    void Update() override {
        ++updates;
        Object::DestroyImmediate(gameObject());
        Note(IsDestroyed() ? "destroyed-in-call" : "alive-in-call");
        Note(std::to_string(updates));  // still readable: not freed before the frame ends
    }
    void OnDestroy() override { Note("OnDestroy"); }
};

// Two frames are run to show that the destroyed behaviour gets no second update and no second
// OnDestroy. The other recorder, created later, still updates in the frame of the destruction and
// again in the next.
TEST_F(LifecycleTest, DestroyImmediateFromOwnUpdateIsSafeAndOnDestroyRunsOnce) {
    auto* go = GameObject::Create("self");
    go->AddComponent<SelfDestroyer>();
    auto* other = GameObject::Create("other");
    other->AddComponent<Recorder>("other");
    Journal().clear();
    engine().Step();
    engine().Step();
    EXPECT_EQ(Journal(),
              (Lines{"other.Start", "OnDestroy", "destroyed-in-call", "1", "other.Update", "other.Update"}));
}

// Destruction works on the component alone: the ref and the GetComponent lookup both come back
// empty while the object stays alive. The Transform is the exception, where the call leaves it in
// place and logs an error.
TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    auto* go = GameObject::Create("go");
    auto* recorder = go->AddComponent<Recorder>("r");
    Ref<Recorder> ref(recorder);
    Object::DestroyImmediate(recorder);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Object::IsAlive(go));
    // A Transform cannot go alone.
    Object::DestroyImmediate(go->transform());
    EXPECT_NE(go->transform(), nullptr);
    EXPECT_TRUE(engine().Console().ContainsText(Engine::LogType::Error, "Can't destroy Transform component"));
}

// Destroying the parent must reach the child's components too. Just the last journal line is
// compared, because the child's earlier hooks, from Awake on, are still in the journal.
TEST_F(LifecycleTest, ChildrenGoWithTheirParent) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child");
    child->AddComponent<Recorder>("child");
    child->SetParent(parent);
    Ref<GameObject> childRef(child);
    Object::DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Journal().back(), "child.OnDestroy");
}

// The child itself is not switched off; its parent's state is enough to hold back its hooks.
// Activating the parent runs Awake and OnEnable inside SetActive, while Start waits for the next
// frame.
TEST_F(LifecycleTest, InactiveObjectsWaitForActivation) {
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("child");
    child->SetParent(parent);
    child->AddComponent<Recorder>("c");
    engine().Step();
    EXPECT_TRUE(Journal().empty()) << "nothing runs on an object inactive in the hierarchy";

    parent->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"c.Awake", "c.OnEnable"}));
    Journal().clear();
    engine().Step();
    EXPECT_EQ(Journal(), (Lines{"c.Start", "c.Update"}));

    Journal().clear();
    // The recorder has already started, so switching the parent off and on again adds one
    // OnDisable and one OnEnable. The frame in between adds no Update.
    parent->SetActive(false);
    engine().Step();
    parent->SetActive(true);
    EXPECT_EQ(Journal(), (Lines{"c.OnDisable", "c.OnEnable"})) << "Awake and Start never run twice";
}

// The recorder is disabled after AddComponent has run Awake and OnEnable but before a frame could
// start it. The two frames add nothing, and Start stays owed until the first frame after it is
// enabled again.
TEST_F(LifecycleTest, DisabledBehavioursSkipUpdateAndStartWaitsForEnable) {
    auto* go = GameObject::Create("go");
    auto* recorder = go->AddComponent<Recorder>("r");
    recorder->SetEnabled(false);
    engine().RunFrames(2);
    EXPECT_EQ(Journal(), (Lines{"r.Awake", "r.OnEnable", "r.OnDisable"}));
    Journal().clear();
    recorder->SetEnabled(true);
    engine().Step();
    EXPECT_EQ(Journal(), (Lines{"r.OnEnable", "r.Start", "r.Update"}));
}

// Pause, focus and quit calls reach a and b, and skip both the recorder on the inactive object and
// the destroyed one. A call is delivered to both behaviours before the next call begins, and the
// bool argument is written as 1 or 0.
TEST_F(LifecycleTest, HostLifecycleReachesLiveBehavioursInCreationOrder) {
    auto* go = GameObject::Create("go");
    go->AddComponent<Recorder>("a");
    auto* inactive = GameObject::Create("off");
    inactive->AddComponent<Recorder>("off");
    inactive->SetActive(false);
    go->AddComponent<Recorder>("b");
    auto* gone = GameObject::Create("gone");
    gone->AddComponent<Recorder>("gone");
    Object::DestroyImmediate(gone);
    Journal().clear();

    engine().SetPaused(true);
    engine().SetPaused(false);
    engine().SetFocus(false);
    engine().Quit();
    EXPECT_EQ(Journal(), (Lines{"a.Pause(1)", "b.Pause(1)", "a.Pause(0)", "b.Pause(0)", "a.Focus(0)",
                                "b.Focus(0)", "a.Quit", "b.Quit"}));
    EXPECT_TRUE(engine().isPaused() == false && engine().hasFocus() == false && engine().hasQuit());
}

// Resetting the engine runs the closing hooks object by object: a gets OnDisable and OnDestroy
// before b gets either. The journal must outlive the engine, as it is read after the reset.
TEST_F(LifecycleTest, EngineEndDestroysEverythingWithOnDestroy) {
    GameObject::Create("a")->AddComponent<Recorder>("a");
    GameObject::Create("b")->AddComponent<Recorder>("b");
    Journal().clear();
    engine_.reset();
    EXPECT_EQ(Journal(), (Lines{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
}

// The pattern of a singleton component: a second instance removes its own object in Awake.
class Single : public Engine::MonoBehaviour {
public:
    // Being static, this outlasts the engine of a single test, so the test that uses it resets it
    // at both ends. Holding a Ref rather than a raw pointer lets Awake tell a live instance from a
    // destroyed one.
    static inline Ref<Single> instance;

protected:
    // The first instance finds the ref empty and stores itself. A second one finds it set,
    // destroys its own object and returns early, so it does not replace the stored instance.
    void Awake() override {
        if (instance) {
            Object::DestroyImmediate(gameObject());
            return;
        }
        instance = this;
    }
    void Start() override { Note("Single.Start"); }
};

TEST_F(LifecycleTest, ADuplicateSingletonCanRemoveItselfInAwake) {
    Single::instance.reset();
    auto* first = GameObject::Create("Single")->AddComponent<Single>();
    auto* secondObject = GameObject::Create("Single");
    Ref<GameObject> secondRef(secondObject);
    // Awake runs inside AddComponent, so the second object is already destroyed when the call
    // returns. The result is left unused for that reason, and secondRef, taken beforehand, is what
    // gets checked.
    secondObject->AddComponent<Single>();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Single::instance.get(), first);
    engine().RunFrames(2);
    // One line after two frames shows that the duplicate, destroyed in its Awake, never reached
    // Start.
    EXPECT_EQ(Journal(), (Lines{"Single.Start"}));
    EXPECT_EQ(Object::FindObjectsOfType<Single>().size(), 1u);
    Single::instance.reset();
}

// The plain search finds nothing while the one recorder is on an inactive object; passing true
// includes it. Once an active recorder exists the plain search returns that one, until it is
// destroyed.
TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveAndDestroyed) {
    auto* off = GameObject::Create("off");
    off->AddComponent<Recorder>("off");
    off->SetActive(false);
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(Object::FindObjectOfType<Recorder>(true), nullptr);
    auto* on = GameObject::Create("on");
    auto* found = on->AddComponent<Recorder>("on");
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), found);
    Object::DestroyImmediate(on);
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, LoadSceneKeepsOnlyObjectsMarkedToSurvive) {
    auto* kept = GameObject::Create("kept");
    auto* keptChild = GameObject::Create("kept-child");
    keptChild->SetParent(kept);
    Object::DontDestroyOnLoad(kept);
    auto* dropped = GameObject::Create("dropped");
    Ref<GameObject> keptRef(kept), childRef(keptChild), droppedRef(dropped);

    // The refused call logs a warning and changes nothing. The child still reports that it is
    // kept, which it owes to its marked parent.
    Object::DontDestroyOnLoad(keptChild);  // only roots can be marked
    EXPECT_TRUE(engine().Console().ContainsText(Engine::LogType::Warning, "only works for root GameObjects"));
    EXPECT_TRUE(keptChild->keepsAcrossSceneLoad());

    engine().LoadScene();
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(childRef);
    EXPECT_FALSE(droppedRef);
}

// Follows one small tree through lookups, reordering, a refused cycle and removals. The steps
// build on each other, so the expected indexes and counts depend on the order of the lines above
// them.
TEST_F(LifecycleTest, HierarchyAndSiblingOrder) {
    auto* root = GameObject::Create("root");
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* c = GameObject::Create("c");
    for (auto* child : {a, b, c}) child->transform()->SetParent(root->transform());
    EXPECT_EQ(root->childCount(), 3u);
    EXPECT_EQ(root->transform()->Find("b"), b->transform());
    // A path walks down; of two children of one name the one holding the rest of the path is found.
    auto* panel = GameObject::Create("Panel");
    auto* otherPanel = GameObject::Create("Panel");
    auto* close = GameObject::Create("CloseButton");
    panel->transform()->SetParent(c->transform());
    otherPanel->transform()->SetParent(c->transform());
    close->transform()->SetParent(otherPanel->transform());
    // The first "Panel" has no "CloseButton", so the search has to go on to the second. The
    // shorter path "c/Panel" matches both and gives the first.
    EXPECT_EQ(root->transform()->Find("c/Panel/CloseButton"), close->transform());
    EXPECT_EQ(root->transform()->Find("c/Panel"), panel->transform());
    EXPECT_EQ(root->transform()->Find("c/Missing"), nullptr);
    // A trailing slash does not fall back to "c" itself; the lookup finds nothing.
    EXPECT_EQ(root->transform()->Find("c/"), nullptr);
    Object::DestroyImmediate(panel);
    Object::DestroyImmediate(otherPanel);
    EXPECT_EQ(a->transform()->root(), root->transform());
    // The children go from a, b, c to b, c, a, so a has index 2 and b index 0. Moving c to the
    // front then gives c, b, a, and index 3 is one past the end.
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), a);
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
    EXPECT_EQ(b->GetSiblingIndex(), 0);
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->GetChild(0), c);
    EXPECT_THROW(root->GetChild(3), std::out_of_range);

    // A cycle is refused and the tree stays as it was.
    root->SetParent(a);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(a->parent(), root);
    Object::DestroyImmediate(b);
    EXPECT_EQ(root->childCount(), 2u);
    // With b destroyed and a detached, c is the one child left. An object without a parent is its
    // own root.
    a->SetParent(nullptr);
    EXPECT_EQ(root->childCount(), 1u);
    EXPECT_EQ(a->root(), a);
}

// The throwing behaviour is created first, so its exception comes before the recorder's turn. The
// recorder's Update line shows that the pass went on, and the console holds the exception text.
TEST_F(LifecycleTest, HookExceptionsAreLoggedAndTheFrameGoesOn) {
    class Thrower : public Engine::MonoBehaviour {
    protected:
        void Update() override { throw std::runtime_error("update failed"); }
    };
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("r")->AddComponent<Recorder>("r");
    Journal().clear();
    engine().Step();
    EXPECT_EQ(Journal(), (Lines{"r.Start", "r.Update"}));
    EXPECT_TRUE(engine().Console().Contains(Engine::LogType::Exception, "update failed"));
}

// A component has no name of its own: it reads and sets that of its object, while the instance ids
// stay distinct. HideAndDontSave is a combination that covers HideInHierarchy and DontSave but
// leaves HideInInspector out.
TEST_F(LifecycleTest, ObjectsGetIdsNamesAndFlags) {
    auto* go = GameObject::Create("Named");
    auto* recorder = go->AddComponent<Recorder>("r");
    EXPECT_EQ(recorder->name(), "Named");
    recorder->SetName("Renamed");
    EXPECT_EQ(go->name(), "Renamed");
    EXPECT_NE(go->GetInstanceID(), recorder->GetInstanceID());
    go->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    EXPECT_TRUE(Engine::HasFlag(go->hideFlags(), Engine::HideFlags::HideInHierarchy));
    EXPECT_TRUE(Engine::HasFlag(go->hideFlags(), Engine::HideFlags::DontSave));
    EXPECT_FALSE(Engine::HasFlag(go->hideFlags(), Engine::HideFlags::HideInInspector));
    EXPECT_EQ(Engine::HideFlags::DontSave, Engine::HideFlags::DontSaveInEditor |
                                               Engine::HideFlags::DontSaveInBuild |
                                               Engine::HideFlags::DontUnloadUnusedAsset);
    EXPECT_EQ(go->GetComponent<Engine::Transform>(), go->transform());
}

TEST_F(LifecycleTest, ObjectCallsOffTheMainThreadAreRefused) {
    // The exception is caught inside the worker's own function, because one escaping from a
    // std::thread would end the process.
    std::thread worker([] { EXPECT_THROW(GameObject::Create("x"), std::logic_error); });
    worker.join();
}

}  // namespace
}  // namespace EngineTests
