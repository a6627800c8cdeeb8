/*
 * Takes a package through manifest loading, lookup, scripted asynchronous loads, instantiation and
 * release, and then runs custom operations through the same system. Frames pass when a test calls
 * Step, so a test can name the frame on which a handle or an operation has to change state. The
 * package table, the count of live handles and the running operations sit behind static
 * AssetBundles calls, and the fixture's new engine per test keeps one test's leftovers out of the
 * next. A load follows the script set for its guid beforehand, and a handle counts as live until
 * Release.
 */
#include <gtest/gtest.h>

#include "Engine/GameObject.h"
#include "Engine/TextAsset.h"
#include "Engine/Time.h"
#include "Platform/Assets/AssetBundles.h"
#include "Platform/Assets/PrefabAsset.h"
#include "PlatformTest.h"

using namespace Platform::Assets;

namespace {

// Both assets carry the tag "units", so a query for it must return g-hero before g-note, as listed
// here. The two types let the tests compare an asset that can be instantiated with one that can't.
const nlohmann::json kManifest = nlohmann::json::parse(R"({"assets": [
    {"guid": "g-hero", "name": "Hero", "tags": ["units"], "type": "GameObject", "children": ["Body", "Shadow"]},
    {"guid": "g-note", "name": "Note", "tags": ["units", "texts"], "type": "TextAsset", "text": "hello"}
]})");

class AssetBundlesTest : public PlatformTest {
protected:
    AssetPackage& Package() {
        // The tests look the package up again under this name, and GetPackage must return this
        // same object.
        AssetPackage& package = AssetBundles::CreatePackage("main");
        package.LoadManifest(kManifest);
        return package;
    }
};

// Logs each callback with its frame number, so a test can check both the order and the timing.
// With finishAfter at 2, the first update lowers it to 1 and the second to 0, which ends the
// operation; a large value such as 100 keeps it running long enough to be aborted.
class Counter final : public GameAsyncOperation {
public:
    std::vector<std::string> calls;
    int finishAfter = 2;

protected:
    void OnStart() override { calls.push_back("start@" + std::to_string(Engine::Time::frameCount())); }
    void OnUpdate() override {
        calls.push_back("update@" + std::to_string(Engine::Time::frameCount()));
        if (--finishAfter == 0) SetStatus(OperationStatus::Succeed);
    }
    void OnAbort() override { calls.push_back("abort"); }
};

}  // namespace

TEST_F(AssetBundlesTest, CatalogueAnswersByGuidAndTagInManifestOrder) {
    AssetPackage& package = Package();
    EXPECT_EQ(AssetBundles::GetPackage("main"), &package);
    EXPECT_EQ(package.GetAssetInfoByGUID("g-note").Name, "Note");
    // An unknown guid gives an invalid info whose error text holds the guid. It neither throws nor
    // returns null, so callers have to check IsInvalid.
    const AssetInfo missing = package.GetAssetInfoByGUID("nope");
    EXPECT_TRUE(missing.IsInvalid());
    EXPECT_NE(missing.Error.find("nope"), std::string::npos);
    const auto units = package.GetAssetInfos("units");
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].GUID, "g-hero");
    EXPECT_EQ(units[1].GUID, "g-note");
    EXPECT_TRUE(package.GetAssetInfos("none").empty());
    EXPECT_EQ(AssetBundles::GetPackage("other"), nullptr);
}

TEST_F(AssetBundlesTest, BadManifestsAreRefusedAndKeepTheOldCatalogue) {
    AssetPackage& package = Package();
    // In order: a root that is not an object, an asset without a guid, the same guid twice, an
    // unknown type, and tags that are not a list.
    for (const char* text :
         {R"([])", R"({"assets": [{"name": "x"}]})", R"({"assets": [{"guid": "a"}, {"guid": "a"}]})",
          R"({"assets": [{"guid": "a", "type": "Sound"}]})", R"({"assets": [{"guid": "a", "tags": "x"}]})"}) {
        EXPECT_THROW(package.LoadManifest(nlohmann::json::parse(text)), std::invalid_argument) << text;
    }
    // A refused manifest must leave the catalogue loaded earlier untouched, so g-hero can still be
    // found after five failures.
    EXPECT_FALSE(package.GetAssetInfoByGUID("g-hero").IsInvalid());
}

TEST_F(AssetBundlesTest, LoadCompletesAfterScriptedFramesAndInstantiatesUnderParent) {
    AssetPackage& package = Package();
    package.Script("g-hero", {3, std::nullopt});
    // The script asks for three frames and no error, so two steps leave the handle in Processing
    // with no object, and the third completes it.
    auto handle = package.LoadAssetAsync(package.GetAssetInfoByGUID("g-hero"));
    int completions = 0;
    handle->Completed([&](AssetHandle&) { ++completions; });
    Step(2);
    EXPECT_EQ(handle->Status(), OperationStatus::Processing);
    EXPECT_EQ(handle->AssetObject(), nullptr);
    Step();
    EXPECT_EQ(handle->Status(), OperationStatus::Succeed);
    EXPECT_EQ(completions, 1);

    Engine::GameObject* parent = Engine::GameObject::Create("Parent");
    Engine::GameObject* hero = handle->InstantiateSync(parent->transform());
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->name(), "Hero");
    EXPECT_EQ(hero->parent(), parent);
    ASSERT_EQ(hero->childCount(), 2u);
    EXPECT_EQ(hero->GetChild(1)->name(), "Shadow");
    // Release ends the use of the handle: instantiating through it now gives null although the
    // load had succeeded, and the live count drops to 0.
    handle->Release();
    EXPECT_EQ(handle->InstantiateSync(parent->transform()), nullptr);
    EXPECT_EQ(AssetBundles::LiveHandles(), 0u);
}

TEST_F(AssetBundlesTest, ScriptedFailureUnknownGuidAndWrongKindOfInstantiation) {
    AssetPackage& package = Package();
    package.Script("g-hero", {1, std::string("disk on fire")});
    auto failed = package.LoadAssetAsync(package.GetAssetInfoByGUID("g-hero"));
    // Loading with an invalid info still returns a handle. The failure shows in its status, and
    // the error keeps the guid that was asked for.
    auto missing = package.LoadAssetAsync(package.GetAssetInfoByGUID("nope"));
    auto text = package.LoadAssetAsync(package.GetAssetInfoByGUID("g-note"));
    // One step settles all three: the scripted failure is due after one frame, and g-note without
    // a script is loaded by then as well.
    Step();
    EXPECT_EQ(failed->Status(), OperationStatus::Failed);
    EXPECT_EQ(failed->LastError(), "disk on fire");
    EXPECT_EQ(missing->Status(), OperationStatus::Failed);
    EXPECT_NE(missing->LastError().find("nope"), std::string::npos);
    ASSERT_NE(text->GetAssetObject<Engine::TextAsset>(), nullptr);
    EXPECT_EQ(text->GetAssetObject<Engine::TextAsset>()->text(), "hello");
    // A text asset loads normally but can't be instantiated, so the result is null.
    EXPECT_EQ(text->InstantiateSync(), nullptr);
    // Failed handles are released like successful ones. The list holds pointers so that the
    // handles themselves are not copied into it.
    for (auto* h : {&failed, &missing, &text}) (*h)->Release();
}

TEST_F(AssetBundlesTest, WaitForAsyncCompleteFinishesNowAndOnlyOnce) {
    AssetPackage& package = Package();
    package.Script("g-hero", {50, std::nullopt});
    auto handle = package.LoadAssetAsync(package.GetAssetInfoByGUID("g-hero"));
    int completions = 0;
    handle->Completed([&](AssetHandle&) { ++completions; });
    // The load is scripted for 50 frames, but the wait ends it without a single step. Step(51)
    // then passes the frame where it was due, so a second completion would show up in the counter
    // or the journal.
    handle->WaitForAsyncComplete();
    EXPECT_EQ(handle->Status(), OperationStatus::Succeed);
    Step(51);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(AssetBundles::Journal().Count("LoadCompleted"), 1u);
    handle->Release();
}

TEST_F(AssetBundlesTest, ReleasedHandleRunsNoHandlersAndUnreleasedOnesAreCountedAtTheEnd) {
    AssetPackage& package = Package();
    auto released = package.LoadAssetAsync(package.GetAssetInfoByGUID("g-hero"));
    bool ran = false;
    released->Completed([&](AssetHandle&) { ran = true; });
    // The release comes before any step, so the registered handler must stay silent even when the
    // load's frame arrives.
    released->Release();
    auto kept = package.LoadAssetAsync(package.GetAssetInfoByGUID("g-note"));
    Step(2);
    EXPECT_FALSE(ran);
    EXPECT_EQ(AssetBundles::LiveHandles(), 1u);
    // Ending the engine stores how many handles were still live, here the one in kept. TearDown
    // resets engine_ again, which does nothing on an empty pointer.
    engine_.reset();
    EXPECT_EQ(AssetBundles::HandlesLeftAtLastEnd(), 1u);
    kept->Release();  // after the engine's end: harmless
    EXPECT_EQ(AssetBundles::LiveHandles(), 0u);
}

TEST_F(AssetBundlesTest, OperationSystemStartsUpdatesPerFrameAndCompletes) {
    auto op = std::make_shared<Counter>();
    bool done = false;
    op->Completed([&](GameAsyncOperation& o) { done = o.Status() == OperationStatus::Succeed; });
    const int start = Engine::Time::frameCount();
    // OnStart runs inside this call, in the current frame, and the first update comes one frame
    // later. Starting at frame 10 would log start@10, update@11 and update@12; the third step adds
    // nothing because the operation has ended.
    AssetBundles::StartOperation(op);
    EXPECT_EQ(op->Status(), OperationStatus::Processing);
    Step(3);
    ASSERT_EQ(op->calls.size(), 3u);
    EXPECT_EQ(op->calls[0], "start@" + std::to_string(start));
    EXPECT_EQ(op->calls[1], "update@" + std::to_string(start + 1));
    EXPECT_EQ(op->calls[2], "update@" + std::to_string(start + 2));
    EXPECT_TRUE(done);
    EXPECT_EQ(AssetBundles::RunningOperations(), 0u);
    AssetBundles::StartOperation(op);  // a second start is refused
    EXPECT_EQ(AssetBundles::RunningOperations(), 0u);

    auto aborted = std::make_shared<Counter>();
    aborted->finishAfter = 100;
    AssetBundles::StartOperation(aborted);
    // Abort calls OnAbort directly, so "abort" is already the last entry before another frame
    // runs.
    aborted->Abort();
    EXPECT_EQ(aborted->Status(), OperationStatus::Failed);
    EXPECT_EQ(aborted->calls.back(), "abort");
    Step();
    EXPECT_EQ(AssetBundles::RunningOperations(), 0u);
}
