/*
 * Builds small PNG files in memory, runs them through loadPng and checks the surface that comes
 * back. Colour pictures become 24 or 32 bits per pixel, while grey and palette pictures stay at 8
 * bits with a palette unless they need an alpha channel. Other tests feed cut, oversized and odd
 * files, where the loader either gives no surface or gives one and reports through a flag that it
 * is not whole. Each test stands alone; the helpers make the pictures and share no state.
 */
#include "TestPictures.h"

#include "engine/ImageLoaders.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>

using namespace testpictures;

namespace {

// The byte values step by 7 modulo 256, and as 7 is odd no value comes back within 256 bytes.
// Swapped channels or shifted rows therefore show up in a comparison. Types other than RGBA are
// filled with three channels.
PngPicture rgbPicture(int width, int height, int colourType = PNG_COLOR_TYPE_RGB) {
    const int channels = colourType == PNG_COLOR_TYPE_RGBA ? 4 : 3;
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colourType = colourType;
    for (int i = 0; i < width * height * channels; ++i)
        picture.rows.push_back(static_cast<uint8_t>(i * 7 + 1));
    return picture;
}

// Makes one row with a pixel for each index, so the width is taken before the indices are moved
// away. The alphas may be fewer than the colours, or none.
PngPicture palettePicture(std::vector<PngColour> colours, Bytes alphas, Bytes indices) {
    PngPicture picture;
    picture.width = static_cast<int>(indices.size());
    picture.height = 1;
    picture.colourType = PNG_COLOR_TYPE_PALETTE;
    picture.palette = std::move(colours);
    picture.paletteAlphas = std::move(alphas);
    picture.rows = std::move(indices);
    return picture;
}

TEST(PngReader, ColourPicturesKeepTheirBytesInMemoryOrder) {
    for (const int type : {PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGBA}) {
        const bool alpha = type == PNG_COLOR_TYPE_RGBA;
        SCOPED_TRACE(alpha ? "RGBA" : "RGB");
        const PngPicture picture = rgbPicture(5, 3, type);
        const SurfacePtr surface = decodeWith(loadPng, encodePng(picture));
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->format.bitsPerPixel, alpha ? 32 : 24);
        // Red is the lowest byte of the pixel and blue the third, which on a little-endian machine
        // is the order R, G, B in memory, the same as in the file.
        EXPECT_EQ(surface->format.rMask, 0xffu);
        EXPECT_EQ(surface->format.bMask, 0xff0000u);
        EXPECT_EQ(surface->format.aMask, alpha ? 0xff000000u : 0u);
        const size_t rowBytes = 5u * (alpha ? 4 : 3);
        // Compared row by row, because a surface may pad its rows: an RGB row here has 15 bytes.
        for (int y = 0; y < 3; ++y)
            EXPECT_TRUE(std::equal(picture.rows.begin() + y * rowBytes,
                                   picture.rows.begin() + (y + 1) * rowBytes, surface->row(y)));
    }
}

TEST(PngReader, GreyPicturesOfAnyDepthBecomeAGreyRamp) {
    struct Case {
        int bitDepth;
        Bytes row;
        std::vector<uint32_t> expected;
    };
    // The rows are packed as in the file. 0xA0 starts with the bits 1, 0, 1, giving 255, 0, 255.
    // Four-bit samples are multiplied by 17, so 8 becomes 136. Sixteen-bit samples keep their high
    // byte, so 0x1234 becomes 0x12.
    const std::vector<Case> cases = {
        {1, {0xA0}, {255, 0, 255}},
        {4, {0xF0, 0x80}, {255, 0, 136}},
        {8, {10, 20, 30}, {10, 20, 30}},
        {16, {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0xFF}, {0x12, 0xAB, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitDepth);
        PngPicture picture;
        picture.width = 3;
        picture.height = 1;
        picture.bitDepth = c.bitDepth;
        picture.colourType = PNG_COLOR_TYPE_GRAY;
        picture.rows = c.row;
        const SurfacePtr surface = decodeWith(loadPng, encodePng(picture));
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->format.bitsPerPixel, 8);
        // Entry n of the palette is grey n, so a pixel's value is its brightness too.
        EXPECT_EQ(surface->format.palette->colors[200].g, 200);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(pixelAt(*surface, x, 0), c.expected[x]);
    }
}

// With one entry fully transparent and the others opaque, the picture can stay at 8 bits and use
// that entry's index as its colour key.
TEST(PngReader, OneFullyTransparentPaletteEntryBecomesTheKey) {
    const std::vector<PngColour> colours = {{10, 20, 30}, {255, 0, 255}, {40, 50, 60}};
    const SurfacePtr keyed =
        decodeWith(loadPng, encodePng(palettePicture(colours, {255, 0, 255}, {0, 1, 2})));
    ASSERT_TRUE(keyed);
    EXPECT_EQ(keyed->format.bitsPerPixel, 8);
    EXPECT_TRUE(keyed->flags & SurfaceColorKey);
    EXPECT_EQ(keyed->format.colorKey, 1u);
    EXPECT_EQ(keyed->format.palette->count, 3);
    EXPECT_EQ(keyed->format.palette->colors[2].b, 60);

    // Half transparency, or a second transparent entry, needs an alpha channel.
    for (const Bytes& alphas : {Bytes{255, 128, 255}, Bytes{0, 0, 255}}) {
        const SurfacePtr blended = decodeWith(loadPng, encodePng(palettePicture(colours, alphas, {0, 1, 2})));
        ASSERT_TRUE(blended);
        EXPECT_EQ(blended->format.bitsPerPixel, 32);
        EXPECT_FALSE(blended->flags & SurfaceColorKey);
        // Widened before the shift, since 128 << 24 does not fit an int. With alpha 0 the entry
        // still keeps its colour, giving 0x00ff00ff.
        EXPECT_EQ(pixelAt(*blended, 1, 0), uint32_t{alphas[1]} << 24 | 0xff00ff);
        // Magenta reads the same with red and blue swapped; this entry, 40, 50, 60, does not, so
        // it checks their order.
        EXPECT_EQ(pixelAt(*blended, 2, 0), 0xff000000u | 60u << 16 | 50u << 8 | 40u);
    }
}

// The count tells how many entries the file had, but the table goes on to 255, so drawing a stray
// index finds black and does not read past the end.
TEST(PngReader, ShortPaletteKeepsAFullTableWithUnusedEntriesBlack) {
    // Index 7 lies past the file's two entries.
    const SurfacePtr surface =
        decodeWith(loadPng, encodePng(palettePicture({{1, 2, 3}, {4, 5, 6}}, {}, {0, 1, 7})));
    ASSERT_TRUE(surface);
    const Palette& palette = *surface->format.palette;
    EXPECT_EQ(palette.count, 2);
    EXPECT_EQ(pixelAt(*surface, 2, 0), 7u);
    EXPECT_EQ(palette.colors[7].r, 0);
    EXPECT_EQ(palette.colors[255].b, 0);
}

TEST(PngReader, TransparentColourOfRgbPicturesIsTheKey) {
    struct Case {
        int bitDepth;
        std::array<uint16_t, 3> colour;
    };
    for (const Case& c : {Case{8, {255, 0, 255}}, Case{16, {0xFF12, 0x0034, 0xFF56}}}) {
        SCOPED_TRACE(c.bitDepth);
        PngPicture picture;
        picture.width = 1;
        picture.height = 1;
        picture.bitDepth = c.bitDepth;
        // One black pixel, 3 bytes at 8 bits and 6 at 16. Its colour does not matter; the key
        // comes from the transparent colour alone.
        picture.rows = Bytes(c.bitDepth / 8 * 3, 0);
        picture.transparentColour = c.colour;
        const SurfacePtr surface = decodeWith(loadPng, encodePng(picture));
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->format.bitsPerPixel, 24);
        EXPECT_TRUE(surface->flags & SurfaceColorKey);
        // 16-bit samples keep their high bytes, so the key does too: magenta either way.
        EXPECT_EQ(surface->format.colorKey, 0xff00ffu);
    }
}

TEST(PngReader, InterlacedAndGreyAlphaPictures) {
    PngPicture interlaced = rgbPicture(9, 9);
    interlaced.interlaced = true;
    const SurfacePtr surface = decodeWith(loadPng, encodePng(interlaced));
    ASSERT_TRUE(surface);
    // In a 9 by 9 interlaced picture the last row is spread over four of the seven passes, so it
    // matches only if the passes are put together. It starts at byte 8 * 27, a row being 9 pixels
    // of 3 bytes.
    EXPECT_TRUE(std::equal(interlaced.rows.begin() + 8 * 27, interlaced.rows.end(), surface->row(8)));

    PngPicture greyAlpha;
    greyAlpha.width = 1;
    greyAlpha.height = 1;
    greyAlpha.colourType = PNG_COLOR_TYPE_GRAY_ALPHA;
    greyAlpha.rows = {90, 128};
    const SurfacePtr rgba = decodeWith(loadPng, encodePng(greyAlpha));
    ASSERT_TRUE(rgba);
    EXPECT_EQ(rgba->format.bitsPerPixel, 32);
    // Grey 90 is 0x5a and goes into all three colours; alpha 128 is 0x80 in the top byte.
    EXPECT_EQ(pixelAt(*rgba, 0, 0), 0x805a5a5au);
}

TEST(PngReader, TruncatedPixelDataLeavesTheRestZeroAndIsNotWhole) {
    PngPicture picture = rgbPicture(64, 64);
    for (uint8_t& byte : picture.rows)
        byte = 0x77; // one repeated value, so a few bytes of data make many rows
    const Bytes file = encodePng(picture);
    bool whole = false;
    ASSERT_TRUE(decodeWith(loadPng, file, &whole));
    EXPECT_TRUE(whole);
    // Drops the 12 bytes of the end chunk and a third of the file besides, so the cut reaches into
    // the pixel data.
    Bytes cut(file.begin(), file.end() - 12 - file.size() / 3);
    // whole is still true from the decoding before, so the loader has to write false itself.
    const SurfacePtr partial = decodeWith(loadPng, cut, &whole);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->h, 64);
    EXPECT_EQ(pixelAt(*partial, 63, 63), 0u);
    EXPECT_FALSE(whole);

    // Cuts before any pixel data: in or just after the signature, inside the header, right after
    // it at 33, and at 40, inside the next chunk's length and type. None leaves a picture to show,
    // so no surface is returned.
    for (const size_t length : {0, 4, 8, 20, 33, 40}) {
        SCOPED_TRACE(length);
        EXPECT_FALSE(decodeWith(loadPng, Bytes(file.begin(), file.begin() + length)));
    }
}

TEST(PngReader, RefusesOversizedPicturesBeforeDecoding) {
    const Bytes small = encodePng(rgbPicture(1, 1));
    // The header lies about a picture of one pixel. 20000 by 1 has a long side but few pixels,
    // 5000 by 5000 has 25 million, and a width of 0 has none; each must be refused.
    for (const auto& [width, height] : {std::pair{20000u, 1u}, {1u, 20000u}, {5000u, 5000u}, {0u, 1u}}) {
        SCOPED_TRACE(width);
        EXPECT_FALSE(decodeWith(loadPng, withPngSize(small, width, height)));
    }
}

// A text chunk of the given length, all zero, put after the header chunk; its checksum is left zero (a
// side chunk's damaged checksum only drops that chunk).
Bytes withTextChunk(const Bytes& png, const uint32_t length) {
    const size_t afterHeader = 33; // the signature and the header chunk
    Bytes file(png.begin(), png.begin() + afterHeader);
    // PNG writes lengths with the highest byte first.
    for (int shift = 24; shift >= 0; shift -= 8)
        file.push_back(static_cast<uint8_t>(length >> shift));
    for (const char letter : std::string("tEXt"))
        file.push_back(static_cast<uint8_t>(letter));
    // Adds the zero text and four more bytes for the checksum in one step.
    file.resize(file.size() + length + 4, 0);
    file.insert(file.end(), png.begin() + afterHeader, png.end());
    return file;
}

TEST(PngReader, SideChunksAreSkippedUnread) {
    // A suggested-palette chunk claiming 1.8 GB in a file of 78 bytes.
    const Bytes claimsGigabytes = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x03, 0x00, 0x00, 0x00, 0x48, 0x76, 0x8d,
        0x51, 0x6f, 0x00, 0x00, 0x09, 0x73, 0x50, 0x4c, 0x54, 0x45, 0x01, 0x02, 0x03, 0xff, 0x00, 0xff,
        0x09, 0x08, 0x07, 0x84, 0x78, 0x69, 0x7a, 0x00, 0x00, 0x00, 0x03, 0x74, 0x52, 0x4e, 0x53, 0xff,
        0x80, 0x00, 0x7f, 0x6d, 0x68, 0x78, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54};
    EXPECT_FALSE(decodeWith(loadPng, claimsGigabytes));

    // Whole side chunks, small and large, are passed over and the picture is shown.
    const Bytes picture = encodePng(rgbPicture(4, 4));
    for (const uint32_t length : {0u, 100'000u, 9'000'000u}) {
        SCOPED_TRACE(length);
        bool whole = false;
        EXPECT_TRUE(decodeWith(loadPng, withTextChunk(picture, length), &whole));
        // The side chunk's zero checksum must not count as damage to the picture.
        EXPECT_TRUE(whole);
    }
}

TEST(PngReader, DecoderWarningsStayOffTheTerminal) {
    Bytes file = encodePng(rgbPicture(4, 4));
    // The checksum follows 8 bytes of signature, 8 of length and type and 13 of header data, so
    // its first byte is number 29.
    file[29] ^= 0xFF; // the header's checksum
    testing::internal::CaptureStderr();
    decodeWith(loadPng, file);
    // The same damage with the file cut short as well. Neither result is looked at: libpng's own
    // handlers print to standard error, and this checks that they do not get to.
    decodeWith(loadPng, Bytes(file.begin(), file.begin() + 50));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
