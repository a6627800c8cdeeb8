/*
 * Models one stored fill as plain fields, keeping the ad format and network as integers and
 * turning them back into enums only when read through the accessors.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/JsonUtility.h"
#include "MorrowMediation/Api/AdFormat.h"
#include "MorrowMediation/Api/Platform.h"

namespace MorrowMediation::Config {

// One fill (an ad a network delivered) with its price: a row of the table "AdFillRecord".
struct AdFillRecord {
    // Must equal the name of the id field below; rename both together.
    static constexpr std::string_view SqliteAutoIncrementKey = "id";

    std::int64_t id = 0;
    std::string key;
    std::int32_t style = 0;
    std::string placement_id;
    std::int32_t platform = 0;
    std::string unit_id;
    double value = 0;
    std::int64_t timestamp = 0;

    std::int64_t Id() const noexcept { return id; }
    const std::string& Key() const noexcept { return key; }
    // The cast checks nothing: whatever integer style holds, such as 7, is passed on as the
    // format.
    Api::AdFormat AdFormat() const noexcept { return static_cast<Api::AdFormat>(style); }
    const std::string& PlacementId() const noexcept { return placement_id; }
    Api::Platform Platform() const noexcept { return static_cast<Api::Platform>(platform); }
    const std::string& UnitId() const noexcept { return unit_id; }
    double Value() const noexcept { return value; }
    std::int64_t Timestamp() const noexcept { return timestamp; }

    std::string ToString() const;
};
// The listed member names serve as the serialized names, so renaming one changes the stored form.
SORVEX_SERIALIZABLE(AdFillRecord, id, key, style, placement_id, platform, unit_id, value, timestamp)

}  // namespace MorrowMediation::Config
