/*
 * Supplies two ready-made handler sets for reading XML, one that logs unknown nodes and attributes
 * as warnings and one that drops them. Both are function-local statics, so callers may hold the
 * returned references.
 */
#include "Foundation/Archive/XmlArchiveHandlers.h"

#include "Engine/Debug.h"

namespace Foundation::Archive {

const XmlRecordCodec::Handlers& XmlArchiveHandlers::Logging() {
    static const XmlRecordCodec::Handlers handlers{
        [](const std::string& name, const std::string& text) {
            Engine::Debug::LogWarning("Unknown Node:" + name + "\t" + text);
        },
        [](const std::string& name, const std::string& value) {
            Engine::Debug::LogWarning("Unknown attribute " + name + "='" + value + "'");
        },
    };
    return handlers;
}

const XmlRecordCodec::Handlers& XmlArchiveHandlers::Silent() {
    // No callbacks are set, and XmlRecordCodec tests each one before calling it.
    static const XmlRecordCodec::Handlers handlers{};
    return handlers;
}

void XmlArchiveHandlers::LogReadFailure(const char* reason) {
    Engine::Debug::LogWarning(std::string("Failed to serialize. Reason: ") + reason);
}

}  // namespace Foundation::Archive
