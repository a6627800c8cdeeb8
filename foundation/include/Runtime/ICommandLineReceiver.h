#pragma once

#include <string>
#include <vector>

namespace Runtime {

// Takes commands of the native runtime library that the environment switch did not handle.
class ICommandLineReceiver {
public:
    virtual ~ICommandLineReceiver() = default;
    // The command's words (blank-separated, runs of white space collapsed). True: handled.
    virtual bool OnReceiveCmd(const std::vector<std::string>& args) = 0;
};

}  // namespace Runtime
