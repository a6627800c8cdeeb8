#pragma once

#include <cstdint>

namespace Sorvex::Core::Utils {

// Where WebUtil opens an address: the in-app web view or the system's browser.
enum class OpenMode : std::int32_t { Inner = 0, Outer = 1 };

}  // namespace Sorvex::Core::Utils
