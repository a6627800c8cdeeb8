#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Foundation/IO/Filter.h"
#include "Foundation/IO/ILogAdapter.h"

namespace Foundation::IO {

// The adapter of the phone's system log: a base tag, a separator and a filter.
class LogCatAdapter2 final : public ILogAdapter {
public:
    // No filter: the one shared filter that accepts every priority and tag.
    LogCatAdapter2(std::string baseTag, std::string separator, Filter filter = nullptr);

    // The filter's answer.
    bool IsLoggable(int priority, std::string_view tag) const override;
    // Composes the tag, writes to the system log, then raises the line hook.
    void Log(int priority, std::string_view tag, std::string_view message,
             const std::shared_ptr<const StackTrace>& stackTrace, const ThreadInfo* thread) override;
    // Empty tag or the base tag itself: the base tag; else base tag + separator + tag.
    std::string FormatTag(std::string_view tag) const override;
    bool StacktraceRequired() const override { return false; }
    bool ThreadInfoRequired() const override { return false; }

    const std::string& BaseTag() const noexcept { return baseTag_; }
    const std::string& Separator() const noexcept { return separator_; }
    bool UsesDefaultFilter() const noexcept;

private:
    std::string baseTag_;
    std::string separator_;
    std::shared_ptr<const Filter> filter_;
};

}  // namespace Foundation::IO
