#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "Game/Requests/BaseRequest.h"

namespace Game {

// The request registry: request objects made by code, and the message types that are ignored (sent
// without a sequence number and never kept for resending). It starts with the game's requests
// registered; an engine's end restores that. Any thread.
class BytesControl {
public:
    using Factory = std::function<std::shared_ptr<BaseRequest>()>;

    static void registerRequest(int code, Factory factory);
    // A new request of the code; std::out_of_range when nothing is registered under it.
    static std::shared_ptr<BaseRequest> createRequest(int code);

    // A new request of the code as T; std::logic_error when the code makes another type.
    template <class T>
    static std::shared_ptr<T> createRequestAs(int code) {
        std::shared_ptr<BaseRequest> request = createRequest(code);
        auto typed = std::dynamic_pointer_cast<T>(request);
        if (!typed) {
            throw std::logic_error("request code " + std::to_string(code) + " makes a " +
                                   (request ? request->getDataClassName() : "null") +
                                   ", not the type asked for");
        }
        return typed;
    }

    static void setIgnoreMessage(int type, bool ignored = true);
    static bool isIgnoreMessage(int type);

    // Back to the game's requests and no ignored types.
    static void reset();
};

}  // namespace Game
