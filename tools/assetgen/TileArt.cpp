// The board's tiles: the template stamped over every tile, the magic (blue) and collected (brown)
// tiles plain and lit, the sweep gradient, the Swap target, the component halo and the highlights.
#include "tools/assetgen/Families.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/Tile.h"

#include <cmath>
#include <utility>

using namespace style;

namespace tile {

// Each axis is scaled by its own half size and the two are summed, so points at equal distance
// form a diamond. The added half measures from the pixel's centre: (25, 0) gives 0 + 25.5 / 26 =
// 0.98 and counts as inside, while the corner (0, 0) gives about 1.96. The height is even, so no
// pixel is exactly 0; the least is 0.5 / 26.
double diamondDistance(int x, int y) {
    return std::fabs(x + 0.5 - 25.5) / 25.5 + std::fabs(y + 0.5 - 26.0) / 26.0;
}

// The inset moves each tip inward along its axis, so the sides move in by only about 0.7 of it.
// Any pending path is dropped, and the closed diamond is left for the caller to fill, stroke or
// clip.
void diamondPath(cairo_t* cr, double inset) {
    cairo_new_path(cr);
    cairo_move_to(cr, 25.5, inset);
    cairo_line_to(cr, 51 - inset, 26);
    cairo_line_to(cr, 25.5, 52 - inset);
    cairo_line_to(cr, inset, 26);
    cairo_close_path(cr);
}

} // namespace tile

namespace {

using tile::diamondDistance;
using tile::diamondPath;

Bitmap tileTemplate() {
    Bitmap out(tile::width, tile::height);
    for (int y = 0; y < tile::height; ++y)
        for (int x = 0; x < tile::width; ++x) {
            uint8_t* p = out.at(x, y);
            const double d = diamondDistance(x, y);
            p[3] = 255;
            if (d > 1.0) {
                p[0] = 255, p[1] = 0, p[2] = 255;
            } else if (d > 1.0 - tile::frameBand) {
                // The band is split in half, dark outside and light inside. Down column 25, row 0
                // lies at 0.98 (dark), row 1 at 0.94 (light) and row 2 at 0.90, already in the
                // interior.
                const bool outer = d > 1.0 - tile::frameBand / 2;
                p[0] = outer ? 96 : 178, p[1] = outer ? 66 : 138, p[2] = outer ? 30 : 72;
            } else {
                // These are exactly the pixels tile::inInterior accepts, since both compare with 1
                // - frameBand; a change to one must be made to the other.
                p[0] = p[1] = p[2] = 0;
            }
        }
    return out;
}

// What tells the two stone tiles apart in grey as well as in hue: the magic tile is cut like a gem, its
// facets meeting in a bright heart; the collected tile is woven from dark strands along its edges.
enum class Pattern { Facets, Weave };

void facets(cairo_t* cr, Colour base) {
    glowSpot(cr, 25.5, 26, 22, lighter(base, 0.6), 0.45);
    for (const auto& [x, y] : {std::pair{25.5, 0.0}, {51.0, 26.0}, {25.5, 52.0}, {0.0, 26.0}}) {
        cairo_move_to(cr, 25.5, 26);
        cairo_line_to(cr, x, y);
    }
    strokeColour(cr, lighter(base, 0.5), 1.2, 0.5);
    diamondPath(cr, 11);
    strokeColour(cr, lighter(base, 0.45), 1, 0.45);
}

void weave(cairo_t* cr, Colour base) {
    cairo_save(cr);
    diamondPath(cr, 3);
    cairo_clip(cr);
    for (int k = -8; k <= 8; ++k) {
        // Strands parallel to both pairs of the diamond's edges.
        const double c = 26 + k * 6.5;
        cairo_move_to(cr, c - 40, 26 - 40 * 52.0 / 51);
        cairo_line_to(cr, c + 40, 26 + 40 * 52.0 / 51);
        cairo_move_to(cr, c - 40, 26 + 40 * 52.0 / 51);
        cairo_line_to(cr, c + 40, 26 - 40 * 52.0 / 51);
    }
    strokeColour(cr, darker(base, 0.45), 1.6, 0.55);
    cairo_restore(cr);
}

// A stone tile of the board: base colour, its pattern, a rune watermark, lit from the upper left. A lit
// tile (in the chain) brightens toward its own tone, so a blue tile stays blue.
Bitmap boardTile(Colour base, Colour rune, const char* glyph, double lit, Colour litTone, Pattern pattern) {
    return drawn(tile::width, tile::height, [=](cairo_t* cr) {
        setColour(cr, darker(base, 0.5));
        cairo_paint(cr);
        diamondPath(cr, 0);
        fillLit(cr, mix(base, litTone, lit * 0.55), 0, 0, 51, 52, false);
        if (pattern == Pattern::Facets)
            facets(cr, mix(base, litTone, lit * 0.55));
        else
            weave(cr, mix(base, litTone, lit * 0.55));
        diamondPath(cr, 5);
        setColour(cr, darker(base, 0.25), 0.35);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        symbolCentred(cr, glyph, 25.5, 26, 20, mix(base, rune, 0.5 + lit * 0.3), 0);
        if (lit > 0) {
            diamondPath(cr, 2.5);
            strokeColour(cr, palette::paleGold, 2.2, 0.75 * lit);
            glowSpot(cr, 25.5, 26, 24, palette::emberGold, 0.35 * lit);
        }
        shine(cr, 6, 4, 34, 30, 0.22 + lit * 0.2);
    });
}

Bitmap sweepGradient() {
    return drawn(tile::width, tile::height, [](cairo_t* cr) {
        setColour(cr, palette::deepTeal);
        cairo_paint(cr);
        diamondPath(cr, 0);
        // The gradient runs from corner to corner of the rectangle, but the diamond spans only its
        // middle, from about 0.25 to 0.75, so neither end colour shows in full.
        fillLinear(cr, 0, 0, 51, 52,
                   {{0, {1.0, 0.91, 0.64}}, {0.5, {0.85, 0.62, 0.28}}, {1, {0.43, 0.26, 0.06}}}, false);
    });
}

// Additive: black adds nothing, so the glow is drawn on black.
Bitmap swapTarget() {
    return drawn(tile::width, tile::height, [](cairo_t* cr) {
        setColour(cr, palette::black);
        cairo_paint(cr);
        for (int ring = 0; ring < 5; ++ring) {
            // Insets go from 2.5 to 11.3 while opacity falls from 0.85 to 0.17. Neighbouring sides
            // lie about 1.55 apart, less than the 2.4 stroke, so the rings overlap into one band
            // that fades inward.
            diamondPath(cr, 2.5 + ring * 2.2);
            strokeColour(cr, palette::wispCyan, 2.4, 0.85 - ring * 0.17);
        }
    });
}

Bitmap haloShape() {
    return drawn(35, 36, [](cairo_t* cr) {
        setColour(cr, palette::black);
        cairo_paint(cr);
        // The radius is half the width, so the blob reaches black at the left and right edges;
        // beyond it cairo extends the last stop, which keeps the corners black.
        cairo_pattern_t* blob = cairo_pattern_create_radial(17.5, 18, 0, 17.5, 18, 17.5);
        cairo_pattern_add_color_stop_rgb(blob, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(blob, 0.55, 0.75, 0.75, 0.75);
        cairo_pattern_add_color_stop_rgb(blob, 1, 0, 0, 0);
        cairo_set_source(cr, blob);
        cairo_paint(cr);
        // The context holds its own reference to the source, so this releases only the one from
        // creation.
        cairo_pattern_destroy(blob);
    });
}

// The glow over a tile as it ages from 0 (brightest) to 10 (almost gone).
Bitmap highlight(int age) {
    // Dividing by 11 keeps the last age faintly visible: age 0 gives 1, age 5 about 0.46 and age
    // 10 about 0.04. An age above 11 would give pow a negative base and yield NaN.
    const double strength = std::pow(1.0 - age / 11.0, 1.3);
    return drawn(tile::width, tile::height, [strength](cairo_t* cr) {
        setColour(cr, palette::black);
        cairo_paint(cr);
        diamondPath(cr, 1.5);
        // The clip also holds for the stroke below and trims its outer edge, which would otherwise
        // reach past this inset.
        cairo_clip(cr);
        cairo_pattern_t* glow = cairo_pattern_create_radial(25.5, 26, 2, 25.5, 26, 30);
        // Gentle at the centre: the strong setting adds it twice, and the component must still show.
        cairo_pattern_add_color_stop_rgb(glow, 0, 0.17 * strength, 0.15 * strength, 0.08 * strength);
        cairo_pattern_add_color_stop_rgb(glow, 1, 0.12 * strength, 0.2 * strength, 0.18 * strength);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
        diamondPath(cr, 2.5);
        strokeColour(cr, mix(palette::black, palette::paleGold, strength), 2.2);
    });
}

} // namespace

void addTileRecipes(std::vector<Recipe>& recipes) {
    Family tiles(recipes, "tiles", 5);
    tiles.data("data\\tiles\\tile_template.png", Kind::PngRgb,
               "frame of every tile: black inside, magenta outside", tile::width, tile::height, tileTemplate);
    const Colour mana = hex(0x1f5fa8);
    const Colour earth = hex(0x7a5230);
    tiles.source("tiles\\mana.jp2", "magic tile, its magic not yet collected", tile::width, tile::height,
                 [mana] { return boardTile(mana, palette::wispCyan, "\u2727", 0, mana, Pattern::Facets); });
    tiles.source("tiles\\mana_hi.jp2", "magic tile in the chain", tile::width, tile::height, [mana] {
        return boardTile(mana, palette::white, "\u2727", 1, hex(0x3f9cff), Pattern::Facets);
    });
    tiles.source("tiles\\empty.jp2", "collected tile, its magic taken", tile::width, tile::height, [earth] {
        return boardTile(earth, palette::parchmentShade, "\u2766", 0, earth, Pattern::Weave);
    });
    tiles.source("tiles\\empty_hi.jp2", "collected tile in the chain", tile::width, tile::height, [earth] {
        return boardTile(earth, palette::paleGold, "\u2766", 1, hex(0xc68a48), Pattern::Weave);
    });
    tiles.source("tiles\\tile_gradient.jp2", "sweep trail and first Swap pick", tile::width, tile::height,
                 sweepGradient);
    tiles.source("tiles\\tile_sel.jp2", "Swap target under the pointer, additive", tile::width, tile::height,
                 swapTarget);
    tiles.data("data\\tiles\\glow.png", Kind::PngRgb, "shape of the halo behind a component", 35, 36,
               haloShape);
    for (int age = 0; age <= 10; ++age) {
        char name[64];
        std::snprintf(name, sizeof name, "data\\highlight_anim\\hl%04d.png", 30 + age * 4);
        tiles.data(name, Kind::PngRgb, "glow over a tile by its age, additive", tile::width, tile::height,
                   [age] { return highlight(age); });
    }
}
