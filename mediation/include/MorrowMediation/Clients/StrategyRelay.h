#pragma once

#include <memory>

#include "MorrowMediation/Request/IRequestStrategy.h"

namespace MorrowMediation::Clients {

// How the ad service starts and cancels one strategy and hears its ads and outcome. The winner hears
// NoticeA, then becomes Result; Finished is raised even when that throws (the error goes to the sink).
class StrategyRelay final : public std::enable_shared_from_this<StrategyRelay> {
public:
    static std::shared_ptr<StrategyRelay> Create(std::shared_ptr<Request::IRequestStrategy> strategy);
    ~StrategyRelay();

    Request::AdEvent& AdLoaded() { return adLoaded_; }
    Request::OutcomeEvent& Finished() { return finished_; }
    const std::shared_ptr<Request::IRequestStrategy>& Strategy() const noexcept { return strategy_; }
    // Fire and forget, on the main thread.
    void Start();
    void Cancel();

private:
    explicit StrategyRelay(std::shared_ptr<Request::IRequestStrategy> strategy) : strategy_(std::move(strategy)) {}
    void OnOutcome(const Core::RequestOutcome& outcome);

    std::shared_ptr<Request::IRequestStrategy> strategy_;
    Request::AdEvent adLoaded_;
    Request::OutcomeEvent finished_;
    std::uint64_t loadedToken_ = 0;
    std::uint64_t outcomeToken_ = 0;
};

}  // namespace MorrowMediation::Clients
