#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "Foundation/Archive/ArchiveRelease.h"
#include "Foundation/Archive/ArchiveTypeName.h"
#include "Foundation/Archive/BasicObjectArchive.h"
#include "Foundation/Archive/IObjectArchiveDelegate.h"
#include "Support/File.h"

namespace Foundation::Archive {

// An object archive whose encoding is a caller's serializer, registered per value type with its own
// extension (Archives::RegisterObjectArchiveCreator).
template <class T>
class CustomObjectArchive final : public BasicObjectArchive<T> {
public:
    CustomObjectArchive(std::string fileName, std::shared_ptr<IObjectArchiveDelegate<T>> serializer)
        : BasicObjectArchive<T>(std::move(fileName)), delegate_(std::move(serializer)) {
        if (delegate_ == nullptr) throw std::invalid_argument("delegate");
    }

protected:
    // The delegate writes a scratch file of a name unique to this write, which is then synced and renamed
    // over the file: a delegate that fails or is killed half-way leaves the previous file intact, and
    // the scratch file of a killed write is removed at the next load.
    void ObjectSerialize(const std::string& filePath, const std::optional<T>& data) override {
        Support::File::WriteAtomicVia(filePath, [&](const std::filesystem::path& scratch) {
            delegate_->ObjectSerialize(scratch.string(), data);
        });
    }

    std::optional<T> DeserializeObject(const std::string& filePath) override {
        return delegate_->DeserializeObject(filePath);
    }

    void OnDisposed() override {
        ReleaseCachedArchive(ArchiveTypeName<IObjectArchive<T>>::Short(), this->ArchiveName(), *this);
    }

private:
    const std::shared_ptr<IObjectArchiveDelegate<T>> delegate_;
};

}  // namespace Foundation::Archive
