/*
 * Sends log lines to LogCat under a base tag, with an optional filter. Log does not consult the
 * filter; only IsLoggable does.
 */
#include "Foundation/IO/LogCatAdapter2.h"

#include <utility>

#include "Foundation/IO/LogCat.h"

namespace Foundation::IO {

namespace {
const std::shared_ptr<const Filter>& AcceptAll() {
    // One shared instance, so UsesDefaultFilter can compare pointers; a caller's own filter that
    // accepts everything does not count as the default.
    static const auto filter = std::make_shared<const Filter>([](int, std::string_view) { return true; });
    return filter;
}
}  // namespace

LogCatAdapter2::LogCatAdapter2(std::string baseTag, std::string separator, Filter filter)
    : baseTag_(std::move(baseTag)),
      separator_(std::move(separator)),
      filter_(filter ? std::make_shared<const Filter>(std::move(filter)) : AcceptAll()) {}

bool LogCatAdapter2::IsLoggable(int priority, std::string_view tag) const {
    return (*filter_)(priority, tag);
}

void LogCatAdapter2::Log(int priority, std::string_view tag, std::string_view message,
                         const std::shared_ptr<const StackTrace>&, const ThreadInfo*) {
    // LogCat::Println is the same pair of steps: the system log, then the line hook.
    LogCat::Println(priority, FormatTag(tag), message);
}

std::string LogCatAdapter2::FormatTag(std::string_view tag) const {
    // With base "App" and separator "-", the tag "Net" gives "App-Net", while an empty tag or
    // "App" itself gives just "App" and avoids "App-App".
    if (tag.empty() || tag == baseTag_) return baseTag_;
    std::string composed = baseTag_;
    composed.append(separator_).append(tag);
    return composed;
}

bool LogCatAdapter2::UsesDefaultFilter() const noexcept {
    return filter_ == AcceptAll();
}

}  // namespace Foundation::IO
