#pragma once

#include <string>
#include <utility>

#include "Engine/Color.h"
#include "Engine/MonoBehaviour.h"

namespace Engine {

// A label of the user-interface toolkit.
class Text : public MonoBehaviour {
public:
    const std::string& text() const noexcept { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    Color color{0.196f, 0.196f, 0.196f, 1.0f};
    int fontSize = 14;
    bool raycastTarget = true;

private:
    std::string text_;
};

}  // namespace Engine
