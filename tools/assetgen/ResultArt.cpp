// What a finished level shows: the result plaques, the record badge, the herald trumpets, the rank
// mirror with its portraits and band symbols, and the end buttons with their captions.
#include "tools/assetgen/Families.h"
#include "tools/assetgen/Style.h"

#include <array>
#include <cmath>
#include <string>

using namespace style;

namespace {

// A framed plaque filling its whole rectangle: it is drawn opaque over the swept board, so its frame runs
// out to the very corners and no backing shows there.
void plaque(cairo_t* cr, double w, double h, Colour inner) {
    // The rounded frame leaves its corner pixels uncovered, so the whole surface is first painted
    // in the frame's dark gold. Without this the corners would stay clear, and the pictures built
    // on this plaque are registered without a mask.
    setColour(cr, palette::darkGold);
    cairo_paint(cr);
    roundedRect(cr, 0, 0, w, h, 3);
    fillVertical(cr, palette::paleGold, palette::darkGold, 2, h - 2, false);
    roundedRect(cr, 7, 7, w - 14, h - 14, 9);
    // The trailing true keeps the path after the fill, so that the outline stroke below traces the
    // same rectangle. With false the path is used up and a following stroke would find nothing to
    // draw.
    fillLit(cr, inner, 7, 7, w - 14, h - 14, true);
    strokeColour(cr, palette::outline, 1.5);
    // The element type is deduced from the first entry and the bare braces convert to it, so that
    // entry must stay a pair of doubles. The studs sit 12 pixels in from the edges: on a 200 by
    // 113 plaque at x 12 and 188, y 12 and 101.
    for (const auto& [x, y] : {std::pair{12.0, 12.0}, {w - 12, 12.0}, {12.0, h - 12}, {w - 12, h - 12}}) {
        cairo_arc(cr, x, y, 3.5, 0, 2 * M_PI);
        fillLit(cr, palette::emberGold, x - 4, y - 4, 8, 8, false);
    }
}

// An empty second string selects the one-line layout, lettered at y 78; otherwise the two lines go
// at 66 and 93 in size 24. The length test counts bytes: "Well done!" has 10, so it is set in size
// 21, not 28.
Bitmap resultTitle(const std::string& first, const std::string& second, Colour inner, const char* rune) {
    return drawn(200, 113, [=](cairo_t* cr) {
        plaque(cr, 200, 113, inner);
        // The glow goes down before the rune and the letters, so it warms the plaque behind them
        // and does not wash over their edges.
        glowSpot(cr, 100, 56, 70, palette::emberGold, 0.25);
        symbolCentred(cr, rune, 100, 26, 22, palette::emberGold, 1.2);
        Lettering look;
        // A long single line is set smaller so that it stays within the frame's inner edge.
        look.size = !second.empty() ? 24 : first.size() > 9 ? 21 : 28;
        look.edgeWidth = 3;
        letterCentred(cr, look, first, 100, second.empty() ? 78 : 66);
        if (!second.empty())
            letterCentred(cr, look, second, 100, 93);
    });
}

// Paint order builds the depth: ribbon tails first, the scalloped rosette over their upper ends,
// then the inner disc and the star. The area around them stays unpainted, because the mask is cut
// from this drawing's alpha.
Bitmap recordBadge() {
    return drawn(30, 50, [](cairo_t* cr) {
        // One set of points serves both tails, mirrored about x = 15: the left one runs from 13
        // out to 5, the right one from 17 out to 25, and they meet at 15.
        for (int side = -1; side <= 1; side += 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, 15 + side * 2, 24);
            cairo_line_to(cr, 15 + side * 10, 48);
            cairo_line_to(cr, 15 + side * 5, 44);
            cairo_line_to(cr, 15, 48);
            cairo_close_path(cr);
            strokeOutline(cr, 1.6, true);
            fillLit(cr, side < 0 ? palette::rose : hex(0x3a6ad8), 5, 24, 20, 24, false);
        }
        // The twelve circles and the central disc form a single path that reaches 14 pixels from
        // the centre, within the 30-pixel width. A new sub-path after each circle stops cairo from
        // joining it to the next with a line. All turn the same way, so overlaps count as inside
        // under cairo's default winding rule.
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            cairo_arc(cr, 15 + 10 * std::cos(a), 15 + 10 * std::sin(a), 4, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
        }
        cairo_arc(cr, 15, 15, 11, 0, 2 * M_PI);
        strokeOutline(cr, 1.6, true);
        fillLit(cr, palette::gold, 1, 1, 28, 28, false);
        cairo_arc(cr, 15, 15, 8, 0, 2 * M_PI);
        fillLit(cr, palette::emberGold, 7, 7, 16, 16, false);
        symbolCentred(cr, "\u2605", 15, 15, 12, palette::white, 0.8);
    });
}

// The coordinates describe the left trumpet. For the right one x becomes 140 - x, so the
// mouthpiece at 22 lands at 118. The mirror is set before the raising transform, so the tilt is
// mirrored too and both bells rise.
void trumpetShape(cairo_t* cr, bool right, bool blowing) {
    cairo_save(cr);
    if (right) {
        cairo_translate(cr, 140, 0);
        cairo_scale(cr, -1, 1);
    }
    // Blowing, the trumpet is raised toward the sky around its mouthpiece and pulled back from the frame.
    if (blowing) {
        // Cairo applies the latest transform to the points first, so read this block upwards:
        // mouthpiece to the origin, shrink, turn by -0.12 radians (upward, since y grows
        // downward), and back. The mouthpiece stays put while the bell's corner at (112, 22) lands
        // near (93, 22).
        cairo_translate(cr, 22, 112);
        cairo_rotate(cr, -0.12);
        cairo_scale(cr, 0.9, 0.9);
        cairo_translate(cr, -22, -112);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 112);
    cairo_line_to(cr, 88, 58);
    cairo_line_to(cr, 92, 63);
    cairo_line_to(cr, 28, 118);
    cairo_close_path(cr);
    // The outline is stroked before the fill, which then hides the inner half of the line. The
    // bell, starting at x 86, is painted later and covers the tube's end.
    strokeOutline(cr, 2, true);
    fillLit(cr, palette::gold, 22, 58, 70, 60, false);
    cairo_new_path(cr);
    cairo_move_to(cr, 86, 56);
    cairo_curve_to(cr, 100, 46, 110, 30, 112, 22);
    cairo_line_to(cr, 130, 48);
    cairo_curve_to(cr, 120, 52, 104, 62, 94, 66);
    cairo_close_path(cr);
    strokeOutline(cr, 2, true);
    fillLit(cr, palette::emberGold, 86, 22, 44, 44, false);
    cairo_new_path(cr);
    cairo_move_to(cr, 44, 96);
    cairo_line_to(cr, 74, 72);
    cairo_line_to(cr, 78, 104);
    cairo_line_to(cr, 64, 96);
    cairo_line_to(cr, 54, 112);
    cairo_close_path(cr);
    strokeOutline(cr, 1.6, true);
    fillVertical(cr, hex(0x2a4ab0), hex(0x1a2a70), 72, 112, false);
    // This is still inside the mirror transform, so on the right trumpet the ornament is flipped
    // together with its banner.
    symbolCentred(cr, "\u2766", 62, 92, 12, palette::paleGold, 0);
    if (blowing) {
        // The bell flares with the blast.
        cairo_new_path(cr);
        cairo_move_to(cr, 106, 20);
        cairo_curve_to(cr, 116, 26, 126, 38, 134, 50);
        strokeColour(cr, palette::paleGold, 3);
    }
    cairo_restore(cr);
    if (!blowing)
        return;
    // The notes fly from the bell into the open plaque, clear of the trumpet and the frame.
    constexpr double notes[3][2] = {{64, 30}, {84, 20}, {48, 48}};
    // The transform has been restored by now, so the glyphs read the right way round on both sides
    // and their positions are mirrored by hand: the first note stands at x 64 on the left and 76
    // on the right.
    for (int note = 0; note < 3; ++note) {
        const double x = right ? 140 - notes[note][0] : notes[note][0];
        symbolCentred(cr, note % 2 ? "\u266b" : "\u266a", x, notes[note][1], 15, palette::paleGold, 1.0);
    }
}

Bitmap trumpet(bool right, bool blowing) {
    return drawn(140, 150, [=](cairo_t* cr) {
        plaque(cr, 140, 150, palette::deepTeal);
        if (blowing)
            glowSpot(cr, right ? 30 : 110, 40, 34, palette::emberGold, 0.4);
        trumpetShape(cr, right, blowing);
    });
}

// The bounding box of the glass ellipse in mirror(): centre (101, 108) with radii 56 and 76 gives
// 45 to 157 across and 32 to 184 down. mirror() and portrait() both stretch their glass gradient
// over it, so a changed ellipse must be carried over here.
constexpr double GlassLeft = 45, GlassTop = 32, GlassRight = 157, GlassBottom = 184;
constexpr double PortraitLeft = 51, PortraitTop = 42;

// The plinth under the mirror's oval: gold mouldings above and below a dark inset where the rank emblem
// sits, centred on (102, 199).
void plinth(cairo_t* cr) {
    roundedRect(cr, 50, 189, 104, 25, 3);
    strokeOutline(cr, 1.6, true);
    fillLit(cr, palette::darkGold, 50, 189, 104, 25, false);
    roundedRect(cr, 58, 192, 88, 19, 5);
    fillVertical(cr, palette::night, palette::deepTeal, 192, 211, true);
    strokeColour(cr, palette::outline, 1.2);
    // The mouldings are painted after the block and overlap its edges: the upper one covers y 183
    // to 190, the block starting at 189. The inset counts from both sides of the 204-pixel
    // picture, so 40 gives a bar from x 40 to 164.
    for (const auto& [y, inset] : {std::pair{183.0, 40.0}, {212.0, 36.0}}) {
        roundedRect(cr, inset, y, 204 - 2 * inset, 7, 3);
        strokeOutline(cr, 1.6, true);
        fillVertical(cr, palette::paleGold, palette::darkGold, y, y + 7, false);
    }
    for (const double x : {66.0, 138.0}) {
        cairo_arc(cr, x, 201.5, 3, 0, 2 * M_PI);
        strokeOutline(cr, 1, true);
        fillLit(cr, palette::emberGold, x - 3, 198.5, 6, 6, false);
    }
}

// The magic mirror, framed as the trumpets' plaques are: the portrait sits at (51, 42) in the oval, the
// band symbols below it on the plinth; the right 30 columns stay plain where the right trumpet covers them.
Bitmap mirror() {
    // The ellipses are filled from the largest inward, so what stays visible of the outer one is a
    // ring. The plinth comes last because that ring reaches down to y 194 and has to vanish behind
    // the moulding at 183.
    return drawn(204, 250, [](cairo_t* cr) {
        plaque(cr, 204, 250, palette::deepTeal);
        glowSpot(cr, 101, 108, 90, palette::wispCyan, 0.18);
        // The oval's gold ring: a bright bevel outside, a dark line where it meets the glass.
        ellipsePath(cr, 101, 108, 66, 86);
        strokeOutline(cr, 3, true);
        fillVertical(cr, palette::paleGold, palette::darkGold, 22, 194, false);
        ellipsePath(cr, 101, 108, 61, 81);
        strokeColour(cr, darker(palette::darkGold, 0.3), 1.4);
        ellipsePath(cr, 101, 108, 56, 76);
        strokeOutline(cr, 2, true);
        // portrait() repeats these two colour stops. If they differ, the portrait shows up as a
        // rectangle in the glass.
        fillLinear(cr, GlassLeft, GlassTop, GlassRight, GlassBottom,
                   {{0, {0.45, 0.70, 0.80}}, {1, {0.08, 0.20, 0.32}}}, false);
        for (const double side : {-1.0, 1.0}) {
            cairo_arc(cr, 101 + side * 63.5, 108, 4, 0, 2 * M_PI);
            strokeOutline(cr, 1.2, true);
            fillLit(cr, palette::emberGold, 101 + side * 63.5 - 4, 104, 8, 8, false);
        }
        symbolCentred(cr, "\u2766", 101, 19, 18, palette::emberGold, 1.2);
        plinth(cr);
    });
}

struct Rank {
    Colour robe;
    Colour hat;
    Colour aura;
    const char* emblem;
};

// The position in this table is the index given to portrait(). The emblems keep the order of the
// symbols in bandSymbol(), so a portrait and its band symbol agree.
constexpr std::array<Rank, 6> ranks = {{
    {hex(0x4a7a3a), hex(0x6a5a3a), hex(0x74ad38), "\u2766"},
    {hex(0x2a6a7a), hex(0x2a4a8a), hex(0x5cc4bc), "\u2727"},
    {hex(0x3a3a9a), hex(0x5a2a9a), hex(0x9a6ad8), "\u263e"},
    {hex(0x8a2a4a), hex(0x6a1a3a), hex(0xe2557a), "\u2600"},
    {hex(0x6a1a8a), hex(0xd9a441), hex(0xffc45e), "\u2654"},
    {hex(0x1a1a4a), hex(0xffe7a3), hex(0xffffff), "\u2742"},
}};

// A wizard's portrait that grows grander with the rank.
Bitmap portrait(int index) {
    // The index is not checked and must be 0 to 5. The table lives as long as the program, so the
    // drawing can hold a reference to its entry.
    const Rank& rank = ranks[index];
    return drawn(100, 130, [&rank, index](cairo_t* cr) {
        // The glass of the mirror, as the mirror paints it where the portrait sits at (51, 42): the portrait
        // blends into the oval and its cut corners show the same glass.
        cairo_rectangle(cr, 0, 0, 100, 130);
        // Subtracting the portrait's place turns mirror coordinates into its own: the gradient
        // runs from (-6, -10) to (106, 142), so pixel (0, 0) here gets the glass colour the mirror
        // has at (51, 42).
        fillLinear(cr, GlassLeft - PortraitLeft, GlassTop - PortraitTop, GlassRight - PortraitLeft,
                   GlassBottom - PortraitTop, {{0, {0.45, 0.70, 0.80}}, {1, {0.08, 0.20, 0.32}}}, false);
        // The rank sets the number of stars, index + 2: two for the first portrait, seven for the
        // last. Steps of 2.4 radians scatter them around the figure without soon falling on the
        // same spot.
        for (int i = 0; i <= index + 1; ++i) {
            const double a = i * 2.4 + index;
            starPath(cr, 50 + 38 * std::cos(a), 60 + 44 * std::sin(a), 3 + index * 0.5, 1.2, 4);
            setColour(cr, lighter(rank.aura, 0.5), 0.9);
            cairo_fill(cr);
        }
        glowSpot(cr, 50, 62, 48 + index * 4, rank.aura, 0.35 + index * 0.06);
        cairo_new_path(cr);
        cairo_move_to(cr, 14, 130);
        cairo_curve_to(cr, 18, 96, 32, 86, 50, 86);
        cairo_curve_to(cr, 68, 86, 82, 96, 86, 130);
        cairo_close_path(cr);
        strokeOutline(cr, 3, true);
        fillLit(cr, rank.robe, 14, 86, 72, 44, false);
        cairo_arc(cr, 50, 68, 16, 0, 2 * M_PI);
        strokeOutline(cr, 3, true);
        fillLit(cr, hex(0xf0c8a0), 34, 52, 32, 32, false);
        // The beard's path is filled for all ranks but with zero alpha for indices 0 and 1, so it
        // first shows at index 2. Its tip drops 3 pixels per rank, from y 110 there to 119 at
        // index 5.
        cairo_new_path(cr);
        cairo_move_to(cr, 50, 78);
        cairo_curve_to(cr, 40, 82, 40, 98, 50, 104 + index * 3);
        cairo_curve_to(cr, 60, 98, 60, 82, 50, 78);
        setColour(cr, mix(palette::white, hex(0xc8c8d0), 0.3), index > 1 ? 1.0 : 0.0);
        cairo_fill(cr);
        for (const double x : {44.0, 56.0}) {
            cairo_arc(cr, x, 66, 2, 0, 2 * M_PI);
            setColour(cr, palette::outline);
            cairo_fill(cr);
        }
        // Painted after the head so that the brim at y 58 covers its crown, which starts at 52.
        // The peak climbs from y 12 to 4.5 over the six ranks.
        cairo_new_path(cr);
        cairo_move_to(cr, 26, 58);
        cairo_line_to(cr, 74, 58);
        cairo_line_to(cr, 56, 12 - index * 1.5);
        cairo_close_path(cr);
        strokeOutline(cr, 3, true);
        fillLit(cr, rank.hat, 26, 10, 48, 48, false);
        symbolCentred(cr, rank.emblem, 50, 44, 13, palette::emberGold, 0.8);
        // From index 3 on the figure also holds a staff, drawn in the outline colour alone, with a
        // glow over its tip.
        if (index >= 3) {
            cairo_move_to(cr, 88, 128);
            cairo_line_to(cr, 88, 40);
            strokeOutline(cr, 5);
            glowSpot(cr, 88, 38, 8, rank.aura, 0.9);
        }
    });
}

// The crown of the high ranks, drawn as a shape so that it stays crisp at 28 by 28.
void crown(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 22);
    cairo_line_to(cr, 3, 8);
    cairo_line_to(cr, 9, 14);
    cairo_line_to(cr, 14, 5);
    cairo_line_to(cr, 19, 14);
    cairo_line_to(cr, 25, 8);
    cairo_line_to(cr, 24, 22);
    cairo_close_path(cr);
    strokeOutline(cr, 1.6, true);
    fillLit(cr, hex(0xe2557a), 3, 5, 22, 17, false);
    // The band overlaps the foot of the crown's body, which ends at y 22, and so hides its lower
    // outline.
    cairo_rectangle(cr, 4, 20, 20, 4);
    strokeOutline(cr, 1.4, true);
    fillLit(cr, palette::gold, 4, 20, 20, 4, false);
    for (const auto& [x, y] : {std::pair{3.0, 8.0}, {14.0, 5.0}, {25.0, 8.0}}) {
        cairo_arc(cr, x, y, 1.8, 0, 2 * M_PI);
        setColour(cr, palette::paleGold);
        cairo_fill(cr);
    }
}

Bitmap bandSymbol(int index) {
    // The crown replaces the glyph at index 4. The tables below still keep an entry there, so that
    // index 5 finds its own symbol and hue.
    if (index == 4)
        return drawn(28, 28, crown);
    constexpr const char* symbols[] = {"\u2766", "\u2727", "\u263e", "\u2600", "\u2654", "\u2742"};
    constexpr uint32_t hues[] = {0x74ad38, 0x5cc4bc, 0x9a6ad8, 0xffc45e, 0xe2557a, 0xffe7a3};
    const int size = index == 5 ? 28 : 24;
    return drawn(
        28, 28, [=](cairo_t* cr) { symbolCentred(cr, symbols[index], 14, 14, size, hex(hues[index]), 1.4); });
}

Bitmap endPlate(int w, int h) {
    return drawn(w, h, [w, h](cairo_t* cr) {
        // The corner radii follow the height, so both plates keep the same look: 38 pixels give
        // 15.2 outside and about 11.9 inside, 53 give 21.2 and about 16.6.
        roundedRect(cr, 1, 1, w - 2, h - 2, h / 2.5);
        strokeOutline(cr, 2, true);
        fillVertical(cr, palette::paleGold, palette::darkGold, 1, h - 1, false);
        roundedRect(cr, 5, 5, w - 10, h - 10, h / 3.2);
        fillVertical(cr, hex(0x2d7a5a), hex(0x123a2a), 5, h - 5, true);
        strokeColour(cr, palette::outline, 1);
        shine(cr, 5, 5, w - 10, h - 10, 0.25);
    });
}

Bitmap endCaption(int w, int h, const std::string& text) {
    return drawn(w, h, [=](cairo_t* cr) {
        Lettering look;
        // The size is fixed and not fitted to the width, so a longer text needs a larger width in
        // the captions table.
        look.size = 18;
        look.edgeWidth = 2.6;
        letterCentred(cr, look, text, w / 2.0, h - 7);
    });
}

} // namespace

// Nothing is drawn here: the recipes store callables that draw when they are run. The sizes passed
// along repeat those inside the drawing functions, so the two must change together.
void addResultRecipes(std::vector<Recipe>& recipes) {
    Family family(recipes, "results", 4);
    family.source("stat\\stat_well_done.jp2", "\"Well done!\" result title", 200, 113,
                  [] { return resultTitle("Well done!", "", hex(0x1f6a4a), "\u2605"); });
    family.source("stat\\stat_failed.jp2", "\"Level failed\" result title", 200, 113,
                  [] { return resultTitle("Level", "failed", hex(0x5a1a2a), "\u2620"); });
    family.source("stat\\stat_new_reward.jp2", "\"New reward!\" result title", 200, 113,
                  [] { return resultTitle("New reward!", "", hex(0x3a2a7a), "\u2766"); });
    family.source("stat\\stat_bonus_round.jp2", "\"Bonus Round\" intro title", 200, 113,
                  [] { return resultTitle("Bonus", "Round", hex(0x1a4a7a), "\u2727"); });
    // Pixels without ink take the outline colour in the colour picture, so no foreign hue borders
    // the badge's outline where the mask fades out.
    family.sourceMasked("stat\\record.jp2", "stat\\record_a.jp2", "new record badge", 30, 50,
                        Shared<Bitmap>(recordBadge), rgb(palette::outline));
    family.source("stat\\trump_left.jp2", "left herald trumpet resting", 140, 150,
                  [] { return trumpet(false, false); });
    family.source("stat\\trump_left_blow.jp2", "left herald trumpet blowing", 140, 150,
                  [] { return trumpet(false, true); });
    family.source("stat\\trump_right.jp2", "right herald trumpet resting", 140, 150,
                  [] { return trumpet(true, false); });
    family.source("stat\\trump_right_blow.jp2", "right herald trumpet blowing", 140, 150,
                  [] { return trumpet(true, true); });
    family.source("stat\\mirror.jp2", "magic mirror showing the rank", 204, 250, mirror);
    // The portrait files count from 1 and the symbol files from 0, so index 0 yields p1.jp2 and
    // symb0.png. The lambdas copy i because they run after the loop has moved on.
    for (int i = 0; i < 6; ++i) {
        family.source("ranks\\p" + std::to_string(i + 1) + ".jp2", "rank portrait", 100, 130,
                      [i] { return portrait(i); });
        family.data("data\\ranks\\symb" + std::to_string(i) + ".png", Kind::PngRgba, "rank band symbol", 28,
                    28, [i] { return bandSymbol(i); });
    }
    // The wrapper lets the picture and its mask draw on one result: whichever asks first runs the
    // lambda, the other reuses the bitmap.
    family.sourceMasked("buttons\\stat_up.jp2", "buttons\\stat_up_a.jp2", "end button A plate", 172, 38,
                        Shared<Bitmap>([] { return endPlate(172, 38); }), rgb(palette::outline));
    family.sourceMasked("buttons\\stat_down.jp2", "buttons\\stat_down_a.jp2", "end button B plate", 100, 53,
                        Shared<Bitmap>([] { return endPlate(100, 53); }), rgb(palette::outline));
    struct Caption {
        const char* name;
        const char* text;
        int width;
    };
    constexpr Caption captions[] = {{"stat_bonus", "Bonus round", 140}, {"stat_prom", "Promotion", 140},
                                    {"stat_cont", "Continue", 140},     {"stat_yes", "Yes", 140},
                                    {"stat_start", "Start", 140},       {"stat_no", "No", 60}};
    // The lambda copies the caption, since the table is local and gone when the drawing runs. The
    // copied pointers stay valid because they point to string literals.
    for (const Caption& caption : captions)
        family.sourceMasked(std::string("buttons\\") + caption.name + ".jp2",
                            std::string("buttons\\") + caption.name + "_a.jp2",
                            std::string("end button caption \"") + caption.text + "\"", caption.width, 26,
                            Shared<Bitmap>([caption] { return endCaption(caption.width, 26, caption.text); }),
                            rgb(palette::outline));
}
