#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace MorrowMediation::Core {

class MediationUtils {
public:
    // The kind is CsV10 1026 or CsV11 1028.
    static bool IsCsV10OrV11(std::int32_t kind);
    // In the editor, a non-empty text wrapped in colour markup ("#FFFFFF" by default); elsewhere as is.
    static std::string Colored(std::string_view text, std::string_view colour = "#FFFFFF");
    // Copies the files of source into target (created); an existing target file is an error. A
    // missing source raises "Source directory not found: " + its full path.
    static void CopyDirectory(const std::filesystem::path& source, const std::filesystem::path& target,
                              bool recursive);
    // truncate(dpi / 160 x dp + 0.5) x R / S: R 1920 over the screen height when vertical, else 1080
    // over the width. An infinite intermediate counts as -2147483648.
    static float DpToReferencePixels(float dp, bool vertical);
    // Whether the editor is building a player. The simulated editor has no build pipeline: false.
    static bool IsBuildingPlayer();
};

}  // namespace MorrowMediation::Core
