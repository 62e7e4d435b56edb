// The bonus maze: its hedge blocks, the diamonds on its paths, the imp walking it, the wisps that haunt
// it and the arrows that point his way.
#include "tools/assetgen/Families.h"
#include "tools/assetgen/Imp.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/Tile.h"

#include <cmath>
#include <string>

using namespace style;

namespace {

// Maze directions: 0 up-left, 1 up-right, 2 down-right, 3 down-left on the screen.
struct Heading {
    // Signs of the step on the screen, where y grows downward: a positive dy comes toward the
    // viewer and shows the face.
    double dx, dy;
};

// The index is the direction number used by mazeImpSheet and directionArrow, so reordering the
// rows would change which way their pictures face.
constexpr Heading headings[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

// A hedge grown over a stone, filling the tile's diamond; exact magenta outside it.
Bitmap hedgeBlock() {
    // The whole canvas is painted dark green first, so pixels on the diamond's edge blend into
    // green. Magenta is written afterwards, pixel by pixel, and never mixes with the leaves.
    const Bitmap art = drawn(tile::width, tile::height, [](cairo_t* cr) {
        setColour(cr, darker(palette::moss, 0.6));
        cairo_paint(cr);
        tile::diamondPath(cr, 0);
        fillLit(cr, darker(palette::moss, 0.15), 0, 0, 51, 52, false);
        // A fixed seed gives the same hedge on each run. The multiplication wraps at 32 bits, and
        // dropping the low 8 bits leaves 24, so next() lies from 0 up to but not including 1.
        uint32_t seed = 7;
        const auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) / double(1 << 24);
        };
        // These are 46 tries, not 46 leaves: a spot too near the diamond's edge is passed over. A
        // try takes two numbers and a drawn leaf a third for its angle, so changing one condition
        // moves all the leaves after it.
        for (int k = 0; k < 46; ++k) {
            const double x = 6 + next() * 39, y = 5 + next() * 42;
            if (tile::diamondDistance(static_cast<int>(x), static_cast<int>(y)) > 0.82)
                continue;
            // Leaves grow darker from the upper left to the lower right. At (25, 26) lit is 1 - 51
            // / 97 = 0.47, which gives a mix of 0.48.
            const double lit = 1 - (x + y) / 97.0;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, next() * M_PI);
            ellipsePath(cr, 0, 0, 4.2, 2.2);
            // Restoring brings back the old matrix but keeps the path, whose points were turned
            // when they were laid, so the leaf keeps its angle.
            cairo_restore(cr);
            setColour(cr, mix(darker(palette::moss, 0.3), palette::springLeaf, 0.2 + lit * 0.6), 0.9);
            cairo_fill(cr);
        }
        tile::diamondPath(cr, 1.2);
        strokeColour(cr, darker(palette::moss, 0.7), 2.2);
        cairo_new_path(cr);
        cairo_move_to(cr, 3, 26);
        cairo_line_to(cr, 25.5, 3);
        cairo_line_to(cr, 48, 26);
        strokeColour(cr, palette::springLeaf, 1.1, 0.55);
        for (const auto& [x, y] : {std::pair{20.0, 18.0}, {33.0, 30.0}, {17.0, 33.0}}) {
            cairo_arc(cr, x, y, 1.8, 0, 2 * M_PI);
            setColour(cr, palette::rose, 0.9);
            cairo_fill(cr);
        }
    });
    Bitmap out = art;
    for (int y = 0; y < tile::height; ++y)
        for (int x = 0; x < tile::width; ++x)
            if (tile::diamondDistance(x, y) > 1.0) {
                // Overwrites all four bytes instead of blending, since a keyed picture needs the
                // exact colour.
                uint8_t* p = out.at(x, y);
                p[0] = 255, p[1] = 0, p[2] = 255, p[3] = 255;
            }
    return out;
}

// A cut gem, growing from a seed of light to the whole diamond, centred on its canvas.
Bitmap diamondGem(double scale) {
    return drawn(21, 22, [scale](cairo_t* cr) {
        // Moving the origin to the middle of the 21 x 22 canvas makes the scale below grow the gem
        // about its centre.
        cairo_translate(cr, 10.5, 11);
        cairo_scale(cr, scale, scale);
        glowSpot(cr, 0, 0, 10, palette::wispCyan, 0.45);
        const auto outline = [cr] {
            cairo_new_path(cr);
            cairo_move_to(cr, -5, -8);
            cairo_line_to(cr, 5, -8);
            cairo_line_to(cr, 9, -3);
            cairo_line_to(cr, 0, 9.5);
            cairo_line_to(cr, -9, -3);
            cairo_close_path(cr);
        };
        outline();
        strokeOutline(cr, 1.8, true);
        fillLinear(cr, -9, -8, 9, 9.5, {{0, palette::white}, {0.45, palette::wispCyan}, {1, palette::teal}},
                   false);
        cairo_new_path(cr);
        cairo_move_to(cr, -9, -3);
        cairo_line_to(cr, 9, -3);
        cairo_move_to(cr, -5, -8);
        cairo_line_to(cr, -2.5, -3);
        cairo_line_to(cr, 0, 9.5);
        cairo_line_to(cr, 2.5, -3);
        cairo_line_to(cr, 5, -8);
        strokeColour(cr, palette::deepTeal, 0.8, 0.6);
        cairo_new_path(cr);
        cairo_move_to(cr, -5, -8);
        cairo_line_to(cr, -2.5, -3);
        cairo_line_to(cr, -9, -3);
        cairo_close_path(cr);
        setColour(cr, palette::white, 0.75);
        cairo_fill(cr);
        starPath(cr, 5, -7, 3.2, 0.9, 4);
        setColour(cr, palette::paleGold);
        cairo_fill(cr);
    });
}

// The imp small enough to walk the maze: frame 0 stands, frames 1 and 2 step, facing the heading.
void mazeImp(cairo_t* cr, int direction, int step) {
    // The direction must be 0 to 3, as it indexes the table unchecked. The figure is painted back
    // to front: shadow, legs, tunic, arms, ears, head, and the face where it can be seen.
    const Heading h = headings[direction];
    const bool front = h.dy > 0;
    const double bob = step == 0 ? 0 : -1.5;
    // Steps 1 and 2 differ in this sign, which swaps the leading leg.
    const double stride = step == 0 ? 0 : (step == 1 ? 3 : -3);
    ellipsePath(cr, 20, 45, 11, 3);
    setColour(cr, palette::black, 0.35);
    cairo_fill(cr);
    for (const double side : {-1.0, 1.0}) {
        // Of the two feet, the one with a positive value is lifted. In step 1 the right foot is 3,
        // so its leg ends at 43 - 1.8 = 41.2, while the left is -3 and stays at 43.
        const double foot = side * stride;
        cairo_new_path(cr);
        cairo_move_to(cr, 20 + side * 4, 36 + bob);
        cairo_line_to(cr, 20 + side * 4 + foot * 0.5 * h.dx, 43 - std::max(0.0, foot) * 0.6);
        strokeOutline(cr, 4.5, true);
        strokeColour(cr, imp::tunicShade, 2.4);
        ellipsePath(cr, 20 + side * 4 + foot * 0.5 * h.dx + h.dx * 2, 44 - std::max(0.0, foot) * 0.6, 3.4, 2);
        strokeOutline(cr, 1.2, true);
        setColour(cr, imp::shoe);
        cairo_fill(cr);
    }
    // Moves what follows up by 1.5 on a step. The shadow and feet are already painted and keep to
    // the ground. The shift is not undone here, so the caller must save and restore the context.
    cairo_translate(cr, 0, bob);
    roundedRect(cr, 13, 22, 14, 16, 4);
    strokeOutline(cr, 1.6, true);
    fillLit(cr, imp::tunic, 12, 22, 16, 16, false);
    cairo_rectangle(cr, 13, 31, 14, 2.2);
    setColour(cr, imp::trim);
    cairo_fill(cr);
    for (const double side : {-1.0, 1.0}) {
        // The hands move opposite ways: in step 1 the right one ends at y 33.72 and the left at
        // 32.28.
        const double swing = side * stride * 0.8;
        cairo_new_path(cr);
        cairo_move_to(cr, 20 + side * 5, 24);
        cairo_line_to(cr, 20 + side * 9 - swing * 0.3, 33 + swing * 0.3);
        strokeOutline(cr, 4.2, true);
        strokeColour(cr, imp::skin, 2.4);
    }
    for (const double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 20 + side * 5, 11);
        cairo_line_to(cr, 20 + side * 13 + h.dx * 1.5, 1.5);
        cairo_line_to(cr, 20 + side * 9, 15);
        cairo_close_path(cr);
        strokeOutline(cr, 1.4, true);
        fillVertical(cr, imp::skin, imp::earInside, 2, 15, false);
    }
    ellipsePath(cr, 20, 14, 9.5, 9);
    strokeOutline(cr, 1.6, true);
    fillLit(cr, imp::skin, 10.5, 5, 19, 18, false);
    cairo_new_path(cr);
    cairo_move_to(cr, 20, 5);
    cairo_curve_to(cr, 20, 2, 22, 1, 24, 0.5);
    strokeColour(cr, palette::leaf, 1.6);
    // Headings 0 and 1 show the back of the head, so anything added after this point appears on
    // headings 2 and 3 alone.
    if (!front)
        return;
    // Eyes and mouth shift 2.5 pixels toward the heading, and the pupils 0.8 further, which turns
    // the gaze without redrawing the head.
    const double look = h.dx * 2.5;
    for (const double side : {-1.0, 1.0}) {
        ellipsePath(cr, 20 + side * 3.8 + look, 13.5, 2.4, 2.8);
        setColour(cr, palette::white);
        cairo_fill(cr);
        cairo_arc(cr, 20 + side * 3.8 + look + h.dx * 0.8, 14, 1.3, 0, 2 * M_PI);
        setColour(cr, palette::outline);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 16.5 + look, 18.5);
    cairo_curve_to(cr, 18.5 + look, 20.5, 21.5 + look, 20.5, 23.5 + look, 18.5);
    strokeColour(cr, palette::outline, 1.2);
}

Bitmap mazeImpSheet() {
    return drawn(480, 50, [](cairo_t* cr) {
        // Three frames go to a heading: frame 7 is heading 2, step 1, and starts at x 280. The
        // clip keeps a limb from spilling into the next frame.
        for (int frame = 0; frame < 12; ++frame) {
            cairo_save(cr);
            cairo_translate(cr, frame * 40, 0);
            cairo_rectangle(cr, 0, 0, 40, 50);
            cairo_clip(cr);
            mazeImp(cr, frame / 3, frame % 3);
            cairo_restore(cr);
        }
    });
}

// A garden wisp: a glowing head, a tail that flickers from frame to frame, eyes toward its heading.
void wisp(cairo_t* cr, const Heading& h, int phase) {
    // The two phases bend the tail's tips by the same amount in opposite directions, so
    // alternating them makes it flicker.
    const double sway = phase == 0 ? 2.0 : -2.0;
    glowSpot(cr, 14, 13, 13, palette::wispCyan, 0.45);
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 13);
    cairo_arc(cr, 14, 12, 10, M_PI, 2 * M_PI);
    cairo_curve_to(cr, 24, 20, 22 + sway, 24, 20 + sway, 29);
    cairo_curve_to(cr, 17, 25, 15 - sway, 27, 13 - sway, 29);
    cairo_curve_to(cr, 11, 25, 8 + sway, 27, 6 + sway, 29);
    cairo_curve_to(cr, 6, 22, 4, 18, 4, 13);
    cairo_close_path(cr);
    strokeColour(cr, palette::teal, 1.4, 0.9, true);
    fillRadial(cr, 10, 8, 1, 14, 14, 18,
               {{0, palette::white, 0.95}, {0.5, palette::wispCyan, 0.85}, {1, palette::paleTeal, 0.55}},
               false);
    for (const double side : {-1.0, 1.0}) {
        ellipsePath(cr, 14 + side * 4 + h.dx * 2, 12 + h.dy * 1.5, 2.2, 3);
        setColour(cr, palette::indigo);
        cairo_fill(cr);
        cairo_arc(cr, 14 + side * 4 + h.dx * 2 - 0.7, 11 + h.dy * 1.5, 0.8, 0, 2 * M_PI);
        setColour(cr, palette::white);
        cairo_fill(cr);
    }
    ellipsePath(cr, 14 + h.dx * 2, 18.5 + h.dy, 2, 1.6);
    setColour(cr, palette::indigo, 0.9);
    cairo_fill(cr);
}

// The wisps' frames go by heading: down-right, up-right, up-left, down-left, two frames each.
Bitmap wispSheet() {
    // Turns the sheet's order into indexes of headings: frame 5 gives order[2] = 0, up-left, in
    // its second phase. Being static, the array can be used by the lambda without a capture.
    static constexpr int order[] = {2, 1, 0, 3};
    return drawn(224, 30, [](cairo_t* cr) {
        for (int frame = 0; frame < 8; ++frame) {
            cairo_save(cr);
            cairo_translate(cr, frame * 28, 0);
            cairo_rectangle(cr, 0, 0, 28, 30);
            cairo_clip(cr);
            wisp(cr, headings[order[frame / 2]], frame % 2);
            cairo_restore(cr);
        }
    });
}

// The maze cursor: a gold arrow pointing the imp's way.
Bitmap directionArrow(int direction) {
    return drawn(33, 33, [direction](cairo_t* cr) {
        const Heading h = headings[direction];
        cairo_translate(cr, 16.5, 16.5);
        // The arrow is drawn pointing right and then turned. Heading (1, 1) gives 45 degrees,
        // which is clockwise here because y grows downward.
        cairo_rotate(cr, std::atan2(h.dy, h.dx));
        cairo_new_path(cr);
        cairo_move_to(cr, 14, 0);
        cairo_line_to(cr, 2, -10);
        cairo_line_to(cr, 2, -4);
        cairo_line_to(cr, -13, -4);
        cairo_line_to(cr, -13, 4);
        cairo_line_to(cr, 2, 4);
        cairo_line_to(cr, 2, 10);
        cairo_close_path(cr);
        strokeOutline(cr, 2.4, true);
        fillLinear(cr, 0, -10, 0, 10, {{0, palette::paleGold}, {0.5, palette::gold}, {1, palette::darkGold}},
                   false);
    });
}

} // namespace

void addBonusRecipes(std::vector<Recipe>& recipes) {
    Family family(recipes, "bonus", 1);
    family.data("data\\tiles\\block_s1.png", Kind::PngKeyed, "hedge block of the bonus maze, magenta outside",
                tile::width, tile::height, hedgeBlock);
    constexpr const char* stages[] = {"diamond of the maze, a seed of light", "diamond of the maze, growing",
                                      "diamond of the maze, whole"};
    // The scales come to 0.35, 0.675 and 1. The stage is captured by value, so the painter does
    // not depend on the loop variable.
    for (int stage = 1; stage <= 3; ++stage)
        family.data("data\\comp\\bonus_" + std::to_string(stage) + ".png", Kind::PngRgba, stages[stage - 1],
                    21, 22, [stage] { return diamondGem(0.35 + 0.65 * (stage - 1) / 2.0); });
    const uint32_t shadow = rgb(palette::outline);
    family.sourceMasked("bonus\\chortle_bonus.jp2", "bonus\\chortle_bonus_a.jp2",
                        "the imp walking the maze, standing and two steps for each heading", 480, 50,
                        Shared<Bitmap>(mazeImpSheet), shadow, 12);
    family.sourceMasked("bonus\\ghost.jp2", "bonus\\ghost_a.jp2",
                        "wisp haunting the maze, two frames a heading", 224, 30, Shared<Bitmap>(wispSheet),
                        rgb(palette::paleTeal), 8);
    // The file's number is the index in headings, so dir_2 is the arrow pointing down-right.
    for (int direction = 0; direction < 4; ++direction) {
        const std::string stem = "arrows\\dir_" + std::to_string(direction);
        family.sourceMasked(stem + ".jp2", stem + "_a.jp2", "maze cursor pointing the imp's way", 33, 33,
                            Shared<Bitmap>([direction] { return directionArrow(direction); }), shadow);
    }
}
