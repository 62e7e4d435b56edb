// The duel: the turn dots, player icons and names, Black's scroll, the two-player score and staff
// plates over the board screen, and the set-up screen's texture, title, two-mice box and labels.
#include "tools/assetgen/Backdrop.h"
#include "tools/assetgen/Families.h"
#include "tools/assetgen/Scene.h"
#include "tools/assetgen/Style.h"

#include <cmath>
#include <functional>
#include <string>

using namespace style;

namespace {

// The two side colours are shared by the turn dots, the score rows, Black's scroll and name, and
// the pale paw, so a change here moves all of them together.
const Colour whiteSide = hex(0xf4f0e6);
const Colour blackSide = hex(0x262436);
// The flat middle of the set-up screen's small button plates, which the labels cover.
const Colour plateInterior = hex(0x184a44);

// Sets only the size and an edge in proportion to it, about 2.3 for size 16. Colours and face stay
// at the Lettering defaults, and callers that need others overwrite the fields afterwards.
Lettering goldLettering(double size) {
    Lettering look;
    look.size = size;
    look.edgeWidth = size / 7;
    return look;
}

// The dots share one mask: the same disc, the gem inside it painted over the disc's own alpha.
void dotShape(cairo_t* cr) {
    // Radius 16.5 about (18, 18) spans 1.5 to 34.5, which leaves a clear margin in the 36-pixel
    // picture for the soft edge.
    cairo_arc(cr, 18, 18, 16.5, 0, 2 * M_PI);
    setColour(cr, palette::outline);
    cairo_fill(cr);
}

// A turn dot: a gold-rimmed pearl; Black's is dark in the middle, where the set-up paints its signs.
Bitmap turnDot(Colour pearl) {
    return drawn(36, 36, [pearl](cairo_t* cr) {
        dotShape(cr);
        // ATOP paints only where the disc already has coverage and leaves its alpha unchanged, so
        // dotShape has to run first: on an empty bitmap nothing would show. This is what lets both
        // dots use the one mask.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_arc(cr, 18, 18, 15.2, 0, 2 * M_PI);
        fillLit(cr, palette::gold, 2, 2, 32, 32, false);
        cairo_arc(cr, 18, 18, 11.5, 0, 2 * M_PI);
        // The last argument keeps the path, so the pearl can fill the same circle. The fill then
        // hides the inner half of the stroke and leaves a thin dark ring.
        strokeColour(cr, palette::darkGold, 1.4, 1, true);
        fillLit(cr, pearl, 6.5, 6.5, 23, 23, false);
        shine(cr, 6, 6, 16, 14, 0.55);
    });
}

// Draws the bare disc through the same function that turnDot starts with, so a change to the
// disc's size reaches the dots and their mask together.
Bitmap dotMask() {
    return drawn(36, 36, dotShape);
}

// The human player: a gardener's face in a hood.
Bitmap humanIcon() {
    return drawn(38, 38, [](cairo_t* cr) {
        cairo_arc(cr, 19, 19, 17.5, 0, 2 * M_PI);
        // Outline first, fill second, on the one kept path: the fill covers the inner part of the
        // line, so the shape keeps its size and only the outer part shows. The other outlined
        // shapes here work the same way.
        strokeOutline(cr, 1.6, true);
        fillLit(cr, palette::moss, 1, 1, 36, 36, false);
        cairo_new_path(cr);
        cairo_move_to(cr, 7, 33);
        cairo_curve_to(cr, 6, 16, 10, 6, 19, 6);
        cairo_curve_to(cr, 28, 6, 32, 16, 31, 33);
        cairo_close_path(cr);
        strokeOutline(cr, 1.2, true);
        fillLit(cr, palette::teal, 6, 6, 26, 28, false);
        ellipsePath(cr, 19, 20, 7.5, 8.5);
        strokeOutline(cr, 1.2, true);
        fillLit(cr, hex(0xf0c49a), 11, 11, 16, 18, false);
        for (const double x : {16.0, 22.0}) {
            cairo_arc(cr, x, 19, 1.2, 0, 2 * M_PI);
            setColour(cr, palette::outline);
            cairo_fill(cr);
        }
        cairo_new_path(cr);
        // Cairo's y axis points down, so angles between 0 and pi trace the lower half of the
        // circle. Trimming 0.3 radians from each end leaves a smile whose lowest point is at y =
        // 25.4.
        cairo_arc(cr, 19, 22, 3.4, 0.3, M_PI - 0.3);
        strokeColour(cr, palette::outline, 1.1);
        shine(cr, 2, 2, 34, 34, 0.3);
    });
}

// The computer player: an enchanted crystal in a gear-toothed brass ring.
Bitmap computerIcon() {
    return drawn(36, 36, [](cairo_t* cr) {
        cairo_new_path(cr);
        // Vertices lie 15 degrees apart and alternate between radius 17 and 14.5, giving 12 teeth:
        // i = 0 is at (35, 18), i = 1 at about (32, 21.8). The count has to stay even, or two
        // outer points would meet where the path closes.
        for (int i = 0; i < 24; ++i) {
            const double a = i * M_PI / 12;
            const double r = i % 2 == 0 ? 17 : 14.5;
            cairo_line_to(cr, 18 + r * std::cos(a), 18 + r * std::sin(a));
        }
        cairo_close_path(cr);
        strokeOutline(cr, 1.4, true);
        fillLit(cr, palette::gold, 1, 1, 34, 34, false);
        cairo_arc(cr, 18, 18, 11, 0, 2 * M_PI);
        strokeColour(cr, palette::darkGold, 1.2, 1, true);
        fillLit(cr, palette::indigo, 7, 7, 22, 22, false);
        cairo_new_path(cr);
        cairo_move_to(cr, 18, 9);
        cairo_line_to(cr, 24, 18);
        cairo_line_to(cr, 18, 27);
        cairo_line_to(cr, 12, 18);
        cairo_close_path(cr);
        strokeOutline(cr, 1, true);
        fillLit(cr, palette::wispCyan, 12, 9, 12, 18, false);
        glowSpot(cr, 18, 18, 9, palette::wispCyan, 0.4);
    });
}

// The side's name in its own colour; Black's dark letters take a pale rim so they read on dark ground.
Bitmap sideName(int w, const std::string& text, Colour top, Colour bottom, Colour edge) {
    // The width comes from the caller because each name has its own picture size; the text is
    // centred on half of it. The edge is set by hand, slightly wider than the 17 / 7 that
    // goldLettering gives.
    return drawn(w, 28, [=](cairo_t* cr) {
        Lettering look = goldLettering(17);
        look.top = top;
        look.bottom = bottom;
        look.edge = edge;
        look.edgeWidth = 2.6;
        letterCentred(cr, look, text, w / 2.0, 20);
    });
}

// Plates painted over the board screen, with the screen itself at their rounded corners.
void darkPlate(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // Three layers, back to front: a shadow shifted right and down, the gold plate, and the dark
    // face. The face is inset 4 from the plate on every side, which leaves the gold rim. Its
    // corner radius is 3 less than the plate's, so callers must pass a radius above 3.
    roundedRect(cr, x + 2, y + 3, w - 2, h - 2, radius);
    setColour(cr, palette::black, 0.4);
    cairo_fill(cr);
    roundedRect(cr, x + 0.5, y + 0.5, w - 2, h - 2, radius);
    strokeOutline(cr, 1.5, true);
    fillVertical(cr, palette::paleGold, palette::darkGold, y, y + h, false);
    roundedRect(cr, x + 4.5, y + 4.5, w - 10, h - 10, radius - 3);
    // Here the fill keeps the path, because the thin outline is stroked after it and lies on top
    // of the face's edge.
    fillVertical(cr, palette::night, palette::deepTeal, y + 4, y + h - 4, true);
    strokeColour(cr, palette::outline, 1);
}

Bitmap scorePanel() {
    // The position is in board screen coordinates, and the painting below uses those too, adding x
    // and y to each place. Being constexpr, the values can be used in the lambda without a
    // capture. The size must agree with the recipe's 196 by 76.
    constexpr int x = 507, y = 73, w = 196, h = 76;
    return scene::overlay(x, y, w, h, [](cairo_t* cr) {
        darkPlate(cr, x, y, w, h, 10);
        // A faint dot of each side's colour marks its row; the numbers go over the plain middle.
        for (const auto& [row, colour] : {std::pair{0, whiteSide}, {1, blackSide}}) {
            // Rows are 31 apart: White's dot is centred at y = 73 + 22 = 95 and Black's at 126,
            // with the dividing line between them at 111.5.
            const double cy = y + 22 + row * 31;
            cairo_arc(cr, x + 12, cy, 4, 0, 2 * M_PI);
            strokeColour(cr, palette::gold, 1, 1, true);
            setColour(cr, colour);
            cairo_fill(cr);
        }
        cairo_move_to(cr, x + 18, y + 38.5);
        cairo_line_to(cr, x + 178, y + 38.5);
        strokeColour(cr, palette::gold, 1, 0.35);
    });
}

// Black's scroll, the twin of the board screen's scroll, held on the left below it.
Bitmap blackScroll() {
    constexpr int x = 6, y = 292, w = 226, h = 268;
    return scene::overlay(x, y, w, h, [](cairo_t* cr) {
        roundedRect(cr, x + 10, y + 14, w - 18, h - 26, 6);
        setColour(cr, palette::black, 0.35);
        cairo_fill(cr);
        roundedRect(cr, x + 8, y + 12, w - 18, h - 26, 6);
        strokeOutline(cr, 1.5, true);
        // The gradient runs between the sheet's own left and right edges, x + 8 and x + w - 10, so
        // the shading falls on the outer 12 and 15 percent. Move the sheet and these ends must
        // move too.
        fillLinear(cr, x + 8, 0, x + w - 10, 0,
                   {{0, palette::parchmentShade},
                    {0.12, palette::parchment},
                    {0.85, palette::parchment},
                    {1, palette::parchmentShade}},
                   false);
        // The rollers are painted after the sheet to cover its cut ends: the sheet runs from y +
        // 12 to y + 254, the rollers from y + 3 to y + 20 and from y + 248 to y + 265.
        for (const double ry : {y + 3.0, y + h - 20.0}) {
            roundedRect(cr, x + 1.5, ry, w - 4, 17, 8.5);
            strokeOutline(cr, 1.5, true);
            fillVertical(cr, palette::parchment, palette::parchmentShade, ry, ry + 17, false);
            // These are the roller's two ends, since it starts at x + 1.5 and is w - 4 wide. Each
            // bark cap is centred on one of them.
            for (const double ex : {x + 1.5, x + w - 2.5}) {
                ellipsePath(cr, ex, ry + 8.5, 3, 8.5);
                strokeOutline(cr, 1.2, true);
                fillLit(cr, palette::bark, ex - 3, ry, 6, 17, false);
            }
        }
        cairo_arc(cr, x + 16, y + 29, 6, 0, 2 * M_PI);
        strokeColour(cr, palette::gold, 1.2, 1, true);
        setColour(cr, blackSide);
        cairo_fill(cr);
    });
}

// The staff's two-number plate in the duel: White's points above, Black's below, the plate centred on
// the staff's window (663, 391) as the two numbers are. Beside it the picture shows the staff open, as
// it stands while the spell book is open.
Bitmap staffPlate() {
    constexpr int x = 633, y = 359, w = 80, h = 70;
    constexpr double windowX = 663, windowY = 391, half = 30, halfHigh = 32;
    return paintedOver(scene::withOpenBook(), x, y, w, h, [](cairo_t* cr) {
        scene::paintStaff(cr, true);
        darkPlate(cr, windowX - half - 0.5, windowY - halfHigh - 0.5, 2 * half + 2, 2 * halfHigh + 2, 12);
        cairo_move_to(cr, windowX - half + 8, windowY + 0.5);
        cairo_line_to(cr, windowX + half - 8, windowY + 0.5);
        strokeColour(cr, palette::gold, 1, 0.5);
    });
}

// Fills the whole surface with a repeating pattern. The offset says where in a tile the picture's
// top left corner lies, so a cut-out lines up with the plain tiling around it.
void paintDamask(cairo_t* cr, double size, Colour base, Colour motif, double offsetX, double offsetY) {
    setColour(cr, base);
    cairo_paint(cr);
    // Enough repeats to cover a picture of up to three tiles cut anywhere out of the tiling.
    for (int dy = -1; dy <= 3; ++dy)
        for (int dx = -1; dx <= 3; ++dx) {
            // Subtracting the offset shifts the pattern left and up. For the title, cut at (53,
            // 9), the next tile begins at (75, 119) in the picture.
            const double ox = dx * size - offsetX;
            const double oy = dy * size - offsetY;
            // One motif sits on the tile's corner and one in its middle. The corner one spills
            // over the tile's edges, and the neighbouring repeats draw its other parts, so the
            // single tile joins without a seam.
            for (const auto& [cx, cy] : {std::pair{0.0, 0.0}, {size / 2, size / 2}}) {
                glowSpot(cr, ox + cx, oy + cy, size * 0.3, motif, 0.25);
                cairo_new_path(cr);
                starPath(cr, ox + cx, oy + cy, size * 0.12, size * 0.04, 4);
                setColour(cr, motif, 0.32);
                cairo_fill(cr);
            }
            // Four leaves stand on the diagonals around the middle motif, each turned so that its
            // long axis points outwards.
            for (int i = 0; i < 4; ++i) {
                const double a = i * M_PI / 2 + M_PI / 4;
                cairo_new_path(cr);
                cairo_save(cr);
                cairo_translate(cr, ox + size / 2 + size * 0.16 * std::cos(a),
                                oy + size / 2 + size * 0.16 * std::sin(a));
                cairo_rotate(cr, a);
                cairo_scale(cr, size * 0.09, size * 0.035);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                // Restoring drops the move, turn and scale but not the path, which cairo keeps
                // outside its saved state. The unit circle therefore stays a placed ellipse for
                // the fill.
                cairo_restore(cr);
                setColour(cr, palette::leaf, 0.22);
                cairo_fill(cr);
            }
        }
}

constexpr double setupTile = 128;

Bitmap setupBack() {
    // The picture's 128 by 128 must stay equal to setupTile, or the pattern would no longer meet
    // itself when tiled.
    return drawn(128, 128,
                 [](cairo_t* cr) { paintDamask(cr, setupTile, hex(0x1c1f52), palette::violet, 0, 0); });
}

// A picture opaque over the set-up texture: the texture as tiled from the screen's corner behind it.
Bitmap overSetupBack(int x, int y, int w, int h, const std::function<void(cairo_t*)>& paint) {
    return drawn(w, h, [=](cairo_t* cr) {
        // The base and motif colours repeat those in setupBack, so change both places together or
        // the cut-outs will stand out from the background. The fmod reduces a screen position to a
        // place within one tile.
        paintDamask(cr, setupTile, hex(0x1c1f52), palette::violet, std::fmod(x, setupTile),
                    std::fmod(y, setupTile));
        paint(cr);
    });
}

Bitmap setupTitle() {
    // The first two numbers are the title's place on the set-up screen. If the title is moved
    // there, they must follow, or the texture around the plaque will not line up.
    return overSetupBack(53, 9, 320, 64, [](cairo_t* cr) {
        // The rolled ends go first because the plaque, from x = 14 to 306, starts and stops at
        // their centres and covers most of their inner halves.
        for (const double ex : {14.0, 306.0}) {
            roundedRect(cr, ex - 11, 6, 22, 52, 10);
            strokeOutline(cr, 1.5, true);
            fillLinear(cr, ex - 11, 0, ex + 11, 0,
                       {{0, palette::parchmentShade}, {0.4, palette::parchment}, {1, palette::darkGold}},
                       false);
        }
        roundedRect(cr, 14, 9, 292, 46, 4);
        strokeOutline(cr, 1.5, true);
        fillVertical(cr, palette::parchment, palette::parchmentShade, 9, 55, false);
        for (const double sx : {60.0, 260.0}) {
            cairo_new_path(cr);
            starPath(cr, sx, 32, 8, 3, 4);
            strokeOutline(cr, 1, true);
            fillLit(cr, palette::gold, sx - 8, 24, 16, 16, false);
        }
        Lettering look = goldLettering(32);
        look.top = hex(0x5a2a10);
        look.bottom = palette::ink;
        look.edge = lighter(palette::parchment, 0.5);
        look.edgeWidth = 2;
        letterCentred(cr, look, "Duel", 160, 44);
    });
}

// Adds the pad and toes to one path and then outlines and fills them together. It does not clear
// the path itself, so the caller must not leave an unfinished one behind.
void paw(cairo_t* cr, double cx, double cy, double scale, double turn, Colour c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    cairo_scale(cr, scale, scale);
    ellipsePath(cr, 0, 4, 7, 6);
    for (int i = 0; i < 4; ++i) {
        // The toes fan out 0.55 radians apart, evenly about straight up: the first lands at about
        // (-7, -4.5) and the last mirrors it at (7, -4.5), before scaling and turning.
        const double a = -M_PI / 2 + (i - 1.5) * 0.55;
        ellipsePath(cr, 9.5 * std::cos(a), 2 + 9.5 * std::sin(a), 2.6, 3.3);
    }
    // The transform ends before the painting, so the outline keeps its width whatever the scale,
    // and the light falls the same way on paws turned differently.
    cairo_restore(cr);
    strokeOutline(cr, 1.2, true);
    fillLit(cr, c, cx - 12 * scale, cy - 12 * scale, 24 * scale, 24 * scale, false);
}

// Two paws, a pale one and a dark one, side by side on a round gold medallion.
Bitmap pairPawsLogo() {
    return drawn(60, 48, [](cairo_t* cr) {
        // A square-cornered ground over the whole picture comes first, so the corners outside the
        // rounded medallion are opaque too.
        roundedRect(cr, 0, 0, 60, 48, 0);
        fillVertical(cr, palette::darkGold, palette::bark, 0, 48, false);
        roundedRect(cr, 2.5, 2.5, 55, 43, 10);
        strokeOutline(cr, 1.4, true);
        fillVertical(cr, palette::paleGold, palette::gold, 2.5, 45.5, false);
        roundedRect(cr, 6, 6, 48, 36, 7);
        fillVertical(cr, palette::deepTeal, palette::night, 6, 42, false);
        paw(cr, 21, 26, 0.95, -0.25, whiteSide);
        paw(cr, 40, 22, 0.95, 0.25, hex(0x6a5a80));
    });
}

Bitmap pairPawsText() {
    return drawn(290, 24, [](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 290, 24);
        fillVertical(cr, palette::night, palette::deepTeal, 0, 24, false);
        // The half-pixel inset centres the one-pixel line on the outermost pixels, so it stays
        // sharp and is not cut off at the edge.
        cairo_rectangle(cr, 0.5, 0.5, 289, 23);
        strokeColour(cr, palette::gold, 1, 0.7);
        Lettering look = goldLettering(14);
        look.face = Face::Serif;
        look.top = palette::parchment;
        look.bottom = palette::paleGold;
        look.edgeWidth = 1.6;
        letterCentred(cr, look, "Two mice, two players, both at once!", 145, 17);
    });
}

Bitmap plateLabel(int w, int h, const std::string& text) {
    return drawn(w, h, [=](cairo_t* cr) {
        // The ground is the button plate's own flat colour, so the label's rectangle does not show
        // against it. It has to change along with the plate's art.
        setColour(cr, plateInterior);
        cairo_paint(cr);
        letterCentred(cr, goldLettering(16), text, w / 2.0, h - 6);
    });
}

// The kind arrows: the left half steps back, the right half on; black wherever nothing shows, since
// the halves are also added over themselves to light them.
Bitmap kindArrows() {
    return clearTransparent(drawn(44, 20, [](cairo_t* cr) {
        for (const int side : {-1, 1}) {
            // The tips fall at x = 1 and 43 and the bases at 18 and 26, so each arrow stays within
            // its own 22-pixel half with a gap of 8 between them.
            const double tip = 22 + side * 21;
            const double base = 22 + side * 4;
            cairo_new_path(cr);
            cairo_move_to(cr, tip, 10);
            cairo_line_to(cr, base, 2);
            cairo_line_to(cr, base, 18);
            cairo_close_path(cr);
            // With the tips one pixel from the picture's edge, a mitred corner would push the
            // outline's point further out; a round join keeps it short.
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            strokeOutline(cr, 1.6, true);
            fillLinear(cr, 0, 2, 0, 18,
                       {{0, palette::paleGold}, {0.5, palette::gold}, {1, palette::darkGold}}, false);
        }
    }));
}

} // namespace

void addDuelRecipes(std::vector<Recipe>& recipes) {
    Family family(recipes, "duel", 3);
    const uint32_t fill = rgb(palette::outline);
    family.source("duel\\dot_w.jpg", "White's turn dot", 36, 36,
                  [fill] { return colourOnFill(turnDot(whiteSide), fill); });
    family.source("duel\\dot_b.jpg", "Black's turn dot and the set-up's step button", 36, 36,
                  [fill] { return colourOnFill(turnDot(blackSide), fill); });
    family.source("duel\\dot_a.jp2", "mask shared by the turn dots", 36, 36,
                  [] { return alphaAsGrey(dotMask()); });
    family.sourceMasked("duel\\ic_hum.jp2", "duel\\ic_hum_a.jp2", "human player icon", 38, 38,
                        Shared<Bitmap>(humanIcon), fill);
    family.sourceMasked("duel\\ic_comp.jp2", "duel\\ic_comp_a.jp2", "computer player icon", 36, 36,
                        Shared<Bitmap>(computerIcon), fill);
    family.sourceMasked("duel\\white.jp2", "duel\\white_a.jp2", "\"White\" name", 62, 28, Shared<Bitmap>([] {
                            return sideName(62, "White", palette::white, hex(0xd8d4c8), palette::outline);
                        }),
                        fill);
    family.sourceMasked("duel\\black.jp2", "duel\\black_a.jp2", "\"Black\" name", 66, 28, Shared<Bitmap>([] {
                            return sideName(66, "Black", hex(0x5a5870), blackSide, palette::paleGold);
                        }),
                        fill);
    family.source("duel\\score.jpg", "two-player score panel", 196, 76, scorePanel);
    family.source("duel\\scroll.jpg", "Black's requirement scroll", 226, 268, blackScroll);
    family.source("duel\\mball.jpg", "two-number plate of the staff", 80, 70, staffPlate);
    family.source("duel\\setup_back.jpg", "duel set-up and tutorial background, tiled", 128, 128, setupBack);
    family.source("duel\\setup_scroll.jpg", "\"Duel\" title plaque of the set-up", 320, 64, setupTitle);
    family.source("duel\\pp_logo.jpg", "two-mice play emblem", 60, 48, pairPawsLogo);
    family.source("duel\\pp_text.jpg", "two-mice play blurb", 290, 24, pairPawsText);
    family.source("duel\\rules.jpg", "\"Rules\" label of the set-up's button", 68, 24,
                  [] { return plateLabel(68, 24, "Rules"); });
    family.source("duel\\play.jpg", "\"Play\" label of the set-up's button", 66, 26,
                  [] { return plateLabel(66, 26, "Play"); });
    family.data("data\\duel\\arrow.png", Kind::PngRgba, "previous and next component kind arrows", 44, 20,
                kindArrows);
}
