#pragma once

#include <memory>
#include <optional>
#include <string>

#include "MorrowMediation/Api/AdValue.h"
#include "MorrowMediation/Clients/AdNetworkInfo.h"
#include "MorrowMediation/Clients/ILoadPayload.h"
#include "MorrowMediation/Clients/RewardItem.h"
#include "MorrowMediation/Core/IAdError.h"

namespace MorrowMediation::Clients {

// A request waiting for the load answer of one unit of a shared client.
class ILoadListener {
public:
    virtual ~ILoadListener() = default;
    virtual void OnLoaded(std::shared_ptr<ILoadPayload> payload) = 0;
    virtual void OnFailed(std::shared_ptr<const Core::IAdError> error) = 0;
};

// A loaded ad listening to the shows of its unit.
class IShowListener {
public:
    virtual ~IShowListener() = default;
    virtual void OnFailedToShow(std::shared_ptr<const Core::IAdError> error) = 0;
    virtual void OnPaid(const Api::AdValue& value, const std::optional<AdNetworkInfo>& info) = 0;
    virtual void OnImpression() = 0;
    virtual void OnClicked() = 0;
    virtual void OnClosed() = 0;
    virtual void OnRewarded(std::shared_ptr<const RewardItem> reward) = 0;
};

// A shared client: listeners per unit id, and the payload of its latest load report. Its operations are
// those of its IAdClient.
class IListenerAdClient {
public:
    virtual ~IListenerAdClient() = default;
    virtual void AddLoadListener(const std::string& unitId, std::shared_ptr<ILoadListener> listener) = 0;
    virtual void RemoveLoadListener(const std::string& unitId, const std::shared_ptr<ILoadListener>& listener) = 0;
    virtual void AddShowListener(const std::string& unitId, std::shared_ptr<IShowListener> listener) = 0;
    virtual void RemoveShowListener(const std::string& unitId, const std::shared_ptr<IShowListener>& listener) = 0;
    virtual std::shared_ptr<ILoadPayload> LastPayload() const = 0;
};

}  // namespace MorrowMediation::Clients
