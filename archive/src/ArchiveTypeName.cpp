/*
 * Splits a dotted full type name into its namespace and its bare name, ignoring template
 * arguments.
 */
#include "Foundation/Archive/ArchiveTypeName.h"

#include "Foundation/TypeName.h"

namespace Foundation::Archive::detail {

std::string DemangledName(const std::type_info& type) { return Foundation::FullTypeName(type); }

namespace {
std::string_view WithoutArguments(std::string_view fullName) {
    // The arguments go before the last dot is sought: in "A.Box<B.Item>" that dot lies inside them
    // and would give "Item>" instead of "Box".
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
    // A name without a dot has an empty namespace.
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(0, dot));
}

}  // namespace Foundation::Archive::detail
