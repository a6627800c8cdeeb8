/*
 * Gives each enum value a fixed English name for messages; a value outside the enumerators, such
 * as one made by a cast, falls past the switch and reads "Unknown".
 */
#include "Sorvex/RemoteConfig/RemoteSource.h"
#include "Sorvex/RemoteConfig/ValueSource.h"

namespace Sorvex::RemoteConfig {

const char* ToString(RemoteSource source) noexcept {
    switch (source) {
        case RemoteSource::Debug:
            return "Debug";
        case RemoteSource::Firebase:
            return "Firebase";
    }
    return "Unknown";
}

const char* ToString(ValueSource source) noexcept {
    switch (source) {
        case ValueSource::None:
            return "None";
        case ValueSource::Local:
            return "Local";
        case ValueSource::Remote:
            return "Remote";
    }
    return "Unknown";
}

}  // namespace Sorvex::RemoteConfig
