/*
 * Loads files below the configured resources folder as text assets, looked up by a relative name
 * with or without its extension. Load does the lookup and the read at once, while LoadAsync hands
 * out a request that waits a set number of frames and then goes through the same Load. A name that
 * can't be resolved or read gives null.
 */
#include "Engine/Resources.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <vector>

#include "Engine/GameEngine.h"
#include "Engine/TextAsset.h"
#include "EngineState.h"
#include "Support/File.h"

namespace Engine {

namespace {

// A resource name is relative and stays inside the resources folder.
std::optional<std::filesystem::path> RelativeName(std::string_view path) {
    if (path.empty()) return std::nullopt;
    std::filesystem::path relative(path);
    if (relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    for (const auto& part : relative) {
        // Any ".." part is refused, even where the path would end up inside the folder, as in
        // a/../b.
        if (part == "..") return std::nullopt;
    }
    return relative;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    try {
        return Support::File::ReadAll(file);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::shared_ptr<Object> Resources::Load(std::string_view path) {
    const auto& options = detail::RequireMainThread("Resources.Load").Options();
    if (options.resourcesPath.empty()) return nullptr;
    const auto relative = RelativeName(path);
    if (!relative) return nullptr;
    const std::filesystem::path base = options.resourcesPath / *relative;
    std::error_code ec;
    std::filesystem::path found;
    // An exact file name wins; the folder is scanned only when there is no such file.
    if (std::filesystem::is_regular_file(base, ec)) {
        found = base;
    } else {
        // The engine names resources without their extension: take the first file (in name order)
        // whose name without extension matches.
        const auto folder = base.parent_path();
        const auto stem = base.filename();
        std::vector<std::filesystem::path> matches;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const auto& file = it->path();
            // stem() drops the last extension only, so menu.v2 finds menu.v2.txt but not menu.txt.
            if (it->is_regular_file(ec) && file.has_extension() && file.stem() == stem)
                matches.push_back(file);
        }
        if (matches.empty()) return nullptr;
        // Directory order is unspecified, so sorting keeps the choice repeatable: with icon.json
        // and icon.txt present, icon loads icon.json.
        std::sort(matches.begin(), matches.end());
        found = matches.front();
    }
    auto content = ReadFile(found);
    if (!content) return nullptr;
    return std::make_shared<TextAsset>(found.stem().string(), std::move(*content));
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path) {
    auto& impl = detail::RequireMainThread("Resources.LoadAsync").Internals();
    auto request = std::make_shared<ResourceRequest>(std::string(path));
    request->CompleteAfterFrames(impl.resourceLoadFrames);
    return request;
}

void Resources::SetLoadFrames(int frames) {
    // A negative count is stored as 0.
    GameEngine::Get().Internals().resourceLoadFrames = std::max(frames, 0);
}

int Resources::LoadFrames() {
    return GameEngine::Get().Internals().resourceLoadFrames;
}

void ResourceRequest::OnComplete() {
    asset_ = Resources::Load(path_);
}

}  // namespace Engine
