#pragma once

#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "MorrowMediation/Config/IRequestKeyGenerator.h"

namespace MorrowMediation::Config {

// Request keys: MD5 of now in milliseconds, the application identifier and a random 0-99, as 32
// upper-case hexadecimal digits. One MD5 instance per generator; Next is safe on any thread.
class RequestKeyGenerator final : public IRequestKeyGenerator {
public:
    RequestKeyGenerator();
    ~RequestKeyGenerator() override;
    std::string Next() override;
    // The hash of any text, in the same form.
    std::string Hash(std::string_view text);

private:
    struct Md5;
    std::mutex mutex_;
    std::unique_ptr<Md5> md5_;
    std::mt19937 random_;
};

}  // namespace MorrowMediation::Config
