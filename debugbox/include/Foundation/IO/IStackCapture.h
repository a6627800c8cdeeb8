#pragma once

#include <memory>

#include "Foundation/IO/StackTrace.h"

namespace Foundation::IO {

// Captures the calling thread's stack. The live one walks the real stack; tests script frames.
class IStackCapture {
public:
    virtual ~IStackCapture() = default;
    // withFileInfo: file names and lines as well (inside the editor).
    virtual std::shared_ptr<const StackTrace> Capture(bool withFileInfo) = 0;
};

}  // namespace Foundation::IO
