#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "MorrowMediation/Clients/InitCallback.h"

namespace MorrowMediation::Config {

// The native side's grouped key/value store of texts. Absent keys read as nothing.
class IGroupKeyStore {
public:
    virtual ~IGroupKeyStore() = default;
    // Starts the native plug-in manager; it raises the callback when it is ready.
    virtual void Initialize(bool testMode, bool debugMode, std::shared_ptr<Clients::InitCallback> callback) = 0;
    virtual void Set(std::string_view group, std::string_view key, std::string_view value) = 0;
    virtual std::optional<std::string> Get(std::string_view group, std::string_view key) = 0;
};

}  // namespace MorrowMediation::Config
