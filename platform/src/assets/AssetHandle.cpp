/*
 * Represents one asset load, from pending to succeeded or failed, and then to released. The
 * outcome is fixed at construction but stays hidden until CompleteNow publishes it, either from
 * the queued delivery or from WaitForAsyncComplete. Release is final: it drops the asset and the
 * waiting handlers.
 */
#include "Platform/Assets/AssetHandle.h"

#include <utility>

#include "Engine/Debug.h"
#include "Platform/Assets/AssetBundles.h"
#include "Platform/Assets/PrefabAsset.h"

namespace Platform::Assets {

AssetHandle::AssetHandle(AssetInfo info, std::shared_ptr<Engine::Object> asset, std::string error,
                         unsigned generation)
    : info_(std::move(info)),
      prepared_(std::move(asset)),
      scriptedError_(std::move(error)),
      generation_(generation) {
    AssetBundles::HandleMade();
}

// Destruction does not count as a release. A handle dropped without Release stays in the live
// count, and AssetBundles::Reset reports it.
AssetHandle::~AssetHandle() = default;

// Returns true only for the call that completes the load, so the queued delivery does nothing
// after an earlier wait. An empty scripted error means success.
bool AssetHandle::CompleteNow() {
    if (IsDone() || released_) return false;
    if (scriptedError_.empty()) {
        status_ = OperationStatus::Succeed;
        asset_ = std::move(prepared_);
    } else {
        status_ = OperationStatus::Failed;
        error_ = scriptedError_;
    }
    AssetBundles::Journal().Record("LoadCompleted",
                                   {{"guid", info_.GUID}, {"status", ToString(status_)}, {"error", error_}});
    // A handler may release the handle (or drop the last owner): keep it alive and stop on release.
    const auto self = shared_from_this();
    // Moved out first, so the loop does not run over a list that a handler can clear through
    // Release.
    auto handlers = std::move(handlers_);
    handlers_.clear();
    for (auto& handler : handlers) {
        if (released_) break;
        handler(*this);
    }
    return true;
}

// A handler added after completion runs immediately, inside this call. On a released handle it is
// dropped without being called.
void AssetHandle::Completed(CompletedHandler handler) {
    if (!handler || released_) return;
    if (IsDone()) {
        handler(*this);
        return;
    }
    handlers_.push_back(std::move(handler));
}

void AssetHandle::WaitForAsyncComplete() {
    AssetBundles::Journal().Record("WaitForAsyncComplete", {{"guid", info_.GUID}});
    CompleteNow();
}

Engine::GameObject* AssetHandle::InstantiateSync(Engine::Transform* parent) {
    AssetBundles::Journal().Record(
        "InstantiateSync",
        {{"guid", info_.GUID}, {"parent", parent != nullptr ? parent->name() : std::string()}});
    const auto prefab = GetAssetObject<PrefabAsset>();
    if (status_ != OperationStatus::Succeed || !prefab) {
        // Release leaves status_ as it was, so the released case is tested first; otherwise it
        // would be reported as a wrong asset type.
        Engine::Debug::LogError("[AssetBundles] cannot instantiate " + info_.GUID + ": " +
                                (released_                             ? "the handle was released"
                                 : status_ != OperationStatus::Succeed ? "the load has not succeeded"
                                                                       : "the asset is not a template"));
        return nullptr;
    }
    Engine::GameObject* object = Engine::GameObject::Create(prefab->name());
    // Children are created by name as direct children of the new object; there is no deeper
    // nesting.
    for (const std::string& child : prefab->Children()) {
        Engine::GameObject::Create(child)->SetParent(object);
    }
    if (parent != nullptr) object->SetParent(parent->gameObject());
    return object;
}

void AssetHandle::Release() {
    if (released_) return;
    // Set before anything is dropped, so a second call returns early and the live count falls only
    // once per handle.
    released_ = true;
    handlers_.clear();
    asset_.reset();
    prepared_.reset();
    AssetBundles::Journal().Record("Release", {{"guid", info_.GUID}});
    AssetBundles::HandleReleased(generation_);
}

}  // namespace Platform::Assets
