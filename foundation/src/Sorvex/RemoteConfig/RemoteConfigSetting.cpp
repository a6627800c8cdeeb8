/*
 * Gives the remote config settings their typed values and their printed form. A local default
 * stores a field per type, and Value returns the one its ValueType selects. ValueText turns that
 * into text, ToString puts the key in front, and the settings object prints one such line per
 * entry of its list.
 */
#include "Sorvex/RemoteConfig/Setting/RemoteConfigSetting.h"

#include <stdexcept>
#include <string>

#include "Support/DotNet.h"
#include "TimeText.h"

namespace Sorvex::RemoteConfig::Setting {

ConfigValue::Variant ConfigValue::Value() const {
    switch (ValueType) {
        case Setting::ValueType::String:
            return LocalValueString;
        case Setting::ValueType::Long:
            return LocalValueLong;
        case Setting::ValueType::Double:
            return LocalValueDouble;
        case Setting::ValueType::Bool:
            return LocalValueBool;
    }
    // Reached when ValueType holds a number outside the four enumerators; ValueText and ToString
    // pass the exception on.
    throw std::out_of_range(
        "Specified argument was out of the range of valid values. (Parameter 'ValueType')");
}

std::string ConfigValue::ValueText() const {
    // std::visit picks the overload by the type held, so a bool prints as True and not as 1.
    struct Text {
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(std::int64_t number) const { return std::to_string(number); }
        std::string operator()(double number) const { return Support::DotNet::FormatDouble(number); }
        std::string operator()(bool flag) const { return Support::DotNet::FormatBool(flag); }
    };
    return std::visit(Text{}, Value());
}

std::string ConfigValue::ToString() const {
    return Key + " = " + ValueText();
}

TimeSpan RemoteConfigSetting::CacheExpirationTimeSpan() const {
    // Half an hour gives 18,000,000,000 ticks. NaN or a span that is too long throws, and ToString
    // below then throws too.
    return TimeSpan(detail::TicksFromHours(CacheExpiration));
}

std::string RemoteConfigSetting::ToString() const {
    std::string text = PackageModuleSettings::ToString();
    text += "\nFirebaseEnable: ";
    text += Support::DotNet::FormatBool(FirebaseEnable);
    text += "\n CacheExpiration: ";
    text += Support::DotNet::FormatDouble(CacheExpiration);
    text += "\n CacheExpirationTimeSpan: ";
    text += detail::FormatTimeSpan(CacheExpirationTimeSpan().count());
    text += "\n ConfigList: \n";
    for (std::size_t i = 0; i < ConfigList.size(); ++i) {
        // The break goes before every entry but the first, so the text does not end in an empty
        // line.
        if (i != 0) text += '\n';
        text += ConfigList[i].ToString();
    }
    return text;
}

}  // namespace Sorvex::RemoteConfig::Setting
