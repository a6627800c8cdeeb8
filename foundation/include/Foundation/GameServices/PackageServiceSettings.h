#pragma once

namespace Foundation::GameServices {

// A service's record inside its module's settings (not loaded from the store on its own).
template <class T>
class PackageServiceSettings {
public:
    virtual ~PackageServiceSettings() = default;
    bool Enable = true;
    virtual bool IsValid() const { return true; }
};

}  // namespace Foundation::GameServices
