#pragma once

#include <memory>

#include "MorrowMediation/Core/AdClientResult.h"
#include "MorrowMediation/Core/IAdError.h"

namespace MorrowMediation::Clients {
class ILoadedAd;  // a loaded ad; defined with the loaded ads
}

namespace MorrowMediation::Core {

// The end of one client's load: a loaded ad on success, else an error.
class ClientOutcome {
public:
    ClientOutcome(bool success, std::shared_ptr<Clients::ILoadedAd> ad, std::shared_ptr<const IAdError> error)
        : Success(success), ad_(std::move(ad)), error_(std::move(error)) {}

    static ClientOutcome Succeeded(std::shared_ptr<Clients::ILoadedAd> ad) { return {true, std::move(ad), nullptr}; }
    static ClientOutcome Failed(std::int32_t code) {
        return {false, nullptr, std::make_shared<AdClientResult>(code)};
    }
    static ClientOutcome Failed(std::shared_ptr<const IAdError> error) { return {false, nullptr, std::move(error)}; }

    // The loaded ad when Success, else empty.
    std::shared_ptr<Clients::ILoadedAd> Client() const { return Success ? ad_ : nullptr; }
    // The error when not Success, else empty.
    std::shared_ptr<const IAdError> Error() const { return Success ? nullptr : error_; }

    bool Success;

private:
    std::shared_ptr<Clients::ILoadedAd> ad_;
    std::shared_ptr<const IAdError> error_;
};

}  // namespace MorrowMediation::Core
