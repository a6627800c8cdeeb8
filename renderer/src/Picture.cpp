/*
 * Draws shapes and text into a cairo image surface and reads the result back as PNG bytes or
 * single pixels. Shapes go through RoundedPath, while Text builds a pango layout, places it by its
 * measured size and paints it with the current cairo source. Fill, stroke and text share one cairo
 * context, so clips pushed earlier limit them until popped. The font set-up here is also exported
 * to the text measurer, so changing it alters layout as well as drawing.
 */
#include "Renderer/Picture.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <span>

#include "Engine/RichText.h"
#include "FontSetup.h"
#include "Support/File.h"

namespace Renderer {

namespace {

void SetColor(cairo_t* cr, const Engine::Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void RoundedPath(cairo_t* cr, const Engine::Rect& r, const float radii[4]) {
    float tl = 0, tr = 0, br = 0, bl = 0;
    if (radii != nullptr) {
        // Half the shorter side is the largest radius at which neighbouring corners do not
        // overlap: a 100 by 20 rect with radius 50 gets 10.
        const float limit = std::min(r.width, r.height) / 2;
        tl = std::clamp(radii[0], 0.0f, limit);
        tr = std::clamp(radii[1], 0.0f, limit);
        br = std::clamp(radii[2], 0.0f, limit);
        bl = std::clamp(radii[3], 0.0f, limit);
    }
    if (tl + tr + br + bl <= 0) {
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        return;
    }
    const double pi = 3.14159265358979323846;
    // Starts without a current point, otherwise the first arc would be joined to an older one by a
    // line. The arcs run clockwise from the top-right corner, since y grows downwards, and cairo
    // adds the straight edges between them.
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.xMax() - tr, r.y + tr, tr, -pi / 2, 0);
    cairo_arc(cr, r.xMax() - br, r.yMax() - br, br, 0, pi / 2);
    cairo_arc(cr, r.x + bl, r.yMax() - bl, bl, pi / 2, pi);
    cairo_arc(cr, r.x + tl, r.y + tl, tl, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

}  // namespace

// Pixels in pango's units, kept inside what an int holds.
int PangoUnits(float pixels) {
    // PANGO_SCALE is 1024, so the upper bound gives 1,024,000,000, which still fits an int; 10.5
    // pixels become 10752.
    const double units = std::clamp(static_cast<double>(pixels), 0.0, 1.0e6) * PANGO_SCALE;
    return static_cast<int>(units);
}

namespace {

// Keeps characters such as < and & in the text from being read as markup. The escaped copy belongs
// to the caller and is released with g_free.
std::string Escape(const std::string& text) {
    char* escaped = g_markup_escape_text(text.c_str(), static_cast<gssize>(text.size()));
    std::string out(escaped);
    g_free(escaped);
    return out;
}

std::string HexRgb(const Engine::Color& c) {
    // Room for '#', six digits and the terminator; clamping the channels keeps them to two digits.
    char buf[8];
    const auto ch = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", ch(c.r), ch(c.g), ch(c.b));
    return buf;
}

// Rich text as pango markup; the base colour and alpha come from the cairo source.
std::string Markup(const std::string& text, float baseAlpha) {
    std::string out;
    for (const auto& run : Engine::RichText::Parse(text)) {
        out += "<span";
        if (run.color) {
            out += " foreground=\"";
            out += HexRgb(*run.color);
            out += '"';
            // The alpha attribute replaces that of the cairo source, so the base alpha is
            // multiplied in here: 0.5 in the run and 0.5 in the base give 16384. Zero is raised to
            // 1, the lowest value the attribute takes.
            const int alpha = std::clamp(static_cast<int>(std::lround(run.color->a * baseAlpha * 65535)), 1, 65535);
            out += " alpha=\"";
            out += std::to_string(alpha);
            out += '"';
        }
        if (run.size) {
            out += " size=\"";
            // A bare number in the size attribute counts 1024ths of a point, and at the 72 dpi set
            // in ConfigureContext a point is a pixel.
            out += std::to_string(PangoUnits(std::min(*run.size, 1000.0f)));
            out += '"';
        }
        if (run.bold) out += " weight=\"bold\"";
        if (run.italic) out += " style=\"italic\"";
        out += '>';
        out += Escape(run.text);
        out += "</span>";
    }
    return out;
}

PangoFontDescription* FontFor(float size, Engine::UIElements::FontStyle style) {
    PangoFontDescription* font = pango_font_description_from_string(FontFamilies);
    // The absolute size is in device units and so does not depend on the resolution. Clamping
    // keeps zero, negative and huge sizes away from pango.
    pango_font_description_set_absolute_size(font, std::clamp(size, 1.0f, 4000.0f) * PANGO_SCALE);
    using Engine::UIElements::FontStyle;
    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) pango_font_description_set_style(font, PANGO_STYLE_ITALIC);
    return font;
}

void ConfigureContext(PangoContext* context) {
    // One point is one pixel, and no hinting: the same text gives the same pixels on every run.
    pango_cairo_context_set_resolution(context, 72.0);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
}

// Cairo hands over the PNG in pieces, so the bytes are appended to the vector behind `closure`.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

struct Picture::Impl {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    // Saves made by PushClip and not yet undone by PopClip.
    int clips = 0;
};

// Sizes below 1 become 1, so the surface has at least one pixel, and width() and height() report
// the raised values.
Picture::Picture(int width, int height) : impl_(std::make_unique<Impl>()), width_(std::max(1, width)), height_(std::max(1, height)) {
    impl_->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    impl_->cr = cairo_create(impl_->surface);
}

Picture::~Picture() {
    cairo_destroy(impl_->cr);
    cairo_surface_destroy(impl_->surface);
}

void Picture::Clear(Engine::Color color) {
    cairo_save(impl_->cr);
    // SOURCE replaces the pixels, so a transparent colour really erases; the default operator
    // would blend and leave the old picture visible. The restore brings the default back. A pushed
    // clip still limits the cleared area.
    cairo_set_operator(impl_->cr, CAIRO_OPERATOR_SOURCE);
    SetColor(impl_->cr, color);
    cairo_paint(impl_->cr);
    cairo_restore(impl_->cr);
}

void Picture::FillRect(const Engine::Rect& rect, Engine::Color color, const float radii[4]) {
    if (color.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    RoundedPath(impl_->cr, rect, radii);
    SetColor(impl_->cr, color);
    cairo_fill(impl_->cr);
}

void Picture::StrokeRect(const Engine::Rect& rect, Engine::Color color, float lineWidth, const float radii[4]) {
    if (color.a <= 0 || lineWidth <= 0) return;
    // Cairo centres a stroke on its path, so the path is inset by half the line to keep the ink
    // inside the rect: with a width of 4, a rect from 0 to 100 gets a path from 2 to 98. The radii
    // apply to that inner path.
    const float h = lineWidth / 2;
    RoundedPath(impl_->cr, {rect.x + h, rect.y + h, rect.width - lineWidth, rect.height - lineWidth}, radii);
    SetColor(impl_->cr, color);
    cairo_set_line_width(impl_->cr, lineWidth);
    cairo_stroke(impl_->cr);
}

void Picture::Text(const Engine::Rect& rect, const std::string& text, const TextSetting& s) {
    if (text.empty() || s.color.a <= 0) return;
    cairo_t* cr = impl_->cr;
    PangoLayout* layout = pango_cairo_create_layout(cr);
    ConfigureContext(pango_layout_get_context(layout));
    // The layout was created before the context was configured and must be told to drop what it
    // derived from the old settings.
    pango_layout_context_changed(layout);
    PangoFontDescription* font = FontFor(s.fontSize, s.fontStyle);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    if (s.richText) {
        pango_layout_set_markup(layout, Markup(text, s.color.a).c_str(), -1);
    } else {
        pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    }
    using Engine::UIElements::TextAnchor;
    // Relies on the numeric order of TextAnchor, row by row with three columns: value 5 gives
    // column 2 and row 1, the right end of the middle row.
    const int column = static_cast<int>(s.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(s.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    if (s.wrap || s.ellipsis) {
        // With a width set, pango aligns the lines inside it, so x stays at the rect's left edge
        // further down. Wrapping wins when wrap and ellipsis are both set.
        pango_layout_set_width(layout, PangoUnits(std::max(1.0f, rect.width)));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        if (s.ellipsis && !s.wrap) pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
        pango_layout_set_alignment(layout, column == 0 ? PANGO_ALIGN_LEFT : column == 1 ? PANGO_ALIGN_CENTER : PANGO_ALIGN_RIGHT);
    }
    int w = 0;
    int h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    double x = rect.x;
    if (!(s.wrap || s.ellipsis)) {
        // Without a layout width the shift is done by hand: a text 40 wide, centred in 100, moves
        // by 30. A text larger than the rect gets a negative shift and sticks out on both sides.
        if (column == 1) x += (rect.width - w) / 2.0;
        if (column == 2) x += rect.width - w;
    }
    double y = rect.y;
    if (row == 1) y += (rect.height - h) / 2.0;
    if (row == 2) y += rect.height - h;
    cairo_move_to(cr, x, y);
    SetColor(cr, s.color);
    if (s.outlineWidth > 0) {
        pango_cairo_layout_path(cr, layout);
        // Half of the stroke falls inside the glyphs and is painted over by the text drawn
        // afterwards, so the line is doubled to leave outlineWidth visible outside.
        cairo_set_line_width(cr, s.outlineWidth * 2);
        SetColor(cr, s.outlineColor);
        cairo_stroke(cr);
        // Stroking used up the path and with it the current point, which show_layout needs as its
        // origin.
        cairo_move_to(cr, x, y);
        SetColor(cr, s.color);
    }
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

void Picture::PushClip(const Engine::Rect& rect) {
    // A cairo clip can only shrink, so the state is saved first and PopClip widens the clip by
    // restoring it. A negative size becomes 0, which lets nothing be drawn.
    cairo_save(impl_->cr);
    cairo_rectangle(impl_->cr, rect.x, rect.y, std::max(0.0f, rect.width), std::max(0.0f, rect.height));
    cairo_clip(impl_->cr);
    ++impl_->clips;
}

void Picture::PopClip() {
    // An extra pop is ignored; an unmatched cairo_restore would put the context into an error
    // state that stops further drawing.
    if (impl_->clips == 0) return;
    --impl_->clips;
    cairo_restore(impl_->cr);
}

std::vector<std::uint8_t> Picture::PngBytes() const {
    cairo_surface_flush(impl_->surface);
    std::vector<std::uint8_t> out;
    cairo_surface_write_to_png_stream(impl_->surface, AppendBytes, &out);
    return out;
}

bool Picture::SavePng(const std::filesystem::path& path) const {
    // Encoded in memory first, so an empty result returns before the disk is touched. Failures to
    // create the folder or write the file come back as false, not as exceptions.
    const auto bytes = PngBytes();
    if (bytes.empty()) return false;
    try {
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
        Support::File::WriteAtomic(path, std::span<const std::uint8_t>(bytes));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Picture::Pixel Picture::PixelAt(int x, int y) const {
    cairo_surface_flush(impl_->surface);
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const unsigned char* data = cairo_image_surface_get_data(impl_->surface);
    const int stride = cairo_image_surface_get_stride(impl_->surface);
    std::uint32_t argb = 0;
    // Pixels are 32-bit values in native byte order with alpha on top, so shifts pick the channels
    // on any platform. Rows are `stride` bytes apart, which may be more than four times the width.
    std::memcpy(&argb, data + y * stride + x * 4, 4);
    const std::uint8_t a = argb >> 24;
    // Undoes the premultiplication with rounding: a stored 64 at alpha 128 gives (16320 + 64) /
    // 128 = 128. Alpha 0 holds no colour and would divide by zero, so it gives 0.
    const auto un = [a](std::uint32_t c) {
        return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
    };
    return {un((argb >> 16) & 0xFF), un((argb >> 8) & 0xFF), un(argb & 0xFF), a};
}

int UnknownGlyphs(const std::string& text, float fontSize) {
    // Nothing is drawn; the tiny surface exists only because the layout needs a cairo context.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    ConfigureContext(pango_layout_get_context(layout));
    PangoFontDescription* font = FontFor(fontSize, Engine::UIElements::FontStyle::Normal);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    const int unknown = pango_layout_get_unknown_glyphs_count(layout);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return unknown;
}

// The measurer shares the font set-up of the pictures.
namespace detail {
// FontFor and ConfigureContext are local to this source file, so these forwarders make them
// reachable through FontSetup.h.
PangoFontDescription* Font(float size, Engine::UIElements::FontStyle style) { return FontFor(size, style); }
void Configure(PangoContext* context) { ConfigureContext(context); }
}  // namespace detail

}  // namespace Renderer
