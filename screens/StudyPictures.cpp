/*
 * Reads and writes single pixels of surfaces one to four bytes wide, and builds on that to halve
 * pictures and to key out portrait corners. getPixel and putPixel share one bounds check, so a
 * coordinate outside the surface reads as 0 and is not written. halfSizeOf averages blocks of two
 * by two pixels, going through RGBA so that the two surfaces may differ in format.
 */
#include "screens/StudyPictures.h"

#include <cstddef>

namespace {

constexpr int PortraitCorner = 20;

// Where the pixel's first byte lies in the surface's pixels, or -1 outside the surface or for a width
// that is not 1 to 4 bytes.
ptrdiff_t pixelOffset(const Surface& surface, const int x, const int y) {
    const int bytes = surface.format.bytesPerPixel;
    if (!surface.pixels || bytes < 1 || bytes > 4 || x < 0 || y < 0 || x >= surface.w || y >= surface.h)
        return -1;
    return static_cast<ptrdiff_t>(y) * surface.pitch + static_cast<ptrdiff_t>(x) * bytes;
}

struct Channels {
    uint32_t r = 0, g = 0, b = 0, a = 0;
};

// A quarter of each channel, as the four source pixels add up.
void addQuarter(const Surface& picture, const int x, const int y, Channels& sum) {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    picture.format.getRgba(getPixel(picture, x, y), r, g, b, a);
    // Dividing before adding rounds down each time: four values of 255 give 4 * 63 = 252, which
    // still fits the byte the sum is later cast to.
    sum.r += r / 4u;
    sum.g += g / 4u;
    sum.b += b / 4u;
    sum.a += a / 4u;
}

} // namespace

uint32_t getPixel(const Surface& surface, const int x, const int y) {
    const ptrdiff_t at = pixelOffset(surface, x, y);
    if (at < 0)
        return 0;
    uint32_t value = 0;
    // Lowest byte first, as putPixel stores it: bytes 0x11, 0x22, 0x33 read as 0x332211.
    for (int i = surface.format.bytesPerPixel - 1; i >= 0; --i)
        value = value << 8 | surface.pixels[at + i];
    return value;
}

void putPixel(Surface& surface, const uint32_t value, const int x, const int y) {
    const ptrdiff_t at = pixelOffset(surface, x, y);
    if (at < 0)
        return;
    for (int i = 0; i < surface.format.bytesPerPixel; ++i)
        surface.pixels[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::unique_ptr<Image> halfSizeOf(const Surface& picture) {
    // An odd last column or row is dropped: a width of 5 gives 2, and the highest column read is
    // 3.
    auto half = std::make_unique<Image>(picture.w / 2, picture.h / 2, true);
    Surface* const target = half->surface;
    if (!target || !target->pixels)
        return half;
    for (int j = 0; j < target->h; ++j) {
        for (int i = 0; i < target->w; ++i) {
            Channels sum;
            addQuarter(picture, 2 * i, 2 * j, sum);
            addQuarter(picture, 2 * i + 1, 2 * j, sum);
            addQuarter(picture, 2 * i, 2 * j + 1, sum);
            addQuarter(picture, 2 * i + 1, 2 * j + 1, sum);
            // Written in the half picture's own format, which a picture without a mask does not share.
            putPixel(*target,
                     target->format.mapRgba(static_cast<uint8_t>(sum.r), static_cast<uint8_t>(sum.g),
                                            static_cast<uint8_t>(sum.b), static_cast<uint8_t>(sum.a)),
                     i, j);
        }
    }
    return half;
}

std::unique_ptr<Image> loadHalfSizeImage(const char* const picturePath, const char* const maskPath) {
    const Image full(picturePath, maskPath);
    // A picture that fails to load yields an empty image, so the result is never null.
    if (!full.surface)
        return std::make_unique<Image>(0, 0, true);
    return halfSizeOf(*full.surface);
}

bool keyPortraitCorners(Surface& portrait) {
    if (portrait.w < PortraitCorner || portrait.h < PortraitCorner)
        return false;
    // Mapped through the portrait's own format, so the corner pixels are written with the very
    // value given to setColorKey.
    const uint32_t key = portrait.format.mapRgba(255, 0, 255, 255);
    for (int y = 0; y < PortraitCorner; ++y) {
        for (int x = 0; x + y < PortraitCorner; ++x)
            putPixel(portrait, key, x, y);
        for (int x = portrait.w - PortraitCorner; x < portrait.w; ++x)
            putPixel(portrait, key, x, y);
    }
    portrait.setColorKey(key, true);
    return true;
}
