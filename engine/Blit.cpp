/*
 * Draws a rectangle of one surface onto another in three stages: clip, choose, run. blitSurface
 * clips each axis by itself, then makes sure the source's BlitCache holds a blitter for this
 * destination, and runArea turns the clipped area into a BlitJob of addresses and row skips for
 * that blitter. The choice is made by pairFacts, which boils both formats and the source's flags
 * down to bits, and pickBlitter, which matches those bits against an ordered rule table. General
 * blitters work pixel by pixel, mostly through 8-bit channels, while the 32-bit ones hand whole
 * rows to the kernels from fastestRowKernels.
 */
#include "engine/Blit.h"

#include "engine/BlitKernels.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t EmptySerial = 0xFFFFFFFF;
// One entry for each value a one-byte index can take, so blitIndexed can look up without a range
// check.
constexpr int ColourTableSize = 256;

// Generic pixels: 3-byte pixels are byte 0 + byte 1 * 256 + byte 2 * 65536.

uint32_t readPixel(const uint8_t* const at, const int bytes) {
    switch (bytes) {
    case 1:
        return at[0];
    case 2: {
        uint16_t value;
        // memcpy rather than a cast, because a pixel's address need not be aligned for the wider
        // type.
        std::memcpy(&value, at, 2);
        return value;
    }
    case 3:
        return at[0] | (uint32_t{at[1]} << 8) | (uint32_t{at[2]} << 16);
    default: {
        uint32_t value;
        std::memcpy(&value, at, 4);
        return value;
    }
    }
}

// Bits of value above the pixel's own width are dropped.
void writePixel(uint8_t* const at, const int bytes, const uint32_t value) {
    switch (bytes) {
    case 1:
        at[0] = static_cast<uint8_t>(value);
        break;
    case 2: {
        const uint16_t narrow = static_cast<uint16_t>(value);
        std::memcpy(at, &narrow, 2);
        break;
    }
    case 3:
        at[0] = static_cast<uint8_t>(value);
        at[1] = static_cast<uint8_t>(value >> 8);
        at[2] = static_cast<uint8_t>(value >> 16);
        break;
    default:
        std::memcpy(at, &value, 4);
        break;
    }
}

// Brings a channel to the 8-bit scale in which all blending is done. The bits a narrow format
// lacks come back as zeros: mask 0xf800, shift 11 and loss 3 turn a full 31 into 248, not 255. A
// zero mask gives 0.
uint32_t widen(const uint32_t pixel, const uint32_t mask, const uint8_t shift, const uint8_t loss) {
    return ((pixel & mask) >> shift) << loss;
}

// The reverse of widen, cutting off the low bits instead of rounding: 200 with loss 3 and shift 11
// becomes 25 << 11. The value must not exceed 255, or it would spill into the neighbouring field.
uint32_t narrow(const uint32_t value, const uint8_t shift, const uint8_t loss) {
    return (value >> loss) << shift;
}

struct Colour {
    uint32_t r, g, b;
};

Colour colourOf(const uint32_t pixel, const PixelFormat& format) {
    return {widen(pixel, format.rMask, format.rShift, format.rLoss),
            widen(pixel, format.gMask, format.gShift, format.gLoss),
            widen(pixel, format.bMask, format.bShift, format.bLoss)};
}

uint32_t alphaOf(const uint32_t pixel, const PixelFormat& format) {
    return widen(pixel, format.aMask, format.aShift, format.aLoss);
}

// Leaves the alpha field zero; each caller ORs in the alpha it wants.
uint32_t pixelOf(const Colour& colour, const PixelFormat& format) {
    return narrow(colour.r, format.rShift, format.rLoss) | narrow(colour.g, format.gShift, format.gLoss) |
           narrow(colour.b, format.bShift, format.bLoss);
}

// The alpha field of a written pixel, or nothing for a format without one.
uint32_t alphaField(const uint32_t alpha, const PixelFormat& format) {
    return format.aMask != 0 ? narrow(alpha, format.aShift, format.aLoss) : 0;
}

// The weights add up to 256 so that the division is a shift, and the result stays within 0..255.
// With a = 128, 200 over 100 gives 150; with a = 255 the destination still weighs 1, so 200 over 0
// gives 199.
uint32_t blendChannel(const uint32_t s, const uint32_t d, const uint32_t a) {
    return (s * a + d * (256 - a)) >> 8;
}

Colour blend(const Colour& s, const Colour& d, const uint32_t a) {
    return {blendChannel(s.r, d.r, a), blendChannel(s.g, d.g, a), blendChannel(s.b, d.b, a)};
}

// Visits every pixel of the job, rows top to bottom, with the source pixel's value and the destination's
// address.
template <typename PixelRule>
void forEachPixel(const BlitJob& job, const PixelRule& rule) {
    const int srcBytes = job.srcFormat->bytesPerPixel;
    const int dstBytes = job.dstFormat->bytesPerPixel;
    const uint8_t* src = job.src;
    uint8_t* dst = job.dst;
    for (int y = 0; y < job.height; ++y) {
        for (int x = 0; x < job.width; ++x, src += srcBytes, dst += dstBytes)
            rule(readPixel(src, srcBytes), dst);
        // The inner loop leaves both addresses just past the area's last pixel in the row, which
        // is where the skips are measured from.
        src += job.srcSkip;
        dst += job.dstSkip;
    }
}

// Gives each row's two start addresses to the rule, which handles the whole row itself. Both sides
// must have 4 bytes a pixel, as the Packed32 and SourceAlphaTop rules require.
template <typename RowRule>
void forEachRow32(const BlitJob& job, const RowRule& rule) {
    const uint8_t* src = job.src;
    uint8_t* dst = job.dst;
    const size_t rowBytes = static_cast<size_t>(job.width) * 4;
    for (int y = 0; y < job.height; ++y) {
        rule(reinterpret_cast<const uint32_t*>(src), reinterpret_cast<uint32_t*>(dst));
        src += rowBytes + job.srcSkip;
        dst += rowBytes + job.dstSkip;
    }
}

void blitCopyRows(const BlitJob& job) {
    const size_t rowBytes = static_cast<size_t>(job.width) * job.srcFormat->bytesPerPixel;
    // With no gap after the rows on either side the area is one unbroken block, and a single call
    // moves it.
    if (job.srcSkip == 0 && job.dstSkip == 0) {
        std::memmove(job.dst, job.src, rowBytes * job.height);
        return;
    }
    const uint8_t* src = job.src;
    uint8_t* dst = job.dst;
    for (int y = 0; y < job.height; ++y) {
        std::memmove(dst, src, rowBytes);
        src += rowBytes + job.srcSkip;
        dst += rowBytes + job.dstSkip;
    }
}

// The table already holds finished destination pixels, so neither the palette nor the channels are
// touched per pixel.
void blitIndexed(const BlitJob& job) {
    const int dstBytes = job.dstFormat->bytesPerPixel;
    forEachPixel(job, [&](const uint32_t index, uint8_t* const dst) {
        writePixel(dst, dstBytes, job.colorTable[index]);
    });
}

void blendSurfaceAlphaGeneric(const BlitJob& job, const bool keyed) {
    const PixelFormat& sf = *job.srcFormat;
    const PixelFormat& df = *job.dstFormat;
    const uint32_t alpha = sf.alpha;
    // At alpha 0 the source contributes nothing, so the destination is left as it is, its alpha
    // field included.
    if (alpha == 0)
        return;
    // The rules send only sources without an alpha field here, so a drawn pixel counts as opaque
    // in a destination that has one.
    const uint32_t opaqueField = alphaField(255, df);
    forEachPixel(job, [&](const uint32_t pixel, uint8_t* const dst) {
        // The key is compared with the raw pixel before any conversion, so it has to be in the
        // source's own format.
        if (keyed && pixel == sf.colorKey)
            return;
        const Colour under = colourOf(readPixel(dst, df.bytesPerPixel), df);
        writePixel(dst, df.bytesPerPixel,
                   pixelOf(blend(colourOf(pixel, sf), under, alpha), df) | opaqueField);
    });
}

void blendSurfaceAlphaKeyed(const BlitJob& job) {
    blendSurfaceAlphaGeneric(job, true);
}

// Surface alpha between formats the packed 32-bit path cannot take.
void blendSurfaceAlpha(const BlitJob& job) {
    blendSurfaceAlphaGeneric(job, false);
}

// Blends by each pixel's own alpha; the colour key and the surface alpha are not consulted.
void blendPixelAlpha(const BlitJob& job) {
    const PixelFormat& sf = *job.srcFormat;
    const PixelFormat& df = *job.dstFormat;
    forEachPixel(job, [&](const uint32_t pixel, uint8_t* const dst) {
        const uint32_t alpha = alphaOf(pixel, sf);
        if (alpha == 0)
            return;
        const uint32_t under = readPixel(dst, df.bytesPerPixel);
        const Colour blended = blend(colourOf(pixel, sf), colourOf(under, df), alpha);
        // The destination keeps its own alpha bits: only its colour is blended.
        writePixel(dst, df.bytesPerPixel, pixelOf(blended, df) | (under & df.aMask));
    });
}

void convertPixelsWithKey(const BlitJob& job, const bool keyed) {
    const PixelFormat& sf = *job.srcFormat;
    const PixelFormat& df = *job.dstFormat;
    // Written pixels get the surface alpha as their alpha, whatever alpha the source pixel itself
    // carries. A destination without the field gets 0 here.
    const uint32_t surfaceAlpha = alphaField(sf.alpha, df);
    forEachPixel(job, [&](const uint32_t pixel, uint8_t* const dst) {
        if (keyed && pixel == sf.colorKey)
            return;
        writePixel(dst, df.bytesPerPixel, pixelOf(colourOf(pixel, sf), df) | surfaceAlpha);
    });
}

void convertPixels(const BlitJob& job) {
    convertPixelsWithKey(job, false);
}

void convertPixelsKeyed(const BlitJob& job) {
    convertPixelsWithKey(job, true);
}

// Used when both sides have alpha and nothing is blended: each pixel's alpha moves across as data,
// rescaled to the destination's field like a colour.
void convertPixelsCopyAlpha(const BlitJob& job) {
    const PixelFormat& sf = *job.srcFormat;
    const PixelFormat& df = *job.dstFormat;
    forEachPixel(job, [&](const uint32_t pixel, uint8_t* const dst) {
        writePixel(dst, df.bytesPerPixel,
                   pixelOf(colourOf(pixel, sf), df) | alphaField(alphaOf(pixel, sf), df));
    });
}

// The packed forms, for pairs whose colour bytes sit at the same places.

// 24 and 32 bits either way, as decoded pictures become display pictures and back for saving: only the
// fourth byte comes or goes.
template <int SrcBytes, int DstBytes>
void convertPackedRows(const BlitJob& job, const uint32_t alphaBits) {
    const uint8_t* src = job.src;
    uint8_t* dst = job.dst;
    for (int y = 0; y < job.height; ++y) {
        // The mask clears the fourth source byte first, since stray bits there would mix with the
        // alpha bits ORed in.
        for (int x = 0; x < job.width; ++x, src += SrcBytes, dst += DstBytes)
            writePixel(dst, DstBytes, (readPixel(src, SrcBytes) & 0xffffff) | alphaBits);
        src += job.srcSkip;
        dst += job.dstSkip;
    }
}

void convertPackedBytes(const BlitJob& job) {
    const uint32_t alphaBits = alphaField(job.srcFormat->alpha, *job.dstFormat);
    // Two 24-bit formats with the same colour bytes are identical and copied as rows instead.
    if (job.srcFormat->bytesPerPixel == 3)
        convertPackedRows<3, 4>(job, alphaBits);
    else if (job.dstFormat->bytesPerPixel == 3)
        convertPackedRows<4, 3>(job, alphaBits);
    else
        convertPackedRows<4, 4>(job, alphaBits);
}

// The row kernel sets the top byte of every pixel it writes to 255, so unlike the keyed form it
// takes no alpha field.
void blendSurfaceAlpha32(const BlitJob& job) {
    const auto row = fastestRowKernels().surfaceAlpha;
    const uint32_t alpha = job.srcFormat->alpha;
    forEachRow32(job,
                 [&](const uint32_t* const src, uint32_t* const dst) { row(src, dst, job.width, alpha); });
}

void blendSurfaceAlphaKeyed32(const BlitJob& job) {
    const uint32_t alpha = job.srcFormat->alpha;
    // Leaves the destination untouched, as blendSurfaceAlphaGeneric does, so both keyed paths
    // agree at alpha 0.
    if (alpha == 0)
        return;
    const auto row = fastestRowKernels().keyedSurfaceAlpha;
    const uint32_t key = job.srcFormat->colorKey;
    const uint32_t opaqueField = alphaField(255, *job.dstFormat);
    forEachRow32(job, [&](const uint32_t* const src, uint32_t* const dst) {
        row(src, dst, job.width, alpha, key, opaqueField);
    });
}

// The kernel reads alpha from bits 24 to 31, which is why its rule asks for SourceAlphaTop and not
// just SourceAlpha.
void blendPixelAlpha32(const BlitJob& job) {
    const auto row = fastestRowKernels().pixelAlpha;
    forEachRow32(job, [&](const uint32_t* const src, uint32_t* const dst) { row(src, dst, job.width); });
}

// Does the work of convertPixelsKeyed a row at a time: pixels equal to the key are left out, the
// others get the surface alpha in the destination's alpha field.
void convertPixelsKeyed32(const BlitJob& job) {
    const auto row = fastestRowKernels().keyedCopy;
    const uint32_t key = job.srcFormat->colorKey;
    const uint32_t surfaceAlpha = alphaField(job.srcFormat->alpha, *job.dstFormat);
    forEachRow32(job, [&](const uint32_t* const src, uint32_t* const dst) {
        row(src, dst, job.width, key, surfaceAlpha);
    });
}

// What chooseBlitter knows about a source and destination pair.
enum PairFact : uint32_t {
    // Either side below 8 bits per pixel (rows packed tighter than a byte a pixel) or above 4 bytes.
    Unsupported = 1u << 0,
    Paletted = 1u << 1,
    // Same depth and same masks without a palette, so the raw bytes mean the same on both sides.
    Identical = 1u << 2,
    Keyed = 1u << 3,
    // Blending is asked for and can change the result; see pairFacts.
    Blended = 1u << 4,
    SourceAlpha = 1u << 5,
    SourceAlphaTop = 1u << 6,
    BothAlpha = 1u << 7,
    // Both 4 bytes a pixel with red, green and blue the same three low bytes.
    Packed32 = 1u << 8,
    // Both 3 or 4 bytes a pixel with red, green and blue the same three low bytes.
    PackedBytes = 1u << 9,
};

// A rule fits when all bits in required are set and no bit in refused is. Facts named in neither
// place do not matter to it.
struct BlitterRule {
    uint32_t required;
    uint32_t refused;
    Blitter blitter; // null: no blitter for the pair
};

// First match wins.
constexpr BlitterRule BlitterRules[] = {
    {Unsupported, 0, nullptr},
    {Identical, Keyed | Blended, blitCopyRows},
    {Paletted, Keyed | Blended, blitIndexed},
    {Paletted, 0, nullptr},
    {Blended | Keyed | Packed32, SourceAlpha, blendSurfaceAlphaKeyed32},
    {Blended | Keyed, SourceAlpha, blendSurfaceAlphaKeyed},
    {Blended | Packed32, SourceAlpha, blendSurfaceAlpha32},
    {Blended, SourceAlpha, blendSurfaceAlpha},
    {Blended | SourceAlphaTop | Packed32, 0, blendPixelAlpha32},
    {Blended, 0, blendPixelAlpha},
    {Keyed | Packed32, 0, convertPixelsKeyed32},
    {Keyed, 0, convertPixelsKeyed},
    {BothAlpha, 0, convertPixelsCopyAlpha},
    {PackedBytes, 0, convertPackedBytes},
    {0, 0, convertPixels},
};

bool isByteWide(const PixelFormat& format) {
    return format.bitsPerPixel >= 8 && format.bytesPerPixel <= 4;
}

bool sameMasks(const PixelFormat& a, const PixelFormat& b) {
    return a.rMask == b.rMask && a.gMask == b.gMask && a.bMask == b.bMask && a.aMask == b.aMask;
}

bool isLowByte(const uint32_t mask) {
    return mask == 0xff || mask == 0xff00 || mask == 0xff0000;
}

// Red, green and blue are the same three low bytes on both sides.
bool sameColourBytes(const PixelFormat& sf, const PixelFormat& df) {
    // The OR proves the three masks are different bytes: three masks of 0xff would each pass
    // isLowByte, but together make 0xff instead of 0xffffff.
    return sf.rMask == df.rMask && sf.gMask == df.gMask && sf.bMask == df.bMask && isLowByte(sf.rMask) &&
           isLowByte(sf.gMask) && isLowByte(sf.bMask) && (sf.rMask | sf.gMask | sf.bMask) == 0xffffff;
}

// Compares bytes, not bits, and ignores the alpha masks, so a pair where only one side has alpha
// still qualifies.
bool isPacked32(const PixelFormat& sf, const PixelFormat& df) {
    return sf.bytesPerPixel == 4 && df.bytesPerPixel == 4 && sameColourBytes(sf, df);
}

bool isPackedBytes(const PixelFormat& sf, const PixelFormat& df) {
    return sf.bytesPerPixel >= 3 && df.bytesPerPixel >= 3 && sameColourBytes(sf, df);
}

uint32_t pairFacts(const Surface& source, const Surface& destination) {
    const PixelFormat& sf = source.format;
    const PixelFormat& df = destination.format;
    // The flag alone is not enough. With surface alpha 255 and no alpha mask the source is fully
    // opaque, so the pair can take a plain copy or conversion instead of a blend.
    const bool blended = (source.flags & SurfaceAlphaBlend) != 0 && (sf.alpha < 255 || sf.aMask != 0);
    const bool paletted = sf.palette != nullptr;
    const uint32_t facts[] = {
        !isByteWide(sf) || !isByteWide(df) ? Unsupported : 0u,
        paletted ? Paletted : 0u,
        !paletted && sf.bitsPerPixel == df.bitsPerPixel && sameMasks(sf, df) ? Identical : 0u,
        (source.flags & SurfaceColorKey) != 0 ? Keyed : 0u,
        blended ? Blended : 0u,
        sf.aMask != 0 ? SourceAlpha : 0u,
        sf.aMask == 0xff000000 ? SourceAlphaTop : 0u,
        sf.aMask != 0 && df.aMask != 0 ? BothAlpha : 0u,
        isPacked32(sf, df) ? Packed32 : 0u,
        isPackedBytes(sf, df) ? PackedBytes : 0u,
    };
    uint32_t all = 0;
    for (const uint32_t fact : facts)
        all |= fact;
    return all;
}

// Order decides between rules that both fit, so special cases stand above general ones: a keyed,
// blended 32-bit pair without source alpha meets the packed rule before the generic one. The last
// rule asks for nothing and catches the rest, so null comes from the Unsupported rule or from a
// paletted source that is keyed or blended.
Blitter pickBlitter(const uint32_t facts) {
    for (const BlitterRule& rule : BlitterRules) {
        if ((facts & rule.required) == rule.required && (facts & rule.refused) == 0)
            return rule.blitter;
    }
    return nullptr;
}

// Every index a pixel byte can hold gets a value; those past the palette are black.
void fillColourTable(const Palette& palette, const PixelFormat& df, uint32_t* const table) {
    const uint32_t opaque = alphaField(255, df);
    // Keeps a palette count outside 0..256 from reading or filling past the table. With 16
    // colours, entries 16 to 255 are black.
    const int known = std::clamp(palette.count, 0, ColourTableSize);
    for (int i = 0; i < ColourTableSize; ++i) {
        const PaletteEntry entry = i < known ? palette.colors[i] : PaletteEntry{};
        table[i] = pixelOf({entry.r, entry.g, entry.b}, df) | opaque;
    }
}

// A stretch along one axis. Clipping may bring length to zero or below, which means nothing is
// left to draw.
struct Span {
    int start, length;
};

// Clips one axis: the source span against the source size, then the destination span against the clip
// edges, moving both starts together.
void clipAxis(Span& source, int& target, const int sourceSize, const int clipStart, const int clipEnd) {
    // Source columns before 0 do not exist, so the target moves on by as many. Start -5, length 20
    // and target 10 become start 0, length 15 and target 15.
    if (source.start < 0) {
        target -= source.start;
        source.length += source.start;
        source.start = 0;
    }
    // A start beyond the source makes the length negative, which callers treat as empty.
    source.length = std::min(source.length, sourceSize - source.start);
    if (target < clipStart) {
        // Continuing the example with clipStart 18, the cut is 3: target 18, start 3, length 12. A
        // clipEnd of 25 then leaves a length of 7.
        const int cut = clipStart - target;
        target += cut;
        source.start += cut;
        source.length -= cut;
    }
    source.length = std::min(source.length, clipEnd - target);
}

// Positions in full ints: surfaces may be wider or taller than a Rect's 16-bit fields reach.
struct BlitArea {
    int srcX, srcY, dstX, dstY, width, height;
};

// Does no clipping: the area must already lie inside both surfaces, and the source's cache must
// have been filled for this very destination, because the blitter and colour table are taken from
// it unchecked.
void runArea(const BlitArea& area, const Surface& source, Surface& destination) {
    const Blitter blitter = source.blitCache.blitter;
    if (!blitter || area.width <= 0 || area.height <= 0)
        return;
    const int srcBytes = source.format.bytesPerPixel;
    const int dstBytes = destination.format.bytesPerPixel;
    BlitJob job;
    job.src = source.row(area.srcY) + static_cast<size_t>(area.srcX) * srcBytes;
    job.dst = destination.row(area.dstY) + static_cast<size_t>(area.dstX) * dstBytes;
    job.width = job.dstWidth = area.width;
    job.height = job.dstHeight = area.height;
    // Bytes from the end of the area's row to its start in the next one: a pitch of 400 with 50
    // pixels of 4 bytes skips 200.
    job.srcSkip = source.pitch - area.width * srcBytes;
    job.dstSkip = destination.pitch - area.width * dstBytes;
    job.srcFormat = &source.format;
    job.dstFormat = &destination.format;
    // Null unless the source has a palette; only blitIndexed reads it.
    job.colorTable = source.blitCache.colorTable.get();
    blitter(job);
}

// Leaves x and y as the caller gave them.
void markNothingDrawn(Rect* const dstRect) {
    if (dstRect)
        dstRect->w = dstRect->h = 0;
}

} // namespace

// A null destination matches no surface, so the next blitSurface chooses afresh.
void BlitCache::invalidate() {
    destination = nullptr;
    colorTable.reset();
    blitter = nullptr;
    destinationSerial = EmptySerial;
}

// Answers 0 even when no blitter suits the pair, so callers have to look at cache.blitter as well.
int chooseBlitter(Surface& source, const Surface& destination) {
    BlitCache& cache = source.blitCache;
    // Emptied first, so that a failed allocation leaves no blitter or table from an earlier
    // destination behind.
    cache.invalidate();
    if (source.format.palette) {
        // The non-throwing form turns a lack of memory into the -1 answer.
        cache.colorTable.reset(new (std::nothrow) uint32_t[ColourTableSize]);
        if (!cache.colorTable)
            return -1;
        // The entries are in the destination's format, so the table serves only this destination.
        fillColourTable(*source.format.palette, destination.format, cache.colorTable.get());
    }
    cache.destination = &destination;
    cache.destinationSerial = destination.serial;
    cache.blitter = pickBlitter(pairFacts(source, destination));
    if (!cache.blitter)
        cache.invalidate();
    return 0;
}

// The bare last stage for callers that have clipped already and called chooseBlitter. With no
// blitter in the cache it draws nothing and reports nothing.
void runBlit(const Rect& dstRect, const Rect& srcRect, const Surface& source, Surface& destination) {
    runArea({srcRect.x, srcRect.y, dstRect.x, dstRect.y, srcRect.w, srcRect.h}, source, destination);
}

int blitSurface(Surface& source, const Rect* const srcRect, Surface& destination, Rect* const dstRect) {
    Span across{0, source.w}, down{0, source.h};
    if (srcRect) {
        across = {srcRect->x, srcRect->w};
        down = {srcRect->y, srcRect->h};
    }
    int x = dstRect ? dstRect->x : 0;
    int y = dstRect ? dstRect->y : 0;
    // The clip rectangle, kept inside the destination whatever was stored in it.
    const Rect& clip = destination.clipRect;
    // The additions are done in int, so a clip rectangle near the limit of its 16-bit fields does
    // not wrap round.
    clipAxis(across, x, source.w, std::max<int>(clip.x, 0), std::min(clip.x + clip.w, destination.w));
    clipAxis(down, y, source.h, std::max<int>(clip.y, 0), std::min(clip.y + clip.h, destination.h));
    if (across.length <= 0 || down.length <= 0) {
        // An area clipped away completely is a success, told apart from a drawn one only by the
        // zero size.
        markNothingDrawn(dstRect);
        return 0;
    }
    BlitCache& cache = source.blitCache;
    // Only the destination's address and serial are compared. A change to the source's key, flags
    // or palette goes unnoticed here, so whoever makes one must invalidate the cache.
    const bool cached = cache.destination == &destination && cache.destinationSerial == destination.serial;
    // The second test catches a pair without a blitter, for which chooseBlitter still answers 0.
    if ((!cached && chooseBlitter(source, destination) != 0) || !cache.blitter) {
        markNothingDrawn(dstRect);
        return -1;
    }
    if (dstRect)
        *dstRect = makeRect(x, y, across.length, down.length);
    // Uses the int positions and not the rectangle just written, whose narrower fields may not
    // hold them.
    runArea({across.start, down.start, x, y, across.length, down.length}, source, destination);
    return 0;
}
