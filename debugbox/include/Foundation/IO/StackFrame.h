#pragma once

#include <string>
#include <vector>

namespace Foundation::IO {

// One frame of a captured call stack.
struct StackFrame {
    std::string typeName;  // fully qualified; empty when unknown
    std::string methodName;
    std::vector<std::string> parameterTypes;  // short names
    std::string fileName;                     // empty without file information
    int line = 0;

    // A frame of the developer logger itself (its Foundation::IO types and the debug box's LogCache),
    // which the log text leaves out.
    bool IsLoggerFrame() const noexcept;
};

}  // namespace Foundation::IO
