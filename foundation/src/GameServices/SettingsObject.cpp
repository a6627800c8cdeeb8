#include "Foundation/GameServices/SettingsObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>
#include <typeinfo>

namespace Foundation::GameServices {

std::string SettingsObject::ToString() const {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    const std::string_view name = status == 0 && demangled ? demangled.get() : typeid(*this).name();
    // Written the way the original platform names types: namespaces joined by dots.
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

}  // namespace Foundation::GameServices
