#pragma once

#include <memory>
#include <string>

#include "Foundation/Archive/ArchiveTypeName.h"
#include "Foundation/Archive/IArchive.h"
#include "Foundation/Archive/ObjectArchiveKind.h"

namespace Foundation::Archive {

// Builds the object archive of `kind` over V with the given file name; null for another kind than K.
// Defined with the kinds (ObjectArchiveFactory.h), so that only the kind a caller names is compiled for V.
template <ObjectArchiveKind K, class V>
std::shared_ptr<IArchive> MakeObjectArchive(ObjectArchiveKind kind, const std::string& fileName);

// What a creator learns about the archive interface a caller requested: the C++ stand-in for the
// generic type argument a creator reads off the requested type.
struct ArchiveRequest {
    using MakeObject = std::shared_ptr<IArchive> (*)(ObjectArchiveKind, const std::string&);
    using IsInstance = bool (*)(const std::shared_ptr<IArchive>&);

    std::string fullName;             // for messages
    int genericArgumentCount = 0;     // type arguments of the requested interface
    MakeObject makeObject = nullptr;  // null when the request carries no encodable value type
    IsInstance isInstance = nullptr;  // whether an archive implements the requested interface

    // The request for interface T.
    template <class T>
    static ArchiveRequest For() {
        ArchiveRequest request;
        request.fullName = ArchiveTypeName<T>::Full();
        request.genericArgumentCount = ArchiveTypeName<T>::Arity;
        if constexpr (ObjectKindOf<T>::Has) {
            request.makeObject =
                &MakeObjectArchive<ObjectKindOf<T>::Value, typename ObjectKindOf<T>::ValueType>;
        }
        request.isInstance = [](const std::shared_ptr<IArchive>& archive) {
            return std::dynamic_pointer_cast<T>(archive) != nullptr;
        };
        return request;
    }

    // The request for interface T whose archive is built over TGen.
    template <class T, class TGen>
    static ArchiveRequest ForObject() {
        ArchiveRequest request = For<T>();
        if constexpr (ObjectKindOf<T>::Has) {
            request.makeObject = &MakeObjectArchive<ObjectKindOf<T>::Value, TGen>;
        } else {
            request.makeObject = nullptr;
        }
        return request;
    }
};

}  // namespace Foundation::Archive
