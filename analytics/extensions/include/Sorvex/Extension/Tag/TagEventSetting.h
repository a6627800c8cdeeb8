#pragma once

#include "Foundation/GameServices/PackageModuleSettings.h"

namespace Sorvex::Extension::Tag {

// The tag extension's settings: only the log level is read.
class TagEventSetting final : public Foundation::GameServices::PackageModuleSettings<TagEventSetting> {
public:
    TagEventSetting() = default;
};

}  // namespace Sorvex::Extension::Tag
