#pragma once

#include <string>
#include <vector>

#include "Engine/JsonUtility.h"

namespace Sorvex::Extension::Tag {

// The archived labels ("S_Label_Container").
struct LabelContainer {
    std::vector<std::string> labels;
};
SORVEX_SERIALIZABLE(LabelContainer, labels)

// The labels the user has earned, kept in memory and in a JSON archive. A label sent before the archive
// was read is held as pending and merged once it has been. Main thread only.
class DynamicTagHandler {
public:
    static constexpr const char* ArchiveName = "S_Label_Container";

    DynamicTagHandler() = delete;

    // Reads the archive in the background; returns at once.
    static void Start();
    // True only when the label was new and the container ready (a save is then started).
    static bool SendTag(const std::string& label);
    static bool HasLabel(const std::string& label);
    // Forgets every label and empties the archive.
    static void Clear();
    static void Save();
    static bool IsReady();
};

}  // namespace Sorvex::Extension::Tag
