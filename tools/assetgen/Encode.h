// File formats the game reads: PNG through libpng, JPEG (JFIF) through libjpeg, JPEG-2000 (JP2)
// through OpenJPEG, and the scramble of every file read through a stream. Decoders are here too, so
// backgrounds can be baked from exactly what the player will see and the gallery can show every file.
#pragma once

#include "tools/assetgen/Bitmap.h"

#include <cstdint>
#include <optional>
#include <vector>

using Bytes = std::vector<uint8_t>;

enum class PngLayout {
    Rgba,     // per-pixel alpha
    Rgb,      // opaque or keyed in code
    RgbKeyed, // RGB with a transparency chunk naming magenta, for pictures that fade by surface alpha
};

Bytes encodePng(const Bitmap& picture, PngLayout layout);
// Baseline JPEG with a JFIF header, full-resolution colour.
Bytes encodeJpeg(const Bitmap& picture, int quality);
// Lossless JP2 file, three 8-bit components (red, green, blue).
Bytes encodeJp2(const Bitmap& picture);

std::optional<Bitmap> decodePng(const Bytes& file);
std::optional<Bitmap> decodeJpeg(const Bytes& file);
std::optional<Bitmap> decodeJp2(const Bytes& file);
// 24-bit bottom-up BMPs as the game's unpacker writes them.
std::optional<Bitmap> decodeBmp(const Bytes& file);
// Tells the format from the first bytes, as the game's loader does.
std::optional<Bitmap> decodeAny(const Bytes& file);

// The game's stream scramble; applying it twice gives the plain bytes back.
Bytes scrambled(Bytes data);
