/*
 * Encodes gradients as JPEG, decodes them with loadJpeg and checks the pixels within a tolerance,
 * since the format is lossy. Damaged files come in two kinds: those with usable scan data still
 * give a surface but clear the "whole" flag, while those with a broken or oversized header give
 * none. Both kinds must leave stderr empty, because the decoding library would by default print
 * its complaints there.
 */
#include "TestPictures.h"

#include "engine/ImageLoaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace testpictures;

namespace {

// A smooth gradient, which JPEG keeps within a few levels.
Bytes gradient(int width, int height, int components) {
    // The largest sample in these tests is 40 + 63 + 63 + 60 = 226, at the last corner of a 64 by
    // 64 picture, so the cast to a byte does not wrap and put a hard edge into the gradient.
    Bytes samples;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                samples.push_back(static_cast<uint8_t>(40 + x + y + 30 * c));
    return samples;
}

// Finds the largest difference over the whole picture and checks it once, instead of reporting
// each pixel. Grey input has one sample per pixel, which red, green and blue must all match.
void expectClose(const Surface& surface, const Bytes& samples, int components) {
    int worst = 0;
    for (int y = 0; y < surface.h; ++y)
        for (int x = 0; x < surface.w; ++x)
            for (int c = 0; c < 3; ++c) {
                const int wanted = samples[(y * surface.w + x) * components + (components == 3 ? c : 0)];
                worst = std::max(worst, std::abs(surface.row(y)[3 * x + c] - wanted));
            }
    EXPECT_LE(worst, 6);
}

TEST(JpegReader, DecodesColourAndGreyToRgbBytes) {
    // A height of 17 is no multiple of the 8-pixel JPEG block, so the last blocks are partly
    // padding.
    for (const int components : {3, 1}) {
        SCOPED_TRACE(components);
        const Bytes samples = gradient(24, 17, components);
        const SurfacePtr surface = decodeWith(loadJpeg, encodeJpeg(24, 17, components, samples));
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->w, 24);
        EXPECT_EQ(surface->h, 17);
        EXPECT_EQ(surface->format.bitsPerPixel, 24);
        EXPECT_EQ(surface->format.rMask, 0xffu);
        EXPECT_EQ(surface->format.bMask, 0xff0000u);
        EXPECT_EQ(surface->format.aMask, 0u);
        expectClose(*surface, samples, components);
    }
}

TEST(JpegReader, ProgressivePicturesDecode) {
    const Bytes samples = gradient(40, 40, 3);
    const SurfacePtr surface = decodeWith(loadJpeg, encodeJpeg(40, 40, 3, samples, 95, true));
    ASSERT_TRUE(surface);
    expectClose(*surface, samples, 3);
}

// The start of a progressive file's second scan: everything before it is a complete first pass.
Bytes cutBeforeSecondScan(const Bytes& file) {
    // Looks for the start-of-scan marker FF DA. Compressed data cannot imitate it, since JPEG puts
    // a zero after each FF byte there. The counter goes up just on a match, and a file with fewer
    // than two scans comes back unchanged.
    int scans = 0;
    for (size_t i = 0; i + 1 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == 0xDA && ++scans == 2)
            return Bytes(file.begin(), file.begin() + static_cast<long>(i));
    return file;
}

TEST(JpegReader, DamagedPicturesDecodeQuietlyButNotWhole) {
    const Bytes samples = gradient(64, 64, 3);
    const Bytes file = encodeJpeg(64, 64, 3, samples);
    bool whole = false;
    ASSERT_TRUE(decodeWith(loadJpeg, file, &whole));
    EXPECT_TRUE(whole);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"cut in the scan data", jpegCutInScan(file)},
        {"bad Huffman code", jpegWithBadHuffmanCode(file)},
        {"progressive, cut after its first scan",
         cutBeforeSecondScan(encodeJpeg(64, 64, 3, samples, 95, true))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        // Set to true first, so a loader that left the flag alone would fail the check below.
        whole = true;
        const SurfacePtr surface = decodeWith(loadJpeg, c.bytes, &whole);
        // Ends the capture before the assertion that may leave the test.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->h, 64);
        // The first sample is 40, and the damage comes late enough for the top left corner to
        // survive.
        EXPECT_NEAR(surface->row(0)[0], samples[0], 6);
        EXPECT_FALSE(whole);
    }
}

// The frame header's height and width follow its marker 0xFFC0, length and precision.
Bytes withJpegSize(Bytes file, uint16_t width, uint16_t height) {
    // Changes the first baseline frame header and leaves the picture data alone; a file without FF
    // C0, such as a progressive one, is returned as it was. Both numbers go in high byte first:
    // 5000 is 0x1388, stored as 13 88.
    for (size_t i = 0; i + 8 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == 0xC0) {
            file[i + 5] = static_cast<uint8_t>(height >> 8);
            file[i + 6] = static_cast<uint8_t>(height);
            file[i + 7] = static_cast<uint8_t>(width >> 8);
            file[i + 8] = static_cast<uint8_t>(width);
            break;
        }
    return file;
}

TEST(JpegReader, RefusesBrokenAndOversizedPictures) {
    const Bytes file = encodeJpeg(16, 16, 3, gradient(16, 16, 3));
    // Keeps the two bytes of the start marker and fills up to 200 with a byte that begins no
    // marker.
    Bytes garbage(file.begin(), file.begin() + 2);
    garbage.resize(200, 0x5A);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The side limit and the pixel limit are tried apart: 20000 by 16 is just 320000 pixels, while
    // 5000 by 5000 is 25 million with shorter sides.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"start marker only", {0xFF, 0xD8}},
        {"garbage after the start marker", garbage},
        {"header cut before the frame", Bytes(file.begin(), file.begin() + 30)},
        {"too wide", withJpegSize(file, 20000, 16)},
        {"too many pixels", withJpegSize(file, 5000, 5000)},
        {"no height", withJpegSize(file, 16, 0)},
    };
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(decodeWith(loadJpeg, c.bytes));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
