#pragma once

#include <functional>
#include <string>

namespace MorrowMediation::Core {

// The native side's debug command channel: it hands command texts to one receiver and passes the
// receiver's reply back. The command bridge that answers the commands installs itself as receiver.
class ICommandChannel {
public:
    using Receiver = std::function<std::string(const std::string& command)>;
    virtual ~ICommandChannel() = default;
    virtual void SetReceiver(Receiver receiver) = 0;
};

}  // namespace MorrowMediation::Core
