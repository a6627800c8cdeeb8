#pragma once

namespace Foundation::GameServices::Annotation {

// Settings-generator note: always generate the field.
struct ForceGenerationAttribute {
    bool NotNull = true;
};

}  // namespace Foundation::GameServices::Annotation
