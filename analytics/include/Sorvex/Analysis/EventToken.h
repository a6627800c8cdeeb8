#pragma once

#include <string>

namespace Sorvex::Analysis {

// An attribution service's token of an event (the token comes first).
struct EventToken {
    std::string Token;
    std::string EventName;

    EventToken(std::string token, std::string eventName) : Token(std::move(token)), EventName(std::move(eventName)) {}
    // "[Token:t，EventName:n]" (full-width comma).
    std::string ToString() const { return "[Token:" + Token + "，EventName:" + EventName + "]"; }
};

}  // namespace Sorvex::Analysis
