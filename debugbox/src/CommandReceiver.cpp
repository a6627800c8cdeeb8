/*
 * Handles the "-virtualLog" command by running a registered opener on the main thread, at once if
 * already there and otherwise through a post.
 */
#include "Foundation/IO/CommandReceiver.h"

#include <memory>
#include <mutex>

#include "Foundation/GameServices/MainThreadSyncContext.h"

namespace Foundation::IO {

namespace {
struct Opener {
    std::mutex mutex;
    CommandReceiver::ConsoleOpener open;
};

Opener& GetOpener() {
    static Opener opener;
    return opener;
}

bool OpenConsole() {
    CommandReceiver::ConsoleOpener open;
    {
        Opener& opener = GetOpener();
        std::lock_guard lock(opener.mutex);
        // Copied under the lock and called after it, so an opener may itself call SetConsoleOpener
        // without deadlock.
        open = opener.open;
    }
    return open ? open() : false;
}
}  // namespace

void CommandReceiver::SetConsoleOpener(ConsoleOpener opener) {
    Opener& state = GetOpener();
    std::lock_guard lock(state.mutex);
    state.open = std::move(opener);
}

bool CommandReceiver::OnReceiveCmd(const std::vector<std::string>& args) {
    if (args.size() != 2 || args[0] != "-virtualLog") return false;
    // A value other than "1" counts as handled but opens nothing.
    if (args[1] != "1") return true;
    using GameServices::MainThreadSyncContext;
    // Opening a panel touches engine objects: only on the main thread.
    if (!MainThreadSyncContext::IsInstalled()) return false;
    if (MainThreadSyncContext::IsMainThread()) return OpenConsole();
    // Here true means the request was queued; the opener's own result is dropped.
    MainThreadSyncContext::Post([] { OpenConsole(); });
    return true;
}

}  // namespace Foundation::IO
