// The game's four font pictures and the two sets of digit pictures.
#include "tools/assetgen/Families.h"
#include "tools/assetgen/Style.h"

#include <cmath>
#include <string>

using namespace style;

namespace {

constexpr int firstCode = 33;
constexpr int lastCode = 126;

enum class Ink { White, Gold, Dark };

struct FontLook {
    int height;
    Face face;
    double size;
    double baseline;  // picture row of the baseline
    int extraSpacing; // letter spacing inside each run
    int digitWidth;   // digits and ',' exactly this wide; 0 for natural widths
    Ink ink;
    double letterWidth = 1; // every other glyph drawn this much narrower than its face
    int spaceWidth = 0;     // the first glyph's run, which the game takes for a space; 0 for natural
};

// The interface font: recoloured by the game, so pure white with the shape in alpha.
constexpr FontLook uiFont{17, Face::Sans, 12.6, 12.0, 0, 0, Ink::White};
// Scores and big headings: gold with a dark edge, digits on a fixed 15-pixel pitch; the letters are cut
// narrower so a panel's longest line fits its 400 pixels.
constexpr FontLook scoreFont{26, Face::SansCondensedBold, 20.5, 18.5, 0, 15, Ink::Gold, 0.78, 7};
// The imp's speech bubble: dark ink, one clear column at each glyph's right (drawn overlapping); a
// narrow first glyph keeps his word gaps narrower than a letter.
constexpr FontLook bubbleFont{18, Face::Sans, 12.2, 13.0, 1, 0, Ink::Dark, 1, 3};
// Karaoke lyrics: white, recoloured for the sung words, ink in rows 3 to 21.
constexpr FontLook karaFont{22, Face::SansBold, 15.5, 17.0, 0, 0, Ink::White};

bool fixedWidth(const FontLook& look, int code) {
    return look.digitWidth > 0 && ((code >= '0' && code <= '9') || code == ',');
}

bool givesTheSpace(const FontLook& look, int code) {
    return look.spaceWidth > 0 && code == firstCode;
}

// The face at the glyph's size, narrowed unless the glyph keeps a fixed width.
void useGlyphFace(cairo_t* cr, const FontLook& look, int code) {
    useFace(cr, look.face, look.size);
    if (fixedWidth(look, code) || look.letterWidth == 1)
        return;
    cairo_matrix_t matrix;
    cairo_matrix_init_scale(&matrix, look.size * look.letterWidth, look.size);
    cairo_set_font_matrix(cr, &matrix);
}

int runWidth(cairo_t* cr, const FontLook& look, int code) {
    if (fixedWidth(look, code))
        return look.digitWidth;
    if (givesTheSpace(look, code))
        return look.spaceWidth;
    const char text[2] = {static_cast<char>(code), 0};
    useGlyphFace(cr, look, code);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    const double inkRight = extents.x_bearing + extents.width;
    const double edge = look.ink == Ink::Gold ? 2.0 : 0.0;
    return static_cast<int>(std::lround(std::max(extents.x_advance, inkRight + edge))) + look.extraSpacing;
}

void paintGlyph(cairo_t* cr, const FontLook& look, int code, int x, int w) {
    const char text[2] = {static_cast<char>(code), 0};
    useGlyphFace(cr, look, code);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    const double clear = look.ink == Ink::Dark ? 1.0 : 0.0;
    cairo_save(cr);
    cairo_rectangle(cr, x, 1, w - clear, look.height - 1);
    cairo_clip(cr);
    const double left = fixedWidth(look, code) || givesTheSpace(look, code)
                            ? x + (w - clear - extents.width) / 2 - extents.x_bearing
                            : x + std::max(0.0, -extents.x_bearing) + (look.ink == Ink::Gold ? 1.0 : 0.0);
    cairo_new_path(cr);
    cairo_move_to(cr, left, look.baseline);
    cairo_text_path(cr, text);
    switch (look.ink) {
    case Ink::White:
        setColour(cr, palette::white);
        cairo_fill(cr);
        break;
    case Ink::Dark:
        setColour(cr, palette::ink);
        cairo_fill(cr);
        break;
    case Ink::Gold: {
        strokeColour(cr, palette::outline, 2.6, 1.0, true);
        fillLinear(cr, 0, look.baseline - look.size * 0.75, 0, look.baseline,
                   {{0, {1.0, 0.97, 0.80}}, {0.45, palette::emberGold}, {1, {0.78, 0.46, 0.12}}}, false);
        break;
    }
    }
    cairo_restore(cr);
}

int fontWidth(const FontLook& look) {
    Canvas measure(8, 8);
    int width = 1;
    for (int code = firstCode; code <= lastCode; ++code)
        width += runWidth(measure.cr(), look, code) + 1;
    return width;
}

// Row 0 marks the glyphs: opaque magenta between runs, clear black over each run.
Bitmap fontPicture(const FontLook& look) {
    Canvas canvas(fontWidth(look), look.height);
    cairo_t* cr = canvas.cr();
    int x = 1;
    std::vector<int> markers{0};
    for (int code = firstCode; code <= lastCode; ++code) {
        const int w = runWidth(cr, look, code);
        paintGlyph(cr, look, code, x, w);
        x += w;
        markers.push_back(x);
        x += 1;
    }
    Bitmap picture = canvas.bitmap();
    for (int col = 0; col < picture.width; ++col) {
        uint8_t* p = picture.at(col, 0);
        p[0] = p[1] = p[2] = p[3] = 0;
    }
    for (const int col : markers) {
        uint8_t* p = picture.at(col, 0);
        p[0] = 255, p[1] = 0, p[2] = 255, p[3] = 255;
    }
    return clearTransparent(picture);
}

// A digit's outline on the path, its ink centred on column cx.
void digitPath(cairo_t* cr, const std::string& text, Face face, double size, double cx, double baseline) {
    useFace(cr, face, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing, baseline);
    cairo_text_path(cr, text.c_str());
}

// Magic points on the staff: glowing spring-green digits with a dark edge.
Bitmap manaDigit(int digit) {
    const std::string text = std::to_string(digit);
    return drawn(16, 26, [&](cairo_t* cr) {
        digitPath(cr, text, Face::SansCondensedBold, 22, 8, 21.5);
        strokeColour(cr, palette::outline, 3.0, 1.0, true);
        fillVertical(cr, hex(0xf4ffe0), hex(0x86d94a), 6, 22, false);
    });
}

// Counts on the parchment scroll: brown ink with a pale rim, column 0 left clear.
Bitmap requirementDigit(int digit) {
    const std::string text = std::to_string(digit);
    return drawn(14, 22, [&](cairo_t* cr) {
        cairo_save(cr);
        cairo_rectangle(cr, 1, 0, 13, 22);
        cairo_clip(cr);
        digitPath(cr, text, Face::SerifBold, 18, 7.5, 18.5);
        strokeColour(cr, lighter(palette::parchment, 0.4), 2.2, 0.9, true);
        fillVertical(cr, hex(0x7a2a14), hex(0x3a1608), 4, 19, false);
        cairo_restore(cr);
    });
}

void addFont(Family& family, const std::string& name, const FontLook& look, const std::string& role) {
    family.data(
        "data\\fonts\\" + name + ".png", Kind::FontPng, role, fontWidth(look), look.height,
        [look] { return fontPicture(look); }, lastCode - firstCode + 1);
}

} // namespace

void addFontRecipes(std::vector<Recipe>& recipes) {
    Family fonts(recipes, "fonts", 2);
    addFont(fonts, "font", uiFont, "interface font of every dialog and notice (white, recoloured)");
    addFont(fonts, "score_font", scoreFont, "score digits and large headings");
    addFont(fonts, "bubble_font", bubbleFont, "text in the imp's speech bubble");
    addFont(fonts, "kara_font", karaFont, "karaoke lyrics of the sung cut-scenes (white, recoloured)");
    for (int digit = 0; digit <= 9; ++digit) {
        const std::string n = std::to_string(digit);
        fonts.data("data\\fonts\\mana_font\\" + n + ".png", Kind::PngRgba, "magic-point digit on the staff",
                   16, 26, [digit] { return manaDigit(digit); });
        fonts.data("data\\fonts\\req_font\\" + n + ".png", Kind::PngRgba,
                   "count digit on the requirement scroll", 14, 22,
                   [digit] { return requirementDigit(digit); });
    }
}
