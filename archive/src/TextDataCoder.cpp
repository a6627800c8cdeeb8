/*
 * Converts nullable text to and from UTF-8 record bytes, repairing ill-formed input in both
 * directions. Encoding takes two steps that must agree: EncodedSize gives the buffer length, then
 * EncodeTo fills exactly that many bytes.
 */
#include "Foundation/Archive/TextDataCoder.h"

#include <stdexcept>
#include <string_view>

#include "RecordBytes.h"
#include "Utf8.h"

namespace Foundation::Archive {
namespace {

const std::string& Require(const Text& value) {
    // Null throws, while an empty text is valid and encodes to zero bytes.
    if (!value) throw std::invalid_argument("Value cannot be null.");
    return *value;
}

}  // namespace

std::vector<uint8_t> TextDataCoder::Encode(const Text& value) const {
    std::vector<uint8_t> bytes(EncodedSize(value));
    EncodeTo(value, bytes.data());
    return bytes;
}

Text TextDataCoder::Decode(std::span<const uint8_t> data, int32_t offset, int32_t dataLength) const {
    // Runs before the pointer is formed, so a negative or overlong range throws std::out_of_range.
    RecordBytes::Require(data.size(), offset, dataLength);
    return Utf8::Sanitize(std::string_view(reinterpret_cast<const char*>(data.data()) + offset, dataLength));
}

bool TextDataCoder::ValueEquals(const Text& b1, const Text& b2) const {
    return b1 == b2;
}

std::size_t TextDataCoder::EncodedSize(const Text& value) {
    return Utf8::SanitizedSize(Require(value));
}

void TextDataCoder::EncodeTo(const Text& value, uint8_t* out) {
    Utf8::SanitizeTo(Require(value), out);
}

}  // namespace Foundation::Archive
