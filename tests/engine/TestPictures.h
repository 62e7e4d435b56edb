// Small pictures made in memory with the same libraries' encoders (or byte by byte for BMP), and
// scrambled files and streams to feed them to the game's loaders.
#pragma once

#include "engine/Stream.h"
#include "engine/Surface.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testpictures {

using Bytes = std::vector<uint8_t>;

struct PngColour {
    uint8_t r = 0, g = 0, b = 0;
};

struct PngPicture {
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    int colourType = 2; // PNG_COLOR_TYPE_RGB
    bool interlaced = false;
    Bytes rows; // packed rows as stored in the file, 16-bit samples big-endian
    std::vector<PngColour> palette;
    Bytes paletteAlphas;
    std::optional<std::array<uint16_t, 3>> transparentColour; // RGB pictures
};
Bytes encodePng(const PngPicture& picture);
// Rewrites the IHDR width and height (with a correct checksum), for sizes the encoder would not take.
Bytes withPngSize(Bytes png, uint32_t width, uint32_t height);

// Interleaved 8-bit samples, 1 (grey) or 3 (RGB) per pixel, written with a JFIF header.
Bytes encodeJpeg(int width, int height, int components, const Bytes& samples, int quality = 95,
                 bool progressive = false);
// A JPEG cut in the middle of its scan data, after the last table.
Bytes jpegCutInScan(const Bytes& jpeg);
// A JPEG whose scan data holds a run of one bits half-way, which is no Huffman code: the library warns
// and goes on.
Bytes jpegWithBadHuffmanCode(const Bytes& jpeg);

struct Jpeg2000Component {
    int dx = 1, dy = 1;
    int precision = 8;
    bool isSigned = false;
    std::vector<int32_t> samples; // row by row at the component's own size
};
// Lossless. jp2: the JP2 file format; otherwise a raw codestream.
Bytes encodeJpeg2000(int width, int height, const std::vector<Jpeg2000Component>& components, bool jp2);
// Full-size 8-bit components from interleaved samples.
std::vector<Jpeg2000Component> planesOf(int width, int height, int components, const Bytes& samples);

// The 14-byte file header and a 40-byte info header; more bytes (masks, palette, pixels) follow.
struct BmpFields {
    uint32_t dataOffset = 54;
    uint32_t infoSize = 40;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bits = 24;
    uint32_t compression = 0;
};
Bytes bmpHeader(const BmpFields& fields);
// The 14-byte file header and the 12-byte core header.
Bytes coreBmpHeader(uint32_t dataOffset, uint16_t width, uint16_t height, uint16_t bits);
void appendLe16(Bytes& bytes, uint32_t value);
void appendLe32(Bytes& bytes, uint32_t value);

Bytes scrambled(const Bytes& plain);
// Writes the bytes scrambled, as the game's data files are stored.
void writeScrambledFile(const std::string& path, const Bytes& plain);
// A read stream over a nameless temporary file holding the bytes scrambled.
Stream streamOf(const Bytes& plain);
Bytes readFile(const std::string& path);

// The pixel value at (x, y), little-endian over the surface's bytes per pixel.
uint32_t pixelAt(const Surface& surface, int x, int y);
// Writes the low bytes of the value at (x, y), little-endian over the surface's bytes per pixel.
void putPixel(Surface& surface, int x, int y, uint32_t value);
// Runs a loader over the bytes on a fresh stream and closes it (loaders that close it themselves
// are run through loadImage).
SurfacePtr decodeWith(Surface* (*loader)(const Stream&), const Bytes& plain);
// The same for the loaders that tell whether they decoded the whole picture.
SurfacePtr decodeWith(Surface* (*loader)(const Stream&, bool*), const Bytes& plain, bool* whole = nullptr);

} // namespace testpictures
