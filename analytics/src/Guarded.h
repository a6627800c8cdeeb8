#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "Tasks/Unhandled.h"

namespace Sorvex::Analysis::detail {

// A listener wrapped so that an exception it raises goes to the unhandled-error sink: the listeners
// after it still get the notification, and the caller never sees it.
template <class... Args, class Handler>
std::function<void(Args...)> Guarded(Handler handler) {
    return [handler = std::move(handler)](Args... args) {
        try {
            handler(args...);
        } catch (...) {
            Tasks::ReportUnhandled(std::current_exception());
        }
    };
}

}  // namespace Sorvex::Analysis::detail
