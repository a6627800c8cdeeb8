#pragma once

#include <cstdint>

namespace Sorvex::RemoteConfig {

// Where one value came from: nowhere (no value), a local default, or the fetched remote values.
enum class ValueSource : std::int32_t { None = 0, Local = 1, Remote = 2 };

const char* ToString(ValueSource source) noexcept;

}  // namespace Sorvex::RemoteConfig
