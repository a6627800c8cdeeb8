#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Foundation/GameServices/IAppContext.h"
#include "Foundation/GameServices/IPackageAPI.h"
#include "Foundation/GameServices/IPackageExtension.h"

namespace Foundation::GameServices {

class PackageModule;

// The registry of every package: registered at stage 1, initialised at stage 2, resolved by interface.
// It owns the packages (a package replaced under its Id is kept alive too, so pointers handed out by
// Resolve stay valid until the engine ends). Registration and initialisation run on the main thread;
// Resolve may be called from any thread.
class GameContext {
public:
    // An extension goes to RegisterExtension; anything else is stored under its Id (an Id already present
    // keeps its place and gets the new package). nullptr: nothing.
    static void RegisterPackage(std::shared_ptr<IPackageAPI> api);
    // Stored under its PackageId; without one, stored like a package.
    static void RegisterExtension(std::shared_ptr<IPackageExtension> extension);
    // A copy of the extensions registered under the module's Id, in registration order.
    static std::vector<std::shared_ptr<IPackageExtension>> GetPackageExtensions(const IPackageAPI& module);

    // Guarded initialisation of one package: automatic initialisation off, disabled, or off the main
    // thread are refused with one line; an exception from it is logged and goes no further.
    static void InitAuto(IPackageAPI* api);
    // "AutoInitialized", then Initialize.
    static void InitializeAutomatically();
    // Once: InitAuto of every registered package in order (extensions under a PackageId excepted).
    static void Initialize();
    // Clears the editor hooks.
    static void Boost();

    // The first package, else extension, that implements T (nullptr when none). A hit is cached per T, a
    // miss is not. Before Initialize has run, the answer is initialised first (extensions that extend
    // another package excepted).
    template <class T>
    static T* Resolve() {
        IPackageAPI* api = nullptr;
        T* found = Lookup<T>(api);
        if (found != nullptr && !IsInitialized()) InitBeforeStart(api);
        return found;
    }
    // The lookup behind Resolve, without initialisation.
    template <class T>
    static T* JustResolveAPI() {
        IPackageAPI* api = nullptr;
        return Lookup<T>(api);
    }

    // Attaches the game's application context: its startup arguments, its create step, and the relayed
    // pause, focus and quit events (each call subscribes again).
    static void RunApplication(std::shared_ptr<IAppContext> appContext);

    static bool IsEditor();
    static bool IsInitialized() noexcept;
    static IAppContext* Context();

    // Editor tool hooks: outside play mode in the editor they replace registration and RunApplication.
    static void SetOnPackageInjectionDelegate(std::function<void(const std::shared_ptr<IPackageAPI>&)> hook);
    static void SetOnApplicationDelegate(std::function<void(const std::shared_ptr<IAppContext>&)> hook);

    // The registered packages in order (extensions under a PackageId not included).
    static std::vector<std::shared_ptr<IPackageAPI>> Packages();

    static void ResetForTests();

private:
    template <class T>
    struct LookupSlot {
        static inline std::atomic<std::uint64_t> generation{0};
        static inline std::atomic<T*> typed{nullptr};
        static inline std::atomic<IPackageAPI*> api{nullptr};
    };

    template <class T>
    static T* Lookup(IPackageAPI*& api) {
        using Slot = LookupSlot<T>;
        const std::uint64_t current = LookupGeneration();
        if (Slot::generation.load(std::memory_order_acquire) == current) {
            api = Slot::api.load(std::memory_order_relaxed);
            return Slot::typed.load(std::memory_order_relaxed);
        }
        api = FindImplementation(
            [](IPackageAPI& candidate) { return dynamic_cast<T*>(&candidate) != nullptr; });
        if (api == nullptr) return nullptr;
        T* typed = dynamic_cast<T*>(api);
        Slot::typed.store(typed, std::memory_order_relaxed);
        Slot::api.store(api, std::memory_order_relaxed);
        Slot::generation.store(current, std::memory_order_release);
        return typed;
    }

    // Changes whenever a cached answer may have gone stale.
    static std::uint64_t LookupGeneration() noexcept;
    static IPackageAPI* FindImplementation(bool (*matches)(IPackageAPI&));
    static void InitBeforeStart(IPackageAPI* api);
};

}  // namespace Foundation::GameServices
