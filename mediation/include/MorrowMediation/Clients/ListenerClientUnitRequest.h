#pragma once

#include "MorrowMediation/Clients/IListenerAdClient.h"
#include "MorrowMediation/Request/AdUnitRequest.h"

namespace MorrowMediation::Clients {

// The unit request of a shared client: it waits as a load listener of its unit. When cancelled, an ad
// already loaded on the unit (ready, with a revenue payload) answers it.
class ListenerClientUnitRequest final : public Request::AdUnitRequest,
                                        public ILoadListener {
public:
    ListenerClientUnitRequest(std::shared_ptr<IAdClient> client, std::shared_ptr<Request::RequestContext> context,
                              std::shared_ptr<Request::AdStepRecord> step,
                              std::shared_ptr<Request::CompositeCancelToken> parent);

    void OnLoaded(std::shared_ptr<ILoadPayload> payload) override;
    void OnFailed(std::shared_ptr<const Core::IAdError> error) override;
    void OnLoadFailed(std::shared_ptr<const Core::IAdError> error) override;

protected:
    void LoadNative() override;
    std::pair<bool, std::shared_ptr<ILoadedAd>> TryLateResult() override;

private:
    std::shared_ptr<ILoadListener> Self();
    IListenerAdClient* listeners_ = nullptr;
};

}  // namespace MorrowMediation::Clients
