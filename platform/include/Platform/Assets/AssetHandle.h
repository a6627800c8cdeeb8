#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Object.h"
#include "Engine/Transform.h"
#include "Platform/Assets/AssetInfo.h"
#include "Platform/Assets/OperationStatus.h"

namespace Platform::Assets {

// One asynchronous load of one asset. It completes on the main thread the scripted number of frames
// after the load started (or at once through WaitForAsyncComplete). A handle holds its asset until
// Release; handles never released are counted when the engine ends. Main thread.
class AssetHandle : public std::enable_shared_from_this<AssetHandle> {
public:
    using CompletedHandler = std::function<void(AssetHandle&)>;

    OperationStatus Status() const noexcept { return status_; }
    bool IsDone() const noexcept {
        return status_ == OperationStatus::Succeed || status_ == OperationStatus::Failed;
    }
    // False once released.
    bool IsValid() const noexcept { return !released_; }
    float Progress() const noexcept { return IsDone() ? 1.0f : 0.0f; }
    const std::string& LastError() const noexcept { return error_; }
    const AssetInfo& GetAssetInfo() const noexcept { return info_; }

    // The loaded asset; null before success and after release.
    std::shared_ptr<Engine::Object> AssetObject() const { return released_ ? nullptr : asset_; }
    template <class T>
    std::shared_ptr<T> GetAssetObject() const {
        return std::dynamic_pointer_cast<T>(AssetObject());
    }

    // Runs when the load completes (at once when it has). Not run once the handle is released.
    void Completed(CompletedHandler handler);

    // Finishes a pending load now, with its scripted outcome, as a synchronous load would.
    void WaitForAsyncComplete();

    // A new game object from the loaded template under `parent` (null: a root). Null (with an error
    // line) when the load did not succeed, the handle was released or the asset is not a template.
    Engine::GameObject* InstantiateSync(Engine::Transform* parent = nullptr);

    // Gives the asset back; later calls do nothing.
    void Release();

    // Made by AssetPackage::LoadAssetAsync: the asset it will hand out on success, or the error it
    // will fail with.
    AssetHandle(AssetInfo info, std::shared_ptr<Engine::Object> asset, std::string error,
                unsigned generation);
    ~AssetHandle();
    AssetHandle(const AssetHandle&) = delete;
    AssetHandle& operator=(const AssetHandle&) = delete;

    // For the package: completes with the scripted outcome; false when it had already completed.
    bool CompleteNow();

private:
    AssetInfo info_;
    std::shared_ptr<Engine::Object> prepared_;
    std::string scriptedError_;
    unsigned generation_;
    OperationStatus status_ = OperationStatus::Processing;
    std::string error_;
    std::shared_ptr<Engine::Object> asset_;
    std::vector<CompletedHandler> handlers_;
    bool released_ = false;
};

}  // namespace Platform::Assets
