/*
 * Builds an archive from its name in one of three ways and checks that it has the type the request
 * asks for. The file and SQLite creators append their own extension to the name, while the
 * preference creator calls a factory that must have been set beforehand. A result that the request
 * rejects ends in an exception.
 */
#include <mutex>

#include "Foundation/Archive/FileArchive.h"
#include "Foundation/Archive/FileArchiveCreator.h"
#include "Foundation/Archive/InvalidOperationException.h"
#include "Foundation/Archive/PreferenceArchiveCreator.h"
#include "Foundation/Archive/SqliteArchiveCreator.h"
#include "Foundation/Archive/SqliteArchiveImpl.h"

namespace Foundation::Archive {
namespace {

[[noreturn]] void CannotCreate(const ArchiveRequest& request, const char* creator) {
    throw InvalidOperationException("Can't create " + request.fullName + " in " + creator + "!");
}

std::mutex g_factoryMutex;
PreferenceArchiveCreator::Factory g_factory;

}  // namespace

std::shared_ptr<IArchive> FileArchiveCreator::CreateInstance(const ArchiveRequest& request,
                                                             const std::string& archive) {
    std::shared_ptr<IArchive> created = std::make_shared<FileArchive>(archive + ".txt");
    // A null isInstance means that the request sets no condition on the type.
    if (request.isInstance != nullptr && !request.isInstance(created))
        CannotCreate(request, "FileArchiveCreator");
    return created;
}

std::shared_ptr<IArchive> SqliteArchiveCreator::CreateInstance(const ArchiveRequest& request,
                                                               const std::string& archive) {
    std::shared_ptr<IArchive> created = std::make_shared<SqliteArchiveImpl>(archive + ".db");
    if (request.isInstance != nullptr && !request.isInstance(created))
        CannotCreate(request, "SqliteArchiveCreator");
    return created;
}

void PreferenceArchiveCreator::SetFactory(Factory factory) {
    std::lock_guard lock(g_factoryMutex);
    g_factory = std::move(factory);
}

bool PreferenceArchiveCreator::HasFactory() {
    std::lock_guard lock(g_factoryMutex);
    return static_cast<bool>(g_factory);
}

std::shared_ptr<IArchive> PreferenceArchiveCreator::CreateInstance(const ArchiveRequest& request,
                                                                   const std::string& archive) {
    Factory factory;
    {
        std::lock_guard lock(g_factoryMutex);
        // The factory is copied so that it runs outside the lock; otherwise one that calls
        // SetFactory or HasFactory would lock the same non-recursive mutex twice.
        factory = g_factory;
    }
    // A factory that is not set and one that returns null end in the same exception.
    std::shared_ptr<IArchive> created = factory ? factory(archive) : nullptr;
    if (created == nullptr || (request.isInstance != nullptr && !request.isInstance(created))) {
        CannotCreate(request, "PreferenceArchiveCreator");
    }
    return created;
}

}  // namespace Foundation::Archive
