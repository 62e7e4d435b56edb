/*
 * Turns picture files into surfaces ready for the screen and gives each Image one to own until its
 * destructor frees it. The path constructors share one route: decode into a temporary surface,
 * convert that for display, then add the mask's alpha or a colour key if asked. When decoding or
 * conversion yields no surface, an empty one is put in its place.
 */
#include "engine/Image.h"

#include "engine/ImageLoaders.h"
#include "engine/Stream.h"
#include "platform/Files.h"
#include "platform/Platform.h"

#include <cstring>
#include <string>

namespace {

constexpr uint32_t Magenta = 0xff00ff;

SurfacePtr loadFile(const char* path) {
    Stream stream;
    openStream(stream, path, true);
    return SurfacePtr(loadImageReported(stream, "picture"));
}

// What stands in for a picture that cannot be loaded: it draws nothing. The loader has named it.
Surface* emptyPicture() {
    return createSurface(0, 0, 32, 0xff0000, 0xff00, 0xff, 0);
}

Surface* forDisplay(Surface& decoded) {
    return decoded.format.aMask ? toDisplayFormatAlpha(decoded) : toDisplayFormat(decoded);
}

// The decoded surface is freed on return, so the conversion has to give a separate one.
Surface* displayPicture(const char* path) {
    const SurfacePtr decoded = loadFile(path);
    Surface* shown = decoded ? forDisplay(*decoded) : nullptr;
    return shown ? shown : emptyPicture();
}

// Both surfaces must be the same size and the picture 4 bytes a pixel; the caller checks this. The
// mask's own pixel size may differ, as only the first byte of each of its pixels is read.
void takeAlphaFromMask(Surface& picture, const Surface& mask) {
    const PixelFormat& format = picture.format;
    const int maskBytes = mask.format.bytesPerPixel;
    for (int y = 0; y < picture.h; ++y) {
        uint8_t* row = picture.row(y);
        const uint8_t* maskRow = mask.row(y);
        for (int x = 0; x < picture.w; ++x) {
            uint32_t pixel;
            std::memcpy(&pixel, row + 4 * x, sizeof pixel);
            // With aLoss 0 and aShift 24, a mask byte of 0x80 becomes 0x80000000; the colour bits
            // stay as they were.
            const uint32_t alpha = (uint32_t{maskRow[x * maskBytes]} >> format.aLoss) << format.aShift;
            pixel = (pixel & ~format.aMask) | (alpha & format.aMask);
            std::memcpy(row + 4 * x, &pixel, sizeof pixel);
        }
    }
}

Surface* maskedPicture(const char* colourPath, const char* maskPath) {
    const SurfacePtr colour = loadFile(colourPath);
    if (!colour)
        return emptyPicture();
    const SurfacePtr mask = loadFile(maskPath);
    Surface* shown = nullptr;
    // Sizes are compared first because the alpha copy walks the mask by the picture's width and
    // height and would read past a smaller one.
    if (mask && mask->w == colour->w && mask->h == colour->h) {
        shown = toDisplayFormatAlpha(*colour);
        if (shown && shown->format.bytesPerPixel == 4)
            takeAlphaFromMask(*shown, *mask);
    } else {
        // A mask that did not load has been named already.
        if (mask)
            platform::debugOutput(("Glyph Garden: the mask " + platform::normalisePath(maskPath) +
                                   " is not the size of its picture; it is not used")
                                      .c_str());
        shown = forDisplay(*colour);
    }
    return shown ? shown : emptyPicture();
}

Surface* keyedPicture(const char* path) {
    const SurfacePtr decoded = loadFile(path);
    Surface* shown = decoded ? toDisplayFormat(*decoded) : nullptr;
    if (!shown)
        return emptyPicture();
    // Keyed after the conversion, on the surface that is kept.
    shown->setColorKey(Magenta, true);
    return shown;
}

} // namespace

Image::Image(const char* path) : surface(displayPicture(path)) {}

Image::Image(const char* colourPath, const char* maskPath)
    : surface(maskPath ? maskedPicture(colourPath, maskPath) : displayPicture(colourPath)) {}

Image::Image(const char* path, bool keyed) : surface(keyed ? keyedPicture(path) : displayPicture(path)) {}

Image::Image(int width, int height, bool alpha)
    : surface(createSurface(width, height, 32, 0xff0000, 0xff00, 0xff, alpha ? 0xff000000 : 0)) {}

Image::Image(Surface* taken) : surface(taken) {}

Image::~Image() {
    if (surface)
        freeSurface(surface);
}

void deleteImage(Image* image) {
    delete image;
}
