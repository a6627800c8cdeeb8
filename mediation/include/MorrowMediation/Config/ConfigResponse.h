#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/JsonUtility.h"
#include "MorrowMediation/Config/ConfigData.h"

namespace MorrowMediation::Config {

// The configuration document as the endpoint answers it; status "ok" on success.
struct ConfigResponse {
    std::string status;
    std::int32_t errno_ = 0;
    std::optional<ConfigData> data;

    const std::string& Status() const noexcept { return status; }
    std::int32_t Errno() const noexcept { return errno_; }
    const std::optional<ConfigData>& Data() const noexcept { return data; }

    // The document of a text, nothing when the text holds none; text that is not a JSON object raises
    // Engine::JsonException.
    static std::optional<ConfigResponse> Parse(std::string_view text);
};
SORVEX_SERIALIZABLE(ConfigResponse, status, (errno_, "errno"), data)

}  // namespace MorrowMediation::Config
