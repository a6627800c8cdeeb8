#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Foundation/IO/StackFrame.h"

namespace Foundation::IO {

// A captured call stack, innermost frame first. Immutable once made; shared by every sink of a line.
class StackTrace {
public:
    explicit StackTrace(std::vector<StackFrame> frames) : frames_(std::move(frames)) {}

    const std::vector<StackFrame>& Frames() const noexcept { return frames_; }

    // The log text: one line per frame that is not the logger's own, "Type:Method (P1,P2) " then, when
    // the frame has a file, "(at <a href="file" line="n">file:n</a>)", then a line break. Formatted
    // once and kept, since several sinks may ask.
    const std::string& LogText() const;

private:
    std::vector<StackFrame> frames_;
    mutable std::once_flag textOnce_;
    mutable std::string text_;
};

}  // namespace Foundation::IO
