/*
 * Holds the asset list of one package and turns entries into load handles. LoadManifest checks and
 * replaces the list, lookups return copies of the asset information, and LoadAssetAsync builds the
 * asset at once but lets the handle complete some frames later. Scripts set per GUID can delay a
 * load or make it fail. Problems with a load surface through the handle and not as exceptions.
 */
#include "Platform/Assets/AssetPackage.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "Engine/Debug.h"
#include "Engine/TextAsset.h"
#include "Platform/Assets/AssetBundles.h"
#include "Platform/Assets/PrefabAsset.h"
#include "Support/File.h"
#include "common/Delivery.h"

namespace Platform::Assets {

// Matches the whole tag exactly, including case.
bool AssetInfo::HasTag(const std::string& tag) const {
    return std::find(Tags.begin(), Tags.end(), tag) != Tags.end();
}

namespace {

// A missing key gives an empty list, while a key of another kind throws. An element that is not a
// string throws a JSON exception, which LoadManifest converts.
std::vector<std::string> Texts(const nlohmann::json& item, const char* key) {
    std::vector<std::string> out;
    if (!item.contains(key)) return out;
    const auto& list = item.at(key);
    if (!list.is_array())
        throw std::invalid_argument(std::string("asset manifest: \"") + key + "\" must be an array");
    for (const auto& text : list) out.push_back(text.get<std::string>());
    return out;
}

}  // namespace

// Builds the new list aside and installs it only when every item has passed, so a bad manifest
// throws and leaves the earlier entries untouched. A good one replaces them; nothing is merged.
void AssetPackage::LoadManifest(const nlohmann::json& manifest) {
    if (!manifest.is_object() || !manifest.contains("assets") || !manifest.at("assets").is_array()) {
        throw std::invalid_argument("asset manifest: an object with an \"assets\" array is expected");
    }
    std::vector<Entry> entries;
    std::set<std::string> guids;
    try {
        for (const auto& item : manifest.at("assets")) {
            Entry entry;
            entry.info.PackageName = name_;
            // The only required field. An item with just guid "a1" becomes a GameObject named "a1"
            // with no tags or children.
            entry.info.GUID = item.at("guid").get<std::string>();
            entry.info.Name = item.value("name", entry.info.GUID);
            entry.info.Type = item.value("type", std::string("GameObject"));
            entry.info.Tags = Texts(item, "tags");
            entry.children = Texts(item, "children");
            entry.text = item.value("text", std::string());
            if (entry.info.GUID.empty()) throw std::invalid_argument("asset manifest: an empty guid");
            // insert reports false for a GUID already seen. Uniqueness is what lets Find stop at
            // the first match.
            if (!guids.insert(entry.info.GUID).second) {
                throw std::invalid_argument("asset manifest: guid " + entry.info.GUID + " appears twice");
            }
            if (entry.info.Type != "GameObject" && entry.info.Type != "TextAsset") {
                throw std::invalid_argument("asset manifest: unknown type " + entry.info.Type);
            }
            entries.push_back(std::move(entry));
        }
    } catch (const nlohmann::json::exception& error) {
        throw std::invalid_argument(std::string("asset manifest: ") + error.what());
    }
    entries_ = std::move(entries);
    AssetBundles::Journal().Record("LoadManifest", {{"package", name_}, {"assets", entries_.size()}});
}

// Unlike LoadManifest it does not throw for an unreadable file, broken JSON or a rejected
// manifest: it logs, returns false and keeps the previous entries.
bool AssetPackage::LoadManifestFile(const std::filesystem::path& file) {
    try {
        LoadManifest(nlohmann::json::parse(Support::File::ReadAll(file)));
        return true;
    } catch (const std::exception& error) {
        Engine::Debug::LogError("[AssetBundles] cannot load the manifest " + file.string() + ": " +
                                error.what());
        return false;
    }
}

// The pointer refers into entries_, so it must not be kept across a LoadManifest.
const AssetPackage::Entry* AssetPackage::Find(std::string_view guid) const {
    for (const Entry& entry : entries_) {
        if (entry.info.GUID == guid) return &entry;
    }
    return nullptr;
}

// An unknown GUID gives an info with its Error filled in. Passing that on to LoadAssetAsync yields
// a handle that fails with the same text.
AssetInfo AssetPackage::GetAssetInfoByGUID(std::string_view guid) const {
    AssetBundles::Journal().Record("GetAssetInfo", {{"package", name_}, {"guid", std::string(guid)}});
    if (const Entry* entry = Find(guid)) return entry->info;
    AssetInfo missing;
    missing.PackageName = name_;
    missing.Error = "no asset with GUID " + std::string(guid) + " in package " + name_;
    return missing;
}

std::vector<AssetInfo> AssetPackage::GetAssetInfos(std::string_view tag) const {
    AssetBundles::Journal().Record("GetAssetInfos", {{"package", name_}, {"tag", std::string(tag)}});
    std::vector<AssetInfo> out;
    for (const Entry& entry : entries_) {
        if (entry.info.HasTag(std::string(tag))) out.push_back(entry.info);
    }
    return out;
}

// Picks the outcome in a fixed order: unknown asset, scripted error, then the asset itself. A
// script can therefore delay an unknown asset but not replace its error. The script is read now,
// so later changes affect only later loads.
std::shared_ptr<AssetHandle> AssetPackage::LoadAssetAsync(const AssetInfo& info) {
    AssetScript script;
    if (const auto it = scripts_.find(info.GUID); it != scripts_.end()) script = it->second;
    const Entry* entry = info.IsInvalid() ? nullptr : Find(info.GUID);
    std::string error;
    std::shared_ptr<Engine::Object> asset;
    if (entry == nullptr) {
        error = info.Error.empty() ? "no asset with GUID " + info.GUID + " in package " + name_ : info.Error;
    } else if (script.error) {
        error = *script.error;
    } else if (entry->info.Type == "TextAsset") {
        asset = std::make_shared<Engine::TextAsset>(entry->info.Name, entry->text);
    } else {
        // Any type other than TextAsset is a GameObject here, because LoadManifest rejects the
        // rest.
        asset = std::make_shared<PrefabAsset>(entry->info.Name, entry->children);
    }
    AssetBundles::Journal().Record("LoadAssetAsync",
                                   {{"package", name_}, {"guid", info.GUID}, {"frames", script.frames}});
    auto handle =
        std::make_shared<AssetHandle>(info, std::move(asset), std::move(error), AssetBundles::Generation());
    // The task holds the handle weakly, so a caller that drops its last reference before the
    // frames have passed cancels the completion, and the handlers never run.
    std::weak_ptr<AssetHandle> weak = handle;
    detail::DeliverAfterFrames(script.frames, DeliveryThread::Main, [weak] {
        if (auto strong = weak.lock()) strong->CompleteNow();
    });
    return handle;
}

// Replaces an earlier script for the GUID. The GUID is not checked against the manifest, so a
// script may be set before the manifest is loaded, and it survives a reload.
void AssetPackage::Script(const std::string& guid, AssetScript script) {
    scripts_[guid] = std::move(script);
}

}  // namespace Platform::Assets
