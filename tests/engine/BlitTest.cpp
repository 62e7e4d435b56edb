// Drawing one surface onto another: clipping, the blend rules, the cached blitter choice, conversions
// between layouts, and the vector paths checked pixel for pixel against the plain rules.
#include "engine/Blit.h"
#include "engine/BlitKernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Channel masks of a 32-bit pixel, red in bits 16 to 23 down to blue in bits 0 to 7. Swapping Red
// and Blue in a createSurface call makes the reversed layout, and Alpha also serves as the bits of
// a fully opaque top byte.
constexpr uint32_t Red = 0xff0000, Green = 0xff00, Blue = 0xff, Alpha = 0xff000000;
// Background that makeScreen paints and countChanged compares against. A test that counts pixels
// must not draw this value itself, or the drawn pixel would pass for an untouched one.
constexpr uint32_t Untouched = 0xdeadbeef;

// Goes through row(y), so the pitch is respected. It fits 32-bit surfaces only and checks no
// bounds; tests of other pixel sizes copy bytes instead.
uint32_t& at32(Surface& surface, const int x, const int y) {
    return reinterpret_cast<uint32_t*>(surface.row(y))[x];
}

// Uses the same channel order as makePicture, so a blit between the two needs no channel swapping.
// The returned pointer owns the surface.
SurfacePtr makeScreen(const int w, const int h, const uint32_t aMask = 0) {
    SurfacePtr surface(createSurface(w, h, 32, Red, Green, Blue, aMask));
    surface->fillRect(nullptr, Untouched);
    return surface;
}

// Paints nothing, so the test writes the pixels it depends on.
SurfacePtr makePicture(const int w, const int h, const uint32_t aMask = 0) {
    return SurfacePtr(createSurface(w, h, 32, Red, Green, Blue, aMask));
}

// Each pixel names its own position, so a drawn pixel tells where in the picture it came from.
uint32_t positionPixel(const int x, const int y) {
    // The pixel at x 10, y 5 becomes 0x0010050a. x must stay below 256 or it would run into the
    // bits of y; the 50 by 40 picture keeps well within that. The top byte stays zero, so no such
    // pixel equals Untouched.
    return 0x00100000u | static_cast<uint32_t>(y << 8 | x);
}

// Scans the whole surface and not just the clip, so a pixel drawn outside the expected rectangle
// raises the count too.
int countChanged(Surface& screen) {
    int changed = 0;
    for (int y = 0; y < screen.h; ++y) {
        for (int x = 0; x < screen.w; ++x)
            changed += at32(screen, x, y) != Untouched;
    }
    return changed;
}

// Each case is checked by the reported rectangle, the number of changed pixels and two opposite
// corners. Together these catch a wrong size, a wrong offset and drawing outside the clip.
TEST(BlitClipping, DrawsOnlyTheVisiblePartAndReportsWhereItWent) {
    // With wholeSource set, a null source rectangle is passed and source is ignored. fromX and
    // fromY name the picture pixel expected at the top left of the written rectangle.
    struct Case {
        const char* what;
        Rect clip;
        bool wholeSource;
        Rect source;
        int x, y;
        Rect written;
        int fromX, fromY;
    };
    const Rect whole = makeRect(0, 0, 100, 100);
    // In the second case the source begins 3 columns left of the picture, so 20 columns shrink to
    // 17 and the target moves from x 5 to x 8, where picture column 0 lands. In the first, a 50 by
    // 40 picture at -10, -5 shows 40 by 35 pixels, starting from its pixel 10, 5.
    const Case cases[] = {
        {"up and left of the screen", whole, true, {}, -10, -5, makeRect(0, 0, 40, 35), 10, 5},
        {"source starting left of the picture", whole, false, makeRect(-3, 0, 20, 10), 5, 5,
         makeRect(8, 5, 17, 10), 0, 0},
        {"source running past the picture", whole, false, makeRect(40, 30, 50, 50), 0, 0,
         makeRect(0, 0, 10, 10), 40, 30},
        {"past the right and bottom edges", whole, true, {}, 90, 95, makeRect(90, 95, 10, 5), 0, 0},
        {"inside a smaller clip",
         makeRect(20, 20, 30, 30),
         true,
         {},
         10,
         10,
         makeRect(20, 20, 30, 30),
         10,
         10},
        {"clip stored past the screen",
         makeRect(50, 50, 200, 200),
         true,
         {},
         60,
         60,
         makeRect(60, 60, 40, 40),
         0,
         0},
        {"wholly outside the clip", makeRect(0, 0, 10, 10), true, {}, 20, 20, makeRect(20, 20, 0, 0), 0, 0},
    };
    const SurfacePtr picture = makePicture(50, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 50; ++x)
            at32(*picture, x, y) = positionPixel(x, y);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh screen for each case keeps the count free of what earlier cases drew.
        const SurfacePtr screen = makeScreen(100, 100);
        // One case hands over a clip reaching to 250 on a screen of 100, so the drawn part must
        // still end at the screen's edge: from 60 that leaves 40 pixels.
        screen->setClipRect(&c.clip);
        // The size goes in as zero, yet the whole visible part is drawn: the position alone
        // decides where. The call then writes the clipped rectangle back here.
        Rect place = makeRect(c.x, c.y, 0, 0);
        EXPECT_EQ(blitSurface(*picture, c.wholeSource ? nullptr : &c.source, *screen, &place), 0);
        EXPECT_EQ(place.w, c.written.w);
        EXPECT_EQ(place.h, c.written.h);
        EXPECT_EQ(countChanged(*screen), c.written.w * c.written.h);
        // An empty result has no corner pixels, and the position reported with it is left
        // unchecked.
        if (c.written.w == 0)
            continue;
        EXPECT_EQ(place.x, c.written.x);
        EXPECT_EQ(place.y, c.written.y);
        EXPECT_EQ(at32(*screen, place.x, place.y), positionPixel(c.fromX, c.fromY));
        // The last pixel must be as far from the first in the picture as on the screen, which
        // shows that the part was shifted as a block.
        EXPECT_EQ(at32(*screen, place.x + place.w - 1, place.y + place.h - 1),
                  positionPixel(c.fromX + place.w - 1, c.fromY + place.h - 1));
    }
}

// The green mask is the same in every case; exchanging rMask and bMask is what gives the picture
// another layout than the screen.
struct BlendCase {
    const char* what;
    uint32_t rMask, bMask, aMask;
    uint32_t source;
    int surfaceAlpha; // -1: alpha blending left as the picture was made
    uint32_t under;
    uint32_t expected;
};

// The expected values include the top byte, because the paths treat it differently: surface alpha
// below 255 sets it to 255, per-pixel alpha in the screen's layout keeps the destination's, and
// the channel-by-channel path clears it when it blends.
TEST(BlitBlending, BlendRulesAtTheirEdges) {
    // Blending weighs by alpha / 256 and rounds down. White on black at 128 gives 255 * 128 / 256
    // = 127.5, so 0x7f. At 255 the formula would give 254, or 0xfe, which shows only in the
    // swapped layout, since the screen layout copies opaque pixels outright.
    const BlendCase cases[] = {
        {"white on black at surface alpha 128", Red, Blue, 0, 0xffffff, 128, 0, 0xff7f7f7f},
        {"surface alpha 255 copies", Red, Blue, 0, 0x12345678, 255, 0, 0x12345678},
        {"surface alpha 0 keeps the colour", Red, Blue, 0, 0xffffff, 0, 0x00102030, 0xff102030},
        {"opaque pixel on the screen layout", Red, Blue, Alpha, 0xffffffff, -1, 0x11000000, 0x11ffffff},
        {"clear pixel on the screen layout", Red, Blue, Alpha, 0x00ffffff, -1, 0x11223344, 0x11223344},
        {"half pixel on the screen layout", Red, Blue, Alpha, 0x80ffffff, -1, 0, 0x007f7f7f},
        // Red and blue swapped against the screen: the channel-by-channel path, where 255 blends too.
        {"opaque pixel of another layout", Blue, Red, Alpha, 0xffffffff, -1, 0x11000000, 0x00fefefe},
        {"clear pixel of another layout", Blue, Red, Alpha, 0x00ffffff, -1, 0x11223344, 0x11223344},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SurfacePtr picture(createSurface(1, 1, 32, c.rMask, Green, c.bMask, c.aMask));
        at32(*picture, 0, 0) = c.source;
        if (c.surfaceAlpha >= 0)
            picture->setAlpha(static_cast<uint8_t>(c.surfaceAlpha), true);
        // The screen has no alpha mask, even where the case is about the picture's own alpha
        // channel.
        const SurfacePtr screen = makeScreen(1, 1);
        at32(*screen, 0, 0) = c.under;
        ASSERT_EQ(blitSurface(*picture, nullptr, *screen, nullptr), 0);
        EXPECT_EQ(at32(*screen, 0, 0), c.expected) << std::hex << at32(*screen, 0, 0);
    }
}

// The first blit stores its choice of a plain copy in the picture. The key must drop that choice,
// or the second blit to the same screen would copy the keyed pixel as well.
TEST(BlitCache, SettingTheKeyMakesTheNextBlitChooseAgain) {
    const SurfacePtr picture = makePicture(2, 1);
    at32(*picture, 0, 0) = 0xff00ff;
    at32(*picture, 1, 0) = 0x123456;
    const SurfacePtr screen = makeScreen(2, 1);
    ASSERT_EQ(blitSurface(*picture, nullptr, *screen, nullptr), 0);
    EXPECT_EQ(at32(*screen, 0, 0), 0xff00ffu);
    EXPECT_EQ(picture->blitCache.destination, screen.get());

    picture->setColorKey(0xff00ff, true);
    // An empty destination marks the cache as stale, so the next blit has to choose again.
    EXPECT_EQ(picture->blitCache.destination, nullptr);
    screen->fillRect(nullptr, Untouched);
    ASSERT_EQ(blitSurface(*picture, nullptr, *screen, nullptr), 0);
    // The repaint before the second blit matters here: without it the pixel would still hold the
    // colour drawn by the first.
    EXPECT_EQ(at32(*screen, 0, 0), Untouched);
    EXPECT_EQ(at32(*screen, 1, 0), 0x123456u);
}

// The cache has to recognise a destination by its serial as well as its address, because the
// colour table is built for one particular pixel layout.
TEST(BlitCache, DestinationWithANewSerialGetsANewColourTable) {
    const SurfacePtr picture(createSurface(1, 1, 8, 0, 0, 0, 0));
    // The picture's pixel is never written; the test counts on a new surface holding index 0,
    // which this entry makes red.
    picture->format.palette->colors[0] = {255, 0, 0, 0};
    const SurfacePtr screen = makeScreen(1, 1);
    ASSERT_EQ(blitSurface(*picture, nullptr, *screen, nullptr), 0);
    EXPECT_EQ(at32(*screen, 0, 0), 0xff0000u);
    // Keeps the address of the table, so the next blit can show that it was reused and not built
    // again.
    const uint32_t* const table = picture->blitCache.colorTable.get();
    ASSERT_EQ(blitSurface(*picture, nullptr, *screen, nullptr), 0);
    EXPECT_EQ(picture->blitCache.colorTable.get(), table) << "the same destination reuses the cache";

    // A new surface in the old one's place, in another layout, as a freed screen's memory may be reused.
    screen->format = std::move(*createPixelFormat(32, Blue, Green, Red, 0));
    // The address stays the same, so the new serial is the sign that the cached table no longer
    // fits.
    screen->serial += 1000;
    ASSERT_EQ(blitSurface(*picture, nullptr, *screen, nullptr), 0);
    // Red now sits in the lowest byte. A table left from the old layout would have written
    // 0xff0000.
    EXPECT_EQ(at32(*screen, 0, 0), 0x0000ffu);
    EXPECT_EQ(picture->blitCache.destinationSerial, screen->serial);
}

// A refused blit must return -1, report an empty rectangle and leave every destination byte alone,
// so a caller can't mistake it for a partial drawing.
TEST(BlitCache, PairsWithoutABlitterDrawNothingAndFail) {
    struct Case {
        const char* what;
        int bpp;
        bool keyed;
        int surfaceAlpha;
        int screenBpp;
    };
    const Case cases[] = {
        {"keyed paletted picture", 8, true, -1, 32},
        {"paletted picture with surface alpha", 8, false, 128, 32},
        {"four-bit picture", 4, false, -1, 32},
        {"onto a four-bit surface", 32, false, -1, 4},
        {"blended onto a one-bit surface", 32, false, 100, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nine pixels do not fill whole bytes at four bits or one bit each, so the rows of those
        // surfaces end inside a byte.
        const SurfacePtr picture(createSurface(9, 3, c.bpp, 0, 0, 0, 0));
        if (c.keyed)
            picture->setColorKey(1, true);
        if (c.surfaceAlpha >= 0)
            picture->setAlpha(static_cast<uint8_t>(c.surfaceAlpha), true);
        const SurfacePtr screen(createSurface(9, 3, c.screenBpp, 0, 0, 0, 0));
        // Fills whole rows by pitch, so the check below also covers padding after the last pixel.
        std::memset(screen->pixels, 0x5a, static_cast<size_t>(screen->pitch) * screen->h);
        Rect place = makeRect(0, 0, 0, 0);
        EXPECT_EQ(blitSurface(*picture, nullptr, *screen, &place), -1);
        EXPECT_EQ(place.w * place.h, 0);
        for (int i = 0; i < screen->pitch * screen->h; ++i)
            ASSERT_EQ(screen->pixels[i], 0x5a) << "byte " << i;
    }
}

TEST(BlitConversion, PalettedPicturesDrawTheirColoursInEveryPixelSize) {
    struct Case {
        int bpp;
        uint32_t rMask, gMask, bMask, aMask;
        uint32_t red, past; // the pixel of palette entry 1, and of an index past the palette
    };
    // Zero masks at 16 bits give the 5-6-5 layout, where full red is 0xf800. An index past the
    // palette draws black, and opaque black where the destination has an alpha channel.
    const Case cases[] = {
        {32, Red, Green, Blue, 0, 0xff0000, 0},
        {32, Red, Green, Blue, Alpha, 0xffff0000, 0xff000000},
        {24, Blue, Green, Red, 0, 0x0000ff, 0},
        {16, 0, 0, 0, 0, 0xf800, 0},
    };
    const SurfacePtr picture(createSurface(3, 1, 8, 0, 0, 0, 0));
    picture->format.palette->colors[1] = {255, 0, 0, 0};
    picture->format.palette->colors[250] = {9, 9, 9, 0}; // left over past the palette's end
    // Shortening the palette puts index 250 out of range while its slot still holds a colour, so
    // reading the slot without checking the count would draw 0x090909.
    picture->format.palette->count = 2;
    const uint8_t indices[] = {1, 250, 1};
    std::memcpy(picture->pixels, indices, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bpp);
        // One pixel wider than the picture, which exposes a converter that writes four bytes for a
        // three-byte pixel.
        const SurfacePtr screen(createSurface(4, 1, c.bpp, c.rMask, c.gMask, c.bMask, c.aMask));
        std::memset(screen->pixels, 0x5a, screen->pitch);
        ASSERT_EQ(blitSurface(*picture, nullptr, *screen, nullptr), 0);
        const int size = c.bpp / 8;
        const auto pixelAt = [&](const int x) {
            // Starts at zero because a 16-bit or 24-bit pixel fills only the low bytes of the
            // value on a little-endian machine.
            uint32_t value = 0;
            std::memcpy(&value, screen->pixels + x * size, size);
            return value;
        };
        EXPECT_EQ(pixelAt(0), c.red);
        EXPECT_EQ(pixelAt(1), c.past);
        EXPECT_EQ(pixelAt(2), c.red);
        EXPECT_EQ(screen->pixels[3 * size], 0x5a) << "the pixel after the picture is left alone";
    }
}

TEST(BlitConversion, ChannelsAreWidenedAndNarrowedBetweenLayouts) {
    struct Case {
        const char* what;
        int fromBpp;
        uint32_t fromR, fromG, fromB, fromA;
        uint32_t pixel;
        int toBpp;
        uint32_t toR, toG, toB, toA;
        uint32_t expected;
    };
    // Narrowing drops low bits: 0xff8040 becomes 31, 32 and 8, which pack to 0xfc08. Widening
    // shifts back without filling them, so 5-6-5 white turns into 0xf8fcf8 and not 0xffffff.
    const Case cases[] = {
        {"24 bits to 5-6-5", 24, Red, Green, Blue, 0, 0xff8040, 16, 0, 0, 0, 0, 0xfc08},
        {"5-6-5 to the screen", 16, 0, 0, 0, 0, 0xffff, 32, Red, Green, Blue, 0, 0xf8fcf8},
        {"24 bits to the alpha layout", 24, Red, Green, Blue, 0, 0x102030, 32, Red, Green, Blue, Alpha,
         0xff102030},
        {"reversed alpha layout", 32, Blue, Green, Red, Alpha, 0x80302010, 32, Red, Green, Blue, Alpha,
         0x80102030},
        {"reversed 24 bits", 24, Blue, Green, Red, 0, 0x302010, 24, Red, Green, Blue, 0, 0x102030},
        {"swapped green and blue", 32, Red, Blue, Green, 0, 0x112233, 32, Red, Green, Blue, 0, 0x113322},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SurfacePtr picture(createSurface(1, 1, c.fromBpp, c.fromR, c.fromG, c.fromB, c.fromA));
        // Turns blending off, so a picture with an alpha channel is converted with its alpha
        // intact. With blending on, the pixel of alpha 0x80 would be mixed into the target.
        picture->setAlpha(255, false);
        std::memcpy(picture->pixels, &c.pixel, c.fromBpp / 8);
        const SurfacePtr target(createSurface(1, 1, c.toBpp, c.toR, c.toG, c.toB, c.toA));
        ASSERT_EQ(blitSurface(*picture, nullptr, *target, nullptr), 0);
        uint32_t written = 0;
        std::memcpy(&written, target->pixels, c.toBpp / 8);
        EXPECT_EQ(written, c.expected) << std::hex << written;
    }
}

TEST(BlitConversion, SurfaceAlphaBlendsChannelByChannelOutsideThe32BitLayout) {
    struct Case {
        const char* what;
        int fromBpp, toBpp;
        uint32_t expected;
    };
    // White over black at 128 gives 127 per channel. In 5-6-5 that is 127 >> 3 = 15 for red and
    // blue and 127 >> 2 = 31 for green, packed as 0x7bef.
    const Case cases[] = {
        {"24-bit picture onto the screen", 24, 32, 0x7f7f7f},
        {"onto a 5-6-5 surface", 32, 16, 0x7bef},
        {"24 bits onto 24 bits", 24, 24, 0x7f7f7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SurfacePtr picture(createSurface(2, 1, c.fromBpp, 0, 0, 0, 0));
        // All bytes set means white in either layout, so no masks need to be considered.
        std::memset(picture->pixels, 0xff, picture->pitch);
        picture->setAlpha(128, true);
        // The third column lies beyond the picture and must keep the zero of a new surface.
        const SurfacePtr target(createSurface(3, 1, c.toBpp, 0, 0, 0, 0));
        ASSERT_EQ(blitSurface(*picture, nullptr, *target, nullptr), 0);
        const int size = c.toBpp / 8;
        for (int x = 0; x < 3; ++x) {
            uint32_t written = 0;
            std::memcpy(&written, target->pixels + x * size, size);
            EXPECT_EQ(written, x < 2 ? c.expected : 0u) << std::hex << written;
        }
    }
}

// The rules as the game states them, one colour byte at a time.
uint32_t blendRule(const uint32_t s, const uint32_t d, const uint32_t a) {
    // Leaves the top byte zero; each rule built on this one adds its own alpha bits.
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int sc = static_cast<int>((s >> shift) & 0xff), dc = static_cast<int>((d >> shift) & 0xff);
        // Rounding goes down for negative differences too. Black over white at 128 gives -127.5,
        // floored to -128, so the result is 127; integer division would cut toward zero and give
        // 128.
        const int blended = dc + static_cast<int>(std::floor((sc - dc) * static_cast<int>(a) / 256.0));
        out |= static_cast<uint32_t>(blended) << shift;
    }
    return out;
}

// Compares all 32 bits, so a pixel with the key's colour but a nonzero top byte is drawn. A keyed
// pixel leaves the destination whole, its top byte included.
uint32_t keyedCopyRule(const uint32_t s, const uint32_t d, const uint32_t key, const uint32_t alphaBits) {
    return s == key ? d : (s & 0xffffff) | alphaBits;
}

// The top byte becomes 255 whether or not the destination has an alpha channel, unlike in the
// keyed variant, where the caller passes the bits.
uint32_t surfaceAlphaRule(const uint32_t s, const uint32_t d, const uint32_t a) {
    return blendRule(s, d, a) | 0xff000000;
}

uint32_t keyedSurfaceAlphaRule(const uint32_t s, const uint32_t d, const uint32_t a, const uint32_t key,
                               const uint32_t alphaBits) {
    return s == key ? d : blendRule(s, d, a) | alphaBits;
}

// Alpha 0 and 255 are cases of their own: the formula at 255 would turn white on black into 254
// instead of copying it. The destination's top byte survives in all three branches.
uint32_t pixelAlphaRule(const uint32_t s, const uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0)
        return d;
    if (a == 255)
        return (s & 0xffffff) | (d & 0xff000000);
    return blendRule(s, d, a) | (d & 0xff000000);
}

// The top byte is zero, so randomPixels has to store this exact value for a pixel to count as
// keyed.
constexpr uint32_t Key = 0x00ff00ff;

// Random pixels with runs of keyed, clear and opaque pixels, some long enough to fill whole vector steps of
// sixteen pixels and some breaking them up.
std::vector<uint32_t> randomPixels(std::mt19937& random, const size_t count) {
    std::vector<uint32_t> pixels(count);
    // The ends of the range and the middle, where the special cases and the rounding of a weight
    // are most likely to go wrong.
    const uint32_t edgeAlphas[] = {0, 1, 127, 128, 254, 255};
    size_t i = 0;
    while (i < count) {
        // Runs last 1 to 40 pixels and the last is cut to fit. A run of 31 or more is sure to
        // cover a whole step of sixteen wherever it starts.
        const size_t run = std::min<size_t>(count - i, 1 + random() % 40);
        // Kind 0 is clear, 1 is opaque, 2 mixes the edge alphas, and 3 does the same but replaces
        // about every second pixel with the key.
        const uint32_t kind = random() % 4;
        for (size_t j = 0; j < run; ++j, ++i) {
            const uint32_t colour = random() & 0xffffff;
            const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : edgeAlphas[random() % 6];
            pixels[i] = kind == 3 && random() % 2 ? Key : (alpha << 24) | colour;
        }
    }
    return pixels;
}

// One way of setting up picture and screen; expectedPixel turns the same fields into the rule that
// must hold.
struct FastPath {
    const char* what;
    uint32_t aMask; // the picture's alpha channel
    bool keyed;
    int surfaceAlpha;     // -1: blending off, except through the alpha channel
    uint32_t screenAlpha; // the destination's alpha channel
};

// The order of the tests matters: an alpha channel in the picture decides first, then the lack of
// surface alpha means a copy, and only then does the key choose between the two surface alpha
// rules.
uint32_t expectedPixel(const FastPath& path, const uint32_t s, const uint32_t d) {
    if (path.aMask != 0)
        return pixelAlphaRule(s, d);
    const uint32_t opaqueBits = path.screenAlpha != 0 ? 0xff000000 : 0;
    // Takes the picture to be keyed, as it is in each such row of the table. A row for a plain
    // copy would need a branch of its own.
    if (path.surfaceAlpha < 0)
        return keyedCopyRule(s, d, Key, opaqueBits);
    // At surface alpha 0 a keyed picture draws nothing at all. The blending rule would keep the
    // colour too, but would replace the destination's top byte with opaqueBits.
    if (path.keyed)
        return path.surfaceAlpha == 0 ? d : keyedSurfaceAlphaRule(s, d, path.surfaceAlpha, Key, opaqueBits);
    return surfaceAlphaRule(s, d, path.surfaceAlpha);
}

TEST(BlitFastPaths, SubRectanglesOfEveryWidthMatchThePixelRules) {
    const FastPath paths[] = {
        {"keyed copy", 0, true, -1, 0},
        {"keyed copy into alpha", 0, true, -1, Alpha},
        {"surface alpha 1", 0, false, 1, 0},
        {"surface alpha 128", 0, false, 128, 0},
        {"surface alpha 254", 0, false, 254, 0},
        {"keyed surface alpha 77", 0, true, 77, 0},
        {"keyed surface alpha 0", 0, true, 0, Alpha},
        {"per-pixel alpha", Alpha, false, -1, 0},
        {"per-pixel alpha into alpha", Alpha, false, -1, Alpha},
    };
    // A fixed seed gives the same pixels on every run, so a failure can be repeated.
    std::mt19937 random(20240611);
    for (const FastPath& path : paths) {
        SCOPED_TRACE(path.what);
        // Odd widths up to 37 cover rows shorter than one step of sixteen, rows of one or two
        // steps, and every odd remainder after them.
        for (int width = 1; width <= 37; width += 2) {
            // Picture and screen are larger than the drawn part on all sides, so reading or
            // writing past a row's end meets other random pixels and shows up in the comparison.
            const SurfacePtr picture = makePicture(width + 5, 9, path.aMask);
            const SurfacePtr screen = makePicture(width + 11, 13, path.screenAlpha);
            const auto source = randomPixels(random, static_cast<size_t>(picture->w) * picture->h);
            const auto under = randomPixels(random, static_cast<size_t>(screen->w) * screen->h);
            // Copies all rows at once, which relies on 32-bit rows having no padding; the index
            // arithmetic below assumes the same.
            std::memcpy(picture->pixels, source.data(), source.size() * 4);
            std::memcpy(screen->pixels, under.data(), under.size() * 4);
            if (path.keyed)
                picture->setColorKey(Key, true);
            if (path.surfaceAlpha >= 0)
                picture->setAlpha(static_cast<uint8_t>(path.surfaceAlpha), true);
            const Rect from = makeRect(3, 2, width, 6);
            Rect place = makeRect(5, 4, 0, 0);
            ASSERT_EQ(blitSurface(*picture, &from, *screen, &place), 0);
            for (int y = 0; y < screen->h; ++y) {
                for (int x = 0; x < screen->w; ++x) {
                    const uint32_t d = under[static_cast<size_t>(y) * screen->w + x];
                    const bool inside = x >= 5 && x < 5 + width && y >= 4 && y < 10;
                    // The part moves from 3, 2 in the picture to 5, 4 on the screen, so the source
                    // pixel lies two columns left and two rows up.
                    const uint32_t s = inside ? source[static_cast<size_t>(y - 2) * picture->w + x - 2] : 0;
                    ASSERT_EQ(at32(*screen, x, y), inside ? expectedPixel(path, s, d) : d)
                        << "width " << width << " at " << x << "," << y << std::hex << " source " << s
                        << " under " << d;
                }
            }
        }
    }
}

// Decoded 24-bit pictures become display pictures, and display pictures become 24-bit files.
TEST(BlitFastPaths, TwentyFourAndThirtyTwoBitPicturesConvertByteForByte) {
    struct Case {
        const char* what;
        int fromBpp;
        uint32_t fromAlpha;
        int toBpp;
        uint32_t toAlpha;
        uint32_t alphaBits; // what the destination's alpha channel receives
    };
    // Going to 24 bits drops the picture's top byte; going to 32 bits fills it with zero, or with
    // 255 where the target has an alpha channel.
    const Case cases[] = {
        {"24 bits to the screen", 24, 0, 32, 0, 0}, {"24 bits to the alpha layout", 24, 0, 32, Alpha, Alpha},
        {"the screen to 24 bits", 32, 0, 24, 0, 0}, {"the alpha layout to 24 bits", 32, Alpha, 24, 0, 0},
        {"24 bits to 24 bits", 24, 0, 24, 0, 0},
    };
    std::mt19937 random(99);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SurfacePtr picture(createSurface(23, 7, c.fromBpp, Red, Green, Blue, c.fromAlpha));
        const SurfacePtr target(createSurface(31, 9, c.toBpp, Red, Green, Blue, c.toAlpha));
        // Without this the picture with an alpha channel would be blended by its random alphas
        // instead of converted.
        picture->setAlpha(255, false);
        for (int y = 0; y < picture->h; ++y)
            for (int i = 0; i < picture->pitch; ++i)
                picture->row(y)[i] = static_cast<uint8_t>(random());
        for (int y = 0; y < target->h; ++y)
            for (int i = 0; i < target->pitch; ++i)
                target->row(y)[i] = static_cast<uint8_t>(random());
        // Must be taken before the blit: it is the record of what the pixels outside the drawn
        // area held.
        const SurfacePtr before(convertSurface(*target, target->format, 0));
        const int from = c.fromBpp / 8, to = c.toBpp / 8;
        const Rect area = makeRect(2, 1, 19, 5);
        Rect place = makeRect(6, 3, 0, 0);
        ASSERT_EQ(blitSurface(*picture, &area, *target, &place), 0);
        for (int y = 0; y < target->h; ++y) {
            for (int x = 0; x < target->w; ++x) {
                uint32_t written = 0, under = 0, source = 0;
                std::memcpy(&written, target->row(y) + x * to, to);
                std::memcpy(&under, before->row(y) + x * to, to);
                // The area of 19 by 5 lands at 6, 3 and so covers columns 6 to 24 and rows 3 to 7.
                // The picture is read only inside it, since y - 2 or x - 4 could otherwise fall
                // off its edge.
                const bool inside = x >= 6 && x < 25 && y >= 3 && y < 8;
                if (inside)
                    std::memcpy(&source, picture->row(y - 2) + (x - 4) * from, from);
                ASSERT_EQ(written, inside ? (source & 0xffffff) | c.alphaBits : under)
                    << x << "," << y << std::hex << " source " << source;
            }
        }
    }
}

// Calls the row functions directly, so sets that blitSurface would not pick on this machine are
// tested as well.
TEST(BlitFastPaths, EveryKernelSetThisMachineRunsMatchesThePixelRules) {
    std::mt19937 random(7);
    for (const RowKernels& kernels : availableRowKernels()) {
        SCOPED_TRACE(kernels.name);
        // Starts at zero, where nothing may be written, and goes through every remainder after one
        // full step of sixteen.
        for (int count = 0; count <= 41; ++count) {
            const auto source = randomPixels(random, count);
            const auto under = randomPixels(random, count);
            // Alpha may come out as 0 or 255 here. The kernels must apply the plain formula even
            // then, although blitSurface handles a surface alpha of 255 as a copy.
            const uint32_t alpha = random() % 256, alphaBits = random() % 2 ? Alpha : 0;
            // Each kernel blends into its destination row, so each gets its own copy of the pixels
            // underneath.
            auto keyed = under, blended = under, keyedBlended = under, ownAlpha = under;
            kernels.keyedCopy(source.data(), keyed.data(), count, Key, alphaBits);
            kernels.surfaceAlpha(source.data(), blended.data(), count, alpha);
            kernels.keyedSurfaceAlpha(source.data(), keyedBlended.data(), count, alpha, Key, alphaBits);
            kernels.pixelAlpha(source.data(), ownAlpha.data(), count);
            for (int i = 0; i < count; ++i) {
                const uint32_t s = source[i], d = under[i];
                SCOPED_TRACE(testing::Message() << "pixel " << i << " of " << count << std::hex << " source "
                                                << s << " under " << d << " alpha " << alpha);
                ASSERT_EQ(keyed[i], keyedCopyRule(s, d, Key, alphaBits));
                ASSERT_EQ(blended[i], surfaceAlphaRule(s, d, alpha));
                ASSERT_EQ(keyedBlended[i], keyedSurfaceAlphaRule(s, d, alpha, Key, alphaBits));
                ASSERT_EQ(ownAlpha[i], pixelAlphaRule(s, d));
            }
        }
    }
}

// Every alpha with every source byte over a spread of destination bytes, in each colour byte, so no weight
// or difference escapes the vector forms.
TEST(BlitFastPaths, EveryKernelSetBlendsEveryAlphaExactly) {
    const uint32_t unders[] = {0, 1, 2, 63, 64, 127, 128, 129, 191, 192, 253, 254, 255};
    std::vector<uint32_t> source, under;
    for (uint32_t s = 0; s < 256; ++s) {
        for (const uint32_t d : unders) {
            // The low byte blends s over d, the middle one d over s, and the high one 255 - s over
            // 255 - d. Each pair is thus met with differences of both signs. The source's top byte
            // stays zero to leave room for the alpha added later.
            source.push_back(s | d << 8 | (255 - s) << 16);
            // The odd top byte shows whether it is kept, as per-pixel alpha requires, or replaced
            // by 255, as surface alpha does.
            under.push_back(d | s << 8 | (255 - d) << 16 | 0x5a000000);
        }
    }
    const int count = static_cast<int>(source.size());
    // Gives the index of the first wrong pixel, or -1 when all agree. Both vectors must have the
    // same length, because only the end of the first is checked.
    const auto firstDifference = [](const std::vector<uint32_t>& got, const std::vector<uint32_t>& expected) {
        const auto at = std::mismatch(got.begin(), got.end(), expected.begin());
        return at.first == got.end() ? -1 : static_cast<int>(at.first - got.begin());
    };
    // 256 source bytes over 13 destination bytes make 3328 pixels, blended at each of the 256
    // alphas. The expected rows are worked out once per alpha and shared by all kernel sets.
    for (uint32_t alpha = 0; alpha < 256; ++alpha) {
        std::vector<uint32_t> ownAlpha(source), ownExpected(count), surfaceExpected(count);
        for (int i = 0; i < count; ++i) {
            ownAlpha[i] |= alpha << 24;
            ownExpected[i] = pixelAlphaRule(ownAlpha[i], under[i]);
            surfaceExpected[i] = surfaceAlphaRule(source[i], under[i], alpha);
        }
        for (const RowKernels& kernels : availableRowKernels()) {
            auto own = under, blended = under;
            kernels.pixelAlpha(ownAlpha.data(), own.data(), count);
            kernels.surfaceAlpha(source.data(), blended.data(), count, alpha);
            const int ownWrong = firstDifference(own, ownExpected);
            const int blendedWrong = firstDifference(blended, surfaceExpected);
            // The message is evaluated only when the check fails, so the vectors are not indexed
            // with -1.
            ASSERT_EQ(ownWrong, -1) << kernels.name << std::hex << " source " << ownAlpha[ownWrong]
                                    << " under " << under[ownWrong] << " gave " << own[ownWrong];
            ASSERT_EQ(blendedWrong, -1)
                << kernels.name << std::hex << " alpha " << alpha << " source " << source[blendedWrong]
                << " under " << under[blendedWrong] << " gave " << blended[blendedWrong];
        }
    }
}

} // namespace
