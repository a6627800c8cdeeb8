#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Engine/Object.h"

namespace Platform::Assets {

// A loaded object template: instantiating it makes a game object of its name with one empty child
// per entry of Children.
class PrefabAsset final : public Engine::Object {
public:
    PrefabAsset(std::string name, std::vector<std::string> children)
        : Object(std::move(name)), children_(std::move(children)) {}

    const std::vector<std::string>& Children() const noexcept { return children_; }

private:
    std::vector<std::string> children_;
};

}  // namespace Platform::Assets
