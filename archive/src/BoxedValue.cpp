/*
 * Compares and hashes the value held in a variant so that equal values also hash alike. Equality
 * demands the same alternative first, then sends floats and doubles to FloatEquals; GetHashCode
 * visits the alternative and picks the matching hash. FloatEquals and the two floating-point
 * hashes must change together.
 */
#include "Foundation/Archive/BoxedValue.h"

#include <bit>
#include <cmath>
#include <stdexcept>

namespace Foundation::Archive {
namespace {

// The runtime's own equality of boxed floats: NaN equals NaN, and 0 equals -0.
template <typename F>
bool FloatEquals(F a, F b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

int32_t HashOf(float value) {
    // Subtracting 1 lets one comparison catch both zeros and NaNs. 0 wraps to 0xFFFFFFFF, which
    // masks to 0x7FFFFFFF and passes; NaN 0x7FC00000 gives 0x7FBFFFFF and passes too; infinity
    // 0x7F800000 gives 0x7F7FFFFF and keeps its bits.
    uint32_t bits = std::bit_cast<uint32_t>(value);
    // All NaNs and both zeros hash alike, matching FloatEquals.
    if (((bits - 1) & 0x7FFFFFFFu) >= 0x7F800000u) bits &= 0x7F800000u;
    return static_cast<int32_t>(bits);
}

int32_t HashOf(double value) {
    uint64_t bits = std::bit_cast<uint64_t>(value);
    if (((bits - 1) & 0x7FFFFFFFFFFFFFFFull) >= 0x7FF0000000000000ull) bits &= 0x7FF0000000000000ull;
    return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}

int32_t HashOf(int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    // Folds the high half into the low one: 1 hashes to 1, and -1 to 0 because both halves are
    // 0xFFFFFFFF.
    return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}

// FNV-1a: stable across runs, unlike a randomised string hash.
template <typename Range>
int32_t HashOfBytes(const Range& range) {
    uint32_t hash = 2166136261u;
    for (auto c : range) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

}  // namespace

void ThrowInvalidCast() {
    throw std::invalid_argument("Specified cast is not valid.");
}

bool operator==(const BoxedValue& a, const BoxedValue& b) {
    // An int32 1 and an int64 1 are therefore different values.
    if (a.value_.index() != b.value_.index()) return false;
    // The variant's own comparison would make NaN unequal to itself, so floating-point types are
    // handled before it.
    if (auto* x = std::get_if<float>(&a.value_)) return FloatEquals(*x, std::get<float>(b.value_));
    if (auto* x = std::get_if<double>(&a.value_)) return FloatEquals(*x, std::get<double>(b.value_));
    return a.value_ == b.value_;
}

int32_t BoxedValue::GetHashCode() const {
    struct Hasher {
        int32_t operator()(std::monostate) const { return 0; }
        int32_t operator()(bool v) const { return v ? 1 : 0; }
        int32_t operator()(int32_t v) const { return v; }
        int32_t operator()(float v) const { return HashOf(v); }
        int32_t operator()(int64_t v) const { return HashOf(v); }
        int32_t operator()(double v) const { return HashOf(v); }
        int32_t operator()(const std::string& v) const { return HashOfBytes(v); }
        int32_t operator()(const std::vector<uint8_t>& v) const { return HashOfBytes(v); }
    };
    return std::visit(Hasher{}, value_);
}

}  // namespace Foundation::Archive
