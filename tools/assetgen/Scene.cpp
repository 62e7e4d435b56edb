/*
 * Paints a full game screen in layers and keeps the finished pictures for reuse. The backdrop
 * covers the whole surface, so it must come first; the bar, panels, meter, staff and book then go
 * over it in the order set by paintScene(). The cached pictures build on one another: painted() is
 * drawn once, decoded() is that picture after a JPEG round trip, and bookFrame(), overlay() and
 * withOpenBook() start from decoded() so that their pieces match it. These caches are function
 * statics made on first call, so none may come to depend on itself.
 */
#include "tools/assetgen/Scene.h"

#include "tools/assetgen/Backdrop.h"
#include "tools/assetgen/Encode.h"
#include "tools/assetgen/Style.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace style;

namespace scene {

namespace {

// A small fixed-seed generator, so the scattered stars and fireflies land the same way every run.
struct Random {
    // The seed sets the whole sequence and each draw moves it on, so adding or removing a draw
    // shifts everything scattered after it from the same generator.
    uint32_t state;
    double next() {
        // Unsigned arithmetic wraps at 32 bits, which the sequence relies on. Dropping the low 8
        // bits leaves 24, and dividing by 2 to the 24th gives a value from 0 up to but not
        // including 1. Seed 7 first becomes 1025555898 and yields about 0.239.
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
};

void sky(cairo_t* cr) {
    // This opaque gradient covers whatever was on the surface, so the sky has to be the first
    // layer.
    cairo_rectangle(cr, 0, 0, width, height);
    const Colour dusk = {palette::indigo.r * 0.7, palette::indigo.g * 0.7, palette::indigo.b * 0.8};
    fillLinear(cr, 0, 0, 0, height, {{0, palette::night}, {0.45, dusk}, {1, palette::deepTeal}}, false);
    glowSpot(cr, 560, 150, 330, palette::teal, 0.35);
    glowSpot(cr, 130, 520, 260, palette::moss, 0.25);
    Random random{7};
    // The stars keep to the top 330 rows, with radii from 0.5 to 1.6 and an alpha between 0.25 and
    // 0.75.
    for (int i = 0; i < 140; ++i) {
        const double x = random.next() * width;
        const double y = random.next() * 330;
        const double r = 0.5 + random.next() * 1.1;
        setColour(cr, mix(palette::paleGold, palette::wispCyan, random.next()), 0.25 + random.next() * 0.5);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// Draws a leaf with its stem at (x, y). The shape is laid out along the positive x axis and then
// turned, so angle 0 points right, -M_PI / 2 up and M_PI left.
void frond(cairo_t* cr, double x, double y, double length, double angle, Colour c, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -length * 0.22, length * 0.7, -length * 0.2, length, 0);
    cairo_curve_to(cr, length * 0.7, length * 0.12, length * 0.3, length * 0.16, 0, 0);
    setColour(cr, c, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

void garden(cairo_t* cr) {
    // Hills of moss along the bottom and dark foliage in the corners, lit by fireflies.
    cairo_move_to(cr, 0, 600);
    cairo_curve_to(cr, 150, 470, 260, 560, 420, 540);
    cairo_curve_to(cr, 560, 520, 700, 560, 800, 500);
    cairo_line_to(cr, 800, 600);
    cairo_close_path(cr);
    fillVertical(cr, darker(palette::moss, 0.35), darker(palette::deepTeal, 0.5), 480, 600, false);
    // One generator feeds the three loops below, so changing the count of the first also moves the
    // side foliage and the fireflies.
    Random random{11};
    // The tufts lean at most 0.8 radians either way from straight up, since the random part is
    // centred on zero before it is scaled.
    for (int i = 0; i < 26; ++i) {
        const double x = random.next() * 800;
        const double y = 560 + random.next() * 40;
        frond(cr, x, y, 30 + random.next() * 40, -M_PI / 2 + (random.next() - 0.5) * 1.6,
              mix(palette::moss, palette::leaf, random.next() * 0.5), 0.45);
    }
    // The right column grows leftward from y 240 to 546, the left one rightward from 330 to 568.
    // Their stems sit on the screen's edges, so no leaf starts in mid-air.
    for (int i = 0; i < 18; ++i) {
        frond(cr, 800, 240 + i * 18, 60 + random.next() * 50, M_PI + (random.next() - 0.5) * 0.9,
              darker(palette::moss, 0.3 + random.next() * 0.3), 0.5);
        frond(cr, 0, 330 + i * 14, 40 + random.next() * 40, (random.next() - 0.5) * 0.9,
              darker(palette::moss, 0.2 + random.next() * 0.3), 0.45);
    }
    for (int i = 0; i < 34; ++i) {
        const double x = random.next() * 800;
        const double y = 60 + random.next() * 520;
        // The sum of the two scaled distances is below 1 inside a diamond around the board. A
        // firefly at (500, 400) gives about 0.73 and is dropped, one at (700, 450) gives about
        // 1.64 and is drawn.
        const bool onBoard = std::fabs(x - 399) / 275 + std::fabs(y - 300) / 275 < 1;
        if (!onBoard)
            glowSpot(cr, x, y, 4 + random.next() * 6,
                     random.next() < 0.5 ? palette::emberGold : palette::wispCyan, 0.5);
    }
}

void diamond(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - ry);
    cairo_line_to(cr, cx + rx, cy);
    cairo_line_to(cr, cx, cy + ry);
    cairo_line_to(cr, cx - rx, cy);
    cairo_close_path(cr);
}

void boardPlate(cairo_t* cr) {
    // Diamonds of shrinking size are stacked: a soft shadow, the frame with its two gold lines,
    // then the dark field. The order matters because each fill covers the middle of what lies
    // under it.
    diamond(cr, 399.5, 300, 274, 274);
    setColour(cr, palette::black, 0.45);
    cairo_fill(cr);
    diamond(cr, 399.5, 300, 268, 268);
    fillVertical(cr, hex(0x173a4a), hex(0x0d2a33), 32, 568, true);
    strokeColour(cr, palette::darkGold, 5);
    diamond(cr, 399.5, 300, 266, 266);
    strokeColour(cr, palette::gold, 1.6);
    diamond(cr, 399.5, 300, 261, 261);
    setColour(cr, hex(0x0b2029));
    cairo_fill(cr);
    // The studs sit on the corners of the 268 diamond, 399.5 and 300 plus or minus 268, so they
    // must move with the frame.
    for (const auto& [x, y] : {std::pair{399.5, 32.0}, {667.5, 300.0}, {399.5, 568.0}, {131.5, 300.0}}) {
        cairo_arc(cr, x, y, 6, 0, 2 * M_PI);
        strokeOutline(cr, 1.5, true);
        fillLit(cr, palette::emberGold, x - 6, y - 6, 12, 12, false);
    }
}

// The scroll's lower right edge runs along the board's upper left edge.
void scrollSheet(cairo_t* cr, double dx, double dy) {
    // The offset lets the same outline serve as shadow and sheet. The sloping edge lies on the
    // line x + y = 441, from (288, 153) to (142, 299), which keeps it parallel to the board's
    // edge.
    cairo_new_path(cr);
    cairo_move_to(cr, 14 + dx, 7 + dy);
    cairo_line_to(cr, 288 + dx, 7 + dy);
    cairo_line_to(cr, 288 + dx, 153 + dy);
    cairo_line_to(cr, 142 + dx, 299 + dy);
    cairo_line_to(cr, 14 + dx, 299 + dy);
    cairo_close_path(cr);
}

void scrollRod(cairo_t* cr, double x0, double x1, double y) {
    roundedRect(cr, x0, y - 6, x1 - x0, 12, 6);
    strokeOutline(cr, 1.5, true);
    fillVertical(cr, lighter(palette::parchmentShade, 0.3), darker(palette::parchmentShade, 0.35), y - 6,
                 y + 6, false);
    for (const double x : {x0, x1}) {
        cairo_arc(cr, x, y, 6.5, 0, 2 * M_PI);
        strokeOutline(cr, 1.5, true);
        fillLit(cr, palette::gold, x - 6, y - 6, 12, 12, false);
    }
}

void scroll(cairo_t* cr) {
    scrollSheet(cr, 4, 4);
    setColour(cr, palette::black, 0.35);
    cairo_fill(cr);
    scrollSheet(cr, 0, 0);
    const Colour edge = mix(palette::parchment, palette::parchmentShade, 0.7);
    fillLinear(cr, 14, 0, 288, 0,
               {{0, edge}, {0.08, palette::parchment}, {0.92, palette::parchment}, {1, edge}});
    strokeColour(cr, palette::parchmentShade, 2.0);
    // This gilt line follows the sloping edge itself, x + y = 441, and stops 2 pixels short of
    // both ends.
    cairo_move_to(cr, 286, 155);
    cairo_line_to(cr, 144, 297);
    strokeColour(cr, palette::darkGold, 1.4, 0.8);
    scrollRod(cr, 8, 294, 7);
    // The lower rod is shorter than the upper one because the sheet's bottom edge already ends at
    // x 142.
    scrollRod(cr, 8, 140, 299);
    cairo_move_to(cr, 30, 57);
    cairo_line_to(cr, 272, 57);
    strokeColour(cr, palette::parchmentShade, 1.2, 0.8);
    for (int k = 0; k < 4; ++k)
        for (const double x : {29.0, 129.0}) {
            // The right cell of the last row is left out because the slope cuts it off: its far
            // corner would be (219, 275), a sum of 494 against the edge's 441. One row higher the
            // corner (219, 220) gives 439 and just fits.
            if (k == 3 && x > 100)
                continue;
            roundedRect(cr, x, 58 + 55 * k, 90, 52, 7);
            setColour(cr, palette::parchmentShade, 0.18);
            cairo_fill_preserve(cr);
            strokeColour(cr, palette::parchmentShade, 1.0, 0.55);
        }
}

void impLedge(cairo_t* cr) {
    cairo_move_to(cr, 0, 600);
    cairo_curve_to(cr, 10, 540, 70, 515, 120, 520);
    cairo_curve_to(cr, 180, 525, 215, 560, 225, 600);
    cairo_close_path(cr);
    fillVertical(cr, hex(0x3c5a26), hex(0x14281a), 515, 600, true);
    strokeColour(cr, darker(palette::moss, 0.5), 2);
    // A seed of its own keeps this grass independent of the garden's, so either can be changed
    // without disturbing the other.
    Random random{23};
    for (int i = 0; i < 20; ++i)
        frond(cr, 15 + random.next() * 190, 540 + random.next() * 30, 14 + random.next() * 12,
              -M_PI / 2 + (random.next() - 0.5) * 1.2, palette::leaf, 0.55);
}

void crossBar(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, 7);
    strokeOutline(cr, 2.0, true);
    fillVertical(cr, hex(0x2d6b5a), hex(0x163a33), y, y + h, true);
    strokeColour(cr, palette::gold, 1.0, 0.8);
}

void speaker(cairo_t* cr, double cx, double cy, bool on) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 8, cy - 4);
    cairo_line_to(cr, cx - 4, cy - 4);
    cairo_line_to(cr, cx + 2, cy - 9);
    cairo_line_to(cr, cx + 2, cy + 9);
    cairo_line_to(cr, cx - 4, cy + 4);
    cairo_line_to(cr, cx - 8, cy + 4);
    cairo_close_path(cr);
    strokeOutline(cr, 1.6, true);
    fillVertical(cr, palette::paleGold, palette::gold, cy - 9, cy + 9, false);
    if (on) {
        for (int wave = 0; wave < 2; ++wave) {
            // Starting a fresh path keeps cairo from linking the arc to an earlier point. The two
            // waves have radii 5 and 9 and open 0.8 radians to either side of the horizontal.
            cairo_new_path(cr);
            cairo_arc(cr, cx + 2, cy, 5 + wave * 4, -0.8, 0.8);
            strokeColour(cr, palette::wispCyan, 1.8);
        }
    } else {
        // Both strokes of the cross share one path; the second move lifts the pen, so a single
        // stroke call draws them.
        cairo_move_to(cr, cx + 5, cy - 5);
        cairo_line_to(cr, cx + 12, cy + 5);
        cairo_move_to(cr, cx + 12, cy - 5);
        cairo_line_to(cr, cx + 5, cy + 5);
        strokeColour(cr, palette::rose, 2.4);
    }
}

void soundKnob(cairo_t* cr, bool on) {
    cairo_arc(cr, 735, 28, 15.5, 0, 2 * M_PI);
    strokeOutline(cr, 2.0, true);
    fillLit(cr, hex(0x1f4f5c), 719, 12, 32, 32, true);
    strokeColour(cr, palette::gold, 1.2);
    // The speaker's origin is 2 pixels left of the knob's centre, because its shape is lopsided:
    // with the cross it spans x 725 to 745, which centres it on 735.
    speaker(cr, 733, 28, on);
}

void lamp(cairo_t* cr, double cx, double cy, double r, bool lit) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    strokeOutline(cr, 2, true);
    fillLit(cr, palette::darkGold, cx - r, cy - r, 2 * r, 2 * r, false);
    // The lens leaves a 5-pixel gold rim. Its shading uses the box of the whole lamp, and the glow
    // stays within the rim at r - 1, so a lit lamp does not spill onto the meter.
    cairo_arc(cr, cx, cy, r - 5, 0, 2 * M_PI);
    fillLit(cr, lit ? hex(0xff5a2a) : hex(0x4a1a22), cx - r, cy - r, 2 * r, 2 * r, false);
    if (lit)
        glowSpot(cr, cx, cy, r - 1, palette::emberGold, 0.8);
    shine(cr, cx - r + 4, cy - r + 4, 2 * r - 8, 2 * r - 8, 0.5);
}

void windowRing(cairo_t* cr, bool open) {
    // The staff's head: a ring of living wood around a crystal window that shows the magic points.
    cairo_move_to(cr, 663, 450);
    cairo_line_to(cr, 663, 420);
    strokeOutline(cr, 11);
    // The first stroke used up the path, so it is laid again for the bark. A width of 7 over 11
    // leaves a 2-pixel outline on both sides. The ring, reaching down to y 431, later covers the
    // stem's top at 420.
    cairo_move_to(cr, 663, 450);
    cairo_line_to(cr, 663, 420);
    strokeColour(cr, palette::bark, 7);
    // Two leaves sprout upward from the ring, clear of the board's frame.
    for (int side = -1; side <= 1; side += 2)
        frond(cr, 663 + side * 13, 352, 20, -M_PI / 2 + side * 0.18, palette::leaf, 0.95);
    ellipsePath(cr, 663, 391, 48, 40);
    strokeOutline(cr, 2.4, true);
    fillLit(cr, palette::bark, 615, 351, 96, 80, false);
    ellipsePath(cr, 663, 391, 40, 32);
    // The last argument keeps the ellipse for the radial fill below, which covers the inner half
    // of this gold line.
    strokeColour(cr, palette::gold, 2.2, 1.0, true);
    const Colour core = open ? hex(0x5fe0c8) : hex(0x123c4a);
    const Colour rim = open ? hex(0x1c7a78) : hex(0x07161e);
    // The inner circle is offset up and to the left of the window's centre, so the bright spot
    // sits there and the crystal looks round.
    fillRadial(cr, 650, 375, 4, 663, 391, 44, {{0, core}, {1, rim}}, false);
    if (open)
        glowSpot(cr, 663, 391, 50, palette::wispCyan, 0.55);
    // Negative angles lie above the centre since y grows downward, so the three gems sit at the
    // left, top and right of the ring's upper half; the middle one is near (663, 349).
    for (const double angle : {-2.6, -1.57, -0.55}) {
        const double x = 663 + std::cos(angle) * 50;
        const double y = 391 + std::sin(angle) * 42;
        cairo_arc(cr, x, y, 4.5, 0, 2 * M_PI);
        strokeOutline(cr, 1.2, true);
        fillLit(cr, open ? palette::wispCyan : palette::emberGold, x - 5, y - 5, 10, 10, false);
    }
}

struct BookBox {
    double x0, x1, y0, y1;
};

// The book lies beside the board: none of it crosses the line x + y = bookEdge, a few pixels past the
// board's lower-right frame, so the board keeps its frame and its tiles while the pages turn.
constexpr double bookEdge = boardEdge + 6;

// The half of the screen on the board's side of the book's edge, or the other half.
void edgeSide(cairo_t* cr, bool board) {
    // The path is one huge triangle: two corners lie on the line x + y = bookEdge and the third
    // far off on the wanted side. The 4000 must stay well beyond the screen's size. It replaces
    // the current path, and callers clip to it at once.
    const double far = board ? -4000 : 4000;
    cairo_new_path(cr);
    cairo_move_to(cr, bookEdge + 4000, -4000);
    cairo_line_to(cr, bookEdge - 4000, 4000);
    cairo_line_to(cr, far, far);
    cairo_close_path(cr);
}

// The closed box and the page boxes are all 144 high, 4 pixels apart. bookAtStage() blends from
// the closed one to the right page, so these numbers are the two ends of the movement.
constexpr BookBox closedBook{546, 660, 442, 586};
constexpr BookBox leftPage{482, bookFold, 446, 590};
constexpr BookBox rightPage{bookFold, 712, 446, 590};

// The two halves are mirror images that differ in which side carries the fold. There the top edge
// starts 6 pixels low and then swells upward, which gives the paper its curve.
void pageRect(cairo_t* cr, const BookBox& box, bool left) {
    cairo_new_path(cr);
    if (left) {
        cairo_move_to(cr, box.x1, box.y0 + 6);
        cairo_curve_to(cr, box.x1 - 40, box.y0 - 6, box.x0 + 30, box.y0 - 2, box.x0, box.y0 + 4);
        cairo_line_to(cr, box.x0, box.y1);
        cairo_curve_to(cr, box.x0 + 30, box.y1 - 6, box.x1 - 40, box.y1 - 10, box.x1, box.y1);
    } else {
        cairo_move_to(cr, box.x0, box.y0 + 6);
        cairo_curve_to(cr, box.x0 + 40, box.y0 - 6, box.x1 - 30, box.y0 - 2, box.x1, box.y0 + 4);
        cairo_line_to(cr, box.x1, box.y1);
        cairo_curve_to(cr, box.x1 - 30, box.y1 - 6, box.x0 + 40, box.y1 - 10, box.x0, box.y1);
    }
    cairo_close_path(cr);
}

void coverPanel(cairo_t* cr, double hinge, double edge, double y0, double y1) {
    const double w = edge - hinge;
    cairo_new_path(cr);
    cairo_rectangle(cr, std::min(hinge, edge), y0, std::fabs(w), y1 - y0);
    strokeOutline(cr, 2, true);
    fillVertical(cr, hex(0x3b2c78), hex(0x1c1748), y0, y1, false);
    const double cx = (hinge + edge) / 2;
    // The ratio to the closed cover's width foreshortens the ornament: a cover 57 pixels wide
    // gives 0.5. At 0.15 or less, about 17 pixels, the frame and the star are left out as too
    // narrow to read.
    const double squeeze = std::fabs(w) / (closedBook.x1 - closedBook.x0);
    if (squeeze > 0.15) {
        cairo_save(cr);
        cairo_translate(cr, cx, (y0 + y1) / 2);
        cairo_scale(cr, squeeze, 1);
        cairo_rectangle(cr, -48, -62, 96, 124);
        strokeColour(cr, palette::gold, 1.6);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, (y0 + y1) / 2);
        cairo_scale(cr, squeeze, 1);
        symbolCentred(cr, "\u2726", 0, 0, 46, palette::emberGold, 1.6);
        cairo_restore(cr);
    }
}

// The corner of a left page that would reach over the board is folded back along the book's edge: its
// underside lies on the page, the fold drawn as a crease.
void foldedCorner(cairo_t* cr, const BookBox& page) {
    cairo_save(cr);
    cairo_matrix_t fold;
    // This matrix mirrors across the book's edge: (x, y) becomes (bookEdge - y, bookEdge - x), so
    // a point 10 short of the line in x + y lands 10 beyond it.
    cairo_matrix_init(&fold, 0, -1, -1, 0, bookEdge, bookEdge);
    cairo_transform(cr, &fold);
    // The clip is set while the mirror is active, so it selects the part of the page on the
    // board's side, and that part appears folded over on the book's side.
    edgeSide(cr, true);
    cairo_clip(cr);
    pageRect(cr, page, true);
    fillLinear(cr, page.x0, page.y0, page.x0 + 40, page.y0 + 40,
               {{0, mix(palette::parchment, palette::parchmentShade, 0.75)},
                {1, mix(palette::parchment, palette::parchmentShade, 0.2)}},
               true);
    strokeColour(cr, palette::darkGold, 1.6);
    cairo_restore(cr);
    cairo_save(cr);
    pageRect(cr, page, true);
    cairo_clip(cr);
    // The line x + y = bookEdge again, clipped to the page so that the crease ends at the paper's
    // borders.
    cairo_move_to(cr, bookEdge, 0);
    cairo_line_to(cr, bookEdge - 600, 600);
    strokeColour(cr, palette::darkGold, 1.4);
    cairo_restore(cr);
}

void pageSheet(cairo_t* cr, const BookBox& page, bool left) {
    pageRect(cr, page, left);
    fillVertical(cr, palette::parchment, mix(palette::parchment, palette::parchmentShade, 0.5), page.y0,
                 page.y1, true);
    strokeColour(cr, palette::darkGold, 1.6);
    if (left)
        foldedCorner(cr, page);
}

void openPages(cairo_t* cr, double alpha) {
    for (const bool left : {true, false}) {
        // A page is painted whole into a group and then faded as one picture; fading its fill and
        // strokes one by one would let the layers show through each other.
        cairo_push_group(cr);
        pageSheet(cr, left ? leftPage : rightPage, left);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
}

void pageRunes(cairo_t* cr, double alpha) {
    if (alpha <= 0)
        return;
    cairo_push_group(cr);
    symbolCentred(cr, "\u21c4", swapRuneX, runeY, 38, hex(0x2f7a4e), 1.2);
    symbolCentred(cr, "\u21bb", reshuffleRuneX, runeY, 38, hex(0x6a3a9a), 1.2);
    // The line under each rune leads to the page's price and speed.
    for (const auto& [rune, words] :
         {std::pair{swapRuneX, swapWordsX}, std::pair{reshuffleRuneX, reshuffleWordsX}}) {
        // Taking the smaller and larger of the two positions lets the words lie on either side of
        // their rune. The line reaches 26 pixels past the left one and 14 past the right.
        cairo_move_to(cr, std::min(rune, words) - 26, 522);
        cairo_line_to(cr, std::max(rune, words) + 14, 522);
    }
    strokeColour(cr, palette::parchmentShade, 1.0);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

Bitmap paintScene(bool withBook) {
    Canvas canvas(width, height);
    // This is the resting state: sound on, the round button and both lamps dark, the staff's
    // window closed. The book comes last because it overlaps the foot of the staff.
    cairo_t* cr = canvas.cr();
    paintBackdrop(cr);
    paintButtonBar(cr, true);
    paintScorePanel(cr);
    paintCollapseButton(cr, 0);
    paintPotionMeter(cr, false, false);
    paintStaff(cr, false);
    if (withBook)
        paintClosedBook(cr);
    return canvas.bitmap();
}

} // namespace

void paintBackdrop(cairo_t* cr) {
    sky(cr);
    garden(cr);
    boardPlate(cr);
    scroll(cr);
    impLedge(cr);
}

void paintButtonBar(cairo_t* cr, bool soundOn) {
    // The dark backing runs from x 452 to 752 and so also carries the knob, which reaches 750.5
    // outside the two bars.
    roundedRect(cr, 452, 7, 300, 40, 9);
    setColour(cr, palette::black, 0.35);
    cairo_fill(cr);
    crossBar(cr, 454, 9, 130, 35);
    crossBar(cr, 586, 9, 130, 35);
    soundKnob(cr, soundOn);
}

void paintSoundKnob(cairo_t* cr, bool on) {
    soundKnob(cr, on);
}

void paintLamp(cairo_t* cr, bool upper, bool lit) {
    if (upper)
        lamp(cr, 757, 107, 20, lit);
    else
        lamp(cr, 756.5, 540.5, 17.5, lit);
}

void paintScorePanel(cairo_t* cr) {
    roundedRect(cr, 514, 86, 166, 40, 10);
    strokeOutline(cr, 2.0, true);
    fillVertical(cr, palette::darkGold, darker(palette::darkGold, 0.4), 86, 126, false);
    roundedRect(cr, 518, 89, 158, 34, 8);
    fillVertical(cr, hex(0x061820), hex(0x0f3440), 89, 123, true);
    strokeColour(cr, palette::gold, 1.2);
    frond(cr, 514, 106, 18, M_PI + 0.3, palette::leaf, 0.9);
    frond(cr, 680, 106, 18, -0.3, palette::leaf, 0.9);
}

// lit runs from 0 for dark to 1 for fully lit and blends the colours, glow and shine, so values
// between give the steps of a fade.
void paintCollapseButton(cairo_t* cr, double lit) {
    const double cx = 661;
    const double cy = 210;
    if (lit > 0)
        glowSpot(cr, cx, cy, 44, palette::springLeaf, 0.65 * lit);
    cairo_arc(cr, cx, cy, 36, 0, 2 * M_PI);
    strokeOutline(cr, 2.5, true);
    fillLit(cr, mix(palette::darkGold, palette::gold, 0.3 + 0.5 * lit), cx - 36, cy - 36, 72, 72, false);
    cairo_arc(cr, cx, cy, 29, 0, 2 * M_PI);
    fillLit(cr, mix(hex(0x1a3a38), hex(0x3f9a3a), lit), cx - 29, cy - 29, 58, 58, true);
    strokeColour(cr, palette::outline, 1.5);
    const Colour rune = mix(hex(0x6f8f7a), palette::paleGold, lit);
    for (int chevron = 0; chevron < 2; ++chevron) {
        const double y = cy - 10 + chevron * 12;
        cairo_move_to(cr, cx - 14, y);
        cairo_line_to(cr, cx, y + 11);
        cairo_line_to(cr, cx + 14, y);
        // The outline keeps its path for the rune stroke; 6.5 under 3.6 leaves about 1.5 pixels of
        // dark edge on both sides.
        strokeOutline(cr, 6.5, true);
        strokeColour(cr, rune, 3.6);
    }
    shine(cr, cx - 29, cy - 29, 58, 58, 0.35 + 0.3 * lit);
}

void paintPotionMeter(cairo_t* cr, bool upperLit, bool lowerLit) {
    roundedRect(cr, 739, 128, 39, 390, 16);
    strokeOutline(cr, 2.2, true);
    fillVertical(cr, palette::darkGold, darker(palette::darkGold, 0.4), 128, 518, false);
    roundedRect(cr, 742, 144, 33, 368, 15);
    fillLinear(cr, 742, 0, 775, 0,
               {{0, {0.10, 0.20, 0.26}}, {0.3, {0.05, 0.10, 0.15}}, {1, {0.02, 0.05, 0.08}}}, false);
    cairo_rectangle(cr, 746, 150, 4, 350);
    setColour(cr, palette::white, 0.12);
    cairo_fill(cr);
    // The lamps cap the tube's ends: the upper one ends at y 127, just above the tube's top at
    // 128, and the lower one starts at 523, below its foot at 518.
    paintLamp(cr, true, upperLit);
    paintLamp(cr, false, lowerLit);
}

void paintStaff(cairo_t* cr, bool open) {
    cairo_save(cr);
    // The open window's glow spreads wider than its ring. Clipping to the book's side of the edge
    // keeps both off the board.
    edgeSide(cr, false);
    cairo_clip(cr);
    windowRing(cr, open);
    cairo_restore(cr);
}

// The book's spine with its two gold bands, at the hinge.
void spine(cairo_t* cr, double hinge, double y0, double y1, double alpha) {
    cairo_push_group(cr);
    cairo_rectangle(cr, hinge - 3, y0, 10, y1 - y0);
    strokeOutline(cr, 1.5, true);
    fillVertical(cr, hex(0x4a3a90), hex(0x221a50), y0, y1, false);
    for (const double y : {y0 + 14, y1 - 14}) {
        cairo_rectangle(cr, hinge - 3, y - 3, 10, 6);
        setColour(cr, palette::gold);
        cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void paintClosedBook(cairo_t* cr) {
    roundedRect(cr, closedBook.x0 + 5, closedBook.y0 + 5, closedBook.x1 - closedBook.x0,
                closedBook.y1 - closedBook.y0, 6);
    setColour(cr, palette::black, 0.45);
    cairo_fill(cr);
    // The block of pages ends at y 588 and the cover at 586, so 2 pixels of paper show below it.
    // The cover must therefore be painted after the pages.
    cairo_rectangle(cr, closedBook.x0 + 4, closedBook.y0 + 4, closedBook.x1 - closedBook.x0 - 4,
                    closedBook.y1 - closedBook.y0 - 2);
    setColour(cr, palette::parchmentShade);
    cairo_fill(cr);
    coverPanel(cr, closedBook.x0, closedBook.x1, closedBook.y0, closedBook.y1);
    spine(cr, closedBook.x0, closedBook.y0, closedBook.y1, 1.0);
}

// The book at its stage of opening, before it is trimmed to its side of the board.
void bookAtStage(cairo_t* cr, double open) {
    const double t = std::clamp(open, 0.0, 1.0);
    auto lerp = [t](double a, double b) { return a + (b - a) * t; };
    const double hinge = lerp(closedBook.x0, rightPage.x0);
    const double y0 = lerp(closedBook.y0, rightPage.y0);
    const double y1 = lerp(closedBook.y1, rightPage.y1);
    const double pageW = lerp(closedBook.x1 - closedBook.x0, rightPage.x1 - rightPage.x0);
    // The cosine turns the cover about the hinge: 1 when closed, 0 at half time when it stands
    // upright, -1 when open. At t = 0.25 the cover still shows about 71 percent of its width. The
    // spine holds full strength until t reaches a third and is gone at a half.
    const double lift = std::cos(t * M_PI);
    cairo_rectangle(cr, hinge + 4, y0 + 4, pageW, y1 - y0);
    setColour(cr, palette::black, 0.4);
    cairo_fill(cr);
    pageSheet(cr, BookBox{hinge, hinge + pageW, y0, y1}, false);
    // Past the half the turning leaf falls to the left, so lift is negative and the left page
    // grows from the hinge outward.
    if (lift < 0) {
        pageSheet(cr, BookBox{hinge + lift * pageW, hinge, y0, y1}, true);
    }
    // The runes fade in over the last 30 percent of the movement; at t = 0.85 they have half their
    // strength.
    pageRunes(cr, std::clamp((t - 0.7) / 0.3, 0.0, 1.0));
    if (t < 1.0 && lift > 0.02)
        coverPanel(cr, hinge, hinge + lift * pageW, y0, y1);
    // The spine stays with the cover until the cover stands up, then it is hidden under the pages.
    if (t < 1.0 && lift > 0)
        spine(cr, hinge, y0, y1, std::clamp(lift * 2.0, 0.0, 1.0));
    // The final stage is repainted from the fixed page boxes. The new pages cover the runes drawn
    // above, so those are drawn once more.
    if (t >= 1.0) {
        openPages(cr, 1.0);
        pageRunes(cr, 1.0);
    }
}

void paintBookOpening(cairo_t* cr, double open) {
    cairo_save(cr);
    // The clip must be in place before the book is painted, and the save and restore around it
    // give the caller its own clip back.
    edgeSide(cr, false);
    cairo_clip(cr);
    bookAtStage(cr, open);
    cairo_restore(cr);
}

const Bitmap& painted() {
    static const Bitmap picture = paintScene(true);
    return picture;
}

const Bitmap& decoded() {
    // Pieces cut from this copy carry the same compression losses as the picture around them, so
    // they leave no visible seam.
    static const Bitmap picture = *decodeJpeg(encodeJpeg(painted(), 94));
    return picture;
}

const Bitmap& withoutBook() {
    static const Bitmap picture = paintScene(false);
    return picture;
}

const Bitmap& withOpenBook() {
    static const Bitmap picture = [] {
        // This copies the cached picture, so pasting the book does not alter what decoded()
        // returns to others.
        Bitmap out = decoded();
        pasteOver(out, bookFrame(1.0), bookX, bookY);
        return out;
    }();
    return picture;
}

Bitmap overlay(int x, int y, int w, int h, const std::function<void(cairo_t*)>& paint) {
    return paintedOver(decoded(), x, y, w, h, paint);
}

} // namespace scene

namespace scene {

Bitmap bookFrame(double open) {
    Bitmap out = crop(decoded(), bookX, bookY, bookW, bookH);
    // At the closed stage the crop goes out untouched, so this frame is identical to the screen it
    // replaces.
    if (open <= 0)
        return out;
    const Bitmap bare = crop(withoutBook(), bookX, bookY, bookW, bookH);
    // The rectangle to clear is the closed book plus a margin: 8 pixels on the left for the spine,
    // which juts out by 3, and 10 on the right for the shadow, which reaches 5. Subtracting bookX
    // and bookY turns screen positions into positions in the crop.
    const int x0 = static_cast<int>(closedBook.x0) - 8 - bookX;
    const int x1 = static_cast<int>(closedBook.x1) + 10 - bookX;
    const int y0 = static_cast<int>(closedBook.y0) - 4 - bookY;
    // Copies the bookless pixels, 4 bytes each, over the closed book down to the crop's bottom
    // row; otherwise the old cover would show beside the turning pages. The bounds are clamped so
    // that the margins cannot leave the crop.
    for (int y = std::max(0, y0); y < bookH; ++y)
        for (int x = std::max(0, x0); x < std::min(bookW, x1); ++x)
            std::copy_n(bare.at(x, y), 4, out.at(x, y));
    Canvas layer(bookW, bookH);
    // The book is painted in screen coordinates; the shift brings (bookX, bookY) to the layer's
    // origin, and the unpainted rest stays clear so that the background shows after pasting.
    cairo_translate(layer.cr(), -bookX, -bookY);
    paintBookOpening(layer.cr(), open);
    pasteOver(out, layer.bitmap(), 0, 0);
    return out;
}

} // namespace scene
