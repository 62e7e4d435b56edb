/*
 * Checks how pictures are loaded, converted for the screen and saved. The helpers build whole
 * files in memory, and the fixture's put stores them scrambled in a temporary folder, from which
 * Image reads them back by path. The PictureKinds test goes below Image and hands streams straight
 * to detectImageKind and loadImage, counting how often they are closed. The saving tests run the
 * other way: saveBmp writes a surface, and the file is checked by its bytes, loaded again, or
 * expected to fail.
 */
#include "TestPictures.h"

#include "engine/Image.h"
#include "engine/ImageLoaders.h"
#include "engine/StreamKey.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstring>
#include <filesystem>

using namespace testpictures;

namespace {

class PictureFolder : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Within one run the tests reuse the name, which works because TearDown removes the folder
        // with its contents.
        folder_ = std::filesystem::temp_directory_path() / ("gg-image-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path(const char* name) const { return (folder_ / name).string(); }
    std::string put(const char* name, const Bytes& plain) const {
        writeScrambledFile(path(name), plain);
        return path(name);
    }

  private:
    std::filesystem::path folder_;
};

PngPicture rgbaPicture(int width, int height) {
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colourType = PNG_COLOR_TYPE_RGBA;
    // i counts along the rows, so in a 2 x 2 picture pixel (1, 0) has red 11 and alpha 101. Both
    // values wrap past 255 in the 64 x 64 picture.
    for (int i = 0; i < width * height; ++i)
        picture.rows.insert(picture.rows.end(), {uint8_t(10 + i), 20, 30, uint8_t(100 + i)});
    return picture;
}

using BmpPixel = std::array<uint8_t, 3>; // blue, green, red as stored

// A 24-bit BMP whose pixel (x, y) is pixel(x, y).
template <typename PixelOf>
Bytes bmp24Of(int width, int height, const PixelOf& pixel) {
    BmpFields fields;
    fields.width = width;
    fields.height = height;
    Bytes file = bmpHeader(fields);
    // BMP rows fill up to a multiple of 4 bytes. Width 3 is 9 bytes and needs 3 more; width 4 is
    // 12 bytes, where the outer % 4 turns a pad of 4 into 0.
    const int pad = (4 - width * 3 % 4) % 4;
    // A BMP with a positive height stores its bottom row first, so the rows are written from the
    // last one up.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const BmpPixel bytes = pixel(x, y);
            file.insert(file.end(), bytes.begin(), bytes.end());
        }
        file.insert(file.end(), pad, 0);
    }
    return file;
}

// Pixel (x, y) is (x, y, grey) as red, green, blue.
Bytes bmp24(int width, int height, uint8_t grey = 0) {
    return bmp24Of(width, height, [grey](int x, int y) { return BmpPixel{grey, uint8_t(y), uint8_t(x)}; });
}

Bytes greyMask(int width, int height) {
    return bmp24Of(width, height, [](int x, int y) {
        // Neighbouring pixels get different levels, so swapped rows or columns show. A 5 x 3 mask
        // goes up to 162; from x = 7 on the level would pass 255 and wrap.
        const uint8_t level = static_cast<uint8_t>(40 * x + y);
        return BmpPixel{level, level, level};
    });
}

TEST_F(PictureFolder, PicturesAreConvertedForTheScreen) {
    Image opaque(put("plain.bmp", bmp24(3, 2)).c_str());
    ASSERT_TRUE(opaque.surface);
    EXPECT_EQ(opaque.surface->format.bitsPerPixel, 32);
    EXPECT_EQ(opaque.surface->format.aMask, 0u);
    EXPECT_EQ(pixelAt(*opaque.surface, 2, 1) & 0xffffff, 0x020100u);

    Image blended(put("glow.png", encodePng(rgbaPicture(2, 2))).c_str());
    ASSERT_TRUE(blended.surface);
    EXPECT_EQ(blended.surface->format.aMask, 0xff000000u);
    EXPECT_TRUE(blended.surface->flags & SurfaceAlphaBlend);
    EXPECT_EQ(pixelAt(*blended.surface, 1, 0) >> 24, 101u);
}

TEST_F(PictureFolder, MaskGivesEachPixelItsAlpha) {
    const std::string colour = put("tile.bmp", bmp24(5, 3, 77));
    // The colour picture has blue 77 everywhere, so the checks below show both that alpha follows
    // the mask, 40 * x + y, and that this blue comes through unchanged.
    Image masked(colour.c_str(), put("tile_a.bmp", greyMask(5, 3)).c_str());
    ASSERT_TRUE(masked.surface);
    EXPECT_EQ(masked.surface->format.aMask, 0xff000000u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const uint32_t pixel = pixelAt(*masked.surface, x, y);
            EXPECT_EQ(pixel >> 24, uint32_t(40 * x + y));
            EXPECT_EQ(pixel & 0xff, 77u);
        }

    // A mask of another size is not used, nor is a missing one.
    testing::internal::CaptureStderr();
    Image mismatched(colour.c_str(), put("small_a.bmp", greyMask(4, 3)).c_str());
    Image unmasked(colour.c_str(), path("missing_a.bmp").c_str());
    testing::internal::GetCapturedStderr();
    Image single(colour.c_str(), nullptr);
    for (const Image* image : {&mismatched, &unmasked, &single}) {
        ASSERT_TRUE(image->surface);
        EXPECT_EQ(image->surface->w, 5);
        EXPECT_EQ(image->surface->format.aMask, 0u);
    }
}

TEST_F(PictureFolder, KeyedPicturesKeyMagenta) {
    // The picture holds no magenta pixel, so the key can only come from the constructor's flag,
    // not from what is in the file.
    Image keyed(put("arrow.bmp", bmp24(2, 2)).c_str(), true);
    ASSERT_TRUE(keyed.surface);
    EXPECT_TRUE(keyed.surface->flags & SurfaceColorKey);
    EXPECT_EQ(keyed.surface->format.colorKey, 0xff00ffu);
    EXPECT_EQ(keyed.surface->format.aMask, 0u);
}

TEST_F(PictureFolder, PaletteKeyBecomesThePaletteColour) {
    PngPicture picture;
    picture.width = 3;
    picture.height = 1;
    picture.colourType = PNG_COLOR_TYPE_PALETTE;
    picture.palette = {{10, 20, 30}, {200, 0, 200}, {40, 50, 60}};
    // The alphas may be fewer than the colours; entry 2 has none and counts as opaque. Entry 1 has
    // alpha 0 and becomes the key. As the converted pixels hold colours instead of indices, the
    // key has to be that entry's colour, 0xc800c8, and not the number 1.
    picture.paletteAlphas = {255, 0};
    picture.rows = {0, 1, 2};
    Image image(put("label.png", encodePng(picture)).c_str());
    ASSERT_TRUE(image.surface);
    EXPECT_TRUE(image.surface->flags & SurfaceColorKey);
    EXPECT_EQ(image.surface->format.colorKey & 0xffffff, 0xc800c8u);
    EXPECT_EQ(pixelAt(*image.surface, 2, 0) & 0xffffff, 0x28323cu);
}

TEST_F(PictureFolder, ShortPaletteWithStrayIndicesDrawsThemBlack) {
    PngPicture picture;
    picture.width = 3;
    picture.height = 1;
    picture.colourType = PNG_COLOR_TYPE_PALETTE;
    picture.palette = {{10, 20, 30}, {40, 50, 60}};
    // The palette ends at index 1, so 250 points past it and must come out black, not as whatever
    // lies beyond the entries.
    picture.rows = {0, 1, 250};
    Image image(put("stray.png", encodePng(picture)).c_str());
    ASSERT_TRUE(image.surface);
    EXPECT_EQ(pixelAt(*image.surface, 1, 0) & 0xffffff, 0x28323cu);
    EXPECT_EQ(pixelAt(*image.surface, 2, 0) & 0xffffff, 0u);
}

TEST_F(PictureFolder, BlankPictures) {
    Image withAlpha(7, 5, true);
    ASSERT_TRUE(withAlpha.surface);
    EXPECT_EQ(withAlpha.surface->format.aMask, 0xff000000u);
    EXPECT_EQ(withAlpha.surface->format.rMask, 0xff0000u);
    EXPECT_TRUE(withAlpha.surface->flags & SurfaceAlphaBlend);
    Image opaque(7, 5, false);
    ASSERT_TRUE(opaque.surface);
    EXPECT_EQ(opaque.surface->format.bitsPerPixel, 32);
    EXPECT_EQ(opaque.surface->format.aMask, 0u);
    for (const Image* image : {&withAlpha, &opaque})
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                EXPECT_EQ(pixelAt(*image->surface, x, y), 0u);
}

TEST_F(PictureFolder, MissingOrBrokenPictureIsEmptyAndNamed) {
    const std::string missing = path("gone.bmp");
    const std::string broken = put("broken.png", Bytes{0x89, 'P', 'N', 'G', 1, 2, 3});
    testing::internal::CaptureStderr();
    Image gone(missing.c_str());
    Image bad(broken.c_str(), true);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(missing), std::string::npos);
    EXPECT_NE(said.find(broken), std::string::npos);
    // A picture that cannot be loaded still has a surface, of 0 x 0, so code that uses an Image
    // can read its size without a null test.
    for (const Image* image : {&gone, &bad}) {
        ASSERT_TRUE(image->surface);
        EXPECT_EQ(image->surface->w, 0);
        EXPECT_EQ(image->surface->h, 0);
    }
}

// File streams whose closes are counted, to check who closes what.
int closes = 0;
// A stream's close is a plain function pointer with no room for the one it replaces, so that one
// is kept here. Counted streams share this slot, so it has to match the stream being closed.
int (*fileClose)(Stream&) = nullptr;

int countingClose(Stream& stream) {
    ++closes;
    return fileClose(stream);
}

Stream countedStreamOf(const Bytes& plain) {
    Stream stream = streamOf(plain);
    fileClose = stream.close;
    stream.close = countingClose;
    return stream;
}

Bytes withBytes(Bytes file, size_t at, const char* text) {
    std::copy(text, text + std::strlen(text), file.begin() + at);
    return file;
}

TEST(PictureKinds, LoadImageGoesByTheFirstBytesClosesOnceAndTellsAWholePicture) {
    const Bytes jpeg = encodeJpeg(8, 8, 3, Bytes(192, 128));
    std::vector<Jpeg2000Component> planes(3);
    for (Jpeg2000Component& plane : planes)
        plane.samples.assign(16, 9);
    const Bytes png = encodePng(rgbaPicture(64, 64));
    struct Case {
        const char* name;
        Bytes file;
        ImageKind kind;
        int bits; // 0: no picture
        bool whole;
    };
    // First bytes that match nothing else count as JPEG 2000, whose loader then finds no picture.
    // In a JPEG the name "JFIF" or "Exif" stands at byte 6, after the start marker and the first
    // segment's marker and length, so "ABCD" there hides the kind. A file cut short can still give
    // a surface, but then whole is false.
    const std::vector<Case> cases = {
        {"BMP", bmp24(2, 2), ImageKind::Bmp, 24, true},
        {"PNG", png, ImageKind::Png, 32, true},
        {"PNG cut short", Bytes(png.begin(), png.end() - 40), ImageKind::Png, 32, false},
        {"JPEG with JFIF", jpeg, ImageKind::Jpeg, 24, true},
        {"JPEG with Exif", withBytes(jpeg, 6, "Exif"), ImageKind::Jpeg, 24, true},
        {"JPEG cut short", jpegCutInScan(jpeg), ImageKind::Jpeg, 24, false},
        {"JPEG with neither", withBytes(jpeg, 6, "ABCD"), ImageKind::Jpeg2000, 0, false},
        {"JPEG-2000", encodeJpeg2000(4, 4, planes, true), ImageKind::Jpeg2000, 32, true},
        {"unknown", Bytes(40, 'x'), ImageKind::Jpeg2000, 0, false},
        {"one byte", {'B'}, ImageKind::Jpeg2000, 0, false},
        {"PNG signature cut", {0x89, 'P', 'N'}, ImageKind::Jpeg2000, 0, false},
        {"empty", {}, ImageKind::Jpeg2000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stream probe = streamOf(c.file);
        EXPECT_EQ(detectImageKind(probe), c.kind);
        // Detection must put the position back to 0, or a loader would start behind the bytes it
        // had looked at.
        EXPECT_EQ(probe.seek(probe, 0, SEEK_CUR), 0);
        probe.close(probe);

        closes = 0;
        Stream counted = countedStreamOf(c.file);
        // Starts as the wrong answer, so the check below passes only if loadImage really writes
        // it.
        bool whole = !c.whole;
        const SurfacePtr surface(loadImage(counted, &whole));
        EXPECT_EQ(closes, 1);
        // Closed for the caller too: no handle is left behind to use after the loader closed it.
        EXPECT_FALSE(counted.handle);
        EXPECT_EQ(surface ? surface->format.bitsPerPixel : 0, c.bits);
        EXPECT_EQ(whole, c.whole);
    }

    closes = 0;
    testing::internal::CaptureStderr();
    Stream nowhere;
    openStream(nowhere, "/nonexistent/folder/picture.bmp", true);
    testing::internal::GetCapturedStderr();
    fileClose = nowhere.close;
    nowhere.close = countingClose;
    // A stream whose file could not be opened must still be closed exactly once by loadImage. The
    // second argument may be left out.
    EXPECT_FALSE(loadImage(nowhere));
    EXPECT_EQ(closes, 1);
}

TEST_F(PictureFolder, SavedPictureIsA24BitBmpWithPaddedRows) {
    SurfacePtr picture(createSurface(5, 3, 32, 0xff0000, 0xff00, 0xff, 0));
    ASSERT_TRUE(picture);
    // Red is 0x10 * x, green 0x10 * y and blue 0x33, so a stored byte tells which column or row it
    // came from.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            reinterpret_cast<uint32_t*>(picture->row(y))[x] = uint32_t(0x100000 * x + 0x1000 * y + 0x33);
    Stream out;
    openStream(out, path("saved.bmp").c_str(), false);
    EXPECT_EQ(saveBmp(out, picture.get()), 0);
    EXPECT_EQ(out.close(out), 0);

    const Bytes raw = readFile(path("saved.bmp"));
    // The file on disk is scrambled, and the same function applied to its raw bytes gives the
    // plain BMP. The close above had to come first, so that no bytes were still waiting to be
    // written.
    const Bytes file = scrambled(raw);
    // 54 bytes are the 14 byte file header and the 40 byte info header. A row is 5 * 3 = 15 bytes,
    // padded to 16, so the three rows take the 48 bytes read at offset 34.
    ASSERT_EQ(file.size(), 54u + 3 * 16);
    auto le32 = [&](size_t at) {
        return uint32_t(file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24);
    };
    EXPECT_EQ(le32(2), file.size());
    EXPECT_EQ(le32(10), 54u);
    EXPECT_EQ(le32(18), 5u);
    EXPECT_EQ(le32(22), 3u);
    EXPECT_EQ(file[28], 24);
    EXPECT_EQ(le32(34), 48u);
    // The first row stored is the bottom one; each ends with a zero byte of padding.
    EXPECT_EQ(file[54], 0x33);
    EXPECT_EQ(file[55], 0x20);
    EXPECT_EQ(file[54 + 15], 0);

    Stream in;
    openStream(in, path("saved.bmp").c_str(), true);
    const SurfacePtr back(loadImage(in));
    ASSERT_TRUE(back);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(pixelAt(*back, x, y), uint32_t(0x100000 * x + 0x1000 * y + 0x33));
}

TEST_F(PictureFolder, PalettedPictureSavesWithItsPalette) {
    SurfacePtr picture(createSurface(3, 2, 8, 0, 0, 0, 0));
    ASSERT_TRUE(picture);
    Palette& palette = *picture->format.palette;
    palette.count = 256;
    for (int i = 0; i < 256; ++i)
        palette.colors[i] = {uint8_t(i), uint8_t(255 - i), 7, 0};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            picture->row(y)[x] = uint8_t(10 * y + x);
    Stream out;
    openStream(out, path("indexed.bmp").c_str(), false);
    EXPECT_EQ(saveBmp(out, picture.get()), 0);
    out.close(out);

    Stream in;
    openStream(in, path("indexed.bmp").c_str(), true);
    const SurfacePtr back(loadImage(in));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->format.bitsPerPixel, 8);
    // With 8 bits a pixel is an index, not a colour: (2, 1) holds 10 * 1 + 2 = 12, and entry 12
    // has green 255 - 12 = 243.
    EXPECT_EQ(pixelAt(*back, 2, 1), 12u);
    EXPECT_EQ(back->format.palette->colors[12].g, 243);
}

TEST_F(PictureFolder, SaveReportsWhatCouldNotBeWritten) {
    SurfacePtr picture(createSurface(64, 64, 24, 0xff0000, 0xff00, 0xff, 0));
    SurfacePtr fourBit(createSurface(4, 4, 4, 0, 0, 0, 0));
    ASSERT_TRUE(picture && fourBit);

    Stream full;
    // On Linux this device opens normally but refuses writes as a full disk would. The error has
    // to show in saveBmp's own result, before the stream is closed.
    openStream(full, "/dev/full", false);
    EXPECT_EQ(saveBmp(full, picture.get()), -1);
    full.close(full);

    testing::internal::CaptureStderr();
    Stream nowhere;
    openStream(nowhere, "/nonexistent/folder/out.bmp", false);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(saveBmp(nowhere, picture.get()), -1);
    nowhere.close(nowhere);

    Stream out;
    openStream(out, path("four.bmp").c_str(), false);
    // A depth of 4 bits and a null surface are both refused through the return value, on a stream
    // that itself could be written.
    EXPECT_EQ(saveBmp(out, fourBit.get()), -1);
    EXPECT_EQ(saveBmp(out, nullptr), -1);
    out.close(out);
}

} // namespace
