#pragma once

#include <any>
#include <map>
#include <optional>
#include <string>

#include "MorrowMediation/Api/AdFormat.h"
#include "MorrowMediation/Config/ConfigGlobal.h"
#include "MorrowMediation/Config/UnitGroupConfig.h"
#include "MorrowMediation/Core/StrategyFactory.h"
#include "MorrowMediation/Request/ExtraLocalParams.h"

namespace MorrowMediation::Request {

// The options of a load (the loader core puts "CallByUser" there).
using LoadOptions = std::map<std::string, std::any, std::less<>>;

// One load: who asked, for which placement and format, under copies of the unit group and global
// configuration taken when it was made. Made and changed on the main thread.
class RequestContext {
public:
    // A new request key; the group and global configuration of the controller's ad service now.
    RequestContext(Api::AdFormat format, std::string scene, std::string placementId);
    virtual ~RequestContext() = default;

    const std::string& RequestKey() const noexcept { return requestKey_; }
    const std::string& Scene() const noexcept { return scene_; }
    const std::string& PlacementId() const noexcept { return placementId_; }
    Api::AdFormat AdFormat() const noexcept { return format_; }
    const Config::UnitGroupConfig& Group() const noexcept { return group_; }
    // The cs strategies append Adx copies before their stages run.
    Config::UnitGroupConfig& Group() noexcept { return group_; }
    const Config::ConfigGlobal& Global() const noexcept { return global_; }
    Core::ConcurrencyKind ConcurrencyKind() const noexcept { return group_.Kind(); }

    double Floor() const noexcept { return floor_; }
    void SetFloor(double floor) noexcept { floor_ = floor; }
    bool CallByUser() const noexcept { return callByUser_; }
    void SetCallByUser(bool value) noexcept { callByUser_ = value; }
    // "CallByUser" when it holds a bool, else false.
    void FromOptions(const LoadOptions* options);
    const std::optional<Request::ExtraLocalParams>& ExtraLocalParams() const noexcept { return extra_; }
    void SetExtraLocalParams(std::optional<Request::ExtraLocalParams> extra) { extra_ = std::move(extra); }
    // The ad cache marks a context whose ad it handed out.
    bool Taken() const noexcept { return taken_; }
    void SetTaken(bool taken) noexcept { taken_ = taken; }

    // "cache" for a refill, else the scene.
    std::string SceneOrigin() const;
    std::string ToString() const;

private:
    std::string requestKey_;
    std::string scene_;
    std::string placementId_;
    Api::AdFormat format_;
    Config::UnitGroupConfig group_;
    Config::ConfigGlobal global_;
    double floor_ = 0;
    bool callByUser_ = false;
    std::optional<Request::ExtraLocalParams> extra_;
    bool taken_ = false;
};

}  // namespace MorrowMediation::Request
