#pragma once

#include <memory>
#include <mutex>

#include "Engine/UIElements/TextMeasurer.h"

namespace Renderer {

// Measures with the fonts the pictures are drawn with, so a layout made for a picture fits its text.
class PangoTextMeasurer final : public Engine::UIElements::ITextMeasurer {
public:
    PangoTextMeasurer();
    ~PangoTextMeasurer() override;
    Engine::Vector2 Measure(std::string_view text, float fontSize, Engine::UIElements::FontStyle fontStyle,
                            float wrapWidth) const override;
    static std::shared_ptr<const PangoTextMeasurer> Shared();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    mutable std::mutex mutex_;
};

}  // namespace Renderer
