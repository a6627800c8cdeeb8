#pragma once

#include <functional>
#include <optional>
#include <string>

namespace MorrowMediation::Core {

// The native side's debug command channel: it hands command texts to one receiver and passes the
// receiver's reply (or nothing) back. The command bridge that answers the commands installs itself as receiver.
class ICommandChannel {
public:
    using Receiver = std::function<std::optional<std::string>(const std::string& command)>;
    virtual ~ICommandChannel() = default;
    virtual void SetReceiver(Receiver receiver) = 0;
};

}  // namespace MorrowMediation::Core
