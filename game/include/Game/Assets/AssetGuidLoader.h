#pragma once

#include <memory>
#include <string>

#include "Engine/GameObject.h"
#include "Engine/MonoBehaviour.h"
#include "Engine/Ref.h"
#include "Game/GameTexts.h"
#include "Platform/Assets/AssetHandle.h"

namespace Game {

// Loads one object template by its asset GUID when its object starts and places an instance under
// its object's transform once the load succeeded. Destroying it releases the load (and an unfinished
// load then instantiates nothing).
class AssetGuidLoader final : public Engine::MonoBehaviour {
public:
    std::string AssetGUID{Texts::DefaultAssetGUID};

    // The current load, null before Start and after destruction.
    const std::shared_ptr<Platform::Assets::AssetHandle>& Handle() const noexcept { return _handle; }
    // The instance made from the template, once there is one.
    Engine::GameObject* Instance() const noexcept { return _instance.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Platform::Assets::AssetHandle> _handle;
    Engine::Ref<Engine::GameObject> _instance;
};

}  // namespace Game
