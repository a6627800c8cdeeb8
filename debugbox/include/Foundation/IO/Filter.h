#pragma once

#include <functional>
#include <string_view>

namespace Foundation::IO {

// Whether a line of this priority and tag is written.
using Filter = std::function<bool(int priority, std::string_view tag)>;

}  // namespace Foundation::IO
