#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "Game/Config/ConfigControl.h"
#include "Game/Config/TableKeys.h"
#include "Game/ProcessReset.h"

namespace Game {

// The static table of a record type kept in an array indexed by id; a missing entry is null. Main thread.
template <class T>
class ArrayTable {
public:
    using Dic = std::vector<std::shared_ptr<T>>;

    static void setDic(Dic dic) { storage() = std::move(dic); }
    static const Dic& getDic() { return storage(); }
    // As long as the longer of the two; every non-missing entry of `dic` replaces the one at its index.
    static void addDic(const Dic& dic) {
        Dic& current = storage();
        if (dic.size() > current.size()) current.resize(dic.size());
        for (std::size_t i = 0; i < dic.size(); ++i) {
            if (dic[i]) current[i] = dic[i];
        }
    }
    // The entry at index id; null for a negative id or one past the array.
    static std::shared_ptr<T> get(int id) {
        const Dic& current = storage();
        if (id < 0 || static_cast<std::size_t>(id) >= current.size()) return nullptr;
        return current[static_cast<std::size_t>(id)];
    }
    // Clears the entries whose ids the configuration control lists for the table, in order.
    static void removeKeys() {
        Dic& current = storage();
        for (const std::string& text : ConfigControl::Current().getRemoveKeyArr(T::TableName)) {
            const auto id = detail::IntKeyOf(text, T::TableName);
            if (id && *id >= 0 && static_cast<std::size_t>(*id) < current.size()) {
                current[static_cast<std::size_t>(*id)].reset();
            }
        }
    }

private:
    static Dic& storage() { return detail::ResettableStatic<Dic>(); }
};

}  // namespace Game
