#pragma once

#include <functional>
#include <memory>

#include "Tasks/AtomicEvent.h"

namespace MorrowMediation::Clients {

// Handed to the native side, which raises it once when an initialisation has finished. Handlers are
// added and removed lock-free from any thread; raising calls each in subscription order (a throwing
// handler goes to the unhandled-error sink and the later ones still run).
class InitCallback {
public:
    using Handler = std::function<void(bool success)>;

    Tasks::AtomicEvent<bool>::Token Subscribe(Handler handler);
    bool Unsubscribe(Tasks::AtomicEvent<bool>::Token token);
    // Does nothing without handlers.
    void Invoke(bool success) const;
    bool HasHandlers() const { return completed_.HasSubscribers(); }
    // Nothing to release.
    void Dispose() {}

private:
    Tasks::AtomicEvent<bool> completed_;
};

}  // namespace MorrowMediation::Clients
