#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Foundation/Archive/IArchiveCreator.h"

namespace Foundation::Archive {

// Builds the preference archive (the bare name: the archive adds its own extension). The construction
// itself comes from the preference archive's source through SetFactory, called from
// InstallPreferenceArchive(); until it is installed every request fails with
// "Can't create {0} in PreferenceArchiveCreator!".
class PreferenceArchiveCreator final : public IArchiveCreator {
public:
    // Constructs the archive of a name, not loaded (the registry's loader loads it).
    using Factory = std::function<std::shared_ptr<IArchive>(const std::string& name)>;

    static void SetFactory(Factory factory);
    static bool HasFactory();

    std::shared_ptr<IArchive> CreateInstance(const ArchiveRequest& request,
                                             const std::string& archive) override;
};

// Installs the preference archive's factory. The registry calls it once, when it is first used.
void InstallPreferenceArchive();

}  // namespace Foundation::Archive
