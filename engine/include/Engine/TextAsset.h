#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Object.h"

namespace Engine {

// A loaded text or binary resource. The bytes are kept as they were in the file.
class TextAsset final : public Object {
public:
    TextAsset(std::string name, std::string content)
        : Object(std::move(name)), content_(std::move(content)) {}

    const std::string& text() const noexcept { return content_; }
    std::vector<std::uint8_t> bytes() const { return {content_.begin(), content_.end()}; }
    std::size_t size() const noexcept { return content_.size(); }

private:
    std::string content_;
};

}  // namespace Engine
