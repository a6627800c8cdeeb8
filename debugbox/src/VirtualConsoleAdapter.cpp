/*
 * Joins the line's tag to the adapter's own and forwards the line to VirtualLogCat; the thread
 * info goes unused.
 */
#include "Foundation/IO/VirtualConsoleAdapter.h"

#include "Foundation/IO/VirtualLogCat.h"

namespace Foundation::IO {

void VirtualConsoleAdapter::Log(int priority, std::string_view tag, std::string_view message,
                                const std::shared_ptr<const StackTrace>& stackTrace, const ThreadInfo*) {
    VirtualLogCat::Log(FormatTag(tag), priority, message, stackTrace);
}

std::string VirtualConsoleAdapter::FormatTag(std::string_view tag) const {
    // With the base "EngineLog", the tag "Net" becomes "EngineLog-Net", while an empty tag or
    // "EngineLog" itself gives the base alone.
    if (tag.empty() || tag == _tag) return _tag;
    if (_tag.empty()) return std::string(tag);
    std::string composed = _tag;
    composed.append("-").append(tag);
    return composed;
}

}  // namespace Foundation::IO
