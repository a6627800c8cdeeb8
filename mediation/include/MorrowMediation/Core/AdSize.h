#pragma once

#include <cstdint>
#include <string>

namespace MorrowMediation::Core {

// A banner size in density-independent pixels. Two sizes are equal when they are of the same class
// and have the same width and height.
class AdSize {
public:
    AdSize(std::int32_t width, std::int32_t height) : Width(width), Height(height) {}
    virtual ~AdSize() = default;
    AdSize(const AdSize&) = default;
    AdSize& operator=(const AdSize&) = default;

    static const AdSize& Banner();           // 320 x 50
    static const AdSize& Leaderboard();      // 728 x 90
    static const AdSize& MediumRectangle();  // 300 x 250

    bool Equals(const AdSize& other) const;
    // ((Width xor 781) x 11) xor Height, wrapping at 32 bits.
    std::int32_t GetHashCode() const;
    // "320x50"
    std::string ToString() const;

    bool IsBannerOrLeaderboard() const;
    bool IsMediumRectangle() const;
    // Any of the three shared sizes.
    bool IsStandard() const;

    friend bool operator==(const AdSize& a, const AdSize& b) { return a.Equals(b); }

    std::int32_t Width;
    std::int32_t Height;
};

// Null-aware equality of two optional references: two empty ones are equal.
bool SizeEquals(const AdSize* a, const AdSize* b);

}  // namespace MorrowMediation::Core
