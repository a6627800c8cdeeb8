#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace MorrowMediation::Api {
inline namespace Model {

// The ad network of a unit. Networks report sub-network ids that are no member (50026, ...), so the
// type is used with values outside the list too.
enum class Platform : std::int32_t {
    CoreFramework = 0,
    Facebook = 50001,
    Admob = 50002,
    Adx = 50025,
    Applovin = 50027,
    Aps = 50030,
};

// The member name ("Admob"), or the number when the value is no member.
std::string ToString(Platform platform);
// The member name, or nothing when the value is no member.
std::optional<std::string> MemberName(Platform platform);
// Every member, in declaration order.
const std::vector<Platform>& AllPlatforms();

}  // namespace Model
}  // namespace MorrowMediation::Api
