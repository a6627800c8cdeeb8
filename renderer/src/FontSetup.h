#pragma once

#include <pango/pangocairo.h>

#include "Engine/UIElements/Style.h"

namespace Renderer::detail {

// The font of the pictures at a pixel size (free with pango_font_description_free).
PangoFontDescription* Font(float size, Engine::UIElements::FontStyle style);
// One point per pixel, no hinting.
void Configure(PangoContext* context);

}  // namespace Renderer::detail

namespace Renderer {
// Pixels in pango's units, kept inside what an int holds.
int PangoUnits(float pixels);
}  // namespace Renderer

namespace Renderer::detail {

}  // namespace Renderer::detail
