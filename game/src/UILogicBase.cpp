/*
 * Runs the life cycle of a UI logic object: the first show initialises it, each show enters, hide
 * exits, and dispose hides before it frees children, assets and the view. Children that follow
 * their parent are shown after it enters and hidden before it exits. The state flags turn repeated
 * calls into no-ops.
 */
#include "Game/UI/UILogicBase.h"

#include "Engine/Object.h"

namespace Game {

void UILogicBase::showOrRefresh(std::vector<std::any> args) {
    _showArgs = std::move(args);
    if (!_isShow) {
        show();
    } else if (_inited) {
        // Exiting and entering again lets the new arguments take effect without a second onInit.
        // During onInit itself this branch is skipped, as the show under way still has its doEnter
        // to come.
        doExit();
        doEnter();
    }
}

void UILogicBase::show() {
    if (_disposed || _isShow) return;
    _isShow = true;
    if (!_inited) {
        _loadState = LoadState_Creating;
        onInit();
        _inited = true;
        _loadState = LoadState_Ready;
        // Moved out first, so a call that queues another one does not change the vector being
        // walked.
        auto calls = std::move(_initOverCalls);
        _initOverCalls.clear();
        for (auto& call : calls) call();
    }
    doEnter();
    for (auto& [childId, child] : _logicDic) {
        if (child->_isFollowParentShow) child->show();
    }
    if (_showOverCall) _showOverCall();
}

void UILogicBase::hide() {
    if (!_isShow) return;
    for (auto& [childId, child] : _logicDic) {
        if (child->_isFollowParentShow) child->hide();
    }
    doExit();
    // _isShow is still true during onExit, so fixed updates added there are also cleared here.
    clearFixedUpdates();
    _isShow = false;
    if (_hideOverCall) _hideOverCall();
}

void UILogicBase::dispose() {
    if (_disposed) return;
    hide();
    for (auto& [childId, child] : _logicDic) child->dispose();
    _logicDic.clear();
    for (const auto& handle : _assetHandles) handle->Release();
    _assetHandles.clear();
    releaseView();
    onDispose();
    _disposed = true;
    _loadState = LoadState_None;
}

void UILogicBase::doEnter() {
    ++_executeState;
    onEnter();
}

void UILogicBase::doExit() {
    onExit();
}

int UILogicBase::addFixedUpdate(TimeDriver::Callback callback) {
    // Driver handles start at 1, so -1 cannot be mistaken for one.
    if (!_isShow || !callback) return -1;
    const int handle = TimeDriver::setFixedUpdate(callback);
    _delegates.emplace_back(handle, std::move(callback));
    return handle;
}

void UILogicBase::clearFixedUpdates() {
    for (const auto& [handle, callback] : _delegates) TimeDriver::clearFixedUpdate(handle);
    _delegates.clear();
}

void UILogicBase::releaseView() {
    if (_makeType == MakeType_Toolkit) {
        if (_fmodel) {
            _fmodel->removeFromParent();
            _fmodel->dispose();
        }
        _fmodel.reset();
    } else {
        if (_smodel) _smodel->dispose();
        _smodel.reset();
    }
    if (Engine::GameObject* object = _modelObject.get()) Engine::Object::Destroy(object);
    _modelObject.reset();
    ++_loadVersion;  // a load still under way for the old view must not attach to this object
}

void UILogicBase::addChild(const std::shared_ptr<UILogicBase>& child, bool followParentShow) {
    if (!child || child.get() == this) return;
    child->_parent = this;
    child->_isFollowParentShow = followParentShow;
    // The map is keyed by id, so a second child with the same id takes the first one's place.
    _logicDic[child->id] = child;
    if (followParentShow && _isShow) child->show();
}

std::shared_ptr<UILogicBase> UILogicBase::getChild(int childId) const {
    const auto it = _logicDic.find(childId);
    return it == _logicDic.end() ? nullptr : it->second;
}

}  // namespace Game
