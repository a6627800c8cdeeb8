#pragma once

#include <string>
#include <vector>

namespace Engine {

// The graphics quality levels of the project, lowest first. Main thread.
class QualitySettings {
public:
    static std::vector<std::string> names();
    static int GetQualityLevel();
    // Clamped to the levels there are.
    static void SetQualityLevel(int index);
    // One level down or up; nothing at the ends.
    static void DecreaseLevel();
    static void IncreaseLevel();
    // The host (or a test) sets the project's levels; the current level is clamped into them.
    static void SetNames(std::vector<std::string> names);
};

}  // namespace Engine
