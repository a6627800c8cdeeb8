#pragma once

#include <string>

namespace Platform::Net {

// A failure of the transport: its text and the system's error number (0 when scripted or not a
// system failure).
struct TransportError {
    std::string message;
    int code = 0;
};

}  // namespace Platform::Net
