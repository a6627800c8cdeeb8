#pragma once

#include <stdexcept>
#include <utility>

namespace Foundation::IO {

class Utils {
public:
    // Returns the argument unchanged; a null one raises "object checked is null.".
    template <class T>
    static T CheckNotNull(T value) {
        if (value == nullptr) throw std::runtime_error("object checked is null.");
        return value;
    }
};

}  // namespace Foundation::IO
