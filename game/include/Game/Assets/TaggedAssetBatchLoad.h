#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Debug.h"
#include "Game/GameTexts.h"
#include "Platform/Assets/AssetBundles.h"
#include "Platform/Assets/GameAsyncOperation.h"

namespace Game {

// Loads every asset carrying a tag and hands them over as one list of T, in catalogue order. Run it
// with Platform::Assets::AssetBundles::StartOperation; it ends Succeed with every asset, or Failed at
// the first load that failed or whose asset is not a T. Release gives the loads back. Main thread.
template <class T>
class TaggedAssetBatchLoad final : public Platform::Assets::GameAsyncOperation {
public:
    enum class Step { None, LoadAssets, CheckResult, Done };

    explicit TaggedAssetBatchLoad(std::string tag,
                                  std::string packageName = std::string(Texts::AssetPackageName))
        : _tag(std::move(tag)), _packageName(std::move(packageName)) {}

    const std::string& Tag() const noexcept { return _tag; }
    Step CurrentStep() const noexcept { return _step; }

    const std::vector<std::shared_ptr<T>>& Result() const noexcept { return _result; }
    void SetResult(std::vector<std::shared_ptr<T>> result) { _result = std::move(result); }

    // Ends the operation: Succeed when `success`, else Failed, with `error` as its Error.
    void Finish(bool success, std::string error) {
        SetError(std::move(error));
        SetStatus(success ? Platform::Assets::OperationStatus::Succeed
                          : Platform::Assets::OperationStatus::Failed);
        _step = Step::Done;
    }

    // Releases every load in order and forgets them.
    void Release() {
        for (const auto& handle : _handles) handle->Release();
        _handles.clear();
    }

protected:
    void OnStart() override { _step = Step::LoadAssets; }

    void OnUpdate() override {
        if (_step == Step::LoadAssets) {
            Platform::Assets::AssetPackage* package =
                Platform::Assets::AssetBundles::GetPackage(_packageName);
            if (package == nullptr) {
                Finish(false, "no asset package named " + _packageName);
                return;
            }
            const auto infos = package->GetAssetInfos(_tag);
            _handles.reserve(infos.size());
            for (const auto& info : infos) _handles.push_back(package->LoadAssetAsync(info));
            _step = Step::CheckResult;
        }
        if (_step == Step::CheckResult) CheckResult();
    }

    void OnAbort() override {}

private:
    void CheckResult() {
        for (std::size_t i = 0; i < _handles.size(); ++i) {
            if (!_handles[i]->IsDone()) {
                SetProgress(static_cast<float>(i) / static_cast<float>(_handles.size()));
                return;
            }
        }
        std::vector<std::shared_ptr<T>> result;
        result.reserve(_handles.size());
        for (const auto& handle : _handles) {
            if (handle->Status() != Platform::Assets::OperationStatus::Succeed) {
                // A failure without a text still says what happened.
                std::string error = handle->LastError().empty() ? std::string(Texts::BatchLoadFailedNoError)
                                                                : handle->LastError();
                Engine::Debug::LogError(error);
                Finish(false, std::move(error));
                return;
            }
            auto asset = handle->template GetAssetObject<T>();
            if (!asset) {
                std::string error = std::string(Texts::BatchLoadWrongType) + handle->GetAssetInfo().Name;
                Engine::Debug::LogError(error);
                Finish(false, std::move(error));
                return;
            }
            result.push_back(std::move(asset));
        }
        _result = std::move(result);
        Finish(true, std::string(Texts::BatchLoadSucceeded));
    }

    std::string _tag;
    std::string _packageName;
    Step _step = Step::None;
    std::vector<std::shared_ptr<Platform::Assets::AssetHandle>> _handles;
    std::vector<std::shared_ptr<T>> _result;
};

}  // namespace Game
