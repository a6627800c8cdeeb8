#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "Vantor/Box/IDebugPanel.h"
#include "Vantor/Box/IUIDebugPanel.h"

namespace Vantor::Annotation {

// The panel marker: a class named by VANTOR_DEBUG_INJECTOR(Type) becomes a tab of every box that
// shows its kind of panel. The registry is filled at static initialisation, in no particular order;
// discovery sorts by type name first, so panels of equal priority keep a stable order.
class DebugInjectorAttribute {
public:
    struct Entry {
        std::uint64_t token = 0;
        std::string typeName;
        std::function<std::shared_ptr<Box::IUIDebugPanel>()> makeUI;     // null: not a retained panel
        std::function<std::shared_ptr<Box::IDebugPanel>()> makeLegacy;  // null: not a legacy panel
    };

    // Marks T. Only a concrete class with a public parameterless constructor and one of the two panel
    // interfaces is a panel; anything else does not compile.
    template <class T>
    static std::uint64_t Register(std::string typeName) {
        constexpr bool ui = std::is_base_of_v<Box::IUIDebugPanel, T>;
        constexpr bool legacy = std::is_base_of_v<Box::IDebugPanel, T>;
        static_assert(ui || legacy, "a debug panel implements IUIDebugPanel or IDebugPanel");
        static_assert(!std::is_abstract_v<T>, "a debug panel is a concrete class");
        static_assert(std::is_default_constructible_v<T>, "a debug panel has a parameterless constructor");
        Entry entry;
        entry.typeName = std::move(typeName);
        if constexpr (ui) entry.makeUI = [] { return std::shared_ptr<Box::IUIDebugPanel>(std::make_shared<T>()); };
        if constexpr (legacy) entry.makeLegacy = [] { return std::shared_ptr<Box::IDebugPanel>(std::make_shared<T>()); };
        return Add(std::move(entry));
    }
    // Takes a registration back (tests that mark a panel for one case only).
    static void Unregister(std::uint64_t token);

    // The marked classes, ordered by type name.
    static std::vector<Entry> Registered();

private:
    static std::uint64_t Add(Entry entry);
};

}  // namespace Vantor::Annotation

#define VANTOR_DEBUG_INJECTOR_CONCAT2(a, b) a##b
#define VANTOR_DEBUG_INJECTOR_CONCAT(a, b) VANTOR_DEBUG_INJECTOR_CONCAT2(a, b)
// At namespace scope of the panel's source file.
#define VANTOR_DEBUG_INJECTOR(Type)                                                               \
    [[maybe_unused]] static const std::uint64_t VANTOR_DEBUG_INJECTOR_CONCAT(vantorDebugInjector_, \
                                                                             __LINE__) =          \
        ::Vantor::Annotation::DebugInjectorAttribute::Register<Type>(#Type)
