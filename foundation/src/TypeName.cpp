#include "Foundation/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Foundation {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Drop template arguments, then keep what follows the last scope.
    if (auto open = full.find('<'); open != std::string::npos) full.erase(open);
    if (auto scope = full.rfind("::"); scope != std::string::npos) full.erase(0, scope + 2);
    return full;
}

}  // namespace Foundation
