#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "Foundation/Archive/ArchiveRelease.h"
#include "Foundation/Archive/ArchiveTypeName.h"
#include "Foundation/Archive/BasicObjectArchive.h"
#include "Foundation/Archive/IObjectArchiveDelegate.h"

namespace Foundation::Archive {

namespace detail {
// Lets `write` fill a scratch file beside `filePath`, then copies it over the file atomically and
// durably; the scratch file is removed either way.
void WriteThroughScratch(const std::string& filePath, const std::function<void(const std::string&)>& write);
}  // namespace detail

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
    // The delegate writes a scratch file, which then replaces the file whole: a delegate that fails or
    // is killed half-way leaves the previous file intact.
    void ObjectSerialize(const std::string& filePath, const std::optional<T>& data) override {
        detail::WriteThroughScratch(
            filePath, [&](const std::string& scratch) { delegate_->ObjectSerialize(scratch, data); });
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
