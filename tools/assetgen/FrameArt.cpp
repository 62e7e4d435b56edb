// The dialogs' decorations: the gilded frame and its tiled texture, buttons, check boxes, slider and
// knobs, the small pictures the notices show, the in-game menu's captions and
// the profile list box.
#include "tools/assetgen/Families.h"
#include "tools/assetgen/Imp.h"
#include "tools/assetgen/Style.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

using namespace style;

namespace {

// The frame is drawn whole for a box of two columns and two rows and cut into its pieces, so corners
// and sides meet exactly. Sides repeat every 64 px across and 55 px down after the corners.
constexpr int ringColumns = 2;
constexpr int ringRows = 2;
// The 119 is the two corner widths, 58 + 61, and the 138 below is the two corner heights, 76 + 62,
// so the drawing is 247 by 248 pixels. The sums are written as plain numbers, so a changed corner
// or side length must be changed here too, or the pieces no longer meet.
constexpr int ringW = 64 * ringColumns + 119;
constexpr int ringH = 55 * ringRows + 138;
constexpr int cornerLeftW = 58;
constexpr int cornerRightW = 61;
constexpr int cornerTopH = 76;
constexpr int cornerBottomH = 62;
constexpr int sideAcross = 64;
constexpr int sideDown = 55;
// Band widths of the gilded moulding; the light comes from the upper left, so the frame's shadow falls
// on the texture inside its left and top edges.
constexpr double bandLeft = 22;
constexpr double bandTop = 34;
constexpr double bandRight = 18;
constexpr double bandBottom = 24;
// The side pieces are cut just deep enough for band and shadow together: the top edge keeps 40
// rows for 34 + 5.5 = 39.5, the left edge 30 columns for 22 + 5.5 = 27.5. A deeper shadow needs
// larger cuts in addFramePieces, or it ends in a hard line.
constexpr double shadowDepth = 5.5;

const Colour frameGold = palette::gold;
const Colour buttonGreen = hex(0x1f6a52);

// Leaves the closed shape as the current path and paints nothing, so the caller strokes or fills
// it next. The new path at the start drops anything an earlier step left behind, which would
// otherwise be painted along with it.
void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    cairo_new_path(cr);
    for (const auto& [x, y] : points)
        cairo_line_to(cr, x, y);
    cairo_close_path(cr);
}

// One side of the moulding as a mitred trapezoid, shaded across the band from its outer edge inward.
void mouldingSide(cairo_t* cr, std::initializer_list<std::pair<double, double>> outline, double x0, double y0,
                  double x1, double y1, double light) {
    polygon(cr, outline);
    // The sign of light picks the tint and its size the amount: 0.35 for the top side leans toward
    // pale gold, -0.45 for the bottom toward dark gold. Zero takes the dark branch with an amount
    // of 0.
    const Colour base = mix(frameGold, light > 0 ? palette::paleGold : palette::darkGold, std::abs(light));
    // The stops are fractions of the way from outer to inner edge, so the 34-pixel top band and
    // the 18-pixel right band show the same profile of ridges, merely stretched or squeezed.
    fillLinear(cr, x0, y0, x1, y1,
               {{0.0, palette::darkGold},
                {0.12, lighter(base, 0.35)},
                {0.35, base},
                {0.62, darker(base, 0.25)},
                {0.78, lighter(base, 0.15)},
                {1.0, palette::darkGold}},
               false);
}

// Neighbouring sides share the slanted edge from an outer corner of the drawing to the matching
// inner corner, such as (0, 0) to (22, 34) at the upper left, so the four trapezoids close the
// ring without overlapping. The strip, lip and outline go on afterwards because they cross those
// mitres.
void paintMoulding(cairo_t* cr) {
    const double w = ringW;
    const double h = ringH;
    const double il = bandLeft, it = bandTop, ir = w - bandRight, ib = h - bandBottom;
    mouldingSide(cr, {{0, 0}, {w, 0}, {ir, it}, {il, it}}, 0, 0, 0, it, 0.35);
    mouldingSide(cr, {{0, 0}, {il, it}, {il, ib}, {0, h}}, 0, 0, il, 0, 0.2);
    mouldingSide(cr, {{w, 0}, {w, h}, {ir, ib}, {ir, it}}, w, 0, ir, 0, -0.35);
    mouldingSide(cr, {{0, h}, {il, ib}, {ir, ib}, {w, h}}, 0, h, 0, ib, -0.45);
    // The title strip: a dark inlay across the top band where the dialog's title is written.
    cairo_rectangle(cr, 0, 7, w, 22);
    // The strip covers rows 7 to 29 of the 34-row top band and runs the full width, over the
    // mitres too. Its colour changes only downward, so the tiled top edge and both top corners
    // join without a step.
    fillVertical(cr, palette::night, palette::indigo, 7, 29, false);
    for (const double y : {6.5, 29.5}) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        strokeColour(cr, palette::paleGold, 1.2, 0.9);
    }
    // A fine inner lip and the outline round the whole band.
    cairo_rectangle(cr, il - 0.5, it - 0.5, ir - il + 1, ib - it + 1);
    strokeColour(cr, palette::outline, 1.5, 0.9);
    // The half-pixel inset puts the middle of the stroke on the middle of the outermost pixels.
    // Drawn along the very edge, half of the line would fall outside the picture.
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    strokeColour(cr, palette::outline, 1.5);
}

// Both strips fade from 0.55 black at the moulding's inner edge to nothing 5.5 pixels further in.
// They overlap in the upper left corner, where the darkness adds up to about 0.8 (1 - 0.45 *
// 0.45). The rest of the inside stays transparent, so the tiled texture can show through.
void paintInnerShadow(cairo_t* cr) {
    const double il = bandLeft, it = bandTop, ir = ringW - bandRight, ib = ringH - bandBottom;
    cairo_rectangle(cr, il, it, shadowDepth, ib - it);
    fillLinear(cr, il, 0, il + shadowDepth, 0, {{0, palette::black, 0.55}, {1, palette::black, 0}}, false);
    cairo_rectangle(cr, il, it, ir - il, shadowDepth);
    fillLinear(cr, 0, it, 0, it + shadowDepth, {{0, palette::black, 0.55}, {1, palette::black, 0}}, false);
}

// Built from the bottom up: a soft shadow, a gold disc 2.5 wider than r, then the gem 1 narrower
// than r, which leaves a gold rim. The shadow reaches r + 4 to the right and r + 4.5 down, so a
// boss with r = 9 needs 13 and 13.5 free pixels there.
void gemBoss(cairo_t* cr, double cx, double cy, double r, Colour gem) {
    cairo_new_path(cr);
    cairo_arc(cr, cx + 2, cy + 2.5, r + 2, 0, 2 * M_PI);
    setColour(cr, palette::black, 0.35);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r + 2.5, 0, 2 * M_PI);
    // The outline is stroked first and keeps its path for the fill, which then covers the inner
    // half of the line. About half the stated width therefore stays visible, outside the shape.
    // The other drawings here use the same order.
    strokeOutline(cr, 1.5, true);
    fillLit(cr, palette::gold, cx - r - 3, cy - r - 3, 2 * r + 6, 2 * r + 6, false);
    cairo_arc(cr, cx, cy, r - 1, 0, 2 * M_PI);
    strokeColour(cr, palette::darkGold, 1.2, 1, true);
    fillLit(cr, gem, cx - r, cy - r, 2 * r, 2 * r, false);
    shine(cr, cx - r, cy - r, 2 * r, 2 * r, 0.5);
}

// A curled leaf sprig growing from a corner boss along the band.
void sprig(cairo_t* cr, double x, double y, double angle, double length) {
    // The leaf is drawn lying along the x axis and then turned about its root, so the length sets
    // its thickness as well. Rows grow downward, so a positive angle turns clockwise: 1.45 points
    // almost straight down. The restore keeps the turn from reaching whatever is drawn next.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.4, -length * 0.35, length * 0.8, -length * 0.25, length, 0);
    cairo_curve_to(cr, length * 0.8, length * 0.2, length * 0.4, length * 0.25, 0, 0);
    strokeColour(cr, palette::outline, 1.2, 1, true);
    fillLinear(cr, 0, -length * 0.3, 0, length * 0.3, {{0, palette::springLeaf}, {1, palette::moss}}, false);
    cairo_move_to(cr, 1, 0);
    cairo_line_to(cr, length * 0.85, 0);
    strokeColour(cr, palette::moss, 0.8);
    cairo_restore(cr);
}

void stud(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    starPath(cr, cx, cy, r, r * 0.45, 4);
    strokeOutline(cr, 1, true);
    fillLit(cr, palette::paleGold, cx - r, cy - r, 2 * r, 2 * r, false);
}

void paintOrnaments(cairo_t* cr) {
    const double w = ringW;
    const double h = ringH;
    // Studs in the middle of every side piece, so each tile carries one.
    for (int i = 0; i < ringColumns; ++i) {
        // The centre is half a tile past the corner piece: 58 + 32 = 90 for the first column and
        // 154 for the second. Being the same distance into each tile, the stud stays whole when
        // the side is cut and repeated.
        const double cx = cornerLeftW + sideAcross * (i + 0.5);
        stud(cr, cx, h - bandBottom / 2, 5);
        stud(cr, cx, 31.5, 3);
    }
    for (int j = 0; j < ringRows; ++j) {
        const double cy = cornerTopH + sideDown * (j + 0.5);
        stud(cr, bandLeft / 2, cy, 5);
        stud(cr, w - bandRight / 2, cy, 4.5);
    }
    // Corner bosses with their leaves, each within its corner piece.
    struct Corner {
        // The position is the centre of the boss; the two angles, in radians, aim one leaf along
        // the horizontal band and one along the vertical band.
        double x, y, leafAcross, leafDown;
        Colour gem;
    };
    // Each leaf must end inside its corner piece, since a tip that crossed the cut would be
    // repeated by the tiled side. The longest, 30 from x = 14, ends near x = 44 of 58. The right
    // bosses sit 13 pixels from the edge, exactly the room their shadow takes.
    const Corner corners[] = {{14, 18, 0.15, 1.45, palette::teal},
                              {w - 13, 18, M_PI - 0.15, 1.7, palette::teal},
                              {w - 13, h - 14, M_PI + 0.15, -1.7, palette::violet},
                              {14, h - 14, -0.15, -1.45, palette::violet}};
    for (const Corner& corner : corners) {
        // Both leaves come before the boss, whose disc then hides the point where they start.
        sprig(cr, corner.x, corner.y, corner.leafAcross, 30);
        sprig(cr, corner.x, corner.y, corner.leafDown, 28);
        gemBoss(cr, corner.x, corner.y, 9, corner.gem);
    }
}

// The ring is drawn at the first call and kept for the rest of the run, so the eight frame pieces
// are crops of one and the same drawing. The order inside matters: the moulding's lip overlaps the
// start of the shadow, and studs and bosses lie on top of the moulding.
const Bitmap& frameRing() {
    static const Bitmap ring = drawn(ringW, ringH, [](cairo_t* cr) {
        paintInnerShadow(cr);
        paintMoulding(cr);
        paintOrnaments(cr);
    });
    return ring;
}

// The dialog texture: a saturated teal damask that tiles without a seam (motifs wrap at the edges). The
// game turns its hue for some dialogs (the trophy's red, the duel's and the tutorial's boxes); a pixel
// whose turned hue would pass the colour wheel's end keeps its teal, so every colour here shares one
// blue-teal hue, and the turned texture is one colour in quiet shades rather than teal motifs on red.
Bitmap frameBack() {
    // The ground colour is painted once, then the whole pattern nine times, shifted by -64, 0 and
    // 64 both ways. Whatever crosses one edge thus comes in again at the opposite one: the motif
    // at (0, 0) appears as a quarter in each of the four corners. The shift must stay equal to the
    // picture's size.
    return drawn(64, 64, [](cairo_t* cr) {
        setColour(cr, hex(0x0f475c));
        cairo_paint(cr);
        for (int dy = -64; dy <= 64; dy += 64)
            for (int dx = -64; dx <= 64; dx += 64) {
                cairo_save(cr);
                cairo_translate(cr, dx, dy);
                glowSpot(cr, 32, 32, 30, hex(0x1c6480), 0.45);
                for (const auto& [cx, cy] : {std::pair{0.0, 0.0}, {32.0, 32.0}}) {
                    for (int petal = 0; petal < 4; ++petal) {
                        // The four petals point along the diagonals, at 45, 135, 225 and 315
                        // degrees. Their centres lie 6 pixels out and they are 5.5 long either
                        // way, so they run from 0.5 to 11.5 pixels from the motif's centre.
                        const double a = petal * M_PI / 2 + M_PI / 4;
                        cairo_new_path(cr);
                        cairo_save(cr);
                        cairo_translate(cr, cx + 6 * std::cos(a), cy + 6 * std::sin(a));
                        cairo_rotate(cr, a);
                        cairo_scale(cr, 5.5, 2.4);
                        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                        // Cairo turns points into picture coordinates as they are added to the
                        // path, and a restore does not touch the path. The unit circle therefore
                        // stays a turned ellipse, while scale and rotation are gone before the
                        // fill.
                        cairo_restore(cr);
                        setColour(cr, hex(0x2a7c9c), 0.38);
                        cairo_fill(cr);
                    }
                    cairo_arc(cr, cx, cy, 2, 0, 2 * M_PI);
                    setColour(cr, hex(0xa8d4e4), 0.5);
                    cairo_fill(cr);
                }
                // Four faint lines join the middles of the tile's edges into a diamond. They meet
                // the edges at 32 on both sides, so repeated tiles show one continuous lattice.
                for (const auto& [x0, y0, x1, y1] : {std::tuple{0.0, 32.0, 32.0, 0.0},
                                                     {32.0, 64.0, 64.0, 32.0},
                                                     {0.0, 32.0, 32.0, 64.0},
                                                     {32.0, 0.0, 64.0, 32.0}}) {
                    cairo_move_to(cr, x0, y0);
                    cairo_line_to(cr, x1, y1);
                    strokeColour(cr, hex(0x5ca6c4), 0.8, 0.18);
                }
                cairo_restore(cr);
            }
    });
}

// Buttons: a left cap, a middle that repeats and a right cap, cut from one drawn pill.
constexpr int buttonLeftW = 29;
constexpr int buttonTileW = 39;
constexpr int buttonRightW = 28;
constexpr int buttonH = 40;

// Drawn once and cut at columns 29 and 68. The rounded ends must stay outside that middle: the
// plate's left curve ends at 16.5 and its right one begins at 78.5, so the 39 middle columns are
// identical and can repeat for a button of any width.
const Bitmap& buttonPill() {
    static const Bitmap pill = drawn(buttonLeftW + buttonTileW + buttonRightW, buttonH, [](cairo_t* cr) {
        const double w = buttonLeftW + buttonTileW + buttonRightW;
        roundedRect(cr, 3, 5, w - 5, 33, 15);
        setColour(cr, palette::black, 0.4);
        cairo_fill(cr);
        roundedRect(cr, 1.5, 2.5, w - 4, 33, 15);
        strokeOutline(cr, 1.6, true);
        fillVertical(cr, palette::paleGold, palette::darkGold, 2.5, 35.5, false);
        roundedRect(cr, 5, 6, w - 11, 26, 12);
        // This fill keeps its path, since the thin outline after it runs round the same shape.
        fillLinear(cr, 0, 6, 0, 32,
                   {{0, lighter(buttonGreen, 0.25)}, {0.5, buttonGreen}, {1, darker(buttonGreen, 0.5)}},
                   true);
        strokeColour(cr, palette::outline, 1);
        // A glassy shine across the top half, the same along the whole middle so the tiles repeat.
        roundedRect(cr, 9, 8, w - 19, 9, 4.5);
        fillLinear(cr, 0, 8, 0, 17, {{0, palette::white, 0.45}, {1, palette::white, 0.05}}, false);
    });
    return pill;
}

// Check boxes: the empty box is drawn one pixel lower than the ticked one, so the ticked picture holds
// the same box one row down with its tick rising over the top.
void checkBox(cairo_t* cr, double top) {
    // Every row here counts from top, the ends of the gradients included, so the box looks the
    // same pixel for pixel at either height. With top = 0 the shadow ends at row 31.5 of 33, with
    // top = 1 at 32.5 of 34.
    roundedRect(cr, 4.5, top + 5.5, 26, 26, 5);
    setColour(cr, palette::black, 0.4);
    cairo_fill(cr);
    roundedRect(cr, 2.5, top + 3.5, 26, 26, 5);
    strokeOutline(cr, 1.6, true);
    fillVertical(cr, palette::paleGold, palette::darkGold, top + 3.5, top + 29.5, false);
    roundedRect(cr, 6.5, top + 7.5, 18, 18, 3);
    fillLinear(cr, 0, top + 7.5, 0, top + 25.5, {{0, palette::night}, {1, palette::deepTeal}}, true);
    strokeColour(cr, palette::outline, 1);
}

Bitmap emptyCheckBox() {
    return drawn(33, 33, [](cairo_t* cr) { checkBox(cr, 0); });
}

// One row taller than the empty box and drawn with top = 1, which makes up for the list of rows in
// which the two pictures are placed.
Bitmap tickedCheckBox() {
    return drawn(33, 34, [](cairo_t* cr) {
        checkBox(cr, 1);
        glowSpot(cr, 15.5, 18.5, 14, palette::springLeaf, 0.5);
        cairo_new_path(cr);
        // The tick ends on the box's top edge: above it lies the dialog's line before.
        cairo_move_to(cr, 8, 16.5);
        cairo_line_to(cr, 14, 23.5);
        cairo_curve_to(cr, 17.5, 15, 21.5, 10.5, 28, 7.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Three strokes run along one path from wide to narrow, so each leaves a border of the one
        // before it. The first two keep the path for the next. The round cap adds 3.25 pixels, so
        // the outline's highest point is row 4.25, level with the box's edge at 4.5.
        strokeColour(cr, palette::outline, 6.5, 1, true);
        strokeColour(cr, palette::leaf, 4, 1, true);
        strokeColour(cr, palette::springLeaf, 1.6);
    });
}

// The knob's shape, shared by its resting and pressed pictures through one mask.
void knobShape(cairo_t* cr) {
    cairo_arc(cr, 15, 15, 13.5, 0, 2 * M_PI);
    setColour(cr, palette::outline);
    cairo_fill(cr);
}

// The plain disc goes down first and decides the transparency for good; the colours are then laid
// within it. The 12.3 radius of the gold leaves 1.2 pixels of the dark disc as a rim.
Bitmap knob(bool pressed) {
    return drawn(30, 30, [pressed](cairo_t* cr) {
        knobShape(cr);
        // With this operator cairo paints only where the picture already has cover and leaves that
        // cover unchanged. Glow and shine cannot spill past the disc, so resting and pressed knob
        // keep the very outline that knobMask draws. With the default operator the shared mask
        // could stop fitting.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_arc(cr, 15, 15, 12.3, 0, 2 * M_PI);
        fillLit(cr, pressed ? palette::emberGold : palette::gold, 2, 2, 26, 26, false);
        cairo_arc(cr, 15, 15, 7.5, 0, 2 * M_PI);
        strokeColour(cr, palette::darkGold, 1.2, 1, true);
        fillLit(cr, pressed ? palette::wispCyan : palette::teal, 7, 7, 16, 16, false);
        if (pressed)
            glowSpot(cr, 15, 15, 11, palette::white, 0.55);
        shine(cr, 3, 3, 24, 24, 0.45);
    });
}

Bitmap knobMask() {
    return drawn(30, 30, knobShape);
}

// The end stars come first because the rail, starting at 16.5, covers the part of the left star's
// reach that goes to 17.5. The rail is dark above and pale below, the reverse of the button's rim,
// so the groove looks sunk.
Bitmap sliderTrack() {
    return drawn(230, 28, [](cairo_t* cr) {
        for (const double x : {9.0, 221.0}) {
            cairo_new_path(cr);
            starPath(cr, x, 14, 8.5, 3.5, 4);
            strokeOutline(cr, 1.2, true);
            fillLit(cr, palette::gold, x - 9, 5, 18, 18, false);
        }
        roundedRect(cr, 16.5, 8.5, 197, 11, 5.5);
        strokeOutline(cr, 1.6, true);
        fillVertical(cr, palette::darkGold, palette::paleGold, 8.5, 19.5, false);
        roundedRect(cr, 19.5, 11, 191, 6, 3);
        fillVertical(cr, palette::night, palette::deepTeal, 11, 17, false);
        for (int i = 1; i < 10; ++i) {
            // Nine dots, 19.4 apart, run from 37.4 to 192.6. Their middle is 115, the centre of
            // the 230-pixel track, so a new spacing needs a new starting offset as well.
            const double x = 18 + i * 19.4;
            cairo_arc(cr, x, 14, 1.1, 0, 2 * M_PI);
            setColour(cr, palette::paleTeal, 0.6);
            cairo_fill(cr);
        }
    });
}

// The imp's head as the dialogs show him beside their words: his resting head from the board, scaled
// down whole and centred.
Bitmap impHead() {
    return drawn(72, 80, [](cairo_t* cr) {
        // The smaller of the two ratios is used, so the head fits both ways without being
        // stretched, and the other direction may keep a clear margin.
        const double scale = std::min(72 / imp::headWidth, 80 / imp::headHeight);
        // Cairo applies the last transform to the points first: the head's centre is moved to the
        // origin, scaled there, and then set down at (36, 40), the middle of the picture. In
        // another order the offset would be scaled wrongly.
        cairo_translate(cr, 36, 40);
        cairo_scale(cr, scale, scale);
        cairo_translate(cr, -(imp::headLeft + imp::headWidth / 2), -(imp::headTop + imp::headHeight / 2));
        imp::paintRestingHead(cr);
    });
}

// The journey map's buttons in small, as the first-visit notice points to them: gold plates with a
// teal face and gold lettering.
void mapButton(cairo_t* cr, double w, double h, double radius, Colour face) {
    // The shadow lies 2 to the right and 3 below the plate, which stops 2 pixels short of the
    // right edge to leave room for it. The face is inset by 4 more and its corners are 3 tighter,
    // so radius must be larger than 3.
    roundedRect(cr, 3, 4, w - 3, h - 3, radius);
    setColour(cr, palette::black, 0.35);
    cairo_fill(cr);
    roundedRect(cr, 1, 1, w - 3, h - 3, radius);
    strokeOutline(cr, 1.8, true);
    fillVertical(cr, lighter(palette::gold, 0.1), palette::darkGold, 1, h - 2, false);
    roundedRect(cr, 5, 5, w - 11, h - 11, radius - 3);
    fillVertical(cr, lighter(face, 0.1), darker(face, 0.45), 5, h - 6, true);
    strokeColour(cr, palette::outline, 1.2);
}

Bitmap smallPlayButton() {
    return drawn(86, 60, [](cairo_t* cr) {
        mapButton(cr, 86, 60, 20, hex(0x1a5a52));
        Lettering look;
        look.size = 24;
        look.edgeWidth = 2.6;
        // The plate runs from 1 to 84, so the word is centred near 42 and not on the picture's
        // middle at 43. The Study button does the same with 39 in a width of 80.
        letterCentred(cr, look, "Play", 42, 38);
    });
}

Bitmap smallStudyButton() {
    return drawn(80, 44, [](cairo_t* cr) {
        mapButton(cr, 80, 44, 13, hex(0x184a44));
        Lettering look;
        look.size = 16;
        look.edgeWidth = 2.2;
        letterCentred(cr, look, "Study", 39, 27);
    });
}

Bitmap jesterCap() {
    return drawn(32, 32, [](cairo_t* cr) {
        const Colour points[] = {palette::rose, palette::teal, palette::violet};
        const double tips[][2] = {{4, 7}, {16, 2}, {28, 7}};
        // The three points share the base from 9 to 23 and are painted left to right, each over
        // the one before. The gold band then hides the base, and the bells go on last so that they
        // cover the tips.
        for (int i = 0; i < 3; ++i) {
            polygon(cr, {{9, 24}, {tips[i][0], tips[i][1]}, {23, 24}});
            strokeOutline(cr, 1.2, true);
            fillLit(cr, points[i], 2, 2, 28, 22, false);
        }
        roundedRect(cr, 6, 22, 20, 7, 3);
        strokeOutline(cr, 1.2, true);
        fillLit(cr, palette::gold, 6, 22, 20, 7, false);
        for (const auto& tip : tips) {
            cairo_arc(cr, tip[0], tip[1] + 1, 2.6, 0, 2 * M_PI);
            strokeOutline(cr, 1, true);
            fillLit(cr, palette::emberGold, tip[0] - 3, tip[1] - 2, 6, 6, false);
        }
    });
}

Bitmap questionMark() {
    return drawn(40, 60, [](cairo_t* cr) {
        glowSpot(cr, 20, 28, 22, palette::emberGold, 0.35);
        Lettering look;
        look.size = 50;
        look.edgeWidth = 3;
        letterCentred(cr, look, "?", 20, 51);
    });
}

Bitmap menuCaption(int w, int h, const std::string& text) {
    return drawn(w, h, [=](cairo_t* cr) {
        Lettering look;
        look.size = 17;
        look.edgeWidth = 2.6;
        letterCentred(cr, look, text, w / 2.0, h - 8);
    });
}

// The profile list box, drawn whole around the list's origin and cut into the pieces the list
// assembles: rounded gold rods above, below and left, the scroll rail on the right.
constexpr int listX = 32; // the list's origin inside the drawing
// From left to right: 32 pixels before the list's origin, the 472-pixel list, 32 for the scroll
// rail, and 4 spare. The rail thus begins at column 504.
constexpr int listW = 472 + 32 + 32 + 4;
constexpr int listH = 320;
constexpr double rodTop = 17;
constexpr double rodBottom = 302;
constexpr double rodLeft = 15;
constexpr double railX = listX + 472;

// Draws along one axis only: equal y values mean a level rod, anything else an upright one at x0.
// The exact comparison works because callers pass the same value twice. The end must not come
// before the start, as the length is a plain difference.
void rod(cairo_t* cr, double x0, double y0, double x1, double y1, double thickness) {
    const bool across = y0 == y1;
    cairo_new_path(cr);
    if (across)
        cairo_rectangle(cr, x0, y0 - thickness / 2, x1 - x0, thickness);
    else
        cairo_rectangle(cr, x0 - thickness / 2, y0, thickness, y1 - y0);
    const Stop stops[] = {
        {0, palette::darkGold}, {0.3, palette::paleGold}, {0.6, palette::gold}, {1, palette::darkGold}};
    if (across)
        fillLinear(cr, 0, y0 - thickness / 2, 0, y0 + thickness / 2, {stops[0], stops[1], stops[2], stops[3]},
                   false);
    else
        fillLinear(cr, x0 - thickness / 2, 0, x0 + thickness / 2, 0, {stops[0], stops[1], stops[2], stops[3]},
                   false);
    // The edge lines lie half a pixel inside the rod, so they do not make it thicker. For the top
    // rod, 12 thick around row 17, they run at 11.5 and 22.5 and each fills one whole row.
    for (const double edge : {-thickness / 2 + 0.5, thickness / 2 - 0.5}) {
        if (across) {
            cairo_move_to(cr, x0, y0 + edge);
            cairo_line_to(cr, x1, y0 + edge);
        } else {
            cairo_move_to(cr, x0 + edge, y0);
            cairo_line_to(cr, x0 + edge, y1);
        }
        strokeColour(cr, palette::outline, 1);
    }
}

// The shading runs across the rail and nothing changes down its length between rows 20 and 292.
// That lets the slice from row 100 to 131 repeat for any height and join both corner pieces.
void paintRail(cairo_t* cr) {
    cairo_rectangle(cr, railX + 1, 10, 30, rodBottom - 10);
    fillLinear(cr, railX + 1, 0, railX + 31, 0,
               {{0, palette::darkGold},
                {0.12, palette::gold},
                {0.2, palette::night},
                {0.8, palette::deepTeal},
                {0.88, palette::gold},
                {1, palette::darkGold}},
               false);
    for (const double x : {railX + 1.5, railX + 30.5}) {
        cairo_move_to(cr, x, 10);
        cairo_line_to(cr, x, rodBottom);
        strokeColour(cr, palette::outline, 1);
    }
    cairo_move_to(cr, railX + 16, 20);
    cairo_line_to(cr, railX + 16, rodBottom - 10);
    strokeColour(cr, palette::paleTeal, 1, 0.35);
}

const Bitmap& listFrame() {
    static const Bitmap frame = drawn(listW, listH, [](cairo_t* cr) {
        // Rods and rail come before the caps. The level rods run 4 pixels in under the rail, and
        // the caps with their gems then cover the joints.
        rod(cr, rodLeft, rodTop, rodLeft, rodBottom, 9);
        rod(cr, listX - 4, rodTop, railX + 4, rodTop, 12);
        rod(cr, listX - 4, rodBottom, railX + 4, rodBottom, 12);
        paintRail(cr);
        // The rail's caps, where the rods meet it.
        for (const double y : {rodTop, rodBottom}) {
            roundedRect(cr, railX + 0.5, y - 9, 31, 18, 6);
            strokeOutline(cr, 1.4, true);
            fillLit(cr, palette::gold, railX, y - 9, 32, 18, false);
            gemBoss(cr, railX + 16, y, 5.5, y == rodTop ? palette::teal : palette::violet);
        }
    });
    return frame;
}

// The list's left corners: gem knobs where the left rod meets the top and bottom rods; the top one
// runs the rod downward only and leaves its last row clear (the list puts it back one row higher).
Bitmap listCorner(double rodY, bool rodBelow, Colour gem) {
    // These corners are drawn afresh and not cut from listFrame, because the rod must stop at the
    // knob on one side. The top corner uses row 17, as in the whole drawing; the bottom one uses
    // 302 - 287 = 15, as if its picture began at row 287. The boss goes last to hide the joint.
    return drawn(32, 32, [=](cairo_t* cr) {
        const double cy = rodY;
        rod(cr, rodLeft, rodBelow ? cy : 1.0, rodLeft, rodBelow ? 31.0 : cy, 9);
        rod(cr, rodLeft, cy, 32, cy, 12);
        gemBoss(cr, rodLeft + 0.5, cy, 7.5, gem);
    });
}

// The scroll arrows: a gold triangle on a dark round button; dimmed when the list cannot move, and a
// smaller lit triangle while pressed.
Bitmap listArrow(bool up, bool disabled) {
    return drawn(30, 35, [=](cairo_t* cr) {
        roundedRect(cr, 2.5, 3.5, 25, 28, 8);
        strokeOutline(cr, 1.4, true);
        fillVertical(cr, disabled ? hex(0x555860) : palette::gold,
                     disabled ? hex(0x2a2c30) : palette::darkGold, 3.5, 31.5, false);
        roundedRect(cr, 5.5, 6.5, 19, 22, 6);
        fillVertical(cr, palette::night, disabled ? hex(0x1a1c22) : palette::deepTeal, 6.5, 28.5, false);
        // Both directions mirror each other about row 17.5, the middle of the plate: 35 - 10 = 25
        // for the tip and 35 - 24 = 11 for the base. Move them in pairs to keep the two arrows
        // matched.
        const double tip = up ? 10 : 25;
        const double base = up ? 24 : 11;
        polygon(cr, {{15, tip}, {23, base}, {7, base}});
        strokeOutline(cr, 1.2, true);
        if (disabled)
            setColour(cr, hex(0x6a6e78));
        else
            fillLit(cr, palette::paleGold, 7, 9, 16, 16, false);
        // The dimmed branch has only chosen a colour, so this fill is what paints its triangle.
        cairo_fill(cr);
    });
}

// Pressed, the button sits lower and to the right, its triangle lit.
Bitmap pressedListArrow(bool up) {
    return drawn(24, 30, [up](cairo_t* cr) {
        roundedRect(cr, 0.5, 0.5, 23, 29, 7);
        strokeOutline(cr, 1.4, true);
        // The rim's gradient is turned round against listArrow, dark above and gold below, so the
        // button reads as pushed in. The picture is cropped to the plate, 24 by 30 instead of 30
        // by 35.
        fillVertical(cr, palette::darkGold, palette::gold, 0.5, 29.5, false);
        roundedRect(cr, 3.5, 3.5, 17, 23, 5);
        fillVertical(cr, palette::deepTeal, palette::teal, 3.5, 26.5, false);
        glowSpot(cr, 12, 15, 11, palette::wispCyan, 0.45);
        const double tip = up ? 8 : 22;
        const double base = up ? 21 : 9;
        polygon(cr, {{12, tip}, {19, base}, {5, base}});
        strokeOutline(cr, 1.2, true);
        fillLit(cr, palette::emberGold, 5, 7, 14, 16, false);
    });
}

// Takes the function that gives the whole drawing, not the drawing itself, so nothing is painted
// until a piece is asked for. The lambda copies the pointer and the numbers and can outlive this
// call. The first request draws the whole, and later ones reuse it.
Shared<Bitmap> cut(const Bitmap& (*whole)(), int x, int y, int w, int h) {
    return Shared<Bitmap>([=] { return crop(whole(), x, y, w, h); });
}

void addFramePieces(Family& family) {
    // The JP2 files hold red, green and blue without transparency, so a shaped picture is written
    // as a colour file and a second one ending in _a. This is the colour handed along for the
    // ground behind the picture; taking the outline's own colour keeps soft edges from showing a
    // foreign fringe.
    const uint32_t fill = rgb(palette::outline);
    // The texture is opaque all over, so it is the one frame picture registered without a mask.
    family.source("frame\\frame_back.jp2", "dialog background texture, tiled", 64, 64, frameBack);
    struct Piece {
        const char* name;
        const char* role;
        int x, y, w, h;
    };
    // Positions are pixels in the ring drawing; the bottom right corner, for instance, starts at
    // (247 - 61, 248 - 62) = (186, 186). Sides are taken from the first column and row after the
    // corner. Top and left are cut deeper than their bands to take in the shadow, right and bottom
    // carry none.
    const Piece pieces[] = {
        {"FrameCorner0", "dialog frame corner, top left", 0, 0, cornerLeftW, cornerTopH},
        {"FrameCorner1", "dialog frame corner, top right", ringW - cornerRightW, 0, cornerRightW, cornerTopH},
        {"FrameCorner2", "dialog frame corner, bottom right", ringW - cornerRightW, ringH - cornerBottomH,
         cornerRightW, cornerBottomH},
        {"FrameCorner3", "dialog frame corner, bottom left", 0, ringH - cornerBottomH, cornerLeftW,
         cornerBottomH},
        {"FrameSides0", "dialog frame top edge, tiled across", cornerLeftW, 0, sideAcross, 40},
        {"FrameSides1", "dialog frame right edge, tiled down", ringW - 20, cornerTopH, 20, sideDown},
        {"FrameSides2", "dialog frame bottom edge, tiled across", cornerLeftW, ringH - 26, sideAcross, 26},
        {"FrameSides3", "dialog frame left edge, tiled down", 0, cornerTopH, 30, sideDown},
    };
    for (const Piece& piece : pieces)
        family.sourceMasked(std::string("frame\\") + piece.name + ".jp2",
                            std::string("frame\\") + piece.name + "_a.jp2", piece.role, piece.w, piece.h,
                            cut(frameRing, piece.x, piece.y, piece.w, piece.h), fill);
    family.sourceMasked("frame\\GUI_button_left.jp2", "frame\\GUI_button_left_a.jp2", "button left cap",
                        buttonLeftW, buttonH, cut(buttonPill, 0, 0, buttonLeftW, buttonH), fill);
    family.sourceMasked("frame\\GUI_button_tile.jp2", "frame\\GUI_button_tile_a.jp2", "button middle, tiled",
                        buttonTileW, buttonH, cut(buttonPill, buttonLeftW, 0, buttonTileW, buttonH), fill);
    // The right cap starts at 29 + 39 = 68, where the middle ends, so the three cuts together use
    // up the pill's 96 columns with no gap or overlap.
    family.sourceMasked("frame\\GUI_button_right.jp2", "frame\\GUI_button_right_a.jp2", "button right cap",
                        buttonRightW, buttonH,
                        cut(buttonPill, buttonLeftW + buttonTileW, 0, buttonRightW, buttonH), fill);
}

void addControls(Family& family) {
    const uint32_t fill = rgb(palette::outline);
    // Sizes are stated here and again in the drawing function, such as 33 by 34 for the ticked
    // box. Change both together.
    family.sourceMasked("frame\\GUI_checkbox_false.jp2", "frame\\GUI_checkbox_false_a.jp2", "empty check box",
                        33, 33, Shared<Bitmap>(emptyCheckBox), fill);
    family.sourceMasked("frame\\GUI_checkbox_true.jp2", "frame\\GUI_checkbox_true_a.jp2", "ticked check box",
                        33, 34, Shared<Bitmap>(tickedCheckBox), fill);
    // The two knobs are registered as plain colour pictures, with the ground colour put in by
    // hand, because they share the single mask below. Giving each its own mask through
    // sourceMasked would write a second one.
    family.source("frame\\GUI_dot.jp2", "slider knob", 30, 30,
                  [fill] { return colourOnFill(knob(false), fill); });
    family.source("frame\\GUI_dot_action.jp2", "slider knob held", 30, 30,
                  [fill] { return colourOnFill(knob(true), fill); });
    family.source("frame\\GUI_dot_a.jp2", "mask shared by the slider knobs", 30, 30,
                  [] { return alphaAsGrey(knobMask()); });
    family.sourceMasked("frame\\GUI_slider.jp2", "frame\\GUI_slider_a.jp2", "volume and speed slider track",
                        230, 28, Shared<Bitmap>(sliderTrack), fill);
    family.sourceMasked("frame\\cho_head.jp2", "frame\\cho_head_a.jp2", "the imp's friendly head", 72, 80,
                        Shared<Bitmap>(impHead), fill);
    family.sourceMasked("frame\\nav_play.jp2", "frame\\nav_play_a.jp2", "the map's Play button in small", 86,
                        60, Shared<Bitmap>(smallPlayButton), fill);
    family.sourceMasked("frame\\nav_study.jp2", "frame\\nav_study_a.jp2", "the map's Study button in small",
                        80, 44, Shared<Bitmap>(smallStudyButton), fill);
    family.sourceMasked("frame\\nav_jest.jp2", "frame\\nav_jest_a.jp2", "jester-cap button", 32, 32,
                        Shared<Bitmap>(jesterCap), fill);
    family.sourceMasked("frame\\qmark.jp2", "frame\\qmark_a.jp2", "question mark of the leave dialog", 40, 60,
                        Shared<Bitmap>(questionMark), fill);
    struct Caption {
        const char* name;
        const char* text;
        int width;
    };
    constexpr Caption captions[] = {{"opt", "Options", 150},
                                    {"rul", "Rules", 150},
                                    {"lg", "Leave game", 150},
                                    {"rtg", "Return to game", 190}};
    // Each caption yields a pair of files, such as opt.jp2 and opt_a.jp2. The lambda copies the
    // entry since it may run after the local table is gone; the text it points to is a string
    // literal and lasts for the whole run.
    for (const Caption& caption : captions)
        family.sourceMasked(
            std::string("buttons\\") + caption.name + ".jp2",
            std::string("buttons\\") + caption.name + "_a.jp2",
            std::string("in-game menu caption \"") + caption.text + "\"", caption.width, 28,
            Shared<Bitmap>([caption] { return menuCaption(caption.width, 28, caption.text); }), fill);
}

void addListBox(Family& family) {
    const uint32_t fill = rgb(palette::outline);
    struct Piece {
        const char* name;
        const char* role;
        int x, y, w, h;
    };
    // The edge piece takes rows 10 to 24, which hold the 12-pixel top rod at 11 to 23. It serves
    // above and below because both rods are shaded alike. The lower corner ends at row 312, just
    // where the shadow of its gem does.
    const Piece pieces[] = {
        {"pf1", "profile list edge, above and below", listX, 10, 118, 14},
        {"pf2", "profile list corner, top right", static_cast<int>(railX), 1, 32, 57},
        {"pf3", "profile list scroll rail", static_cast<int>(railX), 100, 32, 31},
        {"pf4", "profile list corner, bottom right", static_cast<int>(railX), 258, 32, 54},
    };
    for (const Piece& piece : pieces)
        family.sourceMasked(std::string("pframe\\") + piece.name + ".jp2",
                            std::string("pframe\\") + piece.name + "_a.jp2", piece.role, piece.w, piece.h,
                            cut(listFrame, piece.x, piece.y, piece.w, piece.h), fill);
    family.sourceMasked("pframe\\pf0.jp2", "pframe\\pf0_a.jp2", "profile list corner, top left", 32, 32,
                        Shared<Bitmap>([] { return listCorner(rodTop, true, palette::teal); }), fill);
    family.sourceMasked("pframe\\pf5.jp2", "pframe\\pf5_a.jp2", "profile list corner, bottom left", 32, 32,
                        Shared<Bitmap>([] { return listCorner(rodBottom - 287, false, palette::violet); }),
                        fill);
    // The PNG pieces carry their own transparency, so they need no second file. Columns 10 to 20
    // hold the left rod, which spans 10.5 to 19.5, and the 50 rows lie well clear of both ends, so
    // the piece can repeat.
    family.data("data\\pframe\\pf6.png", Kind::PngRgba, "profile list edge, left", 10, 50,
                [] { return crop(listFrame(), 10, 100, 10, 50); });
    // In listArrow the first flag means up and the second unavailable. The file numbers do not
    // follow that order: 7 and 9 are the usable arrows, 11 and 12 the dimmed ones, 8 and 10 the
    // pressed ones.
    family.data("data\\pframe\\pf7.png", Kind::PngRgba, "profile list up arrow", 30, 35,
                [] { return listArrow(true, false); });
    family.data("data\\pframe\\pf11.png", Kind::PngRgba, "profile list up arrow, unavailable", 30, 35,
                [] { return listArrow(true, true); });
    family.data("data\\pframe\\pf9.png", Kind::PngRgba, "profile list down arrow", 30, 35,
                [] { return listArrow(false, false); });
    family.data("data\\pframe\\pf12.png", Kind::PngRgba, "profile list down arrow, unavailable", 30, 35,
                [] { return listArrow(false, true); });
    family.sourceMasked("pframe\\pf8.jp2", "pframe\\pf8_a.jp2", "profile list up arrow, pressed", 24, 30,
                        Shared<Bitmap>([] { return pressedListArrow(true); }), fill);
    family.sourceMasked("pframe\\pf10.jp2", "pframe\\pf10_a.jp2", "profile list down arrow, pressed", 24, 30,
                        Shared<Bitmap>([] { return pressedListArrow(false); }), fill);
}

} // namespace

// Appends to the caller's list and hands over functions that draw, not finished pictures. The
// three groups do not depend on one another; their order only decides the order of the recipes.
void addFrameRecipes(std::vector<Recipe>& recipes) {
    Family family(recipes, "frames", 3);
    addFramePieces(family);
    addControls(family);
    addListBox(family);
}
