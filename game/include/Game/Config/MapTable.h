#pragma once

#include <map>
#include <memory>

#include "Game/Config/ConfigControl.h"
#include "Game/Config/TableKeys.h"
#include "Game/ProcessReset.h"

namespace Game {

// The static table of a record type kept by key (an int or a text). Main thread.
template <class T, class Key>
class MapTable {
public:
    using Dic = std::map<Key, std::shared_ptr<T>, std::less<>>;

    static void setDic(Dic dic) { storage() = std::move(dic); }
    static const Dic& getDic() { return storage(); }
    // The entries of `dic` are added, replacing those under the same keys; missing entries are skipped.
    static void addDic(const Dic& dic) {
        Dic& current = storage();
        for (const auto& [key, value] : dic) {
            if (value) current[key] = value;
        }
    }
    // The record under the key, or null.
    template <class K>
    static std::shared_ptr<T> get(const K& key) {
        const Dic& current = storage();
        const auto it = current.find(key);
        return it == current.end() ? nullptr : it->second;
    }
    // Removes the keys that the configuration control lists for the table, in order.
    static void removeKeys() {
        Dic& current = storage();
        for (const std::string& text : ConfigControl::Current().getRemoveKeyArr(T::TableName)) {
            if (const auto key = detail::KeyOf<Key>(text, T::TableName)) current.erase(*key);
        }
    }

private:
    static Dic& storage() { return detail::ResettableStatic<Dic>(); }
};

}  // namespace Game
