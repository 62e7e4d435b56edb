// The game's own BMP reader (every depth, RLE4 and RLE8, palettes, bit fields, the 12-byte core header,
// top-down files) and the unpacker's BMP writer.
#include "engine/Blit.h"
#include "engine/ImageLoaders.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace {

// Loading runs in one direction: the headers are parsed into a BmpHeader and checked against a
// table of depths, the channel masks are settled, a surface is created from them, and the palette
// and pixels are then read into it. Depths up to 8 bits end up as 8-bit paletted surfaces. Offsets
// from the file are taken relative to the stream position at entry, so an image may sit inside a
// larger stream. Saving writes headers with blank size and offset fields, then the rows, and goes
// back to fill those fields in. The run-length decoder can also be called on its own with an
// existing surface.
constexpr uint32_t FileHeaderSize = 14;
constexpr uint32_t CoreHeaderSize = 12;
constexpr uint32_t InfoHeaderSize = 40;
constexpr int PaletteEntries = 256;

// The values are those of the info header's compression field, which is compared with them
// unconverted.
enum Compression : uint32_t { Uncompressed = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

struct DepthRule {
    uint16_t bits;
    uint32_t compression;
};

// The bit depths the reader takes, with each compression it takes for them.
constexpr std::array<DepthRule, 12> acceptedDepths = {{
    {1, Uncompressed},
    {4, Uncompressed},
    {4, Rle4},
    {8, Uncompressed},
    {8, Rle8},
    {15, Uncompressed},
    {15, BitFields},
    {16, Uncompressed},
    {16, BitFields},
    {24, Uncompressed},
    {32, Uncompressed},
    {32, BitFields},
}};

// Stays all zero for paletted depths, where colours come from the palette instead.
struct Masks {
    uint32_t r = 0, g = 0, b = 0;
};

struct StandardMasks {
    uint16_t bits;
    Masks masks;
};

// Used when the file carries no masks of its own. 16-bit pixels without masks are read as 5-5-5,
// the same as 15-bit ones.
constexpr std::array<StandardMasks, 4> standardMasks = {{
    {15, {0x7c00, 0x3e0, 0x1f}},
    {16, {0x7c00, 0x3e0, 0x1f}},
    {24, {0xff0000, 0xff00, 0xff}},
    {32, {0xff0000, 0xff00, 0xff}},
}};

struct BmpHeader {
    // Stream position of the first magic byte; dataOffset and the palette and mask positions are
    // counted from here.
    int64_t start = 0;
    uint32_t dataOffset = 0;
    uint32_t infoSize = 0;
    // Held in 64 bits so that negating the most negative 32-bit height cannot overflow.
    int64_t width = 0;
    int64_t height = 0; // negative: rows stored top to bottom
    uint16_t bits = 0;
    // The 12-byte core header has no such field, so this default stands for those files.
    uint32_t compression = Uncompressed;
};

// The item size is 1, so the result counts bytes and a short read is a failure.
bool readBytes(const Stream& stream, void* buffer, size_t count) {
    return stream.read(stream, buffer, 1, count) == count;
}

bool writeBytes(const Stream& stream, const void* data, size_t count) {
    return stream.write(stream, data, 1, count) == count;
}

// Skips by reading, so a stream that ends too early is noticed. It refuses more than 32 bytes; the
// callers need 20 for the rest of the info header and 1 for run padding.
bool skipBytes(const Stream& stream, size_t count) {
    std::array<uint8_t, 32> ignored;
    return count <= ignored.size() && readBytes(stream, ignored.data(), count);
}

bool readCoreHeader(const Stream& stream, BmpHeader& header) {
    uint16_t width = 0, height = 0, planes = 0;
    if (!readLe16(stream, width) || !readLe16(stream, height) || !readLe16(stream, planes) ||
        !readLe16(stream, header.bits))
        return false;
    // Core header sizes are unsigned 16-bit values, so these files cannot be top-down.
    header.width = width;
    header.height = height;
    return true;
}

bool readInfoHeader(const Stream& stream, BmpHeader& header) {
    uint32_t width = 0, height = 0;
    uint16_t planes = 0;
    if (!readLe32(stream, width) || !readLe32(stream, height) || !readLe16(stream, planes) ||
        !readLe16(stream, header.bits) || !readLe32(stream, header.compression))
        return false;
    // The fields are signed in the file; the cast brings back the negative height that marks a
    // top-down image.
    header.width = static_cast<int32_t>(width);
    header.height = static_cast<int32_t>(height);
    // Passes over the five remaining fields of the 40-byte header: 20 bytes have been read
    // including the size field, and 20 are left.
    return skipBytes(stream, 5 * sizeof(uint32_t));
}

bool readHeader(const Stream& stream, BmpHeader& header) {
    header.start = stream.seek(stream, 0, SEEK_CUR);
    std::array<uint8_t, 2> magic{};
    uint32_t fileSize = 0;
    uint16_t reserved1 = 0, reserved2 = 0;
    if (header.start < 0 || !readBytes(stream, magic.data(), magic.size()) || magic[0] != 'B' ||
        magic[1] != 'M' || !readLe32(stream, fileSize) || !readLe16(stream, reserved1) ||
        !readLe16(stream, reserved2) || !readLe32(stream, header.dataOffset) ||
        !readLe32(stream, header.infoSize))
        return false;
    // The size field selects the layout: 12 means the core header, 40 or more the info header, and
    // anything else is refused. Of a longer header only the first 40 bytes are read here.
    if (header.infoSize == CoreHeaderSize)
        return readCoreHeader(stream, header);
    return header.infoSize >= InfoHeaderSize && readInfoHeader(stream, header);
}

// Must pass before the masks are read or a surface is created, as later steps rely on the depth
// being one from the table and the size being within limits.
bool isAccepted(const BmpHeader& header) {
    const bool known = std::any_of(acceptedDepths.begin(), acceptedDepths.end(), [&](const DepthRule& rule) {
        return rule.bits == header.bits && rule.compression == header.compression;
    });
    const bool rle = header.compression == Rle8 || header.compression == Rle4;
    // Run-length files are always stored bottom-up.
    return known && !(rle && header.height < 0) &&
           isImageSizeAllowed(header.width, header.height < 0 ? -header.height : header.height);
}

bool isPaletted(uint16_t bits) {
    return bits <= 8;
}

bool isContiguousByte(uint32_t mask) {
    // A channel may be absent. Returning here also keeps the shift below from being by 32 bits,
    // which is undefined.
    if (mask == 0)
        return true;
    // Shifting the trailing zeros away leaves 2^n - 1 for an unbroken run of ones, and adding 1 to
    // that shares no bit with it. For 0x7c00 the run is 0x1f, and 0x1f & 0x20 is 0; for 0x5 the
    // test gives 0x5 & 0x6 = 0x4, so the gap is caught.
    const uint32_t run = mask >> std::countr_zero(mask);
    return (run & (run + 1)) == 0 && std::popcount(run) <= 8;
}

// Masks from a file must describe separate channels of at most 8 bits inside the pixel.
bool masksUsable(const Masks& masks, uint16_t bits) {
    // 32 bits are handled apart because shifting a 32-bit value by 32 is undefined. For 15 bits
    // the result is 0x7fff.
    const uint32_t pixel = bits >= 32 ? 0xffffffffu : (1u << bits) - 1;
    const uint32_t all = masks.r | masks.g | masks.b;
    return (all & ~pixel) == 0 && (masks.r & masks.g) == 0 && (masks.r & masks.b) == 0 &&
           (masks.g & masks.b) == 0 && isContiguousByte(masks.r) && isContiguousByte(masks.g) &&
           isContiguousByte(masks.b);
}

bool readMasks(const Stream& stream, const BmpHeader& header, Masks& masks) {
    if (isPaletted(header.bits))
        return true;
    if (header.compression != BitFields) {
        // The search always succeeds: isAccepted lets through only 15, 24, 32 and 16 bits above
        // the paletted depths, and each has an entry.
        const auto* entry = std::find_if(standardMasks.begin(), standardMasks.end(),
                                         [&](const StandardMasks& s) { return s.bits == header.bits; });
        masks = entry->masks;
        return true;
    }
    // The three masks follow the 40-byte part of the info header (inside the longer headers).
    return stream.seek(stream, header.start + FileHeaderSize + InfoHeaderSize, SEEK_SET) >= 0 &&
           readLe32(stream, masks.r) && readLe32(stream, masks.g) && readLe32(stream, masks.b) &&
           masksUsable(masks, header.bits);
}

// 256 entries whatever the file's colour count says; entries past the end of the file stay black.
bool readPalette(const Stream& stream, const BmpHeader& header, Palette& palette) {
    if (stream.seek(stream, header.start + FileHeaderSize + header.infoSize, SEEK_SET) < 0)
        return false;
    // Core header palettes hold three bytes per colour, the others four, so 768 or 1024 bytes are
    // asked for.
    const size_t entrySize = header.infoSize == CoreHeaderSize ? 3 : 4;
    std::array<uint8_t, PaletteEntries * 4> bytes{};
    // The count is deliberately not checked. A small palette may be followed directly by pixel
    // data, which then lands in the surplus entries; decodePixels seeks to the data offset
    // afterwards, so reading too far does not disturb the pixels.
    stream.read(stream, bytes.data(), 1, entrySize * PaletteEntries);
    for (int i = 0; i < PaletteEntries; ++i) {
        const uint8_t* entry = bytes.data() + i * entrySize;
        // The file stores blue, green, red, the reverse of the entry's order.
        palette.colors[i] = {entry[2], entry[1], entry[0], entrySize == 4 ? entry[3] : uint8_t{0}};
    }
    palette.count = PaletteEntries;
    return true;
}

// The bytes of one stored row: packed rows padded to 4 bytes; wider pixels fill the surface's pitch.
size_t fileRowBytes(const BmpHeader& header, const Surface& surface) {
    // Rounds the bits up to whole 32-bit words: 9 pixels of 4 bits are 36 bits, (36 + 31) / 32 = 2
    // words, so 8 bytes.
    if (header.bits < 8)
        return (static_cast<size_t>(header.width) * header.bits + 31) / 32 * 4;
    return surface.pitch;
}

// Checks the length before any row is read. It leaves the stream at its end, so the caller has to
// seek to the data afterwards.
bool pixelDataPresent(const Stream& stream, const BmpHeader& header, size_t rowBytes) {
    const long end = stream.seek(stream, 0, SEEK_END);
    const int64_t data = header.start + header.dataOffset;
    const int64_t rows = header.height < 0 ? -header.height : header.height;
    // The order matters: end must be known to be no smaller than data before the difference is
    // cast to unsigned, or a negative one would look huge.
    return end >= 0 && end >= data &&
           static_cast<uint64_t>(end - data) >= rowBytes * static_cast<uint64_t>(rows);
}

// Spreads 1-bit or 4-bit pixels to one byte each, the leftmost pixel being in the highest bits.
// With 1 bit and x = 10, the pixel is in byte 1 and is shifted down by 8 - 1 - 2 = 5.
void widenPackedRow(const uint8_t* packed, uint8_t* row, int width, int bits) {
    const int mask = (1 << bits) - 1;
    for (int x = 0; x < width; ++x) {
        const int bit = x * bits;
        row[x] = static_cast<uint8_t>((packed[bit / 8] >> (8 - bits - bit % 8)) & mask);
    }
}

bool readUncompressed(const Stream& stream, const BmpHeader& header, Surface& surface) {
    const size_t rowBytes = fileRowBytes(header, surface);
    // Only depths below 8 need this buffer; wider rows are read straight into the surface.
    std::vector<uint8_t> packed(header.bits < 8 ? rowBytes : 0);
    const bool topDown = header.height < 0;
    for (int i = 0; i < surface.h; ++i) {
        // Bottom-up files begin with the lowest row: for a height of 3, stored rows 0, 1, 2 go to
        // surface rows 2, 1, 0.
        uint8_t* row = surface.row(topDown ? i : surface.h - 1 - i);
        if (header.bits >= 8) {
            if (!readBytes(stream, row, rowBytes))
                return false;
        } else {
            if (!readBytes(stream, packed.data(), rowBytes))
                return false;
            widenPackedRow(packed.data(), row, surface.w, header.bits);
        }
    }
    return true;
}

bool decodePixels(const Stream& stream, const BmpHeader& header, Surface& surface) {
    // Run-length data has no length known beforehand, so it skips the size check and relies on the
    // decoder failing when the stream runs out.
    if (header.compression == Rle8 || header.compression == Rle4)
        return stream.seek(stream, header.start + header.dataOffset, SEEK_SET) >= 0 &&
               decodeBmpRle(surface, stream, header.compression == Rle8) == 0;
    return pixelDataPresent(stream, header, fileRowBytes(header, surface)) &&
           stream.seek(stream, header.start + header.dataOffset, SEEK_SET) >= 0 &&
           readUncompressed(stream, header, surface);
}

// Where the next run-length pixel goes. Rows count from the top of the surface.
class RleCursor {
  public:
    // Starts at the left of the bottom row; y_ then falls towards 0 as the file moves up the
    // image.
    explicit RleCursor(Surface& surface) : surface_(surface), y_(surface.h - 1) {}

    // False when the pixel would land above the top row; pixels past the row's end are dropped.
    bool put(uint8_t value) {
        if (y_ < 0)
            return false;
        if (x_ < surface_.w)
            surface_.row(y_)[x_++] = value;
        return true;
    }
    void nextLine() { move(-x_, 1); }
    // Both coordinates are clamped: x_ to one past the row's end, y_ to -1, the mark for above the
    // top row. Moving there is no error in itself, so a line end after the last row is accepted;
    // only a further pixel makes put fail.
    void move(int dx, int dy) {
        x_ = std::min(x_ + dx, surface_.w);
        y_ = std::max(y_ - dy, -1);
    }

  private:
    Surface& surface_;
    int x_ = 0;
    int y_;
};

bool putRun(RleCursor& cursor, int count, uint8_t value, bool eightBit) {
    for (int i = 0; i < count; ++i) {
        // A 4-bit run alternates the two halves of its byte, high half first: value 0x5a with
        // count 3 gives 5, 10, 5.
        const uint8_t pixel = eightBit ? value : (i % 2 == 0 ? value >> 4 : value & 0x0f);
        if (!cursor.put(pixel))
            return false;
    }
    return true;
}

// The count comes from one byte, so at most 255 bytes are read and the buffer is large enough.
bool putLiteral(const Stream& stream, RleCursor& cursor, int count, bool eightBit) {
    const size_t bytes = eightBit ? count : (count + 1) / 2;
    std::array<uint8_t, 256> data;
    if (!readBytes(stream, data.data(), bytes))
        return false;
    for (int i = 0; i < count; ++i) {
        const uint8_t pixel = eightBit ? data[i] : (i % 2 == 0 ? data[i / 2] >> 4 : data[i / 2] & 0x0f);
        if (!cursor.put(pixel))
            return false;
    }
    // Literal data is padded to an even length. Five 4-bit pixels take 3 bytes, so one more must
    // be consumed or the next pair would be read out of step.
    return bytes % 2 == 0 || skipBytes(stream, 1);
}

// Returns the number of bytes written so that writeHeaders can advance its pointer by it.
uint32_t putLe16(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
    return 2;
}

uint32_t putLe32(uint8_t* at, uint32_t value) {
    putLe16(at, value);
    putLe16(at + 2, value >> 16);
    return 4;
}

// Leaves the stream just after the patched value, so callers must seek back before writing on.
bool writeLe32At(const Stream& stream, int64_t position, uint32_t value) {
    std::array<uint8_t, 4> bytes;
    putLe32(bytes.data(), value);
    return stream.seek(stream, static_cast<long>(position), SEEK_SET) >= 0 &&
           writeBytes(stream, bytes.data(), bytes.size());
}

// True when the surface already has the layout that saveBmp writes, so its rows can be copied
// without conversion.
bool isBmp24(const PixelFormat& format) {
    return format.bitsPerPixel == 24 && format.rMask == 0xff0000 && format.gMask == 0xff00 &&
           format.bMask == 0xff;
}

// File header, info header and palette; the sizes and the data offset are filled in after the data.
bool writeHeaders(const Stream& stream, const Surface& surface) {
    const Palette* palette = surface.format.palette.get();
    // The clamp keeps the header's size and the palette loop within 0 to 256 entries. With 256 the
    // headers take 14 + 40 + 1024 = 1078 bytes.
    const int colours = palette ? std::clamp(palette->count, 0, PaletteEntries) : 0;
    std::vector<uint8_t> header(FileHeaderSize + InfoHeaderSize + 4 * colours, 0);
    uint8_t* at = header.data();
    *at++ = 'B';
    *at++ = 'M';
    // With the two magic bytes this makes up the 14-byte file header. writeBmp later patches the
    // file size at offset 2 and the data offset at 10.
    at += 12; // file size, reserved, data offset
    at += putLe32(at, InfoHeaderSize);
    at += putLe32(at, static_cast<uint32_t>(surface.w));
    // Written as a positive height, which means bottom-up and matches the order in writeRows.
    at += putLe32(at, static_cast<uint32_t>(surface.h));
    at += putLe16(at, 1);
    at += putLe16(at, surface.format.bitsPerPixel);
    at += putLe32(at, Uncompressed);
    at += putLe32(at, static_cast<uint32_t>(surface.pitch) * static_cast<uint32_t>(surface.h));
    at += 8; // resolutions
    at += putLe32(at, static_cast<uint32_t>(colours));
    at += 4; // colours important
    for (int i = 0; i < colours; ++i) {
        const PaletteEntry& entry = palette->colors[i];
        *at++ = entry.b;
        *at++ = entry.g;
        *at++ = entry.r;
        *at++ = entry.unused;
    }
    return writeBytes(stream, header.data(), header.size());
}

bool writeRows(const Stream& stream, const Surface& surface) {
    const size_t used = static_cast<size_t>(surface.w) * surface.format.bytesPerPixel;
    // Rows are padded to 4 bytes: 5 pixels of 24 bits use 15 bytes and are stored as 16. Only the
    // used part is overwritten per row, so the padding stays zero.
    std::vector<uint8_t> row((used + 3) / 4 * 4, 0);
    for (int y = surface.h - 1; y >= 0; --y) {
        std::copy(surface.row(y), surface.row(y) + used, row.begin());
        if (!writeBytes(stream, row.data(), row.size()))
            return false;
    }
    return true;
}

bool writeBmp(const Stream& stream, const Surface& surface) {
    const long start = stream.seek(stream, 0, SEEK_CUR);
    if (start < 0 || !writeHeaders(stream, surface))
        return false;
    // The position after the headers is the start of the pixels, and is also where writing must
    // resume after the offset has been patched.
    const long data = stream.seek(stream, 0, SEEK_CUR);
    if (data < 0 || !writeLe32At(stream, start + 10, static_cast<uint32_t>(data - start)) ||
        stream.seek(stream, data, SEEK_SET) < 0 || !writeRows(stream, surface))
        return false;
    const long end = stream.seek(stream, 0, SEEK_CUR);
    // The size can only be patched once the rows are out. The last seek returns to the end, so
    // whatever the caller writes next follows the image.
    return end >= 0 && writeLe32At(stream, start + 2, static_cast<uint32_t>(end - start)) &&
           stream.seek(stream, end, SEEK_SET) == end;
}

} // namespace

// Builds the value from single bytes, so the result does not depend on the machine's byte order.
// On a short read value is left untouched.
bool readLe16(const Stream& stream, uint16_t& value) {
    std::array<uint8_t, 2> bytes;
    if (!readBytes(stream, bytes.data(), bytes.size()))
        return false;
    value = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    return true;
}

bool readLe32(const Stream& stream, uint32_t& value) {
    std::array<uint8_t, 4> bytes;
    if (!readBytes(stream, bytes.data(), bytes.size()))
        return false;
    // Each byte is widened to unsigned first; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
            static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return true;
}

// Returns a surface the caller owns, or null on any failure. The steps keep a fixed order: the
// header must be accepted before its depth selects masks, and the masks are needed to create the
// surface.
Surface* loadBmp(const Stream& stream) {
    BmpHeader header;
    Masks masks;
    if (!stream.read || !readHeader(stream, header) || !isAccepted(header) ||
        !readMasks(stream, header, masks))
        return nullptr;
    const int bits = isPaletted(header.bits) ? 8 : header.bits;
    const int height = static_cast<int>(header.height < 0 ? -header.height : header.height);
    // Held by the smart pointer until the end, so a failure in the palette or the pixels frees it.
    SurfacePtr surface(
        createSurface(static_cast<int>(header.width), height, bits, masks.r, masks.g, masks.b, 0));
    if (!surface)
        return nullptr;
    if (isPaletted(header.bits) &&
        (!surface->format.palette || !readPalette(stream, header, *surface->format.palette)))
        return nullptr;
    if (!decodePixels(stream, header, *surface))
        return nullptr;
    return surface.release();
}

// Decodes from the stream's current position into a surface of one byte per pixel; 4-bit data is
// widened as well. Returns 0 only once the end marker is met, and 1 on a wrong surface, a short
// read or a pixel above the top row. Pixels that the data skips keep what the surface held.
int decodeBmpRle(Surface& surface, const Stream& stream, bool eightBit) {
    if (surface.format.bytesPerPixel != 1 || !stream.read)
        return 1;
    RleCursor cursor(surface);
    for (;;) {
        std::array<uint8_t, 2> pair;
        if (!readBytes(stream, pair.data(), pair.size()))
            return 1;
        // A non-zero first byte is a run length and the second its value. After a zero, the second
        // byte is a code: 0 ends the line, 1 ends the image, 2 moves the cursor, and 3 or more is
        // a count of literal pixels.
        if (pair[0] > 0) {
            if (!putRun(cursor, pair[0], pair[1], eightBit))
                return 1;
            continue;
        }
        switch (pair[1]) {
        case 0:
            cursor.nextLine();
            break;
        case 1:
            return 0;
        case 2:
            // The move's two distances follow as a pair of their own: 5 and 1 mean five pixels
            // right and one row up.
            if (!readBytes(stream, pair.data(), pair.size()))
                return 1;
            cursor.move(pair[0], pair[1]);
            break;
        default:
            if (!putLiteral(stream, cursor, pair[1], eightBit))
                return 1;
            break;
        }
    }
}

// Returns 0 on success and -1 on failure. Seeking is tested up front because the header fields are
// patched after the data.
int saveBmp(const Stream& stream, Surface* surface) {
    if (!surface || !stream.write || !stream.seek || stream.seek(stream, 0, SEEK_CUR) < 0)
        return -1;
    const PixelFormat& format = surface->format;
    // Paletted surfaces are written as they are, and only at 8 bits; other paletted depths are
    // refused, not converted.
    if (format.palette)
        return format.bitsPerPixel == 8 && writeBmp(stream, *surface) ? 0 : -1;
    if (isBmp24(format))
        return writeBmp(stream, *surface) ? 0 : -1;
    // Any other layout is first blitted into a temporary 24-bit surface, which is freed on return;
    // the caller's surface is not the one written.
    SurfacePtr converted(createSurface(surface->w, surface->h, 24, 0xff0000, 0xff00, 0xff, 0));
    Rect where{};
    if (!converted || blitSurface(*surface, nullptr, *converted, &where) != 0)
        return -1;
    return writeBmp(stream, *converted) ? 0 : -1;
}
