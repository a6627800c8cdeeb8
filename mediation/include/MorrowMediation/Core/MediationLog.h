#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Foundation/IO/LogBuilder.h"

namespace MorrowMediation::Request {
class RequestContext;
class AdStepRecord;
}  // namespace MorrowMediation::Request
namespace MorrowMediation::Api {
inline namespace Model {
class AdValue;
}
}  // namespace MorrowMediation::Api

namespace MorrowMediation::Core {

// The one log of the ad-mediation engine: on in development builds (the controller's DebugBuild) or
// once forced on. Lines go to the native client factory's log adapters for the tag "Mediation" and
// the separator "::"; each line is written, with the adapter's composed tag ("Mediation::d"), to the
// engine's console. Any thread.
class MediationLog {
public:
    static constexpr const char* Tag = "Mediation";
    static constexpr const char* Separator = "::";
    static constexpr const char* RequestTag = "ads";
    static constexpr const char* DebugTag = "d";
    static constexpr const char* ErrorTag = "e";

    static bool IsEnabled();
    static bool ForcedOn() noexcept;
    static void ForceOn() noexcept;

    static void Info(std::string_view text);
    static void Debug(std::string_view text);
    static void Warn(std::string_view text);
    static void Error(std::string_view text);
    // An information line with the tag "ads" (the request lines).
    static void Request(std::string_view text);
    // The request line "{prefix}: ==> {step} # { Id=.., PlacementId=.., AdFormat=.. ... }" (only while
    // enabled); without a record value, a value of 0 or less shows the unit's configured price.
    static void LogRequest(std::string_view prefix, std::string_view step, const Request::RequestContext* context,
                           const Request::AdStepRecord* record, double value, const Api::AdValue* adValue,
                           const class IAdError* error);

    // The builder over the factory's adapters, made at first use.
    static std::shared_ptr<Foundation::IO::LogBuilder> Logger();

    static void ResetForTests();

private:
    static void Write(int priority, std::string_view tag, std::string_view text);
};

}  // namespace MorrowMediation::Core
