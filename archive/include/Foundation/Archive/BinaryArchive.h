#pragma once

#include <exception>
#include <optional>
#include <string>

#include "Engine/Debug.h"
#include "Foundation/Archive/ArchiveRelease.h"
#include "Foundation/Archive/ArchiveTypeName.h"
#include "Foundation/Archive/BasicObjectArchive.h"
#include "Foundation/Archive/BinaryRecordCodec.h"
#include "Foundation/Archive/IBinaryArchive.h"
#include "Support/File.h"

namespace Foundation::Archive {

// The value in cereal's portable binary form (see BinaryRecordCodec).
template <class T>
class BinaryArchive final : public BasicObjectArchive<T>, public virtual IBinaryArchive<T> {
public:
    explicit BinaryArchive(std::string fileName) : BasicObjectArchive<T>(std::move(fileName)) {}

protected:
    void ObjectSerialize(const std::string& filePath, const std::optional<T>& data) override {
        Support::File::WriteAtomic(filePath, BinaryRecordCodec::Write(data));
    }

    std::optional<T> DeserializeObject(const std::string& filePath) override {
        try {
            return BinaryRecordCodec::Read<T>(Support::File::ReadAll(filePath));
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("Deserialize failed:") + e.what());
            return std::nullopt;
        }
    }

    void OnDisposed() override {
        ReleaseCachedArchive(ArchiveTypeName<IBinaryArchive<T>>::Short(), this->ArchiveName(), *this);
    }
};

}  // namespace Foundation::Archive
