#pragma once

namespace Game {

// Two constant groups of the game's engine library, kept under their own (meaningless) names.
struct ConstGroupA {
    static constexpr int A1 = 1;
    static constexpr int A2 = 2;
    static constexpr int A3 = 3;
    static constexpr int A4 = 4;
    static constexpr int A5 = 5;
    static constexpr int A6 = 6;

    // True for A3 and A6; the two predicates answer the same.
    static constexpr bool check(int value) noexcept { return value == A3 || value == A6; }
    static constexpr bool checkAlso(int value) noexcept { return check(value); }
};

struct ConstGroupB {
    static constexpr int B1 = 1;
    static constexpr int B2 = 2;
    static constexpr int B3 = 3;
    static constexpr int B4 = 4;
    static constexpr int B5 = 5;
    static constexpr int B6 = 6;
    static constexpr int B7 = 7;
    static constexpr int B8 = 8;
    static constexpr int B9 = 9;
    static constexpr int B10 = 10;
    static constexpr int B11 = 11;
};

}  // namespace Game
