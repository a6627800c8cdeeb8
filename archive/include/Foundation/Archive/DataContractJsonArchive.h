/*
 * Joins BasicObjectArchive to the data-contract JSON codec: a save passes the value through the
 * codec into an atomic file write, and a load passes the file's text back through it.
 */
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "Foundation/Archive/ArchiveRelease.h"
#include "Foundation/Archive/ArchiveTypeName.h"
#include "Foundation/Archive/BasicObjectArchive.h"
#include "Foundation/Archive/DataContractJsonCodec.h"
#include "Foundation/Archive/IDataContractJsonArchive.h"
#include "Foundation/Archive/XmlArchiveHandlers.h"
#include "Support/File.h"

namespace Foundation::Archive {

// The value as data-contract shaped JSON (see DataContractJsonCodec).
template <class T>
class DataContractJsonArchive final : public BasicObjectArchive<T>,
                                      public virtual IDataContractJsonArchive<T> {
public:
    explicit DataContractJsonArchive(std::string fileName) : BasicObjectArchive<T>(std::move(fileName)) {}

protected:
    void ObjectSerialize(const std::string& filePath, const std::optional<T>& data) override {
        // The text is complete before the write starts, so an exception while building it leaves
        // the file alone. A nullopt is stored as the text null, not as an empty file.
        Support::File::WriteAtomic(filePath, DataContractJsonCodec::Write(data));
    }

    std::optional<T> DeserializeObject(const std::string& filePath) override {
        try {
            return DataContractJsonCodec::Read<T>(Support::File::ReadAll(filePath));
        } catch (const std::exception& e) {
            // DataContractJsonError is a std::exception too, so one member of the wrong type
            // discards the whole value, not just that member.
            XmlArchiveHandlers::LogReadFailure(e.what());
            return std::nullopt;
        }
    }

    void OnDisposed() override {
        ReleaseCachedArchive(ArchiveTypeName<IDataContractJsonArchive<T>>::Short(), this->ArchiveName(),
                             *this);
    }
};

}  // namespace Foundation::Archive
