#include "Foundation/Archive/Archives.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "Engine/GameEngine.h"
#include "Foundation/Archive/ArchiveRelease.h"
#include "Foundation/Archive/AsyncLoader.h"
#include "Foundation/Archive/CompletedLoader.h"
#include "Foundation/Archive/FileArchiveCreator.h"
#include "Foundation/Archive/IAsyncLoader.h"
#include "Foundation/Archive/ICompletedLoader.h"
#include "Foundation/Archive/NotSupportedException.h"
#include "Foundation/Archive/ObjectKindArchiveCreator.h"
#include "Foundation/Archive/PreferenceArchiveCreator.h"
#include "Foundation/Archive/SqliteArchiveCreator.h"
#include "Foundation/Archive/SyncLoader.h"

namespace Foundation::Archive {
namespace {

// Creators and cache. Both are used from the main thread; the lock only makes a stray call from another
// thread (RegisterObjectArchiveCreator is allowed anywhere) well-defined.
struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<IArchiveCreator>> creators;
    std::unordered_map<std::string, std::shared_ptr<ILoader>> cache;
    bool filled = false;
};

Registry& State() {
    static Registry registry;
    return registry;
}

void FillBuiltIns(Registry& registry) {
    registry.creators.clear();
    registry.creators[ArchiveTypeName<IBinaryArchive<int>>::Open()] =
        std::make_shared<BinaryArchiveCreator>();
    registry.creators[ArchiveTypeName<IDataContractArchive<int>>::Open()] =
        std::make_shared<DataContractArchiveCreator>();
    registry.creators[ArchiveTypeName<IDataContractJsonArchive<int>>::Open()] =
        std::make_shared<DcjArchiveCreator>();
    registry.creators[ArchiveTypeName<IFileArchive>::CreatorKey()] = std::make_shared<FileArchiveCreator>();
    registry.creators[ArchiveTypeName<IJsonArchive<int>>::Open()] = std::make_shared<JsonArchiveCreator>();
    registry.creators[ArchiveTypeName<IPreferenceArchive>::CreatorKey()] =
        std::make_shared<PreferenceArchiveCreator>();
    registry.creators[ArchiveTypeName<ISqliteArchive>::CreatorKey()] =
        std::make_shared<SqliteArchiveCreator>();
    registry.creators[ArchiveTypeName<IXmlArchive<int>>::Open()] = std::make_shared<XmlArchiveCreator>();
}

// The registry on first use: the built-in rows, the preference archive's factory, and a reset that
// each engine runs when it ends.
Registry& Ready() {
    static std::once_flag once;
    std::call_once(once, [] {
        InstallPreferenceArchive();
        Engine::GameEngine::RegisterProcessReset(&Archives::ResetForTests);
    });
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    if (!registry.filled) {
        FillBuiltIns(registry);
        registry.filled = true;
    }
    return registry;
}

std::shared_ptr<ILoader> FindLoader(const std::string& key) {
    Registry& registry = Ready();
    std::lock_guard lock(registry.mutex);
    auto it = registry.cache.find(key);
    return it == registry.cache.end() ? nullptr : it->second;
}

void StoreLoader(const std::string& key, std::shared_ptr<ILoader> loader) {
    Registry& registry = Ready();
    std::lock_guard lock(registry.mutex);
    registry.cache[key] = std::move(loader);
}

std::shared_ptr<ILoader> TakeLoader(const std::string& key) {
    Registry& registry = Ready();
    std::lock_guard lock(registry.mutex);
    auto it = registry.cache.find(key);
    if (it == registry.cache.end()) return nullptr;
    std::shared_ptr<ILoader> loader = std::move(it->second);
    registry.cache.erase(it);
    return loader;
}

// Replaces the entry only while it is still `expected`.
void ReplaceLoader(const std::string& key, const std::shared_ptr<ILoader>& expected,
                   std::shared_ptr<ILoader> replacement) {
    Registry& registry = Ready();
    std::lock_guard lock(registry.mutex);
    auto it = registry.cache.find(key);
    if (it != registry.cache.end() && it->second == expected) it->second = std::move(replacement);
}

// The archive behind a cache entry, as a synchronous request sees it.
std::shared_ptr<IArchive> ValueOf(const std::shared_ptr<ILoader>& loader) {
    if (auto async = std::dynamic_pointer_cast<IAsyncLoader>(loader)) {
        // The background step never needs the main thread, so waiting for it here cannot deadlock.
        (void)async->LoadingTask().Result();
        return async->Value();
    }
    if (auto completed = std::dynamic_pointer_cast<ICompletedLoader>(loader)) return completed->Value();
    throw NotSupportedException();
}

// Decodes one UTF-8 sequence at `i` (advancing it); U+FFFD for a malformed one.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = static_cast<unsigned char>(text[i++]);
    if (byte < 0x80) return byte;
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t code = byte & (0x3F >> extra);
    for (int n = 0; n < extra; ++n) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return code;
}

// The runtime's white space: the separators (Zs, Zl, Zp) and the control characters 9-13, 0x85.
bool IsWhiteSpace(char32_t c) {
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool IsNullOrWhiteSpace(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (!IsWhiteSpace(NextCodePoint(text, i))) return false;
    }
    return true;
}

}  // namespace

std::string Archives::BareName(std::string_view archive) {
    const std::size_t slash = archive.rfind('/');
    const std::string_view component = slash == std::string_view::npos ? archive : archive.substr(slash + 1);
    const std::size_t dot = component.rfind('.');
    const std::string_view bare = dot == std::string_view::npos ? component : component.substr(0, dot);
    // A NUL would cut the path short at the system call and land on another file.
    if (IsNullOrWhiteSpace(bare) || bare.find('\0') != std::string_view::npos) {
        throw std::invalid_argument("Invalidated archive name :" + std::string(archive));
    }
    return std::string(bare);
}

std::shared_ptr<IArchive> Archives::Get(std::string_view archive, const std::string& shortName,
                                        Create create) {
    RuntimeChecker::CheckMainThread();
    const std::string bare = BareName(archive);
    const std::string key = shortName + bare;
    if (std::shared_ptr<ILoader> loader = FindLoader(key)) return ValueOf(loader);
    std::shared_ptr<IArchive> created = create(bare);
    // Loaded before it is stored: a failure reaches the caller and leaves no entry.
    auto loader = std::make_shared<SyncLoader>(created);
    StoreLoader(key, std::move(loader));
    return created;
}

Tasks::Task<std::shared_ptr<IArchive>> Archives::GetAsync(std::string archive, std::string shortName,
                                                          Create create) {
    RuntimeChecker::CheckMainThread();
    const std::string bare = BareName(archive);
    const std::string key = shortName + bare;
    std::shared_ptr<ILoader> existing = FindLoader(key);
    if (existing == nullptr) {
        auto loader = std::make_shared<AsyncLoader>(create(bare));
        StoreLoader(key, loader);
        // Resumes on the main thread. A failed load stays cached: later requests get the same failure.
        (void)co_await loader->LoadingTask();
        std::shared_ptr<ICompletedLoader> completed = loader->WhenCompleted();
        // Only while the entry is still this load: a deleted or released entry, or a newer instance
        // under the key, is left as it is.
        ReplaceLoader(key, loader, completed);
        co_return completed->Value();
    }
    if (auto async = std::dynamic_pointer_cast<IAsyncLoader>(existing)) {
        (void)co_await async->LoadingTask();
        co_return async->Value();
    }
    if (auto completed = std::dynamic_pointer_cast<ICompletedLoader>(existing)) co_return completed->Value();
    throw NotSupportedException();
}

void Archives::Delete(std::string_view archive, const std::string& shortName, Create create) {
    RuntimeChecker::CheckMainThread();
    const std::string bare = BareName(archive);
    const std::string key = shortName + bare;
    std::shared_ptr<IArchive> target;
    if (std::shared_ptr<ILoader> loader = TakeLoader(key)) {
        target = loader->Archive();
    } else {
        // Made only to learn its files; neither loaded, stored nor disposed.
        target = create(bare);
    }
    target->DeleteArchiveFiles();
}

void Archives::Release(std::string_view archive, const std::string& shortName) {
    RuntimeChecker::CheckMainThread();
    const std::string key = shortName + BareName(archive);
    (void)TakeLoader(key);
}

void ReleaseCachedArchive(const std::string& shortName, std::string_view archiveName, const IArchive& self) {
    RuntimeChecker::CheckMainThread();
    const std::string key = shortName + Archives::BareName(archiveName);
    Registry& registry = Ready();
    std::lock_guard lock(registry.mutex);
    auto it = registry.cache.find(key);
    if (it != registry.cache.end() && it->second->Archive().get() == &self) registry.cache.erase(it);
}

std::shared_ptr<IArchiveCreator> Archives::FindCreator(const std::string& key) {
    Registry& registry = Ready();
    std::lock_guard lock(registry.mutex);
    auto it = registry.creators.find(key);
    return it == registry.creators.end() ? nullptr : it->second;
}

void Archives::SetCreator(const std::string& key, std::shared_ptr<IArchiveCreator> creator) {
    Registry& registry = Ready();
    std::lock_guard lock(registry.mutex);
    registry.creators[key] = std::move(creator);
}

void Archives::ResetForTests() {
    Registry& registry = State();
    std::unordered_map<std::string, std::shared_ptr<ILoader>> dropped;
    {
        std::lock_guard lock(registry.mutex);
        dropped.swap(registry.cache);
        registry.creators.clear();
        registry.filled = false;
    }
    // The archives go outside the lock (their destructors may run arbitrary code).
}

}  // namespace Foundation::Archive
