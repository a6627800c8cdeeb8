/*
 * Makes readable names from type_info with the demangler of the C++ ABI, either the whole scope
 * path joined by dots or just the last name.
 */
#include "Foundation/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Foundation {

namespace {

std::string Demangled(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

}  // namespace

std::string FullTypeName(const std::type_info& type) {
    const std::string name = Demangled(type);
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = Demangled(type);
    // Drop template arguments, then keep what follows the last scope.
    if (auto open = full.find('<'); open != std::string::npos) full.erase(open);
    // The template arguments must be gone by now: in a::Box<b::Item> the last scope would
    // otherwise lie inside them and leave "Item>" instead of "Box".
    if (auto scope = full.rfind("::"); scope != std::string::npos) full.erase(0, scope + 2);
    return full;
}

}  // namespace Foundation
