// The house style: an enchanted garden at dusk. Every picture takes its colours, outlines, shading,
// glows and type from here, so the whole set reads as one game.
#pragma once

#include "tools/assetgen/Bitmap.h"

#include <cairo.h>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace style {

// Bump when a change here alters pictures of every family.
inline constexpr int version = 1;

struct Colour {
    double r, g, b;
};

constexpr Colour hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0};
}
Colour mix(Colour a, Colour b, double t);
Colour lighter(Colour c, double amount); // toward white
Colour darker(Colour c, double amount);  // toward black
uint32_t rgb(Colour c);

namespace palette {
inline constexpr Colour night = hex(0x0e1030);
inline constexpr Colour indigo = hex(0x242a6e);
inline constexpr Colour deepTeal = hex(0x0a3140);
inline constexpr Colour teal = hex(0x14636e);
inline constexpr Colour paleTeal = hex(0x5cc4bc);
inline constexpr Colour moss = hex(0x3f6322);
inline constexpr Colour leaf = hex(0x74ad38);
inline constexpr Colour springLeaf = hex(0xb8e26a);
inline constexpr Colour gold = hex(0xd9a441);
inline constexpr Colour paleGold = hex(0xffe7a3);
inline constexpr Colour darkGold = hex(0x6e4210);
inline constexpr Colour parchment = hex(0xf1e2b8);
inline constexpr Colour parchmentShade = hex(0xc9a468);
inline constexpr Colour ink = hex(0x3a2413);
inline constexpr Colour outline = hex(0x1b1024);
inline constexpr Colour wispCyan = hex(0x9ff8ea);
inline constexpr Colour emberGold = hex(0xffc45e);
inline constexpr Colour rose = hex(0xe2557a);
inline constexpr Colour violet = hex(0x9a6ad8);
inline constexpr Colour bark = hex(0x6b4526);
inline constexpr Colour white = hex(0xffffff);
inline constexpr Colour black = hex(0x000000);
} // namespace palette

// Light falls from the upper left: highlights sit toward (-x, -y), shadows toward (+x, +y).
inline constexpr double lightX = -0.45;
inline constexpr double lightY = -0.55;

void setColour(cairo_t* cr, Colour c, double alpha = 1.0);
// Fills the current path with a ball-like shade of base lit from the upper left, within the box.
void fillLit(cairo_t* cr, Colour base, double x, double y, double w, double h, bool preserve = true);
// A vertical gradient from top to bottom colour.
void fillVertical(cairo_t* cr, Colour top, Colour bottom, double y0, double y1, bool preserve = true);
// A colour stop of a gradient: its place from 0 to 1 along the gradient, its colour and opacity.
struct Stop {
    double offset;
    Colour colour;
    double alpha = 1.0;
};
// Fills the current path with a linear gradient through the stops from (x0, y0) to (x1, y1).
void fillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops,
                bool preserve = true);
// Fills the current path with a radial gradient through the stops from circle 0 to circle 1.
void fillRadial(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1,
                std::initializer_list<Stop> stops, bool preserve = true);
// Strokes the current path with the dark outline of the house style.
void strokeOutline(cairo_t* cr, double width, bool preserve = false);
void strokeColour(cairo_t* cr, Colour c, double width, double alpha = 1.0, bool preserve = false);
// A soft white shine in the upper left of a box.
void shine(cairo_t* cr, double x, double y, double w, double h, double strength);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// An ellipse centred on (cx, cy) as a sub-path of its own.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// A closed star of the given points; turn rotates it clockwise from pointing straight up.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn = 0);
// A soft radial glow centred at (cx, cy).
void glowSpot(cairo_t* cr, double cx, double cy, double radius, Colour c, double alpha);

// Gaussian-like blur of a picture (three box passes over premultiplied colour).
Bitmap blurred(const Bitmap& picture, int radius);
// The picture with a soft glow of the colour behind its ink.
Bitmap withGlow(const Bitmap& picture, Colour c, int radius, double strength);

enum class Face { Sans, SansBold, SansCondensedBold, Serif, SerifBold, SerifBoldItalic, Symbols };

void useFace(cairo_t* cr, Face face, double size);
double textAdvance(cairo_t* cr, const std::string& text);
// Lettering of the house style: fill gradient between two colours, dark outline, optional glow.
struct Lettering {
    Face face = Face::SerifBold;
    double size = 20;
    Colour top = palette::paleGold;
    Colour bottom = palette::gold;
    Colour edge = palette::outline;
    double edgeWidth = 2.0;
};
// Draws text centred on cx with its baseline at y.
void letterCentred(cairo_t* cr, const Lettering& look, const std::string& text, double cx, double baseline);
void letterAt(cairo_t* cr, const Lettering& look, const std::string& text, double x, double baseline);
// A rune or symbol from the symbol face, centred on (cx, cy) by its ink box.
void symbolCentred(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, Colour fill,
                   double edgeWidth);

} // namespace style
