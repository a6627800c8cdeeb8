#pragma once

#include <string>
#include <vector>

namespace Platform::Assets {

// One entry of a package's catalogue. An entry looked up by an unknown GUID is invalid and carries
// the reason in Error.
struct AssetInfo {
    std::string PackageName;
    std::string GUID;
    std::string Name;
    std::vector<std::string> Tags;
    std::string Type;  // "GameObject" (a template to instantiate) or "TextAsset"
    std::string Error;

    bool IsInvalid() const noexcept { return GUID.empty(); }
    bool HasTag(const std::string& tag) const;
};

}  // namespace Platform::Assets
