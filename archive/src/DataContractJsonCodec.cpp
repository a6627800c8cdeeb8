/*
 * Parses JSON, appends quoted strings and reports members of the wrong type. Malformed text makes
 * Parse throw nlohmann's own parse_error, not DataContractJsonError.
 */
#include "Foundation/Archive/DataContractJsonCodec.h"

namespace Foundation::Archive {

nlohmann::json DataContractJsonCodec::Parse(std::string_view text) {
    return nlohmann::json::parse(text);
}

void DataContractJsonCodec::AppendString(std::string& out, std::string_view text) {
    // The replace handler writes U+FFFD for invalid UTF-8, where the default one would throw.
    out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void DataContractJsonCodec::Mismatch(std::string_view member, const char* expected) {
    throw DataContractJsonError("The value of '" + std::string(member) + "' is not a " + expected + ".");
}

}  // namespace Foundation::Archive
