#pragma once

#include <filesystem>
#include <string_view>

#include "Sorvex/Core/Model/IStorage.h"

namespace Sorvex::Core::Model {

// Where a storage's file is.
class StorageExtension {
public:
    // The persistent data folder joined with the key.
    template <class T>
    static std::filesystem::path StoragePath(const IStorage<T>& storage) {
        return PathOf(storage.Key());
    }

    // Whether a file exists at StoragePath.
    template <class T>
    static bool Exists(const IStorage<T>& storage) {
        return ExistsAt(StoragePath(storage));
    }

    static std::filesystem::path PathOf(std::string_view key);
    static bool ExistsAt(const std::filesystem::path& path);
};

}  // namespace Sorvex::Core::Model
