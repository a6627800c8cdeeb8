#include "Foundation/Archive/PreferenceArchiveCreator.h"

namespace Foundation::Archive {

// The preference archive plugs in here: this body becomes
//   PreferenceArchiveCreator::SetFactory([](const std::string& name) { return std::make_shared<PreferenceArchive>(name); });
// Until then the creator refuses every request.
void InstallPreferenceArchive() {}

}  // namespace Foundation::Archive
