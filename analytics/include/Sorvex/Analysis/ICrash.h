#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Foundation/GameServices/IPackageAPI.h"
#include "Sorvex/Analysis/CrashKey.h"

namespace Sorvex::Analysis {

class ICrash;
using CrashKeyHandler = std::function<void(ICrash* sender, const CrashKey& key)>;

// Crash keys and the crash user id. Any thread.
class ICrash : public virtual Foundation::GameServices::IPackageAPI {
public:
    virtual void SetCrashKey(std::string key, std::string value) = 0;
    virtual void SetUserId(std::string identifier) = 0;
    // Every key set, also when Firebase is not there; returns the token that unsubscribes.
    virtual std::uint64_t AddOnSetCrashKey(CrashKeyHandler handler) = 0;
    virtual bool RemoveOnSetCrashKey(std::uint64_t token) = 0;
};

class ICrashService {
public:
    virtual ~ICrashService() = default;
    virtual void OnSetCrashKey(ICrash* sender, const CrashKey& key) = 0;
    virtual void OnSetUserId(std::string identifier) = 0;
};

}  // namespace Sorvex::Analysis
