/*
 * Carries a banner load's position and size alongside the common request data, so code holding the
 * base type still sees an ordinary request.
 */
#pragma once

#include "MorrowMediation/Api/AdPosition.h"
#include "MorrowMediation/Core/AdSize.h"
#include "MorrowMediation/Request/RequestContext.h"

namespace MorrowMediation::Request {

class BannerRequestContext final : public RequestContext {
public:
    // The format is fixed to Banner here, so a caller cannot pair these fields with another one.
    BannerRequestContext(std::string scene, std::string placementId, Api::AdPosition position, Core::AdSize size)
        : RequestContext(Api::AdFormat::Banner, std::move(scene), std::move(placementId)),
          position_(position),
          size_(size) {}

    Api::AdPosition Position() const noexcept { return position_; }
    const Core::AdSize& Size() const noexcept { return size_; }

private:
    // Set only at construction; there is no setter.
    Api::AdPosition position_;
    Core::AdSize size_;
};

}  // namespace MorrowMediation::Request
