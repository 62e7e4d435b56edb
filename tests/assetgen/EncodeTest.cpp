// The generator's own decoders, which the gallery points at whatever a game folder holds.
#include "tools/assetgen/Encode.h"

#include <gtest/gtest.h>

namespace {

Bitmap stripes(const int width, const int height) {
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.at(x, y);
            p[0] = static_cast<uint8_t>(x * 16);
            p[1] = static_cast<uint8_t>(y * 16);
            p[2] = static_cast<uint8_t>((x + y) % 2 ? 255 : 0);
            p[3] = 255;
        }
    return picture;
}

Bytes cut(Bytes file, const size_t size) {
    file.resize(size);
    return file;
}

// A file that ends early gives nothing back, and nothing is left behind (the sanitizer tree sees leaks).
TEST(ContentDecoders, CutShortFilesDecodeToNothing) {
    const Bitmap picture = stripes(16, 12);
    const Bytes png = encodePng(picture, PngLayout::Rgba);
    const Bytes jpeg = encodeJpeg(picture, 94);
    ASSERT_FALSE(png.empty());
    ASSERT_FALSE(jpeg.empty());
    const std::optional<Bitmap> whole = decodePng(png);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->rgba, picture.rgba);
    ASSERT_TRUE(decodeJpeg(jpeg));

    EXPECT_FALSE(decodePng(cut(png, 20))) << "inside the header";
    EXPECT_FALSE(decodePng(cut(png, png.size() - 20))) << "inside the pixels";
    EXPECT_FALSE(decodeJpeg(cut(jpeg, 100))) << "inside the header";
}

} // namespace
