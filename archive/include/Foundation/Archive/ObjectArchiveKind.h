#pragma once

namespace Foundation::Archive {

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

// The five encodings of an object archive that a creator builds per value type.
enum class ObjectArchiveKind { Binary, DataContract, DataContractJson, Json, Xml };

// Which encoding an interface selects; `Has` is false for anything that selects none.
template <class T>
struct ObjectKindOf {
    static constexpr bool Has = false;
};

#define SORVEX_ARCHIVE_KIND_OF(Template, Kind)           \
    template <class V>                                   \
    struct ObjectKindOf<Template<V>> {                   \
        static constexpr bool Has = true;                \
        static constexpr ObjectArchiveKind Value = Kind; \
        using ValueType = V;                             \
    };
SORVEX_ARCHIVE_KIND_OF(IBinaryArchive, ObjectArchiveKind::Binary)
SORVEX_ARCHIVE_KIND_OF(IDataContractArchive, ObjectArchiveKind::DataContract)
SORVEX_ARCHIVE_KIND_OF(IDataContractJsonArchive, ObjectArchiveKind::DataContractJson)
SORVEX_ARCHIVE_KIND_OF(IJsonArchive, ObjectArchiveKind::Json)
SORVEX_ARCHIVE_KIND_OF(IXmlArchive, ObjectArchiveKind::Xml)
#undef SORVEX_ARCHIVE_KIND_OF

}  // namespace Foundation::Archive
