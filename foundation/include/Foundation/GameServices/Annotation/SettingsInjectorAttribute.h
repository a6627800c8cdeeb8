#pragma once

#include <string>
#include <vector>

namespace Foundation::GameServices::Annotation {

// Settings-generator note: the assemblies whose settings an injector covers.
struct SettingsInjectorAttribute {
    std::vector<std::string> ReferenceAssemblies;
};

}  // namespace Foundation::GameServices::Annotation
