#pragma once

#include <cstdint>

#include "MorrowMediation/Clients/IEventAdClient.h"
#include "MorrowMediation/Request/AdUnitRequest.h"

namespace MorrowMediation::Clients {

// The unit request of an event-style client: its bid and load events become loaded ads.
class EventClientUnitRequest final : public Request::AdUnitRequest {
public:
    // Subscribes to the client's bid and load events (bid loaded, bid failed, loaded, load failed).
    static std::shared_ptr<EventClientUnitRequest> Create(std::shared_ptr<IAdClient> client,
                                                          std::shared_ptr<Request::RequestContext> context,
                                                          std::shared_ptr<Request::AdStepRecord> step,
                                                          std::shared_ptr<Request::CompositeCancelToken> parent);
    using AdUnitRequest::AdUnitRequest;
    ~EventClientUnitRequest() override;

protected:
    void LoadNative() override;

private:
    std::shared_ptr<ILoadedAd> MakeAd(const std::shared_ptr<ILoadPayload>& payload);

    IEventAdClient* events_ = nullptr;
    std::uint64_t tokens_[4] = {0, 0, 0, 0};
};

}  // namespace MorrowMediation::Clients
