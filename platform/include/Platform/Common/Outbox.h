#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform {

// Where the stand-ins write what would have reached the outside services, one JSON line per call, in
// "<folder>/<service>.jsonl" (e.g. outbox/firebase.jsonl), so a person can read it after a demo run.
// Off unless enabled; tests leave it off.
class Outbox {
public:
    // Creates the folder; later lines go there. Typically persistentDataPath / "outbox".
    static void Enable(const std::filesystem::path& folder);
    static void Disable() noexcept;
    static std::optional<std::filesystem::path> Folder();

    // Appends one line to the service's file; a write failure is reported on stderr and dropped,
    // since the outbox is only a record for people.
    static void Append(std::string_view service, const nlohmann::json& line);
    static std::filesystem::path FileOf(const std::filesystem::path& folder, std::string_view service);
};

}  // namespace Platform
