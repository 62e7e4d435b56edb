// The sung scenes: the letterbox borders with the skip plate, the bobbing notes, the backdrop gradients,
// the three framed story pictures of each scene (a quest through the garden from its sleep at dusk to its
// waking) and the captions of the coming stages, which the journey map shows too.
#include "app/CutScenePictures.h"
#include "tools/assetgen/Families.h"
#include "tools/assetgen/Style.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

using namespace style;

namespace {

// Outer height of a story picture, gold frame included. framedPicture takes frameWidth off both
// ends, so the paintings get h = 250 - 14 = 236; sizes given in plain pixels below were chosen
// against that height.
constexpr int pictureHeight = 250;

// As wide as the gap to the next picture allows, within the bounds a framed picture reads well at.
int pictureWidth(int scene, int n) {
    // The table is indexed by scene and then by picture, in the same order as the paintings table
    // below, so reordering one without the other gives pictures the wrong widths.
    const auto& p = cutScenePicturePlaces[static_cast<size_t>(scene)];
    // The first two pictures are measured to the left edge of their right-hand neighbour less 8
    // pixels, the last one to the 800 pixel screen edge less 14. Lefts of 20 and 250, for example,
    // give 250 - 20 - 8 = 222.
    const int room =
        n < 2 ? p[static_cast<size_t>(n) + 1].x - p[static_cast<size_t>(n)].x - 8 : 800 - p[2].x - 14;
    // The lower bound wins over the gap: a room of 172 still yields 196, so places set too close
    // together make pictures overlap rather than shrink. After the frame is taken off, paintings
    // see a w between 182 and 248.
    return std::clamp(room, 196, 262);
}

// A small repeatable random source for scattering stars, flowers and fireflies.
struct Scatter {
    // The seed is the starting state and the only state there is, so one more draw in the middle
    // of a scene piece shifts whatever is drawn from the same Scatter afterwards.
    uint32_t state;
    double next() {
        // A linear congruential step that relies on unsigned 32-bit wrap-around; a signed or wider
        // type would change the sequence and with it the scattered pieces.
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits, which repeat soonest in a generator of this kind, and divides the
        // remaining 24 by 2^24, so the result is at least 0 and below 1. Seed 11 steps to
        // 1032213998, which shifts to 4032085 and gives about 0.240.
        return (state >> 8) / 16777216.0;
    }
    // Yields a up to but not including b. With the 0.240 above, between(4, 178) gives about 45.8.
    double between(double a, double b) { return a + (b - a) * next(); }
};

// ---- The garden's pieces, each drawn in the picture's own coordinates --------------------------------

void sky(cairo_t* cr, double w, double h, Colour top, Colour bottom) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, top, bottom, 0, h, false);
}

// The h given here is only the depth of the starry band, so callers pass a fraction of the picture
// height to keep stars off the land. Positions stay 4 pixels or more from the left, top and right
// edges.
void stars(cairo_t* cr, double w, double h, uint32_t seed, int count) {
    Scatter s{seed};
    for (int i = 0; i < count; ++i) {
        const double x = s.between(4, w - 4), y = s.between(4, h), r = s.between(0.5, 1.5);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        setColour(cr, mix(palette::paleGold, palette::white, s.next()), s.between(0.5, 1.0));
        cairo_fill(cr);
    }
    // One larger four-pointed star for each eight small ones, by integer division: 40 small stars
    // bring 5, 14 bring 1, and fewer than 8 bring none. They draw on from the same source, so
    // changing count moves them as well.
    for (int i = 0; i < count / 8; ++i) {
        const double x = s.between(8, w - 8), y = s.between(8, h);
        glowSpot(cr, x, y, 6, palette::paleGold, 0.5);
        starPath(cr, x, y, 4, 1, 4);
        setColour(cr, palette::white, 0.9);
        cairo_fill(cr);
    }
}

// The halo reaches 3.2 radii and goes down first, so the disc covers its bright middle. The disc's
// gradient is centred up and to the left, which makes it read as a ball.
void moon(cairo_t* cr, double cx, double cy, double r, Colour glow) {
    glowSpot(cr, cx, cy, r * 3.2, glow, 0.45);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.3, 0, cx, cy, r, {{0, palette::white}, {1, palette::paleGold}},
               false);
    // Craters are offsets and radii in units of r. The farthest reaches about 0.55 r from the
    // centre, so they stay on the disc at any size.
    for (const auto& [dx, dy, rr] : {std::array{0.3, 0.2, 0.18}, {-0.25, 0.35, 0.12}, {0.1, -0.35, 0.1}}) {
        cairo_arc(cr, cx + dx * r, cy + dy * r, rr * r, 0, 2 * M_PI);
        setColour(cr, palette::parchmentShade, 0.35);
        cairo_fill(cr);
    }
}

// Unlike the moon, the gradient is centred, because a light source has no shaded side; the halo
// reaches four radii.
void sun(cairo_t* cr, double cx, double cy, double r) {
    glowSpot(cr, cx, cy, r * 4, palette::emberGold, 0.6);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillRadial(cr, cx, cy, 0, cx, cy, r, {{0, palette::paleGold}, {1, palette::emberGold}}, false);
}

// A rolling ridge from the left edge to the right, filled down to the bottom.
void hills(cairo_t* cr, double w, double h, double base, double swell, Colour c, uint32_t seed) {
    // The seed picks only the phase and the number of waves. The ridge height comes from base and
    // swell, so a seed can be changed without moving the land up or down.
    Scatter s{seed};
    const double phase = s.between(0, 6), waves = s.between(1.2, 2.2);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    // The weights 0.6 and 0.4 add up to 1, so the ridge never leaves base - swell to base + swell.
    // In sleepingWall, base 202.96 and swell 4 keep it between about 199 and 207. The second wave
    // runs 2.7 times faster so that the outline doesn't look like a plain sine.
    for (double x = 0; x <= w; x += 4)
        cairo_line_to(cr, x,
                      base - swell * (0.6 * std::sin(x / w * waves * M_PI + phase) +
                                      0.4 * std::sin(x / w * waves * 2.7 * M_PI + phase * 2)));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    // The gradient starts at the highest point the ridge can reach, so the lightest tone falls
    // along the crests and the dips begin slightly darker.
    fillVertical(cr, lighter(c, 0.12), darker(c, 0.35), base - swell, h, false);
}

// The trunk is 0.45 of the height and the lowest leaf circle comes down to 0.28, so the crown has
// to be drawn after the trunk to hide its top.
void tree(cairo_t* cr, double x, double base, double height, Colour leaves) {
    cairo_rectangle(cr, x - height * 0.05, base - height * 0.45, height * 0.1, height * 0.45);
    setColour(cr, darker(palette::bark, 0.3));
    cairo_fill(cr);
    for (const auto& [dx, dy, r] :
         {std::array{0.0, 0.62, 0.3}, {-0.2, 0.5, 0.22}, {0.2, 0.52, 0.22}, {0.0, 0.82, 0.2}}) {
        cairo_arc(cr, x + dx * height, base - dy * height, r * height, 0, 2 * M_PI);
        // Without a new sub-path, cairo would join the end of this circle to the start of the next
        // with a straight line. The four circles are kept as one path so that a single gradient
        // runs over the whole crown instead of restarting in each ball.
        cairo_new_sub_path(cr);
    }
    fillLit(cr, leaves, x - height * 0.45, base - height, height * 0.9, height * 0.7, false);
}

// Three triangles drawn from the top down, so each lower tier lies over the foot of the one above.
// For height 90 the last tier runs from 45 down to 9 pixels above base, with a half width of 30.6;
// there is no trunk, and the foot stays a tenth of the height off the ground.
void pine(cairo_t* cr, double x, double base, double height, Colour c, bool snow) {
    for (int tier = 0; tier < 3; ++tier) {
        const double top = base - height + tier * height * 0.25, spread = height * (0.18 + tier * 0.08);
        cairo_new_path(cr);
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + spread, top + height * 0.4);
        cairo_line_to(cr, x - spread, top + height * 0.4);
        cairo_close_path(cr);
        // With snow, the white sits at the tip of a tier and fades to the needle colour at its
        // hem, so the tiers stay distinct.
        fillVertical(cr, snow ? palette::white : lighter(c, 0.15), c, top, top + height * 0.4, false);
    }
}

void willow(cairo_t* cr, double x, double base, double height, Colour c) {
    cairo_move_to(cr, x, base);
    cairo_curve_to(cr, x - 4, base - height * 0.4, x + 6, base - height * 0.7, x, base - height * 0.8);
    strokeColour(cr, darker(palette::bark, 0.2), height * 0.07);
    for (int i = 0; i < 14; ++i) {
        // a runs evenly from -1 at the left strand to 1 at the right. The strands leave the crown
        // close together, at 0.08 of the height, and spread to about 0.35.
        const double a = (i - 6.5) / 6.5, sx = x + a * height * 0.35;
        cairo_move_to(cr, x + a * height * 0.08, base - height * 0.82);
        // The last point lifts the outer strands: at a = 0 a strand would end 0.15 of the height
        // above base, while at a = 1 or -1 it ends at 0.35, which gives the curtain its arched
        // hem.
        cairo_curve_to(cr, sx, base - height * 0.95, sx + a * 10, base - height * 0.5, sx + a * 6,
                       base - height * 0.15 - std::fabs(a) * height * 0.2);
        // i % 3 cycles the mix through 0.2, 0.35 and 0.5, so neighbouring strands differ in tone
        // and don't merge into one mass.
        strokeColour(cr, mix(c, palette::springLeaf, 0.2 + 0.3 * (i % 3) / 2.0), 2.4);
    }
}

// The corners bound the centres only; glows of 4 to 8 pixels may spill past them, and
// framedPicture's clip cuts whatever would reach the frame.
void fireflies(cairo_t* cr, double x0, double y0, double x1, double y1, uint32_t seed, int count) {
    Scatter s{seed};
    for (int i = 0; i < count; ++i) {
        const double x = s.between(x0, x1), y = s.between(y0, y1);
        glowSpot(cr, x, y, s.between(4, 8), mix(palette::springLeaf, palette::emberGold, s.next()), 0.8);
        cairo_arc(cr, x, y, 1.2, 0, 2 * M_PI);
        setColour(cr, palette::white);
        cairo_fill(cr);
    }
}

void flowers(cairo_t* cr, double x0, double y0, double x1, double y1, uint32_t seed, int count,
             Colour petal) {
    Scatter s{seed};
    for (int i = 0; i < count; ++i) {
        // Flowers lower in the patch are drawn larger, as if nearer: the factor goes from 0.6 at
        // y0 to just under 1.6 at y1. A drawn size of 3 becomes 1.8 at the back and almost 4.8 at
        // the front. The + 1 keeps the division defined when y0 equals y1.
        const double x = s.between(x0, x1), y = s.between(y0, y1),
                     r = s.between(2, 3.5) * (0.6 + (y - y0) / (y1 - y0 + 1));
        for (int p = 0; p < 5; ++p) {
            const double a = p * 2 * M_PI / 5;
            // Petal circles of 0.7 r centred r away overlap their neighbours, and the heart of 0.5
            // r painted afterwards covers the place where they meet.
            cairo_arc(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.7, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
        }
        setColour(cr, petal, 0.95);
        cairo_fill(cr);
        cairo_arc(cr, x, y, r * 0.5, 0, 2 * M_PI);
        setColour(cr, palette::emberGold);
        cairo_fill(cr);
    }
}

// h is where the water ends, not necessarily the picture's foot; silverBrook passes half the
// height to get a narrow lake. glintX is usually given the moon's x, so that the reflection falls
// beneath it.
void water(cairo_t* cr, double w, double h, double top, Colour c, double glintX) {
    cairo_rectangle(cr, 0, top, w, h - top);
    fillVertical(cr, lighter(c, 0.1), darker(c, 0.4), top, h, false);
    for (int i = 0; i < 9; ++i) {
        // The squared step spreads the glints apart towards the viewer, at 4, 5.6, 10.4 and so on
        // down to 106.4 pixels below the top, while their half width shrinks from 26 to 10 and
        // their opacity from 0.5 to 0.18. They follow top alone and take no notice of h.
        const double y = top + 4 + i * i * 1.6, half = 26 - i * 2.0;
        cairo_move_to(cr, glintX - half, y);
        cairo_line_to(cr, glintX + half, y);
        strokeColour(cr, palette::paleGold, 1.5, 0.5 - i * 0.04);
    }
}

void lilyPad(cairo_t* cr, double x, double y, double r, bool bloom) {
    cairo_new_path(cr);
    // The height is 0.38 of the width, which lays the round pad flat on the water as seen from the
    // bank.
    ellipsePath(cr, x, y, r, r * 0.38);
    fillLit(cr, palette::leaf, x - r, y - r * 0.4, 2 * r, r * 0.8, false);
    if (!bloom)
        return;
    glowSpot(cr, x, y - 3, r * 0.9, palette::rose, 0.4);
    for (int p = 0; p < 6; ++p) {
        // Cairo's y axis points down, so angles from pi to two pi are the upper half circle. The
        // six petals stand pi / 5 apart and fan from left to right above the pad.
        const double a = M_PI + p * M_PI / 5;
        cairo_move_to(cr, x, y - 2);
        cairo_line_to(cr, x + std::cos(a) * r * 0.55, y - 2 + std::sin(a) * r * 0.6);
        cairo_line_to(cr, x + std::cos(a + 0.3) * r * 0.3, y - 2 + std::sin(a + 0.3) * r * 0.3);
        cairo_close_path(cr);
    }
    // The petals are separate closed triangles in one path, filled together so that they share one
    // fade from white tips to rose at the pad.
    fillVertical(cr, palette::white, palette::rose, y - r * 0.6, y, false);
}

// x is the middle of the hem and base the ground line, with the hood's tip size pixels above. The
// lantern hangs well outside the cloak, at x + 0.44 size, so leave that much room on the right
// when placing the figure.
void wanderer(cairo_t* cr, double x, double base, double size, bool lanternLit) {
    // The cloak, hood and staff of the one who walks the garden, the lantern held out to the right.
    cairo_new_path(cr);
    cairo_move_to(cr, x - size * 0.28, base);
    cairo_curve_to(cr, x - size * 0.22, base - size * 0.5, x - size * 0.16, base - size * 0.8, x,
                   base - size);
    cairo_curve_to(cr, x + size * 0.16, base - size * 0.8, x + size * 0.22, base - size * 0.5,
                   x + size * 0.28, base);
    cairo_close_path(cr);
    // The outline is stroked first and keeps its path for the fill below, which then covers the
    // inner half of the line. The same stroke-then-fill pairing is used throughout the file; a
    // stroke that dropped the path would leave the fill nothing to paint.
    strokeOutline(cr, 2, true);
    fillLit(cr, hex(0x2a3a7a), x - size * 0.3, base - size, size * 0.6, size, false);
    ellipsePath(cr, x + size * 0.03, base - size * 0.8, size * 0.085, size * 0.1);
    setColour(cr, palette::outline);
    cairo_fill(cr);
    // The face sits a little right of the dark hood opening, which turns the figure towards the
    // lantern.
    ellipsePath(cr, x + size * 0.05, base - size * 0.79, size * 0.05, size * 0.065);
    setColour(cr, hex(0xf0c8a0), 0.85);
    cairo_fill(cr);
    cairo_move_to(cr, x + size * 0.15, base - size * 0.55);
    cairo_line_to(cr, x + size * 0.42, base - size * 0.6);
    strokeOutline(cr, 2);
    const double lx = x + size * 0.44, ly = base - size * 0.5;
    if (lanternLit)
        glowSpot(cr, lx, ly, size * 0.9, palette::emberGold, 0.7);
    roundedRect(cr, lx - size * 0.06, ly - size * 0.08, size * 0.12, size * 0.16, 2);
    strokeOutline(cr, 1.5, true);
    fillLit(cr, lanternLit ? palette::paleGold : palette::darkGold, lx - 5, ly - 6, 10, 12, false);
}

// lit goes from 0 to 1 and drives the glow and the lamp's colour together: 0.15 gives a glow of
// 9.9 pixels at opacity 0.375, 1.0 gives 32 pixels at 0.8. The lamp sits on top of the post, so
// the whole stands height + 14 tall.
void lanternPost(cairo_t* cr, double x, double base, double height, double lit) {
    cairo_rectangle(cr, x - 2, base - height, 4, height);
    setColour(cr, palette::outline);
    cairo_fill(cr);
    // At zero the formula would still leave a 6 pixel glow at opacity 0.3, so an unlit lamp has to
    // skip it.
    if (lit > 0)
        glowSpot(cr, x, base - height - 6, 26 * lit + 6, palette::emberGold, 0.3 + 0.5 * lit);
    roundedRect(cr, x - 6, base - height - 14, 12, 14, 3);
    strokeOutline(cr, 1.5, true);
    fillLit(cr, mix(palette::darkGold, palette::paleGold, lit), x - 6, base - height - 14, 12, 14, false);
}

void wall(cairo_t* cr, double w, double top, double base, Colour stone) {
    cairo_rectangle(cr, 0, top, w, base - top);
    fillVertical(cr, lighter(stone, 0.1), darker(stone, 0.4), top, base, false);
    for (double y = top; y < base; y += 10)
        for (double x = (static_cast<int>((y - top) / 10) % 2) * 11.0 - 11; x < w; x += 22) {
            cairo_rectangle(cr, x + 1, y + 1, 20, 8);
            strokeColour(cr, darker(stone, 0.55), 1.0, 0.7);
        }
    for (double x = 6; x < w; x += 17) {
        cairo_move_to(cr, x, top);
        // The ivy varies without a random source. x starts at 6 and grows by 17, so x * 7 modulo
        // 14 alternates between 0 and 7, and the trails hang 26 and 33 pixels in turn.
        cairo_curve_to(cr, x + 5, top + 10, x - 4, top + 18, x + 2, top + 26 + std::fmod(x * 7, 14));
        strokeColour(cr, palette::moss, 3.0, 0.9);
    }
}

// w and h are measured along the middle of the stonework. The arch is a half circle of radius w /
// 2, so h has to be larger than w / 2 for the posts to have any length.
void gate(cairo_t* cr, double cx, double base, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2, base);
    cairo_line_to(cr, cx - w / 2, base - h + w / 2);
    cairo_arc(cr, cx, base - h + w / 2, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + w / 2, base);
    // The wide dark stroke keeps its path, and the 8 pixel stone stroke over it leaves a 2 pixel
    // rim on either side.
    strokeColour(cr, palette::outline, 12, 1.0, true);
    strokeColour(cr, hex(0x8a8a9a), 8);
    for (int i = 0; i < 22; ++i) {
        const double t = i / 21.0, a = M_PI + t * M_PI;
        // The 22 leaves follow the same outline as the gate: 0 to 3 climb the left post, 4 to 17
        // go over the arch by angle, and 18 to 21 come down the right post. A change to the gate's
        // shape must be repeated in both expressions.
        const double x = i < 4 ? cx - w / 2 : (i > 17 ? cx + w / 2 : cx + std::cos(a) * w / 2);
        const double y =
            i < 4 ? base - i * (h - w / 2) / 4
                  : (i > 17 ? base - (21 - i) * (h - w / 2) / 4 : base - h + w / 2 + std::sin(a) * w / 2);
        // Leaves step 4 pixels to either side of the stone in turn, so the ivy looks wound around
        // it instead of laid along its middle.
        ellipsePath(cr, x + (i % 2 ? 4 : -4), y, 6, 3.5);
        fillLit(cr, i % 3 ? palette::leaf : palette::moss, x - 6, y - 4, 12, 8, false);
    }
}

// The feet stand on base and the head is size pixels above it. The beak reaches 0.42 size to the
// right and the body only 0.22 to the left, so x is nearer the tail than the beak.
void heron(cairo_t* cr, double x, double base, double size) {
    cairo_new_path(cr);
    ellipsePath(cr, x, base - size * 0.55, size * 0.22, size * 0.12);
    fillLit(cr, hex(0xb8c4d0), x - size * 0.22, base - size * 0.67, size * 0.44, size * 0.24, false);
    cairo_move_to(cr, x + size * 0.15, base - size * 0.6);
    cairo_curve_to(cr, x + size * 0.3, base - size * 0.75, x + size * 0.1, base - size * 0.85, x + size * 0.2,
                   base - size);
    strokeColour(cr, hex(0xb8c4d0), size * 0.05);
    cairo_move_to(cr, x + size * 0.2, base - size);
    cairo_line_to(cr, x + size * 0.42, base - size * 0.96);
    strokeColour(cr, palette::gold, 2.5);
    for (const double dx : {-0.03, 0.05}) {
        cairo_move_to(cr, x + dx * size, base - size * 0.45);
        cairo_line_to(cr, x + dx * size, base);
        strokeColour(cr, palette::outline, 1.8);
    }
}

void toadstool(cairo_t* cr, double x, double base, double size) {
    cairo_rectangle(cr, x - size * 0.12, base - size * 0.6, size * 0.24, size * 0.6);
    setColour(cr, palette::parchment);
    cairo_fill(cr);
    // The glow is painted between the stem and the cap, so it lights the stem and the air around
    // while the cap stays a solid colour.
    glowSpot(cr, x, base - size * 0.6, size * 1.3, palette::emberGold, 0.5);
    cairo_new_path(cr);
    // The half circle is the upper one because y points down, and closing the path draws the flat
    // underside. That edge is at 0.55 size, just below the stem's top at 0.6, so no gap shows.
    cairo_arc(cr, x, base - size * 0.55, size * 0.5, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fillLit(cr, palette::gold, x - size * 0.5, base - size * 1.05, size, size * 0.5, false);
    for (const double dx : {-0.25, 0.1, 0.3}) {
        cairo_arc(cr, x + dx * size, base - size * 0.75, size * 0.06, 0, 2 * M_PI);
        setColour(cr, palette::paleGold);
        cairo_fill(cr);
    }
}

// y is the middle of the body, not the ground line the other creatures use; the feet end at y +
// size / 2.
void owl(cairo_t* cr, double x, double y, double size) {
    cairo_new_path(cr);
    ellipsePath(cr, x, y, size * 0.35, size * 0.5);
    strokeOutline(cr, 1.5, true);
    fillLit(cr, hex(0x8a6a4a), x - size * 0.35, y - size * 0.5, size * 0.7, size, false);
    for (const double dx : {-0.15, 0.15}) {
        cairo_arc(cr, x + dx * size, y - size * 0.18, size * 0.13, 0, 2 * M_PI);
        setColour(cr, palette::emberGold);
        cairo_fill(cr);
        cairo_arc(cr, x + dx * size, y - size * 0.18, size * 0.05, 0, 2 * M_PI);
        setColour(cr, palette::outline);
        cairo_fill(cr);
    }
    // The two ears are open sub-paths in one path; cairo closes each of them when filling, so no
    // closing line is needed.
    cairo_move_to(cr, x - size * 0.3, y - size * 0.4);
    cairo_line_to(cr, x - size * 0.2, y - size * 0.6);
    cairo_line_to(cr, x - size * 0.1, y - size * 0.42);
    cairo_move_to(cr, x + size * 0.3, y - size * 0.4);
    cairo_line_to(cr, x + size * 0.2, y - size * 0.6);
    cairo_line_to(cr, x + size * 0.1, y - size * 0.42);
    setColour(cr, hex(0x6a4a2a));
    cairo_fill(cr);
}

void branch(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, (x0 + x1) / 2, y0 - 8, (x0 + x1) / 2, y1 + 6, x1, y1);
    strokeColour(cr, darker(palette::bark, 0.2), 6);
}

void mountains(cairo_t* cr, double w, double base, double height, uint32_t seed) {
    Scatter s{seed};
    for (int i = 0; i < 4; ++i) {
        // The four peaks may overlap, and a later one stands in front of an earlier one. half is
        // half the width at the foot, so a peak centred near the edge runs out of the picture.
        const double cx = s.between(0, w), half = s.between(40, 80),
                     top = base - height * s.between(0.6, 1.0);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - half, base);
        cairo_line_to(cr, cx, top);
        cairo_line_to(cr, cx + half, base);
        cairo_close_path(cr);
        fillVertical(cr, hex(0x9ab4d0), hex(0x2a3a6a), top, base, false);
        cairo_new_path(cr);
        // The snow's outer corners lie 0.3 of the way down at 0.3 of the half width, which is
        // exactly on the slopes. The two lower points, at 0.22 and 0.34 of the way down, give the
        // snow line its jag; change the two 0.3 factors together or the cap leaves the mountain's
        // edge.
        cairo_move_to(cr, cx - half * 0.3, top + (base - top) * 0.3);
        cairo_line_to(cr, cx, top);
        cairo_line_to(cr, cx + half * 0.3, top + (base - top) * 0.3);
        cairo_line_to(cr, cx + half * 0.1, top + (base - top) * 0.22);
        cairo_line_to(cr, cx - half * 0.1, top + (base - top) * 0.34);
        cairo_close_path(cr);
        setColour(cr, palette::white, 0.9);
        cairo_fill(cr);
    }
}

void iceTower(cairo_t* cr, double x, double base, double width, double height) {
    glowSpot(cr, x, base - height * 0.6, width * 2.2, palette::wispCyan, 0.3);
    cairo_new_path(cr);
    cairo_move_to(cr, x - width / 2, base);
    cairo_line_to(cr, x - width / 2, base - height * 0.75);
    cairo_line_to(cr, x, base - height);
    cairo_line_to(cr, x + width / 2, base - height * 0.75);
    cairo_line_to(cr, x + width / 2, base);
    cairo_close_path(cr);
    strokeColour(cr, hex(0x1a3a5a), 1.5, 1.0, true);
    // The gradient runs sideways from white to deep blue, and the pale line up the middle then
    // reads as the edge between a lit and a shaded face.
    fillLinear(cr, x - width / 2, 0, x + width / 2, 0,
               {{0, palette::white}, {0.45, palette::wispCyan}, {1, hex(0x3a7a9a)}}, false);
    cairo_move_to(cr, x, base - height);
    cairo_line_to(cr, x, base);
    strokeColour(cr, palette::white, 1.0, 0.6);
}

// Like the tree's crown, the puffs form one path under one gradient, so the cloud has a light top
// and a darker underside instead of four shaded balls.
void cloud(cairo_t* cr, double x, double y, double size, Colour c) {
    for (const auto& [dx, dy, r] :
         {std::array{0.0, 0.0, 0.3}, {0.3, 0.05, 0.24}, {-0.3, 0.06, 0.22}, {0.12, -0.15, 0.22}}) {
        cairo_arc(cr, x + dx * size, y + dy * size, r * size, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
    }
    fillVertical(cr, lighter(c, 0.3), c, y - size * 0.35, y + size * 0.3, false);
}

void island(cairo_t* cr, double cx, double top, double w) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2, top);
    // The rock hangs from the turf line down to roughly 0.36 w. top is therefore the ground of the
    // island, and the tree rises above it by a little under half the width.
    cairo_curve_to(cr, cx - w / 3, top + w * 0.45, cx + w / 4, top + w * 0.5, cx + w / 2, top);
    cairo_close_path(cr);
    fillVertical(cr, palette::bark, darker(palette::bark, 0.6), top, top + w * 0.4, false);
    ellipsePath(cr, cx, top, w / 2, 5);
    fillLit(cr, palette::leaf, cx - w / 2, top - 5, w, 10, false);
    for (int i = 0; i < 4; ++i) {
        const double x = cx - w / 3 + i * w / 5;
        cairo_move_to(cr, x, top + 6);
        // The vines start just under the turf and end 0.6, 0.7, 0.8 and 0.9 w below it, past the
        // bottom of the rock, so their ends hang free.
        cairo_curve_to(cr, x - 6, top + w * 0.4, x + 6, top + w * 0.6, x - 2, top + w * (0.6 + 0.1 * i));
        strokeColour(cr, palette::springLeaf, 1.6, 0.8);
    }
    tree(cr, cx + w * 0.12, top + 2, w * 0.45, palette::leaf);
}

void wyrm(cairo_t* cr, double cx, double cy, double r) {
    // Coiled about the moon, asleep at first: a long body of scales with a crest along its back.
    cairo_new_path(cr);
    // The body leaves 0.7 radians open on the right, between its two ends; the head is later drawn
    // over the end at angle 0.4 and the other end tapers off as the tail.
    cairo_arc(cr, cx, cy, r, 0.4, 2 * M_PI - 0.3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Three strokes on the same path, from wide to narrow: the outline, the body and a pale
    // stripe. The first two must keep the path, and the order can't change, because a wider stroke
    // would bury the narrower one.
    strokeColour(cr, palette::outline, r * 0.34, 1.0, true);
    strokeColour(cr, hex(0x2a8a6a), r * 0.26, 1.0, true);
    strokeColour(cr, palette::springLeaf, r * 0.06, 0.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (int i = 0; i < 16; ++i) {
        // Sixteen steps of 0.36 from 0.6 end at 6.0, next to the tail's end at about 5.98. The
        // spikes sit at 1.14 r, just at the outer edge of the body's green, which reaches 1.13 r.
        const double a = 0.6 + i * 0.36;
        const double x = cx + std::cos(a) * r * 1.14, y = cy + std::sin(a) * r * 1.14;
        starPath(cr, x, y, r * 0.1, r * 0.03, 3, a + M_PI / 2);
        setColour(cr, palette::gold);
        cairo_fill(cr);
    }
    const double hx = cx + std::cos(0.4) * r, hy = cy + std::sin(0.4) * r;
    ellipsePath(cr, hx + r * 0.12, hy - r * 0.05, r * 0.26, r * 0.17);
    strokeOutline(cr, 1.5, true);
    fillLit(cr, hex(0x2a8a6a), hx - r * 0.15, hy - r * 0.22, r * 0.55, r * 0.34, false);
    cairo_arc(cr, hx + r * 0.18, hy - r * 0.1, r * 0.05, 0, 2 * M_PI);
    setColour(cr, palette::emberGold);
    cairo_fill(cr);
}

void rose(cairo_t* cr, double x, double y, double r) {
    for (int ring = 0; ring < 3; ++ring) {
        // The rings shrink to r, 0.7 r and 0.4 r and move from deep red towards the palette's
        // rose, so the flower is brightest at the heart; the larger ones must go first.
        const double rr = r * (1.0 - ring * 0.3);
        cairo_arc(cr, x, y, rr, 0, 2 * M_PI);
        setColour(cr, mix(hex(0xb0203a), palette::rose, ring * 0.4));
        cairo_fill(cr);
        cairo_arc(cr, x - rr * 0.2, y - rr * 0.2, rr * 0.7, M_PI, 1.8 * M_PI);
        strokeColour(cr, darker(palette::rose, 0.5), 1.0, 0.8);
    }
}

// glow goes from 0 to 1 and changes only the halo: 0.3 gives a radius of 1.1 size at opacity
// 0.355, 1.0 gives 1.8 size at 0.6. The water is drawn the same either way.
void fountain(cairo_t* cr, double cx, double base, double size, double glow) {
    glowSpot(cr, cx, base - size * 0.7, size * (0.8 + glow), palette::wispCyan, 0.25 + 0.35 * glow);
    for (const auto& [y, half] : {std::array{0.1, 0.5}, {0.55, 0.3}}) {
        cairo_new_path(cr);
        ellipsePath(cr, cx, base - size * y, size * half, size * 0.08);
        fillLit(cr, hex(0xb0a898), cx - size * half, base - size * y - 6, size * half * 2, 12, false);
    }
    cairo_rectangle(cr, cx - size * 0.06, base - size * 0.95, size * 0.12, size * 0.9);
    fillLit(cr, hex(0xa09888), cx - size * 0.06, base - size * 0.95, size * 0.12, size * 0.9, false);
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, cx, base - size * 0.95);
            // Three jets to each side start together at the top of the column and land at 0.3,
            // 0.36 and 0.42 size from the middle, at or beyond the rim of the upper bowl.
            cairo_curve_to(cr, cx + side * size * (0.15 + k * 0.08), base - size * (1.15 + k * 0.05),
                           cx + side * size * (0.3 + k * 0.05), base - size * 0.8,
                           cx + side * size * (0.3 + k * 0.06), base - size * 0.58);
            strokeColour(cr, palette::wispCyan, 1.6, 0.7);
        }
}

void guardian(cairo_t* cr, double cx, double base, double size, bool bowing) {
    // The old stone keeper: a hewn body and head, moss on the shoulders, the last glyph in his hands.
    cairo_save(cr);
    // The bow turns the figure by 0.12 radians, about 7 degrees, around its foot. Cairo applies
    // the last transform to a point first, so the foot is moved to the origin, turned and moved
    // back; without the pair of translations the turn would be about the picture's corner.
    if (bowing) {
        cairo_translate(cr, cx, base);
        cairo_rotate(cr, 0.12);
        cairo_translate(cr, -cx, -base);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx - size * 0.32, base);
    cairo_line_to(cr, cx - size * 0.36, base - size * 0.62);
    cairo_line_to(cr, cx + size * 0.36, base - size * 0.62);
    cairo_line_to(cr, cx + size * 0.32, base);
    cairo_close_path(cr);
    strokeOutline(cr, 2, true);
    fillLit(cr, hex(0x8a8a80), cx - size * 0.36, base - size * 0.62, size * 0.72, size * 0.62, false);
    // Bowing also sinks the head by 0.06 size into the shoulders. The eyes below drop by the same
    // amount, 0.8 to 0.74, so both pairs of numbers have to change together.
    roundedRect(cr, cx - size * 0.17, base - size * (bowing ? 0.86 : 0.92), size * 0.34, size * 0.3, 4);
    strokeOutline(cr, 2, true);
    fillLit(cr, hex(0x9a9a90), cx - size * 0.17, base - size * 0.92, size * 0.34, size * 0.3, false);
    for (const double dx : {-0.07, 0.07}) {
        cairo_arc(cr, cx + dx * size, base - size * (bowing ? 0.74 : 0.8), size * 0.03, 0, 2 * M_PI);
        setColour(cr, palette::wispCyan);
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx - size * 0.36, base - size * 0.6);
    cairo_curve_to(cr, cx - size * 0.2, base - size * 0.5, cx + size * 0.1, base - size * 0.66,
                   cx + size * 0.36, base - size * 0.58);
    strokeColour(cr, palette::moss, 5, 0.9);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * size * 0.3, base - size * 0.55);
        cairo_curve_to(cr, cx + side * size * 0.34, base - size * 0.44, cx + side * size * 0.26,
                       base - size * 0.37, cx + side * size * 0.1, base - size * 0.36);
        strokeColour(cr, palette::outline, size * 0.1, 1.0, true);
        strokeColour(cr, hex(0x9a9a90), size * 0.07);
    }
    // The turn ends here, before the glyph is drawn, so the symbol stays upright at the hands. It
    // comes last so that its light falls over the arms.
    cairo_restore(cr);
    glowSpot(cr, cx, base - size * 0.36, size * 0.45, palette::emberGold, 0.85);
    symbolCentred(cr, "\u2742", cx, base - size * 0.36, size * 0.2, palette::paleGold, 1.0);
}

void standingStones(cairo_t* cr, double cx, double base, double w) {
    for (int i = 0; i < 7; ++i) {
        // The seven angles run from 0.05 pi to 0.95 pi, evenly spread over a half circle. The
        // outer stones stand near base at scale 0.65, and the middle one stands 18 pixels higher
        // at scale 0.9, which leaves the front of the ring open.
        const double a = M_PI * (0.05 + i * 0.15);
        const double x = cx - std::cos(a) * w / 2, y = base - std::sin(a) * 18, s = 0.6 + std::sin(a) * 0.3;
        roundedRect(cr, x - 8 * s, y - 44 * s, 16 * s, 44 * s, 4 * s);
        strokeOutline(cr, 1.5, true);
        fillLit(cr, hex(0x7a7a8a), x - 8 * s, y - 44 * s, 16 * s, 44 * s, false);
        symbolCentred(cr, i % 2 ? "\u2726" : "\u263e", x, y - 26 * s, 10 * s, palette::wispCyan, 0);
    }
}

// lit blends the rune from the stone's own dark tone to cyan and also scales the glow, so at 0 the
// rune is just a carving.
void glyphStone(cairo_t* cr, double x, double base, double size, const char* rune, double lit) {
    roundedRect(cr, x - size * 0.35, base - size, size * 0.7, size, size * 0.15);
    strokeOutline(cr, 1.5, true);
    fillLit(cr, hex(0x5a6a6a), x - size * 0.35, base - size, size * 0.7, size, false);
    if (lit > 0)
        glowSpot(cr, x, base - size * 0.5, size * 0.8, palette::wispCyan, 0.6 * lit);
    symbolCentred(cr, rune, x, base - size * 0.5, size * 0.5, mix(hex(0x3a4a4a), palette::wispCyan, lit), 0);
}

void lanternString(cairo_t* cr, double w, double y) {
    // The cord starts and ends 4 pixels outside the picture, so its ends are never seen.
    cairo_move_to(cr, -4, y);
    cairo_curve_to(cr, w * 0.3, y + 30, w * 0.7, y + 30, w + 4, y);
    strokeColour(cr, palette::outline, 1.2);
    constexpr std::array<Colour, 4> hues = {palette::emberGold, palette::rose, palette::wispCyan,
                                            palette::violet};
    for (int i = 1; i < 8; ++i) {
        // The sag has to match the cord's curve: with both control points 30 lower, its height is
        // y + 90 t (1 - t), which is what 30 * 0.75 * 4 works out to. The middle lantern, at t =
        // 0.5, hangs from 22.5 pixels below y. Changing one 30 means changing the others.
        const double t = i / 8.0, x = w * t, yy = y + 30 * 0.75 * 4 * t * (1 - t);
        const Colour c = hues[static_cast<size_t>(i % 4)];
        glowSpot(cr, x, yy + 8, 16, c, 0.6);
        ellipsePath(cr, x, yy + 8, 5, 7);
        fillLit(cr, c, x - 5, yy + 1, 10, 14, false);
    }
}

void sparkleBurst(cairo_t* cr, double x, double y, double r, Colour c) {
    glowSpot(cr, x, y, r, c, 0.5);
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        // Rays start at 0.3 r, which leaves the glowing middle free of crossing lines.
        cairo_move_to(cr, x + std::cos(a) * r * 0.3, y + std::sin(a) * r * 0.3);
        cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
        strokeColour(cr, lighter(c, 0.5), 1.4, 0.9);
    }
}

void glyphChain(cairo_t* cr, double x, double y, double step, int count, double lit) {
    constexpr std::array<const char*, 5> runes = {"\u2726", "\u2742", "\u263e", "\u2727", "\u2766"};
    for (int i = 0; i < count; ++i) {
        // The sine makes the row of glyphs wave by up to 6 pixels. x is the centre of the first
        // glyph and count - 1 steps follow, so the chain spans (count - 1) * step.
        const double cx = x + i * step, cy = y - std::sin(i * 0.9) * 6;
        glowSpot(cr, cx, cy, step * 0.8, palette::wispCyan, 0.5 * lit);
        symbolCentred(cr, runes[static_cast<size_t>(i % 5)], cx, cy, step * 0.7,
                      mix(palette::teal, palette::wispCyan, lit), 0.8);
    }
}

// ---- The twenty-one pictures ----------------------------------------------------------------------

using Painting = void (*)(cairo_t* cr, double w, double h);

// Scene 0: the garden asleep behind its wall; the one who wakes with a spark; the ivy gate under the stars.
void sleepingWall(cairo_t* cr, double w, double h) {
    sky(cr, w, h, palette::night, palette::indigo);
    stars(cr, w, h * 0.5, 11, 40);
    moon(cr, w * 0.72, h * 0.2, 16, palette::paleTeal);
    tree(cr, w * 0.25, h * 0.52, 90, darker(palette::moss, 0.3));
    tree(cr, w * 0.8, h * 0.55, 70, darker(palette::moss, 0.4));
    // The wall goes over the trees, whose feet are just below its top, so mostly crowns show above
    // it. The lamps and rune stones that follow are lit at only 0.15 and 0.1; gardenAwake uses the
    // same lamp at 1.0.
    wall(cr, w, h * 0.5, h * 0.82, hex(0x4a5060));
    for (const double x : {0.2, 0.5, 0.8})
        lanternPost(cr, w * x, h * 0.5, 24, 0.15);
    hills(cr, w, h, h * 0.86, 4, palette::moss, 3);
    for (const auto& [x, rune] : {std::pair{0.25, "\u2726"}, {0.55, "\u263e"}, {0.82, "\u2766"}})
        glyphStone(cr, w * x, h * 0.96, 30, rune, 0.1);
}

void wakingSpark(cairo_t* cr, double w, double h) {
    sky(cr, w, h, palette::night, palette::deepTeal);
    stars(cr, w, h * 0.6, 12, 30);
    hills(cr, w, h, h * 0.75, 10, darker(palette::moss, 0.2), 5);
    flowers(cr, 6, h * 0.8, w - 6, h * 0.97, 13, 14, palette::paleTeal);
    wanderer(cr, w * 0.45, h * 0.86, 110, true);
    fireflies(cr, w * 0.5, h * 0.3, w * 0.95, h * 0.65, 14, 9);
}

void ivyGate(cairo_t* cr, double w, double h) {
    sky(cr, w, h, hex(0x10123a), palette::teal);
    stars(cr, w, h * 0.7, 15, 50);
    hills(cr, w, h, h * 0.78, 6, palette::moss, 6);
    // The path starts as a point beneath the arch and widens to 0.6 of the width at the foot. It
    // is painted before the gate so that the gate stands over it.
    cairo_move_to(cr, w * 0.5, h * 0.72);
    cairo_curve_to(cr, w * 0.45, h * 0.85, w * 0.3, h * 0.9, w * 0.2, h);
    cairo_line_to(cr, w * 0.8, h);
    cairo_curve_to(cr, w * 0.7, h * 0.9, w * 0.55, h * 0.85, w * 0.5, h * 0.72);
    setColour(cr, palette::parchmentShade, 0.6);
    cairo_fill(cr);
    gate(cr, w * 0.5, h * 0.78, w * 0.46, h * 0.62);
    fireflies(cr, w * 0.35, h * 0.35, w * 0.65, h * 0.7, 16, 6);
    // The count follows the width: w = 182 gives 127.4 / 20, cut to 6, plus 1 = 7 glyphs, and w =
    // 248 gives 9. The chain therefore runs from 0.15 w to no farther than 0.85 w.
    glyphChain(cr, w * 0.15, h * 0.15, 20, static_cast<int>((w * 0.7) / 20) + 1, 0.7);
}

// Scene 1: the meadow of fireflies; the silver brook to the misty lake; the lantern held over the water.
void fireflyMeadow(cairo_t* cr, double w, double h) {
    sky(cr, w, h, palette::indigo, palette::teal);
    moon(cr, w * 0.25, h * 0.2, 14, palette::paleGold);
    hills(cr, w, h, h * 0.55, 12, palette::teal, 21);
    hills(cr, w, h, h * 0.7, 10, palette::leaf, 22);
    flowers(cr, 4, h * 0.72, w - 4, h * 0.98, 23, 40, palette::white);
    flowers(cr, 4, h * 0.78, w - 4, h * 0.98, 24, 16, palette::paleGold);
    fireflies(cr, 0, h * 0.3, w, h * 0.8, 25, 26);
}

void silverBrook(cairo_t* cr, double w, double h) {
    sky(cr, w, h, palette::night, hex(0x3a5a8a));
    stars(cr, w, h * 0.4, 31, 30);
    hills(cr, w, h, h * 0.42, 8, hex(0x2a4a6a), 32);
    water(cr, w, h * 0.5, h * 0.42, hex(0x4a7aa0), w * 0.5);
    cloud(cr, w * 0.3, h * 0.45, 70, hex(0x8aa0c0));
    hills(cr, w, h, h * 0.62, 6, palette::moss, 33);
    // The brook is drawn after the near hills and begins at the lake's lower edge, so it crosses
    // the ridge and joins the water behind it. Its mouth is 0.06 w wide and its foot 0.3 w, which
    // gives the depth.
    cairo_move_to(cr, w * 0.48, h * 0.5);
    cairo_curve_to(cr, w * 0.3, h * 0.7, w * 0.75, h * 0.8, w * 0.4, h);
    cairo_line_to(cr, w * 0.7, h);
    cairo_curve_to(cr, w * 0.95, h * 0.8, w * 0.45, h * 0.7, w * 0.54, h * 0.5);
    fillVertical(cr, palette::paleTeal, palette::wispCyan, h * 0.5, h, false);
    tree(cr, w * 0.15, h * 0.9, 100, palette::moss);
    flowers(cr, w * 0.7, h * 0.8, w - 4, h * 0.98, 34, 10, palette::violet);
}

void lanternOverLake(cairo_t* cr, double w, double h) {
    sky(cr, w, h, palette::night, palette::indigo);
    moon(cr, w * 0.7, h * 0.18, 18, palette::paleTeal);
    stars(cr, w, h * 0.45, 41, 30);
    hills(cr, w, h, h * 0.5, 8, hex(0x1a2a4a), 42);
    water(cr, w, h, h * 0.55, hex(0x2a4a7a), w * 0.7);
    lilyPad(cr, w * 0.25, h * 0.8, 18, true);
    lilyPad(cr, w * 0.6, h * 0.9, 14, false);
    lilyPad(cr, w * 0.85, h * 0.72, 10, true);
    // The jetty spans 0.62 to 0.67 of the height and the wanderer's ground line is 0.63, so the
    // figure stands on its planks. Move the two together.
    cairo_rectangle(cr, 0, h * 0.62, w * 0.38, h * 0.05);
    setColour(cr, palette::bark);
    cairo_fill(cr);
    wanderer(cr, w * 0.2, h * 0.63, 80, true);
    fireflies(cr, w * 0.3, h * 0.3, w, h * 0.6, 43, 8);
}

// Scene 2: stepping stones among the lilies; the heron who shows the way; the whispering woods.
void steppingStones(cairo_t* cr, double w, double h) {
    sky(cr, w, h, hex(0x0e1440), hex(0x2a5070));
    moon(cr, w * 0.5, h * 0.2, 22, palette::paleGold);
    stars(cr, w, h * 0.4, 51, 24);
    water(cr, w, h, h * 0.45, hex(0x1a4a6a), w * 0.5);
    for (int i = 0; i < 5; ++i) {
        // The stones go up and to the right as they shrink, from 16 by 6 at the near left to 8 by
        // 3.6 at the far right, so they seem to lead away over the water.
        const double x = w * (0.15 + i * 0.18), y = h * (0.95 - i * 0.1);
        cairo_new_path(cr);
        ellipsePath(cr, x, y, 16 - i * 2, 6 - i * 0.6);
        fillLit(cr, hex(0x8a8a9a), x - 16, y - 6, 32, 12, false);
    }
    lilyPad(cr, w * 0.1, h * 0.6, 14, true);
    lilyPad(cr, w * 0.85, h * 0.85, 16, true);
    lilyPad(cr, w * 0.7, h * 0.55, 9, false);
}

void greyHeron(cairo_t* cr, double w, double h) {
    sky(cr, w, h, palette::indigo, hex(0x5a7aa0));
    cloud(cr, w * 0.2, h * 0.2, 60, hex(0x7a8ab0));
    hills(cr, w, h, h * 0.6, 6, hex(0x2a4a5a), 61);
    water(cr, w, h, h * 0.7, hex(0x3a6a8a), w * 0.4);
    for (int i = 0; i < 9; ++i) {
        const double x = w * 0.05 + i * 9;
        cairo_move_to(cr, x, h);
        // Reed tips repeat in three heights, 10 pixels apart. The reeds are 9 pixels apart
        // whatever the width, so the clump keeps its density in wider pictures.
        cairo_line_to(cr, x + 4, h * 0.62 - (i % 3) * 10);
        strokeColour(cr, palette::moss, 2.5);
    }
    heron(cr, w * 0.55, h * 0.82, 150);
}

void whisperingWoods(cairo_t* cr, double w, double h) {
    sky(cr, w, h, palette::night, palette::deepTeal);
    // Heights cycle through 150, 180 and 210 with a greener tone as they grow, while the foot
    // alternates between two levels; the two cycles differ in length, so the six trees don't look
    // like a repeated pair.
    for (int i = 0; i < 6; ++i)
        tree(cr, w * (0.05 + i * 0.19), h * (0.8 + (i % 2) * 0.05), 150 + (i % 3) * 30,
             mix(palette::deepTeal, palette::moss, 0.4 + (i % 3) * 0.2));
    hills(cr, w, h, h * 0.88, 4, darker(palette::moss, 0.4), 71);
    toadstool(cr, w * 0.2, h * 0.95, 26);
    toadstool(cr, w * 0.32, h * 0.97, 16);
    toadstool(cr, w * 0.75, h * 0.94, 22);
    branch(cr, w * 0.4, h * 0.35, w * 0.95, h * 0.4);
    // The owl is centred at 0.3 h, about 71, and its feet end 18 lower at about 89, which is where
    // the branch passes beneath. The branch has to be drawn first and moved along with it.
    owl(cr, w * 0.72, h * 0.3, 36);
    fireflies(cr, 0, h * 0.5, w, h * 0.85, 72, 10);
}

// Scene 3: the woods awake and dancing; the icy towers beyond the hills; the frosty mountain path.
void dancingWoods(cairo_t* cr, double w, double h) {
    sky(cr, w, h, palette::indigo, palette::teal);
    moon(cr, w * 0.8, h * 0.16, 14, palette::paleGold);
    tree(cr, w * 0.15, h * 0.85, 170, palette::leaf);
    tree(cr, w * 0.85, h * 0.88, 150, palette::moss);
    hills(cr, w, h, h * 0.82, 5, palette::leaf, 81);
    owl(cr, w * 0.42, h * 0.6, 40);
    glowSpot(cr, w * 0.62, h * 0.72, 30, palette::emberGold, 0.4);
    symbolCentred(cr, "\u2766", w * 0.62, h * 0.7, 30, palette::emberGold, 1.0);
    flowers(cr, 4, h * 0.86, w - 4, h * 0.98, 82, 20, palette::rose);
    fireflies(cr, 0, h * 0.2, w, h * 0.8, 83, 22);
    for (const double x : {0.3, 0.55, 0.7}) {
        symbolCentred(cr, "\u266a", w * x, h * (0.3 + x * 0.2), 18, palette::paleGold, 1.0);
    }
}

void icyTowers(cairo_t* cr, double w, double h) {
    sky(cr, w, h, hex(0x1a2a5a), hex(0x8ab0d0));
    stars(cr, w, h * 0.3, 91, 20);
    iceTower(cr, w * 0.35, h * 0.62, 26, h * 0.42);
    iceTower(cr, w * 0.55, h * 0.6, 34, h * 0.52);
    iceTower(cr, w * 0.72, h * 0.64, 22, h * 0.34);
    hills(cr, w, h, h * 0.66, 10, hex(0x3a4a7a), 92);
    hills(cr, w, h, h * 0.82, 8, palette::moss, 93);
    // Streaks of wind: 18 starts spread over the width at four heights, each slanting down by 6
    // pixels over 30, painted last so that they blow across the towers too.
    for (int i = 0; i < 18; ++i) {
        cairo_move_to(cr, w * (i / 18.0), h * 0.1 + (i % 4) * 12);
        cairo_rel_line_to(cr, 30, 6);
        strokeColour(cr, palette::white, 1.0, 0.4);
    }
}

void frostyPath(cairo_t* cr, double w, double h) {
    sky(cr, w, h, hex(0x101a4a), hex(0x5a7ab0));
    moon(cr, w * 0.3, h * 0.15, 12, palette::wispCyan);
    // The peaks' foot and the top of the snowfield share the line at 0.6 h. Moving only one would
    // show a strip of sky between them or bury the feet.
    mountains(cr, w, h * 0.6, 130, 101);
    cairo_rectangle(cr, 0, h * 0.6, w, h * 0.4);
    fillVertical(cr, hex(0xc0d8f0), hex(0x7a9ac0), h * 0.6, h, false);
    cairo_move_to(cr, w * 0.55, h * 0.6);
    cairo_curve_to(cr, w * 0.3, h * 0.75, w * 0.8, h * 0.85, w * 0.35, h);
    strokeColour(cr, palette::parchmentShade, 10, 0.6);
    pine(cr, w * 0.12, h * 0.85, 90, hex(0x1a4a4a), true);
    pine(cr, w * 0.88, h * 0.9, 70, hex(0x1a4a4a), true);
    wanderer(cr, w * 0.6, h * 0.85, 70, true);
    flowers(cr, w * 0.2, h * 0.9, w * 0.8, h * 0.99, 102, 10, palette::white);
}

// Scene 4: the ice melting into rivers; the islands above the clouds; the wyrm asleep around the moon.
void meltingIce(cairo_t* cr, double w, double h) {
    sky(cr, w, h, palette::teal, hex(0x9ad0e0));
    sun(cr, w * 0.75, h * 0.2, 16);
    mountains(cr, w, h * 0.55, 90, 111);
    hills(cr, w, h, h * 0.62, 8, palette::leaf, 112);
    cairo_move_to(cr, w * 0.5, h * 0.55);
    cairo_curve_to(cr, w * 0.2, h * 0.7, w * 0.9, h * 0.8, w * 0.45, h);
    strokeColour(cr, palette::wispCyan, 14, 0.9);
    for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, w * (0.1 + i * 0.15), h * (0.1 + (i % 2) * 0.05) + 20, 2.5, 0, 2 * M_PI);
        setColour(cr, palette::wispCyan, 0.9);
        cairo_fill(cr);
    }
    flowers(cr, 4, h * 0.75, w - 4, h * 0.98, 113, 18, palette::springLeaf);
}

void floatingIslands(cairo_t* cr, double w, double h) {
    sky(cr, w, h, hex(0x2a3a8a), hex(0xa0c0e0));
    stars(cr, w, h * 0.3, 121, 14);
    island(cr, w * 0.3, h * 0.35, 80);
    island(cr, w * 0.72, h * 0.22, 60);
    island(cr, w * 0.62, h * 0.6, 50);
    for (int i = 0; i < 4; ++i)
        cloud(cr, w * (0.1 + i * 0.28), h * 0.9, 80, hex(0xd0d8f0));
    // The great vine ends at 0.4 h, inside the rock of the left island, whose turf is at 0.35 h.
    // It is drawn after the clouds, so it rises in front of them.
    cairo_move_to(cr, w * 0.15, h);
    cairo_curve_to(cr, w * 0.0, h * 0.7, w * 0.35, h * 0.6, w * 0.28, h * 0.4);
    strokeColour(cr, palette::leaf, 5);
}

void sleepingWyrm(cairo_t* cr, double w, double h) {
    sky(cr, w, h, palette::night, palette::indigo);
    stars(cr, w, h, 131, 50);
    // The moon comes first and has the smaller radius, 44, while the coil's inner edge is at about
    // 51, so a ring of sky stays between them. The head reaches some 81 pixels right of the
    // middle, which still fits the narrowest picture, where half the width is 91.
    moon(cr, w * 0.5, h * 0.45, 44, palette::paleGold);
    wyrm(cr, w * 0.5, h * 0.45, 62);
    for (int i = 0; i < 3; ++i)
        cloud(cr, w * (0.15 + i * 0.35), h * 0.92, 70, hex(0x4a5a9a));
}

// Scene 5: the sunset rose garden; the stone Guardian with the last glyph; the circle of stones.
void sunsetRoses(cairo_t* cr, double w, double h) {
    sky(cr, w, h, hex(0x3a2a6a), hex(0xf0905a));
    // The sun's lower edge is near 149 and the ridge never dips below about 143, so the hills
    // painted next always cut off its foot.
    sun(cr, w * 0.5, h * 0.52, 26);
    hills(cr, w, h, h * 0.58, 6, hex(0x4a2a3a), 141);
    fountain(cr, w * 0.5, h * 0.88, 90, 0.3);
    Scatter s{142};
    for (int i = 0; i < 22; ++i)
        rose(cr, s.between(4, w - 4), s.between(h * 0.7, h * 0.98), s.between(4, 8));
    tree(cr, w * 0.1, h * 0.7, 90, darker(palette::moss, 0.2));
}

void stoneGuardian(cairo_t* cr, double w, double h) {
    sky(cr, w, h, hex(0x2a1a4a), hex(0xc0604a));
    stars(cr, w, h * 0.3, 151, 14);
    hills(cr, w, h, h * 0.8, 4, hex(0x3a2a3a), 152);
    guardian(cr, w * 0.5, h * 0.92, 190, false);
}

void stoneCircle(cairo_t* cr, double w, double h) {
    sky(cr, w, h, palette::night, hex(0x6a3a6a));
    stars(cr, w, h * 0.5, 161, 36);
    moon(cr, w * 0.2, h * 0.18, 12, palette::rose);
    hills(cr, w, h, h * 0.7, 6, hex(0x2a3a3a), 162);
    standingStones(cr, w * 0.5, h * 0.85, w * 0.8);
    wanderer(cr, w * 0.5, h * 0.9, 60, true);
    fireflies(cr, w * 0.1, h * 0.35, w * 0.9, h * 0.7, 163, 18);
}

// Scene 6: the Guardian bows; the garden blazes awake; rest under the willow with the lanterns lit.
void guardianBows(cairo_t* cr, double w, double h) {
    sky(cr, w, h, palette::indigo, palette::paleTeal);
    sun(cr, w * 0.8, h * 0.15, 14);
    hills(cr, w, h, h * 0.82, 4, palette::leaf, 171);
    guardian(cr, w * 0.62, h * 0.92, 150, true);
    wanderer(cr, w * 0.2, h * 0.92, 80, true);
    // The burst hangs between the two figures and goes last, so its rays lie over both of them
    // where they reach.
    sparkleBurst(cr, w * 0.45, h * 0.5, 26, palette::paleGold);
}

void gardenAwake(cairo_t* cr, double w, double h) {
    sky(cr, w, h, hex(0x2a4a8a), hex(0xf0c080));
    sparkleBurst(cr, w * 0.25, h * 0.2, 24, palette::rose);
    sparkleBurst(cr, w * 0.7, h * 0.15, 30, palette::emberGold);
    sparkleBurst(cr, w * 0.5, h * 0.32, 18, palette::wispCyan);
    hills(cr, w, h, h * 0.66, 8, palette::leaf, 181);
    fountain(cr, w * 0.5, h * 0.9, 100, 1.0);
    // The fountain and the lamps are the helpers of the sleeping scenes with their light turned up
    // to 1.0, so the waking shows through the arguments and not through new drawings.
    for (const double x : {0.12, 0.88})
        lanternPost(cr, w * x, h * 0.95, 50, 1.0);
    flowers(cr, 4, h * 0.78, w - 4, h * 0.98, 182, 20, palette::rose);
    flowers(cr, 4, h * 0.8, w - 4, h * 0.98, 183, 20, palette::paleGold);
}

void willowRest(cairo_t* cr, double w, double h) {
    sky(cr, w, h, palette::night, palette::deepTeal);
    stars(cr, w, h * 0.6, 191, 46);
    moon(cr, w * 0.82, h * 0.15, 12, palette::paleGold);
    lanternString(cr, w, h * 0.12);
    hills(cr, w, h, h * 0.82, 5, palette::moss, 193);
    willow(cr, w * 0.45, h * 0.86, 170, palette::leaf);
    wanderer(cr, w * 0.72, h * 0.92, 56, true);
    fireflies(cr, 0, h * 0.4, w, h * 0.85, 194, 20);
}

// Indexed by scene and then by place from left to right, in step with cutScenePicturePlaces. The
// pair of indices also makes the file name, so moving an entry changes which file it is written
// to.
constexpr std::array<std::array<Painting, 3>, 7> paintings = {{
    {sleepingWall, wakingSpark, ivyGate},
    {fireflyMeadow, silverBrook, lanternOverLake},
    {steppingStones, greyHeron, whisperingWoods},
    {dancingWoods, icyTowers, frostyPath},
    {meltingIce, floatingIslands, sleepingWyrm},
    {sunsetRoses, stoneGuardian, stoneCircle},
    {guardianBows, gardenAwake, willowRest},
}};

// Thickness of the gold frame on every side. The painting area, the clip and the inner outline
// follow from it, but the corner studs are placed with a literal 3.5, half of this, and need
// changing by hand.
constexpr int frameWidth = 7;

// A picture in its gold frame, softly darkened toward the edges.
Bitmap framedPicture(int w, int h, Painting paint) {
    return drawn(w, h, [=](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, w, h);
        fillVertical(cr, palette::paleGold, palette::darkGold, 0, h, false);
        // A 1.5 pixel line centred 0.75 inside the edge lies wholly within the bitmap; on the edge
        // itself half of it would be cut off.
        cairo_rectangle(cr, 0.75, 0.75, w - 1.5, h - 1.5);
        strokeColour(cr, palette::outline, 1.5);
        const double iw = w - 2 * frameWidth, ih = h - 2 * frameWidth;
        // The clip keeps glows, hills and clouds that run past the picture from painting over the
        // frame, and the shift puts the painting's 0, 0 at the frame's inner corner. Both are
        // undone before the inner outline and studs, which are placed in whole-bitmap coordinates.
        cairo_save(cr);
        cairo_rectangle(cr, frameWidth, frameWidth, iw, ih);
        cairo_clip(cr);
        cairo_translate(cr, frameWidth, frameWidth);
        paint(cr, iw, ih);
        cairo_rectangle(cr, 0, 0, iw, ih);
        // A veil over the finished painting, clear within 0.3 of the shorter side and thickening
        // to 0.55 night at 0.75 of the longer. The clear part is centred up and to the left, so
        // the lower right corner is darkest.
        fillRadial(cr, iw * 0.4, ih * 0.4, std::min(iw, ih) * 0.3, iw * 0.5, ih * 0.5,
                   std::max(iw, ih) * 0.75, {{0, palette::night, 0}, {1, palette::night, 0.55}}, false);
        cairo_restore(cr);
        // The line runs from 5.75 to 7.25 pixels in, across the place where frame and painting
        // meet, so the clip's edge is hidden beneath it.
        cairo_rectangle(cr, frameWidth - 0.5, frameWidth - 0.5, iw + 1, ih + 1);
        strokeColour(cr, palette::outline, 1.5);
        for (const auto& [x, y] : {std::pair{3.5, 3.5}, {w - 3.5, 3.5}, {3.5, h - 3.5}, {w - 3.5, h - 3.5}}) {
            cairo_arc(cr, x, y, 2.5, 0, 2 * M_PI);
            fillLit(cr, palette::emberGold, x - 3, y - 3, 6, 6, false);
        }
    });
}

// ---- Borders, skip plate, notes and backdrops -------------------------------------------------------

constexpr int skipX = 615, skipY = 15, skipW = 177, skipH = 41;

void vine(cairo_t* cr, double y, double amplitude, uint32_t seed) {
    cairo_move_to(cr, 0, y);
    for (double x = 0; x <= 800; x += 5)
        cairo_line_to(cr, x, y + amplitude * std::sin(x / 38.0));
    strokeColour(cr, palette::moss, 2.0, 0.9);
    Scatter s{seed};
    for (double x = 12; x < 800; x += 19) {
        // The leaf's stem position repeats the sine of the line above, so leaves stay attached
        // only while both formulas agree. The cosine is the slope: where the vine runs downwards
        // the leaves sit above it, elsewhere below, changing over about every 119 pixels.
        const double yy = y + amplitude * std::sin(x / 38.0), side = std::cos(x / 38.0) > 0 ? -1 : 1;
        ellipsePath(cr, x + 3, yy + side * 4, 5, 2.6);
        fillLit(cr, mix(palette::moss, palette::leaf, s.next()), x - 2, yy - 6, 10, 12, false);
    }
}

void borderBand(cairo_t* cr, double h, bool top) {
    cairo_rectangle(cr, 0, 0, 800, h);
    fillVertical(cr, top ? palette::night : palette::indigo, top ? palette::indigo : palette::night, 0, h,
                 false);
    const double trim = top ? h - 6 : 2;
    cairo_rectangle(cr, 0, trim, 800, 4);
    fillVertical(cr, palette::paleGold, palette::darkGold, trim, trim + 4, false);
    cairo_rectangle(cr, 0, top ? h - 2 : 0, 800, 2);
    setColour(cr, palette::outline);
    cairo_fill(cr);
}

Bitmap borderUp() {
    return drawn(800, 67, [](cairo_t* cr) {
        borderBand(cr, 67, true);
        // The stars stop at 30 so that they stay above the vine, which swings between 34 and 46.
        stars(cr, 800, 30, 201, 40);
        vine(cr, 40, 6, 202);
    });
}

void skipPlate(cairo_t* cr, bool lit) {
    const double x = skipX, y = skipY;
    // The lit plate's halo stays inside the plate's box, whose edge pixels match the border's, so the
    // fade between the two shows no seam.
    if (lit) {
        // The line is 1.5 wide and 2.5 inside the box, so it comes no nearer than 1.75 pixels to
        // the edge and the outer pixels are left as the border painted them.
        roundedRect(cr, x + 2.5, y + 2.5, skipW - 5, skipH - 5, 15);
        strokeColour(cr, palette::emberGold, 1.5, 0.8);
    }
    roundedRect(cr, x + 3, y + 3, skipW - 6, skipH - 6, 14);
    strokeOutline(cr, 2, true);
    fillVertical(cr, lit ? palette::paleGold : palette::gold, palette::darkGold, y + 3, y + skipH - 3, false);
    roundedRect(cr, x + 7, y + 7, skipW - 14, skipH - 14, 10);
    fillVertical(cr, lit ? hex(0x2d8a6a) : hex(0x1f4a44), lit ? hex(0x145a3a) : hex(0x0f2a2a), y + 7,
                 y + skipH - 7, true);
    strokeColour(cr, palette::outline, 1);
    Lettering look;
    look.size = 21;
    look.edgeWidth = 2.6;
    // The resting plate mutes the lettering to parchment tones; the lit one keeps the default
    // colours of Lettering.
    if (!lit) {
        look.top = palette::parchment;
        look.bottom = palette::parchmentShade;
    }
    // The word is centred 10 pixels left of the plate's middle to make room for the two
    // arrowheads, which follow 12 pixels apart at the right end.
    letterCentred(cr, look, "Skip", x + skipW / 2.0 - 10, y + 28);
    symbolCentred(cr, "\u25b6", x + skipW - 42, y + skipH / 2.0, 11,
                  lit ? palette::paleGold : palette::parchmentShade, 1);
    symbolCentred(cr, "\u25b6", x + skipW - 30, y + skipH / 2.0, 11,
                  lit ? palette::paleGold : palette::parchmentShade, 1);
}

// The lit and resting versions differ only in the plate. Band, vine and stars come from the same
// seeds in the same order, which is what lets a cut from the lit version lie over the resting one
// without a visible change around the plate.
Bitmap borderDown(bool lit) {
    return drawn(800, 69, [lit](cairo_t* cr) {
        borderBand(cr, 69, false);
        vine(cr, 22, 6, 203);
        // Limiting the stars to 580 pixels keeps them and their glow clear of the plate, whose box
        // begins at 615.
        stars(cr, 580, 69, 204, 30);
        skipPlate(cr, lit);
    });
}

// The note is drawn alone first because the glow is made from the finished ink. The symbol is
// centred with room around it for the halo to fade out in.
Bitmap noteUp() {
    const Bitmap ink =
        drawn(48, 56, [](cairo_t* cr) { symbolCentred(cr, "\u266b", 24, 28, 40, palette::paleGold, 2.0); });
    return withGlow(ink, palette::emberGold, 6, 1.1);
}

Bitmap notesDown() {
    const Bitmap ink = drawn(90, 100, [](cairo_t* cr) {
        symbolCentred(cr, "\u266a", 26, 34, 40, palette::wispCyan, 2.0);
        symbolCentred(cr, "\u266b", 58, 56, 44, palette::paleGold, 2.0);
        symbolCentred(cr, "\u2669", 30, 78, 26, palette::rose, 1.6);
    });
    return withGlow(ink, palette::paleTeal, 6, 0.9);
}

// A scene's backdrop: the colour each screen row gets (on black), with a soft bright band where the
// pictures stand.
struct Backdrop {
    Colour top, middle, bottom;
};
constexpr std::array<Backdrop, 7> backdrops = {{
    {hex(0x0c0e2c), hex(0x1c2a5a), hex(0x0a2a30)},
    {hex(0x0a1e30), hex(0x1a4a4a), hex(0x16300e)},
    {hex(0x081828), hex(0x143a4e), hex(0x0c1030)},
    {hex(0x10123a), hex(0x1a3e5e), hex(0x0c2a3a)},
    {hex(0x14204a), hex(0x2a4a7a), hex(0x10203a)},
    {hex(0x1e0e2e), hex(0x5a2a3a), hex(0x1a1030)},
    {hex(0x1a1a2e), hex(0x4a4022), hex(0x0c2a2e)},
}};

// One pixel is enough across, since the colour changes only from row to row.
Bitmap gradient(int scene) {
    const Backdrop& b = backdrops[static_cast<size_t>(scene)];
    Bitmap out(1, 460);
    for (int y = 0; y < 460; ++y) {
        // Dividing by 459 rather than 460 makes the last row exactly 1, so the bottom colour is
        // reached in full.
        const double t = y / 459.0;
        const Colour c =
            t < 0.45 ? mix(b.top, b.middle, t / 0.45) : mix(b.middle, b.bottom, (t - 0.45) / 0.55);
        const uint32_t v = rgb(c);
        uint8_t* p = out.at(0, y);
        p[0] = static_cast<uint8_t>(v >> 16);
        p[1] = static_cast<uint8_t>(v >> 8);
        p[2] = static_cast<uint8_t>(v);
        p[3] = 255;
    }
    return out;
}

} // namespace

// Adds the recipes for the cutscene art: borders, lit plate, notes, and for each of the seven
// scenes one backdrop and three pictures. A recipe states a size and a function to draw it; the
// 800 by 67, 800 by 69, 48 by 56, 90 by 100 and 1 by 460 here repeat numbers written in those
// functions, so change them in both places.
void addCutSceneRecipes(std::vector<Recipe>& recipes) {
    Family family(recipes, "cutscenes", 7);
    family.source("cutscenes\\border_up.jp2", "top letterbox border of the sung scenes", 800, 67, borderUp);
    family.source("cutscenes\\border_dn.jp2", "bottom letterbox border with the resting skip plate", 800, 69,
                  [] { return borderDown(false); });
    family.source("cutscenes\\skip_hi.jp2", "the skip plate lit under the pointer", skipW, skipH,
                  [] { return crop(borderDown(true), skipX, skipY, skipW, skipH); });
    family.data("data\\cutscenes\\note_up.png", Kind::PngRgba, "bobbing note, top right", 48, 56, noteUp);
    // JPEG holds no transparency, which is why these notes name a second image next to the .jpg,
    // while the upper note is a single PNG with alpha.
    family.sourceMasked("cutscenes\\notes_down.jpg", "cutscenes\\notes_down_a.jp2",
                        "bobbing notes, bottom left", 90, 100, Shared<Bitmap>(notesDown),
                        rgb(palette::darkGold));
    for (int scene = 0; scene < 7; ++scene) {
        // Backdrop files count scenes from 1, while the story pictures below count scenes from 0
        // and pictures from 1: the first scene gives grad_1 and c_0_1 to c_0_3, the last grad_7
        // and c_6_1 to c_6_3.
        family.data("data\\cutscenes\\grad_" + std::to_string(scene + 1) + ".png", Kind::PngRgb,
                    "backdrop colours of a sung scene, added across the screen", 1, 460,
                    [scene] { return gradient(scene); });
        for (int n = 0; n < 3; ++n) {
            // Worked out once, so the size stated in the recipe and the size that is drawn can't
            // differ.
            const int w = pictureWidth(scene, n);
            family.source("cutscenes\\c_" + std::to_string(scene) + "_" + std::to_string(n + 1) + ".jpg",
                          "story picture of a sung scene", w, pictureHeight, [w, scene, n] {
                              return framedPicture(
                                  w, pictureHeight,
                                  paintings[static_cast<size_t>(scene)][static_cast<size_t>(n)]);
                          });
        }
    }
}
