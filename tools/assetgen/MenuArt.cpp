// The opening screens: the studio's logo on black, the main menu's garden with its lit buttons, and the
// game's plaque in the credits.
#include "tools/assetgen/Backdrop.h"
#include "tools/assetgen/Families.h"
#include "tools/assetgen/Style.h"

#include <array>
#include <cmath>
#include <string>

using namespace style;
using frontend::Random;

namespace {

// The studio: a lantern moth over a sprouting glyph.
constexpr const char* studioName = "Lanternmoth Works";
constexpr const char* studioCreed = "small games, grown by lamplight";

// Paints back to front on opaque black: glow, ring, wings, body, feelers, sprout. Each later shape
// covers what lies under it, so the order of the blocks matters.
Bitmap studioEmblem() {
    return drawn(90, 100, [](cairo_t* cr) {
        setColour(cr, palette::black);
        cairo_paint(cr);
        glowSpot(cr, 45, 50, 44, palette::emberGold, 0.35);
        // The lantern's ring.
        cairo_arc(cr, 45, 52, 30, 0, 2 * M_PI);
        strokeColour(cr, palette::gold, 3.2);
        cairo_arc(cr, 45, 52, 25, 0, 2 * M_PI);
        strokeColour(cr, palette::darkGold, 1.2);
        cairo_move_to(cr, 45, 22);
        cairo_line_to(cr, 45, 8);
        strokeColour(cr, palette::gold, 2.4);
        cairo_arc(cr, 45, 6, 4, 0, 2 * M_PI);
        strokeColour(cr, palette::gold, 2);
        // The moth's wings, two pairs, lit from the upper left.
        for (int side = -1; side <= 1; side += 2) {
            // Saved and restored on each pass; otherwise the second wing pair would be moved and
            // scaled on top of the first pass's transform.
            cairo_save(cr);
            cairo_translate(cr, 45, 50);
            // With the origin moved to the moth's middle, a factor of -1 mirrors the drawing, so
            // one set of coordinates serves both sides. The wing tip at 24 lands on x = 69 for
            // side 1 and x = 21 for side -1, and the gradients are mirrored with it.
            cairo_scale(cr, side, 1);
            cairo_new_path(cr);
            cairo_move_to(cr, 1, -2);
            cairo_curve_to(cr, 10, -22, 26, -20, 24, -6);
            cairo_curve_to(cr, 22, 2, 10, 2, 1, 0);
            // The outline is stroked first and keeps the path, which the fill then uses; the fill
            // covers the part of the stroke that lies inside the wing.
            strokeOutline(cr, 1.2, true);
            fillLinear(cr, 0, -20, 24, 0, {{0, palette::paleGold}, {1, palette::gold}}, false);
            cairo_new_path(cr);
            cairo_move_to(cr, 1, 2);
            cairo_curve_to(cr, 12, 4, 20, 12, 14, 20);
            cairo_curve_to(cr, 8, 24, 3, 14, 1, 4);
            strokeOutline(cr, 1.2, true);
            fillLinear(cr, 0, 2, 16, 22, {{0, palette::wispCyan}, {1, palette::teal}}, false);
            // A spot on the upper wing, still in mirrored coordinates: x = 60 on the right and x =
            // 30 on the left of the picture.
            cairo_arc(cr, 15, -10, 2.6, 0, 2 * M_PI);
            setColour(cr, palette::night);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        ellipsePath(cr, 45, 52, 2.6, 11);
        // The numbers after the colour are the shape's box. The ellipse around (45, 52) with radii
        // 2.6 and 11 reaches from y = 41 to 63, hence top 41 and height 22.
        fillLit(cr, palette::bark, 42, 41, 6, 22, false);
        // The two feelers are separate subpaths of one path, so a single stroke draws both.
        cairo_move_to(cr, 44, 42);
        cairo_curve_to(cr, 40, 34, 36, 34, 34, 32);
        cairo_move_to(cr, 46, 42);
        cairo_curve_to(cr, 50, 34, 54, 34, 56, 32);
        strokeColour(cr, palette::paleGold, 1);
        // A sprout below, the glyph it grows from.
        cairo_move_to(cr, 45, 96);
        cairo_curve_to(cr, 45, 90, 44, 86, 45, 82);
        strokeColour(cr, palette::leaf, 2);
        // Here the offsets are multiplied by side instead of flipping the canvas, so both leaves
        // share one lighting box and are shaded from the same direction.
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, 45, 88);
            cairo_curve_to(cr, 45 + side * 6, 82, 45 + side * 12, 84, 45 + side * 14, 86);
            cairo_curve_to(cr, 45 + side * 10, 92, 45 + side * 4, 92, 45, 88);
            fillLit(cr, palette::leaf, 30, 80, 30, 14, false);
        }
    });
}

// Centres one line of text on black. The baseline is given by hand for each call, because it
// depends on the face and size chosen.
Bitmap studioLettering(int w, int h, const std::string& text, Face face, double size, Colour top,
                       Colour bottom, double baseline) {
    return drawn(w, h, [=](cairo_t* cr) {
        setColour(cr, palette::black);
        cairo_paint(cr);
        Lettering look;
        look.face = face;
        look.size = size;
        look.top = top;
        look.bottom = bottom;
        look.edgeWidth = 1.2;
        letterCentred(cr, look, text, w / 2.0, baseline);
    });
}

// The main menu's places: four big buttons down the left, two small ones at the top right.
constexpr int bigX = 34;
// These tops are used twice, by bigButton to draw and by addMenuRecipes to cut out the lit
// picture, so a change moves both together. The x positions are not tied in this way: bigButton
// has its own numbers, which must be kept in step with bigX.
constexpr std::array<int, 4> bigY = {185, 259, 333, 406};
constexpr int bigW = 276;
constexpr int bigH = 52;
constexpr int smallX = 646;
constexpr std::array<int, 2> smallY = {48, 95};
constexpr int smallW = 134;
constexpr int smallH = 32;
// The index links a label, its rune, its position and its file: entry 0, "Story", is mb1.jp2. The
// small labels carry on with mb5 and mb6.
constexpr std::array<const char*, 4> bigLabels = {"Story", "Duel", "Options", "Exit"};
constexpr std::array<const char*, 4> bigRunes = {"\u2767", "\u2694", "\u2699", "\u263d"};
constexpr std::array<const char*, 2> smallLabels = {"Profiles", "Credits"};

// Draws in the coordinates of the whole 800x600 screen, so the same code serves the background and
// the lit cut-outs. The plate spans x 46 to 307 and y + 3 to y + 48, which stays inside the
// cut-out of 34 to 310 and y to y + 52. Anything drawn beyond that would be missing from the lit
// picture.
void bigButton(cairo_t* cr, int index, bool lit) {
    const double y = bigY[index];
    frontend::buttonPlate(cr, 46, y + 3, 261, 45, 16, lit);
    // The runes stand evenly around the plate's middle, 46 + 261 / 2 = 176.5, which is also where
    // the label is centred.
    for (const double x : {70.0, 283.0}) {
        symbolCentred(cr, bigRunes[index], x, y + 25, 20, lit ? palette::paleGold : palette::gold, 1.2);
    }
    frontend::plateLabel(cr, bigLabels[index], 176.5, y + 35, 25, lit);
}

// Same scheme as bigButton: the plate from x 658 to 768 lies inside the cut-out from 646 to 780,
// and both are centred on 713.
void smallButton(cairo_t* cr, int index, bool lit) {
    frontend::buttonPlate(cr, 658, smallY[index] + 3, 110, 26, 10, lit);
    frontend::plateLabel(cr, smallLabels[index], 713, smallY[index] + 22, 15, lit);
}

// Strokes an S-shaped stem, then sets nine leaves along it. A negative sway bends the S the other
// way. Each leaf takes two random numbers, first for its tilt and then for its colour.
void vine(cairo_t* cr, double x0, double y0, double x1, double y1, double sway, Random& random) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, x0 + sway, y0 + (y1 - y0) * 0.33, x1 - sway, y0 + (y1 - y0) * 0.66, x1, y1);
    strokeColour(cr, darker(palette::moss, 0.3), 4);
    for (int i = 1; i < 10; ++i) {
        const double t = i / 10.0;
        // Follows the stem without evaluating the curve. The control points push the curve
        // sideways by at most about 0.29 of sway, first one way and then the other, which one sine
        // period of height 0.3 * sway matches closely.
        const double x = x0 + (x1 - x0) * t + std::sin(t * M_PI * 2) * sway * 0.3;
        const double y = y0 + (y1 - y0) * t;
        // Odd leaves point right and even ones left. The same sign turns the tilt, so the two
        // sides mirror each other.
        const double side = i % 2 ? 1 : -1;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, side * (0.6 + random.next() * 0.4));
        ellipsePath(cr, side * 7, 0, 8, 3.5);
        fillLit(cr, mix(palette::moss, palette::leaf, random.next()), side * 7 - 8, -4, 16, 8, false);
        cairo_restore(cr);
    }
}

// Petals of radius 0.8 r sit at distance r, so neighbours overlap and the flower reaches 1.8 r
// from its centre. All five share one lighting box of 2 r each way, which shades the flower as a
// whole.
void flower(cairo_t* cr, double cx, double cy, double r, Colour petal) {
    for (int i = 0; i < 5; ++i) {
        // Subtracting a quarter turn puts the first petal at the top, as y grows downwards; the
        // rest follow every 72 degrees.
        const double a = i * 2 * M_PI / 5 - M_PI / 2;
        ellipsePath(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, r * 0.8, r * 0.8);
        fillLit(cr, petal, cx - r * 2, cy - r * 2, r * 4, r * 4, false);
    }
    // Drawn last to cover the inner ends of the petals.
    cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * M_PI);
    fillLit(cr, palette::emberGold, cx - r, cy - r, r * 2, r * 2, false);
}

void titleLettering(cairo_t* cr) {
    // The two glows go down first so that the letters stand on them; everything here is centred on
    // x = 560.
    glowSpot(cr, 560, 250, 210, palette::teal, 0.45);
    glowSpot(cr, 560, 250, 110, palette::emberGold, 0.18);
    Lettering look;
    look.size = 64;
    look.edgeWidth = 4;
    letterCentred(cr, look, "Glyph", 560, 238);
    letterCentred(cr, look, "Garden", 560, 308);
    symbolCentred(cr, "\u2766", 560, 345, 30, palette::springLeaf, 1.4);
    Lettering small;
    small.face = Face::SerifBoldItalic;
    small.size = 17;
    small.top = palette::wispCyan;
    small.bottom = palette::paleTeal;
    small.edgeWidth = 2;
    letterCentred(cr, small, "a quest through the enchanted garden", 560, 385);
}

// A plain strip for a line of the UI font: flat, dark, softly edged outside the text's box.
void textStrip(cairo_t* cr, double x, double y, double w, double h) {
    // Widens the text's box by 6 at the sides and 3 above and below, with half the height as
    // radius, so the ends are round. The strip at (54, 6) sized 691x19 becomes 703x25 at (48, 3)
    // with radius 12.5.
    roundedRect(cr, x - 6, y - 3, w + 12, h + 6, (h + 6) / 2);
    setColour(cr, hex(0x081822), 0.92);
    // Preserving the path lets the border stroke below reuse it.
    cairo_fill_preserve(cr);
    strokeColour(cr, palette::darkGold, 1.4, 0.9);
}

// Paints the whole screen from back to front, with the buttons unlit. The lit versions are
// separate files made from the same backdrop.
Bitmap menuBackground() {
    return drawn(800, 600, [](cairo_t* cr) {
        frontend::duskSky(cr, 800, 600, 11);
        // The moon behind the title, fireflies over the hedges.
        glowSpot(cr, 690, 150, 120, palette::paleGold, 0.25);
        cairo_arc(cr, 690, 150, 34, 0, 2 * M_PI);
        fillLit(cr, lighter(palette::paleGold, 0.4), 656, 116, 68, 68, false);
        // A faint dark disc, shifted up and to the right, shades that part of the moon and leaves
        // a brighter crescent at the lower left.
        cairo_arc(cr, 703, 140, 30, 0, 2 * M_PI);
        setColour(cr, palette::night, 0.28);
        cairo_fill(cr);
        // Hedges and hills.
        cairo_move_to(cr, 0, 600);
        cairo_line_to(cr, 0, 470);
        cairo_curve_to(cr, 120, 430, 260, 470, 400, 455);
        cairo_curve_to(cr, 540, 440, 680, 420, 800, 450);
        cairo_line_to(cr, 800, 600);
        cairo_close_path(cr);
        fillVertical(cr, darker(palette::moss, 0.35), hex(0x0b1a10), 430, 600, false);
        // One generator, started from a constant, feeds the flowers, the fireflies and both vines
        // in turn. Adding or removing a single draw therefore changes everything random that comes
        // after it.
        Random random{23};
        for (int i = 0; i < 40; ++i) {
            const double x = random.next() * 800;
            const double y = 440 + random.next() * 150;
            // Keeps flowers away from the lower text strip and the imp's stone, both painted
            // later. A flower at (400, 530) is dropped, one at (750, 530) stays. A dropped flower
            // has used up its two position numbers but takes none for size and colour.
            if ((x > 90 && x < 710 && y > 515) || (x < 100 && y > 480))
                continue;
            flower(cr, x, y, 2.5 + random.next() * 2.5, mix(palette::rose, palette::violet, random.next()));
        }
        // Glyph stones glowing on the hill, the garden's namesakes.
        constexpr std::array<const char*, 5> glyphs = {"\u2727", "\u263e", "\u2742", "\u2600", "\u2766"};
        for (int i = 0; i < 5; ++i) {
            // Spaces the stones 72 apart, with the odd ones 10 further right and 14 higher and the
            // middle one 8 higher, so the row looks uneven. The first three land at (420, 478),
            // (502, 464) and (564, 470).
            const double x = 420 + i * 72 + (i % 2) * 10;
            const double y = 478 - (i % 2) * 14 - (i == 2 ? 8 : 0);
            glowSpot(cr, x, y - 10, 30, palette::wispCyan, 0.3);
            ellipsePath(cr, x, y - 9, 16, 12);
            strokeOutline(cr, 1.6, true);
            fillLit(cr, hex(0x3a5a58), x - 16, y - 21, 32, 24, false);
            ellipsePath(cr, x - 6, y + 1, 8, 3);
            setColour(cr, palette::leaf, 0.6);
            cairo_fill(cr);
            symbolCentred(cr, glyphs[i], x, y - 10, 14, palette::wispCyan, 0.6);
        }
        // The fireflies start at x = 320, to the right of the big buttons, whose plates end at
        // 307.
        for (int i = 0; i < 26; ++i) {
            const double x = 320 + random.next() * 470;
            const double y = 130 + random.next() * 300;
            glowSpot(cr, x, y, 7, palette::springLeaf, 0.5);
        }
        // The post and vines the big buttons hang from.
        cairo_rectangle(cr, 168, 150, 16, 330);
        fillLinear(cr, 168, 0, 184, 0, {{0, lighter(palette::bark, 0.2)}, {1, darker(palette::bark, 0.5)}},
                   false);
        cairo_rectangle(cr, 30, 150, 292, 12);
        fillVertical(cr, lighter(palette::bark, 0.25), darker(palette::bark, 0.4), 150, 162, false);
        // The right vine gets the opposite sway, so the pair frames the buttons roughly
        // symmetrically.
        vine(cr, 40, 150, 30, 470, 30, random);
        vine(cr, 316, 150, 322, 470, -30, random);
        // Drawn after the post and vines so that the plates cover them.
        for (int i = 0; i < 4; ++i)
            bigButton(cr, i, false);
        for (int i = 0; i < 2; ++i)
            smallButton(cr, i, false);
        titleLettering(cr);
        textStrip(cr, 54, 6, 691, 19);
        textStrip(cr, 105, 528, 588, 34);
        // The imp's spot: a plain, dark mossy stone.
        ellipsePath(cr, 51, 533, 44, 46);
        // The gradient's inner circle lies up and to the left of the outer one, which puts the
        // lighter spot there. From 0.9 to 1 the colour stays and only its opacity drops to 0,
        // giving a soft rim without a change of hue.
        fillRadial(cr, 40, 520, 4, 51, 533, 46,
                   {{0, hex(0x1e3a30)}, {0.9, hex(0x10241c)}, {1, hex(0x10241c), 0}}, false);
    });
}

// One backdrop serves the background picture and the six lit buttons. A local static is built on
// first use, and the language makes that safe when several threads arrive at once.
const Backdrop& menu() {
    static const Backdrop backdrop(menuBackground);
    return backdrop;
}

// The game's plaque in the credits; a plain band stays at the top for the developers' heading.
Bitmap creditsPlaque() {
    return drawn(300, 170, [](cairo_t* cr) {
        setColour(cr, hex(0x081822));
        cairo_paint(cr);
        roundedRect(cr, 3, 32, 294, 135, 18);
        // Gold plate first, then the teal panel 6 further in on each side: 294x135 at (3, 32)
        // against 282x123 at (9, 38). What remains visible of the gold is the frame.
        strokeOutline(cr, 2, true);
        fillVertical(cr, palette::paleGold, palette::darkGold, 32, 167, false);
        roundedRect(cr, 9, 38, 282, 123, 13);
        // Passing true keeps the path, because the thin outline below strokes the same shape.
        fillVertical(cr, hex(0x1f6a62), hex(0x0a2a30), 38, 161, true);
        strokeColour(cr, palette::outline, 1.2);
        glowSpot(cr, 150, 100, 110, palette::emberGold, 0.18);
        Lettering look;
        look.size = 33;
        look.edgeWidth = 3;
        letterCentred(cr, look, "Glyph Garden", 150, 104);
        symbolCentred(cr, "\u2766", 150, 134, 20, palette::springLeaf, 1.2);
        for (const double x : {110.0, 190.0})
            symbolCentred(cr, "\u2727", x, 134, 12, palette::emberGold, 1);
    });
}

} // namespace

// Registers the menu family's files. The functions given here run only when a file is made, so
// listing the manifest draws none of these pictures.
void addMenuRecipes(std::vector<Recipe>& recipes) {
    Family family(recipes, "menu", 1);
    family.source("studio_logo.jp2", "the studio's emblem on black", 90, 100, studioEmblem);
    // The size is written twice, once for the recipe and once for the bitmap drawn, and the two
    // must agree.
    family.source("studio_name.jp2", "the studio's name on black", 280, 44, [] {
        return studioLettering(280, 44, studioName, Face::SerifBold, 23, palette::paleGold, palette::gold,
                               32);
    });
    family.source("studio_creed.jpg", "the studio's motto on black", 286, 28, [] {
        return studioLettering(286, 28, studioCreed, Face::SerifBoldItalic, 15, palette::wispCyan,
                               palette::paleTeal, 19);
    });
    family.source("mainmenu.jpg", "main menu background", 800, 600, [] { return menu().painted(); });
    for (int i = 0; i < 4; ++i)
        family.source("mainmenu\\mb" + std::to_string(i + 1) + ".jp2",
                      std::string("main menu button \"") + bigLabels[i] + "\" lit", bigW, bigH, [i] {
                          // The rectangle is the button's place on the full screen, and bigButton
                          // draws in those same coordinates. The index is captured by value
                          // because the function runs after the loop has ended.
                          return menu().overlay(bigX, bigY[i], bigW, bigH,
                                                [i](cairo_t* cr) { bigButton(cr, i, true); });
                      });
    // Counting continues from the big buttons, so i = 0 gives mb5.jp2, "Profiles", and i = 1 gives
    // mb6.jp2, "Credits".
    for (int i = 0; i < 2; ++i)
        family.source("mainmenu\\mb" + std::to_string(i + 5) + ".jp2",
                      std::string("main menu button \"") + smallLabels[i] + "\" lit", smallW, smallH, [i] {
                          return menu().overlay(smallX, smallY[i], smallW, smallH,
                                                [i](cairo_t* cr) { smallButton(cr, i, true); });
                      });
    family.source("mainmenu\\logo.jp2", "the game's plaque in the credits", 300, 170, creditsPlaque);
}
