/*
 * Returns the stored client id, or else asks the device and stores the result; an empty result is
 * not stored, so later calls ask again.
 */
#include "Sorvex/Analysis/Service/CampaignStorage.h"
#include "Sorvex/Analysis/Utils/AndroidCallBridge.h"

namespace Sorvex::Analysis::Utils {

std::optional<std::string> ApplicationExtension::GetClientId() {
    std::optional<std::string> stored = Service::CampaignStorage::GetClientId();
    if (stored && !stored->empty()) return stored;
    std::optional<std::string> device = GetClientDirectly();
    Service::CampaignStorage::SetClientId(device);
    return device;
}

}  // namespace Sorvex::Analysis::Utils
