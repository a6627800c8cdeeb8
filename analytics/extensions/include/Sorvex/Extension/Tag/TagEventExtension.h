#pragma once

#include <optional>
#include <string>

#include "Foundation/GameServices/Benchmark/PackageExtension.h"
#include "Foundation/GameServices/ILogger.h"
#include "Tasks/Task.h"

namespace Sorvex::Extension::Tag {

// Derives user tags from what the user does and what the ads earn ("TagEventExtension", registered
// last). Init starts the handlers in a fixed order and returns at once; the rest runs on the main
// thread across awaits.
class TagEventExtension final : public Foundation::GameServices::Benchmark::PackageExtension {
public:
    static constexpr const char* ExtensionId = "TagEventExtension";

    TagEventExtension() = default;

    std::optional<std::string> Id() const override { return std::string(ExtensionId); }
    std::optional<std::string> PackageId() const override { return std::nullopt; }
    Foundation::GameServices::ILogger* Logger() const override { return &SharedLogger(); }

    // The one logger of the extension and its four handlers, tagged "TagEventExtension" at the level of
    // TagEventSetting (made at first use, again after an engine's end).
    static Foundation::GameServices::ILogger& SharedLogger();

protected:
    void Init() override;

private:
    static Tasks::FireAndForget StartUp(TagEventExtension* self);
};

}  // namespace Sorvex::Extension::Tag
