#pragma once

#include <cstdint>
#include <string>

namespace MorrowMediation::Api {
inline namespace Model {

// Where a banner sits on the screen.
enum class AdPosition : std::int32_t { Top = 0, Bottom = 1, Center = 6 };

std::string ToString(AdPosition position);

}  // namespace Model
}  // namespace MorrowMediation::Api
