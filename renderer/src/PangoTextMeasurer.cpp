/*
 * Measures text with pango, using the same font and context set-up as the pictures. One layout on
 * a one-pixel surface is kept and reused, so Measure sets font, text and width anew before it
 * reads the size.
 */
#include "Renderer/PangoTextMeasurer.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <string>

#include "FontSetup.h"

namespace Renderer {

struct PangoTextMeasurer::Impl {
    // Members are initialised in declaration order, and the later ones use the earlier ones, so
    // the order must stay.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    Impl() {
        detail::Configure(pango_layout_get_context(layout));
        pango_layout_context_changed(layout);
    }
    ~Impl() {
        g_object_unref(layout);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

PangoTextMeasurer::PangoTextMeasurer() : impl_(std::make_unique<Impl>()) {}
PangoTextMeasurer::~PangoTextMeasurer() = default;

Engine::Vector2 PangoTextMeasurer::Measure(std::string_view text, float fontSize, Engine::UIElements::FontStyle fontStyle,
                                           float wrapWidth) const {
    // Measure is const but changes the one layout, and Shared gives the same instance to all
    // callers.
    std::lock_guard lock(mutex_);
    PangoFontDescription* font = detail::Font(fontSize, fontStyle);
    pango_layout_set_font_description(impl_->layout, font);
    pango_font_description_free(font);
    const std::string owned(text);
    pango_layout_set_text(impl_->layout, owned.c_str(), static_cast<int>(owned.size()));
    if (wrapWidth > 0) {
        pango_layout_set_width(impl_->layout, PangoUnits(wrapWidth));
        pango_layout_set_wrap(impl_->layout, PANGO_WRAP_WORD_CHAR);
    } else {
        // Clears the wrap width that an earlier call may have left on the layout.
        pango_layout_set_width(impl_->layout, -1);
    }
    int w = 0;
    int h = 0;
    // An empty text still has the height of a line, while its width is returned as 0.
    pango_layout_get_pixel_size(impl_->layout, &w, &h);
    // Rounded up by a pixel so a measured text never wraps when it is set at exactly that width.
    return {text.empty() ? 0.0f : static_cast<float>(w + 1), static_cast<float>(h)};
}

std::shared_ptr<const PangoTextMeasurer> PangoTextMeasurer::Shared() {
    static const auto shared = std::make_shared<const PangoTextMeasurer>();
    return shared;
}

}  // namespace Renderer
