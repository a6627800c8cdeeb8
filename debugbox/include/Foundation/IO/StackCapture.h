#pragma once

#include <memory>
#include <string_view>

#include "Foundation/IO/IStackCapture.h"
#include "Foundation/IO/StackFrame.h"

namespace Foundation::IO {

// The process's stack capture: the live one (Boost.Stacktrace) unless a test installs another.
// Executables that want method names in live captures export their symbols (ENABLE_EXPORTS).
class StackCapture {
public:
    static std::shared_ptr<const StackTrace> Capture(bool withFileInfo);

    // nullptr goes back to the live capture. Kept until the engine ends.
    static void Install(std::shared_ptr<IStackCapture> capture);
    static std::shared_ptr<IStackCapture> Live();

    // A frame from a demangled C++ name such as "void A::B::C<int>(std::string_view, int) const".
    static StackFrame ParseFrame(std::string_view demangled);

    static void ResetForTests() noexcept;
};

}  // namespace Foundation::IO
