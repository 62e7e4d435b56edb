// The rules pages' pictures: opaque plaques that show the game's own pieces (components, tiles,
// markers, shields, the staff, the spell book) arranged to explain each rule, and the duel's scoring
// example.
#include "tools/assetgen/Families.h"
#include "tools/assetgen/Scene.h"
#include "tools/assetgen/Style.h"
#include "tools/assetgen/Tile.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace style;

namespace {

// The board's pieces, drawn by their own families so the pages show exactly what the player sees.
const std::vector<Recipe>& boardPieces() {
    // The list is built on the first call and then shared. C++ runs the initialiser of a local
    // static once, even when several threads reach it together. It registers recipes without
    // calling their draw functions, which piece() does later.
    static const std::vector<Recipe> recipes = [] {
        std::vector<Recipe> pieces;
        addGameScreenRecipes(pieces);
        addTileRecipes(pieces);
        addComponentRecipes(pieces);
        addBoardEffectRecipes(pieces);
        addFrameRecipes(pieces);
        return pieces;
    }();
    return recipes;
}

// Finds a picture by its whole recipe path, compared character for character, so the folder
// prefix, the backslashes and the extension must be spelled as the family registered them. Nothing
// is cached: each call draws the picture afresh, so a picture used several times is best fetched
// once and kept.
Bitmap piece(const std::string& path) {
    for (const Recipe& recipe : boardPieces())
        if (recipe.path == path && recipe.draw)
            return recipe.draw();
    // An unknown path raises no error. The caller gets a one-pixel picture, so a misspelled name
    // shows up as a piece missing from the page.
    return Bitmap(1, 1);
}

// A source picture with its grey mask as alpha; magenta is see-through as the game keys it.
Bitmap masked(const std::string& entry, const std::string& maskEntry) {
    Bitmap colour = piece("input\\" + entry);
    // An empty maskEntry means that no mask is looked up. A mask counts only when its size equals
    // the picture's; otherwise the picture keeps the alpha it was drawn with.
    const Bitmap mask = maskEntry.empty() ? Bitmap() : piece("input\\" + maskEntry);
    for (int y = 0; y < colour.height; ++y)
        for (int x = 0; x < colour.width; ++x) {
            uint8_t* p = colour.at(x, y);
            if (mask.width == colour.width && mask.height == colour.height)
                p[3] = mask.at(x, y)[0];
            // This runs after the mask, so a magenta pixel ends up transparent even where the mask
            // is white. The match is exact: 255, 0, 255 is cleared, while 254, 0, 255 stays.
            if (p[0] == 255 && p[1] == 0 && p[2] == 255)
                p[3] = 0;
        }
    return colour;
}

Bitmap component(const std::string& stem) {
    // These three stems take .jp2 and the others .jpg. The extension is part of the path piece()
    // compares, so a new component has to follow the same split or be added here.
    const std::string ext = stem == "water" || stem == "yellorb" || stem == "exotic_beetle" ? ".jp2" : ".jpg";
    const std::string maskStem = stem == "water" ? "blood" : stem == "yellorb" ? "redorb" : stem;
    return masked("comp\\" + stem + ext, "comp\\" + maskStem + "_a.jp2");
}

// Paints a picture centred on (cx, cy) at the scale.
void place(cairo_t* cr, const Bitmap& picture, double cx, double cy, double scale = 1) {
    cairo_surface_t* surface = surfaceFromBitmap(picture);
    cairo_save(cr);
    // The shift comes before the scaling, so it is in the caller's units and uses the scaled size.
    // A picture 100 wide at scale 0.5, centred on 60, starts at 60 - 25 = 35.
    cairo_translate(cr, cx - picture.width * scale / 2, cy - picture.height * scale / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, surface, 0, 0);
    // The filter belongs to the source pattern, not to the context, so it has to be set after the
    // source surface is chosen.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    // The context held its own reference to the surface as its source and gave it up at the
    // restore; this releases the one made at the top.
    cairo_surface_destroy(surface);
}

// A plaque as the pages set it onto the dialog texture: a dark inset panel in a thin gold rim.
Bitmap plaque(int w, int h, const std::function<void(cairo_t*)>& paint) {
    // The callback draws between the background and the rims, so art that reaches the edge is
    // covered by the frame. It shares the context with the rims, so it must leave no unfinished
    // path, clip, transform or dash behind.
    return drawn(w, h, [=](cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, w, h);
        // The light starts up and left of the middle and reaches the night colour at three
        // quarters of the longer side, 172.5 for a plaque 230 by 200.
        fillRadial(cr, w * 0.35, h * 0.3, 0, w * 0.5, h * 0.5, std::max(w, h) * 0.75,
                   {{0, hex(0x1d4a5a)}, {1, palette::night}}, false);
        paint(cr);
        // The rims are placed to fall on whole pixels. The gold line covers pixels 0 to 2 from the
        // edge, the outline then takes the outermost one, and the dark gold line fills pixel 3 to
        // 4, leaving a gap of one pixel between them.
        cairo_rectangle(cr, 1, 1, w - 2, h - 2);
        strokeColour(cr, palette::gold, 2);
        cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
        strokeColour(cr, palette::outline, 1);
        cairo_rectangle(cr, 3.5, 3.5, w - 7, h - 7);
        strokeColour(cr, palette::darkGold, 1, 0.8);
    });
}

// Dark letters with a pale edge, meant for the parchment of the scroll; goldLettering serves the
// dark plaques.
Lettering inkLettering(double size) {
    Lettering look;
    look.size = size;
    look.top = hex(0x5a2a10);
    look.bottom = palette::ink;
    look.edge = lighter(palette::parchment, 0.5);
    look.edgeWidth = 1.4;
    return look;
}

Lettering goldLettering(double size) {
    Lettering look;
    look.size = size;
    // The edge grows with the letters but never drops below 1.6, which takes over under size 12.8.
    // Size 24 gets an edge of 3.
    look.edgeWidth = std::max(1.6, size / 8);
    return look;
}

// A small board of diamond tiles: a tile's place as the board lays it out, at the scale.
struct Board {
    // The origin is the top left corner of the box around tile (0, 0), the topmost tile, in the
    // picture's pixels. Columns run to the left of it, so originX must leave room for 26 * scale
    // per further column.
    double originX, originY, scale;

    // A step along a row index goes right and down, a step along a column index left and down.
    // Tiles with the same row + column therefore lie on one level line, which is why the boards
    // below pick their matches by that sum.
    double tileX(int row, int column) const { return originX + 26 * (row - column) * scale; }
    double tileY(int row, int column) const { return originY + 26 * (row + column) * scale; }
    // 25.5 and 26 are half of a tile's 51 by 52 box, the size frozenComponent() draws at scale 1.
    double centreX(int row, int column) const { return tileX(row, column) + 25.5 * scale; }
    double centreY(int row, int column) const { return tileY(row, column) + 26 * scale; }

    void tile(cairo_t* cr, int row, int column, const Bitmap& picture) const {
        cairo_save(cr);
        cairo_translate(cr, tileX(row, column), tileY(row, column));
        cairo_scale(cr, scale, scale);
        tile::diamondPath(cr, 0.5);
        // Clipping with preserve keeps the diamond as the current path, so the same outline can be
        // stroked after the picture is painted.
        cairo_clip_preserve(cr);
        cairo_surface_t* surface = surfaceFromBitmap(picture);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(surface);
        // Dividing by the scale keeps the line equally wide on boards of different scale: at 0.84
        // it is 1.43 units, which scales back to 1.2 pixels. The clip is still on, so the inner
        // half of the line is what shows.
        strokeColour(cr, palette::outline, 1.2 / scale);
        cairo_restore(cr);
    }
    void item(cairo_t* cr, int row, int column, const Bitmap& picture) const {
        place(cr, picture, centreX(row, column), centreY(row, column), scale);
    }
};

// A chain through tile centres: a glowing gold line with a dot at every link.
void chainLine(cairo_t* cr, const Board& board, std::initializer_list<std::pair<int, int>> links) {
    // The loop uses line_to alone. With an empty path cairo treats the first one as a move_to, so
    // without this reset the chain would start from a leftover point.
    cairo_new_path(cr);
    for (const auto& [row, column] : links)
        cairo_line_to(cr, board.centreX(row, column), board.centreY(row, column));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The wide, faint stroke keeps the path through its last argument, and the thin bright stroke
    // then runs along the middle of it. Both widths are in pixels and ignore the board's scale,
    // unlike the dots.
    strokeColour(cr, palette::emberGold, 7, 0.35, true);
    strokeColour(cr, palette::paleGold, 2.5);
    for (const auto& [row, column] : links)
        glowSpot(cr, board.centreX(row, column), board.centreY(row, column), 14 * board.scale,
                 palette::emberGold, 0.5);
}

// The layout of the small boards: which component lies where.
using Layout = std::vector<std::vector<const char*>>;

// The layout's tiles, those the test picks shown by the other tile picture, and the components over them.
void paintBoard(cairo_t* cr, const Board& board, const Layout& layout, const std::string& tileEntry,
                const std::string& pickedEntry, const std::function<bool(int, int)>& picked) {
    // Both tile pictures are fetched once here, because masked() redraws its picture on each call.
    const Bitmap plain = masked(tileEntry, "");
    const Bitmap other = masked(pickedEntry, "");
    for (int row = 0; row < static_cast<int>(layout.size()); ++row)
        for (int column = 0; column < static_cast<int>(layout[row].size()); ++column)
            board.tile(cr, row, column, picked(row, column) ? other : plain);
    // Components get a second pass of their own, since a neighbouring tile drawn later could
    // otherwise cover the edge of a component already in place.
    for (int row = 0; row < static_cast<int>(layout.size()); ++row)
        for (int column = 0; column < static_cast<int>(layout[row].size()); ++column)
            board.item(cr, row, column, component(layout[row][column]));
}

// The point (x, y) is the pivot, not the tip: the tip lies size ahead along the angle and the base
// 0.6 * size behind. Angle 0 points right and -pi/2 up, since y grows downwards. At (28, 10) with
// size 6 pointing up, the tip is at y = 4.
void arrowHead(cairo_t* cr, double x, double y, double angle, double size, Colour c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_move_to(cr, size, 0);
    cairo_line_to(cr, -size * 0.6, -size * 0.7);
    cairo_line_to(cr, -size * 0.6, size * 0.7);
    cairo_close_path(cr);
    // The path survives the restore because cairo does not keep it in the saved state. It stays
    // rotated while the outline and the fill are done in the caller's coordinates.
    cairo_restore(cr);
    strokeOutline(cr, 1.2, true);
    setColour(cr, c);
    cairo_fill(cr);
}

// The requirement scroll with its entries: a component, how many are still wanted, and for a finished
// entry the scroll's own "Done!" stamp and tick.
struct Entry {
    const char* stem;
    // Text as it is lettered on the scroll; it is not read when done is set.
    const char* count;
    bool done;
};

void paintScroll(cairo_t* cr, double x, double y, double w, double h, const std::vector<Entry>& entries) {
    // The sheet is narrower than the rolls by 6 on each side, and its ends are tucked under them,
    // so it must be drawn first.
    roundedRect(cr, x + 6, y + 8, w - 12, h - 16, 4);
    strokeOutline(cr, 1.4, true);
    fillLinear(cr, x, 0, x + w, 0,
               {{0, palette::parchmentShade},
                {0.1, palette::parchment},
                {0.9, palette::parchment},
                {1, palette::parchmentShade}},
               false);
    for (const double ry : {y, y + h - 14}) {
        roundedRect(cr, x + 0.5, ry, w - 1, 14, 7);
        strokeOutline(cr, 1.4, true);
        fillVertical(cr, palette::parchment, palette::parchmentShade, ry, ry + 14, false);
    }
    // The rows share the height left after 16 at the top and 16 at the bottom. With h = 172 and
    // three entries a row is 140 / 3 = 46.7 high, and for y = 14 the middles fall at 53.3, 100 and
    // 146.7.
    const double rowH = (h - 32) / entries.size();
    const Bitmap stamp = piece("data\\scroll\\req_done.png");
    const Bitmap tick = piece("data\\scroll\\tick.png");
    for (size_t i = 0; i < entries.size(); ++i) {
        const double cy = y + 16 + rowH * (i + 0.5);
        place(cr, component(entries[i].stem), x + 30, cy, 0.9);
        if (entries[i].done) {
            place(cr, stamp, x + w * 0.6, cy);
            place(cr, tick, x + w - 24, cy, 0.8);
        } else {
            letterCentred(cr, inkLettering(19), entries[i].count, x + w * 0.6, cy + 7);
        }
    }
}

Bitmap goalScroll() {
    return plaque(230, 200, [](cairo_t* cr) {
        glowSpot(cr, 115, 100, 110, palette::emberGold, 0.15);
        paintScroll(cr, 30, 14, 170, 172,
                    {{"eye", "12", false}, {"clover", "8", false}, {"amber", "5", false}});
    });
}

// The cells with row + column == 2 must all hold "eye": chainBoard() highlights them, joins them
// and repaints them as eyes.
const Layout chainLayout = {
    {"pearl", "clover", "eye", "shell"},
    {"clover", "eye", "amber", "pearl"},
    {"eye", "shell", "pearl", "clover"},
    {"amber", "pearl", "clover", "eye"},
};

Bitmap chainBoard() {
    return plaque(230, 200, [](cairo_t* cr) {
        const Board board{89.5, 12, 0.84};
        paintBoard(cr, board, chainLayout, "tiles\\mana.jp2", "tiles\\mana_hi.jp2",
                   [](int row, int column) { return row + column == 2; });
        chainLine(cr, board, {{0, 2}, {1, 1}, {2, 0}});
        // The chain line was drawn over the components, so the three linked ones are painted again
        // to lie on top of it.
        for (const auto& [row, column] : {std::pair{0, 2}, {1, 1}, {2, 0}})
            board.item(cr, row, column, component("eye"));
    });
}

// A computer mouse with its left button held, dragged along a curved path.
void paintMouse(cairo_t* cr, double cx, double cy, double scale, bool pressed) {
    // The body is drawn around (0, 0), about 26 to each side, 30 up and 40 down, and is sized by
    // the scale alone.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -30);
    cairo_curve_to(cr, 24, -30, 26, -8, 24, 14);
    cairo_curve_to(cr, 22, 34, 12, 40, 0, 40);
    cairo_curve_to(cr, -12, 40, -22, 34, -24, 14);
    cairo_curve_to(cr, -26, -8, -24, -30, 0, -30);
    cairo_close_path(cr);
    // The division cancels the scaling, so the outer line is 2.4 pixels wide at any scale, while
    // the 1.2 lines inside grow with the mouse.
    strokeOutline(cr, 2 / scale * 1.2, true);
    fillLit(cr, hex(0xd8dce8), -26, -30, 52, 70, false);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -30);
    cairo_curve_to(cr, -20, -30, -24, -14, -24, 0);
    cairo_line_to(cr, 0, 0);
    cairo_close_path(cr);
    if (pressed) {
        setColour(cr, palette::emberGold);
        // Preserve keeps the button's path so that its outline can follow the fill.
        cairo_fill_preserve(cr);
        strokeOutline(cr, 1.2);
    } else {
        strokeOutline(cr, 1.2);
    }
    cairo_move_to(cr, 0, -30);
    cairo_line_to(cr, 0, 0);
    cairo_move_to(cr, -24, 0);
    cairo_line_to(cr, 24, 0);
    strokeOutline(cr, 1.2);
    cairo_restore(cr);
    // The transform is gone by now, so the highlight's place and size have to be scaled by hand.
    shine(cr, cx - 20 * scale, cy - 28 * scale, 30 * scale, 40 * scale, 0.3);
}

Bitmap draggingMouse() {
    return plaque(220, 200, [](cairo_t* cr) {
        // The path the pointer drags over the chain, ending where the mouse is.
        cairo_new_path(cr);
        cairo_move_to(cr, 30, 150);
        cairo_curve_to(cr, 60, 120, 90, 70, 130, 62);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        const double dashes[] = {6, 6};
        cairo_set_dash(cr, dashes, 2, 0);
        strokeColour(cr, palette::paleGold, 3);
        // Dashes stay set on the context. Without this reset the arrow, the mouse and the plaque's
        // rims would be dashed as well.
        cairo_set_dash(cr, nullptr, 0, 0);
        // The angle follows the end of the curve, which arrives from (90, 70) at (130, 62): a
        // slope of -8 / 40, about -0.2 radians.
        arrowHead(cr, 131, 61, -0.2, 9, palette::paleGold);
        for (const auto& [x, y] : {std::pair{30.0, 150.0}, {60.0, 118.0}, {93.0, 78.0}})
            glowSpot(cr, x, y, 12, palette::emberGold, 0.6);
        paintMouse(cr, 165, 110, 1.15, true);
        Lettering look = goldLettering(15);
        letterCentred(cr, look, "hold and drag", 110, 188);
    });
}

// The potion vial of the board screen, half full, with the level's rise and fall marked.
void paintVial(cairo_t* cr, double x, double y, double w, double h, double level) {
    // Draws a glass tube with liquid up to level, a share from 0 to 1.
    roundedRect(cr, x, y, w, h, w / 2);
    strokeOutline(cr, 1.6, true);
    setColour(cr, palette::night, 0.9);
    cairo_fill(cr);
    // The surface stays 4 inside the tube at both ends. With y = 18, h = 294 and level 0.5 it is
    // 312 - 143 - 4 = 165, the tube's middle.
    const double top = y + h - (h - 8) * level - 4;
    cairo_save(cr);
    roundedRect(cr, x + 3, y + 3, w - 6, h - 6, w / 2 - 3);
    // The liquid is a plain rectangle as wide as the tube; this clip gives it the rounded bottom.
    cairo_clip(cr);
    cairo_rectangle(cr, x, top, w, y + h - top);
    fillLinear(cr, x, 0, x + w, 0, {{0, hex(0x6a1a8a)}, {0.4, palette::violet}, {1, hex(0x3a0a5a)}}, false);
    ellipsePath(cr, x + w / 2, top, w / 2, 3);
    setColour(cr, lighter(palette::violet, 0.4));
    cairo_fill(cr);
    // Five bubbles spread over the depth of the liquid, less 20 for the margins. They cycle
    // through three columns and alternate between radius 1.6 and 2.6.
    for (int i = 0; i < 5; ++i) {
        cairo_arc(cr, x + w * (0.3 + 0.1 * (i % 3)), top + 12 + i * (y + h - top - 20) / 5, 1.6 + (i % 2), 0,
                  2 * M_PI);
        setColour(cr, palette::white, 0.5);
        cairo_fill(cr);
    }
    // The clip has to end here, because the caps reach 3 beyond the tube on each side.
    cairo_restore(cr);
    roundedRect(cr, x + 3, y + 4, w * 0.25, h - 8, w * 0.12);
    setColour(cr, palette::white, 0.18);
    cairo_fill(cr);
    roundedRect(cr, x - 3, y - 2, w + 6, 9, 3);
    strokeOutline(cr, 1.2, true);
    fillLit(cr, palette::gold, x - 3, y - 2, w + 6, 9, false);
    roundedRect(cr, x - 3, y + h - 7, w + 6, 9, 3);
    strokeOutline(cr, 1.2, true);
    fillLit(cr, palette::gold, x - 3, y + h - 7, w + 6, 9, false);
}

Bitmap potionVial() {
    return plaque(56, 330, [](cairo_t* cr) {
        paintVial(cr, 14, 18, 28, 294, 0.5);
        arrowHead(cr, 28, 10, -M_PI / 2, 6, palette::springLeaf);
        arrowHead(cr, 28, 321, M_PI / 2, 6, palette::rose);
    });
}

// The vial with doubled arrows: each finished component makes it fall and rise faster.
Bitmap fasterVial() {
    return plaque(60, 232, [](cairo_t* cr) {
        paintVial(cr, 16, 24, 28, 184, 0.6);
        // The second pass moves each arrow 8 further from the tube, so the tips end at y = 2 and y
        // = 230, just within the height of 232.
        for (const double dy : {0.0, 8.0}) {
            arrowHead(cr, 30, 16 - dy, -M_PI / 2, 6, palette::springLeaf);
            arrowHead(cr, 30, 216 + dy, M_PI / 2, 6, palette::rose);
        }
    });
}

Bitmap doneScroll() {
    return plaque(200, 180, [](cairo_t* cr) {
        // The first entry is done, so its empty count is never lettered and the stamp and tick
        // take its place.
        paintScroll(cr, 16, 10, 168, 160, {{"eye", "", true}, {"clover", "4", false}, {"amber", "2", false}});
    });
}

const Layout magicLayout = {
    {"shell", "pearl", "clover"},
    {"eye", "amber", "shell"},
    {"clover", "eye", "pearl"},
};

// Blue tiles still full of magic, and brown ones whose magic a chain has taken.
Bitmap magicTiles() {
    return plaque(180, 200, [](cairo_t* cr) {
        // The board is centred: tile (0, 0) has its middle at 64.5 + 25.5 = 90, half the width,
        // and the 156 pixels of height leave 22 above and below.
        const Board board{64.5, 22, 1.0};
        // The test picks (1, 2), (2, 1) and (2, 2), so the three lowest tiles are brown and the
        // six above them blue.
        paintBoard(cr, board, magicLayout, "tiles\\mana.jp2", "tiles\\empty.jp2",
                   [](int row, int column) { return row + column >= 3; });
    });
}

// The staff that keeps the Magic Points, as the board screen shows it open and glowing.
Bitmap magicPool() {
    return plaque(120, 150, [](cairo_t* cr) {
        constexpr int x = 612, y = 300;
        const Bitmap staff =
            scene::overlay(x, y, 114, 150, [](cairo_t* layer) { scene::paintStaff(layer, true); });
        place(cr, staff, 60, 64, 0.8);
        roundedRect(cr, 30, 120, 60, 24, 10);
        // The rim is stroked first with its path kept, and the fill then covers its inner half,
        // which leaves a thin gold edge around the box.
        strokeColour(cr, palette::gold, 1.5, 1, true);
        setColour(cr, palette::night);
        cairo_fill(cr);
        letterCentred(cr, goldLettering(19), "+12", 60, 139);
    });
}

Bitmap spellBook() {
    return plaque(240, 160, [](cairo_t* cr) {
        glowSpot(cr, 120, 80, 110, palette::emberGold, 0.2);
        place(cr, masked("sbook\\sbook_open.jp2", ""), 120, 80, 0.98);
    });
}

// The Swap spell: two components trading places along curved arrows.
Bitmap swapSpell() {
    return plaque(200, 70, [](cairo_t* cr) {
        place(cr, component("eye"), 38, 35);
        place(cr, component("clover"), 162, 35);
        // Side -1 draws the upper arrow from left to right, starting at (62, 29) and bulging
        // upwards; side 1 draws the lower one from right to left, starting at (138, 41) and
        // bulging downwards.
        for (const int side : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, side < 0 ? 62 : 138, 35 + side * 6);
            cairo_curve_to(cr, side < 0 ? 85 : 115, 35 + side * 24, side < 0 ? 115 : 85, 35 + side * 24,
                           side < 0 ? 136 : 64, 35 + side * 8);
            strokeColour(cr, palette::wispCyan, 3);
            arrowHead(cr, side < 0 ? 138 : 62, 35 + side * 7, side < 0 ? -0.5 : M_PI - 0.5, 7,
                      palette::wispCyan);
        }
        letterCentred(cr, goldLettering(17), "Swap", 100, 41);
    });
}

// The three cells with row + column == 2 must hold the same component, here "pearl", or the hint
// would light something that does not match.
const Layout hintLayout = {
    {"shell", "amber", "pearl"},
    {"amber", "pearl", "clover"},
    {"pearl", "eye", "amber"},
};

// A hint: three matching components the imp lights up for a moment.
Bitmap hintBoard() {
    return plaque(170, 150, [](cairo_t* cr) {
        const Board board{60, 6, 0.86};
        // One test chooses both the lit tiles and the glows, so the two cannot drift apart.
        const auto hinted = [](int row, int column) { return row + column == 2; };
        paintBoard(cr, board, hintLayout, "tiles\\mana.jp2", "tiles\\mana_hi.jp2", hinted);
        // The glows come after paintBoard() and so fall over the components. The bounds repeat the
        // size of hintLayout and must change with it.
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                if (hinted(row, column))
                    glowSpot(cr, board.centreX(row, column), board.centreY(row, column), 20,
                             palette::paleGold, 0.3);
    });
}

// The helper imp, pointing the way: a friendly head over a small robed body.
Bitmap helperImp() {
    // The figure is built from back to front: tunic, arm, hand, finger, head and last the collar.
    // Moving a step changes what covers what.
    return plaque(170, 248, [](cairo_t* cr) {
        glowSpot(cr, 85, 150, 90, palette::wispCyan, 0.18);
        const Colour skin = hex(0x6fb04a);
        const Colour tunic = hex(0x1f6f78);
        // Tunic.
        cairo_new_path(cr);
        cairo_move_to(cr, 85, 112);
        cairo_curve_to(cr, 120, 120, 128, 190, 132, 236);
        cairo_line_to(cr, 38, 236);
        cairo_curve_to(cr, 42, 190, 50, 120, 85, 112);
        cairo_close_path(cr);
        strokeOutline(cr, 2, true);
        fillLit(cr, tunic, 38, 120, 94, 142, false);
        // The stars shift sideways by a fifth of their distance from the middle one, to x = 80, 85
        // and 90.
        for (const double y : {165.0, 190.0, 215.0}) {
            cairo_new_path(cr);
            starPath(cr, 85 + (y - 190) * 0.2, y, 6, 2.5, 4);
            setColour(cr, palette::paleGold, 0.8);
            cairo_fill(cr);
        }
        // The pointing arm.
        cairo_new_path(cr);
        cairo_move_to(cr, 112, 150);
        cairo_curve_to(cr, 130, 140, 140, 124, 148, 104);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The arm is one curve stroked twice. The dark stroke of 13 shows 2 on either side of the
        // cloth stroke of 9. The finger is made the same way.
        strokeColour(cr, palette::outline, 13, 1, true);
        strokeColour(cr, tunic, 9);
        cairo_arc(cr, 149, 100, 7, 0, 2 * M_PI);
        strokeOutline(cr, 1.4, true);
        fillLit(cr, skin, 142, 93, 14, 14, false);
        cairo_new_path(cr);
        cairo_move_to(cr, 151, 95);
        cairo_line_to(cr, 157, 82);
        strokeColour(cr, palette::outline, 5.5, 1, true);
        strokeColour(cr, skin, 3);
        glowSpot(cr, 158, 78, 10, palette::emberGold, 0.8);
        // The head, as the dialogs show him.
        Bitmap head = piece("input\\frame\\cho_head.jp2");
        const Bitmap headMask = piece("input\\frame\\cho_head_a.jp2");
        for (int y = 0; y < head.height; ++y)
            for (int x = 0; x < head.width; ++x)
                head.at(x, y)[3] = headMask.at(x, y)[0];
        place(cr, head, 84, 76, 1.45);
        // The collar comes after the head so that it hides where the neck meets the tunic.
        ellipsePath(cr, 85, 128, 22, 6);
        strokeOutline(cr, 1.4, true);
        fillLit(cr, palette::gold, 63, 122, 44, 12, false);
    });
}

// The reward markers over components, each over its caption.
Bitmap rewardMarkers() {
    return plaque(390, 44, [](cairo_t* cr) {
        struct Reward {
            double cx;
            const char* stem;
            const char* marker;
        };
        // The component is given by its stem, for component(), but the marker by its full path,
        // because it goes straight to piece().
        const Reward rewards[] = {{26, "clover", "data\\comp\\purge.png"},
                                  {190, "eye", "data\\comp\\freeze.png"},
                                  {350, "amber", "data\\comp\\boost.png"}};
        for (const Reward& reward : rewards) {
            glowSpot(cr, reward.cx, 22, 20, palette::emberGold, 0.3);
            place(cr, component(reward.stem), reward.cx, 22, 1.0);
            // The marker is drawn last, 14 to the right of and 10 above the component's middle, so
            // it overlaps the upper right corner.
            place(cr, piece(reward.marker), reward.cx + 14, 12, 1.0);
        }
    });
}

Bitmap treasureAndOrb() {
    return plaque(300, 38, [](cairo_t* cr) {
        glowSpot(cr, 26, 19, 18, palette::emberGold, 0.35);
        // A little heap of the treasure's turning coins.
        for (const auto& [x, frame] : {std::pair{14.0, 3}, {38.0, 17}, {26.0, 0}}) {
            // The coins come in the order 14, 38, 26, so the middle one is painted last and lies
            // over the other two.
            const std::string stem = "tres_anim\\tres" + std::to_string(frame);
            place(cr, masked(stem + ".jp2", stem + "_a.jp2"), x, 19, 1.3);
        }
        glowSpot(cr, 196, 19, 18, palette::wispCyan, 0.35);
        place(cr, masked("magic_orb\\0.jp2", "magic_orb\\a.jp2"), 196, 19, 0.68);
    });
}

// A challenge in a small plaque, fitted to its height.
Bitmap challenge(int w, int h, const Bitmap& picture) {
    return plaque(w, h, [=](cairo_t* cr) {
        // The smaller ratio wins, so the picture keeps its shape and at least 4 pixels of margin.
        // In 52 by 44, a picture of 51 by 52 gets min(0.86, 0.69) and ends up 36 high. Small
        // pictures are enlarged by the same rule.
        const double scale = std::min((w - 8.0) / picture.width, (h - 8.0) / picture.height);
        place(cr, picture, w / 2.0, h / 2.0, scale);
    });
}

Bitmap frozenComponent() {
    return drawn(51, 52, [](cairo_t* cr) {
        // With origin 0 and scale 1, tile (0, 0) fills the 51 by 52 bitmap exactly. No plaque is
        // drawn here, since challenge() adds it.
        const Board board{0, 0, 1};
        board.tile(cr, 0, 0, masked("tiles\\mana.jp2", ""));
        board.item(cr, 0, 0, component("pearl"));
        // The ice goes on last, centred on the same point as the tile, so it covers the component.
        place(cr, masked("frozen_tile\\ft.jp2", "frozen_tile\\a_fin.jp2"), 25.5, 26);
    });
}

// The duel's scoring: a chain of four, the score it shows at once, and the sum.
Bitmap duelScoring() {
    return plaque(280, 96, [](cairo_t* cr) {
        const double xs[] = {30, 72, 114, 156};
        cairo_new_path(cr);
        for (const double x : xs)
            cairo_line_to(cr, x, 42);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        strokeColour(cr, palette::emberGold, 7, 0.35, true);
        strokeColour(cr, palette::paleGold, 2.5);
        // The links are painted over the finished line, which stays visible just between them.
        for (const double x : xs) {
            glowSpot(cr, x, 42, 18, palette::emberGold, 0.45);
            place(cr, component("clover"), x, 42);
        }
        roundedRect(cr, 190, 24, 72, 36, 10);
        strokeColour(cr, palette::gold, 1.5, 1, true);
        setColour(cr, palette::night, 0.8);
        cairo_fill(cr);
        letterCentred(cr, goldLettering(24), "+40", 226, 51);
        cairo_move_to(cr, 168, 42);
        cairo_line_to(cr, 182, 42);
        strokeColour(cr, palette::paleGold, 2.5);
        // The tip lands at 184 + 6 = 190, the left edge of the score box.
        arrowHead(cr, 184, 42, 0, 6, palette::paleGold);
    });
}

} // namespace

// Registers each picture with its path, a description, its size and the function that draws it.
// The size is written here and again in the drawing function's plaque() call, so a change to one
// must be made in both.
void addHelpRecipes(std::vector<Recipe>& recipes) {
    Family family(recipes, "help", 3);
    family.source("helpframe\\1_scroll.jp2", "rules: the goal scroll", 230, 200, goalScroll);
    family.source("helpframe\\2_board.jp2", "rules: a chain drawn across the board", 230, 200, chainBoard);
    family.source("helpframe\\2_mouse.jp2", "rules: the mouse dragging a chain", 220, 200, draggingMouse);
    family.source("helpframe\\3_meter.jp2", "rules: the potion vial", 56, 330, potionVial);
    family.source("helpframe\\4_scroll.jp2", "rules: a \"Done!\" component on the scroll", 200, 180,
                  doneScroll);
    family.source("helpframe\\4_meter.jp2", "rules: the potion falling and rising faster", 60, 232,
                  fasterVial);
    family.source("helpframe\\5_board.jp2", "rules: blue tiles and brown tiles", 180, 200, magicTiles);
    family.source("helpframe\\5_ball.jp2", "rules: the staff keeping the Magic Points", 120, 150, magicPool);
    family.source("helpframe\\6_book.jp2", "rules: the spell book", 240, 160, spellBook);
    family.source("helpframe\\swapspell.jp2", "rules: the Swap spell", 200, 70, swapSpell);
    family.source("helpframe\\7_board.jp2", "rules: a hint lighting a match", 170, 150, hintBoard);
    family.source("helpframe\\7_chortle.jp2", "rules: the helper imp", 170, 248, helperImp);
    family.source("helpframe\\8_features_up.jp2", "rules: the Purify, Freeze and Boost markers", 390, 44,
                  rewardMarkers);
    family.source("helpframe\\8_features_down.jp2", "rules: a treasure and a magic orb", 300, 38,
                  treasureAndOrb);
    // The shields, critter and other challenges share challenge(), so a lambda supplies the
    // picture. It also puts off the lookup in piece() until the recipe is drawn.
    family.source("helpframe\\9_1.jp2", "rules: a wooden shield", 52, 44,
                  [] { return challenge(52, 44, piece("data\\shields\\wooden_1.png")); });
    family.source("helpframe\\9_2.jp2", "rules: a metal shield", 52, 44,
                  [] { return challenge(52, 44, masked("shields\\metal_1.jp2", "")); });
    family.source("helpframe\\9_3.jp2", "rules: a critter", 52, 44,
                  [] { return challenge(52, 44, piece("data\\frog\\f1_1.png")); });
    family.source("helpframe\\9_4.jp2", "rules: a frozen tile", 52, 44,
                  [] { return challenge(52, 44, frozenComponent()); });
    family.source("helpframe\\9_5.jpg", "rules: a power star", 52, 44, [] {
        return challenge(52, 44,
                         masked("powstar_anim\\magicstar0000.jpg", "powstar_anim\\magicstar000_a.jp2"));
    });
    family.source("helpframe\\9_6.jp2", "rules: an ice tower", 52, 44,
                  [] { return challenge(52, 44, masked("ice_tower\\0.jp2", "")); });
    family.source("addframes\\duelhelp.jp2", "duel rules: a chain and the score it shows", 280, 96,
                  duelScoring);
}
