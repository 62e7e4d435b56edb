/*
 * Encodes small pictures in memory, decodes them through a stream with loadJpeg2000 and compares
 * the pixels, or expects a null surface for input the reader refuses. Refused input is made by
 * patching or cutting a good encoding. Progress callbacks and the thread count are global settings
 * of the loader, so the test that changes them puts them back before its next assertion can return
 * early.
 */
#include "TestPictures.h"

#include "engine/ImageLoaders.h"

#include <gtest/gtest.h>

using namespace testpictures;

namespace {

// A linear congruential generator with a fixed seed, so each run gets the same samples. The
// unsigned state wraps on overflow by design, and the sample is taken from bits 16 to 23 because
// the low bits of such a generator repeat after short periods.
Bytes noise(int width, int height, int components) {
    Bytes samples(static_cast<size_t>(width) * height * components);
    uint32_t state = 12345;
    for (uint8_t& sample : samples) {
        state = state * 1103515245 + 12345;
        sample = static_cast<uint8_t>(state >> 16);
    }
    return samples;
}

SurfacePtr decodeJpeg2000(const Bytes& file) {
    Stream stream = streamOf(file);
    return SurfacePtr(loadJpeg2000(stream));
}

TEST(Jpeg2000Reader, FilesAndRawCodestreamsDecodeExactly) {
    const Bytes samples = noise(13, 7, 3);
    for (const bool jp2 : {true, false}) {
        SCOPED_TRACE(jp2 ? "JP2 file" : "codestream");
        // Odd sides, 13 by 7, keep width, height and row offsets from being mistaken for one
        // another.
        const SurfacePtr surface = decodeJpeg2000(encodeJpeg2000(13, 7, planesOf(13, 7, 3, samples), jp2));
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->format.bitsPerPixel, 32);
        EXPECT_EQ(surface->format.rMask, 0xff0000u);
        EXPECT_EQ(surface->format.bMask, 0xffu);
        // The pixels have 32 bits but no alpha mask, so the fourth byte carries no transparency.
        EXPECT_EQ(surface->format.aMask, 0u);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 13; ++x) {
                const uint8_t* rgb = &samples[(y * 13 + x) * 3];
                ASSERT_EQ(pixelAt(*surface, x, y), uint32_t{rgb[0]} << 16 | rgb[1] << 8 | rgb[2])
                    << x << "," << y;
            }
    }
}

TEST(Jpeg2000Reader, OtherPrecisionsAreTakenToEightBits) {
    std::vector<Jpeg2000Component> components(3);
    // Wider samples lose their low bits: 0xABC becomes 0xAB and 0x123 becomes 0x12. Four-bit
    // samples are stretched to the full range: 0xF becomes 0xFF and 0x8 becomes 0x88. Signed
    // samples are moved up by 128, so -128 becomes 0 and 127 becomes 255.
    components[0].precision = 12;
    components[0].samples = {0xABC, 0x123};
    components[1].precision = 4;
    components[1].samples = {0xF, 0x8};
    components[2].precision = 8;
    components[2].isSigned = true;
    components[2].samples = {-128, 127};
    const SurfacePtr surface = decodeJpeg2000(encodeJpeg2000(2, 1, components, true));
    ASSERT_TRUE(surface);
    EXPECT_EQ(pixelAt(*surface, 0, 0), 0xABFF00u);
    EXPECT_EQ(pixelAt(*surface, 1, 0), 0x1288FFu);
}

TEST(Jpeg2000Reader, NeedsThreeFullSizeComponents) {
    const Bytes grey = noise(8, 8, 1);
    EXPECT_FALSE(decodeJpeg2000(encodeJpeg2000(8, 8, planesOf(8, 8, 1, grey), true)));

    std::vector<Jpeg2000Component> subsampled = planesOf(8, 8, 3, noise(8, 8, 3));
    for (int c = 1; c < 3; ++c) {
        // Halving both directions leaves 4 by 4 samples for an 8 by 8 picture, hence the 16.
        subsampled[c].dx = subsampled[c].dy = 2;
        subsampled[c].samples.resize(16);
    }
    const Bytes file = encodeJpeg2000(8, 8, subsampled, true);
    // An empty file would be refused too, so this makes sure the refusal below is about the
    // subsampling.
    ASSERT_FALSE(file.empty());
    EXPECT_FALSE(decodeJpeg2000(file));

    const Bytes four = noise(8, 8, 4);
    EXPECT_TRUE(decodeJpeg2000(encodeJpeg2000(8, 8, planesOf(8, 8, 4, four), true)));
}

TEST(Jpeg2000Reader, BrokenFilesFailQuietly) {
    const Bytes file = encodeJpeg2000(32, 32, planesOf(32, 32, 3, noise(32, 32, 3)), true);
    const Bytes codestream = encodeJpeg2000(32, 32, planesOf(32, 32, 3, noise(32, 32, 3)), false);
    Bytes flipped = file;
    // Damage starts at the middle of the file and hits every seventh byte.
    for (size_t i = flipped.size() / 2; i < flipped.size(); i += 7)
        flipped[i] ^= 0x55;
    testing::internal::CaptureStderr();
    for (const Bytes& bad :
         {Bytes{}, Bytes{0x00, 0x00, 0x00, 0x0C}, Bytes(file.begin(), file.begin() + file.size() / 2),
          Bytes(codestream.begin(), codestream.begin() + 60), Bytes(100, 0x42)})
        EXPECT_FALSE(decodeJpeg2000(bad));
    // Whether this one yields a surface is left open; it must just print nothing.
    decodeJpeg2000(flipped);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The codestream's size marker: width at byte 8, height 12, tile width 24, tile height 28.
Bytes withSizeField(Bytes codestream, size_t at, uint32_t value) {
    // Writes the value with its high byte first: 131076 is 0x00020004 and becomes 00 02 00 04.
    for (int i = 0; i < 4; ++i)
        codestream[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    return codestream;
}

TEST(Jpeg2000Reader, RefusesCostlyHeadersBeforeDecoding) {
    const Bytes codestream = encodeJpeg2000(100, 100, planesOf(100, 100, 3, noise(100, 100, 3)), false);
    // The unpatched codestream has to decode, so that each refusal below comes from the patched
    // field.
    ASSERT_TRUE(decodeJpeg2000(codestream));
    struct Case {
        const char* name;
        Bytes file;
    };
    // Each case breaks one limit: 131076 by 100 is about 13 million pixels, fewer than the 25
    // million of 5000 by 5000, and tiles of 1 by 1 would make 10000 of them.
    const std::vector<Case> cases = {
        {"too wide", withSizeField(codestream, 8, 131076)},
        {"too many pixels", withSizeField(withSizeField(codestream, 8, 5000), 12, 5000)},
        {"one tile per pixel", withSizeField(withSizeField(codestream, 24, 1), 28, 1)},
        {"no tile size", withSizeField(codestream, 24, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decodeJpeg2000(c.file));
    }
}

// At namespace scope so that the callbacks can reach it without capturing anything.
std::vector<int> shown;

TEST(Jpeg2000Reader, ReportsRowsDecodedAndDecodesAlikeOnThreads) {
    const Bytes samples = noise(40, 30, 3);
    const Bytes file = encodeJpeg2000(40, 30, planesOf(40, 30, 3, samples), true);
    shown.clear();
    // Maximums are stored negated to tell them from rows. The 32 entries are a 0, then -30 for the
    // height, then 30 more ending with row 30.
    setDecodeProgress(
        {[](int maximum) { shown.push_back(-maximum); }, [](int row) { shown.push_back(row); }});
    const SurfacePtr single = decodeJpeg2000(file);
    setDecodeProgress({});
    ASSERT_TRUE(single);
    ASSERT_EQ(shown.size(), 32u);
    EXPECT_EQ(shown[0], 0);
    EXPECT_EQ(shown[1], -30);
    EXPECT_EQ(shown[31], 30);

    setJpeg2000Threads(4);
    const SurfacePtr threaded = decodeJpeg2000(file);
    // Put back before the assertion, which would otherwise leave four threads set for later tests.
    setJpeg2000Threads(1);
    ASSERT_TRUE(threaded);
    for (int y = 0; y < 30; ++y)
        EXPECT_TRUE(std::equal(single->row(y), single->row(y) + 160, threaded->row(y)));
}

} // namespace
