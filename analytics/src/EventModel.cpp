/*
 * Turns analytics events and their parameters into readable text and into the values handed to
 * Firebase. A parameter is a key plus a variant, and the position of the active alternative drives
 * both the type name and the Firebase conversion: 0 is empty, 1 Int64, 2 Double, 3 String and 4
 * Boolean. EventInfo::ToString joins the texts of its parameters, each built from TypeName and
 * ValueText.
 */
#include <string>

#include "Engine/Debug.h"
#include "Platform/Firebase/Parameter.h"
#include "Sorvex/Analysis/EventInfo.h"
#include "Sorvex/Analysis/EventParameter.h"
#include "Sorvex/Analysis/FormatDecimal.h"
#include "Sorvex/Analysis/Platform.h"
#include "Sorvex/Analysis/PrivacyType.h"
#include "Support/DotNet.h"

namespace Sorvex::Analysis {

const char* ToString(Platform platform) noexcept {
    switch (platform) {
        case Platform::Firebase:
            return "Firebase";
        case Platform::Facebook:
            return "Facebook";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer.
    return "Unknown";
}

const char* ToString(PrivacyType type) noexcept {
    switch (type) {
        case PrivacyType::DefaultAgree:
            return "DefaultAgree";
        case PrivacyType::AgreeOrRefused:
            return "AgreeOrRefused";
    }
    return "Unknown";
}

FormatDecimal::FormatDecimal(double value, int decimals) : Text(Support::DotNet::FormatFixed(value, decimals)) {}
FormatDecimal::FormatDecimal(float value, int decimals)
    : Text(Support::DotNet::FormatFixed(static_cast<double>(value), decimals)) {}

// The case numbers follow the order of the alternatives in Value. If that order changed, this
// would still compile and return the wrong names.
std::string_view EventParameter::TypeName() const noexcept {
    switch (Value.index()) {
        case 1:
            return "Int64";
        case 2:
            return "Double";
        case 3:
            return "String";
        case 4:
            return "Boolean";
        default:
            return "None";
    }
}

// An empty value gives an empty text, not a word such as "None".
std::string EventParameter::ValueText() const {
    struct Text {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const { return Support::DotNet::FormatDouble(v); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(bool v) const { return Support::DotNet::FormatBool(v); }
    };
    return std::visit(Text{}, Value);
}

// The key "level" holding the integer 5 gives "level(Int64): 5".
std::string EventParameter::ToString() const {
    std::string text = Key;
    text += '(';
    text += TypeName();
    text += "): ";
    text += ValueText();
    return text;
}

::Platform::Firebase::Parameter EventParameter::ToFirebaseParameter() const {
    // An empty value is sent as the text "null", so its key still shows up in the event. A Boolean
    // lands in the default branch, which logs a warning and sends "Unsupported".
    switch (Value.index()) {
        case 1:
            return {Key, std::get<std::int64_t>(Value)};
        case 2:
            return {Key, std::get<double>(Value)};
        case 3:
            return {Key, std::get<std::string>(Value)};
        case 0:
            return {Key, std::string("null")};
        default:
            Engine::Debug::LogWarning("Firebase.Analytics.Parameter 遇到了预期外的参数 => " + Key + ":" + ValueText());
            return {Key, std::string("Unsupported")};
    }
}

// Two integer parameters give "start => {level(Int64): 5,lives(Int64): 3}", with no space after
// the comma; no parameters give "start => {}".
std::string EventInfo::ToString() const {
    std::string text = EventName;
    text += " => {";
    for (std::size_t i = 0; i < Parameters.size(); ++i) {
        if (i != 0) text += ',';
        text += Parameters[i].ToString();
    }
    text += '}';
    return text;
}

}  // namespace Sorvex::Analysis
