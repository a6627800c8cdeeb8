#include "Vantor/Annotation/DebugInjectorAttribute.h"

namespace Vantor::Annotation {

namespace {
struct Registry {
    std::mutex mutex;
    std::vector<DebugInjectorAttribute::Entry> entries;
    std::uint64_t next = 1;
};

// Filled during static initialisation of other files: made on first use.
Registry& TheRegistry() {
    static Registry* registry = new Registry;  // never destroyed: registrations outlive exit order
    return *registry;
}
}  // namespace

std::uint64_t DebugInjectorAttribute::Add(Entry entry) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    entry.token = registry.next++;
    registry.entries.push_back(std::move(entry));
    return registry.entries.back().token;
}

void DebugInjectorAttribute::Unregister(std::uint64_t token) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::erase_if(registry.entries, [token](const Entry& e) { return e.token == token; });
}

std::vector<DebugInjectorAttribute::Entry> DebugInjectorAttribute::Registered() {
    std::vector<Entry> entries;
    {
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        entries = registry.entries;
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.typeName < b.typeName; });
    return entries;
}

}  // namespace Vantor::Annotation
