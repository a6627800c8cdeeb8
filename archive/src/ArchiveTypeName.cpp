#include "Foundation/Archive/ArchiveTypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Foundation::Archive::detail {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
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

namespace {
std::string_view WithoutArguments(std::string_view fullName) {
    const std::size_t open = fullName.find('<');
    return open == std::string_view::npos ? fullName : fullName.substr(0, open);
}
}  // namespace

std::string UnqualifiedName(std::string_view fullName) {
    std::string_view name = WithoutArguments(fullName);
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(dot + 1));
}

std::string NamespaceOf(std::string_view fullName) {
    std::string_view name = WithoutArguments(fullName);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(0, dot));
}

}  // namespace Foundation::Archive::detail
