#include "Foundation/Settings/DeploymentValues.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Engine/Debug.h"
#include "Engine/GameEngine.h"

namespace Foundation::Settings {

namespace {

struct Cache {
    std::mutex mutex;
    std::optional<DeploymentValues> values;
};

Cache& GetCache() {
    static Cache cache;
    static const bool registered = [] {
        Engine::GameEngine::RegisterProcessReset([] { DeploymentValues::ResetForTests(); });
        return true;
    }();
    (void)registered;
    return cache;
}

void Take(const nlohmann::json& document, const char* key, std::string& field) {
    auto it = document.find(key);
    if (it == document.end()) return;
    if (it->is_string()) {
        field = it->get<std::string>();
    } else {
        Engine::Debug::LogWarning(std::string("Deployment values: \"") + key +
                                  "\" is not text; the default is kept.");
    }
}

}  // namespace

DeploymentValues DeploymentValues::LoadFrom(const std::filesystem::path& file) {
    DeploymentValues values;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Engine::Debug::LogError("Deployment values: cannot open " + file.string() +
                                "; the fake defaults are used.");
        return values;
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Engine::Debug::LogError("Deployment values: " + file.string() +
                                " is not a JSON object; the fake defaults are used.");
        return values;
    }
    Take(document, "termsOfServiceUrl", values.TermsOfServiceUrl);
    Take(document, "privacyPolicyUrl", values.PrivacyPolicyUrl);
    Take(document, "adjustAppToken", values.AdjustAppToken);
    Take(document, "appsFlyerDevKey", values.AppsFlyerDevKey);
    return values;
}

DeploymentValues DeploymentValues::LoadFromEnvironment() {
    const char* file = std::getenv(EnvironmentVariable);
    if (file == nullptr || *file == '\0') return {};
    return LoadFrom(file);
}

DeploymentValues DeploymentValues::Current() {
    auto& cache = GetCache();
    std::lock_guard lock(cache.mutex);
    if (!cache.values) cache.values = LoadFromEnvironment();
    return *cache.values;
}

void DeploymentValues::ResetForTests() {
    auto& cache = GetCache();
    std::lock_guard lock(cache.mutex);
    cache.values.reset();
}

}  // namespace Foundation::Settings
