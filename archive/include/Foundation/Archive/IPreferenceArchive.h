/*
 * Declares reads and writes of 32-bit integers, 64-bit integers and text under string keys, where
 * each read brings its own fallback value.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Foundation/Archive/IArchive.h"

namespace Foundation::Archive {

// A small typed key/value store kept as a preference record log (".prefs").
class IPreferenceArchive : public virtual IArchive {
public:
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual void SetLong(const std::string& key, std::int64_t value) = 0;
    // The optional keeps nullopt distinct from an empty string, so implementations must handle
    // both.
    virtual void SetText(const std::string& key, std::optional<std::string> value) = 0;
    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const = 0;
    virtual std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const = 0;
    // Passing nullopt as the default gives a result that differs from every real string, including
    // an empty one.
    virtual std::optional<std::string> GetText(const std::string& key,
                                               std::optional<std::string> defaultValue) const = 0;
};

}  // namespace Foundation::Archive
