/*
 * Fans one initialization result out to subscribed handlers, wrapping each of them so that an
 * exception is reported and does not reach the code that called Invoke.
 */
#include "MorrowMediation/Clients/InitCallback.h"

#include <exception>

#include "Tasks/Unhandled.h"

namespace MorrowMediation::Clients {

Tasks::AtomicEvent<bool>::Token InitCallback::Subscribe(Handler handler) {
    // An empty handler takes no slot and yields token 0.
    if (!handler) return 0;
    return completed_.Subscribe([handler = std::move(handler)](bool success) {
        try {
            handler(success);
        } catch (...) {
            Tasks::ReportUnhandled(std::current_exception());
        }
    });
}

bool InitCallback::Unsubscribe(Tasks::AtomicEvent<bool>::Token token) {
    return completed_.Unsubscribe(token);
}

void InitCallback::Invoke(bool success) const {
    completed_.Invoke(success);
}

}  // namespace MorrowMediation::Clients
