#pragma once

#include <cstdint>

namespace Sorvex::Extension {

// The one random source of the value and core event extensions (extra shots, the debug eCPM amount).
// Seeded from the system unless a test seeds it. Any thread.
class ExtensionRandom {
public:
    // Uniform in [0, 1].
    static float Value();
    // Uniform in [min, max].
    static double Range(double min, double max);
    static void Seed(std::uint64_t seed);
};

}  // namespace Sorvex::Extension
