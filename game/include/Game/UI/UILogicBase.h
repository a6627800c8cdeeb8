#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Engine/Ref.h"
#include "Game/UI/IGameView.h"
#include "Game/UI/IToolkitView.h"
#include "Game/UI/TimeDriver.h"
#include "Platform/Assets/AssetHandle.h"

namespace Game {

// Base of every user-interface logic object: show and hide with their hooks, child logic objects,
// fixed-step updates that live while it is shown, and the release of its view. Main thread.
class UILogicBase : public std::enable_shared_from_this<UILogicBase> {
public:
    static constexpr int LoadState_None = 0;
    static constexpr int LoadState_PreLoading = 1;
    static constexpr int LoadState_Creating = 2;
    static constexpr int LoadState_Ready = 3;
    static constexpr int MakeType_Toolkit = 1;

    UILogicBase() = default;
    virtual ~UILogicBase() = default;
    UILogicBase(const UILogicBase&) = delete;
    UILogicBase& operator=(const UILogicBase&) = delete;

    int id = 0;

    // Keeps the arguments; not shown: shows; shown and initialised: exits and enters again (a refresh);
    // shown but not initialised yet: nothing more.
    void showOrRefresh(std::vector<std::any> args = {});
    // Initialises on the first show, then enters. Children that follow their parent show with it.
    void show();
    // Exits, clears its fixed-step updates and hides the children that follow it.
    void hide();
    // Hides, disposes the children, releases the view; the object is unusable afterwards.
    void dispose();
    void doResize() { onResize(); }

    // Registers a fixed-step update with the time driver and returns its handle; -1 (nothing
    // registered) when not shown. Hiding clears them all.
    int addFixedUpdate(TimeDriver::Callback callback);

    // Removes and disposes the toolkit view (_makeType 1) or disposes the game view, then destroys
    // the model object; each reference is cleared.
    void releaseView();

    void addChild(const std::shared_ptr<UILogicBase>& child, bool followParentShow = true);
    std::shared_ptr<UILogicBase> getChild(int childId) const;
    UILogicBase* parent() const noexcept { return _parent; }

    void setView(std::shared_ptr<IToolkitView> view) {
        _makeType = MakeType_Toolkit;
        _fmodel = std::move(view);
    }
    void setView(std::shared_ptr<IGameView> view, int makeType = 0) {
        _makeType = makeType;
        _smodel = std::move(view);
    }
    void setModelObject(Engine::GameObject* object) { _modelObject = object; }
    void setShowOverCall(std::function<void()> call) { _showOverCall = std::move(call); }
    void setHideOverCall(std::function<void()> call) { _hideOverCall = std::move(call); }

    // What the logic object is made of: its package and name, its configuration, the resources it
    // needs and the loads it holds (released with it).
    void setUIName(std::string packageName, std::string uiName) {
        _packageName = std::move(packageName);
        _uiName = std::move(uiName);
    }
    const std::string& packageName() const noexcept { return _packageName; }
    const std::string& uiName() const noexcept { return _uiName; }
    void setLogicConfig(std::any config) { _logicConfig = std::move(config); }
    const std::any& logicConfig() const noexcept { return _logicConfig; }
    void setResourceList(std::vector<std::string> resources) { _resourceList = std::move(resources); }
    const std::vector<std::string>& resourceList() const noexcept { return _resourceList; }
    void addAssetHandle(std::shared_ptr<Platform::Assets::AssetHandle> handle) {
        if (handle) _assetHandles.push_back(std::move(handle));
    }
    // Runs once the object is initialised (at once when it is).
    void addInitOverCall(std::function<void()> call) {
        if (_inited) {
            call();
        } else {
            _initOverCalls.push_back(std::move(call));
        }
    }
    // How many times the object has entered; bumped again by each view reload.
    int executeState() const noexcept { return _executeState; }
    int loadVersion() const noexcept { return _loadVersion; }

    bool isShow() const noexcept { return _isShow; }
    bool isInited() const noexcept { return _inited; }
    bool isDisposed() const noexcept { return _disposed; }
    int makeType() const noexcept { return _makeType; }
    int loadState() const noexcept { return _loadState; }
    const std::vector<std::any>& showArgs() const noexcept { return _showArgs; }
    std::size_t fixedUpdateCount() const noexcept { return _delegates.size(); }
    Engine::GameObject* modelObject() const noexcept { return _modelObject.get(); }
    bool hasView() const noexcept { return _fmodel != nullptr || _smodel != nullptr; }

protected:
    virtual void onInit() {}
    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void onResize() {}
    virtual void onDispose() {}

    void doEnter();
    void doExit();

private:
    void clearFixedUpdates();

    std::map<int, std::shared_ptr<UILogicBase>> _logicDic;
    UILogicBase* _parent = nullptr;
    bool _inited = false;
    bool _disposed = false;
    std::any _logicConfig;
    std::vector<std::string> _resourceList;
    std::vector<std::shared_ptr<Platform::Assets::AssetHandle>> _assetHandles;
    std::string _packageName;
    std::string _uiName;
    int _makeType = 0;
    bool _isFollowParentShow = false;
    bool _isShow = false;
    int _executeState = 0;
    std::vector<std::any> _showArgs;
    std::function<void()> _showOverCall;
    std::function<void()> _hideOverCall;
    std::vector<std::function<void()>> _initOverCalls;
    Engine::Ref<Engine::GameObject> _modelObject;
    std::shared_ptr<IGameView> _smodel;
    std::shared_ptr<IToolkitView> _fmodel;
    int _loadState = LoadState_None;
    int _loadVersion = 0;
    std::vector<std::pair<int, TimeDriver::Callback>> _delegates;  // (driver handle, callback)
};

}  // namespace Game
