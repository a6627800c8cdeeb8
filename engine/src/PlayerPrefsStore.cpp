/*
 * Keeps typed preferences in a map and moves them to and from a JSON file. Load parses into a
 * local map and swaps it in at the end, noting problems as text and flagging the file if something
 * in it was unreadable. Save first renames a flagged file, then writes the text from Serialize
 * over the usual path. The mutex guards the map and the flag, and is not recursive, so no method
 * may call another locking one while holding it.
 */
#include "PlayerPrefsStore.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Debug.h"
#include "Support/File.h"
#include "Support/IoError.h"

namespace Engine::detail {

namespace {

using nlohmann::json;

constexpr int kFormat = 1;

// Decides whether PutText may store a text as a JSON string: the JSON library throws on dumping
// invalid UTF-8, which would fail the whole save. The lead byte gives the number of bytes that
// follow and the first bits of the code point.
bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        std::uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // Also guards the reads of s[i + k] below. A lone 0xC3 at the end leaves 1 byte where 2
        // are needed: 1 <= 1, so it is refused.
        if (s.size() - i <= static_cast<std::size_t>(extra)) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            // Each following byte adds six bits. E2 82 AC starts as 0x2, becomes 0x82, then
            // 0x20AC.
            code = (code << 6) | (d & 0x3F);
        }
        // Refuses code points written with more bytes than they need (C0 80 decodes to 0),
        // surrogates, and values past the end of Unicode.
        if ((extra == 1 && code < 0x80) || (extra == 2 && code < 0x800) || (extra == 3 && code < 0x10000) ||
            code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::string ToHex(std::string_view s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(s.size() * 2);
    for (char ch : s) {
        // Made unsigned first: a negative char would shift to a negative index into `digits`.
        const auto c = static_cast<unsigned char>(ch);
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// Reverses ToHex and also takes capital digits. Odd lengths and other characters throw, which Load
// counts as one skipped entry.
std::string FromHex(const std::string& hex) {
    if (hex.size() % 2 != 0) throw std::invalid_argument("odd hex length");
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw std::invalid_argument("bad hex digit");
    };
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        // "4a" gives 4 * 16 + 10 = 74, the byte 0x4A.
        out.push_back(static_cast<char>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
    }
    return out;
}

// Texts go in as JSON strings; the rare one that is not UTF-8 goes in as hex, so no byte is lost.
void PutText(json& entry, const char* name, const std::string& text) {
    if (IsValidUtf8(text)) {
        entry[name] = text;
    } else {
        // The suffix on the name tells GetText which form it has: a key that is not UTF-8 is
        // stored under "keyHex" instead of "key".
        entry[std::string(name) + "Hex"] = ToHex(text);
    }
}

std::string GetText(const json& entry, const char* name) {
    if (auto it = entry.find(name); it != entry.end()) return it->get<std::string>();
    if (auto it = entry.find(std::string(name) + "Hex"); it != entry.end())
        return FromHex(it->get<std::string>());
    throw std::invalid_argument(std::string("entry without ") + name);
}

// JSON numbers cannot express NaN or the infinities, so these become strings that FloatFromJson
// knows. Any other float widens to double exactly and so comes back unchanged.
json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(value);
}

float FloatFromJson(const json& value) {
    if (value.is_string()) {
        const auto text = value.get<std::string>();
        if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<float>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
        throw std::invalid_argument("bad float text");
    }
    return static_cast<float>(value.get<double>());
}

}  // namespace

PlayerPrefsStore::PlayerPrefsStore(std::filesystem::path file) : file_(std::move(file)) {}

std::string PlayerPrefsStore::Load() {
    std::vector<std::string> notes;
    // Scratch files of saves a killed process did not finish (no save of this engine runs yet).
    for (const std::string& problem : Support::File::RemoveScratchFiles(file_)) {
        notes.push_back("a leftover scratch file could not be removed (" + problem + ")");
    }
    // Joins the notes gathered so far with "; ". With no notes the text is empty, which callers
    // read as success.
    auto report = [&notes] {
        std::string text;
        for (const std::string& note : notes) text += (text.empty() ? "" : "; ") + note;
        return text;
    };

    std::string text;
    try {
        text = Support::File::ReadAll(file_);
    } catch (const Support::FileNotFoundError&) {
        // A missing file is no problem in itself: nothing is noted or flagged, and only scratch
        // file notes can show up in the result.
        return report();
    } catch (const std::exception& e) {
        MarkForSetAside();
        notes.push_back("cannot read the file (" + std::string(e.what()) +
                        "); it is kept and set aside before the next save");
        return report();
    }

    std::map<std::string, Value, std::less<>> loaded;
    std::size_t skipped = 0;
    std::string firstSkip;
    try {
        const json root = json::parse(text);
        const json& entries = root.at("entries");
        if (!entries.is_array()) throw std::invalid_argument("entries is not a list");
        for (const auto& entry : entries) {
            // One entry that cannot be read costs only itself.
            try {
                std::string key = GetText(entry, "key");
                const std::string type = entry.at("type").get<std::string>();
                if (type == "int") {
                    // The right side is evaluated before the map is indexed, so a value that
                    // throws leaves no half-made entry behind. If a key occurs twice, the later
                    // entry wins.
                    loaded[std::move(key)] = entry.at("value").get<int>();
                } else if (type == "float") {
                    loaded[std::move(key)] = FloatFromJson(entry.at("value"));
                } else if (type == "string") {
                    loaded[std::move(key)] = GetText(entry, "value");
                } else {
                    throw std::invalid_argument("unknown type " + type);
                }
            } catch (const std::exception& e) {
                // Counts every skipped entry but keeps only the first reason, so a badly damaged
                // file still gives a short message.
                if (skipped++ == 0) firstSkip = e.what();
            }
        }
    } catch (const std::exception& e) {
        // Reached when the text is not JSON or has no "entries" list. The return below comes
        // before values_ is touched.
        MarkForSetAside();
        notes.push_back("the file " + file_.string() + " is damaged and was ignored (" + e.what() +
                        "); it is set aside before the next save");
        return report();
    }
    if (skipped > 0) {
        MarkForSetAside();
        notes.push_back(std::to_string(skipped) + " entr" + (skipped == 1 ? "y" : "ies") + " of " +
                        file_.string() + " could not be read and were skipped (" + firstSkip +
                        "); the file is set aside before the next save");
    }
    // Taken only now: parsing needs no lock, and MarkForSetAside above takes the same mutex
    // itself.
    std::lock_guard lock(mutex_);
    values_ = std::move(loaded);
    return report();
}

void PlayerPrefsStore::MarkForSetAside() {
    std::lock_guard lock(mutex_);
    setAside_ = true;
}

// Both the map and the JSON objects are sorted by key, so equal values give equal text. Takes the
// lock itself, so callers must not hold it.
std::string PlayerPrefsStore::Serialize() const {
    json root;
    root["format"] = kFormat;
    json entries = json::array();
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, value] : values_) {
            json entry = json::object();
            PutText(entry, "key", key);
            if (const int* i = std::get_if<int>(&value)) {
                entry["type"] = "int";
                entry["value"] = *i;
            } else if (const float* f = std::get_if<float>(&value)) {
                entry["type"] = "float";
                entry["value"] = FloatToJson(*f);
            } else {
                entry["type"] = "string";
                PutText(entry, "value", std::get<std::string>(value));
            }
            entries.push_back(std::move(entry));
        }
    }
    root["entries"] = std::move(entries);
    return root.dump(1, '\t') + "\n";
}

std::string PlayerPrefsStore::Save() {
    bool setAside = false;
    {
        std::lock_guard lock(mutex_);
        // Copied out so that the file work below runs without the lock.
        setAside = setAside_;
    }
    try {
        if (setAside) {
            // What the load could not read stays on disk, beside the new file.
            if (Support::File::Exists(file_)) {
                const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::system_clock::now().time_since_epoch())
                                    .count();
                std::filesystem::path target = file_;
                target += "." + std::to_string(ms) + ".corrupt";
                // The name is built from the time in milliseconds. If "p.1700.corrupt" exists,
                // "p.1700-1.corrupt" is tried, then "-2", so an earlier set-aside file is not
                // replaced. Each try starts from file_ again because += appends.
                for (int n = 1; Support::File::Exists(target); ++n) {
                    target = file_;
                    target += "." + std::to_string(ms) + "-" + std::to_string(n) + ".corrupt";
                }
                Support::File::Rename(file_, target);
                Debug::LogWarning("PlayerPrefs: the file it could not read whole is set aside as " +
                                  target.string());
            }
            // Cleared only after the rename: if that throws, the flag stays set and the next save
            // tries again before writing. The lock ends with this block, since Serialize below
            // takes it too.
            std::lock_guard lock(mutex_);
            setAside_ = false;
        }
        Support::File::WriteAtomic(file_, Serialize());
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

int PlayerPrefsStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A key holding another type counts as absent, with no conversion: after a float 1.5 is
    // stored, GetInt with default 3 returns 3. The other getters do the same.
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float PlayerPrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string PlayerPrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

// Replaces the old value together with its type. The lookup works on the string_view directly, so
// a key string is built only for a new entry.
void PlayerPrefsStore::Set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

bool PlayerPrefsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void PlayerPrefsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // Deleting an unknown key does nothing.
    if (it != values_.end()) values_.erase(it);
}

void PlayerPrefsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

}  // namespace Engine::detail
