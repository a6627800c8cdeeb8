#pragma once

#include <exception>
#include <optional>
#include <string>

#include "Engine/Debug.h"
#include "Engine/JsonUtility.h"
#include "Foundation/Archive/ArchiveRelease.h"
#include "Foundation/Archive/ArchiveTypeName.h"
#include "Foundation/Archive/BasicObjectArchive.h"
#include "Foundation/Archive/IJsonArchive.h"
#include "Support/File.h"

namespace Foundation::Archive {

// The value as the engine's JSON object serialiser writes it, compact: serialised fields in declaration
// order, base class first, enums as numbers. No value is an empty file, which reads back as no value.
template <class T>
class JsonArchive final : public BasicObjectArchive<T>, public virtual IJsonArchive<T> {
public:
    explicit JsonArchive(std::string fileName) : BasicObjectArchive<T>(std::move(fileName)) {}

protected:
    void ObjectSerialize(const std::string& filePath, const std::optional<T>& data) override {
        Support::File::WriteAtomic(filePath, data ? Engine::JsonUtility::ToJson(*data) : std::string());
    }

    std::optional<T> DeserializeObject(const std::string& filePath) override {
        try {
            return Engine::JsonUtility::FromJsonNullable<T>(Support::File::ReadAll(filePath));
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("Deserialize failed:") + e.what());
            return std::nullopt;
        }
    }

    void OnDisposed() override {
        ReleaseCachedArchive(ArchiveTypeName<IJsonArchive<T>>::Short(), this->ArchiveName(), *this);
    }
};

}  // namespace Foundation::Archive
