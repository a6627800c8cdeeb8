#pragma once

#include <string>

namespace MorrowMediation::Config {

// The query of the configuration endpoint: twenty parameters in a fixed order, each value
// percent-encoded as UTF-8 (everything outside A-Z a-z 0-9 - . _ ~ as %XX). Main thread.
class ConfigQueryBuilder {
public:
    ConfigQueryBuilder(std::string appId, std::string languageCode);

    // std::invalid_argument when the application id or the engine's application identifier is empty.
    std::string BuildQuery() const;
    static std::string Encode(std::string_view value);

private:
    std::string appId_;
    std::string languageCode_;
};

}  // namespace MorrowMediation::Config
