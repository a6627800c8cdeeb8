#pragma once

#include <exception>
#include <functional>
#include <string>

namespace Tasks {

// The one place an exception goes when it escapes fire-and-forget work. Without a sink it is
// written to stderr; it never terminates the process.
using UnhandledSink = std::function<void(std::exception_ptr)>;

void SetUnhandledSink(UnhandledSink sink);

// The message of an exception: what() of a std::exception, else "Unknown exception".
std::string DescribeException(const std::exception_ptr& error);
void ReportUnhandled(std::exception_ptr error) noexcept;

}  // namespace Tasks
