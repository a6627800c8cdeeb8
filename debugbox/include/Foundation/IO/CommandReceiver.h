#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Runtime/ICommandLineReceiver.h"

namespace Foundation::IO {

// Takes "-virtualLog <value>": with "1" it opens the debug box's console panel, anything else is
// taken without doing anything; every other command is declined.
class CommandReceiver final : public Runtime::ICommandLineReceiver {
public:
    // Opens the console panel on the main thread; answers whether it opened.
    using ConsoleOpener = std::function<bool()>;

    // Commands arrive on any thread. On the main thread the panel opens at once and its answer is
    // returned; elsewhere the opening is posted to the main thread and the command is answered true.
    bool OnReceiveCmd(const std::vector<std::string>& args) override;

    // Filled by the debug box. Until then opening answers false. Kept across engines.
    static void SetConsoleOpener(ConsoleOpener opener);
};

}  // namespace Foundation::IO
