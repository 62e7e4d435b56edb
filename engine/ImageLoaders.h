// Picture decoders over scrambled streams (BMP of the game's own, PNG, JPEG, JPEG-2000) and the BMP
// writer of the first-run unpacker. Decoders answer a new surface in the file's own layout, owned by
// the caller, or null for anything they cannot read. A truncated or damaged PNG or JPEG may still give
// its picture as far as it goes, and says so; any other fault in a file gives null.
#pragma once

#include "engine/Stream.h"
#include "engine/Surface.h"

#include <cstdint>

// Larger pictures are refused before anything is allocated or decoded.
inline constexpr int MaxImageSide = 16384;
inline constexpr int64_t MaxImagePixels = int64_t{4096} * 4096;

constexpr bool isImageSizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= MaxImageSide && height <= MaxImageSide &&
           width * height <= MaxImagePixels;
}

enum class ImageKind { Bmp, Png, Jpeg, Jpeg2000 };

// The kind by the stream's first bytes, read from its current position, which is restored:
// "BM"; the PNG signature's first 4 bytes; 0xFF 0xD8 with "JFIF" or "Exif" at bytes 6..9; anything else
// is JPEG-2000.
ImageKind detectImageKind(const Stream& stream);

// Decodes any kind from the stream's current position. Always closes the stream, exactly once. A damaged
// PNG or JPEG may still give its picture as far as it was decoded; whole, when given, tells whether the
// picture was decoded to its end without a fault in the file.
Surface* loadImage(Stream& stream, bool* whole = nullptr);
// loadImage for the game's own pictures, naming on the debugger output one that does not decode whole as
// the kind given ("picture", "font picture"), with what was wrong: cut short, damaged, not a picture. A
// picture cut short is still answered as far as it was decoded, and whole, when given, says so. A
// missing file was named by its stream.
Surface* loadImageReported(Stream& stream, const char* kind, bool* whole = nullptr);

// These decode from the current position and leave the stream open...
Surface* loadBmp(const Stream& stream);
// ...rows libpng could not decode stay zero...
Surface* loadPng(const Stream& stream, bool* whole = nullptr);
// ...and data missing at the end or damaged on the way is patched up by the JPEG library...
Surface* loadJpeg(const Stream& stream, bool* whole = nullptr);
// ...except this one, which always closes it and answers only whole pictures.
Surface* loadJpeg2000(Stream& stream);

// Run-length BMP pixel data (RLE8, or RLE4 when eightBit is false) into an 8-bit surface, from the
// bottom row up. Pixels past the end of a row are dropped; answers 0 at the end-of-bitmap mark, 1 on a
// read failure or when pixels would land above the top row.
int decodeBmpRle(Surface& surface, const Stream& stream, bool eightBit);
// Little-endian values; false on a short read.
bool readLe16(const Stream& stream, uint16_t& value);
bool readLe32(const Stream& stream, uint32_t& value);

// Writes an uncompressed bottom-up BMP at the stream's position: 8-bit paletted surfaces and 24-bit
// surfaces with red 0xff0000 as they are, other non-paletted surfaces converted to that 24-bit layout.
// Answers 0 when everything was written, -1 otherwise (no file, unsupported surface, short write).
int saveBmp(const Stream& stream, Surface* surface);

// The JPEG library works in memory only, so it never makes temporary files; the unpacker still calls
// this after each file, where it is a harmless step.
void removeJpegTempFiles();

// Rows decoded of the JPEG-2000 picture in progress, for the unpacker's per-file bar. A null hook (the
// default) shows nothing.
struct DecodeProgress {
    void (*setRange)(int maximum) = nullptr;
    void (*setPosition)(int position) = nullptr;
};
void setDecodeProgress(const DecodeProgress& hooks);

// Worker threads of the JPEG-2000 decoder for each picture; 1 (the default) decodes on the calling
// thread only. Counts below 1 are taken as 1.
void setJpeg2000Threads(int count);
