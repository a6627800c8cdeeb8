#pragma once

namespace Foundation::GameServices {

// One outside back end of a module, started by the module.
class IService {
public:
    virtual ~IService() = default;
    virtual bool Enable() const = 0;
    virtual void Init() = 0;
};

}  // namespace Foundation::GameServices
