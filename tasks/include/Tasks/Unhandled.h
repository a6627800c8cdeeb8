#pragma once

#include <exception>
#include <functional>

namespace Tasks {

// The one place an exception goes when it escapes fire-and-forget work. Without a sink it is
// written to stderr; it never terminates the process.
using UnhandledSink = std::function<void(std::exception_ptr)>;

void SetUnhandledSink(UnhandledSink sink);
void ReportUnhandled(std::exception_ptr error) noexcept;

}  // namespace Tasks
