// The 39 components, each told apart by its silhouette and its hue, with masks, halo colours and the
// three marker pictures drawn over them.
#include "tools/assetgen/Families.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/Tile.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace style;

namespace {

// The painters below use plain coordinates laid out for 35 x 36, with the middle at (17.5, 18), so
// changing the size means redrawing them.
constexpr int componentWidth = 35;
constexpr int componentHeight = 36;

using Paint = void (*)(cairo_t*);

// Takes x and y in turn and leaves a closed path for the caller to paint. The first cairo_line_to
// after a new path acts as a move, and a last x without its y is ignored.
void polygon(cairo_t* cr, std::initializer_list<double> points) {
    cairo_new_path(cr);
    const double* p = points.begin();
    for (size_t i = 0; i + 1 < points.size(); i += 2)
        cairo_line_to(cr, p[i], p[i + 1]);
    cairo_close_path(cr);
}

// Fills the current path lit, then outlines it.
void body(cairo_t* cr, Colour c, double x, double y, double w, double h, double edge = 1.6) {
    // The outline goes down first at twice the edge and the fill then covers its inner half, so an
    // edge of 1.6 leaves 1.6 pixels showing outside the shape. The path has to survive the first
    // call for the second to use it.
    strokeOutline(cr, edge * 2, true);
    fillLit(cr, c, x, y, w, h, false);
}

// Adds to whatever path is current instead of starting a new one, so earlier shapes must have been
// painted or cleared before the call.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Colour c, double width) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    strokeColour(cr, c, width);
}

// Leaves the outline for the caller to paint. Water and blood share it, and water is cut by
// blood's mask, so a change here has to suit both.
void drop(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 17.5, 3);
    cairo_curve_to(cr, 22, 12, 28, 17, 28, 23);
    cairo_curve_to(cr, 28, 29.5, 23, 33, 17.5, 33);
    cairo_curve_to(cr, 12, 33, 7, 29.5, 7, 23);
    cairo_curve_to(cr, 7, 17, 13, 12, 17.5, 3);
    cairo_close_path(cr);
}

// The common outline of the red and yellow orbs, which lets the yellow one use the red one's mask.
void spikyOrb(cairo_t* cr) {
    starPath(cr, 17.5, 18, 15, 10.5, 9, 0.1);
}

// The legs are stroked at once, while the two ellipses of the body are left as the current path
// for the caller to fill in its own way.
void beetleShell(cairo_t* cr) {
    for (int side = -1; side <= 1; side += 2)
        for (int leg = 0; leg < 3; ++leg)
            line(cr, 17.5 + side * 6, 14 + leg * 6, 17.5 + side * 14, 10 + leg * 8, palette::outline, 2.2);
    ellipsePath(cr, 17.5, 20, 9.5, 12);
    ellipsePath(cr, 17.5, 7.5, 5, 4);
}

void paintEye(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 18);
    cairo_curve_to(cr, 10, 6, 25, 6, 32, 18);
    cairo_curve_to(cr, 25, 30, 10, 30, 3, 18);
    cairo_close_path(cr);
    body(cr, hex(0xf4f0e0), 3, 8, 29, 20);
    ellipsePath(cr, 17.5, 18, 7, 7);
    fillLit(cr, hex(0x2f7fe0), 10, 11, 14, 14, false);
    ellipsePath(cr, 17.5, 18, 3, 3.5);
    setColour(cr, palette::outline);
    cairo_fill(cr);
    glowSpot(cr, 15, 15.5, 2.5, palette::white, 1);
}

void paintFeather(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 32);
    cairo_curve_to(cr, 4, 18, 14, 5, 30, 3);
    cairo_curve_to(cr, 29, 16, 20, 28, 6, 32);
    cairo_close_path(cr);
    strokeOutline(cr, 3, true);
    // The gradient runs along the feather, from deep red at the quill (6, 32) to yellow at the tip
    // (30, 3).
    fillLinear(cr, 6, 32, 30, 3, {{0, {0.85, 0.15, 0.05}}, {0.5, {1.0, 0.5, 0.1}}, {1, {1.0, 0.9, 0.4}}},
               false);
    cairo_move_to(cr, 4, 34);
    cairo_curve_to(cr, 12, 22, 20, 12, 29, 4);
    strokeColour(cr, hex(0xfff0b0), 1.2);
}

void paintSulfur(cairo_t* cr) {
    ellipsePath(cr, 17.5, 27, 14, 6);
    body(cr, hex(0x8a6a3a), 3, 21, 29, 12);
    // The heap is painted after the dish and overlaps it, which hides its flat lower edge against
    // the dish.
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 26);
    cairo_curve_to(cr, 8, 12, 14, 8, 17.5, 8);
    cairo_curve_to(cr, 21, 8, 27, 12, 29, 26);
    cairo_close_path(cr);
    body(cr, hex(0xf2dc2a), 6, 8, 23, 18);
    for (const auto& [x, y] : {std::pair{13.0, 16.0}, {20.0, 13.0}, {22.0, 20.0}, {11.0, 22.0}})
        glowSpot(cr, x, y, 1.6, palette::white, 0.9);
}

void paintJade(cairo_t* cr) {
    polygon(cr, {17.5, 3, 30, 11, 30, 25, 17.5, 33, 5, 25, 5, 11});
    body(cr, hex(0x2fb05a), 5, 3, 25, 30);
    polygon(cr, {17.5, 9, 24, 13, 24, 23, 17.5, 27, 11, 23, 11, 13});
    // The inner hexagon is partly clear, so the shading of the stone still shows through the
    // facet.
    setColour(cr, hex(0x9ff0b0), 0.55);
    cairo_fill(cr);
}

void paintBlueVial(cairo_t* cr) {
    cairo_new_path(cr);
    roundedRect(cr, 11, 9, 13, 24, 4);
    body(cr, hex(0x2a6ae8), 11, 9, 13, 24);
    cairo_rectangle(cr, 14, 3, 7, 7);
    body(cr, hex(0xb08050), 14, 3, 7, 7);
    cairo_rectangle(cr, 13, 18, 9, 10);
    setColour(cr, hex(0x8fd8ff), 0.6);
    cairo_fill(cr);
}

void paintRedOrb(cairo_t* cr) {
    spikyOrb(cr);
    body(cr, hex(0xd42a2a), 3, 3, 29, 30);
    ellipsePath(cr, 17.5, 18, 6, 6);
    fillLit(cr, hex(0xff8a6a), 11, 12, 12, 12, false);
}

void paintYellowOrb(cairo_t* cr) {
    spikyOrb(cr);
    body(cr, hex(0xf0c020), 3, 3, 29, 30);
    // The small four-pointed star is what sets the centre apart from the red orb's round core; it
    // stays well inside the shared outline.
    starPath(cr, 17.5, 18, 7, 3, 4, 0);
    setColour(cr, hex(0xfff8c0));
    cairo_fill(cr);
}

void paintEleraRoot(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 17.5, 3);
    cairo_curve_to(cr, 28, 10, 29, 24, 17.5, 33);
    cairo_curve_to(cr, 6, 24, 7, 10, 17.5, 3);
    cairo_close_path(cr);
    body(cr, hex(0x9a6a2a), 7, 3, 22, 30);
    // The bands shorten as they go down, to follow the narrowing root: row 0 runs from x 10 to 25
    // at y 12, row 3 from 13 to 22 at y 27.
    for (int row = 0; row < 4; ++row) {
        cairo_move_to(cr, 10 + row, 12 + row * 5);
        cairo_curve_to(cr, 14, 15 + row * 5, 21, 15 + row * 5, 25 - row, 12 + row * 5);
        strokeColour(cr, hex(0x3a2a10), 1.2);
    }
    {
        cairo_new_path(cr);
        cairo_move_to(cr, 17.5, 4);
        cairo_curve_to(cr, 14, -1, 24, -1, 24, 3);
        strokeColour(cr, palette::leaf, 2);
    }
}

void paintShell(cairo_t* cr) {
    ellipsePath(cr, 18, 19, 14, 13);
    body(cr, hex(0xe0a878), 4, 6, 28, 26);
    cairo_new_path(cr);
    // The spiral is a chain of 60 short lines. The angle reaches 59 x 0.22 = 12.98 radians, a
    // little over two turns, while the radius falls from 12 to about 0.8 and so never turns
    // negative.
    for (int i = 0; i < 60; ++i) {
        const double a = i * 0.22;
        const double r = 12 - i * 0.19;
        cairo_line_to(cr, 18 + r * std::cos(a), 19 + r * std::sin(a));
    }
    strokeColour(cr, hex(0x6a3a1a), 1.6);
}

// A smooth closed path through the points, each corner rounded off.
void roundedOutline(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    // The list must not be empty, because mid takes its index modulo the size. The copy into a
    // vector is there for indexing, which an initializer_list lacks.
    const std::vector<std::pair<double, double>> p(points);
    const size_t n = p.size();
    cairo_new_path(cr);
    const auto mid = [&](size_t i) {
        const auto& a = p[i % n];
        const auto& b = p[(i + 1) % n];
        return std::pair{(a.first + b.first) / 2, (a.second + b.second) / 2};
    };
    cairo_move_to(cr, mid(0).first, mid(0).second);
    // Starts from the middle of the first side and draws one curve per corner to the middle of the
    // next side, with both control points on the corner. The last turn, i = n, wraps to point 0
    // and ends where the path began.
    for (size_t i = 1; i <= n; ++i) {
        const auto& corner = p[i % n];
        const auto end = mid(i);
        cairo_curve_to(cr, corner.first, corner.second, corner.first, corner.second, end.first, end.second);
    }
    cairo_close_path(cr);
}

// A lump of resin with a dent in its top and a flat facet, a gnat caught inside: never a drop, an egg or
// the round pearl.
void paintAmber(cairo_t* cr) {
    roundedOutline(cr, {{4, 20}, {7, 9}, {16, 6}, {20, 11}, {27, 7}, {32, 16}, {29, 28}, {18, 31}, {8, 29}});
    body(cr, hex(0xf09018), 5, 6, 26, 26);
    polygon(cr, {9, 12, 16, 9.5, 19, 15, 11, 17});
    setColour(cr, lighter(hex(0xf09018), 0.35), 0.6);
    cairo_fill(cr);
    // The gnat: a body, two wings.
    ellipsePath(cr, 19, 23, 3, 1.6);
    setColour(cr, hex(0x5a2a06), 0.85);
    cairo_fill(cr);
    for (const double side : {-1.0, 1.0}) {
        ellipsePath(cr, 19 + side * 1.5, 20.5, 1.6, 2.6);
        setColour(cr, hex(0x7a3a08), 0.5);
        cairo_fill(cr);
    }
    glowSpot(cr, 11, 17, 3.5, palette::white, 0.8);
}

void paintBeetle(cairo_t* cr) {
    beetleShell(cr);
    body(cr, hex(0x2a7a3a), 8, 4, 19, 28);
    line(cr, 17.5, 11, 17.5, 31, palette::outline, 1.2);
}

void paintExoticBeetle(cairo_t* cr) {
    beetleShell(cr);
    // Strokes 3.2 wide, the same as body's default of 2 x 1.6, so the silhouette matches the plain
    // beetle, whose mask cuts this picture. It does not call body because the fill is a gradient.
    strokeOutline(cr, 3.2, true);
    fillLinear(cr, 8, 8, 27, 32, {{0, {0.3, 0.9, 0.9}}, {0.5, {0.55, 0.25, 0.85}}, {1, {0.9, 0.2, 0.55}}},
               false);
    for (const auto& [x, y] : {std::pair{13.5, 17.0}, {21.5, 17.0}, {13.5, 25.0}, {21.5, 25.0}})
        glowSpot(cr, x, y, 2.5, palette::paleGold, 1);
}

void paintFungus(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 13, 18);
    cairo_line_to(cr, 12, 32);
    cairo_line_to(cr, 23, 32);
    cairo_line_to(cr, 22, 18);
    cairo_close_path(cr);
    body(cr, hex(0xf0e8d8), 12, 18, 11, 14);
    // The cap comes after the stem and reaches down to y 20, covering the stem's top at 18.
    cairo_new_path(cr);
    cairo_move_to(cr, 3, 20);
    cairo_curve_to(cr, 3, 6, 32, 6, 32, 20);
    cairo_close_path(cr);
    body(cr, hex(0xe02a3a), 3, 6, 29, 14);
    for (const auto& [x, y] : {std::pair{11.0, 13.0}, {18.0, 10.0}, {25.0, 14.0}, {16.0, 16.0}})
        ellipsePath(cr, x, y, 2, 1.6), setColour(cr, palette::white), cairo_fill(cr);
}

void paintClover(cairo_t* cr) {
    for (int i = 0; i < 4; ++i) {
        // The leaves lie on the diagonals, at 45, 135, 225 and 315 degrees. In the turned frame x
        // points outward, so the circles at -3 and 3 sit side by side as the two lobes of a leaf.
        const double a = i * M_PI / 2 + M_PI / 4;
        cairo_save(cr);
        cairo_translate(cr, 17.5 + 7 * std::cos(a), 15 + 7 * std::sin(a));
        cairo_rotate(cr, a);
        cairo_new_path(cr);
        cairo_arc(cr, 0, -3, 4.6, 0, 2 * M_PI);
        cairo_arc(cr, 0, 3, 4.6, 0, 2 * M_PI);
        // Restored before painting so that the light box given to body is in the picture's own
        // coordinates and the same for the four leaves.
        cairo_restore(cr);
        body(cr, hex(0x3ac04a), 6, 4, 23, 23);
    }
    cairo_move_to(cr, 17.5, 16);
    cairo_curve_to(cr, 18, 24, 22, 30, 25, 34);
    // The first stroke uses up the path, so the stem is laid again for the narrower green one,
    // which leaves a dark rim of 0.8 on either side.
    strokeColour(cr, palette::outline, 3.4);
    cairo_move_to(cr, 17.5, 16);
    cairo_curve_to(cr, 18, 24, 22, 30, 25, 34);
    strokeColour(cr, hex(0x2a8a2a), 1.8);
}

void paintStarfish(cairo_t* cr) {
    starPath(cr, 17.5, 19, 16, 6.5, 5, 0.15);
    body(cr, hex(0xff8a3a), 2, 3, 31, 31);
    for (int i = 0; i < 5; ++i) {
        // Repeats the 0.15 tilt given to starPath, so that the spots lie along the arms; the two
        // values have to change together.
        const double a = 0.15 - M_PI / 2 + i * 2 * M_PI / 5;
        glowSpot(cr, 17.5 + 8 * std::cos(a), 19 + 8 * std::sin(a), 1.8, hex(0xffe0b0), 1);
    }
}

void paintClam(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 17.5, 32);
    cairo_line_to(cr, 3, 16);
    cairo_curve_to(cr, 6, 4, 29, 4, 32, 16);
    cairo_close_path(cr);
    body(cr, hex(0xb08ad8), 3, 5, 29, 27);
    // The ribs fan out from one point near the hinge, (17.5, 31), to x 5.5, 11.5, 17.5, 23.5 and
    // 29.5 at y 8.
    for (int ray = -2; ray <= 2; ++ray)
        line(cr, 17.5, 31, 17.5 + ray * 6, 8, hex(0x5a3a8a), 1.1);
}

void paintCoral(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 17.5, 33);
    cairo_line_to(cr, 17.5, 18);
    cairo_line_to(cr, 9, 8);
    cairo_move_to(cr, 17.5, 22);
    cairo_line_to(cr, 27, 12);
    cairo_line_to(cr, 29, 4);
    cairo_move_to(cr, 17.5, 18);
    cairo_line_to(cr, 19, 5);
    cairo_move_to(cr, 12, 12);
    cairo_line_to(cr, 5, 12);
    cairo_move_to(cr, 24, 15);
    cairo_line_to(cr, 31, 17);
    // The branches are one path, outlined as a whole and then coloured as a whole. Painted one at
    // a time, a later branch's outline would cut across an earlier one. The widths leave a rim of
    // (6.5 - 3.6) / 2 = 1.45.
    strokeOutline(cr, 6.5, true);
    strokeColour(cr, hex(0xf03a50), 3.6);
}

void paintPearl(cairo_t* cr) {
    cairo_arc(cr, 17.5, 18, 12, 0, 2 * M_PI);
    body(cr, hex(0xf6eef4), 5, 6, 25, 25);
    cairo_arc(cr, 17.5, 18, 12, 0, 2 * M_PI);
    // A thin pink wash over the lit ball; the circle is laid again because body has used up the
    // first.
    setColour(cr, hex(0xffb0d0), 0.25);
    cairo_fill(cr);
    glowSpot(cr, 13, 13, 4, palette::white, 1);
}

void paintSeaweed(cairo_t* cr) {
    for (int strand = 0; strand < 3; ++strand) {
        // The strands stand at x 9, 17.5 and 26. Unlike the coral they are painted one by one, so
        // where they touch, each keeps its own dark rim.
        const double x = 9 + strand * 8.5;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 33);
        cairo_curve_to(cr, x - 6, 24, x + 6, 14, x - 1, 4 + strand * 2);
        strokeOutline(cr, 6.5, true);
        strokeColour(cr, strand == 1 ? hex(0x1a8a6a) : hex(0x2a6a3a), 3.8);
    }
}

void paintCrab(cairo_t* cr) {
    for (int side = -1; side <= 1; side += 2) {
        for (int leg = 0; leg < 3; ++leg)
            line(cr, 17.5 + side * 7, 22 + leg * 2.5, 17.5 + side * 15, 26 + leg * 3, palette::outline, 2.2);
        cairo_arc(cr, 17.5 + side * 11, 8, 5, 0, 2 * M_PI);
        body(cr, hex(0xe0482a), 17.5 + side * 11 - 5, 3, 10, 10, 1.2);
        line(cr, 17.5 + side * 11, 8, 17.5 + side * 14, 5, palette::outline, 1.6);
    }
    // The shell goes over the legs and hides where they start.
    ellipsePath(cr, 17.5, 21, 10, 7.5);
    body(cr, hex(0xe0482a), 7, 13, 21, 15);
    glowSpot(cr, 14, 17, 1.5, palette::white, 1);
    glowSpot(cr, 21, 17, 1.5, palette::white, 1);
}

void paintCactus(cairo_t* cr) {
    cairo_new_path(cr);
    roundedRect(cr, 13, 4, 9, 29, 4.5);
    roundedRect(cr, 4, 12, 6, 13, 3);
    roundedRect(cr, 25, 9, 6, 12, 3);
    cairo_rectangle(cr, 7, 20, 8, 5);
    cairo_rectangle(cr, 20, 16, 8, 5);
    // Trunk, arms and joints are outlined together and then filled together, so the fill covers
    // the dark lines where the parts overlap. The trunk's edge is drawn again below, thin and
    // green, to stand out from the arms.
    strokeOutline(cr, 3, true);
    fillLit(cr, hex(0x4aa83a), 4, 4, 27, 29, false);
    cairo_new_path(cr);
    roundedRect(cr, 13, 4, 9, 29, 4.5);
    strokeColour(cr, hex(0x2a6a2a), 0.9);
    line(cr, 17.5, 7, 17.5, 31, hex(0x2a6a2a), 1);
}

void paintScorpion(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 17.5, 26);
    cairo_curve_to(cr, 30, 30, 32, 12, 24, 6);
    strokeOutline(cr, 6, true);
    strokeColour(cr, hex(0xc07a2a), 3.4);
    polygon(cr, {24, 6, 19, 3, 21, 9});
    body(cr, hex(0xffd07a), 19, 3, 5, 6, 0.8);
    for (int side = -1; side <= 1; side += 2) {
        line(cr, 17.5 + side * 4, 24, 17.5 + side * 12, 30, palette::outline, 1.8);
        cairo_arc(cr, 17.5 + side * 11, 15, 3.5, 0, 2 * M_PI);
        body(cr, hex(0xc07a2a), 17.5 + side * 11 - 4, 11, 8, 8, 1);
    }
    // Painted last, so the body covers the root of the tail and the inner ends of the legs.
    ellipsePath(cr, 14, 24, 6, 7);
    body(cr, hex(0xc07a2a), 8, 17, 12, 14);
}

// A round sun medallion hung from a V of chain: a smooth disc under a chain, never a spiky star.
void paintAmulet(cairo_t* cr) {
    for (const double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 17.5 + side * 11, 2.5);
        cairo_line_to(cr, 17.5 + side * 1.5, 9.5);
        strokeColour(cr, palette::outline, 3);
        cairo_move_to(cr, 17.5 + side * 11, 2.5);
        cairo_line_to(cr, 17.5 + side * 1.5, 9.5);
        strokeColour(cr, palette::gold, 1.4);
    }
    cairo_new_path(cr);
    cairo_arc(cr, 17.5, 10.5, 2.6, 0, 2 * M_PI);
    strokeColour(cr, palette::outline, 3);
    cairo_arc(cr, 17.5, 10.5, 2.6, 0, 2 * M_PI);
    strokeColour(cr, palette::gold, 1.4);
    cairo_arc(cr, 17.5, 22.5, 11, 0, 2 * M_PI);
    body(cr, hex(0xf0b020), 6.5, 11.5, 22, 22);
    cairo_arc(cr, 17.5, 22.5, 8, 0, 2 * M_PI);
    strokeColour(cr, darker(hex(0xf0b020), 0.35), 1);
    // The star's points reach 7 from the centre, inside the ring at 8, so the silhouette remains
    // that of the disc.
    starPath(cr, 17.5, 22.5, 7, 3.6, 8, 0.2);
    fillLit(cr, hex(0xff6a1a), 10.5, 15.5, 14, 14, false);
    cairo_arc(cr, 17.5, 22.5, 2.8, 0, 2 * M_PI);
    setColour(cr, palette::paleGold);
    cairo_fill(cr);
}

void paintWater(cairo_t* cr) {
    drop(cr);
    body(cr, hex(0x3aa8f0), 7, 3, 21, 30);
    ellipsePath(cr, 14, 22, 2.5, 4.5);
    setColour(cr, palette::white, 0.8);
    cairo_fill(cr);
}

void paintBlood(cairo_t* cr) {
    drop(cr);
    body(cr, hex(0x9a0a1a), 7, 3, 21, 30);
    ellipsePath(cr, 21, 25, 3, 3);
    setColour(cr, hex(0x3a0008), 0.7);
    cairo_fill(cr);
    glowSpot(cr, 14, 20, 2.5, hex(0xffb0b0), 0.9);
}

void skull(cairo_t* cr, Colour bone, Colour sockets) {
    cairo_new_path(cr);
    // The arc runs from 153 to 387 degrees, clockwise over the top of the head, and leaves the
    // bottom open for the straight sides of the jaw. Both skulls use this drawing, yet each has
    // its own mask, since the horns and the glow change the alpha.
    cairo_arc(cr, 17.5, 15, 11, M_PI * 0.85, M_PI * 2.15);
    cairo_line_to(cr, 24, 31);
    cairo_line_to(cr, 11, 31);
    cairo_close_path(cr);
    body(cr, bone, 6, 4, 23, 27);
    ellipsePath(cr, 13, 17, 3, 3.5);
    ellipsePath(cr, 22, 17, 3, 3.5);
    setColour(cr, sockets);
    cairo_fill(cr);
    polygon(cr, {17.5, 21, 16, 25, 19, 25});
    setColour(cr, palette::outline);
    cairo_fill(cr);
}

// Ram's horns curling down beside the skull, inside the tile where the board cuts.
void paintIlak(cairo_t* cr) {
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, 17.5 + side * 8, 9);
        cairo_curve_to(cr, 17.5 + side * 16, 8, 17.5 + side * 17, 18, 17.5 + side * 12.5, 21);
        cairo_curve_to(cr, 17.5 + side * 10, 22.5, 17.5 + side * 9.5, 18, 17.5 + side * 12, 17);
        strokeOutline(cr, 5.5, true);
        strokeColour(cr, hex(0xd8c890), 3.2);
    }
    // The skull follows the horns so that it covers their roots.
    skull(cr, hex(0xc8e0a0), hex(0x2a3a10));
}

void paintRuby(cairo_t* cr) {
    ellipsePath(cr, 17.5, 21, 13, 9);
    ellipsePath(cr, 17.5, 21, 8.5, 5);
    // With the even-odd rule the inner ellipse becomes a hole in the band. The rule stays set on
    // the context, so it is put back below before the stone is filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    body(cr, hex(0xe8b030), 4, 12, 27, 18);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    polygon(cr, {17.5, 3, 24, 9, 17.5, 16, 11, 9});
    body(cr, hex(0xe8183a), 11, 3, 13, 13);
}

void paintMoss(cairo_t* cr) {
    cairo_new_path(cr);
    for (int i = 0; i < 7; ++i) {
        // Seven circles spread over the upper half of an ellipse, from 180 to 360 degrees in steps
        // of 30, make the bumpy top; the rectangle added later fills the base.
        const double a = M_PI + i * M_PI / 6;
        cairo_arc(cr, 17.5 + 10 * std::cos(a), 22 + 8 * std::sin(a), 6, 0, 2 * M_PI);
        // Ends the subpath, since cairo_arc would otherwise draw a straight line from the last
        // circle to the start of the next.
        cairo_new_sub_path(cr);
    }
    cairo_rectangle(cr, 5, 20, 25, 12);
    body(cr, hex(0x8ab82a), 3, 8, 29, 25);
    for (const auto& [x, y] : {std::pair{10.0, 20.0}, {17.0, 16.0}, {24.0, 21.0}, {14.0, 27.0}, {22.0, 28.0}})
        glowSpot(cr, x, y, 2, hex(0xe0ff8a), 0.9);
}

void paintSpider(cairo_t* cr) {
    for (int side = -1; side <= 1; side += 2)
        for (int leg = 0; leg < 4; ++leg) {
            cairo_new_path(cr);
            cairo_move_to(cr, 17.5, 18);
            // The first stretch goes to the knee, which lies one pixel further out for each leg:
            // 9, 10, 11 and 12 from the middle. The legs start at (17.5, 18), where the round body
            // painted later hides the joint.
            cairo_line_to(cr, 17.5 + side * (9 + leg), 9 + leg * 5);
            cairo_line_to(cr, 17.5 + side * 15, 12 + leg * 6);
            strokeColour(cr, palette::outline, 2.2);
        }
    cairo_arc(cr, 17.5, 23, 7, 0, 2 * M_PI);
    body(cr, hex(0x4a2a6a), 10, 16, 14, 14);
    cairo_arc(cr, 17.5, 13, 4.5, 0, 2 * M_PI);
    body(cr, hex(0x4a2a6a), 13, 8, 9, 9);
    glowSpot(cr, 16, 12, 1.3, hex(0xff3a3a), 1);
    glowSpot(cr, 19, 12, 1.3, hex(0xff3a3a), 1);
}

void paintEgg(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 17.5, 4);
    cairo_curve_to(cr, 27, 4, 29, 22, 28, 25);
    cairo_curve_to(cr, 27, 31, 22, 33, 17.5, 33);
    cairo_curve_to(cr, 13, 33, 8, 31, 7, 25);
    cairo_curve_to(cr, 6, 22, 8, 4, 17.5, 4);
    cairo_close_path(cr);
    body(cr, hex(0xbfe0e8), 7, 4, 21, 29);
    // The specks are painted well inside the outline, so they leave the egg's alpha as it was.
    for (const auto& [x, y] : {std::pair{13.0, 14.0}, {21.0, 18.0}, {15.0, 24.0}, {23.0, 27.0}, {19.0, 10.0}})
        ellipsePath(cr, x, y, 1.4, 1.1), setColour(cr, hex(0x5a7a8a)), cairo_fill(cr);
}

void paintMask(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 8);
    cairo_curve_to(cr, 12, 4, 23, 4, 31, 8);
    cairo_curve_to(cr, 31, 22, 25, 33, 17.5, 33);
    cairo_curve_to(cr, 10, 33, 4, 22, 4, 8);
    cairo_close_path(cr);
    body(cr, hex(0xf0c030), 4, 4, 27, 29);
    // Eyes and mouth are painted on in dark colours, not cut out, so the picture stays solid there
    // and so does the file cut from its alpha.
    ellipsePath(cr, 12, 15, 3.5, 2.2);
    ellipsePath(cr, 23, 15, 3.5, 2.2);
    setColour(cr, palette::outline);
    cairo_fill(cr);
    cairo_move_to(cr, 13, 25);
    cairo_curve_to(cr, 16, 28, 19, 28, 22, 25);
    strokeColour(cr, hex(0x7a4a10), 1.6);
}

void paintRoot(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 17.5, 3);
    cairo_curve_to(cr, 16, 12, 19, 16, 17, 22);
    cairo_curve_to(cr, 15, 27, 9, 29, 5, 33);
    cairo_move_to(cr, 17, 20);
    cairo_curve_to(cr, 22, 24, 26, 26, 30, 32);
    cairo_move_to(cr, 17, 24);
    cairo_line_to(cr, 18, 33);
    cairo_move_to(cr, 17.5, 12);
    cairo_line_to(cr, 25, 9);
    // One path for the main root and its side shoots, so that no outline crosses the places where
    // they join.
    strokeOutline(cr, 6.5, true);
    strokeColour(cr, hex(0xa8743a), 3.8);
}

// A broad heart-shaped jungle leaf on its stalk, green with a magenta rim: no feather's outline.
void paintLeaf(cairo_t* cr) {
    // The stalk comes before the blade, which reaches down to y 28 and covers the stalk's top at
    // 26.
    line(cr, 17.5, 26, 17.5, 33, palette::outline, 4);
    line(cr, 17.5, 26, 17.5, 33, hex(0x5a8a2a), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 17.5, 28);
    cairo_curve_to(cr, 6, 24, 2, 14, 6, 7);
    cairo_curve_to(cr, 10, 2, 15, 4, 17.5, 8);
    cairo_curve_to(cr, 20, 4, 25, 2, 29, 7);
    cairo_curve_to(cr, 33, 14, 29, 24, 17.5, 28);
    cairo_close_path(cr);
    strokeOutline(cr, 3.2, true);
    fillLinear(cr, 17.5, 4, 17.5, 28, {{0, {0.45, 0.9, 0.35}}, {0.7, {0.1, 0.6, 0.3}}, {1, {0.75, 0.2, 0.6}}},
               false);
    line(cr, 17.5, 9, 17.5, 27, hex(0xd8ffb0), 1.3);
    // The veins shorten toward the tip of the blade, ending 9, 7.5 and 6 from the midrib, so they
    // keep within the narrowing leaf.
    for (int side = -1; side <= 1; side += 2)
        for (int vein = 0; vein < 3; ++vein)
            line(cr, 17.5, 12 + vein * 5, 17.5 + side * (9 - vein * 1.5), 9 + vein * 5.5, hex(0xb8f090), 1);
}

void paintCursedSkull(cairo_t* cr) {
    // The glow is part of the drawing's alpha, so it reaches the mask as well, and its soft edge
    // shows around the skull.
    glowSpot(cr, 17.5, 17, 16, hex(0xb05aff), 0.7);
    skull(cr, hex(0xb8a8c8), hex(0xb040ff));
}

// A torn feather of ash and silver: its ragged edge tells it from the smooth phoenix feather.
void paintFallenFeather(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 28, 32);
    // The points go up the right side from the quill, over the tip and back down the left. They
    // are joined in this order, so a new notch has to be put in at its place along the edge.
    const double edge[][2] = {{30, 24}, {27, 22}, {29, 16}, {25, 14}, {25, 8}, {20, 7},  {17, 3},  {13, 5},
                              {8, 4},   {9, 10},  {6, 13},  {10, 17}, {9, 22}, {14, 24}, {15, 28}, {21, 29}};
    for (const auto& [x, y] : edge)
        cairo_line_to(cr, x, y);
    cairo_close_path(cr);
    // Dark at the quill and pale at the tip, so it stands out of the blue tile along its whole length.
    strokeOutline(cr, 3.6, true);
    fillLinear(cr, 28, 32, 8, 4, {{0, {0.2, 0.12, 0.3}}, {0.45, {0.5, 0.36, 0.62}}, {1, {0.98, 0.96, 1.0}}},
               false);
    cairo_move_to(cr, 30, 34);
    cairo_curve_to(cr, 24, 22, 17, 13, 10, 6);
    strokeColour(cr, hex(0xf0ecff), 1.3);
}

void paintMagma(cairo_t* cr) {
    polygon(cr, {7, 10, 16, 4, 27, 7, 32, 18, 27, 30, 14, 33, 4, 24});
    body(cr, hex(0x3a2a2a), 4, 4, 28, 29);
    cairo_move_to(cr, 9, 14);
    cairo_line_to(cr, 16, 18);
    cairo_line_to(cr, 14, 26);
    cairo_move_to(cr, 16, 18);
    cairo_line_to(cr, 26, 14);
    cairo_move_to(cr, 20, 17);
    cairo_line_to(cr, 24, 27);
    // The three cracks are one path and meet at or near (16, 18); the glow below is centred close
    // by, as if the heat came from there.
    strokeColour(cr, hex(0xff6a1a), 2.4);
    glowSpot(cr, 17, 19, 6, hex(0xffc040), 0.8);
}

void paintPoison(cairo_t* cr) {
    cairo_new_path(cr);
    // The arc goes from -63 to 243 degrees, round the bottom of the flask, and leaves a gap at the
    // top. The two lines and the closing of the path turn that gap into the neck.
    cairo_arc(cr, 17.5, 23, 10, -M_PI * 0.35, M_PI * 1.35);
    cairo_line_to(cr, 14, 8);
    cairo_line_to(cr, 21, 8);
    cairo_close_path(cr);
    body(cr, hex(0x5ad82a), 7, 8, 21, 25);
    cairo_rectangle(cr, 13, 3, 9, 5);
    body(cr, hex(0x6a4a8a), 13, 3, 9, 5, 1);
    glowSpot(cr, 14, 21, 2.5, hex(0xe8ffb0), 1);
    glowSpot(cr, 21, 27, 1.5, hex(0xe8ffb0), 1);
}

void paintScroll(cairo_t* cr) {
    cairo_rectangle(cr, 7, 7, 21, 22);
    body(cr, palette::parchment, 7, 7, 21, 22);
    // The rollers are painted over the ends of the sheet, which stop at y 7 and 29, the middle of
    // each roller.
    for (const double y : {7.0, 29.0}) {
        roundedRect(cr, 4, y - 3.5, 27, 7, 3.5);
        body(cr, palette::parchmentShade, 4, y - 3.5, 27, 7, 1.2);
    }
    for (int row = 0; row < 3; ++row)
        line(cr, 10, 13 + row * 5, 25 - (row % 2) * 4, 13 + row * 5, hex(0x8a3a1a), 1.2);
}

// A crimson orb held up by three iron claws on a stand, cracks of red light across it: an orb on a
// stand, where the magic orb is a bare purple sphere with a swirl.
void paintTorment(cairo_t* cr) {
    glowSpot(cr, 17.5, 14, 15, hex(0xff2a6a), 0.5);
    polygon(cr, {10, 33, 25, 33, 21.5, 29, 13.5, 29});
    body(cr, hex(0x5a5a66), 10, 29, 15, 4, 1.2);
    cairo_rectangle(cr, 15.5, 22, 4, 7.5);
    body(cr, hex(0x5a5a66), 15.5, 22, 4, 7.5, 1.2);
    cairo_arc(cr, 17.5, 13.5, 10, 0, 2 * M_PI);
    body(cr, hex(0x6a0a2a), 7.5, 3.5, 20, 20);
    // The second and third cracks start at (16, 13), where the first one bends, so the three read
    // as one branching crack.
    for (const auto& [x0, y0, x1, y1, x2, y2] : {std::tuple{11.0, 9.0, 16.0, 13.0, 14.0, 18.0},
                                                 {16.0, 13.0, 22.0, 11.0, 24.0, 7.0},
                                                 {16.0, 13.0, 19.0, 18.0, 23.0, 19.0}}) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        strokeColour(cr, hex(0xff5a7a), 1.3);
    }
    // The claws close round the orb's lower half from the stand.
    for (const double side : {-1.0, 0.0, 1.0}) {
        cairo_move_to(cr, 17.5 + side * 1.5, 23);
        // For the middle claw, side 0 puts all the x values at 17.5, which gives a straight prong
        // from y 23 up to 19. The outer two end at x 8 and 27, y 14, against the sides of the orb.
        cairo_curve_to(cr, 17.5 + side * 9, 23, 17.5 + side * 11, 19, 17.5 + side * (side == 0 ? 0 : 9.5),
                       side == 0 ? 19 : 14);
        strokeColour(cr, palette::outline, 3.4);
        cairo_move_to(cr, 17.5 + side * 1.5, 23);
        cairo_curve_to(cr, 17.5 + side * 9, 23, 17.5 + side * 11, 19, 17.5 + side * (side == 0 ? 0 : 9.5),
                       side == 0 ? 19 : 14);
        strokeColour(cr, hex(0x8a8a96), 1.6);
    }
}

struct Component {
    // Names the item's files and is the key that byStem looks up, so it must be unique.
    const char* stem;
    const char* maskStem; // the mask file it uses, its own for all but three
    const char* item;
    Paint paint;
    uint32_t halo; // the halo colour, in the item's hue
};

// The length must match the number of rows, because missing ones would be filled with null names.
// A maskStem has to name a row that uses its own mask, since such rows are the ones for which a
// mask is made.
constexpr std::array<Component, 39> components = {{
    {"eye", "eye", "Magical Eye", paintEye, 0x5aa8ff},
    {"feather", "feather", "Phoenix Feather", paintFeather, 0xff7a2a},
    {"sulfur", "sulfur", "Sulfur Powder", paintSulfur, 0xfff04a},
    {"jade", "jade", "Green Jade Stone", paintJade, 0x4aff8a},
    {"fiolka_blue", "fiolka_blue", "Blue Vial", paintBlueVial, 0xb8e8ff},
    {"redorb", "redorb", "Red Jagged Orb", paintRedOrb, 0xff3a3a},
    {"szysznik", "szysznik", "Elera Root", paintEleraRoot, 0xd8a050},
    {"shell", "shell", "Snail Shell", paintShell, 0xffc89a},
    {"amber", "amber", "Amber", paintAmber, 0xffa020},
    {"beetle", "beetle", "Beetle", paintBeetle, 0x5ad86a},
    {"fungus", "fungus", "Magic Mushroom", paintFungus, 0xff4a6a},
    {"clover", "clover", "Four Leaf Clover", paintClover, 0x6aff5a},
    {"starfish", "starfish", "Starfish", paintStarfish, 0xffa05a},
    {"clam", "clam", "Clam", paintClam, 0xc8a0ff},
    {"coral", "coral", "Red Coral", paintCoral, 0xff5a6a},
    {"pearl", "pearl", "Pearl", paintPearl, 0xffffff},
    {"seaweed", "seaweed", "Sea Weed", paintSeaweed, 0x3ad8a0},
    {"crab", "crab", "Crab", paintCrab, 0xff6a3a},
    {"cactus", "cactus", "Cactus", paintCactus, 0x8ae05a},
    {"scorp", "scorp", "Scorpion", paintScorpion, 0xf0a040},
    {"amulet", "amulet", "Sun Amulet", paintAmulet, 0xffd040},
    {"water", "blood", "Water Drop", paintWater, 0x6ad0ff},
    {"ilak", "ilak", "Ilak's Scull", paintIlak, 0xd8ff9a},
    {"ruby", "ruby", "Ruby Bracelet", paintRuby, 0xff3a6a},
    {"yellorb", "redorb", "Yellow Orb", paintYellowOrb, 0xffe040},
    {"moss", "moss", "Moss", paintMoss, 0xb8ff4a},
    {"spider", "spider", "Spider", paintSpider, 0xb06aff},
    {"egg", "egg", "Egg", paintEgg, 0xd8f8ff},
    {"mask", "mask", "Golden Mask", paintMask, 0xffc83a},
    {"exotic_beetle", "beetle", "Exotic Beetle", paintExoticBeetle, 0xd05aff},
    {"root", "root", "Root", paintRoot, 0xc8905a},
    {"leaf", "leaf", "Exotic Leaf", paintLeaf, 0x7aff6a},
    {"blood", "blood", "Drop of Blood", paintBlood, 0xff2a3a},
    {"scull", "scull", "Cursed Skull", paintCursedSkull, 0xc05aff},
    {"fallen", "fallen", "Fallen Angel Feather", paintFallenFeather, 0xe8e4ff},
    {"magma", "magma", "Magma Rock", paintMagma, 0xff6a1a},
    {"poison", "poison", "Vial of Poison", paintPoison, 0x8aff3a},
    {"scroll", "scroll", "Lost Scroll", paintScroll, 0xfff0c0},
    {"torment", "torment", "Orb of Torment", paintTorment, 0xff3aa0},
}};

// Returns null for an unknown stem. Its callers do not test for that, so they rely on each
// maskStem being in the table.
const Component* byStem(const std::string& stem) {
    for (const Component& c : components)
        if (stem == c.stem)
            return &c;
    return nullptr;
}

Bitmap drawScaled(const Paint paint, const double scale) {
    return drawn(componentWidth, componentHeight, [paint, scale](cairo_t* cr) {
        // Cairo applies these to a point from the last call to the first: the centre moves to the
        // origin, the scale works there, and the centre moves back. At 0.88, a point at x 3 lands
        // at 17.5 - 14.5 x 0.88 = 4.74.
        cairo_translate(cr, componentWidth / 2.0, componentHeight / 2.0);
        cairo_scale(cr, scale, scale);
        cairo_translate(cr, -componentWidth / 2.0, -componentHeight / 2.0);
        paint(cr);
    });
}

// Whether every solid pixel stays inside the tile's interior where the board centres the picture.
bool fitsTile(const Bitmap& picture) {
    // The picture's corner on the tile when it is centred; the halves are rounded toward zero.
    // Pixels with alpha up to 32 of 255 are not tested, so a faint rim may cross the border
    // without forcing a smaller scale.
    const int x0 = (tile::width - picture.width) / 2, y0 = (tile::height - picture.height) / 2;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.at(x, y)[3] > 32 && !tile::inInterior(x0 + x, y0 + y))
                return false;
    return true;
}

// The largest scale, in small steps, at which the drawing fits the tile: the board cuts what does not.
double fittingScale(const Paint paint) {
    // Tries 1, 0.97, 0.94 and so on, painting the picture anew each time. Once the scale is no
    // longer above 0.7 it is returned without a test, so a drawing that never fits comes back at
    // about that size.
    double scale = 1.0;
    while (scale > 0.7 && !fitsTile(drawScaled(paint, scale)))
        scale -= 0.03;
    return scale;
}

// A borrower is drawn at its lender's scale, so the lent mask fits it.
Bitmap drawComponent(const Component& component) {
    // For a component with its own mask, byStem finds the component itself, so one line serves
    // both cases.
    return drawScaled(component.paint, fittingScale(byStem(component.maskStem)->paint));
}

// A borrower draws its own colours but is cut by its lender's mask.
Bitmap colourPicture(const Component& component) {
    Bitmap own = drawComponent(component);
    // Compared as strings because comparing two char pointers would compare addresses, not text.
    if (std::string(component.maskStem) != component.stem) {
        const Bitmap lender = drawComponent(*byStem(component.maskStem));
        // Takes the larger alpha of the two pictures, so a pixel that is solid in the lender's
        // mask counts as ink here too and is not cut short. Both are drawn on the same canvas
        // size, so one index serves both.
        for (size_t i = 0; i < own.rgba.size(); i += 4)
            own.rgba[i + 3] = std::max(own.rgba[i + 3], lender.rgba[i + 3]);
    }
    return colourOnFill(own, rgb(palette::outline));
}

Bytes haloFile(uint32_t colour) {
    // Writes red, green and blue as decimal numbers on lines of their own: 0x5aa8ff gives 90, 168
    // and 255. Red is not masked, so the colour's top byte has to be 0.
    const std::string text = std::to_string(colour >> 16) + "\n" + std::to_string((colour >> 8) & 0xff) +
                             "\n" + std::to_string(colour & 0xff) + "\n";
    return Bytes(text.begin(), text.end());
}

Bitmap marker(const char* glyph, Colour c) {
    return drawn(16, 16, [=](cairo_t* cr) {
        // With half of the 1.6 outline added, the disc reaches 7.8 from the centre, just inside
        // the 16-pixel canvas.
        cairo_arc(cr, 8, 8, 7, 0, 2 * M_PI);
        strokeOutline(cr, 1.6, true);
        fillLit(cr, darker(c, 0.3), 1, 1, 14, 14, false);
        symbolCentred(cr, glyph, 8, 8, 11, lighter(c, 0.5), 0);
    });
}

} // namespace

void addComponentRecipes(std::vector<Recipe>& recipes) {
    Family family(recipes, "components", 6);
    for (const Component& component : components) {
        const std::string stem = component.stem;
        // The three stems with the other extension are the same three that borrow a mask.
        const std::string jpeg =
            stem == "water" || stem == "yellorb" || stem == "exotic_beetle" ? ".jp2" : ".jpg";
        // The painter holds a reference to the table's row, not to a loop copy. The table lasts
        // for the whole run, so the recipe may paint after this function has returned.
        family.source("comp\\" + stem + jpeg, std::string("component: ") + component.item, componentWidth,
                      componentHeight, [&component] { return colourPicture(component); });
        // A borrower gets no mask file of its own, so 39 components give 36 masks. The mask comes
        // from the same drawing at the same scale as the colours, which keeps the two in step.
        if (stem == component.maskStem)
            family.source("comp\\" + stem + "_a.jp2", std::string("mask of ") + component.item,
                          componentWidth, componentHeight,
                          [&component] { return alphaAsGrey(drawComponent(component)); });
        // Written for borrowers as well, because the halo follows the item's own hue and not the
        // lender's.
        family.text("data\\comp\\" + stem + ".col", std::string("halo colour of ") + component.item,
                    [&component] { return haloFile(component.halo); });
    }
    // The three markers share one disc and differ in sign and colour; a single colour gives both
    // the darker face and the lighter sign.
    family.data("data\\comp\\boost.png", Kind::PngRgba, "Boost marker over a component", 16, 16,
                [] { return marker("\u2b06", hex(0xffb020)); });
    family.data("data\\comp\\freeze.png", Kind::PngRgba, "Freeze marker over a component", 16, 16,
                [] { return marker("\u2744", hex(0x6ad0ff)); });
    family.data("data\\comp\\purge.png", Kind::PngRgba, "Purify marker over a component", 16, 16,
                [] { return marker("\u2727", hex(0x8aff6a)); });
}
