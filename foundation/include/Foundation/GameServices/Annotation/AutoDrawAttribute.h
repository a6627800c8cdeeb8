#pragma once

#include <string>

namespace Foundation::GameServices::Annotation {

// Editor-tooling note: how a settings field is drawn. Nothing reads it at run time.
struct AutoDrawAttribute {
    std::string Display;
    int CategoryId = 0;
    bool Destruct = false;
    bool Editable = true;
};

}  // namespace Foundation::GameServices::Annotation
