/*
 * Checks the BMP loader by building whole files in memory and decoding them, so no picture files
 * are needed. Headers start as fields() values, and join() glues header, masks, palette and pixel
 * bytes into one buffer that goes through decodeWith(loadBmp, ...). Good files are compared at
 * chosen pixels, and broken ones must give a null surface. Because the bytes are laid out by hand,
 * the data offset given to fields() has to agree with the parts joined in front of the pixels.
 */
#include "TestPictures.h"

#include "engine/ImageLoaders.h"

#include <gtest/gtest.h>

using namespace testpictures;

namespace {

// Copies the parts into one buffer in the order given, which becomes the byte order of the file.
// An empty part adds nothing.
Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// 256 entries of blue, green, red and a spare byte; entry i is (i, 2i, 3i).
Bytes palette(int entrySize = 4) {
    Bytes bytes;
    for (int i = 0; i < 256; ++i) {
        // The cast wraps at 256, so the rule above holds modulo 256: red is exact up to entry 85
        // (255), and entry 86 gives 258 - 256 = 2. Entry 40, whose colour is checked below, is
        // under that limit.
        bytes.push_back(static_cast<uint8_t>(3 * i));
        bytes.push_back(static_cast<uint8_t>(2 * i));
        bytes.push_back(static_cast<uint8_t>(i));
        // Without the spare byte the table takes 768 bytes instead of 1024, which also moves the
        // pixel data that follows it.
        if (entrySize == 4)
            bytes.push_back(0);
    }
    return bytes;
}

// Gives three little-endian 32-bit values, 12 bytes in all. They sit between the 54 header bytes
// and the pixels, so callers pass 54 + 12 = 66 as the data offset.
Bytes masks(uint32_t r, uint32_t g, uint32_t b) {
    Bytes bytes;
    appendLe32(bytes, r);
    appendLe32(bytes, g);
    appendLe32(bytes, b);
    return bytes;
}

// The default offset of 54 is a 14-byte file header plus a 40-byte info header, right only when
// the pixels follow at once; a 256-entry palette makes it 54 + 1024. Compression 0 is plain, 1 is
// RLE8, 2 is RLE4 and 3 is bit fields.
BmpFields fields(int32_t width, int32_t height, uint16_t bits, uint32_t dataOffset = 54,
                 uint32_t compression = 0) {
    BmpFields f;
    f.width = width;
    f.height = height;
    f.bits = bits;
    f.dataOffset = dataOffset;
    f.compression = compression;
    return f;
}

Bytes v5Header8Bit() {
    BmpFields f = fields(3, 1, 8, 14 + 124 + 1024);
    f.infoSize = 124;
    Bytes header = bmpHeader(f);
    // Brings the header to exactly 138 bytes, zero-filling whatever bmpHeader() did not write. The
    // palette must start there for the pixels to land at the declared offset, 138 + 1024 = 1162.
    header.resize(14 + 124, 0);
    return join({header, palette(), {5, 6, 7, 0}});
}

// The value is the raw pixel, not a looked-up colour: a palette index on 8-bit surfaces, the
// packed channels on deeper ones. Row 0 is the top of the picture.
struct Probe {
    int x, y;
    uint32_t value;
};

struct DepthCase {
    const char* name;
    Bytes file;
    // Depth of the decoded surface, not of the file: 1-bit and 4-bit files are expected to come
    // out as 8.
    int bits;
    uint32_t redMask;
    std::vector<Probe> probes;
};

std::vector<DepthCase> depthCases() {
    // Unless the height is negative, the first row in the data is the bottom one. In the 1-bit
    // case 0xA0 is 1010 0000, giving 1, 0, 1 at x = 0 to 2 of y = 1, and the next byte, 0x40,
    // gives 0 and 1 at x = 8 and 9. Rows fill up to a multiple of four bytes, so three 24-bit
    // pixels take 9 bytes and 3 of padding. Pixels are little-endian: bytes 1, 2, 3 read as
    // 0x030201.
    return {
        {"1-bit rows are widened to one byte per pixel",
         join({bmpHeader(fields(10, 2, 1, 54 + 1024)), palette(), {0xA0, 0x40, 0, 0, 0xFF, 0xC0, 0, 0}}),
         8,
         0,
         {{0, 1, 1}, {1, 1, 0}, {2, 1, 1}, {8, 1, 0}, {9, 1, 1}, {0, 0, 1}, {9, 0, 1}}},
        {"4-bit pixels hold their indices",
         join({bmpHeader(fields(3, 2, 4, 54 + 1024)), palette(), {0x12, 0x30, 0, 0, 0xAB, 0xC0, 0, 0}}),
         8,
         0,
         {{0, 1, 1}, {1, 1, 2}, {2, 1, 3}, {0, 0, 10}, {2, 0, 12}}},
        {"8-bit rows run bottom-up",
         join({bmpHeader(fields(3, 2, 8, 54 + 1024)), palette(), {5, 6, 7, 0, 8, 9, 10, 0}}),
         8,
         0,
         {{0, 1, 5}, {2, 1, 7}, {0, 0, 8}, {2, 0, 10}}},
        {"16-bit without bit fields is 5-5-5",
         join({bmpHeader(fields(2, 1, 16)), {0x00, 0x7c, 0x1f, 0x00}}),
         16,
         0x7c00,
         {{0, 0, 0x7c00}, {1, 0, 0x001f}}},
        {"16-bit bit fields come from the file",
         join({bmpHeader(fields(2, 1, 16, 66, 3)), masks(0xf800, 0x7e0, 0x1f), {0x00, 0xf8, 0xe0, 0x07}}),
         16,
         0xf800,
         {{0, 0, 0xf800}, {1, 0, 0x07e0}}},
        {"24-bit rows are padded to 4 bytes",
         join({bmpHeader(fields(3, 2, 24)),
               {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0}}),
         24,
         0xff0000,
         {{0, 1, 0x030201}, {2, 1, 0x090807}, {0, 0, 0x0d0c0b}, {2, 0, 0x131211}}},
        {"32-bit",
         join({bmpHeader(fields(2, 1, 32)), {1, 2, 3, 4, 5, 6, 7, 8}}),
         32,
         0xff0000,
         {{0, 0, 0x04030201}, {1, 0, 0x08070605}}},
        {"32-bit bit fields",
         join({bmpHeader(fields(1, 1, 32, 66, 3)), masks(0xff, 0xff00, 0xff0000), {1, 2, 3, 0}}),
         32,
         0xff,
         {{0, 0, 0x030201}}},
        {"12-byte core header, 24-bit",
         join({coreBmpHeader(26, 2, 1, 24), {1, 2, 3, 4, 5, 6, 0, 0}}),
         24,
         0xff0000,
         {{0, 0, 0x030201}, {1, 0, 0x060504}}},
        {"12-byte core header with 3-byte palette entries",
         join({coreBmpHeader(26 + 768, 2, 1, 8), palette(3), {200, 201, 0, 0}}),
         8,
         0,
         {{0, 0, 200}, {1, 0, 201}}},
        {"negative height stores rows top-down",
         join({bmpHeader(fields(1, -2, 24)), {1, 2, 3, 0, 4, 5, 6, 0}}),
         24,
         0xff0000,
         {{0, 0, 0x030201}, {0, 1, 0x060504}}},
        {"palette follows a long info header", v5Header8Bit(), 8, 0, {{0, 0, 5}, {2, 0, 7}}},
    };
}

TEST(BmpReader, ReadsEveryDepthAndHeaderKind) {
    for (const DepthCase& c : depthCases()) {
        SCOPED_TRACE(c.name);
        const SurfacePtr surface = decodeWith(loadBmp, c.file);
        // The checks below dereference the surface, so a null one must stop here. A failed ASSERT
        // leaves the whole test, so the remaining cases do not run either.
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->format.bitsPerPixel, c.bits);
        EXPECT_EQ(surface->format.rMask, c.redMask);
        for (const Probe& p : c.probes)
            EXPECT_EQ(pixelAt(*surface, p.x, p.y), p.value) << p.x << "," << p.y;
    }
}

TEST(BmpReader, PalettedPicturesTakeTheFilePalette) {
    const SurfacePtr surface =
        decodeWith(loadBmp, join({bmpHeader(fields(1, 1, 8, 54 + 1024)), palette(), {40, 0, 0, 0}}));
    ASSERT_TRUE(surface);
    // Entry 40 is stored as the bytes 120, 80, 40, so getting red 40, green 80 and blue 120 shows
    // that the file's blue-first order was honoured.
    const Palette& p = *surface->format.palette;
    EXPECT_EQ(p.count, 256);
    EXPECT_EQ(p.colors[40].r, 40);
    EXPECT_EQ(p.colors[40].g, 80);
    EXPECT_EQ(p.colors[40].b, 120);
}

// Depth and compression have to match: 8 bits go with 1, and 4 bits with 2. Both kinds carry the
// full 1024-byte palette, so the run data starts at byte 1078 either way.
Bytes rleFile(int width, int height, bool eightBit, const Bytes& data) {
    return join(
        {bmpHeader(fields(width, height, eightBit ? 8 : 4, 54 + 1024, eightBit ? 1 : 2)), palette(), data});
}

TEST(BmpReader, DecodesRunsLiteralsAndDeltas) {
    // Bottom row: a run of four 1s; middle row: three literal pixels (padded); top row: a delta of two
    // columns, then one 9.
    const Bytes rle8 = rleFile(4, 3, true, {4, 1, 0, 0, 0, 3, 2, 3, 4, 0, 0, 0, 0, 2, 2, 0, 1, 9, 0, 1});
    const SurfacePtr surface = decodeWith(loadBmp, rle8);
    ASSERT_TRUE(surface);
    // Listed from the top row down, the reverse of the order in which the data supplies them.
    // Pixels that no code writes, such as the two skipped before the 9, are expected to be 0.
    const std::vector<std::vector<uint32_t>> expected = {{0, 0, 9, 0}, {2, 3, 4, 0}, {1, 1, 1, 1}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixelAt(*surface, x, y), expected[y][x]) << x << "," << y;

    // RLE4: a run alternates the two nibbles; a literal of three takes two bytes and needs no padding.
    const Bytes rle4 = rleFile(8, 1, false, {5, 0x12, 0, 3, 0x34, 0x50, 0, 1});
    // 5, 0x12 gives 1, 2, 1, 2, 1. Then 0, 3 announces three literals, read from 0x34, 0x50 as 3,
    // 4, 5 with the last nibble ignored, and 0, 1 ends the bitmap.
    const SurfacePtr four = decodeWith(loadBmp, rle4);
    ASSERT_TRUE(four);
    const std::vector<uint32_t> row = {1, 2, 1, 2, 1, 3, 4, 5};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(pixelAt(*four, x, 0), row[x]) << x;
}

TEST(BmpReader, RunLengthDataStaysInsideThePicture) {
    struct Case {
        const char* name;
        Bytes data;
        bool decodes;
    };
    // A pair is a count and a value, while a leading 0 means end of line (0, 0), end of bitmap (0,
    // 1), a delta (0, 2, dx, dy) or a literal of that many pixels. Overrunning the right edge only
    // loses pixels. Writing above the top row, a missing end mark or a short literal fails the
    // whole picture.
    const std::vector<Case> cases = {
        {"a run past the row's end is cut", {10, 7, 0, 0, 2, 8, 0, 1}, true},
        {"a delta far past the row drops the pixels after it", {0, 2, 255, 0, 3, 7, 0, 1}, true},
        {"an end of line after the top row is harmless", {3, 5, 0, 0, 3, 6, 0, 0, 0, 1}, true},
        {"pixels above the top row fail", {3, 5, 0, 0, 3, 6, 0, 0, 1, 1, 0, 1}, false},
        {"a delta above the top row then pixels fail", {0, 2, 0, 200, 1, 1, 0, 1}, false},
        {"a literal above the top row fails", {0, 0, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1}, false},
        {"no end-of-bitmap mark fails", {3, 5, 0, 0}, false},
        {"a literal cut short fails", {0, 200, 1, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SurfacePtr surface = decodeWith(loadBmp, rleFile(3, 2, true, c.data));
        EXPECT_EQ(surface != nullptr, c.decodes);
    }
    // Decodes the first case again to see where its pixels went. The run of ten 7s fills just the
    // three pixels of the bottom row; nothing spills upward, so the top row holds two 8s and then
    // an untouched 0.
    const SurfacePtr cut = decodeWith(loadBmp, rleFile(3, 2, true, {10, 7, 0, 0, 2, 8, 0, 1}));
    ASSERT_TRUE(cut);
    EXPECT_EQ(pixelAt(*cut, 2, 1), 7u);
    EXPECT_EQ(pixelAt(*cut, 1, 0), 8u);
    EXPECT_EQ(pixelAt(*cut, 2, 0), 0u);
}

TEST(BmpReader, RefusesBrokenAndHostileHeaders) {
    BmpFields shortInfo = fields(2, 2, 24);
    shortInfo.infoSize = 20;
    // A 2 x 2 picture needs at most 16 bytes, at 32 bits, so 64 keep such a header from being
    // refused merely because its pixels run out.
    const Bytes pixels(64, 0);
    struct Case {
        const char* name;
        Bytes file;
    };
    // The 8000 x 8000 file is RLE with only an end mark, so its 64 million pixels have to be
    // refused for their number, not for missing data. Among the masks, 0xf800 and 0xfc00 share
    // bits, 0x3ff is ten bits wide, and 0x1f0000 lies above the 16 bits of its pixel.
    const std::vector<Case> cases = {
        {"not BM", join({{'B', 'A'}, Bytes(60, 0)})},
        {"zero width", join({bmpHeader(fields(0, 2, 24)), pixels})},
        {"zero height", join({bmpHeader(fields(2, 0, 24)), pixels})},
        {"negative width", join({bmpHeader(fields(-2, 2, 24)), pixels})},
        {"too wide", join({bmpHeader(fields(20000, 1, 8, 54 + 1024)), palette(), pixels})},
        {"too tall top-down", join({bmpHeader(fields(1, -20000, 8, 54 + 1024)), palette(), pixels})},
        {"too many pixels", join({bmpHeader(fields(8000, 8000, 8, 54 + 1024, 1)), palette(), {0, 1}})},
        {"2-bit depth", join({bmpHeader(fields(2, 2, 2)), pixels})},
        {"7-bit depth", join({bmpHeader(fields(2, 2, 7)), pixels})},
        {"embedded JPEG", join({bmpHeader(fields(2, 2, 24, 54, 4)), pixels})},
        {"RLE8 at 24 bits", join({bmpHeader(fields(2, 2, 24, 54, 1)), pixels})},
        {"RLE4 at 8 bits", join({bmpHeader(fields(2, 2, 8, 54 + 1024, 2)), palette(), pixels})},
        {"top-down RLE", join({bmpHeader(fields(2, -2, 8, 54 + 1024, 1)), palette(), {0, 1}})},
        {"info header of 20 bytes", join({bmpHeader(shortInfo), pixels})},
        {"overlapping masks",
         join({bmpHeader(fields(2, 2, 16, 66, 3)), masks(0xf800, 0xfc00, 0x1f), pixels})},
        {"a mask wider than a byte",
         join({bmpHeader(fields(2, 2, 32, 66, 3)), masks(0x3ff, 0xfc00, 0x1f0000), pixels})},
        {"a mask outside the pixel",
         join({bmpHeader(fields(2, 2, 16, 66, 3)), masks(0x1f0000, 0x7e0, 0x1f), pixels})},
        {"a broken mask", join({bmpHeader(fields(2, 2, 16, 66, 3)), masks(0xf00f, 0x7e0, 0x1f0), pixels})},
        {"pixel data far past the end", join({bmpHeader(fields(2, 2, 24, 1u << 30)), pixels})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decodeWith(loadBmp, c.file));
    }
}

TEST(BmpReader, EveryTruncationOfAFileFails) {
    // Three 24-bit pixels take 9 bytes, padded to 12, so 24 bytes are exactly two rows with
    // nothing to spare.
    const Bytes file = join({bmpHeader(fields(3, 2, 24)), Bytes(24, 9)});
    // The complete file must decode, or the failures below would say nothing about length.
    ASSERT_TRUE(decodeWith(loadBmp, file));
    // Stops one byte short of the full size. Even losing only that last byte, which is row
    // padding, must fail.
    for (size_t length = 0; length < file.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(decodeWith(loadBmp, Bytes(file.begin(), file.begin() + length)));
    }
}

} // namespace
