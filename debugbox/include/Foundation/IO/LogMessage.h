#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Foundation::IO {

// A message text that may be null, as the logger's callers may pass one.
class LogMessage {
public:
    LogMessage(std::nullptr_t) noexcept {}
    LogMessage(const char* text) noexcept : null_(text == nullptr) {
        if (text) text_ = text;
    }
    LogMessage(std::string_view text) noexcept : text_(text), null_(false) {}
    LogMessage(const std::string& text) noexcept : text_(text), null_(false) {}

    bool IsNull() const noexcept { return null_; }
    std::string_view View() const noexcept { return text_; }
    friend bool operator==(const LogMessage& message, std::nullptr_t) noexcept { return message.null_; }

private:
    std::string_view text_;
    bool null_ = true;
};

}  // namespace Foundation::IO
