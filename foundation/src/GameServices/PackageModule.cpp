#include "Foundation/GameServices/PackageModule.h"

#include <memory>
#include <string>
#include <vector>

#include "Foundation/GameServices/GameContext.h"
#include "Foundation/TypeName.h"

namespace Foundation::GameServices {

void PackageModule::PostInitialized() {
    auto extensions = GameContext::GetPackageExtensions(*this);
    if (extensions.empty()) return;
    auto start = [this, extensions = std::move(extensions)] {
        if (CurrentStatus() == Status::Initialized) {
            for (const auto& extension : extensions) GameContext::InitAuto(extension.get());
            return;
        }
        ILogger* logger = Logger();
        if (logger == nullptr) return;
        const std::string module = ShortTypeName(typeid(*this));
        for (const auto& extension : extensions) {
            logger->Log("Extension [" + TypeNameOf(*extension) +
                            "] failed to initialize automatically .because the [" + module +
                            "] it depends on failed to initialize.",
                        LogLevel::Error);
        }
    };
    if (CurrentStatus() == Status::Initializing) {
        ContinueWhenInitFinished(std::move(start));
    } else {
        start();
    }
}

}  // namespace Foundation::GameServices
