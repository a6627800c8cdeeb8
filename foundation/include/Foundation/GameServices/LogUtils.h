#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "Foundation/GameServices/GameServiceLogger.h"
#include "Foundation/GameServices/ILogger.h"
#include "Foundation/GameServices/ILoggerProvider.h"
#include "Foundation/GameServices/IPackageAPI.h"
#include "Foundation/GameServices/IPrinter.h"
#include "Foundation/GameServices/LogLevel.h"
#include "Foundation/TypeName.h"

namespace Foundation::GameServices {

// The logger factory and the one printer that package loggers write through.
class LogUtils {
public:
    // Replaces the printer (nullptr goes back to the engine's console). A line written meanwhile goes
    // to the old printer or the new one.
    static void InstallDefaultPrinter(std::shared_ptr<IPrinter> printer);
    static std::shared_ptr<IPrinter> InstalledPrinter();

    // The installed printer, or DefaultPrinter when none is installed.
    static void Log(std::string_view tag, std::string_view message, LogLevel level);

    // No sender: the framework's default logger. An ILoggerProvider: its own logger. A package: a logger
    // tagged with its Id (its type name when the Id is absent). Anything else: tagged with its type name.
    template <class T>
    static std::shared_ptr<ILogger> ProvideLogger(const T* sender, LogLevel mask) {
        if (sender == nullptr) return GameServiceLogger::DefaultShared();
        if constexpr (std::is_polymorphic_v<T>) {
            if (const auto* provider = dynamic_cast<const ILoggerProvider*>(sender))
                return provider->Provider();
            if (const auto* package = dynamic_cast<const IPackageAPI*>(sender)) {
                if (auto id = package->Id()) return Provide(*id, mask);
            }
            return Provide(ShortTypeName(typeid(*sender)), mask);
        } else {
            return Provide(ShortTypeName(typeid(T)), mask);
        }
    }
    static std::shared_ptr<ILogger> ProvideLogger(std::nullptr_t, LogLevel) {
        return GameServiceLogger::DefaultShared();
    }

    // A new logger tagged "[" + tag + "]" (in the editor with colour markup). Not cached.
    static std::shared_ptr<ILogger> Provide(std::string_view tag, LogLevel mask);

    // How a service's name is shown inside its module's lines.
    static std::string ServiceTagWrapper(std::string_view tag);

    // The engine runs inside its editor (false when no engine runs).
    static bool InEditor() noexcept;

    static void ResetForTests();
};

}  // namespace Foundation::GameServices
