#pragma once

namespace MorrowMediation::Core {

// Device facts the engine asks; the controller holds one and allows an override.
class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;
    virtual bool IsPad() const = 0;
};

class DeviceInfo final : public IDeviceInfo {
public:
    // iPhone: the device model starts with "ipad". Android: the short side of the screen is at least
    // 600 density-independent pixels. Anywhere else false.
    bool IsPad() const override;
};

}  // namespace MorrowMediation::Core
