#pragma once

#include <string>

namespace Sorvex::Core::Model {

// A document kept under a key.
template <class T>
class IStorage {
public:
    virtual ~IStorage() = default;
    virtual std::string Key() const = 0;
    // Reads the document from where it is kept.
    virtual T Load() = 0;
};

}  // namespace Sorvex::Core::Model
