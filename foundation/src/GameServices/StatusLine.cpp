#include "Foundation/GameServices/StatusLine.h"

#include <stdexcept>

namespace Foundation::GameServices {

StatusLine StatusLineOf(Status status) {
    switch (status) {
        case Status::Idle:
            return {"The Idle state is not allowed to be set externally.", LogLevel::Warn};
        case Status::Initializing:
            return {"Initializing....", LogLevel::Info};
        case Status::Initialized:
            return {"Initialize success.", LogLevel::Info};
        case Status::InitializeFailed:
            return {"Initialize failed.", LogLevel::Error};
    }
    throw std::out_of_range("Specified argument was out of the range of valid values. (Parameter 'status')");
}

}  // namespace Foundation::GameServices
