#include <nlohmann/json.hpp>

#include "Engine/JsonUtility.h"
#include "MorrowMediation/Core/AdClientResult.h"
#include "MorrowMediation/Core/AdError.h"
#include "MorrowMediation/Core/AdErrorCode.h"
#include "MorrowMediation/Core/AdFailure.h"

namespace MorrowMediation::Core {

std::optional<std::string> MemberName(std::int32_t code) {
    switch (static_cast<AdErrorCode>(code)) {
        case AdErrorCode::NotInitMediation:
            return "NotInitMediation";
        case AdErrorCode::NoMatchedController:
            return "NoMatchedController";
        case AdErrorCode::ByAllPlatformFailed:
            return "ByAllPlatformFailed";
        case AdErrorCode::ByStopLoadInvalidated:
            return "ByStopLoadInvalidated";
        case AdErrorCode::ByEmptyGroup:
            return "ByEmptyGroup";
        case AdErrorCode::ByEmptyAdConfig:
            return "ByEmptyAdConfig";
        case AdErrorCode::ByNoCacheWhenTrigger:
            return "ByNoCacheWhenTrigger";
        case AdErrorCode::ByCancelRequested:
            return "ByCancelRequested";
        case AdErrorCode::ByTimeout:
            return "ByTimeout";
        case AdErrorCode::ByPlatformLoadFailed:
            return "ByPlatformLoadFailed";
        case AdErrorCode::ByCancelWithUser:
            return "ByCancelWithUser";
        case AdErrorCode::MayBeTriggeredFromBackground:
            return "MayBeTriggeredFromBackground";
        case AdErrorCode::BySdkNotInitializedBecauseOfUmp:
            return "BySdkNotInitializedBecauseOfUmp";
        case AdErrorCode::BySdkNotInitializeComplete:
            return "BySdkNotInitializeComplete";
        case AdErrorCode::DelayOrMissingCloseCallback:
            return "DelayOrMissingCloseCallback";
    }
    return std::nullopt;
}

std::string NameOrNumber(std::int32_t code) {
    if (auto name = MemberName(code)) return *name;
    return std::to_string(code);
}

namespace {
std::string CodeMessageText(std::int32_t code, const std::string& message) {
    return std::to_string(code) + ":<" + message + ">";
}
}  // namespace

AdClientResult::AdClientResult(std::int32_t code) : code_(code), message_(NameOrNumber(code)) {}

std::string AdClientResult::ToString() const {
    return CodeMessageText(code_, message_);
}

AdFailure::AdFailure(std::int32_t code) : code_(code), message_(NameOrNumber(code)) {}

std::string AdFailure::ToString() const {
    return CodeMessageText(code_, message_);
}

AdError AdError::FromJson(std::string_view json) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        throw Engine::JsonException(e.what());
    }
    if (!document.is_object()) throw Engine::JsonException("JSON must represent an object type.");
    std::int32_t code = 0;
    std::string message;
    if (const auto c = document.find("code"); c != document.end() && c->is_number_integer()) {
        code = c->get<std::int32_t>();
    }
    if (const auto m = document.find("message"); m != document.end() && m->is_string()) {
        message = m->get<std::string>();
    }
    return {code, std::move(message)};
}

std::string AdError::ToString() const {
    return "code: " + std::to_string(code_) + ", message: " + message_;
}

}  // namespace MorrowMediation::Core
