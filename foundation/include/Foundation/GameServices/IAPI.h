#pragma once

namespace Foundation::GameServices {

// Something the framework starts.
class IAPI {
public:
    virtual ~IAPI() = default;

    // Starts the package's initialisation. Called by the registry, never by the game. (Packages derived
    // from AbstractPackage put their own start-up work in the protected Init() instead.)
    virtual void InitAPI() = 0;
};

}  // namespace Foundation::GameServices
