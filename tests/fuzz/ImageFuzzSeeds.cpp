// Writes the seed corpora of the picture fuzz targets: small valid pictures of every kind and layout
// the loaders take, made with the same encoders as the tests. Usage: image_fuzz_seeds <folder>; each
// target's seeds go to <folder>/<target name>, unscrambled (the targets scramble their input).
#include "TestPictures.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace testpictures;

namespace {

// Takes head by value and grows that copy, so a caller's palette or header can be reused for the
// next seed.
Bytes join(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Fills the buffer with a repeatable pattern: byte i is i * step + 11, cut to eight bits, so the
// default step gives 11, 48, 85 and so on. An odd step runs through all 256 values before it
// repeats.
Bytes ramp(size_t count, int step = 37) {
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i * step + 11);
    return bytes;
}

// The caller works out dataOffset: 54 bytes of file and info header, plus whatever lies between
// them and the pixels. A 256-entry palette of four bytes each makes it 54 + 1024, three colour
// masks make it 66.
BmpFields bmp(int32_t width, int32_t height, uint16_t bits, uint32_t dataOffset, uint32_t compression = 0) {
    BmpFields fields;
    fields.width = width;
    fields.height = height;
    fields.bits = bits;
    fields.dataOffset = dataOffset;
    fields.compression = compression;
    return fields;
}

// The masks take 12 bytes right after the header, in the order red, green, blue, and go with
// compression 3.
Bytes bitFields(uint32_t r, uint32_t g, uint32_t b) {
    Bytes bytes;
    appendLe32(bytes, r);
    appendLe32(bytes, g);
    appendLe32(bytes, b);
    return bytes;
}

std::vector<Bytes> bmpSeeds() {
    const Bytes palette = ramp(1024, 1);
    // Pixel bytes are counted with each row padded to four bytes: 5 pixels of 24 bits take 15,
    // padded to 16, so 3 rows need ramp(48). A negative height stores the rows top-down.
    // Compression 1 and 2 are RLE8 and RLE4, whose data is written out by hand. maskedSeeds picks
    // entries by index, so add new ones at the end.
    return {
        join(bmpHeader(bmp(10, 3, 1, 54 + 1024)), join(palette, ramp(12))),
        join(bmpHeader(bmp(5, 3, 4, 54 + 1024)), join(palette, ramp(12))),
        join(bmpHeader(bmp(5, 3, 8, 54 + 1024)), join(palette, ramp(24))),
        join(bmpHeader(bmp(3, 2, 16, 54)), ramp(16)),
        join(bmpHeader(bmp(3, 2, 16, 66, 3)), join(bitFields(0xf800, 0x7e0, 0x1f), ramp(16))),
        join(bmpHeader(bmp(5, 3, 24, 54)), ramp(48)),
        join(bmpHeader(bmp(3, -2, 32, 54)), ramp(24)),
        join(bmpHeader(bmp(2, 2, 32, 66, 3)), join(bitFields(0xff, 0xff00, 0xff0000), ramp(16))),
        join(coreBmpHeader(26 + 768, 4, 2, 8), join(ramp(768, 3), ramp(8))),
        join(coreBmpHeader(26, 3, 2, 24), ramp(24)),
        join(bmpHeader(bmp(6, 3, 8, 54 + 1024, 1)),
             join(palette, {3, 7, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 2, 1, 2, 9, 0, 0, 6, 4, 0, 1})),
        join(bmpHeader(bmp(6, 2, 4, 54 + 1024, 2)),
             join(palette, {5, 0x12, 0, 3, 0x34, 0x50, 0, 0, 6, 0x77, 0, 1})),
    };
}

// rowBytes is the packed size of one row, rounded up to whole bytes: 7 pixels of 2 bits are 14
// bits, so 2 bytes; 3 RGB pixels of 16 bits are 18.
PngPicture png(int width, int height, int colourType, int bitDepth, size_t rowBytes) {
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colourType = colourType;
    picture.bitDepth = bitDepth;
    picture.rows = ramp(rowBytes * height);
    return picture;
}

std::vector<Bytes> pngSeeds() {
    PngPicture keyed = png(4, 2, PNG_COLOR_TYPE_PALETTE, 8, 4);
    keyed.palette = {{1, 2, 3}, {255, 0, 255}, {9, 8, 7}};
    keyed.paletteAlphas = {255, 0};
    // The ramp gives values up to 255, but the palette has three entries, so the indices are
    // brought into 0 to 2.
    for (uint8_t& index : keyed.rows)
        index %= 3;
    PngPicture translucent = keyed;
    translucent.paletteAlphas = {255, 128, 0};
    PngPicture packed = png(7, 3, PNG_COLOR_TYPE_PALETTE, 2, 2);
    packed.palette = keyed.palette;
    PngPicture wideKey = png(3, 2, PNG_COLOR_TYPE_RGB, 16, 18);
    wideKey.transparentColour = {{0xff00, 0x0012, 0xff34}};
    PngPicture interlaced = png(9, 9, PNG_COLOR_TYPE_RGBA, 8, 36);
    interlaced.interlaced = true;
    return {
        encodePng(png(5, 3, PNG_COLOR_TYPE_RGB, 8, 15)),
        encodePng(png(5, 3, PNG_COLOR_TYPE_RGBA, 8, 20)),
        encodePng(png(9, 2, PNG_COLOR_TYPE_GRAY, 1, 2)),
        encodePng(png(3, 2, PNG_COLOR_TYPE_GRAY, 16, 6)),
        encodePng(png(3, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, 6)),
        encodePng(keyed),
        encodePng(translucent),
        encodePng(packed),
        encodePng(wideKey),
        encodePng(interlaced),
    };
}

std::vector<Bytes> jpegSeeds() {
    return {
        encodeJpeg(16, 16, 3, ramp(16 * 16 * 3, 1), 90),
        encodeJpeg(9, 7, 1, ramp(9 * 7, 3), 75),
        encodeJpeg(24, 16, 3, ramp(24 * 16 * 3, 5), 80, true),
    };
}

std::vector<Bytes> jpeg2000Seeds() {
    std::vector<Jpeg2000Component> subsampled = planesOf(8, 8, 3, ramp(8 * 8 * 3));
    for (int c = 1; c < 3; ++c) {
        // Halving both directions leaves 4 by 4 samples of the 8 by 8 plane, hence the 16 kept
        // below. The first component stays at full size.
        subsampled[c].dx = subsampled[c].dy = 2;
        subsampled[c].samples.resize(16);
    }
    std::vector<Jpeg2000Component> deep = planesOf(4, 4, 3, ramp(4 * 4 * 3));
    for (Jpeg2000Component& component : deep) {
        component.precision = 12;
        // Spreads eight-bit values over the 12-bit range: 255 becomes 4080, still below 4096.
        for (int32_t& sample : component.samples)
            sample *= 16;
    }
    return {
        encodeJpeg2000(8, 6, planesOf(8, 6, 3, ramp(8 * 6 * 3)), true),
        encodeJpeg2000(8, 6, planesOf(8, 6, 3, ramp(8 * 6 * 3)), false),
        encodeJpeg2000(5, 5, planesOf(5, 5, 4, ramp(5 * 5 * 4)), true),
        encodeJpeg2000(8, 8, subsampled, true),
        encodeJpeg2000(4, 4, deep, false),
    };
}

// A font picture: a magenta marker row over glyph columns, RGBA as the font loader expects.
std::vector<Bytes> fontSeeds() {
    // 94 cells of three columns plus a closing marker column: markers stand at x = 0, 3, up to
    // 282.
    constexpr int width = 3 * 94 + 1, height = 6;
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colourType = 6; // PNG_COLOR_TYPE_RGB_ALPHA
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool marker = y == 0 && x % 3 == 0;
            // Ink stays in the column right after a marker and alternates by row: x = 1 is inked
            // at y = 1, 3 and 5, x = 4 at y = 2 and 4.
            const bool ink = y > 0 && x % 3 == 1 && (x + y) % 2 == 0;
            const uint8_t grey = ink ? 255 : 0;
            const uint8_t pixel[4] = {marker ? uint8_t{255} : grey, marker ? uint8_t{0} : grey,
                                      marker ? uint8_t{255} : grey,
                                      marker || ink ? uint8_t{255} : uint8_t{0}};
            picture.rows.insert(picture.rows.end(), pixel, pixel + 4);
        }
    }
    return {encodePng(picture)};
}

// An empty seed means that its encoder failed. It stops the writing there, and seeds already
// written stay in the folder.
bool writeSeeds(const std::filesystem::path& folder, const std::vector<Bytes>& seeds) {
    std::filesystem::create_directories(folder);
    for (size_t i = 0; i < seeds.size(); ++i) {
        if (seeds[i].empty())
            return false;
        std::ofstream(folder / ("seed" + std::to_string(i)), std::ios::binary)
            .write(reinterpret_cast<const char*>(seeds[i].data()),
                   static_cast<std::streamsize>(seeds[i].size()));
    }
    return true;
}

// A picture and its mask in one input: the picture's length in two bytes (little-endian), the picture,
// then the mask.
Bytes pictureWithMask(const Bytes& picture, const Bytes& mask) {
    // Two bytes hold lengths up to 65535, so the picture must be no longer. A length of 1102 is
    // stored as 0x4e, 0x04.
    Bytes bytes = {static_cast<uint8_t>(picture.size() & 0xff), static_cast<uint8_t>(picture.size() >> 8)};
    return join(join(bytes, picture), mask);
}

// The indices follow the order in bmpSeeds: 5 is the 24-bit picture, 2 the 8-bit and 1 the 4-bit
// one, all 5 by 3, and 3 is 3 by 2. Reordering that list changes these pairs without any error.
std::vector<Bytes> maskedSeeds(const std::vector<Bytes>& bmp, const std::vector<Bytes>& png) {
    // A 24-bit and an 8-bit picture with 5 by 3 masks; then a mask of another size, and none.
    return {pictureWithMask(bmp[5], bmp[2]), pictureWithMask(bmp[2], bmp[1]), pictureWithMask(bmp[5], bmp[3]),
            pictureWithMask(png.front(), bmp[2]), pictureWithMask(bmp[5], {})};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::vector<Bytes> bmp = bmpSeeds(), png = pngSeeds(), jpeg = jpegSeeds(),
                             jpeg2000 = jpeg2000Seeds();
    // The picture target tells the kind itself, so it starts from every kind.
    std::vector<Bytes> every = bmp;
    for (const std::vector<Bytes>* kind : {&png, &jpeg, &jpeg2000})
        every.insert(every.end(), kind->begin(), kind->end());
    // The chain stops at the first failure. The PNG seeds are checked before maskedSeeds uses one,
    // since the length bytes put in front would hide an empty picture from writeSeeds.
    const bool written =
        writeSeeds(root / "fuzz_bmp", bmp) && writeSeeds(root / "fuzz_png", png) &&
        writeSeeds(root / "fuzz_jpeg", jpeg) && writeSeeds(root / "fuzz_jpeg2000", jpeg2000) &&
        writeSeeds(root / "fuzz_font", fontSeeds()) && writeSeeds(root / "fuzz_picture", every) &&
        writeSeeds(root / "fuzz_masked_picture", maskedSeeds(bmp, png));
    if (!written)
        std::fprintf(stderr, "a seed picture could not be encoded\n");
    return written ? 0 : 1;
}
