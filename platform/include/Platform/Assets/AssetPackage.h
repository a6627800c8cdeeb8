#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Assets/AssetHandle.h"
#include "Platform/Assets/AssetInfo.h"
#include "Platform/Assets/AssetScript.h"

namespace Platform::Assets {

// A named package of assets with its catalogue. The catalogue comes from a JSON manifest:
//   {"assets": [{"guid": "...", "name": "...", "tags": ["..."], "type": "GameObject",
//                "children": ["..."]}, {"guid": "...", "type": "TextAsset", "text": "..."}]}
// Main thread.
class AssetPackage {
public:
    explicit AssetPackage(std::string name) : name_(std::move(name)) {}

    const std::string& PackageName() const noexcept { return name_; }

    // Replaces the catalogue. std::invalid_argument (nothing changed) when the manifest is not of the
    // form above: a GUID missing or repeated, an unknown type.
    void LoadManifest(const nlohmann::json& manifest);
    // False (with a console error) when the file cannot be read or is not a valid manifest.
    bool LoadManifestFile(const std::filesystem::path& file);

    // The entry of the GUID; an invalid entry with its Error when there is none.
    AssetInfo GetAssetInfoByGUID(std::string_view guid) const;
    // Every entry carrying the tag, in catalogue order.
    std::vector<AssetInfo> GetAssetInfos(std::string_view tag) const;

    // Starts a load. An invalid entry gives a handle that fails at its completion with the entry's
    // error.
    std::shared_ptr<AssetHandle> LoadAssetAsync(const AssetInfo& info);

    // --- the stand-in's controls ---
    void Script(const std::string& guid, AssetScript script);

private:
    struct Entry {
        AssetInfo info;
        std::vector<std::string> children;
        std::string text;
    };
    const Entry* Find(std::string_view guid) const;

    std::string name_;
    std::vector<Entry> entries_;
    std::map<std::string, AssetScript, std::less<>> scripts_;
};

}  // namespace Platform::Assets
