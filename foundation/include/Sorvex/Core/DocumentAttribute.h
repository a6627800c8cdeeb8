#pragma once

#include <string>

namespace Sorvex::Core {

// A documentation note attached to a type; nothing reads it at run time.
struct DocumentAttribute {
    std::string Description;
};

}  // namespace Sorvex::Core
