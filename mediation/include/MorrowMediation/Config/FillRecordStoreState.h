#pragma once

#include <cstdint>

namespace MorrowMediation::Config {

enum class FillRecordStoreState : std::int32_t {
    Uninitialize = 0,
    Initializing = 1,
    InitializeSuccessful = 2,
    InitializeFailure = 3,
};

}  // namespace MorrowMediation::Config
