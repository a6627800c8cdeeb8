#pragma once

#include "MorrowMediation/Clients/AdClientFacade.h"

namespace MorrowMediation::Clients {

// Raised by operations a client kind does not support.
class NotSupportedException : public std::logic_error {
public:
    NotSupportedException() : std::logic_error("Specified method is not supported.") {}
    explicit NotSupportedException(const std::string& message) : std::logic_error(message) {}
};

// Interstitial and rewarded clients: the banner-only hooks are not supported.
class FullScreenClientBase : public AdClientFacade {
public:
    using AdClientFacade::AdClientFacade;

protected:
    void OnDetailOpened(const std::string&) override { throw NotSupportedException(); }
    void OnDetailClosed(const std::string&) override { throw NotSupportedException(); }
};

}  // namespace MorrowMediation::Clients
