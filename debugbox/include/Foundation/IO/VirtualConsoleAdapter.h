#pragma once

#include <string>
#include <string_view>

#include "Foundation/IO/ILogAdapter.h"

namespace Foundation::IO {

// The adapter of the debug box's virtual console (VirtualLogCat).
class VirtualConsoleAdapter final : public ILogAdapter {
public:
    explicit VirtualConsoleAdapter(std::string tag) : _tag(std::move(tag)) {}

    bool IsLoggable(int, std::string_view) const override { return true; }
    // Composes the tag and hands the line to VirtualLogCat (the thread is not used).
    void Log(int priority, std::string_view tag, std::string_view message,
             const std::shared_ptr<const StackTrace>& stackTrace, const ThreadInfo* thread) override;
    // Empty or its own tag: its own tag; its own tag empty: the line's tag; else own tag + "-" + tag.
    std::string FormatTag(std::string_view tag) const override;
    bool StacktraceRequired() const override { return false; }
    bool ThreadInfoRequired() const override { return false; }

    const std::string& Tag() const noexcept { return _tag; }

private:
    std::string _tag;
};

}  // namespace Foundation::IO
