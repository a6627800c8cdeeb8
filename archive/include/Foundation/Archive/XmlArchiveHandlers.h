#pragma once

#include "Foundation/Archive/XmlRecordCodec.h"

namespace Foundation::Archive {

// The handlers every XML archive attaches when reading: an element or attribute that maps to no member
// is logged at warning level and skipped.
class XmlArchiveHandlers {
public:
    XmlArchiveHandlers() = delete;

    // "Unknown Node:" + name + tab + text; "Unknown attribute " + name + "='" + value + "'".
    static const XmlRecordCodec::Handlers& Logging();
    // Reports nothing (the data-contract kinds skip unknown members silently).
    static const XmlRecordCodec::Handlers& Silent();
    // "Failed to serialize. Reason: " + reason, at warning level.
    static void LogReadFailure(const char* reason);
};

}  // namespace Foundation::Archive
