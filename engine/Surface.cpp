/*
 * Creates, fills, keys, converts and frees pixel surfaces, and holds the rectangle and colour
 * helpers they share. A PixelFormat is built first, from the depth and channel masks; it fixes the
 * row pitch, and the surface then gets zeroed pixels and a fresh serial. Channel positions are
 * worked out once as a shift and a loss, which mapRgba and getRgba then use in opposite
 * directions. Setters that change how a surface must be blitted clear its blit cache. Conversion
 * blits into a new surface with the source's key and alpha set aside, and puts them back before it
 * returns.
 */
#include "engine/Surface.h"

#include "engine/Blit.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr int ScreenWidth = 800, ScreenHeight = 600;
constexpr uint32_t ScreenRed = 0xff0000, ScreenGreen = 0xff00, ScreenBlue = 0xff;
// The pitch is stored in 16 bits, so a longer row cannot be represented.
constexpr uint32_t LargestPitch = 0xFFFF;
constexpr int LargestBitsPerPixel = 32;
// The magenta key by bytes per pixel: 1 and 2 bytes write 255, 3 and 4 bytes 255, 0, 255.
constexpr uint32_t KeyPixelValues[] = {0, 0xff, 0xff, 0xff00ff, 0xff00ff};

// Restarts before the serial would leave the positive 32-bit range, so 0 and the empty cache's
// 0xFFFFFFFF never name a live surface.
uint32_t lastSerial = 0;

uint32_t takeSerial() {
    // The first surface gets 1, and the one after 2147483647 gets 1 again.
    lastSerial = lastSerial >= static_cast<uint32_t>(INT32_MAX) ? 1 : lastSerial + 1;
    return lastSerial;
}

// How a channel sits in a pixel: shift is the position of its lowest kept bit, loss the number of
// bits an 8-bit value gives up to fit. The defaults describe an absent channel, whose loss of 8
// leaves nothing.
struct ChannelLayout {
    uint8_t shift = 0;
    uint8_t loss = 8;
};

// A run of more than 8 bits keeps its top 8 bits, so every channel value stays one byte wide.
ChannelLayout layoutOf(const uint32_t mask) {
    if (mask == 0)
        return {};
    const int low = std::countr_zero(mask);
    const int width = std::popcount(mask);
    const int kept = std::min(width, 8);
    // Mask 0xF800 has low 11 and width 5, giving shift 11 and loss 3. The 10-bit mask 0x3FF00000
    // has low 20 and keeps 8 bits, giving shift 22 and loss 0.
    return {static_cast<uint8_t>(low + width - kept), static_cast<uint8_t>(8 - kept)};
}

bool isOneRun(const uint32_t mask) {
    if (mask == 0)
        return true;
    const uint32_t run = mask >> std::countr_zero(mask);
    // Adding 1 to an unbroken run carries past its top bit, so no bit is shared: 0x1F & 0x20 is 0.
    // A gap leaves one: 5 & 6 is 4. A full 32-bit mask wraps to 0 and passes.
    return (run & (run + 1)) == 0;
}

struct ColourMasks {
    uint32_t r, g, b;
};

// Blue takes the lowest bits, green the next and red the ones above; green gets the leftover bit or two.
ColourMasks defaultMasks(const int bitsPerPixel) {
    // Bits above 24 stay unused, so 32 bits give three full bytes. For 16 bits each is 5 and green
    // gets 6, which makes the masks 0xF800, 0x07E0 and 0x001F.
    const int usable = std::min(bitsPerPixel, 24);
    const int each = usable / 3;
    const int greenBits = std::min(each + usable % 3, 8);
    const uint32_t blue = 0xffu >> (8 - each);
    const uint32_t green = (0xffu >> (8 - greenBits)) << each;
    const uint32_t red = (0xffu >> (8 - each)) << (each + greenBits);
    return {red, green, blue};
}

// Only these three depths are indexed; 0 tells createPixelFormat to work with channel masks
// instead.
int paletteSize(const int bitsPerPixel) {
    switch (bitsPerPixel) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

std::unique_ptr<Palette> createPalette(const int count) {
    auto palette = std::unique_ptr<Palette>(new (std::nothrow) Palette);
    if (!palette)
        return nullptr;
    // The trailing parentheses zero the entries, so a new palette is black except for the white
    // first entry that a two-colour one gets below. Allocation failure is answered with null
    // rather than an exception.
    palette->colors.reset(new (std::nothrow) PaletteEntry[count]());
    if (!palette->colors)
        return nullptr;
    palette->count = count;
    if (count == 2)
        palette->colors[0] = {255, 255, 255, 0};
    return palette;
}

void setMasks(PixelFormat& format, const uint32_t rMask, const uint32_t gMask, const uint32_t bMask,
              const uint32_t aMask) {
    format.rMask = rMask;
    format.gMask = gMask;
    format.bMask = bMask;
    format.aMask = aMask;
    const ChannelLayout r = layoutOf(rMask), g = layoutOf(gMask), b = layoutOf(bMask), a = layoutOf(aMask);
    format.rShift = r.shift;
    format.rLoss = r.loss;
    format.gShift = g.shift;
    format.gLoss = g.loss;
    format.bShift = b.shift;
    format.bLoss = b.loss;
    format.aShift = a.shift;
    format.aLoss = a.loss;
}

// Repeats the channel's bits downwards until the byte is full, so the brightest value of any width is 255.
uint8_t widenChannel(const uint32_t pixel, const uint32_t mask, const uint8_t shift, const uint8_t loss) {
    // An absent channel reads as 0; this also keeps width above 0, without which the loop below
    // would never end.
    if (loss >= 8)
        return 0;
    const int width = 8 - loss;
    // The value is moved to the top of the byte and then repeated. A 5-bit 31 becomes 0xF8, and
    // 0xF8 | 0x07 gives 255; a 5-bit 16 becomes 0x80 | 0x04 = 0x84.
    const uint32_t top = ((pixel & mask) >> shift) << loss;
    uint32_t value = 0;
    for (int filled = 0; filled < 8; filled += width)
        value |= top >> filled;
    return static_cast<uint8_t>(value);
}

// A palette with no entries counts as all black too.
bool isAllBlack(const Palette& palette) {
    for (int i = 0; i < palette.count; ++i) {
        const PaletteEntry& entry = palette.colors[i];
        if (entry.r != 0 || entry.g != 0 || entry.b != 0)
            return false;
    }
    return true;
}

void copyPalette(const Palette& from, Palette& to) {
    // The target's array is never outgrown. Its count shrinks to the entries copied, so indexes
    // past them read as unknown in getRgba.
    const int count = std::clamp(from.count, 0, to.count);
    std::copy_n(from.colors.get(), count, to.colors.get());
    to.count = count;
}

// The clip rectangle as edges, kept inside the surface whatever was stored in it.
struct ClipEdges {
    int left, top, right, bottom;
};

// Right may come out left of left, and bottom above top, when the clip lies outside the surface;
// callers must treat that as empty.
ClipEdges clipEdges(const Surface& surface) {
    const Rect& clip = surface.clipRect;
    return {std::max<int>(clip.x, 0), std::max<int>(clip.y, 0), std::min(clip.x + clip.w, surface.w),
            std::min(clip.y + clip.h, surface.h)};
}

// Fills below 8 bits per pixel would address whole bytes per pixel in rows packed tighter.
bool hasBytePixels(const PixelFormat& format) {
    return format.bitsPerPixel >= 8 && format.bytesPerPixel <= 4;
}

// The caller has already clipped the run. Rows start on 4-byte boundaries because computePitch
// rounds up, so the 2-byte and 4-byte writes are aligned. Three-byte pixels have no matching
// integer type and are written lowest byte first.
void fillRow(uint8_t* start, const int count, const int bytesPerPixel, const uint32_t value) {
    switch (bytesPerPixel) {
    case 1:
        std::memset(start, static_cast<int>(value & 0xff), static_cast<size_t>(count));
        break;
    case 2:
        std::fill_n(reinterpret_cast<uint16_t*>(start), count, static_cast<uint16_t>(value));
        break;
    case 3:
        for (int i = 0; i < count; ++i) {
            start[i * 3] = static_cast<uint8_t>(value);
            start[i * 3 + 1] = static_cast<uint8_t>(value >> 8);
            start[i * 3 + 2] = static_cast<uint8_t>(value >> 16);
        }
        break;
    default:
        std::fill_n(reinterpret_cast<uint32_t*>(start), count, value);
        break;
    }
}

PixelFormat thirtyTwoBitFormat(const uint32_t aMask) {
    PixelFormat format;
    format.bitsPerPixel = 32;
    format.bytesPerPixel = 4;
    setMasks(format, ScreenRed, ScreenGreen, ScreenBlue, aMask);
    return format;
}

} // namespace

// The edges are narrowed to 16 bits, and right and bottom are exclusive. Left must not pass right,
// nor top pass bottom: a width of -1 would be stored as 65535.
void Box::toRect(Rect& out) const {
    out = {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<uint16_t>(right - left),
           static_cast<uint16_t>(bottom - top)};
}

// Only the far edges are pulled in; left and top keep their values, even negative ones.
void Box::clampToScreen() {
    right = std::min(right, ScreenWidth);
    bottom = std::min(bottom, ScreenHeight);
}

uint32_t PixelFormat::mapRgba(const uint8_t r, const uint8_t g, const uint8_t b, const uint8_t a) const {
    const auto place = [](const uint8_t value, const uint8_t loss, const uint8_t shift) {
        // With masks 0xF800, 0x07E0 and 0x001F, the colour 255, 128, 0 becomes 31 << 11 | 32 << 5
        // = 0xFC00. The test for 8 makes an absent channel add nothing.
        return loss >= 8 ? 0u : (uint32_t{value} >> loss) << shift;
    };
    return place(r, rLoss, rShift) | place(g, gLoss, gShift) | place(b, bLoss, bShift) |
           (place(a, aLoss, aShift) & aMask);
}

void PixelFormat::getRgba(const uint32_t pixel, uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) const {
    if (palette) {
        // Pixel data may hold an index beyond the palette, so it is checked before the lookup and
        // gets a default entry instead.
        const bool known = pixel < static_cast<uint32_t>(std::min(palette->count, 256));
        const PaletteEntry entry = known ? palette->colors[pixel] : PaletteEntry{};
        r = entry.r;
        g = entry.g;
        b = entry.b;
        a = 255;
        return;
    }
    r = widenChannel(pixel, rMask, rShift, rLoss);
    g = widenChannel(pixel, gMask, gShift, gLoss);
    b = widenChannel(pixel, bMask, bShift, bLoss);
    // A format without an alpha channel reads as fully opaque.
    a = aMask != 0 ? widenChannel(pixel, aMask, aShift, aLoss) : 255;
}

// Null for a depth outside 1 to 32, for a mask with gaps or when memory runs out. The masks are
// ignored for palette depths.
std::unique_ptr<PixelFormat> createPixelFormat(const int bitsPerPixel, uint32_t rMask, uint32_t gMask,
                                               uint32_t bMask, const uint32_t aMask) {
    if (bitsPerPixel < 1 || bitsPerPixel > LargestBitsPerPixel)
        return nullptr;
    auto format = std::unique_ptr<PixelFormat>(new (std::nothrow) PixelFormat);
    if (!format)
        return nullptr;
    format->bitsPerPixel = static_cast<uint8_t>(bitsPerPixel);
    // Rounded up to whole bytes, so 15 bits take 2 bytes; 1-bit and 4-bit formats also say 1 here,
    // which computePitch corrects.
    format->bytesPerPixel = static_cast<uint8_t>((bitsPerPixel + 7) / 8);
    if (const int entries = paletteSize(bitsPerPixel); entries != 0) {
        format->palette = createPalette(entries);
        return format->palette ? std::move(format) : nullptr;
    }
    // Defaults apply only when all three colour masks are 0; a caller that gives even one keeps
    // exactly what it gave. The alpha mask is never filled in.
    if (bitsPerPixel > 8 && rMask == 0 && gMask == 0 && bMask == 0) {
        const ColourMasks masks = defaultMasks(bitsPerPixel);
        rMask = masks.r;
        gMask = masks.g;
        bMask = masks.b;
    }
    // Channel maths assumes each channel is one run of bits; a file asking otherwise is refused.
    if (!isOneRun(rMask) || !isOneRun(gMask) || !isOneRun(bMask) || !isOneRun(aMask))
        return nullptr;
    setMasks(*format, rMask, gMask, bMask, aMask);
    return format;
}

// Bytes per row, rounded up to a multiple of 4, or 0 for an empty row and also for one that is too
// long. Ten pixels take 4 bytes at 1 bit (2 rounded up), and five take 16 at 24 bits (15 rounded
// up). At 32 bits 16383 pixels give 65532, while 16384 give 65536 and so 0.
uint32_t computePitch(const PixelFormat& format, const int width) {
    if (width <= 0)
        return 0;
    // Computed in 64 bits so that a huge width reaches the limit check instead of wrapping to a
    // small pitch.
    uint64_t bytes = uint64_t{format.bytesPerPixel} * static_cast<uint64_t>(width);
    if (format.bitsPerPixel == 1)
        bytes = (bytes + 7) / 8;
    else if (format.bitsPerPixel == 4)
        bytes = (bytes + 1) / 2;
    bytes = (bytes + 3) & ~uint64_t{3};
    return bytes > LargestPitch ? 0 : static_cast<uint32_t>(bytes);
}

// The caller owns the result and gives it to freeSurface. A width or height of 0 is allowed and
// yields a surface with null pixels; a negative one yields null.
Surface* createSurface(const int width, const int height, const int bitsPerPixel, const uint32_t rMask,
                       const uint32_t gMask, const uint32_t bMask, const uint32_t aMask) {
    if (width < 0 || height < 0)
        return nullptr;
    std::unique_ptr<PixelFormat> format = createPixelFormat(bitsPerPixel, rMask, gMask, bMask, aMask);
    if (!format)
        return nullptr;
    const uint32_t pitch = computePitch(*format, width);
    // A pitch of 0 is an error only when there are pixels to hold.
    if (width > 0 && pitch == 0)
        return nullptr;
    SurfacePtr surface(new (std::nothrow) Surface);
    if (!surface)
        return nullptr;
    surface->format = std::move(*format);
    if (surface->format.aMask != 0)
        surface->flags |= SurfaceAlphaBlend;
    surface->w = width;
    surface->h = height;
    surface->pitch = static_cast<uint16_t>(pitch);
    // Must follow the assignment of w and h, from which the full clip is made.
    surface->setClipRect(nullptr);
    surface->serial = takeSerial();
    if (width > 0 && height > 0) {
        // calloc gives zeroed pixels and also refuses a pitch times height that overflows.
        surface->pixels = static_cast<uint8_t*>(std::calloc(pitch, static_cast<size_t>(height)));
        if (!surface->pixels)
            return nullptr;
    }
    return surface.release();
}

void freeSurface(Surface* const surface) {
    if (!surface)
        return;
    // The pixels come from calloc, so they go back through free and not delete.
    std::free(surface->pixels);
    delete surface;
}

void Surface::setClipRect(const Rect* const rect) {
    // The rectangle is stored as given, even if it reaches outside; fillRect cuts it to the
    // surface when it is used.
    clipRect = rect ? *rect : makeRect(0, 0, w, h);
}

bool setClipRect(Surface* const surface, const Rect* const rect) {
    if (!surface)
        return false;
    surface->setClipRect(rect);
    return true;
}

void blitAt(Surface& source, Surface& destination, const int x, const int y) {
    Rect target = makeRect(x, y, 0, 0);
    blitSurface(source, nullptr, destination, &target);
}

// Copies an area to column 0 of the store, starting at the given row, so one store can hold
// several areas stacked at different rows. restoreArea needs the same row and size to bring it
// back.
void saveArea(Surface& from, const int x, const int y, const int w, const int h, Surface& store,
              const int row) {
    const Rect area = makeRect(x, y, w, h);
    Rect target = makeRect(0, row, 0, 0);
    // The source rectangle is clipped to the screen, shifting the target by what was cut.
    blitSurface(from, &area, store, &target);
}

void restoreArea(Surface& store, const int row, const int w, const int h, Surface& screen, const int x,
                 const int y) {
    const Rect area = makeRect(0, row, w, h);
    Rect target = makeRect(x, y, 0, 0);
    blitSurface(store, &area, screen, &target);
}

// The store's own size decides how much is saved.
void saveUnder(Surface& from, const int x, const int y, Surface& into) {
    saveArea(from, x, y, into.w, into.h, into, 0);
}

// The rectangle is also an output: it is cut to the area really filled. On an 800 by 600 surface
// with a full clip, (-10, 5) sized 30 by 10 comes back as (0, 5) sized 20 by 10. Null fills the
// whole clip. Answers -1 for depths below 8 bits, and 0 otherwise, even when nothing was visible.
int Surface::fillRect(Rect* const rect, const uint32_t value) {
    if (!hasBytePixels(format))
        return -1;
    const ClipEdges edges = clipEdges(*this);
    Rect area = makeRect(edges.left, edges.top, std::max(edges.right - edges.left, 0),
                         std::max(edges.bottom - edges.top, 0));
    if (rect) {
        if (!intersectRects(*rect, area, *rect))
            return 0;
        area = *rect;
    }
    // This also keeps the loop away from the null pixels of a surface without area.
    if (area.w == 0 || area.h == 0)
        return 0;
    const int bytes = format.bytesPerPixel;
    for (int y = area.y; y < area.y + area.h; ++y) {
        uint8_t* const start = row(y) + static_cast<size_t>(area.x) * bytes;
        // Zero is the same bytes at every depth, so one memset covers all of them.
        if (value == 0)
            std::memset(start, 0, static_cast<size_t>(area.w) * bytes);
        else
            fillRow(start, area.w, bytes, value);
    }
    return 0;
}

int Surface::setColorKey(const uint32_t key, const bool on) {
    const bool keyed = (flags & SurfaceColorKey) != 0;
    if (on) {
        // Setting the same key again leaves the blit cache valid.
        if (keyed && format.colorKey == key)
            return 0;
        format.colorKey = key;
        flags |= SurfaceColorKey;
    } else {
        if (!keyed)
            return 0;
        format.colorKey = 0;
        flags &= ~SurfaceColorKey;
    }
    blitCache.invalidate();
    return 0;
}

int Surface::setAlpha(const uint8_t alpha, const bool on) {
    const bool wasOn = (flags & SurfaceAlphaBlend) != 0;
    // Whether the change crosses full opacity. Going from 100 to 120 keeps the blit cache, while
    // 100 to 255 clears it.
    const bool oneOpaque = (format.alpha == 255) != (alpha == 255);
    if (on) {
        format.alpha = alpha;
        flags |= SurfaceAlphaBlend;
    } else {
        // Switching off ignores the alpha passed in and goes back to fully opaque.
        format.alpha = 255;
        flags &= ~SurfaceAlphaBlend;
    }
    if (wasOn != on || oneOpaque)
        blitCache.invalidate();
    return 0;
}

void Surface::putKeyPixel(const int x, const int y) {
    // Checked against the surface and not the clip rectangle. The depth test also keeps the table
    // index below within 4.
    if (!hasBytePixels(format) || x < 0 || y < 0 || x >= w || y >= h)
        return;
    fillRow(row(y) + static_cast<size_t>(x) * format.bytesPerPixel, 1, format.bytesPerPixel,
            KeyPixelValues[format.bytesPerPixel]);
}

// Gives a new surface that the caller owns, or null on failure. The source is changed while the
// blit runs, so it must not be used elsewhere meanwhile; the early failures return before it is
// touched.
Surface* convertSurface(Surface& source, const PixelFormat& format, const uint32_t flags) {
    if (format.palette && isAllBlack(*format.palette))
        return nullptr;
    SurfacePtr converted(createSurface(source.w, source.h, format.bitsPerPixel, format.rMask, format.gMask,
                                       format.bMask, format.aMask));
    if (!converted)
        return nullptr;
    if (format.palette && converted->format.palette)
        copyPalette(*format.palette, *converted->format.palette);

    // The key is carried over when the caller asks for it or when the target has no alpha channel
    // to show transparency. Otherwise the source keeps its key during the blit, so keyed pixels
    // are left at the zeros of the new surface, which are transparent there.
    const bool targetHasAlpha = format.aMask != 0;
    const uint32_t key = source.format.colorKey;
    const bool carryKey =
        (source.flags & SurfaceColorKey) != 0 && ((flags & SurfaceColorKey) != 0 || !targetHasAlpha);
    if (carryKey)
        source.setColorKey(0, false);
    const bool hadAlpha = (source.flags & SurfaceAlphaBlend) != 0;
    const uint8_t alpha = source.format.alpha;
    if (hadAlpha && targetHasAlpha) {
        // The target's own alpha channel receives the surface alpha, so only blending is paused.
        source.flags &= ~SurfaceAlphaBlend;
        // The flag was cleared directly to keep the stored alpha value, so the cache has to be
        // cleared here, as setAlpha would have done.
        source.blitCache.invalidate();
    } else if (hadAlpha) {
        source.setAlpha(255, false);
    }

    // The new surface still has its full clip here; taking over the source's clip first could
    // leave part of the picture uncopied.
    const int drawn = blitSurface(source, nullptr, *converted, nullptr);
    converted->clipRect = source.clipRect;

    if (carryKey) {
        uint8_t r, g, b, a;
        // The key is a raw pixel value of the source's format, so it goes through its colour:
        // 0xFF00FF with 8-bit channels becomes 0xF81F in a 5-6-5 format.
        source.format.getRgba(key, r, g, b, a);
        converted->setColorKey(converted->format.mapRgba(r, g, b, a), true);
        source.setColorKey(key, true);
    }
    if (hadAlpha) {
        converted->setAlpha(targetHasAlpha ? 0 : alpha, true);
        source.setAlpha(alpha, true);
    }
    // A failed blit is reported only now, after the source has its key and alpha back.
    return drawn == 0 ? converted.release() : nullptr;
}

Surface* toDisplayFormat(Surface& source) {
    return convertSurface(source, thirtyTwoBitFormat(0),
                          source.flags & (SurfaceColorKey | SurfaceAlphaBlend));
}

Surface* toDisplayFormatAlpha(Surface& source) {
    // The screen's colour masks, so pictures with alpha blend onto it through the packed 32-bit path.
    return convertSurface(source, thirtyTwoBitFormat(0xff000000), source.flags & SurfaceAlphaBlend);
}

bool intersectRects(const Rect& a, const Rect& b, Rect& out) {
    // The edges are added up as int, so a far edge past 32767 does not wrap. All inputs are read
    // before out is written, so out may be one of them, as in fillRect. Rectangles that merely
    // touch share no pixel: 0 to 10 and 10 to 20 give width 0 and false.
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.w, b.x + b.w);
    const int bottom = std::min(a.y + a.h, b.y + b.h);
    out = makeRect(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
    return out.w != 0 && out.h != 0;
}

// Narrows without checking, so sizes must be cut to 0 or more beforehand: a width of -1 would
// become 65535.
Rect makeRect(const int x, const int y, const int w, const int h) {
    return {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(w),
            static_cast<uint16_t>(h)};
}

// Each channel keeps its low 8 bits and is not clamped, so 256 becomes 0 and -1 becomes 255. The
// values 255, 128, 0 give 0xFFFF8000.
uint32_t opaqueColour(const int red, const int green, const int blue) {
    return 0xff000000u | (static_cast<uint32_t>(red & 0xff) << 16) |
           (static_cast<uint32_t>(green & 0xff) << 8) | static_cast<uint32_t>(blue & 0xff);
}
