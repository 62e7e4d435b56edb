// The study's picture work: raw pixels read and written by the surface's own width, components halved for
// the shelf, and the rank portrait's corners keyed away to fit its frame.
#pragma once

#include "engine/Image.h"

#include <cstdint>
#include <memory>

// The raw value at (x, y) by the surface's bytes per pixel (1 to 4, little-endian); 0 outside the
// surface or for any other width.
uint32_t getPixel(const Surface& surface, int x, int y);
// Writes the value's low bytes at (x, y); nothing outside the surface or for any other width.
void putPixel(Surface& surface, uint32_t value, int x, int y);

// A picture half the size (an odd last row or column is dropped) with alpha: each channel of a pixel is
// the sum of its four source pixels' channels, each divided by 4 first.
std::unique_ptr<Image> halfSizeOf(const Surface& picture);
// The colour picture with its mask, halved.
std::unique_ptr<Image> loadHalfSizeImage(const char* picturePath, const char* maskPath);

// Keys the portrait's top-left triangle and top-right square of 20 pixels, so it fits its frame; a
// portrait narrower or lower than that is left whole. Answers whether it was keyed.
bool keyPortraitCorners(Surface& portrait);
