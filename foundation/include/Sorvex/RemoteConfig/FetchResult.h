#pragma once

#include <cstdint>

namespace Sorvex::RemoteConfig {

// How a source's one fetch ended.
enum class FetchResult : std::int32_t { Success = 0, Failure = 1 };

}  // namespace Sorvex::RemoteConfig
