/*
 * Converts between DataAction and Archive::Value. FromValue carries over offset, type id and value
 * but leaves Data as it is by default.
 */
#include "Foundation/Archive/DataAction.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Foundation::Archive {

bool DataAction::Compare(const DataAction& other) const {
    return Offset == other.Offset && Data.size() == other.Data.size();
}

Archive::Value DataAction::ToValue() const {
    // The 4 bytes of the length header are not counted: 20 bytes of Data give 16, and fewer than 4
    // give 0.
    const auto length = static_cast<int64_t>(Data.size()) - 4;
    const auto formatLength = std::clamp<int64_t>(length, 0, std::numeric_limits<int32_t>::max());
    return Archive::Value{TypeId, Offset, static_cast<int32_t>(formatLength), Value};
}

DataAction DataAction::FromValue(const Archive::Value& value) {
    DataAction action;
    action.Offset = value.Offset;
    action.TypeId = value.TypeId;
    action.Value = value.Data;
    return action;
}

}  // namespace Foundation::Archive
