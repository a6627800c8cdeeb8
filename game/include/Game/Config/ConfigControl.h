#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Game {

// The game's configuration control: per table name, the switch array (the field numbers a record
// writes and reads, in that order) and the keys to remove after loading. Read from a JSON file:
//   {"switchReadWrite": {"battle": [1, 2, 7]}, "removeKeys": {"battle": ["3"]}}
// One process-wide instance (Current), set up on the main thread before tables are written or read,
// then read from any thread; it is cleared when an engine ends.
class ConfigControl {
public:
    static ConfigControl& Current();

    // The field numbers for the table; empty when it has none.
    std::span<const int> getSwitchReadWriteArr(std::string_view name) const;
    // The keys to remove from the table; empty when it has none.
    const std::vector<std::string>& getRemoveKeyArr(std::string_view name) const;

    void setSwitchReadWriteArr(std::string name, std::vector<int> fields);
    void setRemoveKeyArr(std::string name, std::vector<std::string> keys);

    // Replaces everything. std::invalid_argument (nothing changed) when the document is not of the
    // form above.
    void load(const nlohmann::json& document);
    // False (with an error line) when the file cannot be read or is not valid.
    bool loadFile(const std::filesystem::path& file);
    void clear();

    // Changes at every modification of any instance: lets records cache a looked-up switch array.
    static std::uint64_t generation() noexcept { return s_generation.load(std::memory_order_acquire); }

private:
    static void changed() noexcept { s_generation.fetch_add(1, std::memory_order_acq_rel); }

    std::map<std::string, std::vector<int>, std::less<>> _switchArrs;
    std::map<std::string, std::vector<std::string>, std::less<>> _removeKeys;
    static inline std::atomic<std::uint64_t> s_generation{1};
};

// A record type's switch array, looked up again only when the configuration control changed, and
// whether it is the full array in field order (1, 2, ... fieldCount), which records write straight.
class SwitchArrayCache {
public:
    struct Plan {
        std::span<const int> fields;
        bool inOrder = false;
    };

    constexpr SwitchArrayCache() noexcept = default;

    const Plan& get(std::string_view tableName, int fieldCount) {
        const std::uint64_t now = ConfigControl::generation();
        if (now != _generation) {
            _plan.fields = ConfigControl::Current().getSwitchReadWriteArr(tableName);
            _plan.inOrder = static_cast<int>(_plan.fields.size()) == fieldCount;
            for (std::size_t i = 0; _plan.inOrder && i < _plan.fields.size(); ++i) {
                _plan.inOrder = _plan.fields[i] == static_cast<int>(i) + 1;
            }
            _generation = now;
        }
        return _plan;
    }

private:
    std::uint64_t _generation = 0;
    Plan _plan;
};

}  // namespace Game
