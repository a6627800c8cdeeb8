#pragma once

#include <string>

namespace Foundation::GameServices::Annotation {

// Editor-tooling note: the category a settings field is shown under.
struct CategoryAttribute {
    std::string Category;
    int Id = 0;
    bool Boxable = false;
};

}  // namespace Foundation::GameServices::Annotation
