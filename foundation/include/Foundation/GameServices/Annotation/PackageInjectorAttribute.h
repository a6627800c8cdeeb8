#pragma once

namespace Foundation::GameServices::Annotation {

// Marks package registration code (keeps it from being stripped in the original toolchain).
struct PackageInjectorAttribute {
    int CallbackOrder = 0;
};

}  // namespace Foundation::GameServices::Annotation
