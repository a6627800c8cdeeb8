#include "Sorvex/Core/Model/JsonStorage.h"

#include <string>

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Sorvex/Core/S.h"
#include "Support/File.h"

namespace Sorvex::Core::Model {

using Foundation::GameServices::LogLevel;

std::filesystem::path StorageExtension::PathOf(std::string_view key) {
    return Engine::Application::persistentDataPath() / std::filesystem::path(key);
}

bool StorageExtension::ExistsAt(const std::filesystem::path& path) {
    try {
        return Support::File::Exists(path);
    } catch (const std::exception&) {
        return false;
    }
}

namespace detail {

namespace {

// Builds the line only when the core logger would write it: documents can be large.
void LogDebug(std::string_view prefix, std::string_view text) {
    CoreLogger& logger = S::Logger();
    if (!logger.IsLoggable(LogLevel::Debug)) return;
    std::string line;
    line.reserve(prefix.size() + text.size());
    line.append(prefix).append(text);
    logger.Log(line, LogLevel::Debug);
}

}  // namespace

std::optional<std::string> JsonStorageFile::Read(const std::filesystem::path& path) {
    // Leftovers of saves that a killed process did not finish. A save of this process that is still
    // writing keeps its own scratch file.
    for (const std::string& problem : Support::File::RemoveScratchFiles(path)) {
        Engine::Debug::LogWarning("JsonStorage: a leftover scratch file could not be removed (" + problem +
                                  ")");
    }
    std::string text;
    try {
        if (!Support::File::Exists(path)) return std::nullopt;
        text = Support::File::ReadAll(path);
    } catch (const Support::FileNotFoundError&) {
        return std::nullopt;
    } catch (const std::exception& error) {
        // A file that could not be read may still be good: it is kept, and a new document used.
        Engine::Debug::LogException(error);
        return std::nullopt;
    }
    LogDebug("Load: ", text);
    return text;
}

void JsonStorageFile::Discard(const std::filesystem::path& path, std::exception_ptr parseError) {
    if (parseError) Engine::Debug::LogException(parseError);
    try {
        Support::File::Remove(path);
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error);
    }
}

void JsonStorageFile::LogNew(bool created) {
    S::Log(created ? "Load : Create" : "Load : New", LogLevel::Debug);
}

void JsonStorageFile::Write(const std::filesystem::path& path, std::string_view text) {
    LogDebug("Save: ", text);
    try {
        Support::File::WriteAtomic(path, text);
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error);
    }
}

}  // namespace detail
}  // namespace Sorvex::Core::Model
