#pragma once

#include <cstdint>
#include <functional>

namespace Sorvex::Analysis {

// The privacy web panel's events (sender: the panel). Any thread may add or remove.
class IPrivacyWeb {
public:
    using Handler = std::function<void(IPrivacyWeb* sender)>;
    using Token = std::uint64_t;

    virtual ~IPrivacyWeb() = default;
    virtual Token AddOnCloseEvent(Handler handler) = 0;
    virtual bool RemoveOnCloseEvent(Token token) = 0;
    virtual Token AddOnAgreeEvent(Handler handler) = 0;
    virtual bool RemoveOnAgreeEvent(Token token) = 0;
    virtual Token AddOnRefuseEvent(Handler handler) = 0;
    virtual bool RemoveOnRefuseEvent(Token token) = 0;
};

}  // namespace Sorvex::Analysis
