/*
 * Supplies the shared drawing style: colour blending, gradient fills, outlines, basic shapes,
 * lettering, and blur and glow on finished bitmaps. The gradient fills end in fillWith and the
 * strokes in strokeColour, and their preserve flag decides whether the current path survives for a
 * further fill or stroke. Lettering selects a font face that is loaded once per run, turns the
 * text into a path and paints it with those same helpers. The glow works on pixels instead,
 * blurring a picture's alpha and laying the picture back on top.
 */
#include "tools/assetgen/Style.h"

#include <algorithm>
#include <array>
#include <cairo-ft.h>
#include <cmath>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace style {

namespace {

struct FaceFile {
    Face face;
    const char* path;
};

// fontFace uses the enum's value as an index, so the rows have to stay in the order of Face; the
// position of a row decides, not its face field.
constexpr std::array<FaceFile, 7> faceFiles = {{
    {Face::Sans, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {Face::SansBold, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {Face::SansCondensedBold, "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"},
    {Face::Serif, "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"},
    {Face::SerifBold, "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"},
    {Face::SerifBoldItalic, "/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf"},
    {Face::Symbols, "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"},
}};

// Faces are opened once for the whole run; cairo serialises its use of each FreeType face.
struct Faces {
    FT_Library library = nullptr;
    std::array<cairo_font_face_t*, faceFiles.size()> faces{};

    Faces() {
        FT_Init_FreeType(&library);
        for (size_t i = 0; i < faceFiles.size(); ++i) {
            FT_Face face = nullptr;
            // FreeType returns 0 on success. A font that cannot be opened leaves a null entry, and
            // cairo then falls back to its default font without reporting an error.
            if (FT_New_Face(library, faceFiles[i].path, 0, &face) == 0)
                faces[i] = cairo_ft_font_face_create_for_ft_face(face, FT_LOAD_NO_HINTING);
        }
    }
};

cairo_font_face_t* fontFace(Face face) {
    static Faces faces;
    return faces.faces[static_cast<size_t>(face)];
}

// Averages each pixel with radius neighbours on either side along one axis, for each of the four
// interleaved channels. A running sum makes the cost independent of the radius. The result goes to
// a second buffer because the sum still needs the old values.
void boxBlurPass(std::vector<float>& data, int width, int height, int radius, bool horizontal) {
    std::vector<float> out(data.size());
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    for (int line = 0; line < lines; ++line)
        for (int c = 0; c < 4; ++c) {
            auto index = [&](int i) {
                const int x = horizontal ? i : line;
                const int y = horizontal ? line : i;
                return (static_cast<size_t>(y) * width + x) * 4 + c;
            };
            float sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += (i >= 0 && i < length) ? data[index(i)] : 0.0f;
            for (int i = 0; i < length; ++i) {
                out[index(i)] = sum / static_cast<float>(2 * radius + 1);
                // Moves the window on to i + 1: the value at i - radius drops out and the one at i
                // + radius + 1 comes in, where they exist.
                const int leaving = i - radius;
                const int entering = i + radius + 1;
                if (leaving >= 0)
                    sum -= data[index(leaving)];
                if (entering < length)
                    sum += data[index(entering)];
            }
        }
    data.swap(out);
}

// Takes over the caller's reference to the pattern and releases it at the end; cairo holds its own
// reference while the pattern is the source.
void fillWith(cairo_t* cr, cairo_pattern_t* pattern, std::initializer_list<Stop> stops, bool preserve) {
    for (const Stop& stop : stops)
        cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.colour.r, stop.colour.g, stop.colour.b,
                                          stop.alpha);
    cairo_set_source(cr, pattern);
    preserve ? cairo_fill_preserve(cr) : cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

} // namespace

Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Colour lighter(Colour c, double amount) {
    return mix(c, palette::white, amount);
}
Colour darker(Colour c, double amount) {
    return mix(c, palette::black, amount);
}

uint32_t rgb(Colour c) {
    // Clamping keeps an out of range channel from spilling into its neighbour's bits. {1, 0.5, 0}
    // gives 0xff8000, since 127.5 rounds up to 128.
    auto byte = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

void setColour(cairo_t* cr, Colour c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void fillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops,
                bool preserve) {
    fillWith(cr, cairo_pattern_create_linear(x0, y0, x1, y1), stops, preserve);
}

void fillRadial(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                std::initializer_list<Stop> stops, bool preserve) {
    fillWith(cr, cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1), stops, preserve);
}

void fillLit(cairo_t* cr, Colour base, double x, double y, double w, double h, bool preserve) {
    const double cx = x + w / 2;
    const double cy = y + h / 2;
    // The corners of a square box are 0.707 of its side from the centre, so 0.75 keeps them within
    // the gradient. The bright spot is moved from the centre towards the light by lightX and
    // lightY.
    const double r = std::max(w, h) * 0.75;
    fillRadial(cr, cx + lightX * w * 0.4, cy + lightY * h * 0.4, r * 0.05, cx, cy, r,
               {{0.0, lighter(base, 0.45)}, {0.45, base}, {1.0, darker(base, 0.55)}}, preserve);
}

void fillVertical(cairo_t* cr, Colour top, Colour bottom, double y0, double y1, bool preserve) {
    fillLinear(cr, 0, y0, 0, y1, {{0, top}, {1, bottom}}, preserve);
}

void strokeOutline(cairo_t* cr, double width, bool preserve) {
    strokeColour(cr, palette::outline, width, 1.0, preserve);
}

// The width is measured in the coordinates in force at the time of the stroke, so a scaled context
// scales the line too. Round joins keep sharp corners from growing spikes.
void strokeColour(cairo_t* cr, Colour c, double width, double alpha, bool preserve) {
    setColour(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    preserve ? cairo_stroke_preserve(cr) : cairo_stroke(cr);
}

void shine(cairo_t* cr, double x, double y, double w, double h, double strength) {
    const double cx = x + w * 0.32;
    const double cy = y + h * 0.28;
    ellipsePath(cr, cx, cy, w * 0.22, h * 0.14);
    fillRadial(cr, cx, cy, 0, cx, cy, std::max(w * 0.22, h * 0.14),
               {{0, palette::white, strength}, {1, palette::white, 0}}, false);
}

// Starting a new sub-path keeps cairo from drawing a line from an earlier point to the first arc,
// while shapes already in the path remain. The radius must not exceed half the shorter side; a box
// 12 high with radius 6 gets half-circle ends.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The transform is undone before anyone strokes the path, so the outline has an even width.
    // Neither radius may be zero, as cairo cannot invert such a scale.
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the outer and inner radius, starting at the top when turn is
        // 0. Five points give ten corners, 36 degrees apart.
        const double a = turn - M_PI / 2 + i * M_PI / points;
        const double r = i % 2 ? inner : outer;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Expects an empty path: cairo_arc would otherwise join the circle to the current point and the
// fill would take in the extra shape. The glow reaches zero at the radius, so no rim shows.
void glowSpot(cairo_t* cr, double cx, double cy, double radius, Colour c, double alpha) {
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    fillRadial(cr, cx, cy, 0, cx, cy, radius, {{0, c, alpha}, {0.4, c, alpha * 0.45}, {1, c, 0}}, false);
}

Bitmap blurred(const Bitmap& picture, int radius) {
    std::vector<float> data(picture.rgba.size());
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        const float a = picture.rgba[i + 3] / 255.0f;
        // Colour is weighted by alpha before blurring, so the hidden colour of clear pixels does
        // not bleed into the edges.
        for (int c = 0; c < 3; ++c)
            data[i + c] = picture.rgba[i + c] * a;
        data[i + 3] = picture.rgba[i + 3];
    }
    // Three box passes come close to a Gaussian blur. Each uses half the radius, so a radius of 8
    // spreads a pixel by up to 3 * 4 = 12.
    const int pass = std::max(1, radius / 2);
    for (int i = 0; i < 3; ++i) {
        boxBlurPass(data, picture.width, picture.height, pass, true);
        boxBlurPass(data, picture.width, picture.height, pass, false);
    }
    Bitmap out(picture.width, picture.height);
    for (size_t i = 0; i < data.size(); i += 4) {
        const float a = data[i + 3];
        // Undoes the weighting, with fully clear pixels set to black to avoid dividing by zero.
        // Opaque red spread half over a clear pixel has red 127.5 and alpha 127.5, which gives
        // back red 255 at half alpha.
        for (int c = 0; c < 3; ++c)
            out.rgba[i + c] = static_cast<uint8_t>(
                a <= 0 ? 0 : std::clamp(data[i + c] / (a / 255.0f) + 0.5f, 0.0f, 255.0f));
        out.rgba[i + 3] = static_cast<uint8_t>(std::clamp(a + 0.5f, 0.0f, 255.0f));
    }
    return out;
}

// Only the alpha of the blurred copy is used; its colour is replaced by the tint. A strength above
// 1 thickens the halo up to full opacity. The result has the picture's size, so the art needs a
// clear margin or the glow is cut off at the border.
Bitmap withGlow(const Bitmap& picture, Colour c, int radius, double strength) {
    Bitmap halo = blurred(picture, radius);
    const uint32_t tint = rgb(c);
    for (size_t i = 0; i < halo.rgba.size(); i += 4) {
        halo.rgba[i] = static_cast<uint8_t>(tint >> 16);
        halo.rgba[i + 1] = static_cast<uint8_t>(tint >> 8);
        halo.rgba[i + 2] = static_cast<uint8_t>(tint);
        halo.rgba[i + 3] = static_cast<uint8_t>(std::min(255.0, halo.rgba[i + 3] * strength));
    }
    pasteOver(halo, picture, 0, 0);
    return halo;
}

void useFace(cairo_t* cr, Face face, double size) {
    cairo_set_font_face(cr, fontFace(face));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // With metric hinting off, advances stay fractional, so text measured by textAdvance scales
    // evenly with its size.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

// Measures with the font currently set, so useFace has to come first. The advance includes
// trailing spaces, which the inked width would not.
double textAdvance(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

void letterAt(cairo_t* cr, const Lettering& look, const std::string& text, double x, double baseline) {
    useFace(cr, look.face, look.size);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, text.c_str());
    if (look.edgeWidth > 0)
        strokeColour(cr, look.edge, look.edgeWidth, 1.0, true);
    // The fill covers the inner half of the edge stroked before it. Anything below the baseline
    // lies past the gradient's end and takes the bottom colour.
    fillVertical(cr, look.top, look.bottom, baseline - font.ascent * 0.8, baseline, false);
}

void letterCentred(cairo_t* cr, const Lettering& look, const std::string& text, double cx, double baseline) {
    // The font is set here for the measurement, although letterAt sets it again.
    useFace(cr, look.face, look.size);
    letterAt(cr, look, text, cx - textAdvance(cr, text) / 2, baseline);
}

void symbolCentred(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, Colour fill,
                   double edgeWidth) {
    useFace(cr, Face::Symbols, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8.c_str(), &extents);
    cairo_new_path(cr);
    // Centres the ink, not the advance, by taking out the glyph's bearings. A glyph 20 by 30 with
    // bearings 2 and -28, centred on (100, 100), starts at (88, 113), so its ink spans 90 to 110
    // and 85 to 115.
    cairo_move_to(cr, cx - extents.x_bearing - extents.width / 2,
                  cy - extents.y_bearing - extents.height / 2);
    cairo_text_path(cr, utf8.c_str());
    if (edgeWidth > 0)
        strokeOutline(cr, edgeWidth, true);
    fillLit(cr, fill, cx - extents.width / 2, cy - extents.height / 2, extents.width, extents.height, false);
}

} // namespace style
