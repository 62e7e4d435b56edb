// The tutorial's own pictures: the mouse beside the scripted pointer, button up and pressed. Both share
// one mask, so the press shows only in the button's colour.
#include "tools/assetgen/Families.h"
#include "tools/assetgen/Style.h"

#include <cmath>

using namespace style;

namespace {

constexpr int mouseW = 50;
constexpr int mouseH = 58;

Bitmap mouse(bool pressed) {
    return drawn(mouseW, mouseH, [pressed](cairo_t* cr) {
        // The cord, curling away to the upper right.
        cairo_move_to(cr, 25, 14);
        cairo_curve_to(cr, 25, 6, 34, 8, 38, 4);
        cairo_curve_to(cr, 41, 1, 45, 2, 47, 2);
        strokeColour(cr, palette::outline, 3.2, 1, true);
        strokeColour(cr, palette::paleTeal, 1.6);
        // The body, lit from the upper left.
        cairo_new_path(cr);
        cairo_move_to(cr, 25, 12);
        cairo_curve_to(cr, 40, 12, 44, 24, 44, 36);
        cairo_curve_to(cr, 44, 48, 36, 56, 25, 56);
        cairo_curve_to(cr, 14, 56, 6, 48, 6, 36);
        cairo_curve_to(cr, 6, 24, 10, 12, 25, 12);
        cairo_close_path(cr);
        strokeOutline(cr, 2, true);
        fillLit(cr, hex(0xe8e4dc), 6, 12, 38, 44, false);
        // The buttons: the left one glows gold while pressed.
        for (int side = -1; side <= 1; side += 2) {
            const bool lit = pressed && side < 0;
            cairo_new_path(cr);
            cairo_move_to(cr, 25 + side, 14);
            cairo_curve_to(cr, 25 + side * 11, 14, 25 + side * 16, 20, 25 + side * 17, 30);
            cairo_line_to(cr, 25 + side, 30);
            cairo_close_path(cr);
            strokeColour(cr, palette::outline, 1.2, 1, true);
            fillLit(cr, lit ? palette::emberGold : hex(0xcfc8bc), side < 0 ? 8 : 26, 14, 16, 16, false);
            if (lit)
                glowSpot(cr, 16, 22, 10, palette::paleGold, 0.6);
        }
        roundedRect(cr, 23, 18, 4, 8, 2);
        strokeColour(cr, palette::outline, 0.8, 1, true);
        setColour(cr, palette::teal);
        cairo_fill(cr);
        symbolCentred(cr, "\u2766", 25, 44, 10, palette::teal, 0.4);
    });
}

} // namespace

void addTutorialRecipes(std::vector<Recipe>& recipes) {
    Family family(recipes, "tutorial", 1);
    family.sourceMasked("mouse\\1.jp2", "mouse\\a.jp2", "the mouse, button up", mouseW, mouseH,
                        Shared<Bitmap>([] { return mouse(false); }), rgb(palette::outline));
    family.source("mouse\\2.jp2", "the mouse, left button pressed", mouseW, mouseH,
                  [] { return colourOnFill(mouse(true), rgb(palette::outline)); });
}
