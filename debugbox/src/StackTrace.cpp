/*
 * Turns captured frames into the text of a stack trace, one frame to a line, leaving out the
 * logger's own. The text is built on the first call to LogText, and later calls return the same
 * string.
 */
#include "Foundation/IO/StackTrace.h"

#include <string_view>

namespace Foundation::IO {

namespace {
// A text shorter than the prefix is simply unequal, since substr cuts the length to what is there.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
}  // namespace

bool StackFrame::IsLoggerFrame() const noexcept {
    // The closing "::" keeps a name like "Foundation::IOTools" from matching; the exact comparison
    // catches free functions directly in the namespace.
    return StartsWith(typeName, "Foundation::IO::") || typeName == "Foundation::IO" ||
           StartsWith(typeName, "Vantor::Box::LogCache");
}

const std::string& StackTrace::LogText() const {
    // Threads that ask at the same time wait for one build. If it throws, text_ is untouched and
    // the next call tries again.
    std::call_once(textOnce_, [this] {
        std::string text;
        for (const StackFrame& frame : frames_) {
            if (frame.IsLoggerFrame()) continue;
            // Type "ns::Shop", method "Buy" and parameters int and Item print as "ns::Shop:Buy
            // (int,Item) ", followed by a link to the source position if the file name is known.
            text += frame.typeName.empty() ? std::string_view("Unknown") : std::string_view(frame.typeName);
            text += ':';
            text += frame.methodName;
            text += " (";
            for (std::size_t i = 0; i < frame.parameterTypes.size(); ++i) {
                if (i > 0) text += ',';
                text += frame.parameterTypes[i];
            }
            text += ") ";
            if (!frame.fileName.empty()) {
                const std::string line = std::to_string(frame.line);
                text += "(at <a href=\"";
                text += frame.fileName;
                text += "\" line=\"";
                text += line;
                text += "\">";
                text += frame.fileName;
                text += ':';
                text += line;
                text += "</a>)";
            }
            text += '\n';
        }
        text_ = std::move(text);
    });
    return text_;
}

}  // namespace Foundation::IO
