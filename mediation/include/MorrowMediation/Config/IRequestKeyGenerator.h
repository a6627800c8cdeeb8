#pragma once

#include <string>

namespace MorrowMediation::Config {

class IRequestKeyGenerator {
public:
    virtual ~IRequestKeyGenerator() = default;
    virtual std::string Next() = 0;
};

}  // namespace MorrowMediation::Config
