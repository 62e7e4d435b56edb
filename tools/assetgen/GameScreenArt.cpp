// The board screen: its background and every widget picture drawn over it (button bar, staff, collapse
// button, potion meter, spell book, requirement scroll captions, sand glass).
#include "tools/assetgen/Backdrop.h"
#include "tools/assetgen/Families.h"
#include "tools/assetgen/Scene.h"
#include "tools/assetgen/Style.h"

#include <algorithm>
#include <cmath>

using namespace style;

namespace {

// addBook divides by bookFrames - 1 so that the last frame is fully open; the count must therefore
// stay at 2 or more.
constexpr int bookFrames = 24;

// Dark lettering for parchment: the pale edge is the parchment colour lightened, so it lifts the
// ink off the page without an obvious rim. doneStamp starts from this look and replaces just the
// two ink colours.
Lettering inkLettering(double size) {
    Lettering look;
    look.face = Face::SerifBold;
    look.size = size;
    look.top = hex(0x5a2a10);
    look.bottom = palette::ink;
    look.edge = lighter(palette::parchment, 0.5);
    look.edgeWidth = 1.6;
    return look;
}

// Leaves top and bottom untouched, so the letter colours are whatever defaults Lettering carries;
// a change to those defaults recolours the bar labels and the tutorial tag.
Lettering goldLettering(double size) {
    Lettering look;
    look.face = Face::SerifBold;
    look.size = size;
    look.edgeWidth = 2.4;
    return look;
}

// A caption written onto the requirement scroll at its place.
Bitmap scrollCaption(int x, int y, int w, int h, const std::string& text, double size, double baseline) {
    // Text is placed in screen coordinates, with baseline counted down from the caption's own top.
    // For "Level 1" at 37, 18 with width 110 and baseline 19, the centre is x 92 and the letters
    // stand on y 37.
    return scene::overlay(x, y, w, h, [=](cairo_t* cr) {
        letterCentred(cr, inkLettering(size), text, x + w / 2.0, y + baseline);
    });
}

// Everything here is in screen coordinates: the plate starts 4 pixels inside the picture's corner
// at 26, 237 and is 95 wide, so both words centre on 30 + 95 / 2 = 77.5. Moving the tag means
// shifting the overlay, the plate, the gradient ends and both words together.
Bitmap skipTutorialTag() {
    return scene::overlay(26, 237, 103, 54, [](cairo_t* cr) {
        roundedRect(cr, 30, 241, 95, 46, 8);
        strokeOutline(cr, 1.8, true);
        fillVertical(cr, hex(0x2d6b5a), hex(0x163a33), 241, 287, false);
        Lettering look = goldLettering(13);
        letterCentred(cr, look, "Skip", 77.5, 261);
        letterCentred(cr, look, "tutorial", 77.5, 279);
    });
}

// Bar labels: gold lettering cut out by their masks.
Bitmap barLabel(int w, int h, const std::string& text) {
    // Unlike the scroll captions, this is drawn in the picture's own coordinates, starting at 0,
    // 0. The baseline sits 7 pixels above the lower edge, at y 19 for the 26-pixel labels, which
    // leaves room for descenders.
    return drawn(w, h, [=](cairo_t* cr) {
        Lettering look = goldLettering(17);
        letterCentred(cr, look, text, w / 2.0, h - 7);
    });
}

Bitmap potionColumn() {
    return drawn(33, 87, [](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 33, 0);
        cairo_line_to(cr, 33, 72);
        cairo_curve_to(cr, 33, 82, 25, 87, 16.5, 87);
        cairo_curve_to(cr, 8, 87, 0, 82, 0, 72);
        cairo_close_path(cr);
        setColour(cr, hex(0x041014));
        cairo_rectangle(cr, 0, 0, 33, 87);
        cairo_fill(cr);
        // cairo_fill has emptied the path, so the liquid gets a fresh outline. Its sides run
        // straight down to y 76 and then curve in to the bottom centre at 16.5, 87, which leaves
        // the two lower corners in the dark colour painted before.
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 33, 0);
        cairo_line_to(cr, 33, 76);
        cairo_curve_to(cr, 33, 84, 24, 87, 16.5, 87);
        cairo_curve_to(cr, 9, 87, 0, 84, 0, 76);
        cairo_close_path(cr);
        fillLinear(cr, 0, 0, 33, 0,
                   {{0, {0.16, 0.52, 0.46}},
                    {0.22, {0.36, 0.86, 0.70}},
                    {0.5, {0.14, 0.64, 0.52}},
                    {1, {0.03, 0.24, 0.24}}},
                   false);
        // A vertical reflection near the left wall. It stops at y 80 because the rounded bottom
        // begins to cut into these columns a few pixels lower.
        cairo_rectangle(cr, 6, 0, 3, 80);
        setColour(cr, palette::wispCyan, 0.35);
        cairo_fill(cr);
    });
}

// The ellipse is as wide as the 33-pixel liquid column, so the surface meets both walls of the
// vial when laid on top of it.
Bitmap potionSurface() {
    return drawn(33, 9, [](cairo_t* cr) {
        ellipsePath(cr, 16.5, 4.5, 16.5, 4);
        fillVertical(cr, hex(0xc8fff0), hex(0x2fa88a), 0, 9, false);
        glowSpot(cr, 10, 4, 5, palette::white, 0.7);
    });
}

Bitmap potionRim() {
    return drawn(33, 10, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 33, 4);
        fillLinear(cr, 0, 0, 33, 0,
                   {{0, palette::darkGold}, {0.3, palette::paleGold}, {1, darker(palette::darkGold, 0.3)}},
                   false);
        cairo_move_to(cr, 0, 4);
        cairo_line_to(cr, 33, 4);
        strokeColour(cr, palette::outline, 1.0, 0.8);
        // The unit half circle becomes a flat half ellipse, from x 1 to x 32 and down to y 8.5.
        // The scale is undone before the stroke, because cairo shapes the pen by the current
        // matrix; stroking while scaled would give a line of uneven and far greater thickness.
        cairo_save(cr);
        cairo_translate(cr, 16.5, 4);
        cairo_scale(cr, 15.5, 4.5);
        cairo_arc(cr, 0, 0, 1, 0, M_PI);
        cairo_restore(cr);
        strokeColour(cr, palette::wispCyan, 1.0, 0.45);
        cairo_rectangle(cr, 5, 4, 3, 6);
        setColour(cr, palette::white, 0.25);
        cairo_fill(cr);
    });
}

Bitmap emblem() {
    return drawn(32, 32, [](cairo_t* cr) {
        // Paints the whole square first, so the corners outside the ring are opaque night colour
        // and not transparent.
        setColour(cr, palette::night);
        cairo_paint(cr);
        cairo_arc(cr, 16, 16, 13.5, 0, 2 * M_PI);
        strokeColour(cr, palette::gold, 2.4);
        symbolCentred(cr, "\u2766", 16, 16, 18, palette::leaf, 1.0);
    });
}

// Price and speed words on the book's pages: RGB on exact magenta, edges blended toward the page.
// A price or speed word in brown ink on the page, its ink centred on the page's column (screen x) as
// far as its picture, placed at screen x, lets it.
Bitmap pageLabel(int x, int w, int h, const std::string& text, double size, double column) {
    // The word is first drawn on its own with soft edges; the loop below then turns that alpha
    // into a keyed picture without partial transparency.
    const Bitmap ink = drawn(w, h, [=](cairo_t* cr) {
        Lettering look;
        look.face = Face::SansCondensedBold;
        look.size = size;
        look.top = hex(0x7a2a14);
        look.bottom = hex(0x3a1608);
        look.edgeWidth = 0;
        // The face has to be set before measuring, since cairo_text_extents uses the font
        // currently selected in the context.
        useFace(cr, look.face, look.size);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, text.c_str(), &extents);
        // Finds the left edge of the ink, keeping one pixel free on both sides. With x 545, w 72,
        // a column at 580 and ink 40 wide, it is 580 - 545 - 20 = 15, inside the range 1 to 31.
        // The ink must be no wider than w - 2: std::clamp has undefined behaviour when its lower
        // bound exceeds the upper one.
        const double left = std::clamp(column - x - extents.width / 2, 1.0, w - 1 - extents.width);
        // x_bearing is the distance from the text origin to the first ink, so subtracting it puts
        // the visible ink, not the origin, at the computed left edge.
        letterAt(cr, look, text, left - extents.x_bearing, h - 4);
    });
    Bitmap out(w, h);
    // The tone that soft letter edges are blended toward. It has to resemble the page under the
    // words, or a fringe shows around them.
    const Colour page = mix(palette::parchment, palette::parchmentShade, 0.3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* s = ink.at(x, y);
            uint8_t* d = out.at(x, y);
            const double a = s[3] / 255.0;
            // Alpha 50 and below becomes the key colour; 51 and above is kept. Blending such faint
            // pixels would surround the letters with a solid page-coloured border, while blending
            // toward magenta would leave a pink one.
            if (a < 0.2) {
                d[0] = 255, d[1] = 0, d[2] = 255;
            } else {
                // Ordinary blending of unpremultiplied ink over the page. An ink value of 100 at
                // alpha 0.5 over a page value of 204 gives 50 + 102 = 152.
                d[0] = static_cast<uint8_t>(s[0] * a + page.r * 255 * (1 - a));
                d[1] = static_cast<uint8_t>(s[1] * a + page.g * 255 * (1 - a));
                d[2] = static_cast<uint8_t>(s[2] * a + page.b * 255 * (1 - a));
            }
            // Each pixel is opaque, so transparency is carried by the key colour alone.
            d[3] = 255;
        }
    return out;
}

// Takes the fully opened frame and converts the screen position 476, 444 into the frame's own
// coordinates. pageGlow subtracts the same 476 and 444 from its page positions, so the numbers in
// both functions must change together.
Bitmap openBook() {
    return crop(scene::bookFrame(1.0), 476 - scene::bookX, 444 - scene::bookY, 240, 149);
}

// A halo fading out toward the picture's edges, so the hovered page shows no seam where its glow ends.
void fadeToEdges(Bitmap& layer, double reach) {
    for (int y = 0; y < layer.height; ++y)
        for (int x = 0; x < layer.width; ++x) {
            // Distance from the pixel's centre to the nearest border, so it is 0.5 on the
            // outermost pixels and never zero.
            const double edge = std::min({x + 0.5, y + 0.5, layer.width - x - 0.5, layer.height - y - 0.5});
            uint8_t* p = layer.at(x, y);
            // Scales alpha and leaves the colour alone. With reach 10, a border pixel keeps 0.5 /
            // 10 = 5 percent, so alpha 200 becomes 10; from the eleventh pixel inward the ratio
            // passes 1 and is capped, leaving alpha unchanged.
            p[3] = static_cast<uint8_t>(p[3] * std::min(1.0, edge / reach));
        }
}

// A hovered page: its rune lit from within, brighter and deeper than on the resting page, in a warm halo.
Bitmap pageGlow(int x, int y, int w, int h, double cx, double cy, const std::string& rune, Colour lit) {
    // The resting page is the base, so the hovered picture matches the open book around the rune.
    // The Swap page at 519, 454 is cut at 43, 10 of the open book picture; the requested rectangle
    // has to lie within its 240 by 149 pixels.
    Bitmap out = crop(openBook(), x - 476, y - 444, w, h);
    Bitmap halo = drawn(w, h, [=](cairo_t* cr) {
        // Shifts the origin so that cx and cy can be given as screen positions, the same ones for
        // the halo and the rune.
        cairo_translate(cr, -x, -y);
        glowSpot(cr, cx, cy, 44, palette::emberGold, 0.5);
        glowSpot(cr, cx, cy, 26, lit, 0.55);
    });
    // Fading comes before pasting and touches the halo layer alone; applied to the combined
    // picture it would make the page itself transparent at its borders.
    fadeToEdges(halo, 10);
    pasteOver(out, halo, 0, 0);
    // The rune goes on after the halo so that the halo does not wash over it. It is drawn twice at
    // the same spot, the second time in a colour mixed 45 percent toward white, which forms the
    // bright core.
    pasteOver(out,
              drawn(w, h,
                    [=](cairo_t* cr) {
                        cairo_translate(cr, -x, -y);
                        symbolCentred(cr, rune, cx, cy, 40, lit, 1.8);
                        symbolCentred(cr, rune, cx, cy, 40, mix(lit, palette::white, 0.45), 0);
                    }),
              0, 0);
    return out;
}

struct SandShape {
    // Half the glass's width at a picture row, for rows 10 to 479. It is 5 + 18 = 23 at both ends
    // and narrows to about 5 at the neck, halfway between rows 244 and 245.
    static double halfWidth(int row) {
        const double t = (row - 10) / 469.0;
        // Distance from the neck, scaled to run from 0 there to 1 at either end. The absolute
        // value makes the bulbs mirror each other and keeps the base of pow from going negative,
        // which would yield NaN.
        const double waist = std::fabs(t - 0.5) * 2;
        // An exponent below 1 widens the glass quickly beside the neck and gently further out:
        // halfway along a bulb, at waist 0.5, the half width is already about 16.9 and not 14.
        return 5 + 18 * std::pow(waist, 0.6);
    }
};

// Traces the left wall downward and the right wall upward, one point per row, into a single closed
// outline around x 31.5. It discards any path already in the context, so sandGlass can call it
// again before each fill or stroke.
void sandBulbsPath(cairo_t* cr) {
    cairo_new_path(cr);
    for (int row = 10; row <= 479; ++row)
        cairo_line_to(cr, 31.5 - SandShape::halfWidth(row), row);
    for (int row = 479; row >= 10; --row)
        cairo_line_to(cr, 31.5 + SandShape::halfWidth(row), row);
    cairo_close_path(cr);
}

// The sand glass stands on its own panel over the potion meter. The panel and the empty glass stay dark
// enough that the duel's threshold finds only the glass's bright edge and frame, never its inside.
Bitmap sandGlass(bool full) {
    return drawn(63, 493, [full](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 63, 493);
        fillVertical(cr, hex(0x0c2230), hex(0x081820), 0, 493, false);
        // The two posts. Each line is built twice, since the dark stroke is made without the
        // argument that the cap outlines below use to go on to a fill of the same path.
        for (const double x : {3.0, 60.0}) {
            cairo_move_to(cr, x, 6);
            cairo_line_to(cr, x, 487);
            strokeOutline(cr, 6);
            cairo_move_to(cr, x, 6);
            cairo_line_to(cr, x, 487);
            strokeColour(cr, palette::gold, 3);
        }
        for (const double y : {4.0, 483.0}) {
            roundedRect(cr, 1, y, 61, 8, 3);
            strokeOutline(cr, 1.5, true);
            fillVertical(cr, palette::paleGold, palette::darkGold, y, y + 8, false);
        }
        sandBulbsPath(cr);
        fillLinear(cr, 8, 0, 55, 0, {{0, hex(0x0a1820)}, {0.3, hex(0x14262e)}, {1, hex(0x060e14)}}, false);
        // Sand fills the same silhouette as the dark interior, both bulbs at once. This fill and
        // the strength of the streaks are what separates the full picture from the empty one.
        if (full) {
            sandBulbsPath(cr);
            fillLinear(cr, 8, 0, 55, 0,
                       {{0, {0.78, 0.55, 0.22}}, {0.4, {1.0, 0.85, 0.45}}, {1, {0.70, 0.45, 0.18}}}, false);
        }
        // One reflection for each bulb, from y 18 to 218 and from y 262 to 462, leaving the neck
        // without any. It is fainter on the empty glass, which has to stay dark.
        for (const double top : {18.0, 262.0}) {
            cairo_move_to(cr, 19, top);
            cairo_curve_to(cr, 15, top + 60, 15, top + 140, 21, top + 200);
            strokeColour(cr, palette::white, 2.5, full ? 0.25 : 0.16);
        }
        // The rim comes last so that neither sand nor streaks cover it; the pale line then follows
        // the same path over the wider dark one.
        sandBulbsPath(cr);
        strokeOutline(cr, 3.6, true);
        strokeColour(cr, hex(0x9cc8d4), 1.6, 0.9);
    });
}

// The progress underline of a scroll entry, empty or filling.
Bitmap underline(bool filling) {
    // Both states follow the same curve in the same 83 by 25 picture, so the green line lies
    // exactly over the empty one.
    return drawn(83, 25, [filling](cairo_t* cr) {
        cairo_move_to(cr, 4, 18);
        cairo_curve_to(cr, 25, 14, 55, 22, 79, 17);
        strokeColour(cr, filling ? hex(0x2f9a4e) : palette::parchmentShade, filling ? 4.2 : 2.4,
                     filling ? 1.0 : 0.9);
        // A thin lighter line one pixel higher gives the filling stroke a lit upper edge.
        if (filling) {
            cairo_move_to(cr, 4, 17);
            cairo_curve_to(cr, 25, 13, 55, 21, 79, 16);
            strokeColour(cr, palette::springLeaf, 1.4);
        }
    });
}

Bitmap doneStamp() {
    return drawn(56, 20, [](cairo_t* cr) {
        roundedRect(cr, 2, 2, 52, 16, 5);
        strokeColour(cr, hex(0x2f7a3e), 2.0, 0.95);
        Lettering look = inkLettering(13);
        look.top = hex(0x2f9a4e);
        look.bottom = hex(0x1a5a2a);
        letterCentred(cr, look, "Done!", 28, 15);
    });
}

Bitmap tickMark() {
    return drawn(28, 24, [](cairo_t* cr) {
        cairo_move_to(cr, 4, 13);
        cairo_line_to(cr, 11, 20);
        cairo_line_to(cr, 24, 4);
        strokeOutline(cr, 6.5, true);
        strokeColour(cr, hex(0x3fbf5a), 3.8);
    });
}

// Each recipe states the picture size and its drawing function uses the same size again, so a
// resized caption needs both changed.
void addScrollCaptions(Family& family) {
    family.data("data\\scroll\\req_underline.png", Kind::PngRgba,
                "empty progress underline of a scroll entry", 83, 25, [] { return underline(false); });
    family.data("data\\scroll\\req_underline_action.png", Kind::PngRgba, "filling progress underline", 83, 25,
                [] { return underline(true); });
    family.data("data\\scroll\\req_done.png", Kind::PngRgba, "\"Done!\" stamp of a finished entry", 56, 20,
                doneStamp);
    family.data("data\\scroll\\tick.png", Kind::PngRgba, "tick of a finished entry", 28, 24, tickMark);
    // The number is captured by value, so each recipe keeps its own level after the loop has moved
    // on; it goes into both the file name and the text.
    for (int level = 1; level <= 7; ++level)
        family.source(
            "scroll\\lvl_" + std::to_string(level) + ".jp2", "\"Level N\" caption on the scroll", 110, 24,
            [level] { return scrollCaption(37, 18, 110, 24, "Level " + std::to_string(level), 18, 19); });
    family.source("scroll\\fp.jp2", "\"Free Play\" caption on the scroll", 120, 26,
                  [] { return scrollCaption(36, 16, 120, 26, "Free Play", 18, 20); });
    for (int stage = 1; stage <= 6; ++stage)
        family.source(
            "scroll\\stg_" + std::to_string(stage) + ".jp2", "\"Stage N\" caption on the scroll", 80, 24,
            [stage] { return scrollCaption(208, 17, 80, 24, "Stage " + std::to_string(stage), 14, 18); });
    family.source("scroll\\comps_to_go.jp2", "\"components to go\" heading of the scroll", 130, 13,
                  [] { return scrollCaption(62, 45, 130, 13, "components to go", 10.5, 10.5); });
    family.source("scroll\\bonus.jp2", "\"Bonus round\" heading of the scroll", 200, 42,
                  [] { return scrollCaption(31, 42, 200, 42, "Bonus Round", 26, 31); });
    family.source("scroll\\diam_to_go.jp2", "\"diamonds to go\" caption of the bonus round", 128, 28,
                  [] { return scrollCaption(28, 86, 128, 28, "diamonds to go", 13, 19); });
    family.source("scroll\\skiptut.jp2", "\"skip tutorial\" tag on the scroll", 103, 54, skipTutorialTag);
}

// Page-turn frames, book pictures, glowing pages and the keyed words are registered here with
// positions that refer to the 800 by 600 screen.
void addBook(Family& family) {
    // Frame 0 asks for opening 0 and frame 23 for exactly 1.0, the same state openBook uses. The
    // conversion to double matters: integer division would give 0 for each frame except the last.
    for (int frame = 0; frame < bookFrames; ++frame)
        family.source("sbook\\" + std::to_string(frame) + ".jpg", "spell book page-turn, closed to open", 257,
                      205, [frame] { return scene::bookFrame(frame / double(bookFrames - 1)); });
    family.source("sbook\\sbook_closed.jp2", "the closed spell book as the background shows it", 139, 169,
                  [] { return crop(scene::decoded(), 532, 423, 139, 169); });
    family.source("sbook\\sbook_open.jp2", "the open spell book: Swap left, Reshuffle right", 240, 149,
                  openBook);
    family.source("sbook\\sp1_glow.jp2", "glowing Swap page under the pointer", 84, 94, [] {
        return pageGlow(519, 454, 84, 94, scene::swapRuneX, scene::runeY, "\u21c4", hex(0x28c864));
    });
    family.source("sbook\\sp2_glow.jp2", "glowing Reshuffle page under the pointer", 76, 94, [] {
        return pageGlow(607, 455, 76, 94, scene::reshuffleRuneX, scene::runeY, "\u21bb", hex(0x9a5ae8));
    });
    // The name serves as both the file name stem and the word that gets drawn, so altering it
    // changes both.
    struct Word {
        const char* name;
        int x, width; // where the game draws it
    };
    // Speed words are drawn where the game places them; their ink keeps clear of the fold and the page's
    // outer edge.
    constexpr Word left[] = {{"slow", 561, 40}, {"normal", 545, 72}, {"fast", 567, 28}, {"fastest", 549, 64}};
    // The right page has its own widths as well as positions: "fast" is 36 wide here and 28 on the
    // left.
    constexpr Word right[] = {
        {"slow", 668, 40}, {"normal", 654, 68}, {"fast", 670, 36}, {"fastest", 656, 64}};
    // Each price gets one picture per page, equal in size but aligned to a different column.
    // Capturing the bare pointer is sound because string literals live as long as the program.
    for (const char* price : {"30", "28", "26", "25"}) {
        family.data(std::string("data\\sbook\\") + price + "_l.png", Kind::PngKeyed,
                    "spell price in magic points", 26, 16,
                    [price] { return pageLabel(579, 26, 16, price, 14, scene::swapWordsX); });
        family.data(std::string("data\\sbook\\") + price + "_r.png", Kind::PngKeyed,
                    "spell price in magic points", 26, 16,
                    [price] { return pageLabel(679, 26, 16, price, 14, scene::reshufflePriceX); });
    }
    // The lambdas below read this constant without capturing it, which is allowed because it is
    // constexpr and passed by value; taking it by reference would require a capture.
    constexpr double speedSize = 11;
    // The lambda captures a copy of the Word. The tables are local to this function, so a captured
    // reference would dangle in any recipe run after it returns.
    for (const Word& word : left)
        family.data(std::string("data\\sbook\\") + word.name + "_l.png", Kind::PngKeyed, "Swap speed word",
                    word.width, 16, [word] {
                        return pageLabel(word.x, word.width, 16, word.name, speedSize, scene::swapWordsX);
                    });
    for (const Word& word : right)
        family.data(std::string("data\\sbook\\") + word.name + "_r.png", Kind::PngKeyed,
                    "Reshuffle speed word", word.width, 16, [word] {
                        return pageLabel(word.x, word.width, 16, word.name, speedSize,
                                         scene::reshuffleWordsX);
                    });
}

} // namespace

// Hands over callables along with names and sizes; the scroll and book helpers add to the same
// family, so their recipes follow the ones listed here.
void addGameScreenRecipes(std::vector<Recipe>& recipes) {
    Family screen(recipes, "gamescreen", 5);
    screen.source("gamescreen.jpg", "background of every board screen", 800, 600,
                  [] { return scene::painted(); });
    screen.source("buttons\\mute.jp2", "sound-off icon over the bar's sound-on icon", 34, 34, [] {
        return scene::overlay(718, 11, 34, 34, [](cairo_t* cr) { scene::paintSoundKnob(cr, false); });
    });
    // The label and its mask are two files made from one shared drawing, so the cut-out fits the
    // letters.
    screen.sourceMasked("buttons\\menu.jpg", "buttons\\menu_a.jp2", "\"Menu\" label of the button bar", 74,
                        26, Shared<Bitmap>([] { return barLabel(74, 26, "Menu"); }), rgb(palette::outline));
    screen.sourceMasked("buttons\\rules.jpg", "buttons\\rules_a.jp2", "\"Rules\" label of the button bar", 83,
                        26, Shared<Bitmap>([] { return barLabel(83, 26, "Rules"); }), rgb(palette::outline));
    // Uses the same rectangle as the open staff below, so one picture can replace the other in
    // place; the two must be moved together.
    screen.source("gamescreen\\staff_1.jp2", "the staff closed, an empty number window", 111, 113,
                  [] { return crop(scene::decoded(), 614, 334, 111, 113); });
    screen.source("gamescreen\\staff_2.jp2", "the staff open and glowing while the book is open", 111, 113,
                  [] {
                      // The rectangle ends at y 447 while the open book's picture starts at y 444,
                      // so the two overlap by three rows. That is why the base already has the
                      // book open and why the book's opening is painted after the staff.
                      return paintedOver(scene::withOpenBook(), 614, 334, 111, 113, [](cairo_t* cr) {
                          scene::paintStaff(cr, true);
                          scene::paintBookOpening(cr, 1.0);
                      });
                  });
    screen.source("gamescreen\\col_but_trans.jpg", "collapse button turning", 88, 87, [] {
        // The same rectangle as the active button, with 0.5 in place of 1 as the button's state.
        return scene::overlay(617, 167, 88, 87, [](cairo_t* cr) { scene::paintCollapseButton(cr, 0.5); });
    });
    screen.source(
        "gamescreen\\col_but_act.jpg", "collapse button active: the chain can be collected", 88, 87, [] {
            return scene::overlay(617, 167, 88, 87, [](cairo_t* cr) { scene::paintCollapseButton(cr, 1); });
        });
    screen.source("gamescreen\\pm_main.jp2", "potion liquid column", 33, 87, potionColumn);
    // Surface and rim share the column's width of 33, so the three line up when stacked at the
    // same x.
    screen.data("data\\gamescreen\\pm_tafla.png", Kind::PngRgba, "surface of the potion liquid", 33, 9,
                potionSurface);
    screen.data("data\\gamescreen\\pm_topovl.png", Kind::PngRgba, "rim of the potion vial", 33, 10,
                potionRim);
    screen.source("gamescreen\\pm_uo.jpg", "upper warning lamp lit", 44, 44, [] {
        return scene::overlay(735, 85, 44, 44, [](cairo_t* cr) { scene::paintLamp(cr, true, true); });
    });
    screen.source("gamescreen\\pm_lo.jpg", "lower warning lamp lit", 39, 39, [] {
        return scene::overlay(737, 521, 39, 39, [](cairo_t* cr) { scene::paintLamp(cr, false, true); });
    });
    screen.source("gamescreen\\internet.jp2", "the game's small emblem", 32, 32, emblem);
    // Empty and full glass come from one function with identical size and outline, so any row of
    // one fits the same row of the other.
    screen.source("bonus\\sandglass.jp2", "empty sand glass of the bonus round", 63, 493,
                  [] { return sandGlass(false); });
    screen.source("bonus\\sandglass_full.jp2", "full sand glass", 63, 493, [] { return sandGlass(true); });
    addScrollCaptions(screen);
    addBook(screen);
}
