// Pixel surfaces: creation limits, formats and colour mapping, fills, key pixels, rectangles, the
// save-under and the conversion of pictures to the screen's layouts.
#include "engine/Surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

// The channel layout used for 32-bit and 24-bit surfaces here: red in bits 16 to 23, green 8 to
// 15, blue 0 to 7, with alpha on top at 32 bits.
constexpr uint32_t Red = 0xff0000, Green = 0xff00, Blue = 0xff, Alpha = 0xff000000;

// Gives a reference, so tests both read and write through it. It fits 32-bit surfaces only and
// does not check x or y.
uint32_t& at32(Surface& surface, const int x, const int y) {
    return reinterpret_cast<uint32_t*>(surface.row(y))[x];
}

// With the masks left at zero the format picks its own default layout. A refused creation comes
// back as an empty pointer, which callers must check before use.
SurfacePtr makeSurface(const int w, const int h, const int bpp, const uint32_t r = 0, const uint32_t g = 0,
                       const uint32_t b = 0, const uint32_t a = 0) {
    return SurfacePtr(createSurface(w, h, bpp, r, g, b, a));
}

TEST(SurfaceCreation, EmptySurfaceHasNoPixelsAndAnEmptyClip) {
    // A size of zero is valid and yields a surface without pixels, whereas negative sizes are
    // refused.
    const SurfacePtr surface = makeSurface(0, 0, 32);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->pixels, nullptr);
    EXPECT_EQ(surface->clipRect.w, 0);
    EXPECT_EQ(surface->clipRect.h, 0);
}

TEST(SurfaceCreation, RowsArePaddedToWholeWordsAndPitchesPast16BitsAreRefused) {
    struct Case {
        int w, h, bpp;
        uint32_t pitch; // 0: refused
    };
    // A row is rounded up to whole bytes, then to a multiple of four: 5 pixels of 24 bits take 15
    // bytes, so 16. The largest pitch allowed is below 65536: 16383 * 4 = 65532 passes, while
    // 21845 * 3 = 65535 rounds up to 65536 and fails. The width 1073741825 at 32 bits would wrap
    // to a pitch of 4 in 32-bit arithmetic and must still be refused.
    const Case cases[] = {
        {800, 600, 32, 3200},   {5, 2, 24, 16},        {3, 1, 8, 4},      {9, 1, 1, 4},
        {9, 1, 4, 8},           {16383, 1, 32, 65532}, {16384, 1, 32, 0}, {21845, 1, 24, 0},
        {1073741825, 1, 32, 0}, {INT_MAX, 1, 8, 0},    {-1, 10, 32, 0},   {10, -1, 32, 0},
        {10, 10, 33, 0},        {10, 10, 0, 0},
    };
    for (const Case& c : cases) {
        const SurfacePtr surface = makeSurface(c.w, c.h, c.bpp);
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " at " << c.bpp << " bits");
        if (c.pitch == 0) {
            EXPECT_FALSE(surface);
            continue;
        }
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->pitch, c.pitch);
        const uint8_t* const last = surface->row(c.h - 1);
        // Reading the very last padding byte also shows that the padding of the last row is part
        // of the buffer.
        EXPECT_EQ(last[c.pitch - 1], 0) << "pixels start zeroed";
    }
}

TEST(SurfaceCreation, EachSurfaceTakesTheNextSerialAndAlphaPicturesBlend) {
    const SurfacePtr first = makeSurface(2, 2, 32, Red, Green, Blue, Alpha);
    const SurfacePtr second = makeSurface(2, 2, 32, Red, Green, Blue, 0);
    ASSERT_TRUE(first && second);
    EXPECT_GT(first->serial, 0u);
    // Serials come from one running count, so no other surface may be created between these two.
    EXPECT_EQ(second->serial, first->serial + 1);
    EXPECT_TRUE(first->flags & SurfaceAlphaBlend);
    EXPECT_FALSE(second->flags & SurfaceAlphaBlend);
}

TEST(PixelFormats, MasklessFormatsTakeDefaultLayouts) {
    struct Case {
        int bpp;
        uint32_t r, g, b;
    };
    // The 23-bit case shows the general rule: 23 / 3 gives 7 bits a channel, packed from blue at
    // the bottom, with the two spare bits unused. At 16 bits green takes the odd bit.
    const Case cases[] = {
        {16, 0xf800, 0x7e0, 0x1f}, {15, 0x7c00, 0x3e0, 0x1f},    {24, Red, Green, Blue},
        {32, Red, Green, Blue},    {23, 0x3f8000, 0x7f80, 0x7f},
    };
    for (const Case& c : cases) {
        const auto format = createPixelFormat(c.bpp, 0, 0, 0, 0);
        ASSERT_TRUE(format);
        EXPECT_EQ(format->rMask, c.r) << c.bpp;
        EXPECT_EQ(format->gMask, c.g) << c.bpp;
        EXPECT_EQ(format->bMask, c.b) << c.bpp;
        EXPECT_EQ(format->aMask, 0u) << c.bpp;
    }
}

TEST(PixelFormats, PalettedFormatsStartWithTheirPalettes) {
    const auto oneBit = createPixelFormat(1, 0, 0, 0, 0);
    const auto eightBit = createPixelFormat(8, Red, Green, Blue, 0);
    ASSERT_TRUE(oneBit && eightBit && oneBit->palette && eightBit->palette);
    EXPECT_EQ(oneBit->palette->count, 2);
    // In a one-bit picture 0 is white and 1 is black, the reverse of what the values suggest.
    EXPECT_EQ(oneBit->palette->colors[0].r, 255);
    EXPECT_EQ(oneBit->palette->colors[1].r, 0);
    EXPECT_EQ(eightBit->palette->count, 256);
    EXPECT_EQ(eightBit->rMask, 0u) << "paletted formats have no masks";
}

TEST(PixelFormats, ChannelsSplitIntoSeveralRunsAreRefused) {
    // A mask has to be one unbroken run of bits, since a channel is read with a single shift;
    // 0xf00f has a gap. The surface made with such an alpha mask must fail as well.
    EXPECT_FALSE(createPixelFormat(16, 0xf00f, 0x0ff0, 0, 0));
    EXPECT_FALSE(makeSurface(4, 4, 32, Red, Green, Blue, 0xf000000f));
}

// Groups the four channels so that a mismatch fails as one comparison and prints as one value.
struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// The channels are turned into int because a uint8_t would be printed as a character.
std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << int{c.r} << "," << int{c.g} << "," << int{c.b} << "," << int{c.a};
}

Rgba rgbaOf(const PixelFormat& format, const uint32_t pixel) {
    Rgba c{};
    format.getRgba(pixel, c.r, c.g, c.b, c.a);
    return c;
}

TEST(PixelFormats, ReadingWidensEveryChannelSoItsBrightestIsFull) {
    struct Case {
        int bpp;
        uint32_t r, g, b, a;
        uint32_t pixel;
        Rgba expected;
    };
    // Widening repeats a channel's top bits below it. In 0x8410 red is 16 of 5 bits, 16 << 3 | 16
    // >> 2 = 132, and green is 32 of 6 bits, 32 << 2 | 32 >> 4 = 130. In 0x9000 the red bits 100
    // become 10010010, or 146, and the green bits 10 become 10101010, or 170. A format without
    // alpha reads as 255.
    const Case cases[] = {
        {16, 0xf800, 0x7e0, 0x1f, 0, 0xffff, {255, 255, 255, 255}},
        {16, 0xf800, 0x7e0, 0x1f, 0, 0x8410, {132, 130, 132, 255}},
        {32, Red, Green, Blue, Alpha, 0x80102030, {0x10, 0x20, 0x30, 0x80}},
        {16, 0x0f00, 0xf0, 0xf, 0xf000, 0xf0f0, {0, 255, 0, 255}},
        // Three-, two- and one-bit channels repeat their bits all the way down.
        {16, 0xe000, 0x1800, 0x400, 0, 0xfc00, {255, 255, 255, 255}},
        {16, 0xe000, 0x1800, 0x400, 0, 0x9000, {146, 170, 0, 255}},
        // Ten-bit channels keep their top eight bits.
        {32, 0x3ff00000, 0xffc00, 0x3ff, 0xc0000000, 0xfff00200, {255, 0, 128, 255}},
    };
    for (const Case& c : cases) {
        const auto format = createPixelFormat(c.bpp, c.r, c.g, c.b, c.a);
        ASSERT_TRUE(format);
        EXPECT_EQ(rgbaOf(*format, c.pixel), c.expected) << std::hex << c.pixel;
    }
}

TEST(PixelFormats, PalettedPixelsReadAsTheirPaletteColours) {
    const auto format = createPixelFormat(8, 0, 0, 0, 0);
    ASSERT_TRUE(format);
    // The fourth value of a palette entry is not used as alpha: the pixel still reads as opaque.
    format->palette->colors[7] = {10, 20, 30, 99};
    // Lowering the count makes index 200 invalid, although the palette was created with 256
    // entries. Such a pixel has to read as opaque black.
    format->palette->count = 16;
    EXPECT_EQ(rgbaOf(*format, 7), (Rgba{10, 20, 30, 255}));
    EXPECT_EQ(rgbaOf(*format, 200), (Rgba{0, 0, 0, 255})) << "past the palette";
}

TEST(PixelFormats, MappingDropsAlphaWhereThereIsNoAlphaChannel) {
    const auto screen = createPixelFormat(32, Red, Green, Blue, 0);
    const auto withAlpha = createPixelFormat(32, Red, Green, Blue, Alpha);
    const auto fiveSixFive = createPixelFormat(16, 0, 0, 0, 0);
    const auto tenBit = createPixelFormat(32, 0x3ff00000, 0xffc00, 0x3ff, 0);
    ASSERT_TRUE(screen && withAlpha && fiveSixFive && tenBit);
    EXPECT_EQ(screen->mapRgba(0x12, 0x34, 0x56, 0x78), 0x123456u);
    EXPECT_EQ(withAlpha->mapRgba(0x12, 0x34, 0x56, 0x78), 0x78123456u);
    EXPECT_EQ(fiveSixFive->mapRgba(255, 255, 255, 255), 0xffffu);
    // Mapping to wider channels only shifts: 255 becomes 255 << 2 = 0x3fc, not 0x3ff, and 128
    // becomes 0x200. The low bits stay zero.
    EXPECT_EQ(tenBit->mapRgba(255, 0, 128, 0), 0x3fc00200u);
}

TEST(SurfaceFill, FillsOnlyTheOverlapWithTheClipRectangle) {
    const SurfacePtr surface = makeSurface(10, 10, 32, Red, Green, Blue);
    const Rect clip = makeRect(2, 2, 5, 5);
    surface->setClipRect(&clip);
    // Columns -3 to 4 meet the clip's 2 to 6 in 2 to 4, and rows 4 to 13 meet 2 to 6 in 4 to 6.
    // The call writes this 3 by 3 overlap back into area, so a caller that needs its rectangle
    // again must keep a copy.
    Rect area = makeRect(-3, 4, 8, 10);
    EXPECT_EQ(surface->fillRect(&area, 0xff123456), 0);
    EXPECT_EQ(area.x, 2);
    EXPECT_EQ(area.y, 4);
    EXPECT_EQ(area.w, 3);
    EXPECT_EQ(area.h, 3);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 4 && y < 7;
            // The value is stored as given: its top byte survives although the format has no alpha
            // channel.
            EXPECT_EQ(at32(*surface, x, y), inside ? 0xff123456u : 0u) << x << "," << y;
        }
    }
}

TEST(SurfaceFill, EmptyOverlapOrStrayClipFillsNothingOutsideTheSurface) {
    const SurfacePtr surface = makeSurface(4, 4, 32, Red, Green, Blue);
    Rect outside = makeRect(10, 10, 5, 5);
    EXPECT_EQ(surface->fillRect(&outside, 0xffffffff), 0);
    EXPECT_EQ(outside.w * outside.h, 0);
    // The clip reaches far beyond the 4 by 4 surface, so it has to be cut to the surface or the
    // fill would write past the pixels. Its left edge still holds, which leaves column 1
    // untouched.
    const Rect stray = makeRect(2, 2, 100, 100);
    surface->setClipRect(&stray);
    EXPECT_EQ(surface->fillRect(nullptr, 0xffffffff), 0);
    EXPECT_EQ(at32(*surface, 3, 3), 0xffffffffu);
    EXPECT_EQ(at32(*surface, 1, 3), 0u);
}

TEST(SurfaceFill, ClipOfAMissingSurfaceIsRefusedAndNoRectangleClipsToTheWholeSurface) {
    const Rect clip = makeRect(1, 1, 2, 2);
    EXPECT_FALSE(setClipRect(nullptr, &clip));
    const SurfacePtr surface = makeSurface(4, 3, 32, Red, Green, Blue);
    ASSERT_TRUE(setClipRect(surface.get(), &clip));
    EXPECT_EQ(surface->clipRect.w, 2);
    // A null rectangle removes the earlier clip, so the fill that follows must reach both opposite
    // corners.
    ASSERT_TRUE(setClipRect(surface.get(), nullptr));
    EXPECT_EQ(surface->fillRect(nullptr, 0xffffffff), 0);
    EXPECT_EQ(at32(*surface, 0, 0), 0xffffffffu);
    EXPECT_EQ(at32(*surface, 3, 2), 0xffffffffu);
}

TEST(SurfaceFill, EachPixelSizeTakesItsShareOfTheValue) {
    struct Case {
        int bpp;
        uint32_t value;
        uint8_t bytes[4];
    };
    // The low bytes of the value are stored lowest first, as many as a pixel has; the higher ones
    // are dropped, so 0x1234 leaves only 0x34 at 8 bits.
    const Case cases[] = {
        {8, 0x1234, {0x34}},
        {16, 0x123456, {0x56, 0x34}},
        {24, 0x12345678, {0x78, 0x56, 0x34}},
        {32, 0x12345678, {0x78, 0x56, 0x34, 0x12}},
    };
    for (const Case& c : cases) {
        const SurfacePtr surface = makeSurface(3, 2, c.bpp);
        ASSERT_TRUE(surface);
        Rect middle = makeRect(1, 1, 1, 1);
        surface->fillRect(&middle, c.value);
        const int size = (c.bpp + 7) / 8;
        // The middle one of three pixels is filled, so the byte before it and the byte after it
        // both belong to neighbours in the same row and must stay zero.
        const uint8_t* const filled = surface->row(1) + size;
        EXPECT_EQ(std::memcmp(filled, c.bytes, size), 0) << c.bpp;
        EXPECT_EQ(filled[-1], 0) << c.bpp;
        EXPECT_EQ(filled[size], 0) << c.bpp;
    }
}

TEST(SurfaceKeyPixels, EachPixelSizeGetsMagentaAndStrayPositionsAreIgnored) {
    struct Case {
        int bpp;
        uint8_t bytes[4];
    };
    // Smaller pixels keep just the low bytes of the 32-bit magenta value 0x00ff00ff, so at 16 bits
    // the key pixel is 0x00ff.
    const Case cases[] = {
        {8, {255}},
        {16, {255, 0}},
        {24, {255, 0, 255}},
        {32, {255, 0, 255, 0}},
    };
    for (const Case& c : cases) {
        const SurfacePtr surface = makeSurface(3, 3, c.bpp);
        ASSERT_TRUE(surface);
        surface->fillRect(nullptr, 0x777777);
        surface->putKeyPixel(2, 1);
        // Column 3 is one past the row. At 32 bits the row has no padding, so an unchecked write
        // would land on the first pixel of row 2, which is read below.
        surface->putKeyPixel(3, 1);
        surface->putKeyPixel(-1, 0);
        const int size = (c.bpp + 7) / 8;
        EXPECT_EQ(std::memcmp(surface->row(1) + 2 * size, c.bytes, size), 0) << c.bpp;
        EXPECT_EQ(surface->row(2)[0], 0x77) << c.bpp;
    }
}

TEST(ScreenRectangles, IntersectionsAndScreenEdges) {
    struct Case {
        Rect a, b;
        bool overlaps;
        Rect expected;
    };
    const Case cases[] = {
        {makeRect(0, 0, 10, 10), makeRect(5, 5, 10, 10), true, makeRect(5, 5, 5, 5)},
        {makeRect(-5, 2, 10, 3), makeRect(0, 0, 800, 600), true, makeRect(0, 2, 5, 3)},
        {makeRect(0, 0, 10, 10), makeRect(10, 0, 5, 5), false, makeRect(10, 0, 0, 5)},
    };
    for (const Case& c : cases) {
        // The first rectangle is also the output, so the function must be done with an input value
        // before overwriting it.
        Rect out = c.a;
        EXPECT_EQ(intersectRects(out, c.b, out), c.overlaps);
        EXPECT_EQ(out.x, c.expected.x);
        EXPECT_EQ(out.y, c.expected.y);
        EXPECT_EQ(out.w, c.expected.w);
        EXPECT_EQ(out.h, c.expected.h);
    }
    // Right and bottom are exclusive edges: cut to 800 and 600, they leave 800 - 700 and 600 -
    // 500, which is 100 each way.
    Box box{700, 500, 900, 650};
    box.clampToScreen();
    Rect edges;
    box.toRect(edges);
    EXPECT_EQ(box.right, 800);
    EXPECT_EQ(box.bottom, 600);
    EXPECT_EQ(edges.x, 700);
    EXPECT_EQ(edges.w, 100);
    EXPECT_EQ(edges.h, 100);
    // Only the low eight bits of a channel count: 0x112 becomes 0x12 and must not spill into the
    // alpha byte.
    EXPECT_EQ(opaqueColour(0x112, 0x34, 0x56), 0xff123456u);
}

// An overlay saved into a row of a store, drawn over and restored puts back exactly the screen it
// covered, however far it overhangs an edge, and leaves the store's other rows alone.
TEST(SaveUnder, RestoringPutsBackExactlyWhatWasSavedAtEveryEdge) {
    constexpr int ScreenW = 20, ScreenH = 10, W = 6, H = 4, Row = 4, StoreRows = 12;
    // Neither value occurs among the screen's own pixels, which run from 1 to 200, so leftovers of
    // the overlay or of the empty store cannot pass for saved pixels.
    constexpr uint32_t Unwritten = 0x00abcdef, Overlay = 0x00123456;
    struct Case {
        const char* name;
        int x, y;
    };
    const Case cases[] = {
        {"inside", 7, 3},        {"over the top left", -2, -1}, {"over the bottom right", 17, 8},
        {"off the left", -6, 2}, {"off the bottom", 3, 10},     {"the whole width", -1, 0},
    };
    for (const Case& c : cases) {
        SurfacePtr screen = makeSurface(ScreenW, ScreenH, 32, Red, Green, Blue);
        for (int y = 0; y < ScreenH; ++y) {
            for (int x = 0; x < ScreenW; ++x)
                at32(*screen, x, y) = static_cast<uint32_t>(y * ScreenW + x + 1);
        }
        SurfacePtr before = makeSurface(ScreenW, ScreenH, 32, Red, Green, Blue);
        std::memcpy(before->pixels, screen->pixels, static_cast<size_t>(before->pitch) * ScreenH);
        SurfacePtr store = makeSurface(W, StoreRows, 32, Red, Green, Blue);
        store->fillRect(nullptr, Unwritten);

        saveArea(*screen, c.x, c.y, W, H, *store, Row);
        // The fill cuts the rectangle to the screen and writes the result back, so a fresh one is
        // made for each case and the restore uses the original position and size.
        Rect cover = makeRect(c.x, c.y, W, H);
        screen->fillRect(&cover, Overlay);
        restoreArea(*store, Row, W, H, *screen, c.x, c.y);

        const size_t bytes = static_cast<size_t>(screen->pitch) * ScreenH;
        EXPECT_EQ(std::memcmp(screen->pixels, before->pixels, bytes), 0) << c.name;
        for (int y = 0; y < StoreRows; ++y) {
            // Rows 4 to 7 of the store belong to the saved area and may hold anything; the rows
            // around them must still have their first fill.
            if (y < Row || y >= Row + H) {
                EXPECT_EQ(at32(*store, 0, y), Unwritten) << c.name << ", store row " << y;
                EXPECT_EQ(at32(*store, W - 1, y), Unwritten) << c.name << ", store row " << y;
            }
        }
    }
}

// A 4 by 1 picture in the 24-bit layout, magenta-keyed at the second pixel.
SurfacePtr makeKeyedStrip() {
    SurfacePtr picture = makeSurface(4, 1, 24, Red, Green, Blue);
    // Bytes run blue, green, red, so the first pixel is 0x102030. Four pixels of three bytes fill
    // the 12-byte row without padding.
    const uint8_t row[] = {0x30, 0x20, 0x10, 0xff, 0x00, 0xff, 0x01, 0x02, 0x03, 0x00, 0x00, 0x00};
    std::memcpy(picture->row(0), row, sizeof row);
    picture->setColorKey(0xff00ff, true);
    return picture;
}

TEST(PictureConversion, KeyedPictureBecomesTransparentWhereTheKeyWas) {
    const SurfacePtr picture = makeKeyedStrip();
    const SurfacePtr converted(toDisplayFormatAlpha(*picture));
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->format.aMask, Alpha);
    EXPECT_EQ(at32(*converted, 0, 0), 0xff102030u);
    // The keyed pixel loses its colour together with its alpha, while the black pixel at the end
    // becomes 0xff000000. That alpha is all that separates black from transparent afterwards.
    EXPECT_EQ(at32(*converted, 1, 0), 0u);
    EXPECT_EQ(at32(*converted, 2, 0), 0xff030201u);
    EXPECT_EQ(at32(*converted, 3, 0), 0xff000000u);
    EXPECT_FALSE(converted->flags & SurfaceColorKey);
    EXPECT_TRUE(converted->flags & SurfaceAlphaBlend);
    EXPECT_TRUE(picture->flags & SurfaceColorKey) << "the source keeps its key";
    EXPECT_EQ(picture->format.colorKey, 0xff00ffu);
}

TEST(PictureConversion, KeyedPictureKeepsItsKeyOnTheScreenLayout) {
    const SurfacePtr picture = makeKeyedStrip();
    const SurfacePtr converted(toDisplayFormat(*picture));
    ASSERT_TRUE(converted);
    EXPECT_EQ(at32(*converted, 0, 0), 0x102030u);
    // This layout has no alpha to mark transparency, so the key colour stays in the pixels and the
    // key travels along.
    EXPECT_EQ(at32(*converted, 1, 0), 0xff00ffu);
    EXPECT_TRUE(converted->flags & SurfaceColorKey);
    EXPECT_EQ(converted->format.colorKey, 0xff00ffu);
    EXPECT_TRUE(picture->flags & SurfaceColorKey);
}

SurfacePtr makePalettedStrip() {
    SurfacePtr picture = makeSurface(3, 1, 8);
    Palette& palette = *picture->format.palette;
    palette.colors[0] = {200, 100, 50, 0};
    palette.colors[3] = {10, 20, 30, 0};
    // Cuts the palette to four entries, so the index 200 in the row below points past its end.
    palette.count = 4;
    const uint8_t row[] = {0, 3, 200};
    std::memcpy(picture->row(0), row, sizeof row);
    return picture;
}

TEST(PictureConversion, PalettedKeyBecomesItsPaletteColour) {
    const SurfacePtr picture = makePalettedStrip();
    picture->setColorKey(3, true);
    const SurfacePtr converted(toDisplayFormat(*picture));
    ASSERT_TRUE(converted);
    // The key was the index 3, which means nothing without a palette. It has to be translated to
    // that entry's colour, 10, 20, 30, or 0x0a141e, to match the converted pixels.
    EXPECT_EQ(converted->format.colorKey, 0x0a141eu);
    EXPECT_EQ(at32(*converted, 0, 0), 0xc86432u);
    EXPECT_EQ(at32(*converted, 1, 0), 0x0a141eu);
    EXPECT_EQ(at32(*converted, 2, 0), 0u) << "indices past the palette are black";
}

TEST(PictureConversion, ConversionThatCannotBeDrawnAnswersNull) {
    const SurfacePtr picture = makePalettedStrip();
    picture->setColorKey(3, true);
    // A keyed picture with a palette gets no alpha version, unlike the keyed 24-bit one. The
    // failed call must leave the key on the source, as the next two lines demand.
    EXPECT_FALSE(SurfacePtr(toDisplayFormatAlpha(*picture)));
    EXPECT_TRUE(picture->flags & SurfaceColorKey);
    EXPECT_EQ(picture->format.colorKey, 3u);

    const auto blackPalette = createPixelFormat(8, 0, 0, 0, 0);
    const SurfacePtr truecolour = makeSurface(2, 2, 32, Red, Green, Blue);
    // Truecolour pixels cannot be converted to a palette without usable colours. Wrapping the
    // result in a SurfacePtr frees it should a surface come back after all.
    EXPECT_FALSE(SurfacePtr(convertSurface(*truecolour, *blackPalette, 0)));
}

TEST(PictureConversion, SurfaceAlphaTravelsWithThePictureAndStaysOnTheSource) {
    const SurfacePtr picture = makeSurface(2, 1, 32, Red, Green, Blue);
    at32(*picture, 0, 0) = 0x405060;
    // This is one alpha for the whole surface, kept beside the pixels, so the format needs no
    // alpha channel for it.
    picture->setAlpha(128, true);
    const SurfacePtr onScreen(toDisplayFormat(*picture));
    const SurfacePtr withAlpha(toDisplayFormatAlpha(*picture));
    ASSERT_TRUE(onScreen && withAlpha);
    EXPECT_TRUE(onScreen->flags & SurfaceAlphaBlend);
    EXPECT_EQ(onScreen->format.alpha, 128);
    EXPECT_EQ(at32(*onScreen, 0, 0), 0x405060u);
    EXPECT_TRUE(withAlpha->flags & SurfaceAlphaBlend);
    // Only the colour is compared, as the alpha byte of the converted pixel is not what is being
    // settled here.
    EXPECT_EQ(at32(*withAlpha, 0, 0) & 0xffffff, 0x405060u);
    EXPECT_TRUE(picture->flags & SurfaceAlphaBlend);
    EXPECT_EQ(picture->format.alpha, 128);
}

} // namespace
