/*
 * Repairs UTF-8 by passing well-formed runs through and substituting U+FFFD for ill-formed pieces.
 * Scan holds the decoding rules and hands its pieces to a callback, so measuring, filling a buffer
 * and building a string agree on the length. SanitizedSize and Sanitize try IsAscii first and skip
 * the scan when it succeeds.
 */
#include "Utf8.h"

#include <cstring>

namespace Foundation::Archive::Utf8 {
namespace {

constexpr char Replacement[] = "\xEF\xBF\xBD";
constexpr std::size_t ReplacementSize = 3;

// Calls emit(data, size) for each well-formed run and for each replacement character.
template <typename Emit>
void Scan(std::string_view text, Emit&& emit) {
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    const std::size_t n = text.size();
    std::size_t runStart = 0;
    std::size_t i = 0;
    auto replace = [&](std::size_t badStart, std::size_t badEnd) {
        // Flushes the good bytes still pending before the bad ones; runStart then moves past the
        // bad ones so that the next run leaves them out.
        if (badStart > runStart) emit(text.data() + runStart, badStart - runStart);
        emit(Replacement, ReplacementSize);
        runStart = badEnd;
    };
    while (i < n) {
        // Most keys and texts are ASCII: step over eight such bytes at a time.
        if (n - i >= 8) {
            uint64_t word;
            // Copying avoids an unaligned read, and since the mask tests the top bit of all eight
            // bytes, the host's byte order does not matter.
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const uint8_t lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int need = 0;
        uint8_t lo = 0x80;  // allowed range of the first continuation byte
        uint8_t hi = 0xBF;
        // C0 and C1 could only begin overlong forms, so they drop to the last branch together with
        // stray continuation bytes and F5 to FF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            need = 1;
        } else if (lead == 0xE0) {
            // A second byte below A0 would give a value under U+0800, which has a shorter
            // encoding.
            need = 2, lo = 0xA0;
        } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
            need = 2;
        } else if (lead == 0xED) {
            need = 2, hi = 0x9F;  // no surrogates
        } else if (lead == 0xF0) {
            need = 3, lo = 0x90;
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            need = 3;
        } else if (lead == 0xF4) {
            need = 3, hi = 0x8F;  // nothing above U+10FFFF
        } else {
            replace(i, i + 1);
            i += 1;
            continue;
        }
        std::size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < need; ++k, ++j) {
            const uint8_t min = k == 0 ? lo : 0x80;
            const uint8_t max = k == 0 ? hi : 0xBF;
            if (j >= n || p[j] < min || p[j] > max) {
                ok = false;
                break;
            }
        }
        // The byte that broke the sequence is not consumed, since it may start a character itself.
        // E2 82 41 stops with j at 41: E2 82 becomes one replacement and 41 is kept.
        if (!ok) replace(i, j);
        i = j;
    }
    if (n > runStart) emit(text.data() + runStart, n - runStart);
}

// Whether every byte is below 0x80, 32 bytes per step: most keys and texts are ASCII, and for them
// the check is all the work there is.
bool IsAscii(std::string_view text) {
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    const std::size_t n = text.size();
    constexpr uint64_t high = 0x8080808080808080ULL;
    std::size_t i = 0;
    for (; n - i >= 32; i += 32) {
        uint64_t w[4];
        std::memcpy(w, p + i, 32);
        if (((w[0] | w[1] | w[2] | w[3]) & high) != 0) return false;
    }
    uint64_t rest = 0;
    for (; n - i >= 8; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        rest |= w;
    }
    // Each leftover byte lands in the lowest byte of rest, whose top bit high also covers.
    for (; i < n; ++i) rest |= p[i];
    return (rest & high) == 0;
}

}  // namespace

std::size_t SanitizedSize(std::string_view text) {
    if (IsAscii(text)) return text.size();
    std::size_t size = 0;
    Scan(text, [&](const char*, std::size_t count) { size += count; });
    return size;
}

void SanitizeTo(std::string_view text, uint8_t* out) {
    Scan(text, [&](const char* data, std::size_t count) {
        std::memcpy(out, data, count);
        out += count;
    });
}

std::string Sanitize(std::string_view text) {
    if (IsAscii(text)) return std::string(text);
    std::string result;
    // Only a starting size: one bad byte grows to three, so the result can be longer than the
    // text.
    result.reserve(text.size());
    Scan(text, [&](const char* data, std::size_t count) { result.append(data, count); });
    return result;
}

}  // namespace Foundation::Archive::Utf8
