/*
 * Hands out a scripted messaging token, or a failure, after a scripted number of frames, and
 * journals both the request and its completion. The mutex guards only the script; the journal
 * locks itself.
 */
#include "Platform/Firebase/Messaging.h"

#include <mutex>
#include <stdexcept>

#include "common/Delivery.h"
#include "common/Frame.h"

namespace Platform::Firebase {

namespace {

struct MessagingState {
    std::mutex mutex;
    MessagingScript script;
    Platform::Journal journal{"firebase"};
};

MessagingState& State() {
    static MessagingState state;
    static std::once_flag resetOnce;
    detail::RegisterResetOnce(resetOnce, [] { Messaging::Reset(); });
    return state;
}

}  // namespace

Tasks::Task<std::string> Messaging::GetTokenAsync() {
    MessagingState& state = State();
    MessagingScript script;
    {
        std::lock_guard lock(state.mutex);
        script = state.script;
    }
    state.journal.Record("GetTokenAsync");
    Tasks::TaskCompletionSource<std::string> source;
    // The script is captured by value, so the token or failure is the one set at the time of the
    // request, and a later SetScript affects only later requests. Delivery is on the main thread.
    detail::DeliverAfterFrames(script.frames, DeliveryThread::Main, [source, script, &state]() mutable {
        // Journaled before the task finishes, so a continuation already finds the entry.
        state.journal.Record("TokenCompleted", {{"fails", script.fails}});
        if (script.fails) {
            source.SetException(std::make_exception_ptr(std::runtime_error("Messaging token unavailable")));
        } else {
            source.SetResult(script.token);
        }
    });
    return source.GetTask();
}

void Messaging::SetScript(MessagingScript script) {
    MessagingState& state = State();
    std::lock_guard lock(state.mutex);
    state.script = std::move(script);
}

Platform::Journal& Messaging::Journal() {
    return State().journal;
}

void Messaging::Reset() {
    MessagingState& state = State();
    {
        std::lock_guard lock(state.mutex);
        state.script = MessagingScript{};
    }
    state.journal.Clear();
}

}  // namespace Platform::Firebase
