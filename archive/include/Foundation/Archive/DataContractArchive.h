/*
 * Supplies the XML form for BasicObjectArchive by overriding its hooks: saving builds the whole
 * text and hands it to an atomic file write, loading runs the same codec the other way, and
 * disposal releases the cache entry.
 */
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "Foundation/Archive/ArchiveRelease.h"
#include "Foundation/Archive/ArchiveTypeName.h"
#include "Foundation/Archive/BasicObjectArchive.h"
#include "Foundation/Archive/IDataContractArchive.h"
#include "Foundation/Archive/XmlArchiveHandlers.h"
#include "Foundation/Archive/XmlRecordCodec.h"
#include "Support/File.h"

namespace Foundation::Archive {

// The value as data-contract shaped XML (see XmlRecordCodec, DataContract style).
template <class T>
class DataContractArchive final : public BasicObjectArchive<T>, public virtual IDataContractArchive<T> {
public:
    explicit DataContractArchive(std::string fileName) : BasicObjectArchive<T>(std::move(fileName)) {}

protected:
    void ObjectSerialize(const std::string& filePath, const std::optional<T>& data) override {
        // The style here and in DeserializeObject must stay the same, or a saved file would be
        // read back in another shape.
        Support::File::WriteAtomic(filePath,
                                   XmlRecordCodec::Write(data, XmlRecordCodec::Style::DataContract));
    }

    std::optional<T> DeserializeObject(const std::string& filePath) override {
        try {
            return XmlRecordCodec::Read<T>(Support::File::ReadAll(filePath),
                                           XmlRecordCodec::Style::DataContract, XmlArchiveHandlers::Silent());
        } catch (const std::exception& e) {
            // A file that cannot be read and one that cannot be decoded both end here, so the
            // caller gets nullopt instead of an exception.
            XmlArchiveHandlers::LogReadFailure(e.what());
            return std::nullopt;
        }
    }

    void OnDisposed() override {
        ReleaseCachedArchive(ArchiveTypeName<IDataContractArchive<T>>::Short(), this->ArchiveName(), *this);
    }
};

}  // namespace Foundation::Archive
