#pragma once

#include <string>

namespace Foundation::GameServices::Annotation {

// Editor-tooling note: a help text shown beside a settings field.
struct HelpBoxAttribute {
    std::string HelpInfo;
};

}  // namespace Foundation::GameServices::Annotation
