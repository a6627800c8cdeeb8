#pragma once

#include <memory>

#include "MorrowMediation/Config/IAdService.h"

namespace MorrowMediation::Config {

// A service that wraps the controller's current ad service (the override when set, else the
// default), taken when the decorator is made.
class AdServiceDecorator : public IAdService {
public:
    AdServiceDecorator();
    explicit AdServiceDecorator(std::shared_ptr<IAdService> inner) : inner_(std::move(inner)) {}

    const std::shared_ptr<IAdService>& Inner() const noexcept { return inner_; }

protected:
    std::shared_ptr<IAdService> inner_;
};

}  // namespace MorrowMediation::Config
