/*
 * Keeps the asset packages, drives asynchronous operations frame by frame and counts load handles
 * that were not released. Starting an operation creates a hidden driver object whose Update calls
 * UpdateOperations. Reset reports leftover handles, then empties everything and opens a new
 * generation. The state has no lock, so these calls belong on one thread.
 */
#include "Platform/Assets/AssetBundles.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/HideFlags.h"
#include "Engine/MonoBehaviour.h"
#include "Engine/Ref.h"
#include "common/Frame.h"

namespace Platform::Assets {

namespace {

// Updates the running operations once per frame from a hidden object made with the first operation.
class OperationDriver final : public Engine::MonoBehaviour {
protected:
    void Update() override { AssetBundles::UpdateOperations(); }
};

struct State {
    std::map<std::string, std::unique_ptr<AssetPackage>, std::less<>> packages;
    std::vector<std::shared_ptr<GameAsyncOperation>> operations;
    Engine::Ref<OperationDriver> driver;
    std::size_t liveHandles = 0;
    std::size_t leftAtLastEnd = 0;
    // Raised by each Reset. A handle keeps the number it was made under, so releasing it after a
    // Reset cannot lower the count of newer handles.
    unsigned generation = 1;
};

State& GetState() {
    static State state;
    static std::once_flag resetOnce;
    detail::RegisterResetOnce(resetOnce, [] { AssetBundles::Reset(); });
    return state;
}

// Does nothing while a driver exists. Reset drops the reference, so the next operation started
// creates a new one.
void EnsureDriver(State& state) {
    if (state.driver) return;
    Engine::GameObject* object = Engine::GameObject::Create("[AssetBundles]");
    object->SetHideFlags(Engine::HideFlags::HideAndDontSave);
    Engine::Object::DontDestroyOnLoad(object);
    state.driver = object->AddComponent<OperationDriver>();
}

}  // namespace

const char* ToString(OperationStatus status) noexcept {
    switch (status) {
        case OperationStatus::None:
            return "None";
        case OperationStatus::Processing:
            return "Processing";
        case OperationStatus::Succeed:
            return "Succeed";
        case OperationStatus::Failed:
            return "Failed";
    }
    // Reached only by a value cast from outside the enumerators.
    return "Unknown";
}

Platform::Journal& AssetBundles::Journal() {
    static Platform::Journal journal("assets");
    return journal;
}

// Asking again for a known name returns the same package with its manifest and scripts. The
// reference is valid until Reset.
AssetPackage& AssetBundles::CreatePackage(const std::string& name) {
    State& state = GetState();
    Journal().Record("CreatePackage", {{"name", name}});
    auto& slot = state.packages[name];
    if (!slot) slot = std::make_unique<AssetPackage>(name);
    return *slot;
}

AssetPackage* AssetBundles::GetPackage(std::string_view name) {
    State& state = GetState();
    Journal().Record("GetPackage", {{"name", std::string(name)}});
    const auto it = state.packages.find(name);
    if (it == state.packages.end()) {
        Engine::Debug::LogError("[AssetBundles] no package named " + std::string(name));
        return nullptr;
    }
    return it->second.get();
}

// Accepts an operation only while its status is None; null is ignored. It is listed before Begin
// runs, so one that finishes immediately still counts as running until the next update removes it.
void AssetBundles::StartOperation(std::shared_ptr<GameAsyncOperation> operation) {
    if (!operation) return;
    State& state = GetState();
    if (operation->Status() != OperationStatus::None) {
        Engine::Debug::LogError("[AssetBundles] an operation can be started only once");
        return;
    }
    Journal().Record("StartOperation");
    EnsureDriver(state);
    state.operations.push_back(operation);
    operation->Begin();
    // Gives an operation that Begin already completed its finish now. UpdateOperations calls
    // FinishIfDone on it again, so that method must tolerate repeated calls.
    operation->FinishIfDone();
}

void AssetBundles::UpdateOperations() {
    State& state = GetState();
    // Operations started during this update wait for the next frame.
    const std::vector<std::shared_ptr<GameAsyncOperation>> running = state.operations;
    for (const auto& operation : running) {
        if (!operation->IsDone()) operation->Tick();
        if (operation->IsDone()) {
            Journal().Record("OperationDone",
                             {{"status", ToString(operation->Status())}, {"error", operation->Error()}});
            // Removed before finishing, so code run by FinishIfDone no longer finds it in
            // RunningOperations.
            std::erase(state.operations, operation);
            operation->FinishIfDone();
        }
    }
}

std::size_t AssetBundles::RunningOperations() {
    return GetState().operations.size();
}

std::size_t AssetBundles::LiveHandles() {
    return GetState().liveHandles;
}

std::size_t AssetBundles::HandlesLeftAtLastEnd() {
    return GetState().leftAtLastEnd;
}

void AssetBundles::HandleMade() {
    ++GetState().liveHandles;
}

void AssetBundles::HandleReleased(unsigned generation) {
    State& state = GetState();
    // The second test stops the unsigned count from wrapping below zero.
    if (generation == state.generation && state.liveHandles > 0) --state.liveHandles;
}

unsigned AssetBundles::Generation() {
    return GetState().generation;
}

// With three handles live in generation 1, this stores 3 as the leftover count, warns, sets the
// live count to 0 and moves to generation 2. A late release from generation 1 is then ignored.
void AssetBundles::Reset() {
    State& state = GetState();
    state.leftAtLastEnd = state.liveHandles;
    if (state.liveHandles > 0) {
        Engine::Debug::LogWarning("[AssetBundles] " + std::to_string(state.liveHandles) +
                                  " load handle(s) were never released");
    }
    state.liveHandles = 0;
    ++state.generation;
    state.packages.clear();
    state.operations.clear();
    state.driver.reset();
    Journal().Clear();
}

}  // namespace Platform::Assets
