#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Foundation::Archive {

class IArchive;
class IFileArchive;
class IPreferenceArchive;
class ISqliteArchive;
template <class T>
class IObjectArchive;
template <class T>
class IJsonArchive;
template <class T>
class IXmlArchive;
template <class T>
class IBinaryArchive;
template <class T>
class IDataContractArchive;
template <class T>
class IDataContractJsonArchive;

namespace detail {
// The readable name of a C++ type, with "." between namespaces ("Game.Profile").
std::string DemangledName(const std::type_info& type);
// The part after the last namespace separator, template arguments dropped.
std::string UnqualifiedName(std::string_view fullName);
// The namespace part of a full name ("Game" for "Game.Profile"), empty for none.
std::string NamespaceOf(std::string_view fullName);
}  // namespace detail

// How a value type prints inside an archive type's name (the runtime's names for the built-in types).
// Specialise it to give a record another name.
template <class T>
struct ValueTypeName {
    static std::string Full() {
        static const std::string name = detail::DemangledName(typeid(T));  // demangled once per type
        return name;
    }
};

#define SORVEX_ARCHIVE_VALUE_NAME(Type, Name)      \
    template <>                                    \
    struct ValueTypeName<Type> {                   \
        static std::string Full() { return Name; } \
    };
SORVEX_ARCHIVE_VALUE_NAME(bool, "System.Boolean")
SORVEX_ARCHIVE_VALUE_NAME(std::int8_t, "System.SByte")
SORVEX_ARCHIVE_VALUE_NAME(std::uint8_t, "System.Byte")
SORVEX_ARCHIVE_VALUE_NAME(std::int16_t, "System.Int16")
SORVEX_ARCHIVE_VALUE_NAME(std::uint16_t, "System.UInt16")
SORVEX_ARCHIVE_VALUE_NAME(std::int32_t, "System.Int32")
SORVEX_ARCHIVE_VALUE_NAME(std::uint32_t, "System.UInt32")
SORVEX_ARCHIVE_VALUE_NAME(std::int64_t, "System.Int64")
SORVEX_ARCHIVE_VALUE_NAME(std::uint64_t, "System.UInt64")
SORVEX_ARCHIVE_VALUE_NAME(float, "System.Single")
SORVEX_ARCHIVE_VALUE_NAME(double, "System.Double")
SORVEX_ARCHIVE_VALUE_NAME(std::string, "System.String")
#undef SORVEX_ARCHIVE_VALUE_NAME

template <class T>
struct ValueTypeName<std::vector<T>> {
    static std::string Full() {
        return "System.Collections.Generic.List`1[" + ValueTypeName<T>::Full() + "]";
    }
};

// Names of a requested archive type, as the registry uses them:
//   Full()    the full printed name, for messages ("Foundation.Archive.IJsonArchive`1[Game.Profile]");
//   Short()   the short name that starts a cache key: no namespace, no type arguments, the arity mark
//             kept ("IJsonArchive`1"), so one name under one generic interface is one key;
//   CreatorKey() the key of its creator: the open generic definition for a generic interface, the
//             closed type for IObjectArchive<V> (custom kinds are registered per value type), the type
//             itself otherwise.
template <class T>
struct ArchiveTypeName {
    static std::string Full() {
        static const std::string name = detail::DemangledName(typeid(T));  // demangled once per type
        return name;
    }
    static std::string Short() { return detail::UnqualifiedName(Full()); }
    static std::string CreatorKey() { return Full(); }
    static constexpr int Arity = 0;
};

#define SORVEX_ARCHIVE_PLAIN_NAME(Type)                                   \
    template <>                                                           \
    struct ArchiveTypeName<Type> {                                        \
        static std::string Full() { return "Foundation.Archive." #Type; } \
        static std::string Short() { return #Type; }                      \
        static std::string CreatorKey() { return Full(); }                \
        static constexpr int Arity = 0;                                   \
    };
SORVEX_ARCHIVE_PLAIN_NAME(IArchive)
SORVEX_ARCHIVE_PLAIN_NAME(IFileArchive)
SORVEX_ARCHIVE_PLAIN_NAME(IPreferenceArchive)
SORVEX_ARCHIVE_PLAIN_NAME(ISqliteArchive)
#undef SORVEX_ARCHIVE_PLAIN_NAME

#define SORVEX_ARCHIVE_GENERIC_NAME(Template)                                               \
    template <class V>                                                                      \
    struct ArchiveTypeName<Template<V>> {                                                   \
        static std::string Open() { return "Foundation.Archive." #Template "`1"; }          \
        static std::string Full() { return Open() + "[" + ValueTypeName<V>::Full() + "]"; } \
        static std::string Short() { return #Template "`1"; }                               \
        static std::string CreatorKey() { return Open(); }                                  \
        static constexpr int Arity = 1;                                                     \
    };
SORVEX_ARCHIVE_GENERIC_NAME(IJsonArchive)
SORVEX_ARCHIVE_GENERIC_NAME(IXmlArchive)
SORVEX_ARCHIVE_GENERIC_NAME(IBinaryArchive)
SORVEX_ARCHIVE_GENERIC_NAME(IDataContractArchive)
SORVEX_ARCHIVE_GENERIC_NAME(IDataContractJsonArchive)
#undef SORVEX_ARCHIVE_GENERIC_NAME

template <class V>
struct ArchiveTypeName<IObjectArchive<V>> {
    static std::string Full() {
        return "Foundation.Archive.IObjectArchive`1[" + ValueTypeName<V>::Full() + "]";
    }
    static std::string Short() { return "IObjectArchive`1"; }
    // typeid keeps two value types of the same printed name apart.
    static std::string CreatorKey() { return std::string("IObjectArchive`1#") + typeid(V).name(); }
    static constexpr int Arity = 1;
};

}  // namespace Foundation::Archive
