// What the game-screen widgets share in drawing: pictures placed on the scene or the screen, areas
// copied between the two, faded pictures and rows of digit pictures.
#pragma once

#include "engine/Image.h"

#include <array>
#include <memory>

// Draws the whole picture with its top-left corner at (x, y); a missing picture or target draws nothing.
void drawPicture(const Image* picture, Surface* target, int x, int y);
// Draws the part (partX, partY, w, h) of the picture at (x, y).
void drawPicturePart(const Image* picture, int partX, int partY, int w, int h, Surface* target, int x, int y);
// Draws the picture at the opacity 0..255: by its own alpha times the opacity when it has alpha, else by
// surface alpha (its colour key still applies).
void drawPictureFaded(const Image* picture, Surface* target, int x, int y, int opacity);
// Copies the area (x, y, w, h) from one plain surface to the same place on another.
void copyArea(Surface* from, Surface* to, int x, int y, int w, int h);
// The board and its frame hold every pixel whose x + y is below this; the widgets below and right of
// its lower-right edge (the spell book, the staff) keep off them.
constexpr int BoardEdgeSum = 972;
// drawPicturePart, drawPicture and copyArea that leave out the pixels on the board.
void drawPicturePartBesideBoard(const Image* picture, int partX, int partY, int w, int h, Surface* target,
                                int x, int y);
void drawPictureBesideBoard(const Image* picture, Surface* target, int x, int y);
void copyAreaBesideBoard(Surface* from, Surface* to, int x, int y, int w, int h);
// A new plain picture holding the area (x, y, w, h) of the surface; empty when there is no surface.
std::unique_ptr<Image> copyOfArea(Surface* from, int x, int y, int w, int h);
// The width of a picture, 0 when it is missing.
int pictureWidth(const Image* picture);
int pictureHeight(const Image* picture);

// Ten pictures of the digits 0 to 9, written side by side a fixed advance apart and centred on a point.
class DigitRow {
  public:
    // pattern holds one "%d" for the digit.
    DigitRow(const char* pattern, int advance);

    // "%d" of the value, its k-th character at centre - advance * characters / 2 + advance * k. A
    // character that is not a digit (a minus sign) has no picture and is left out.
    void draw(int value, Surface* target, int centre, int y) const;

    std::array<std::unique_ptr<Image>, 10> digits;

  private:
    int advance;
};
