#pragma once

#include <cstddef>
#include <vector>

#include "Engine/JsonUtility.h"

namespace Sorvex::Extension::CoreEvent {

// A small dictionary kept for storage as two parallel lists, in insertion order. After reading,
// Rebuild makes it whole again: a later duplicate key wins, a missing value is the default.
template <class K, class V>
struct SerializableDictionary {
    std::vector<K> keys;
    std::vector<V> values;

    V* Find(const K& key) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == key) return &values[i];
        }
        return nullptr;
    }
    V Get(const K& key) const {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == key) return values[i];
        }
        return V{};
    }
    V& operator[](const K& key) {
        if (V* found = Find(key)) return *found;
        keys.push_back(key);
        values.push_back(V{});
        return values.back();
    }
    void Clear() {
        keys.clear();
        values.clear();
    }
    std::size_t Count() const { return keys.size(); }

    void Rebuild() {
        std::vector<K> readKeys;
        std::vector<V> readValues;
        readKeys.swap(keys);
        readValues.swap(values);
        for (std::size_t i = 0; i < readKeys.size(); ++i) (*this)[readKeys[i]] = i < readValues.size() ? readValues[i] : V{};
    }
};

template <class K, class V>
auto SorvexJsonFields(Engine::JsonTag<SerializableDictionary<K, V>>) {
    using D = SerializableDictionary<K, V>;
    return std::make_tuple(Engine::JsonField<D, std::vector<K>>{"keys", &D::keys},
                           Engine::JsonField<D, std::vector<V>>{"values", &D::values});
}

}  // namespace Sorvex::Extension::CoreEvent
