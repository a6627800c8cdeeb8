#pragma once

namespace Sorvex::Core::Model {

// Typed access to one stored value.
template <class T>
class IProvider {
public:
    virtual ~IProvider() = default;
    virtual T Data() const = 0;
    virtual void SetData(T value) = 0;
};

}  // namespace Sorvex::Core::Model
