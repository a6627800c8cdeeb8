#include "Foundation/GameServices/SettingsObject.h"

#include <typeinfo>

#include "Foundation/TypeName.h"

namespace Foundation::GameServices {

std::string SettingsObject::ToString() const {
    // Written the way the original platform names types: namespaces joined by dots.
    return Foundation::FullTypeName(typeid(*this));
}

}  // namespace Foundation::GameServices
