#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Foundation/Archive/ArchiveRequest.h"
#include "Foundation/Archive/ArchiveTypeName.h"
#include "Foundation/Archive/CustomArchiveCreator.h"
#include "Foundation/Archive/CustomObjectArchive.h"
#include "Foundation/Archive/IArchive.h"
#include "Foundation/Archive/IArchiveCreator.h"
#include "Foundation/Archive/IBinaryArchive.h"
#include "Foundation/Archive/IDataContractArchive.h"
#include "Foundation/Archive/IDataContractJsonArchive.h"
#include "Foundation/Archive/IFileArchive.h"
#include "Foundation/Archive/IJsonArchive.h"
#include "Foundation/Archive/ILoader.h"
#include "Foundation/Archive/IObjectArchive.h"
#include "Foundation/Archive/IObjectArchiveCreator.h"
#include "Foundation/Archive/IObjectArchiveDelegate.h"
#include "Foundation/Archive/IPreferenceArchive.h"
#include "Foundation/Archive/ISqliteArchive.h"
#include "Foundation/Archive/IXmlArchive.h"
#include "Foundation/Archive/InvalidCastException.h"
#include "Foundation/Archive/InvalidOperationException.h"
#include "Foundation/Archive/KeyNotFoundException.h"
#include "Foundation/Archive/ObjectArchiveFactory.h"
#include "Foundation/Archive/RuntimeChecker.h"
#include "Tasks/Task.h"

namespace Foundation::Archive {

// The one entry through which packages obtain persistent archives, by interface and name:
//
//   auto profile = Archives::GetArchive<IJsonArchive<Profile>>("profile");   // ObjectFiles/profile.json
//   profile->MemoryValue() = Profile{...};
//   profile->Save();
//
// One live instance per interface and bare name (the last path component without its extension:
// "profile", "profile.dat" and "dir/profile.json" are one archive), loaded at once on the main thread
// (GetArchive) or in the background (GetArchiveAsync), handed to every later request until it is
// disposed or deleted. The registry never disposes an archive. Main thread only.
class Archives {
public:
    Archives() = delete;

    template <class T>
    static std::shared_ptr<T> GetArchive(std::string_view archive) {
        return Convert<T>(Get(archive, ArchiveTypeName<T>::Short(), &CreateArchive<T>));
    }

    // T: an object archive interface, built over TGen.
    template <class T, class TGen>
    static std::shared_ptr<T> GetArchive(std::string_view archive) {
        return Convert<T>(Get(archive, ArchiveTypeName<T>::Short(), &CreateObjectArchive<T, TGen>));
    }

    // Every failure, the thread check and a bad name included, is delivered through the task.
    template <class T>
    static Tasks::Task<std::shared_ptr<T>> GetArchiveAsync(std::string archive) {
        std::shared_ptr<IArchive> value =
            co_await GetAsync(std::move(archive), ArchiveTypeName<T>::Short(), &CreateArchive<T>);
        co_return Convert<T>(value);
    }

    template <class T, class TGen>
    static Tasks::Task<std::shared_ptr<T>> GetArchiveAsync(std::string archive) {
        std::shared_ptr<IArchive> value =
            co_await GetAsync(std::move(archive), ArchiveTypeName<T>::Short(), &CreateObjectArchive<T, TGen>);
        co_return Convert<T>(value);
    }

    template <class T>
    static std::shared_ptr<IJsonArchive<T>> GetJsonArchive(std::string_view archive) {
        return GetArchive<IJsonArchive<T>>(archive);
    }

    template <class T>
    static Tasks::Task<std::shared_ptr<IJsonArchive<T>>> GetJsonArchiveAsync(std::string archive) {
        return GetArchiveAsync<IJsonArchive<T>>(std::move(archive));
    }

    // Forgets the cached archive and deletes its file and backup. Writes still pending for that file
    // are dropped; an instance a caller still holds stays usable (its next Save writes the file again).
    template <class T>
    static void DeleteArchive(std::string_view archive) {
        Delete(archive, ArchiveTypeName<T>::Short(), &CreateArchive<T>);
    }

    // Forgets the cached archive (archives call it when disposed).
    template <class T>
    static void ReleaseArchive(std::string_view archive) {
        Release(archive, ArchiveTypeName<T>::Short());
    }

    // Registers (or replaces) the custom kind of T: its archives are name + extension (the caller passes
    // the dot, as in ".bytes") in the object files folder, written and read by `serializer`. Archives
    // already created keep their serializer. Any thread.
    template <class T>
    static void RegisterObjectArchiveCreator(std::string extension,
                                             std::shared_ptr<IObjectArchiveDelegate<T>> serializer) {
        SetCreator(
            ArchiveTypeName<IObjectArchive<T>>::CreatorKey(),
            std::make_shared<CustomArchiveCreator>([extension = std::move(extension), serializer](
                                                       const std::string& name) -> std::shared_ptr<IArchive> {
                return std::make_shared<CustomObjectArchive<T>>(name + extension, serializer);
            }));
    }

    // The bare archive name of a caller's string; std::invalid_argument "Invalidated archive name :" +
    // the string when it is empty or white space.
    static std::string BareName(std::string_view archive);

    // Forgets every cached archive and custom kind (each engine starts a clean registry).
    static void ResetForTests();

private:
    using Create = std::shared_ptr<IArchive> (*)(const std::string& fileName);

    static std::shared_ptr<IArchive> Get(std::string_view archive, const std::string& shortName,
                                         Create create);
    static Tasks::Task<std::shared_ptr<IArchive>> GetAsync(std::string archive, std::string shortName,
                                                           Create create);
    static void Delete(std::string_view archive, const std::string& shortName, Create create);
    static void Release(std::string_view archive, const std::string& shortName);
    static std::shared_ptr<IArchiveCreator> FindCreator(const std::string& key);
    static void SetCreator(const std::string& key, std::shared_ptr<IArchiveCreator> creator);

    template <class T>
    static std::shared_ptr<IArchive> CreateArchive(const std::string& fileName) {
        std::shared_ptr<IArchiveCreator> creator = FindCreator(ArchiveTypeName<T>::CreatorKey());
        if (creator == nullptr)
            throw KeyNotFoundException(ArchiveTypeName<T>::Full() + "'s creator not found.");
        std::shared_ptr<IArchive> created = creator->CreateInstance(ArchiveRequest::For<T>(), fileName);
        if (created == nullptr) throw std::runtime_error("Create instance for " + fileName + " failed.");
        return created;
    }

    template <class T, class TGen>
    static std::shared_ptr<IArchive> CreateObjectArchive(const std::string& fileName) {
        if constexpr (ArchiveTypeName<T>::Arity == 0) {
            throw InvalidOperationException("This operation is only valid on generic types.");
        } else {
            // The generic definition: IObjectArchive<T> has none registered, custom kinds are per value type.
            std::string key;
            if constexpr (requires { ArchiveTypeName<T>::Open(); }) {
                key = ArchiveTypeName<T>::Open();
            } else {
                key = "Foundation.Archive.IObjectArchive`1";
            }
            std::shared_ptr<IArchiveCreator> creator = FindCreator(key);
            if (creator == nullptr)
                throw KeyNotFoundException(ArchiveTypeName<T>::Full() + "'s creator not found.");
            std::shared_ptr<IArchive> created;
            if (auto objectCreator = std::dynamic_pointer_cast<IObjectArchiveCreator>(creator)) {
                created = objectCreator->CreateObjectInstance(ArchiveRequest::ForObject<T, TGen>(), fileName);
                if (created != nullptr && std::dynamic_pointer_cast<T>(created) == nullptr)
                    throw InvalidCastException();
            } else {
                created = creator->CreateInstance(ArchiveRequest::For<T>(), fileName);
            }
            if (created == nullptr) throw std::runtime_error("Create instance for " + fileName + " failed.");
            return created;
        }
    }

    template <class T>
    static std::shared_ptr<T> Convert(const std::shared_ptr<IArchive>& archive) {
        if (archive == nullptr) return nullptr;
        std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(archive);
        if (typed == nullptr) throw InvalidCastException();
        return typed;
    }
};

}  // namespace Foundation::Archive
