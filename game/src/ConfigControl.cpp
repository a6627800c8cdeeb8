#include "Game/Config/ConfigControl.h"

#include <cstdint>
#include <limits>
#include <mutex>
#include <stdexcept>

#include "Engine/Debug.h"
#include "Game/ProcessReset.h"
#include "Support/File.h"

namespace Game {

ConfigControl& ConfigControl::Current() {
    static ConfigControl instance;
    static std::once_flag resetOnce;
    detail::RegisterResetOnce(resetOnce, [] { ConfigControl::Current().clear(); });
    return instance;
}

std::span<const int> ConfigControl::getSwitchReadWriteArr(std::string_view name) const {
    const auto it = _switchArrs.find(name);
    if (it == _switchArrs.end()) return {};
    return it->second;
}

const std::vector<std::string>& ConfigControl::getRemoveKeyArr(std::string_view name) const {
    static const std::vector<std::string> none;
    const auto it = _removeKeys.find(name);
    return it == _removeKeys.end() ? none : it->second;
}

void ConfigControl::setSwitchReadWriteArr(std::string name, std::vector<int> fields) {
    _switchArrs[std::move(name)] = std::move(fields);
    changed();
}

void ConfigControl::setRemoveKeyArr(std::string name, std::vector<std::string> keys) {
    _removeKeys[std::move(name)] = std::move(keys);
    changed();
}

void ConfigControl::load(const nlohmann::json& document) {
    if (!document.is_object())
        throw std::invalid_argument("configuration control: a JSON object is expected");
    decltype(_switchArrs) switches;
    decltype(_removeKeys) removals;
    try {
        if (document.contains("switchReadWrite")) {
            for (const auto& [name, list] : document.at("switchReadWrite").items()) {
                if (!list.is_array())
                    throw std::invalid_argument("configuration control: the switch array of " + name +
                                                " is not an array");
                auto& fields = switches[name];
                for (const auto& n : list) {
                    // Whole numbers only: a fraction, a boolean or a value past 32 bits is a mistake in
                    // the file, not a field number to round or wrap.
                    const bool whole = n.is_number_integer() &&
                                       (n.is_number_unsigned()
                                            ? n.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                            : n.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                  n.get<std::int64_t>() <= std::numeric_limits<int>::max());
                    if (!whole)
                        throw std::invalid_argument("configuration control: the switch array of " + name +
                                                    " holds " + n.dump() + ", not a field number");
                    fields.push_back(n.get<int>());
                }
            }
        }
        if (document.contains("removeKeys")) {
            for (const auto& [name, list] : document.at("removeKeys").items()) {
                if (!list.is_array())
                    throw std::invalid_argument("configuration control: the removal keys of " + name +
                                                " are not an array");
                auto& keys = removals[name];
                for (const auto& key : list)
                    keys.push_back(key.is_string() ? key.get<std::string>() : key.dump());
            }
        }
    } catch (const nlohmann::json::exception& error) {
        throw std::invalid_argument(std::string("configuration control: ") + error.what());
    }
    _switchArrs = std::move(switches);
    _removeKeys = std::move(removals);
    changed();
}

bool ConfigControl::loadFile(const std::filesystem::path& file) {
    try {
        load(nlohmann::json::parse(Support::File::ReadAll(file)));
        return true;
    } catch (const std::exception& error) {
        Engine::Debug::LogError("[ConfigControl] cannot load " + file.string() + ": " + error.what());
        return false;
    }
}

void ConfigControl::clear() {
    _switchArrs.clear();
    _removeKeys.clear();
    changed();
}

}  // namespace Game
