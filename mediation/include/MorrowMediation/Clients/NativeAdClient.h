#pragma once

#include <map>
#include <vector>

#include "MorrowMediation/Clients/FullScreenClientBase.h"
#include "MorrowMediation/Clients/IListenerAdClient.h"

namespace MorrowMediation::Clients {

// The shared full-screen client: one per network serves many units and dispatches each callback to the
// listeners of its unit. Every listener is called; one that throws goes to the unhandled-error sink.
// Listener maps live on the main thread.
class NativeAdClient : public FullScreenClientBase, public IListenerAdClient {
public:
    NativeAdClient() : FullScreenClientBase(true) {}

    void AddLoadListener(const std::string& unitId, std::shared_ptr<ILoadListener> listener) override;
    void RemoveLoadListener(const std::string& unitId, const std::shared_ptr<ILoadListener>& listener) override;
    void AddShowListener(const std::string& unitId, std::shared_ptr<IShowListener> listener) override;
    void RemoveShowListener(const std::string& unitId, const std::shared_ptr<IShowListener>& listener) override;
    std::shared_ptr<ILoadPayload> LastPayload() const override;

    std::size_t LoadListenerCount(const std::string& unitId) const;
    std::size_t ShowListenerCount(const std::string& unitId) const;
    // Forgets every listener (the engine's end, for the process-wide shared clients).
    void ClearListeners();

protected:
    PayloadPtr ParsePayload(const std::string& unitId, const std::string& raw) final;
    // The network's parser; the base raises std::logic_error "The method or operation is not implemented.".
    virtual PayloadPtr ParseLoadPayload(const std::string& unitId, const std::string& raw);

    void OnBidLoaded(const std::string&, PayloadPtr) override {}
    void OnBidFailed(const std::string&, ErrorPtr) override {}
    void OnLoaded(const std::string& unitId, PayloadPtr payload) override;
    void OnLoadFailed(const std::string& unitId, ErrorPtr error) override;
    void OnShowFailed(const std::string& unitId, ErrorPtr error) override;
    void OnImpression(const std::string& unitId) override;
    void OnPaid(const std::string& unitId, const Api::AdValue& value, const std::optional<AdNetworkInfo>& info) override;
    void OnClicked(const std::string& unitId) override;
    void OnRewarded(const std::string& unitId, const std::shared_ptr<const RewardItem>& reward) override;
    void OnClosed(const std::string& unitId) override;

private:
    std::vector<std::shared_ptr<ILoadListener>> TakeLoadListeners(const std::string& unitId);
    std::vector<std::shared_ptr<IShowListener>> ShowListeners(const std::string& unitId, bool take);

    mutable std::mutex mutex_;
    std::map<std::string, std::vector<std::shared_ptr<ILoadListener>>> loadListeners_;
    std::map<std::string, std::vector<std::shared_ptr<IShowListener>>> showListeners_;
    std::shared_ptr<ILoadPayload> lastPayload_;
};

}  // namespace MorrowMediation::Clients
