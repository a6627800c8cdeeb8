#pragma once

#include <string>

namespace Foundation::GameServices {

// What every settings object is, so the store can list them and the debug box can show their text.
class SettingsObject {
public:
    virtual ~SettingsObject() = default;
    // The type's full name ("Foundation.GameServices.GameServiceSettings") unless a type says more.
    virtual std::string ToString() const;
};

}  // namespace Foundation::GameServices
