// The journey map of the Lands of Arcane with its bottom bar, dots, flags and the wanderer's marker, and
// the player's study with its shelves, trophies and medals.
#include "tools/assetgen/Backdrop.h"
#include "tools/assetgen/Families.h"
#include "tools/assetgen/Style.h"

#include <array>
#include <cmath>
#include <string>

using namespace style;
using frontend::Random;

namespace {

// Paints the journey map and the study, and the small pictures laid over them, and registers all
// of them as recipes. Each of the two large pictures sits behind an accessor, map() and study(),
// that creates one Backdrop and hands it to every overlay. Map overlays use coordinates of the 800
// by 600 screen; study overlays use those of the cropped window, which are 9 less in x and 31 less
// in y. The road, the scattered symbols and the level dots depend on one table of points, and the
// title ribbon's constants keep symbols away from it.
struct Point {
    int x, y;
};

// The level points (top-left of the 14x14 dot), stage by stage.
constexpr std::array<Point, 42> levelPoints = {{
    {124, 288}, {147, 311}, {146, 341}, {143, 375}, {156, 404}, {176, 428}, {202, 451},
    {236, 452}, {270, 445}, {296, 432}, {317, 407}, {307, 381}, {287, 360}, {300, 337},
    {334, 338}, {371, 341}, {407, 343}, {438, 333}, {442, 305}, {426, 283}, {401, 266},
    {372, 251}, {362, 226}, {383, 207}, {416, 200}, {453, 197}, {488, 200}, {525, 203},
    {548, 228}, {575, 244}, {604, 252}, {624, 271}, {626, 299}, {640, 325}, {665, 334},
    {690, 336}, {719, 335}, {741, 324}, {746, 304}, {738, 283}, {743, 266}, {761, 259},
}};

// The window both views are shown in, from x 9 to 791 and y 31 to 494. The bottom bar starts
// exactly where it ends.
constexpr int mapX = 9;
constexpr int mapY = 31;
constexpr int mapW = 782;
constexpr int mapH = 463;

// A flat panel in a gold frame: text of the UI font is drawn on its inside.
void framedPanel(cairo_t* cr, double x, double y, double w, double h, double border, Colour inside) {
    // The given rectangle is the inside, and the frame grows outward from it by border. Callers
    // must leave that much room around the panel.
    roundedRect(cr, x - border, y - border, w + 2 * border, h + 2 * border, border + 4);
    strokeOutline(cr, 2, true);
    setColour(cr, palette::darkGold);
    cairo_fill(cr);
    // The inside is a plain rectangle on whole coordinates, so its colour stays flat right up to
    // the corners.
    cairo_rectangle(cr, x, y, w, h);
    setColour(cr, inside);
    cairo_fill(cr);
}

// The caption ribbon both views share at the foot of the map.
void captionRibbon(cairo_t* cr) {
    // The ribbon runs from y 478 to 510 and so crosses the map's lower edge at 494. It is painted
    // after the bottom bar on the map; in the study the crop leaves just its upper 16 rows of
    // panel.
    framedPanel(cr, 188, 478, 424, 32, 4, hex(0x2a1a10));
}

void region(cairo_t* cr, double cx, double cy, double rx, double ry, Colour c, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // The ellipse is a unit circle drawn under a scale. Undoing the scale before filling keeps the
    // path's shape but lays the gradient in ordinary pixels.
    cairo_restore(cr);
    fillRadial(cr, cx, cy, 0, cx, cy, std::max(rx, ry), {{0, c, alpha}, {0.7, c, alpha * 0.7}, {1, c, 0}},
               false);
}

// The point is the tree's foot and s sets its overall size. The crown reaches 1.15 s above the
// foot, which reachOf rounds up to 1.2.
void tree(cairo_t* cr, double x, double y, double s, Colour leaves) {
    cairo_rectangle(cr, x - s * 0.12, y - s * 0.4, s * 0.24, s * 0.5);
    setColour(cr, palette::bark);
    cairo_fill(cr);
    cairo_arc(cr, x, y - s * 0.7, s * 0.45, 0, 2 * M_PI);
    strokeColour(cr, darker(leaves, 0.5), 1, 1, true);
    fillLit(cr, leaves, x - s * 0.45, y - s * 1.15, s * 0.9, s * 0.9, false);
}

// The point is the middle of the base; the peak is 2 s wide and 1.3 s high, with its tip a little
// left of centre. reachOf repeats these proportions.
void peak(cairo_t* cr, double x, double y, double s, Colour rock, bool snow) {
    cairo_move_to(cr, x - s, y);
    cairo_line_to(cr, x - s * 0.1, y - s * 1.3);
    cairo_line_to(cr, x + s, y);
    cairo_close_path(cr);
    strokeColour(cr, darker(rock, 0.6), 1, 1, true);
    fillLinear(cr, x - s, y - s, x + s, y, {{0, lighter(rock, 0.25)}, {1, darker(rock, 0.4)}}, false);
    // Distant peaks end here, without frost.
    if (!snow)
        return;
    // The frost on the upper third.
    cairo_move_to(cr, x - s * 0.1, y - s * 1.3);
    cairo_line_to(cr, x + s * 0.36, y - s * 0.7);
    cairo_line_to(cr, x + s * 0.1, y - s * 0.8);
    cairo_line_to(cr, x - s * 0.15, y - s * 0.62);
    cairo_line_to(cr, x - s * 0.4, y - s * 0.86);
    cairo_line_to(cr, x - s * 0.56, y - s * 0.7);
    cairo_close_path(cr);
    setColour(cr, lighter(palette::paleTeal, 0.8));
    cairo_fill(cr);
}

// A little island afloat on its cloud, for the lands above the clouds.
void cloudIsland(cairo_t* cr, double x, double y, double s) {
    // Three puffs of cloud, the middle one larger, go down first so that the wedge of earth covers
    // their upper parts.
    for (int i = -1; i <= 1; ++i) {
        cairo_arc(cr, x + i * s * 0.45, y + s * 0.35, s * (i == 0 ? 0.36 : 0.27), 0, 2 * M_PI);
        strokeColour(cr, hex(0x8fa6b8), 1, 0.8, true);
        setColour(cr, palette::white, 0.9);
        cairo_fill(cr);
    }
    cairo_move_to(cr, x - s * 0.6, y - s * 0.1);
    cairo_line_to(cr, x + s * 0.6, y - s * 0.1);
    cairo_line_to(cr, x, y + s * 0.45);
    cairo_close_path(cr);
    strokeColour(cr, darker(palette::bark, 0.3), 1, 1, true);
    fillVertical(cr, palette::bark, darker(palette::bark, 0.4), y - s * 0.1, y + s * 0.45, false);
    // The strip of turf is laid over the wedge's flat top and hides the outline there.
    cairo_rectangle(cr, x - s * 0.6, y - s * 0.22, s * 1.2, s * 0.14);
    setColour(cr, palette::leaf);
    cairo_fill(cr);
}

// A rose bush of the garden of the setting sun.
void roseBush(cairo_t* cr, double x, double y, double s) {
    cairo_arc(cr, x, y - s * 0.3, s * 0.45, 0, 2 * M_PI);
    strokeColour(cr, darker(palette::moss, 0.4), 1, 1, true);
    fillLit(cr, palette::moss, x - s * 0.45, y - s * 0.75, s * 0.9, s * 0.9, false);
    for (int i = 0; i < 3; ++i) {
        // Steps of 2.1 radians are close to a third of a circle, so the three blossoms stand
        // evenly around the bush, at 0.4, 2.5 and 4.6.
        const double angle = i * 2.1 + 0.4;
        cairo_arc(cr, x + std::cos(angle) * s * 0.25, y - s * 0.3 + std::sin(angle) * s * 0.22, s * 0.13, 0,
                  2 * M_PI);
        setColour(cr, palette::rose);
        cairo_fill(cr);
    }
}

// Two crests, 18 pixels in all, beginning at the given point. That width is the fixed size
// symbolSize returns, and paintSymbol relies on it to centre the wave.
void wave(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 3, y - 3, x + 6, y - 3, x + 9, y);
    cairo_curve_to(cr, x + 12, y - 3, x + 15, y - 3, x + 18, y);
    strokeColour(cr, lighter(palette::teal, 0.3), 1.3, 0.8);
}

// Tells whether a point lies closer than distance to a level dot. Adding 7 moves from a dot's
// corner to its centre. The stretches of road between dots are not measured, so the distance has
// to be generous enough to cover them.
bool nearPath(double x, double y, double distance) {
    for (const Point& p : levelPoints)
        if (std::hypot(p.x + 7 - x, p.y + 7 - y) < distance)
            return true;
    return false;
}

// The map's name on a ribbon in the open north.
constexpr double ribbonHalf = 150; // the ribbon's face, wide enough for the name with room either side
// cartouche() draws from these values and clearOfRibbon() avoids the same area, so a wider ribbon
// pushes the symbols away by itself.
constexpr double ribbonTop = 62, ribbonBottom = 112, ribbonFolds = 26;

void cartouche(cairo_t* cr) {
    constexpr double half = ribbonHalf;
    // The folded tails are painted first and begin 6 pixels inside the face, which then covers
    // their inner ends.
    for (int side = -1; side <= 1; side += 2) {
        const double x = 400 + side * (half - 6);
        cairo_move_to(cr, x, 84);
        // The tail ends at half + ribbonFolds, 176 pixels from the middle at x 400, and the next
        // point cuts its notch 10 pixels back.
        cairo_line_to(cr, x + side * (ribbonFolds + 6), 84);
        cairo_line_to(cr, x + side * (ribbonFolds - 4), 98);
        cairo_line_to(cr, x + side * (ribbonFolds + 6), ribbonBottom);
        cairo_line_to(cr, x, 112);
        cairo_close_path(cr);
        strokeColour(cr, palette::ink, 1.4, 1, true);
        fillVertical(cr, palette::parchmentShade, darker(palette::parchmentShade, 0.3), 84, 112, false);
    }
    cairo_move_to(cr, 400 - half, 80);
    // Both edges bow upward. The control height of 62 is not reached: the upper edge tops out at
    // about 66.5 and the lower one at 98.
    cairo_curve_to(cr, 400 - half / 2, ribbonTop, 400 + half / 2, ribbonTop, 400 + half, 80);
    cairo_line_to(cr, 400 + half, 110);
    cairo_curve_to(cr, 400 + half / 2, 94, 400 - half / 2, 94, 400 - half, 110);
    cairo_close_path(cr);
    strokeColour(cr, palette::ink, 1.6, 1, true);
    fillVertical(cr, lighter(palette::parchment, 0.3), palette::parchmentShade, ribbonTop, ribbonBottom,
                 false);
    Lettering look;
    look.face = Face::SerifBoldItalic;
    look.size = 21;
    look.top = hex(0x5a2a10);
    look.bottom = palette::ink;
    look.edge = lighter(palette::parchment, 0.5);
    look.edgeWidth = 1.4;
    letterCentred(cr, look, "The Lands of Arcane", 400, 94);
}

// The road through every level point, drawn through the dots' centres.
void road(cairo_t* cr) {
    cairo_move_to(cr, levelPoints[0].x + 7, levelPoints[0].y + 7);
    for (size_t i = 1; i < levelPoints.size(); ++i) {
        const Point& a = levelPoints[i - 1];
        const Point& b = levelPoints[i];
        const double mx = (a.x + b.x) / 2.0 + 7;
        const double my = (a.y + b.y) / 2.0 + 7;
        // Both control points are the midpoint between the dots, so each piece runs straight from
        // centre to centre. The round joins set below soften the corners.
        cairo_curve_to(cr, mx, my, mx, my, b.x + 7, b.y + 7);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The wide dark stroke keeps the path for the lighter one of 5 pixels, which leaves a border
    // of 2 pixels on either side.
    strokeColour(cr, hex(0x5a3a1a), 9, 0.55, true);
    strokeColour(cr, hex(0xd9b878), 5, 1, false);
}

// Tree and Wood share a shape in different greens, as SnowPeak and DistantPeak share one with and
// without frost. A new value needs a case in symbolSize, reachOf and paintSymbol.
enum class Symbol { Tree, Wave, Wood, SnowPeak, Island, Rose, DistantPeak };

// A land of the map: a soft patch of colour and the symbol scattered over it.
struct Land {
    // Centre and half axes of an ellipse in screen pixels.
    double cx, cy, rx, ry;
    Colour colour;
    // Strength of the colour at the centre; region() lets it fall off toward the rim.
    double alpha;
    Symbol symbol;
    // The number compared with this also sets the symbol's size, so the chance limits the size as
    // well. Raising it brings both more symbols and larger ones.
    double chance; // of a scattered point within the land getting its symbol
};

// The six lands along the road, as the songs tell them: the meadows, the misty lake, the woods, the
// frosty mountain, the islands above the clouds and the garden of the setting sun; and the far mountains
// of the north.
const std::array<Land, 7> lands = {{
    {165, 370, 90, 120, palette::leaf, 0.45, Symbol::Tree, 0.2},
    {285, 400, 70, 80, palette::teal, 0.5, Symbol::Wave, 0.3},
    {395, 305, 85, 60, palette::moss, 0.6, Symbol::Wood, 0.6},
    {445, 215, 110, 50, lighter(palette::paleTeal, 0.4), 0.55, Symbol::SnowPeak, 0.5},
    {610, 285, 80, 75, lighter(palette::paleTeal, 0.6), 0.5, Symbol::Island, 0.3},
    {730, 295, 60, 70, palette::rose, 0.4, Symbol::Rose, 0.7},
    {600, 110, 190, 70, palette::paleTeal, 0.25, Symbol::DistantPeak, 0.04},
}};

// A symbol's reach from its foot point: half its width and its height.
struct Reach {
    // Measured in pixels. standsIn and clearOfRibbon test this box in place of the drawn shape.
    double half, height;
};

// Maps the random pick to a size. Since scatterSymbols keeps picks below the land's chance, the
// upper part of the range is not used: snow peaks with a chance of 0.5 stay under 8 + 0.5 * 40 =
// 28, and islands with 0.3 under 32.
double symbolSize(Symbol symbol, double pick) {
    switch (symbol) {
    case Symbol::Tree:
        return 9 + pick * 6;
    case Symbol::Wave:
        return 18;
    case Symbol::Wood:
        return 11 + pick * 6;
    case Symbol::SnowPeak:
        return 8 + pick * 40;
    case Symbol::Island:
        return 14 + pick * 60;
    case Symbol::Rose:
        return 12 + pick * 14;
    case Symbol::DistantPeak:
        return 14;
    }
    return 0;
}

// Has to follow the proportions in the drawing functions. If a shape grows there and not here, it
// can spill over its land's edge or under the title ribbon.
Reach reachOf(Symbol symbol, double s) {
    switch (symbol) {
    case Symbol::Tree:
    case Symbol::Wood:
        return {s * 0.5, s * 1.2};
    case Symbol::Wave:
        return {s / 2, 3};
    case Symbol::SnowPeak:
    case Symbol::DistantPeak:
        return {s, s * 1.3};
    case Symbol::Island:
        return {s * 0.7, s * 0.3};
    case Symbol::Rose:
        return {s * 0.45, s * 0.8};
    }
    return {0, 0};
}

void paintSymbol(cairo_t* cr, Symbol symbol, double x, double y, double s) {
    switch (symbol) {
    case Symbol::Tree:
        return tree(cr, x, y, s, palette::leaf);
    case Symbol::Wave:
        // wave() starts at its left end, while the other shapes are placed by their middle, so
        // half the width is taken off here.
        return wave(cr, x - s / 2, y);
    case Symbol::Wood:
        return tree(cr, x, y, s, palette::moss);
    case Symbol::SnowPeak:
        return peak(cr, x, y, s, hex(0x7a8aa0), true);
    case Symbol::Island:
        return cloudIsland(cr, x, y, s);
    case Symbol::Rose:
        return roseBush(cr, x, y, s);
    case Symbol::DistantPeak:
        return peak(cr, x, y, s, hex(0x6a7a8a), false);
    }
}

// How far out a point lies in the land: 1 on its rim, where its colour has faded away.
double within(const Land& land, double x, double y) {
    // Dividing by the half axes turns the ellipse into a unit circle. In the first land, centred
    // on (165, 370) with a half width of 90, the point (210, 370) gives 0.5.
    return std::hypot((x - land.cx) / land.rx, (y - land.cy) / land.ry);
}

// A symbol stands in its land when all of it lies where the land's colour is still strong.
bool standsIn(const Land& land, double x, double y, const Reach& reach) {
    // Below the rim value of 1, so symbols keep some distance from the edge of the patch. Raising
    // it spreads them outward.
    constexpr double strong = 0.85;
    // Five points stand for the whole symbol: both ends of its foot, both sides at half height and
    // the middle of its top. The upper corners are left out, as the shapes narrow toward the top.
    return within(land, x - reach.half, y) < strong && within(land, x + reach.half, y) < strong &&
           within(land, x, y - reach.height) < strong &&
           within(land, x - reach.half, y - reach.height / 2) < strong &&
           within(land, x + reach.half, y - reach.height / 2) < strong;
}

// True when the symbol's box lies wholly to one side of the ribbon, above it or below it. With the
// present constants that means left of x 220, right of 580, a foot above y 60 or a top below 114.
bool clearOfRibbon(double x, double y, const Reach& reach) {
    const double reachOut = ribbonHalf + ribbonFolds + 4;
    return x + reach.half < 400 - reachOut || x - reach.half > 400 + reachOut || y < ribbonTop - 2 ||
           y - reach.height > ribbonBottom + 2;
}

// Throws 2600 points over the map and paints a symbol where one fits. Later symbols cover earlier
// ones where they overlap.
void scatterSymbols(cairo_t* cr) {
    Random random{41};
    for (int i = 0; i < 2600; ++i) {
        // Points start 14 pixels inside the map's sides and 20 inside its top and bottom, which
        // gives x from 23 to 777 and y from 51 to 474.
        const double x = mapX + 14 + random.next() * (mapW - 28);
        const double y = mapY + 20 + random.next() * (mapH - 40);
        // All three numbers are drawn before any test can skip the point. Tuning a test therefore
        // leaves the positions of the later points unchanged; drawing another number here would
        // move them all.
        const double pick = random.next();
        // The road is tested 6 pixels below the symbol's foot, with 20 pixels to spare around each
        // dot's centre.
        if (nearPath(x, y + 6, 20))
            continue;
        // The first land that contains the point decides, and the break ends the search even when
        // no symbol was painted. Where lands overlap, their order in the table gives the priority.
        for (const Land& land : lands) {
            if (within(land, x, y) >= 1)
                continue;
            const double s = symbolSize(land.symbol, pick);
            const Reach reach = reachOf(land.symbol, s);
            // The pick acts as the chance and, through s, as the size. The reach tested here comes
            // from the same s that is painted, so a symbol is either drawn whole or left out.
            if (pick < land.chance && standsIn(land, x, y, reach) && clearOfRibbon(x, y, reach))
                paintSymbol(cr, land.symbol, x, y, s);
            break;
        }
    }
}

// The kingdom's keep at the road's end: a gated hall between two round-roofed towers, a pennant on top.
void keep(cairo_t* cr) {
    const Colour stone = hex(0x8a8aa0);
    const Colour roof = hex(0x5a3a6a);
    // Each x is a tower's left side. The hall that follows spans 748 to 771 and overlaps either
    // tower by one pixel, so no gap shows between them.
    for (const double x : {738.0, 770.0}) {
        cairo_rectangle(cr, x, 206, 11, 42);
        strokeOutline(cr, 1.2, true);
        fillLit(cr, stone, x, 206, 11, 42, false);
        cairo_move_to(cr, x - 2, 207);
        cairo_line_to(cr, x + 5.5, 192);
        cairo_line_to(cr, x + 13, 207);
        cairo_close_path(cr);
        strokeOutline(cr, 1.2, true);
        fillLit(cr, roof, x - 2, 192, 15, 15, false);
    }
    cairo_rectangle(cr, 748, 214, 23, 34);
    strokeOutline(cr, 1.2, true);
    fillLit(cr, stone, 748, 214, 23, 34, false);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, 749 + i * 8, 209, 5, 6);
        strokeOutline(cr, 1, true);
        // Each battlement is shaded with the box of all three, from x 749 to 770, so the light
        // runs across the row as a whole and does not restart on each block.
        fillLit(cr, stone, 749, 209, 21, 6, false);
    }
    cairo_move_to(cr, 754, 248);
    cairo_line_to(cr, 754, 238);
    // Half a circle from left to right over the top, of radius 5.5 around 759.5, meets the gate's
    // sides at x 754 and 765.
    cairo_arc(cr, 759.5, 238, 5.5, M_PI, 2 * M_PI);
    cairo_line_to(cr, 765, 248);
    cairo_close_path(cr);
    setColour(cr, hex(0x2a1a10));
    cairo_fill(cr);
    // The lit windows are centred on the towers, 5.5 pixels from each tower's left side.
    for (const double x : {743.5, 775.5}) {
        cairo_rectangle(cr, x - 1, 215, 2, 5);
        setColour(cr, palette::emberGold);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 759.5, 209);
    cairo_line_to(cr, 759.5, 196);
    strokeColour(cr, palette::outline, 1.2);
    cairo_move_to(cr, 760, 196);
    cairo_line_to(cr, 769, 199);
    cairo_line_to(cr, 760, 202);
    cairo_close_path(cr);
    setColour(cr, palette::rose);
    cairo_fill(cr);
}

void landscape(cairo_t* cr) {
    // Parchment with a darkened rim.
    cairo_rectangle(cr, mapX, mapY, mapW, mapH);
    // The gradient ends 470 pixels from the middle, while the map's corners are about 454 away.
    // The rim colour is thus nearly reached in the corners and stays weaker along the edges.
    fillRadial(cr, 400, 262, 60, 400, 262, 470,
               {{0, palette::parchment},
                {0.7, mix(palette::parchment, palette::parchmentShade, 0.5)},
                {1, darker(palette::parchmentShade, 0.3)}},
               false);
    // Colour patches go under everything else. Symbols follow, then the ribbon, the road and the
    // keep, so the road runs unbroken over any symbol that reaches it.
    for (const Land& land : lands)
        region(cr, land.cx, land.cy, land.rx, land.ry, land.colour, land.alpha);
    scatterSymbols(cr);
    cartouche(cr);
    road(cr);
    keep(cr);
    // Compass rose in the empty north-west.
    starPath(cr, 80, 110, 34, 8, 4);
    strokeOutline(cr, 1.2, true);
    fillLit(cr, palette::gold, 46, 76, 68, 68, false);
    // The smaller star is turned by an eighth of a circle, which puts its points between those of
    // the gold one.
    starPath(cr, 80, 110, 20, 5, 4, M_PI / 4);
    fillLit(cr, palette::teal, 60, 90, 40, 40, false);
    cairo_rectangle(cr, mapX + 1, mapY + 1, mapW - 2, mapH - 2);
    strokeColour(cr, palette::darkGold, 2.5);
}

// The bottom bar's controls as the map shows them, plain or lit.
void playButton(cairo_t* cr, bool lit) {
    // One function paints the button in both states at one place, so the hover picture lies
    // exactly over the plain button. The overlay cut for it leaves 6 pixels around this plate.
    frontend::buttonPlate(cr, 326, 521, 154, 63, 26, lit);
    frontend::plateLabel(cr, "Play", 403, 564, 30, lit);
}

// The mark window of the difficulty button stays identical lit and plain.
constexpr int markX = 108;
constexpr int markY = 546;
constexpr int markW = 13;
constexpr int markH = 16;
// A single flat colour, so that the bars of the shown difficulty stand on an even ground.
const Colour markWindow = hex(0x0c2a2a);

// Paints the plate, its words and the gold frame of the mark window, which also covers the window
// itself. The window has to be painted or pasted in afterwards.
void difficultyButton(cairo_t* cr, bool lit) {
    frontend::buttonPlate(cr, 28, 512, 122, 66, 16, lit);
    Lettering look;
    look.size = 15;
    look.edgeWidth = 2;
    // The plain state keeps the colours Lettering starts with; the lit one overrides both ends of
    // the gradient.
    if (lit) {
        look.top = palette::white;
        look.bottom = palette::emberGold;
    }
    letterCentred(cr, look, "Difficulty", 89, 536);
    letterCentred(cr, look, "shown", 66, 562);
    // The frame reaches 3 pixels past the window on every side, so it moves along when the mark
    // constants change.
    roundedRect(cr, markX - 3, markY - 3, markW + 6, markH + 6, 4);
    strokeOutline(cr, 1.5, true);
    setColour(cr, palette::darkGold);
    cairo_fill(cr);
}

void paintMarkWindow(cairo_t* cr) {
    // Whole coordinates keep the edges hard, so no pixel of the window is mixed with the frame
    // around it.
    cairo_rectangle(cr, markX, markY, markW, markH);
    setColour(cr, markWindow);
    cairo_fill(cr);
}

void bottomBar(cairo_t* cr) {
    cairo_rectangle(cr, 0, 494, 800, 106);
    fillVertical(cr, hex(0x3a2614), hex(0x1a0e08), 494, 600, false);
    Random random{5};
    // Fourteen faint lines of wood grain, each starting and ending at the same height and bending
    // by no more than a few pixels between.
    for (int i = 0; i < 14; ++i) {
        const double y = 500 + random.next() * 96;
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, 260, y + random.next() * 6 - 3, 540, y + random.next() * 6 - 3, 800, y);
        strokeColour(cr, hex(0x120804), 1, 0.35);
    }
    cairo_move_to(cr, 0, 495);
    cairo_line_to(cr, 800, 495);
    strokeColour(cr, palette::gold, 2);
    playButton(cr, false);
    // The window has to follow the button, whose gold frame would otherwise cover it.
    difficultyButton(cr, false);
    paintMarkWindow(cr);
}

Bitmap mapBackground() {
    return drawn(800, 600, [](cairo_t* cr) {
        frontend::duskSky(cr, 800, 600, 17);
        // The top strip ends at y 31, where the map window begins.
        cairo_rectangle(cr, 0, 0, 800, 31);
        setColour(cr, hex(0x0a1424));
        cairo_fill(cr);
        // A line of width 1 centred on 30.5 fills exactly one row of pixels. On a whole number it
        // would blur over two.
        cairo_move_to(cr, 0, 30.5);
        cairo_line_to(cr, 800, 30.5);
        strokeColour(cr, palette::darkGold, 1);
        // The bar comes after the landscape and the ribbon after both, as the ribbon lies across
        // the line where they meet.
        landscape(cr);
        bottomBar(cr);
        captionRibbon(cr);
    });
}

const Backdrop& map() {
    // Created on the first call and kept until the program ends, so the background and its
    // overlays share one object. The language guarantees a single initialisation even if several
    // threads arrive together.
    static const Backdrop backdrop(mapBackground);
    return backdrop;
}

Bitmap difficultyHighlight() {
    // The cut leaves 4 pixels around the button's plate: 28 - 4 = 24 and 512 - 4 = 508.
    Bitmap lit = map().overlay(24, 508, 130, 74, [](cairo_t* cr) { difficultyButton(cr, true); });
    // The window is copied from the backdrop's decoded picture instead of being painted again, so
    // its pixels equal those of the backdrop under it.
    const Bitmap window = crop(map().decoded(), markX, markY, markW, markH);
    // Screen coordinates become positions within the cut-out: 108 - 24 = 84 and 546 - 508 = 38.
    // The two numbers have to match the overlay's corner above.
    pasteOver(lit, window, markX - 24, markY - 508);
    return lit;
}

// The shown difficulty as upright gold bars inside the mark window.
Bitmap difficultyMark(int bars) {
    return map().overlay(markX, markY, markW, markH, [bars](cairo_t* cr) {
        const double width = 2.2;
        const double gap = 1.4;
        // Centres the group in the 13-pixel window. Two bars take 5.8 pixels and start 3.6 in;
        // three take 9.4 and start 1.8 in. Four would fill the window completely, and more would
        // not fit.
        const double left = markX + (markW - bars * width - (bars - 1) * gap) / 2;
        for (int i = 0; i < bars; ++i) {
            cairo_rectangle(cr, left + i * (width + gap), markY + 3, width, markH - 6);
            fillVertical(cr, palette::paleGold, palette::gold, markY + 3, markY + markH - 3, false);
        }
    });
}

// The small buttons: a masked plate whose flat middle reads "Map" until a label covers it.
const Colour buttonInterior = hex(0x184a44);

Bitmap smallButtonBase() {
    return drawn(138, 40, [](cairo_t* cr) {
        roundedRect(cr, 1, 1, 136, 38, 13);
        strokeOutline(cr, 2, true);
        // The gold fill becomes the rim, as the next shape covers all of it but 4 to 5 pixels
        // along the edge.
        fillVertical(cr, palette::paleGold, palette::darkGold, 1, 39, false);
        roundedRect(cr, 6, 5, 126, 30, 10);
        strokeColour(cr, palette::outline, 1.2, 1, true);
        // One flat colour without a gradient, so a label filled with the same colour can cover the
        // word without visible edges.
        setColour(cr, buttonInterior);
        cairo_fill(cr);
        // The studs leave 93 pixels between them, more than the widest label, which is 73.
        for (const double x : {19.0, 119.0}) {
            cairo_arc(cr, x, 20, 3.5, 0, 2 * M_PI);
            fillLit(cr, palette::emberGold, x - 4, 16, 8, 8, false);
        }
        frontend::plateLabel(cr, "Map", 69, 25, 16, false);
    });
}

Bitmap buttonLabel(int w, const std::string& text) {
    return drawn(w, 24, [w, text](cairo_t* cr) {
        // Fills the whole label, which makes it opaque and wipes out the word beneath it.
        setColour(cr, buttonInterior);
        cairo_paint(cr);
        frontend::plateLabel(cr, text, w / 2.0, 17, 15, false);
    });
}

struct Caption {
    // Becomes part of the file name. It is stored because it cannot be derived from the row: the
    // third entry carries 4.
    int number;
    // Left edge and, below it, the width of the cut in screen pixels. The top and the height are
    // the same for all captions and are set in stageCaption.
    int x;
    int width;
    const char* text;
};

// A longer text also needs a wider cut, since lettering beyond x or x + width is lost.
constexpr std::array<Caption, 6> captions = {{
    {1, 200, 399, "Stage 1: The Whispering Meadows"},
    {2, 212, 375, "Stage 2: The Misty Lake"},
    {4, 197, 406, "Stage 4: The Frosty Mountain"},
    {5, 238, 324, "Stage 5: The Cloud Islands"},
    {6, 199, 324, "Stage 6: Sunset Garden"},
    {7, 194, 412, "Completed lands: pick a flag to play freely"},
}};

Bitmap stageCaption(const Caption& caption) {
    // The rows from 484 to 509 lie inside the ribbon's panel, which spans 478 to 510, so none of
    // its gold frame gets into the caption.
    return map().overlay(caption.x, 484, caption.width, 25, [caption](cairo_t* cr) {
        Lettering look;
        look.size = 16;
        look.edgeWidth = 2;
        // Centred on the strip, not the picture: the sixth caption sits left of the strip's middle.
        letterCentred(cr, look, caption.text, 400, 502);
    });
}

// Both dots are centred on (7, 7), the offset that road() and nearPath() add to a level point.
Bitmap dot(bool done) {
    return drawn(14, 14, [done](cairo_t* cr) {
        if (!done) {
            // A hard dark backing wider than the done dot's softest edge, so the plain dot hides it whole.
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            // With smoothing off, every pixel of this disc is fully opaque. Its radius of 7.5
            // exceeds the done dot's 5.6 plus half its outline, about 6.3 in all.
            cairo_arc(cr, 7, 7, 7.5, 0, 2 * M_PI);
            setColour(cr, palette::outline);
            cairo_fill(cr);
            // Smoothing has to come back on before the visible dot is drawn, or that would get
            // jagged edges too.
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        }
        cairo_arc(cr, 7, 7, done ? 5.6 : 6.4, 0, 2 * M_PI);
        strokeOutline(cr, 1.4, true);
        fillLit(cr, done ? hex(0xd43a3a) : hex(0xf4ecd0), 1, 1, 12, 12, false);
        if (!done) {
            cairo_arc(cr, 7, 7, 2.4, 0, 2 * M_PI);
            setColour(cr, palette::darkGold);
            cairo_fill(cr);
        }
    });
}

Bitmap smallDot() {
    return drawn(7, 7, [](cairo_t* cr) {
        cairo_arc(cr, 3.5, 3.5, 2.6, 0, 2 * M_PI);
        strokeOutline(cr, 0.9, true);
        fillLit(cr, hex(0xc03030), 1, 1, 5, 5, false);
    });
}

Bitmap flagFrame(int frame) {
    return drawn(24, 18, [frame](cairo_t* cr) {
        // Ten frames make one full turn of the wave, so frame 10 would equal frame 0 and the
        // animation loops without a jump.
        const double phase = frame * 2 * M_PI / 10;
        cairo_move_to(cr, 2.5, 1);
        cairo_line_to(cr, 2.5, 17.5);
        strokeColour(cr, palette::bark, 2);
        cairo_arc(cr, 2.5, 1.5, 1.4, 0, 2 * M_PI);
        setColour(cr, palette::paleGold);
        cairo_fill(cr);
        cairo_new_path(cr);
        // The swing grows with the distance from the pole: nothing at x 3, where the cloth is
        // held, and 1.6 pixels at the free end at x 23.
        const auto lift = [phase](double x) { return std::sin(phase - x * 0.35) * 1.6 * (x - 3) / 20; };
        cairo_move_to(cr, 3.5, 2.5);
        // Runs out along the upper edge and back along the lower one. Both use the same lift, so
        // the cloth keeps its height of 9 pixels everywhere. Steps of 1.5 from 3.5 land exactly on
        // 23.
        for (double x = 3.5; x <= 23; x += 1.5)
            cairo_line_to(cr, x, 2.5 + lift(x));
        for (double x = 23; x >= 3.5; x -= 1.5)
            cairo_line_to(cr, x, 11.5 + lift(x));
        cairo_close_path(cr);
        strokeOutline(cr, 1, true);
        fillVertical(cr, palette::gold, hex(0xb0401a), 2, 12, false);
        // The emblem takes the cloth's lift at its own x, so it rides on the wave with a swing of
        // up to 0.8 pixels.
        symbolCentred(cr, "\u2766", 13, 7 + lift(13), 6, palette::paleGold, 0.4);
    });
}

// The wanderer: a small hooded figure with a lantern, feet on the dot.
Bitmap mapIcon() {
    return drawn(34, 38, [](cairo_t* cr) {
        ellipsePath(cr, 17, 35, 9, 2.5);
        setColour(cr, palette::black, 0.35);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 17, 8);
        cairo_curve_to(cr, 25, 10, 26, 26, 26, 35);
        cairo_line_to(cr, 8, 35);
        cairo_curve_to(cr, 8, 26, 9, 10, 17, 8);
        strokeOutline(cr, 1.6, true);
        fillLit(cr, palette::indigo, 8, 8, 18, 27, false);
        // The hood is painted over the top of the cloak, and the face over the hood, slightly to
        // the right.
        cairo_arc(cr, 17, 13, 6.5, 0, 2 * M_PI);
        strokeOutline(cr, 1.6, true);
        fillLit(cr, palette::violet, 10, 6, 14, 14, false);
        cairo_arc(cr, 18, 14.5, 3.6, 0, 2 * M_PI);
        fillLit(cr, hex(0xf0c8a0), 14, 11, 8, 8, false);
        cairo_move_to(cr, 17, 7);
        cairo_curve_to(cr, 14, 3, 10, 2, 8, 3);
        strokeColour(cr, palette::violet, 3);
        cairo_move_to(cr, 27, 34);
        cairo_line_to(cr, 28, 12);
        strokeColour(cr, palette::bark, 2);
        // The glow lies under the lantern's bright core, so the core keeps its clear edge.
        glowSpot(cr, 28, 11, 7, palette::emberGold, 0.9);
        cairo_arc(cr, 28, 11, 2.6, 0, 2 * M_PI);
        fillLit(cr, palette::paleGold, 25, 8, 6, 6, false);
    });
}

// A gold flourish framing the kingdom-saved notices.
Bitmap flourish() {
    return drawn(60, 40, [](cairo_t* cr) {
        // Both halves come from one set of curves mirrored about x 30.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, 30, 20);
            cairo_curve_to(cr, 30 + side * 10, 6, 30 + side * 24, 6, 30 + side * 26, 16);
            cairo_curve_to(cr, 30 + side * 27, 24, 30 + side * 18, 26, 30 + side * 17, 19);
            // A second move_to in the same path starts the lower scroll without a connecting line.
            // The dark and the gold stroke then cover both scrolls at once.
            cairo_move_to(cr, 30, 20);
            cairo_curve_to(cr, 30 + side * 10, 34, 30 + side * 20, 34, 30 + side * 22, 28);
            strokeColour(cr, palette::outline, 4, 1, true);
            strokeColour(cr, palette::gold, 2);
        }
        // The star hides the point in the middle from which all the scrolls start.
        starPath(cr, 30, 20, 8, 3, 4);
        strokeOutline(cr, 1, true);
        fillLit(cr, palette::emberGold, 22, 12, 16, 16, false);
    });
}

// A stage's banner flying over its hill, for the free-play notice.
Bitmap freePlayFlag() {
    return drawn(120, 50, [](cairo_t* cr) {
        cairo_move_to(cr, 20, 50);
        cairo_curve_to(cr, 40, 36, 80, 36, 100, 50);
        cairo_close_path(cr);
        strokeOutline(cr, 1.4, true);
        fillLit(cr, palette::leaf, 20, 36, 80, 14, false);
        // The pole's foot is drawn over the hill, so the banner seems planted on its near slope.
        cairo_move_to(cr, 44, 42);
        cairo_line_to(cr, 44, 3);
        strokeColour(cr, palette::bark, 3);
        cairo_new_path(cr);
        cairo_move_to(cr, 45, 4);
        cairo_curve_to(cr, 60, 0, 68, 10, 84, 6);
        // These two lines cut the swallowtail into the free end of the banner.
        cairo_line_to(cr, 78, 15);
        cairo_line_to(cr, 86, 24);
        cairo_curve_to(cr, 70, 28, 60, 18, 45, 23);
        cairo_close_path(cr);
        strokeOutline(cr, 1.4, true);
        fillVertical(cr, palette::gold, hex(0xb0401a), 2, 26, false);
        symbolCentred(cr, "\u2766", 61, 14, 11, palette::paleGold, 0.6);
    });
}

// An arched window onto the night garden, left of the portrait.
void studyWindow(cairo_t* cr) {
    // Builds the arched contour, smaller by inset. The arc's radius shrinks together with the
    // sides while its centre stays at (77, 100), so the frame has the same width around the curve.
    const auto arch = [cr](double inset) {
        cairo_new_path(cr);
        cairo_move_to(cr, 30 + inset, 235 - inset);
        cairo_line_to(cr, 30 + inset, 100);
        cairo_arc(cr, 77, 100, 47 - inset, M_PI, 2 * M_PI);
        cairo_line_to(cr, 124 - inset, 235 - inset);
        cairo_close_path(cr);
    };
    arch(0);
    strokeOutline(cr, 2);
    // The outline stroke used up the path, so it is built again for the gold fill.
    arch(0);
    fillLinear(cr, 30, 50, 124, 235, {{0, palette::paleGold}, {1, palette::darkGold}}, false);
    // An inset of 6 leaves that much gold visible as the frame around the night sky.
    arch(6);
    fillVertical(cr, palette::night, palette::indigo, 59, 229, false);
    Random random{61};
    for (int i = 0; i < 30; ++i) {
        cairo_arc(cr, 38 + random.next() * 78, 64 + random.next() * 150, 0.5 + random.next(), 0, 2 * M_PI);
        setColour(cr, palette::paleGold, 0.4 + random.next() * 0.5);
        cairo_fill(cr);
    }
    cairo_arc(cr, 96, 92, 13, 0, 2 * M_PI);
    fillLit(cr, lighter(palette::paleGold, 0.4), 83, 79, 26, 26, false);
    glowSpot(cr, 96, 92, 34, palette::paleGold, 0.25);
    // The dark hill comes after the stars and the moon and covers whatever lies behind it.
    cairo_move_to(cr, 36, 229);
    cairo_curve_to(cr, 60, 200, 90, 214, 118, 196);
    cairo_line_to(cr, 118, 229);
    cairo_close_path(cr);
    setColour(cr, hex(0x0b2418));
    cairo_fill(cr);
    cairo_move_to(cr, 77, 56);
    cairo_line_to(cr, 77, 229);
    // Both bars are strokes of a single path, so they cross without one lying on top of the other.
    cairo_move_to(cr, 36, 150);
    cairo_line_to(cr, 118, 150);
    strokeColour(cr, palette::darkGold, 3);
}

// A narrow bookcase between the portrait and the cabinet.
void bookcase(cairo_t* cr) {
    cairo_rectangle(cr, 290, 48, 78, 196);
    strokeOutline(cr, 2, true);
    fillVertical(cr, hex(0x5a3a20), hex(0x2a1a0e), 48, 244, false);
    Random random{73};
    constexpr std::array<uint32_t, 6> spines = {0x7a2a2a, 0x2a4a7a, 0x3f6322, 0x6a4a8a, 0x8a6a2a, 0x14636e};
    for (int shelf = 0; shelf < 4; ++shelf) {
        // The shelves stand at y 92, 140, 188 and 236. With boards of 4 pixels that leaves 44
        // above each, enough for the tallest book of 40.
        const double bottom = 92 + shelf * 48;
        cairo_rectangle(cr, 292, bottom, 74, 4);
        setColour(cr, hex(0x8a5a30));
        cairo_fill(cr);
        double x = 295;
        // A book begins before x 358 and is at most 10 pixels wide, so the last one ends within
        // the case, whose side is at 368.
        while (x < 358) {
            const double w = 5 + random.next() * 5;
            const double h = 26 + random.next() * 14;
            cairo_rectangle(cr, x, bottom - h, w, h);
            strokeColour(cr, palette::outline, 0.8, 1, true);
            // The index stays within the six colours as long as next() returns less than 1. The
            // cast rounds down, so 0.99 * 6 gives 5.
            fillLit(cr, hex(spines[static_cast<size_t>(random.next() * spines.size())]), x, bottom - h, w, h,
                    false);
            x += w + 1;
        }
    }
}

// The study: a lamplit room, the portrait and stats on the left, the shelves and trophy cabinet on the
// right, painted in screen coordinates and cut to the map's window.
constexpr std::array<int, 6> shelfBoards = {383, 342, 301, 263, 224, 182};

// Paints in screen coordinates like the map, so both views can share the window constants and the
// caption ribbon. studyPicture does the cropping.
void studyRoom(cairo_t* cr) {
    cairo_rectangle(cr, mapX, mapY, mapW, mapH);
    fillVertical(cr, hex(0x3a2418), hex(0x1e120c), mapY, mapY + mapH, false);
    for (int x = mapX + 20; x < mapX + mapW; x += 48) {
        // The half pixel centres the plank seams on a column of pixels.
        cairo_move_to(cr, x + 0.5, mapY);
        cairo_line_to(cr, x + 0.5, mapY + mapH);
        strokeColour(cr, hex(0x140a06), 1.5, 0.6);
    }
    // The lamplight lies over the wall but under all the furniture, which is painted later and
    // keeps its own colours.
    glowSpot(cr, 200, 150, 220, palette::emberGold, 0.18);
    studyWindow(cr);
    bookcase(cr);
    // Portrait frame, emblem plaque and the stats panel.
    roundedRect(cr, 145, 59, 120, 150, 6);
    strokeOutline(cr, 2, true);
    fillLinear(cr, 145, 59, 265, 209, {{0, palette::paleGold}, {0.5, palette::gold}, {1, palette::darkGold}},
               false);
    // The dark field is 8 pixels smaller than the gold on every side, which leaves that width as
    // the portrait's frame.
    cairo_rectangle(cr, 153, 67, 104, 134);
    setColour(cr, hex(0x0e1a28));
    cairo_fill(cr);
    roundedRect(cr, 130, 209, 148, 36, 10);
    strokeOutline(cr, 1.6, true);
    setColour(cr, hex(0x14262c));
    cairo_fill(cr);
    framedPanel(cr, 35, 267, 324, 186, 5, hex(0x10202a));
    // Rules at y 341, 363, 385, 407 and 429 divide the lower part of the panel into rows 22 pixels
    // apart.
    for (int y = 341; y <= 429; y += 22) {
        cairo_move_to(cr, 43, y + 0.5);
        cairo_line_to(cr, 350, y + 0.5);
        strokeColour(cr, palette::teal, 1, 0.5);
    }
    // The trophy cabinet: a flat dark back above one board.
    cairo_rectangle(cr, 383, 31, 408, 98);
    setColour(cr, hex(0x1a1410));
    cairo_fill(cr);
    // The board's top at 122 on the screen becomes 91 in the cropped picture, the height the
    // trophy boxes are laid out against.
    cairo_rectangle(cr, 383, 122, 408, 7);
    fillVertical(cr, hex(0x8a5a30), hex(0x4a2e18), 122, 129, false);
    cairo_rectangle(cr, 380, 31, 3, 98);
    setColour(cr, palette::darkGold);
    cairo_fill(cr);
    // The component shelves.
    cairo_rectangle(cr, 418, 146, 372, 244);
    setColour(cr, hex(0x24160e));
    cairo_fill(cr);
    for (const int y : shelfBoards) {
        // Each board is 6 pixels high, starting at its table value. The lowest, at 383, ends at
        // 389, just inside the dark back.
        cairo_rectangle(cr, 418, y, 372, 6);
        fillVertical(cr, hex(0x9a6a3a), hex(0x4a2e18), y, y + 6, false);
    }
    // The description box.
    framedPanel(cr, 423, 393, 355, 81, 4, hex(0x10202a));
    // Comes last because its frame begins at y 474 and overlaps the lower frame of the description
    // box.
    captionRibbon(cr);
}

Bitmap studyPicture() {
    // A full screen is painted so that no coordinate above needs an offset. The crop then moves
    // everything 9 pixels left and 31 up.
    Canvas canvas(800, 600);
    studyRoom(canvas.cr());
    return crop(canvas.bitmap(), mapX, mapY, mapW, mapH);
}

const Backdrop& study() {
    // As with map(), one object is created on the first call and serves the study and every
    // trophy.
    static const Backdrop backdrop(studyPicture);
    return backdrop;
}

struct Trophy {
    // Used in the file name and to choose the shape: 1 is the scroll, 10 the medal, and the others
    // are cups.
    int number;
    int x, y, w, h;
    Colour metal;
    // The sign engraved on a cup or a medal. The scroll does not use it.
    const char* rune;
};

// Boxes in the study picture; each trophy stands on the cabinet board at y 91.
constexpr std::array<Trophy, 10> trophies = {{
    {1, 397, 47, 34, 42, hex(0xf1e2b8), "\u2710"},
    {2, 431, 33, 40, 61, hex(0xc8d0dc), "\u2727"},
    {3, 474, 26, 44, 63, hex(0x5cc4bc), "\u25c6"},
    {4, 518, 9, 44, 82, hex(0xd9a441), "\u2694"},
    {5, 562, 1, 31, 90, hex(0xffe7a3), "\u2654"},
    {6, 595, 21, 42, 70, hex(0xe2557a), "\u2605"},
    {7, 637, 16, 40, 75, hex(0x9a6ad8), "\u26a1"},
    {8, 678, 24, 40, 72, hex(0xffc45e), "\u2727"},
    {9, 718, 40, 35, 51, hex(0x8a9aa8), "\u26e8"},
    {10, 754, 45, 23, 50, hex(0xffc45e), "\u25cf"},
}};

// Takes every measure from the trophy's box, so cups of different sizes share this code. For
// number 4, at y 9 with a height of 82, the rim is at 11, the bowl's depth at about 53 and the
// base at 88.
void cup(cairo_t* cr, const Trophy& t) {
    const double cx = t.x + t.w / 2.0;
    const double base = t.y + t.h - 3;
    const double top = t.y + 2;
    const double bowl = top + (base - top) * 0.55;
    cairo_rectangle(cr, t.x + 3, base - 6, t.w - 6, 5);
    strokeOutline(cr, 1, true);
    fillLit(cr, palette::bark, t.x + 3, base - 6, t.w - 6, 5, false);
    // The stem runs from the bowl to the foot and is drawn before the bowl, which covers its upper
    // end.
    cairo_rectangle(cr, cx - 2, bowl, 4, base - 6 - bowl);
    fillLit(cr, t.metal, cx - 2, bowl, 4, base - bowl, false);
    cairo_new_path(cr);
    cairo_move_to(cr, t.x + 3, top);
    cairo_line_to(cr, t.x + t.w - 3, top);
    cairo_curve_to(cr, t.x + t.w - 3, bowl, cx + 3, bowl + 2, cx, bowl + 2);
    cairo_curve_to(cr, cx - 3, bowl + 2, t.x + 3, bowl, t.x + 3, top);
    cairo_close_path(cr);
    strokeOutline(cr, 1.2, true);
    fillLit(cr, t.metal, t.x + 3, top, t.w - 6, bowl - top, false);
    // The sign grows with the cup but stops at 16: a width of 31 gives about 14, and 44 would give
    // 19.8 and is held back.
    symbolCentred(cr, t.rune, cx, top + (bowl - top) * 0.45, std::min(t.w * 0.45, 16.0), darker(t.metal, 0.5),
                  0.5);
}

void medalOrScroll(cairo_t* cr, const Trophy& t) {
    const double cx = t.x + t.w / 2.0;
    if (t.number == 1) {
        // The certificate: a rolled scroll with a seal.
        roundedRect(cr, t.x + 2, t.y + 8, t.w - 4, t.h - 10, 3);
        strokeOutline(cr, 1.2, true);
        fillLit(cr, palette::parchment, t.x + 2, t.y + 8, t.w - 4, t.h - 10, false);
        // Four lines of writing, 5 pixels apart, end well above the seal at the foot of the
        // scroll.
        for (int i = 0; i < 4; ++i) {
            cairo_move_to(cr, t.x + 7, t.y + 15 + i * 5);
            cairo_line_to(cr, t.x + t.w - 7, t.y + 15 + i * 5);
            strokeColour(cr, palette::ink, 1, 0.5);
        }
        cairo_arc(cr, cx + 6, t.y + t.h - 8, 4.5, 0, 2 * M_PI);
        fillLit(cr, hex(0xc03030), cx, t.y + t.h - 14, 12, 12, false);
        return;
    }
    // The medal on a ribbon.
    cairo_move_to(cr, cx - 6, t.y + 5);
    cairo_line_to(cr, cx, t.y + t.h * 0.55);
    cairo_line_to(cr, cx + 6, t.y + 5);
    strokeColour(cr, palette::rose, 4);
    // The radius follows from the box's width. Number 10 is 23 wide and gets 8.5, with its centre
    // at y 84.5 so that 2 pixels remain below.
    const double r = t.w / 2.0 - 3;
    cairo_arc(cr, cx, t.y + t.h - r - 2, r, 0, 2 * M_PI);
    strokeOutline(cr, 1.2, true);
    fillLit(cr, t.metal, cx - r, t.y + t.h - 2 * r - 2, 2 * r, 2 * r, false);
    symbolCentred(cr, t.rune, cx, t.y + t.h - r - 2, r, darker(t.metal, 0.5), 0.4);
}

Bitmap trophy(const Trophy& t) {
    return study().overlay(t.x, t.y, t.w, t.h, [&t](cairo_t* cr) {
        // The glow's radius is under half the box's shorter side, so it ends within the box and
        // leaves no visible border in the study. For number 4 that is 19.8 of 22 pixels.
        glowSpot(cr, t.x + t.w / 2.0, t.y + t.h / 2.0, std::min(t.w, t.h) * 0.45, t.metal, 0.15);
        if (t.number == 1 || t.number == 10)
            medalOrScroll(cr, t);
        else
            cup(cr, t);
    });
}

Bitmap medal(Colour metal, Colour ribbon) {
    return drawn(20, 24, [=](cairo_t* cr) {
        cairo_move_to(cr, 4, 0);
        cairo_line_to(cr, 10, 12);
        cairo_line_to(cr, 16, 0);
        strokeColour(cr, palette::outline, 5);
        // The first stroke used up the path, so the ribbon is laid out again. The narrower stroke
        // leaves one pixel of dark edge on each side.
        cairo_move_to(cr, 4, 0);
        cairo_line_to(cr, 10, 12);
        cairo_line_to(cr, 16, 0);
        strokeColour(cr, ribbon, 3);
        // The disc covers the ribbon's point: it spans y 9 to 23, and the ribbon turns at 12.
        cairo_arc(cr, 10, 16, 7, 0, 2 * M_PI);
        strokeOutline(cr, 1.2, true);
        fillLit(cr, metal, 3, 9, 14, 14, false);
        starPath(cr, 10, 16, 4, 1.8, 5);
        setColour(cr, darker(metal, 0.4));
        cairo_fill(cr);
    });
}

} // namespace

// Lists every picture with its file, size and painter. The sizes have to agree with what the
// painters return, so those given as plain numbers must be changed in both places.
void addJourneyRecipes(std::vector<Recipe>& recipes) {
    Family family(recipes, "journey", 6);
    family.source("navscreen.jpg", "journey map through the Lands of Arcane", 800, 600,
                  [] { return map().painted(); });
    family.source("navscreen\\play_but_hilight.jpg", "Play button hovered", 166, 75,
                  [] { return map().overlay(320, 515, 166, 75, [](cairo_t* cr) { playButton(cr, true); }); });
    // The 130 by 74 given here matches the overlay cut inside difficultyHighlight.
    family.source("navscreen\\diff_level_hilight.jp2", "difficulty button hovered", 130, 74,
                  difficultyHighlight);
    family.source("navscreen\\diff_level_2.jp2", "shown-difficulty mark II", markW, markH,
                  [] { return difficultyMark(2); });
    family.source("navscreen\\diff_level_3.jp2", "shown-difficulty mark III", markW, markH,
                  [] { return difficultyMark(3); });
    // The picture and its mask are registered together with a single painter behind both, so the
    // two outlines cannot drift apart.
    family.sourceMasked("navscreen\\but_main_map.jp2", "navscreen\\but_alpha.jp2",
                        "small button plate, reading \"Map\"", 138, 40, Shared<Bitmap>(smallButtonBase),
                        rgb(palette::outline));
    family.source("navscreen\\but_study.jp2", "\"Study\" label", 73, 24,
                  [] { return buttonLabel(73, "Study"); });
    family.source("navscreen\\but_menu.jp2", "\"Menu\" label", 64, 24,
                  [] { return buttonLabel(64, "Menu"); });
    family.source("navscreen\\but_songs.jp2", "\"Songs\" label", 72, 24,
                  [] { return buttonLabel(72, "Songs"); });
    // The closure takes a copy of the caption, so it does not depend on the loop variable.
    for (const Caption& caption : captions)
        family.source("navscreen\\st_" + std::to_string(caption.number) + ".jp2", "stage caption",
                      caption.width, 25, [caption] { return stageCaption(caption); });
    family.sourceMasked("navscreen\\map_icon.jp2", "navscreen\\map_icon_a.jp2",
                        "the wanderer's marker on the map", 34, 38, Shared<Bitmap>(mapIcon),
                        rgb(palette::outline));
    family.sourceMasked("navscreen\\zwis.jpg", "navscreen\\zwis_a.jp2", "notice ornament", 60, 40,
                        Shared<Bitmap>(flourish), rgb(palette::outline));
    family.sourceMasked("navscreen\\freeplay.jp2", "navscreen\\freeplay_a.jp2",
                        "free-play banner over a hill", 120, 50, Shared<Bitmap>(freePlayFlag),
                        rgb(palette::outline));
    family.data("data\\navscreen\\dot.png", Kind::PngRgba, "level not yet done", 14, 14,
                [] { return dot(false); });
    family.data("data\\navscreen\\dot_red.png", Kind::PngRgba, "level done", 14, 14,
                [] { return dot(true); });
    family.data("data\\navscreen\\dot_small.png", Kind::PngRgba, "path dot between done levels", 7, 7,
                smallDot);
    // File numbers go up in twos, from 0000 to 0018, while the painter receives the plain frame
    // number from 0 to 9.
    for (int frame = 0; frame < 10; ++frame) {
        char name[64];
        // snprintf cuts the name to the buffer's size, and the names built here are far shorter
        // than 64 characters.
        std::snprintf(name, sizeof name, "data\\flag_anim\\flag_anim%04d.png", frame * 2);
        family.data(name, Kind::PngRgba, "stage flag waving", 24, 18, [frame] { return flagFrame(frame); });
    }
    family.source("navscreen\\pview.jpg", "the player's study", mapW, mapH, [] { return study().painted(); });
    // Capturing by reference holds here because the table is a constant of the whole program, so t
    // still refers to a live entry whenever the painter is called.
    for (const Trophy& t : trophies)
        family.source("navscreen\\t" + std::to_string(t.number) + ".jpg", "trophy on the study's shelf", t.w,
                      t.h, [&t] { return trophy(t); });
    // Both medals share one drawing and differ in the colours of the metal and the ribbon.
    family.data("data\\navscreen\\silvermedal.png", Kind::PngRgba, "silver medal", 20, 24,
                [] { return medal(hex(0xd8dce4), palette::teal); });
    family.data("data\\navscreen\\goldmedal.png", Kind::PngRgba, "gold medal", 20, 24,
                [] { return medal(palette::gold, palette::rose); });
}
