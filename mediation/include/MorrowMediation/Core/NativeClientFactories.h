#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/EngineOptions.h"
#include "MorrowMediation/Core/INativeClientFactory.h"

namespace MorrowMediation::Core {

// The native client factories by registered type name. The Android and editor factories are
// registered from the start; a host may register others (an iPhone factory) or replace one.
class NativeClientFactories {
public:
    static constexpr const char* EditorTypeName = "AdMediation.Plugins.Engine.Core.NativeClientFactory,AdMediation.Engine";
    static constexpr const char* IOSTypeName = "AdMediation.Plugins.IOS.NativeClientFactory,AdMediation.iOS";
    static constexpr const char* AndroidTypeName = "AdMediation.Plugins.Android.NativeClientFactory,AdMediation.Android";

    using Creator = std::function<std::shared_ptr<RegisteredObject>()>;

    static void Register(std::string typeName, Creator creator);
    // The type name for the engine platform; any platform outside the table raises
    // "Do not support {0}" (std::logic_error) with the platform's name.
    static std::string TypeNameFor(Engine::RuntimePlatform platform);
    // A new factory of the registered type; empty when the name resolves to nothing. A created object
    // that is not a factory raises std::bad_cast.
    static std::shared_ptr<INativeClientFactory> Create(std::string_view typeName);
    // The factory of the running engine's platform.
    static std::shared_ptr<INativeClientFactory> CreateForCurrentPlatform();

    // Back to the built-in registrations.
    static void ResetForTests();
};

// The engine platform's name as the engine's enumeration writes it ("Android", "LinuxPlayer").
std::string PlatformName(Engine::RuntimePlatform platform);

}  // namespace MorrowMediation::Core
