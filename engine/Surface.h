// Software pixel surfaces: the records every picture and the screen are made of, their creation and
// release, format conversion, colour mapping, clip rectangles and fills.
#pragma once

#include <cstdint>
#include <memory>

struct Surface;
struct BlitJob;
using Blitter = void (*)(const BlitJob& job);

struct Rect {
    int16_t x = 0, y = 0;
    uint16_t w = 0, h = 0;
};

struct Box {
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    void toRect(Rect& out) const;
    void clampToScreen();
};

struct PaletteEntry {
    uint8_t r = 0, g = 0, b = 0, unused = 0;
};

struct Palette {
    int32_t count = 0;
    std::unique_ptr<PaletteEntry[]> colors;
};

struct PixelFormat {
    uint8_t rLoss = 8, gLoss = 8, bLoss = 8, aLoss = 8;
    uint8_t rShift = 0, gShift = 0, bShift = 0, aShift = 0;
    uint32_t rMask = 0, gMask = 0, bMask = 0, aMask = 0;
    std::unique_ptr<Palette> palette;
    uint32_t colorKey = 0;
    uint8_t alpha = 255;
    uint8_t bitsPerPixel = 0;
    uint8_t bytesPerPixel = 0;

    uint32_t mapRgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) const;
    void getRgba(uint32_t pixel, uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) const;
};

// A source surface's memory of the blitter it chose for the destination it last drew on.
struct BlitCache {
    const Surface* destination = nullptr;
    // For 1-byte sources: the destination pixel value of each of the 256 possible indices.
    std::unique_ptr<uint32_t[]> colorTable;
    Blitter blitter = nullptr;
    uint32_t destinationSerial = 0xFFFFFFFF;

    void invalidate();
};

constexpr uint32_t SurfaceColorKey = 0x1000;
constexpr uint32_t SurfaceAlphaBlend = 0x10000;

struct Surface {
    uint32_t flags = 0;
    PixelFormat format;
    int32_t w = 0, h = 0;
    uint32_t serial = 0;
    uint16_t pitch = 0;
    // Owned and freed with the surface, except the screen's, which the window layer detaches first.
    uint8_t* pixels = nullptr;
    Rect clipRect;
    BlitCache blitCache;

    // The rectangle as given (blits and fills still keep inside the surface); null sets the whole
    // surface.
    void setClipRect(const Rect* rect);
    // Fills the rectangle (clipped in place to the clip rectangle), or the clip rectangle for null.
    int fillRect(Rect* rect, uint32_t value);
    int setColorKey(uint32_t key, bool on);
    int setAlpha(uint8_t alpha, bool on);
    // Writes the magenta key value at one pixel.
    void putKeyPixel(int x, int y);

    uint8_t* row(int y) { return pixels + static_cast<size_t>(y) * pitch; }
    const uint8_t* row(int y) const { return pixels + static_cast<size_t>(y) * pitch; }
};

// Null when a size is negative, the rows would not fit the 16-bit pitch, the bits per pixel are not 1 to 32,
// a mask is not one run of bits, or memory runs out. A surface with a zero size has no pixels.
Surface* createSurface(int width, int height, int bitsPerPixel, uint32_t rMask, uint32_t gMask,
                       uint32_t bMask, uint32_t aMask);
void freeSurface(Surface* surface);

struct SurfaceDeleter {
    void operator()(Surface* surface) const { freeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<Surface, SurfaceDeleter>;

std::unique_ptr<PixelFormat> createPixelFormat(int bitsPerPixel, uint32_t rMask, uint32_t gMask,
                                               uint32_t bMask, uint32_t aMask);
// The row size in bytes for a width in a format, rounded up to 4; 0 when it does not fit 16 bits.
uint32_t computePitch(const PixelFormat& format, int width);

// A new surface in the format holding the converted pixels, or null. The source keeps its settings.
Surface* convertSurface(Surface& source, const PixelFormat& format, uint32_t flags);
// To the screen's format, keeping the source's key and alpha flags.
Surface* toDisplayFormat(Surface& source);
// To the 32-bit format with an alpha channel; a colour key becomes transparency.
Surface* toDisplayFormatAlpha(Surface& source);

// As Surface::setClipRect, for a surface that may be missing: false for null, else true.
bool setClipRect(Surface* surface, const Rect* rect);

// Draws the whole source with its top-left corner at (x, y) of the destination, clipped.
void blitAt(Surface& source, Surface& destination, int x, int y);
// The save-under: copies the w x h area at (x, y) of `from` into the store at (0, row), and back.
// Both clip to the screen alike, so an overlay that overhangs an edge restores exactly what it saved.
// `from` is a plain picture without key or surface alpha, as the screen is.
void saveArea(Surface& from, int x, int y, int w, int h, Surface& store, int row);
void restoreArea(Surface& store, int row, int w, int h, Surface& screen, int x, int y);
// saveArea for the whole of `into`, put back with blitAt.
void saveUnder(Surface& from, int x, int y, Surface& into);

bool intersectRects(const Rect& a, const Rect& b, Rect& out);
Rect makeRect(int x, int y, int w, int h);
uint32_t opaqueColour(int red, int green, int blue);
