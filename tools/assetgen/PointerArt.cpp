// The window icon, the pointers, the overlay sparkle particles, the ice shards and the "+5" label.
#include "tools/assetgen/Families.h"
#include "tools/assetgen/Style.h"

#include <array>
#include <cmath>

using namespace style;

namespace {

// One cell of the pointer strip. cursorSheet lays the cells side by side, 10 * 34 = 340 wide and
// 40 high, and addPointerRecipes passes the same products, so a new cell size has to come from
// here.
constexpr int cursorFrameWidth = 34;
constexpr int cursorFrameHeight = 40;
// paintCursorFrame divides by 9.0, this count less one, so that the last frame lands on t = 1.
// Change the two together.
constexpr int cursorFrames = 10;

// Builds the path only; the caller strokes and fills it. Cairo keeps path points in device space
// and outside the saved state, so the turned leaf survives cairo_restore while later gradients use
// unrotated coordinates. The width is the offset of the curve's control points, and the edge
// reaches three quarters of it: width 15 bulges 11.25 to either side.
void leafPath(cairo_t* cr, double cx, double cy, double length, double width, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_move_to(cr, -length / 2, 0);
    cairo_curve_to(cr, -length / 4, -width, length / 4, -width, length / 2, 0);
    cairo_curve_to(cr, length / 4, width, -length / 4, width, -length / 2, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

Bitmap windowIcon() {
    return drawn(64, 64, [](cairo_t* cr) {
        cairo_arc(cr, 32, 32, 29, 0, 2 * M_PI);
        fillRadial(cr, 24, 20, 2, 32, 32, 32, {{0, palette::teal}, {1, palette::night}});
        strokeColour(cr, palette::outline, 5);
        cairo_arc(cr, 32, 32, 28, 0, 2 * M_PI);
        cairo_pattern_t* ring = cairo_pattern_create_linear(6, 6, 58, 58);
        cairo_pattern_add_color_stop_rgb(ring, 0, palette::paleGold.r, palette::paleGold.g,
                                         palette::paleGold.b);
        cairo_pattern_add_color_stop_rgb(ring, 1, palette::darkGold.r, palette::darkGold.g,
                                         palette::darkGold.b);
        cairo_set_source(cr, ring);
        cairo_set_line_width(cr, 3.2);
        cairo_stroke(cr);
        glowSpot(cr, 32, 32, 24, palette::wispCyan, 0.35);
        // Turned by -45 degrees, the 40 long leaf runs from about (17.9, 47.1) up to (46.1, 18.9).
        // The vein below follows that same line, so moving the leaf means moving the vein.
        leafPath(cr, 32, 33, 40, 15, -M_PI / 4);
        strokeOutline(cr, 2.4, true);
        fillLit(cr, palette::leaf, 12, 13, 40, 40, false);
        cairo_move_to(cr, 18, 47);
        cairo_line_to(cr, 45, 20);
        strokeColour(cr, darker(palette::moss, 0.2), 1.6);
        starPath(cr, 40, 24, 10, 3.4, 4, M_PI / 4);
        strokeOutline(cr, 1.6, true);
        fillLit(cr, palette::emberGold, 30, 14, 20, 20, false);
        glowSpot(cr, 40, 24, 7, palette::paleGold, 0.8);
    });
}

// The tip is at (1.2, 3.4), and the arrow ends at x = 18.6 and y = 31. The rest of the 34 by 40
// cell is room for the sparks. The burst and the small star in paintCursorFrame are placed near
// this tip by hand.
void arrowPath(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 1.2, 3.4);
    cairo_line_to(cr, 1.2, 26.5);
    cairo_line_to(cr, 7.0, 21.5);
    cairo_line_to(cr, 11.2, 31.0);
    cairo_line_to(cr, 15.2, 29.2);
    cairo_line_to(cr, 11.2, 19.8);
    cairo_line_to(cr, 18.6, 19.6);
    cairo_close_path(cr);
}

// Frame 0 rests; frames 1 to 9 flash a spark burst at the tip and let it fade.
void paintCursorFrame(cairo_t* cr, int frame) {
    const double t = frame / 9.0;
    // Half a sine wave: 0 at rest, about 0.98 at frames 4 and 5, and back to 0 at frame 9. It
    // swells the glow and whitens the arrow, while the sparks follow t and keep moving outward.
    const double burst = frame == 0 ? 0.0 : std::sin(t * M_PI);
    if (frame > 0) {
        const double radius = 4 + 14 * t;
        for (int ray = 0; ray < 8; ++ray) {
            // Eight rays, 45 degrees apart; the 0.3 radian turn keeps them off the exact
            // horizontal and vertical.
            const double angle = ray * M_PI / 4 + 0.3;
            const double x = 4 + radius * std::cos(angle) * 0.9;
            const double y = 6 + radius * std::sin(angle) * 0.9;
            // Drops sparks centred outside the cell or right at its edge. The tip sits in the
            // upper left corner, so rays going left fall out early: in frame 1, ray 4 lands at x =
            // -0.8 and is skipped.
            if (x < 1 || y < 1 || x > 32 || y > 38)
                continue;
            starPath(cr, x, y, 2.8 * (1 - t) + 1.2, 0.9, 4, angle);
            setColour(cr, palette::paleGold, 0.55 + 0.45 * (1 - t));
            cairo_fill(cr);
        }
        glowSpot(cr, 3, 5, 6 + 10 * burst, palette::wispCyan, 0.7 * (1 - t * 0.6));
    }
    // The arrow goes on after the sparks and the glow, so it stays readable through the flash.
    arrowPath(cr);
    strokeOutline(cr, 2.2, true);
    fillLinear(cr, 0, 3, 14, 30,
               {{0, mix(palette::paleGold, palette::white, burst * 0.7)}, {1, palette::gold}}, false);
    cairo_move_to(cr, 3.0, 8.5);
    cairo_line_to(cr, 3.0, 21.0);
    strokeColour(cr, palette::white, 1.0, 0.6);
    starPath(cr, 4.2, 6.8, 3.6 + burst * 1.5, 1.2, 4);
    setColour(cr, mix(palette::wispCyan, palette::white, 0.5 + burst * 0.5));
    cairo_fill(cr);
}

Bitmap cursorSheet() {
    return drawn(cursorFrameWidth * cursorFrames, cursorFrameHeight, [](cairo_t* cr) {
        for (int frame = 0; frame < cursorFrames; ++frame) {
            cairo_save(cr);
            // The clip is set in sheet coordinates before the translation. It stops the glow,
            // which reaches left of x = 0 in its cell, from running into the frame before it. The
            // restore has to end each pass, since clips intersect and a second cell would
            // otherwise have nothing left to draw on.
            cairo_rectangle(cr, frame * cursorFrameWidth, 0, cursorFrameWidth, cursorFrameHeight);
            cairo_clip(cr);
            cairo_translate(cr, frame * cursorFrameWidth, 0);
            paintCursorFrame(cr, frame);
            cairo_restore(cr);
        }
    });
}

// A wand with a star at its tip; the tip is the hot spot.
Bitmap wandCursor() {
    return drawn(28, 38, [](cairo_t* cr) {
        // The shaft is traced twice, first as a wide dark line and then as a narrower wooden one
        // on top, which leaves the dark edge showing.
        cairo_move_to(cr, 6, 9);
        cairo_line_to(cr, 22, 35);
        strokeOutline(cr, 5.0);
        cairo_move_to(cr, 6, 9);
        cairo_line_to(cr, 22, 35);
        cairo_pattern_t* wood = cairo_pattern_create_linear(4, 0, 10, 0);
        cairo_pattern_add_color_stop_rgb(wood, 0, 0.62, 0.42, 0.25);
        cairo_pattern_add_color_stop_rgb(wood, 1, 0.30, 0.17, 0.09);
        cairo_set_source(cr, wood);
        cairo_set_line_width(cr, 2.8);
        cairo_stroke(cr);
        // The context holds its own reference to the source pattern, so the creating reference is
        // released here once the stroke is done.
        cairo_pattern_destroy(wood);
        // A gold band on the grip; both ends lie on the shaft's line, whose slope is 26 / 16.
        cairo_move_to(cr, 16.5, 26);
        cairo_line_to(cr, 19, 30);
        strokeColour(cr, palette::gold, 3.2);
        glowSpot(cr, 4.5, 5.5, 8, palette::wispCyan, 0.8);
        starPath(cr, 4.5, 5.5, 5.0, 1.8, 5);
        strokeOutline(cr, 1.4, true);
        fillLit(cr, palette::emberGold, 0, 1, 9, 9, false);
        starPath(cr, 4.5, 5.5, 2.0, 0.8, 4);
        setColour(cr, palette::white, 0.9);
        cairo_fill(cr);
    });
}

// A twinkle that grows from a point and fades out, on black for additive drawing.
Bitmap particles() {
    return drawn(14, 14 * 14, [](cairo_t* cr) {
        // Black adds nothing in additive drawing, so the ground of the strip disappears on screen
        // and no mask is needed.
        setColour(cr, palette::black);
        cairo_paint(cr);
        for (int frame = 0; frame < 14; ++frame) {
            const double t = frame / 13.0;
            // The square root makes the star grow quickly at first: 2.0 in frame 0, about 4.3 in
            // frame 3 and 6.8 in frame 13, just inside the half cell of 7. The brightness climbs
            // from 0.6 to 1.0 by frame 3, then falls evenly to 0.08 in frame 13.
            const double size = 2.0 + 4.8 * std::sqrt(t);
            const double bright =
                frame < 3 ? 0.6 + 0.4 * frame / 3.0 : 1.0 - (t - 3 / 13.0) / (10 / 13.0) * 0.92;
            const double cy = frame * 14 + 7;
            cairo_save(cr);
            // The glow is one unit larger than the star and would cross into the next cell late in
            // the strip, at 7.8 against a half cell of 7, so the clip cuts it off.
            cairo_rectangle(cr, 0, frame * 14, 14, 14);
            cairo_clip(cr);
            glowSpot(cr, 7, cy, size + 1, palette::wispCyan, 0.55 * bright);
            starPath(cr, 7, cy, size, size * 0.22, 4, frame * 0.12);
            setColour(cr, mix(palette::paleGold, palette::white, 0.4), bright);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    });
}

struct Shard {
    int w, h;
    std::array<double, 12> points; // up to six corners, relative 0..1
    // Corners in use, at most six. The pairs after them in points are zero padding and must not be
    // drawn.
    int count;
};

// The position in this table gives the file number: the first entry becomes ic1.png, the fourth
// ic4.png.
constexpr std::array<Shard, 4> shards = {{
    {17, 16, {0.05, 0.35, 0.45, 0.04, 0.96, 0.22, 0.82, 0.78, 0.35, 0.96, 0.08, 0.7}, 6},
    {11, 7, {0.04, 0.55, 0.35, 0.06, 0.96, 0.3, 0.7, 0.94, 0.1, 0.9, 0, 0}, 5},
    {9, 14, {0.5, 0.03, 0.95, 0.4, 0.7, 0.97, 0.12, 0.8, 0.06, 0.3, 0, 0}, 5},
    {5, 6, {0.5, 0.02, 0.98, 0.5, 0.5, 0.98, 0.02, 0.5, 0, 0, 0, 0}, 4},
}};

Bitmap iceShard(const Shard& shard) {
    return drawn(shard.w, shard.h, [&shard](cairo_t* cr) {
        // Keeps the corners off the bitmap's edge so that the 0.9 wide stroke, 0.45 of it outside
        // the path, is not cut. Corner (0.05, 0.35) of the 17 by 16 shard lands at (1.39, 5.78).
        const double inset = 0.6;
        cairo_new_path(cr);
        // After cairo_new_path there is no current point, so the first cairo_line_to acts as a
        // move.
        for (int i = 0; i < shard.count; ++i)
            cairo_line_to(cr, inset + shard.points[i * 2] * (shard.w - 2 * inset),
                          inset + shard.points[i * 2 + 1] * (shard.h - 2 * inset));
        cairo_close_path(cr);
        fillLinear(
            cr, 0, 0, shard.w, shard.h,
            {{0, {0.95, 1.0, 1.0}, 0.95}, {0.5, {0.62, 0.88, 0.98}, 0.8}, {1, {0.25, 0.55, 0.8}, 0.85}});
        strokeColour(cr, hex(0x1d4f7a), 0.9, 0.9);
        // The 5 by 6 shard goes without the white glint.
        if (shard.w > 6) {
            cairo_move_to(cr, shard.w * 0.3, shard.h * 0.35);
            cairo_line_to(cr, shard.w * 0.55, shard.h * 0.2);
            strokeColour(cr, palette::white, 1.0, 0.9);
        }
    });
}

Bitmap plusFive() {
    return drawn(23, 17, [](cairo_t* cr) {
        Lettering look;
        look.face = Face::SansBold;
        look.size = 14.5;
        look.edgeWidth = 2.6;
        look.top = hex(0xf6ffd8);
        look.bottom = palette::springLeaf;
        letterCentred(cr, look, "+5", 11.5, 14);
    });
}

} // namespace

void addPointerRecipes(std::vector<Recipe>& recipes) {
    Family pointers(recipes, "pointers", 1);
    pointers.data("data\\icon.png", Kind::PngRgba, "window icon", 64, 64, windowIcon);
    pointers.sourceMasked("cursor_anim.jpg", "cursor_anim_a.jp2", "the pointer at rest and its click flash",
                          cursorFrameWidth * cursorFrames, cursorFrameHeight, Shared<Bitmap>(cursorSheet),
                          rgb(palette::outline), cursorFrames);
    pointers.data("data\\wand_cursor.png", Kind::PngRgba,
                  "wand pointer of the front-end screens and the Swap spell", 28, 38, wandCursor);
    // The 196 is 14 cells of 14, matching the strip that particles draws.
    pointers.source("particles.jp2", "overlay sparkle growing and fading, additive", 14, 196, particles, 14);
    // The index is copied into the painter, so a recipe keeps its own shard after the loop moves
    // on.
    for (size_t i = 0; i < shards.size(); ++i)
        pointers.data("data\\ice_chunks\\ic" + std::to_string(i + 1) + ".png", Kind::PngRgba, "ice shard",
                      shards[i].w, shards[i].h, [i] { return iceShard(shards[i]); });
    pointers.data("data\\gamescreen\\plus5.png", Kind::PngRgba, "\"+5\" label rising from a bonus", 23, 17,
                  plusFive);
}
