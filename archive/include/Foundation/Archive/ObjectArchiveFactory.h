/*
 * Builds a concrete archive over V when the encoding asked for at run time equals the encoding K
 * fixed at compile time, and returns null otherwise.
 */
#pragma once

#include <memory>
#include <string>

#include "Foundation/Archive/ArchiveRequest.h"
#include "Foundation/Archive/BinaryArchive.h"
#include "Foundation/Archive/DataContractArchive.h"
#include "Foundation/Archive/DataContractJsonArchive.h"
#include "Foundation/Archive/JsonArchive.h"
#include "Foundation/Archive/XmlArchive.h"

namespace Foundation::Archive {

template <ObjectArchiveKind K, class V>
std::shared_ptr<IArchive> MakeObjectArchive(ObjectArchiveKind kind, const std::string& fileName) {
    // With K = Json, a call asking for Xml gets null here, not a JSON archive.
    if (kind != K) return nullptr;
    // Branches not chosen are never instantiated, so V has to work with the encoding K only.
    if constexpr (K == ObjectArchiveKind::Binary) {
        return std::make_shared<BinaryArchive<V>>(fileName);
    } else if constexpr (K == ObjectArchiveKind::DataContract) {
        return std::make_shared<DataContractArchive<V>>(fileName);
    } else if constexpr (K == ObjectArchiveKind::DataContractJson) {
        return std::make_shared<DataContractJsonArchive<V>>(fileName);
    } else if constexpr (K == ObjectArchiveKind::Json) {
        return std::make_shared<JsonArchive<V>>(fileName);
    } else {
        return std::make_shared<XmlArchive<V>>(fileName);
    }
}

}  // namespace Foundation::Archive
