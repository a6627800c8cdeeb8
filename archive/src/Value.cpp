#include "Foundation/Archive/Value.h"

namespace Foundation::Archive {

int32_t Value::GetHashCode() const {
    // Unsigned arithmetic: the product wraps instead of overflowing.
    uint32_t hash = TypeId;
    hash = hash * 397u ^ static_cast<uint32_t>(Offset);
    hash = hash * 397u ^ static_cast<uint32_t>(FormatLength);
    hash = hash * 397u ^ static_cast<uint32_t>(Data.GetHashCode());
    return static_cast<int32_t>(hash);
}

}  // namespace Foundation::Archive
