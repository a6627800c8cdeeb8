/*
 * Checks loading assets by tag, loading by GUID through a component, and the blocking wait, all
 * against a package whose timing is scripted. Script sets how many frames a load takes and the
 * error it ends with, if there is one; Step then advances the frames. LiveHandles shows whether
 * handles were given back.
 */
#include "Engine/GameObject.h"
#include "Engine/Object.h"
#include "Engine/TextAsset.h"
#include "Game/Assets/AssetGuidLoader.h"
#include "Game/Assets/AssetWait.h"
#include "Game/Assets/TaggedAssetBatchLoad.h"
#include "GameTest.h"
#include "Platform/Assets/AssetBundles.h"
#include "Platform/Assets/PrefabAsset.h"

using namespace Game;
using namespace Platform::Assets;

namespace {

class AssetLoadingTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        package_ = &AssetBundles::CreatePackage(std::string(Texts::AssetPackageName));
        // Three prefabs share "units". "mixed" pairs a prefab with a text asset, so a batch of
        // either single type must fail on it. "c" has a child, which lets a test look below the
        // instance's root.
        package_->LoadManifest(nlohmann::json::parse(R"({"assets": [
            {"guid": "a", "name": "A", "tags": ["units"]},
            {"guid": "b", "name": "B", "tags": ["units", "mixed"]},
            {"guid": "c", "name": "C", "tags": ["units"], "children": ["Hat"]},
            {"guid": "t", "name": "Words", "tags": ["mixed"], "type": "TextAsset", "text": "x"}
        ]})"));
    }

    // The operation begins once it is handed to StartOperation. The caller keeps the shared
    // pointer to inspect the batch and release it.
    std::shared_ptr<TaggedAssetBatchLoad<PrefabAsset>> Start(const std::string& tag) {
        auto load = std::make_shared<TaggedAssetBatchLoad<PrefabAsset>>(tag);
        AssetBundles::StartOperation(load);
        return load;
    }

    AssetPackage* package_ = nullptr;
};

}  // namespace

TEST_F(AssetLoadingTest, BatchOfATagWithoutAssetsSucceedsEmptyWithoutProgress) {
    auto load = Start("nothing");
    Step();
    EXPECT_EQ(load->Status(), OperationStatus::Succeed);
    EXPECT_TRUE(load->Result().empty());
    // Progress stays at 0 although the batch is done, so callers must go by the status and not
    // wait for progress to reach 1.
    EXPECT_EQ(load->Progress(), 0.0f);
    EXPECT_EQ(load->CurrentStep(), TaggedAssetBatchLoad<PrefabAsset>::Step::Done);
}

TEST_F(AssetLoadingTest, BatchReportsProgressAndHandsOverAssetsInCatalogueOrder) {
    // The different durations let one load finish per frame, which makes the thirds of the
    // progress visible.
    package_->Script("a", {1, std::nullopt});
    package_->Script("b", {2, std::nullopt});
    package_->Script("c", {3, std::nullopt});
    auto load = Start("units");
    EXPECT_EQ(load->CurrentStep(), TaggedAssetBatchLoad<PrefabAsset>::Step::LoadAssets);
    Step();  // loads start, none done
    EXPECT_EQ(load->Progress(), 0.0f);
    Step();
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f / 3);
    Step();
    EXPECT_FLOAT_EQ(load->Progress(), 2.0f / 3);
    EXPECT_EQ(load->Status(), OperationStatus::Processing);
    Step();
    ASSERT_EQ(load->Status(), OperationStatus::Succeed);
    ASSERT_EQ(load->Result().size(), 3u);
    EXPECT_EQ(load->Result()[2]->name(), "C");
    // A finished batch goes on holding one handle per asset until Release is called on it.
    EXPECT_EQ(AssetBundles::LiveHandles(), 3u);
    load->Release();
    EXPECT_EQ(AssetBundles::LiveHandles(), 0u);
}

TEST_F(AssetLoadingTest, OneFailureAmongSeveralFailsTheBatchWithItsError) {
    // "b" fails while "c" is still loading, and three frames cover the longest of the scripted
    // loads.
    package_->Script("b", {1, std::string("bundle b is corrupt")});
    package_->Script("c", {2, std::nullopt});
    auto load = Start("units");
    Step(3);
    EXPECT_EQ(load->Status(), OperationStatus::Failed);
    // The batch passes on the asset's own error text, and its result stays empty even though other
    // assets loaded.
    EXPECT_EQ(load->Error(), "bundle b is corrupt");
    EXPECT_TRUE(load->Result().empty());
    EXPECT_TRUE(ConsoleHas(Engine::LogType::Error, "bundle b is corrupt"));
    load->Release();
}

TEST_F(AssetLoadingTest, AnAssetOfAnotherTypeFailsTheBatch) {
    auto load = Start("mixed");
    Step(2);
    EXPECT_EQ(load->Status(), OperationStatus::Failed);
    // The message ends with the catalogue name of the offending asset, not its GUID "t".
    EXPECT_EQ(load->Error(), std::string(Texts::BatchLoadWrongType) + "Words");
    load->Release();

    auto texts = std::make_shared<TaggedAssetBatchLoad<Engine::TextAsset>>("mixed");
    AssetBundles::StartOperation(texts);
    Step(2);
    EXPECT_EQ(texts->Status(), OperationStatus::Failed);  // B is a template, not a text
    texts->Release();
}

TEST_F(AssetLoadingTest, GuidLoaderInstantiatesUnderItselfOnceLoaded) {
    package_->Script("c", {3, std::nullopt});
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    auto* loader = holder->AddComponent<AssetGuidLoader>();
    // Set after AddComponent but before the first Step, so it is in place when Start reads it.
    loader->AssetGUID = "c";
    Step(2);  // Start (whose load counts this frame's drain as its first), then a second frame
    EXPECT_EQ(loader->Instance(), nullptr);
    // This is the third frame, the one in which the scripted load completes.
    Step();
    ASSERT_NE(loader->Instance(), nullptr);
    EXPECT_EQ(loader->Instance()->parent(), holder);
    EXPECT_EQ(loader->Instance()->name(), "C");
    EXPECT_EQ(loader->Instance()->GetChild(0)->name(), "Hat");
    Engine::Object::DestroyImmediate(holder);
    // Destroying the holder also gives back the handle that the loader kept while its instance was
    // alive.
    EXPECT_EQ(AssetBundles::LiveHandles(), 0u);
}

TEST_F(AssetLoadingTest, GuidLoaderDestroyedBeforeCompletionReleasesAndInstantiatesNothing) {
    package_->Script("a", {5, std::nullopt});
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    holder->AddComponent<AssetGuidLoader>()->AssetGUID = "a";
    Step();
    EXPECT_EQ(AssetBundles::LiveHandles(), 1u);
    Engine::Object::Destroy(holder);
    // Eight more frames exceed the five that the load was scripted for, so a late completion would
    // leave an InstantiateSync entry in the journal.
    Step(8);
    EXPECT_EQ(AssetBundles::LiveHandles(), 0u);
    EXPECT_EQ(AssetBundles::Journal().Count("InstantiateSync"), 0u);
    EXPECT_EQ(Engine::Object::FindObjectOfType<AssetGuidLoader>(true), nullptr);
}

TEST_F(AssetLoadingTest, GuidLoaderWithUnknownGuidOrFailedLoadInstantiatesNothing) {
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    auto* loader = holder->AddComponent<AssetGuidLoader>();  // the default GUID is not in the catalogue
    Step(3);
    // An unknown GUID still yields a handle, and the failure is read from its status.
    EXPECT_EQ(loader->Handle()->Status(), OperationStatus::Failed);
    EXPECT_EQ(loader->Instance(), nullptr);
    EXPECT_EQ(holder->childCount(), 0u);
}

TEST_F(AssetLoadingTest, BlockingWaitReturnsTheSameCompletedHandle) {
    // Thirty frames are scripted and no Step follows, so the wait itself has to drive the load to
    // its end.
    package_->Script("b", {30, std::nullopt});
    auto handle = package_->LoadAssetAsync(package_->GetAssetInfoByGUID("b"));
    auto same = AssetWait::WaitForCompletion(handle);
    EXPECT_EQ(same, handle);
    EXPECT_EQ(handle->Status(), OperationStatus::Succeed);
    EXPECT_EQ(AssetWait::WaitForCompletion(nullptr), nullptr);
    handle->Release();
}
