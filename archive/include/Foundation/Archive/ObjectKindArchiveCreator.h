/*
 * Turns an archive request into an archive of the encoding K by calling the request's own
 * makeObject callback. Both public entry points go through Build, which appends the extension to
 * the name and reports a missing callback or a null result as InvalidCastException. CreateInstance
 * adds checks before and after that call, while CreateObjectInstance relies on Build alone.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "Foundation/Archive/IObjectArchiveCreator.h"
#include "Foundation/Archive/InvalidCastException.h"
#include "Foundation/Archive/ObjectArchiveKind.h"

namespace Foundation::Archive {

// The creator of one generic object kind: builds the kind's archive over the requested value type with
// the file name archive + the kind's extension.
template <ObjectArchiveKind K>
class ObjectKindArchiveCreator final : public IObjectArchiveCreator {
public:
    // Depends on K alone, so the suffix always matches the kind handed to makeObject. The suffixes
    // differ per kind, so the name "save" gives save.json for Json but save.xjson for
    // DataContractJson.
    static constexpr const char* Extension() {
        switch (K) {
            case ObjectArchiveKind::Binary:
                return ".bin";
            case ObjectArchiveKind::DataContract:
                return ".xxml";
            case ObjectArchiveKind::DataContractJson:
                return ".xjson";
            case ObjectArchiveKind::Json:
                return ".json";
            case ObjectArchiveKind::Xml:
                return ".xml";
        }
        return "";
    }

    static constexpr const char* ArityMessage() {
        switch (K) {
            case ObjectArchiveKind::Binary:
                return "IBinaryArchive must have one generic type argument.";
            case ObjectArchiveKind::DataContract:
                return "IDataContractArchive must have one generic type argument.";
            case ObjectArchiveKind::DataContractJson:
                return "IDataContractJsonArchive must have one generic type argument.";
            case ObjectArchiveKind::Json:
                return "IJsonArchive must have one generic type argument.";
            case ObjectArchiveKind::Xml:
                return "IXmlArchive must have one generic type argument.";
        }
        return "";
    }

    std::shared_ptr<IArchive> CreateInstance(const ArchiveRequest& request,
                                             const std::string& archive) override {
        // Checked before Build, so a wrong argument count surfaces as std::invalid_argument and no
        // archive is constructed.
        if (request.genericArgumentCount != 1) throw std::invalid_argument(ArityMessage());
        std::shared_ptr<IArchive> created = Build(request, archive);
        // The test is optional: a request with a null isInstance accepts whatever Build returned.
        // On a mismatch the throw also drops this function's reference to the new archive.
        if (request.isInstance != nullptr && !request.isInstance(created)) throw InvalidCastException();
        return created;
    }

    // Ignores genericArgumentCount and isInstance; the request only needs a makeObject that can
    // build K.
    std::shared_ptr<IArchive> CreateObjectInstance(const ArchiveRequest& valueRequest,
                                                   const std::string& archive) override {
        return Build(valueRequest, archive);
    }

private:
    static std::shared_ptr<IArchive> Build(const ArchiveRequest& request, const std::string& archive) {
        // A request that carries no value type of this kind cannot be built as one.
        if (request.makeObject == nullptr) throw InvalidCastException();
        std::shared_ptr<IArchive> created = request.makeObject(K, archive + Extension());
        // Callers of Build therefore never receive a null pointer and need no check of their own.
        if (created == nullptr) throw InvalidCastException();
        return created;
    }
};

using BinaryArchiveCreator = ObjectKindArchiveCreator<ObjectArchiveKind::Binary>;
using DataContractArchiveCreator = ObjectKindArchiveCreator<ObjectArchiveKind::DataContract>;
using DcjArchiveCreator = ObjectKindArchiveCreator<ObjectArchiveKind::DataContractJson>;
using JsonArchiveCreator = ObjectKindArchiveCreator<ObjectArchiveKind::Json>;
using XmlArchiveCreator = ObjectKindArchiveCreator<ObjectArchiveKind::Xml>;

}  // namespace Foundation::Archive
