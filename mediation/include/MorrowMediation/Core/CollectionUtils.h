#pragma once

#include <any>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Tasks/Task.h"

namespace MorrowMediation::Config {
class AdFillRecordStore;
struct AdFillRecord;
}  // namespace MorrowMediation::Config

namespace MorrowMediation::Core {

// Small generic helpers the engine's pieces share.
class CollectionUtils {
public:
    // Calls the action with the object and returns the object.
    template <class T, class F>
    static T& Tap(T& object, F&& action) {
        action(object);
        return object;
    }

    // Under the list's lock: reads the element at the index and removes it. An index out of range
    // raises std::out_of_range with the list unchanged (and the lock released).
    template <class T>
    static T TakeAt(std::vector<T>& list, std::mutex& lock, std::size_t index) {
        std::lock_guard guard(lock);
        if (index >= list.size()) throw std::out_of_range("Index was out of range.");
        T element = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return element;
    }

    // Nothing for an empty list. Keeps the first element; a later one replaces the kept one when the
    // kept key is 0 or the new key is smaller (ties keep the earlier element).
    template <class T, class Key>
    static std::optional<T> MinBy(const std::vector<T>& list, Key&& key) {
        if (list.empty()) return std::nullopt;
        std::size_t kept = 0;
        auto keptKey = key(list[0]);
        for (std::size_t i = 1; i < list.size(); ++i) {
            auto k = key(list[i]);
            if (keptKey == 0 || k < keptKey) {
                kept = i;
                keptKey = k;
            }
        }
        return list[kept];
    }

    // The value of the key when it is present and holds a T.
    template <class T>
    static std::optional<T> TryGetAs(const std::map<std::string, std::any>& map, const std::string& key) {
        const auto it = map.find(key);
        if (it == map.end()) return std::nullopt;
        if (const T* value = std::any_cast<T>(&it->second)) return *value;
        return std::nullopt;
    }

    // Sets each record's index field to its position.
    template <class Record, class Index>
    static void NumberElements(std::vector<Record>* records, Index Record::*field) {
        if (records == nullptr) return;
        for (std::size_t i = 0; i < records->size(); ++i) (*records)[i].*field = static_cast<Index>(i);
    }

    // Runs the query once the fill-record store's table creation has ended (successful or not).
    static Tasks::Task<std::vector<Config::AdFillRecord>> WhenFillStoreReady(Config::AdFillRecordStore& store,
                                                                             std::string sql);
};

}  // namespace MorrowMediation::Core
