/*
 * Turns an optional T into an XML file and back, supplying the write, read and dispose steps as
 * overrides for BasicObjectArchive. Writing and reading must name the same codec style, since it
 * shapes the root and the nil marker.
 */
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "Foundation/Archive/ArchiveRelease.h"
#include "Foundation/Archive/ArchiveTypeName.h"
#include "Foundation/Archive/BasicObjectArchive.h"
#include "Foundation/Archive/IXmlArchive.h"
#include "Foundation/Archive/XmlArchiveHandlers.h"
#include "Foundation/Archive/XmlRecordCodec.h"
#include "Support/File.h"

namespace Foundation::Archive {

// The value as an XML document, one element per field (see XmlRecordCodec, Serializer style).
template <class T>
class XmlArchive final : public BasicObjectArchive<T>, public virtual IXmlArchive<T> {
public:
    explicit XmlArchive(std::string fileName) : BasicObjectArchive<T>(std::move(fileName)) {}

protected:
    void ObjectSerialize(const std::string& filePath, const std::optional<T>& data) override {
        Support::File::WriteAtomic(filePath, XmlRecordCodec::Write(data, XmlRecordCodec::Style::Serializer));
    }

    std::optional<T> DeserializeObject(const std::string& filePath) override {
        // Text such as "12x" in an int field makes the codec throw, which ends as nullopt, the
        // same result as a nil root; only the log tells them apart.
        try {
            return XmlRecordCodec::Read<T>(Support::File::ReadAll(filePath),
                                           XmlRecordCodec::Style::Serializer, XmlArchiveHandlers::Logging());
        } catch (const std::exception& e) {
            XmlArchiveHandlers::LogReadFailure(e.what());
            return std::nullopt;
        }
    }

    // Drops the cache entry only while it still holds this instance, so a newer archive under the
    // same key stays.
    void OnDisposed() override {
        ReleaseCachedArchive(ArchiveTypeName<IXmlArchive<T>>::Short(), this->ArchiveName(), *this);
    }
};

}  // namespace Foundation::Archive
