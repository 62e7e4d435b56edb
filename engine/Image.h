// Pictures as the screens hold them: an Image owns one surface already converted to the screen's
// 32-bit layout (with an alpha channel when the file had one). Paths are the game's own spelling
// ("data\\frame\\frame_back.bmp"); files are read through scrambled streams.
#pragma once

#include "engine/Surface.h"

struct Image {
    // Loads and converts for display: to the alpha format when the decoded picture has an alpha
    // channel, else to the screen's format.
    explicit Image(const char* path);
    // A colour picture and its grey mask ("_a" file): the colour picture in the alpha format with each
    // pixel's alpha taken from the first byte of the mask's pixel at the same place. A null mask path,
    // a missing mask or one of another size give the one-path form.
    Image(const char* colourPath, const char* maskPath);
    // Loads, converts to the screen's format and keys magenta 0xff00ff (cursors, arrows, tile blocks).
    // keyed false is the one-path form.
    Image(const char* path, bool keyed);
    // A blank zero-filled picture: with alpha, 32 bits with red 0xff0000, green 0xff00, blue 0xff and
    // alpha 0xff000000 (alpha blending on); without, the screen's format.
    Image(int width, int height, bool alpha);
    // Takes an existing surface as its own.
    explicit Image(Surface* taken);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // A picture that cannot be loaded is named on the debugger output and left empty: a 0 by 0 surface
    // that draws nothing. Null only when even that could not be allocated.
    Surface* surface = nullptr;
};

// Destroys and frees an Image made with new; null is allowed.
void deleteImage(Image* image);
