// The board screen's background, painted in layers so that every opaque overlay can be cut from the
// picture exactly as the player sees it (decoded from its JPEG) with its own art painted over.
#pragma once

#include "tools/assetgen/Bitmap.h"

#include <cairo.h>
#include <functional>

namespace scene {

inline constexpr int width = 800;
inline constexpr int height = 600;

// The background without its widgets: sky, garden, board plate, scroll, the imp's ledge.
void paintBackdrop(cairo_t* cr);
// The widgets as the background shows them at rest.
void paintButtonBar(cairo_t* cr, bool soundOn);
void paintSoundKnob(cairo_t* cr, bool on);
void paintLamp(cairo_t* cr, bool upper, bool lit);
void paintScorePanel(cairo_t* cr);
void paintCollapseButton(cairo_t* cr, double lit); // 0 inactive, 1 active
void paintPotionMeter(cairo_t* cr, bool upperLit, bool lowerLit);
void paintStaff(cairo_t* cr, bool open);
void paintClosedBook(cairo_t* cr);
// The spell book opening: 0 closed, 1 fully open (screen coordinates).
void paintBookOpening(cairo_t* cr, double open);

// The background as painted, and as the game shows it after its JPEG round trip.
const Bitmap& painted();
const Bitmap& decoded();
// The background painted without the closed book, for the frames where the book moves.
const Bitmap& withoutBook();
// The background with the book open, as the scene holds it while spells can be cast.
const Bitmap& withOpenBook();

// A rectangle of the decoded background with a layer painted over it in screen coordinates.
Bitmap overlay(int x, int y, int w, int h, const std::function<void(cairo_t*)>& paint);
// The same over the frame of the opening spell book (the area its pages cover).
Bitmap bookFrame(double open);

// Pixels whose x + y is below this belong to the board and its frame; the widgets below its lower-right
// edge keep off them.
inline constexpr int boardEdge = 972;

// The open book's pages meet at this column. Each page's rune stands over its price and speed word as
// far over as the hovered page's glow picture (x 519..603 and 607..683) lets it; the Reshuffle price
// keeps right of that glow, which would hide it.
inline constexpr double bookFold = 613;
inline constexpr double swapRuneX = 583, swapWordsX = 586;
inline constexpr double reshuffleRuneX = 662, reshufflePriceX = 692, reshuffleWordsX = 686;
inline constexpr double runeY = 494;

inline constexpr int bookX = 468;
inline constexpr int bookY = 388;
inline constexpr int bookW = 257;
inline constexpr int bookH = 205;

} // namespace scene
