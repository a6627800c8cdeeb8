#include "Engine/Transform.h"
#include "Game/Assets/AssetGuidLoader.h"
#include "Game/Assets/AssetWait.h"
#include "Platform/Assets/AssetBundles.h"

namespace Game {

using Platform::Assets::AssetHandle;
using Platform::Assets::OperationStatus;

std::shared_ptr<AssetHandle> AssetWait::WaitForCompletion(std::shared_ptr<AssetHandle> handle) {
    if (handle) handle->WaitForAsyncComplete();
    return handle;
}

void AssetGuidLoader::Start() {
    Platform::Assets::AssetPackage* package =
        Platform::Assets::AssetBundles::GetPackage(Texts::AssetPackageName);
    if (package == nullptr) return;  // the package logged why
    _handle = package->LoadAssetAsync(package->GetAssetInfoByGUID(AssetGUID));
    Engine::Ref<AssetGuidLoader> self(this);
    _handle->Completed([self](AssetHandle& handle) {
        AssetGuidLoader* loader = self.get();
        if (loader == nullptr || handle.Status() != OperationStatus::Succeed) return;
        loader->_instance = handle.InstantiateSync(loader->transform());
    });
}

void AssetGuidLoader::OnDestroy() {
    if (_handle) {
        _handle->Release();
        _handle.reset();
    }
}

}  // namespace Game
