#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/JsonUtility.h"

// Walks the field list that a record declares once for the engine's JSON serialiser
// (SORVEX_SERIALIZABLE / SORVEX_SERIALIZABLE_DERIVED), so that every archive encoding uses the same
// fields, names and order.
namespace Foundation::Archive::RecordFields {

template <class T>
concept Record = requires {
    SorvexJsonFields(Engine::JsonTag<T>{});
};

template <class T>
concept DerivedRecord = Record<T> && requires {
    SorvexJsonBase(Engine::JsonTag<T>{});
};

template <DerivedRecord T>
using BaseOf = typename decltype(SorvexJsonBase(Engine::JsonTag<T>{}))::type;

// The same member-type traits and nesting limit as the JSON serialiser, so every encoding accepts the
// same records.
using Engine::JsonDetail::IsArray;
using Engine::JsonDetail::IsOptional;
using Engine::JsonDetail::IsVector;
using Engine::JsonDetail::kMaxDepth;
using Engine::JsonDetail::kUnsupported;

// Calls f(name, member) for each field of `object` (T or const T), base fields first, in declaration order.
template <Record T, class Object, class F>
void ForEach(Object& object, F&& f) {
    if constexpr (DerivedRecord<T>) {
        using Base = BaseOf<T>;
        using BaseRef = std::conditional_t<std::is_const_v<Object>, const Base&, Base&>;
        ForEach<Base>(static_cast<BaseRef>(object), f);
    }
    std::apply([&](const auto&... field) { (f(field.name, object.*(field.member)), ...); },
               SorvexJsonFields(Engine::JsonTag<T>{}));
}

namespace detail {
template <class Tuple, class F, std::size_t... I>
void VisitAt(const Tuple& fields, std::size_t index, F& f, std::index_sequence<I...>) {
    (void)((I == index ? (f(std::get<I>(fields)), true) : false) || ...);
}
}  // namespace detail

// As ForEach, but each class's own fields in ordinal order of their names (base class first): the
// member order of a data contract.
template <Record T, class Object, class F>
void ForEachOrdered(Object& object, F&& f) {
    if constexpr (DerivedRecord<T>) {
        using Base = BaseOf<T>;
        using BaseRef = std::conditional_t<std::is_const_v<Object>, const Base&, Base&>;
        ForEachOrdered<Base>(static_cast<BaseRef>(object), f);
    }
    const auto fields = SorvexJsonFields(Engine::JsonTag<T>{});
    constexpr std::size_t count = std::tuple_size_v<std::remove_const_t<decltype(fields)>>;
    if constexpr (count > 0) {
        std::array<std::string_view, count> names{};
        std::apply([&](const auto&... field) { names = {field.name...}; }, fields);
        std::array<std::size_t, count> order{};
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return names[a] < names[b]; });
        auto visit = [&](const auto& field) { f(field.name, object.*(field.member)); };
        for (std::size_t index : order) {
            detail::VisitAt(fields, index, visit, std::make_index_sequence<count>{});
        }
    }
}

// Calls f(member) for the field of `object` named `name`; false when there is none.
template <Record T, class Object, class F>
bool Find(Object& object, std::string_view name, F&& f) {
    bool found = false;
    ForEach<T>(object, [&](std::string_view fieldName, auto& member) {
        if (!found && fieldName == name) {
            found = true;
            f(member);
        }
    });
    return found;
}

[[noreturn]] inline void TooDeep() {
    throw std::runtime_error("The data is nested too deeply.");
}

}  // namespace Foundation::Archive::RecordFields
