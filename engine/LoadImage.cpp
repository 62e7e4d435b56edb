// Telling a picture's kind by its first bytes and handing it to its decoder.
#include "engine/ImageLoaders.h"

#include <png.h>

#include <array>
#include <cstring>

namespace {

// Enough to reach the end of the four-letter JPEG tag at bytes 6 to 9.
constexpr size_t HeadBytes = 10;

// got is how many bytes of head were really read. Each signature is tested only when enough were,
// so an empty or 1-byte file falls through to JPEG-2000.
ImageKind kindOf(const std::array<uint8_t, HeadBytes>& head, size_t got) {
    if (got >= 2 && head[0] == 'B' && head[1] == 'M')
        return ImageKind::Bmp;
    if (got >= 4 && png_sig_cmp(head.data(), 0, 4) == 0)
        return ImageKind::Png;
    const bool jpegStart = got >= HeadBytes && head[0] == 0xFF && head[1] == 0xD8;
    if (jpegStart &&
        (std::memcmp(head.data() + 6, "JFIF", 4) == 0 || std::memcmp(head.data() + 6, "Exif", 4) == 0))
        return ImageKind::Jpeg;
    return ImageKind::Jpeg2000;
}

// BMP and JPEG-2000 pictures come whole or not at all.
Surface* wholeOrNothing(Surface* surface, bool* whole) {
    if (whole)
        *whole = surface != nullptr;
    return surface;
}

} // namespace

ImageKind detectImageKind(const Stream& stream) {
    std::array<uint8_t, HeadBytes> head{};
    // A seek by 0 from the current position only asks where the stream stands; on a negative
    // answer no bytes are read.
    const long start = stream.seek(stream, 0, SEEK_CUR);
    if (start < 0)
        return kindOf(head, 0);
    const size_t got = stream.read(stream, head.data(), 1, head.size());
    stream.seek(stream, start, SEEK_SET);
    return kindOf(head, got);
}

Surface* loadImage(Stream& stream, bool* whole) {
    if (whole)
        *whole = false;
    if (!stream.seek || !stream.read || !stream.close)
        return nullptr;
    // A stream without a file has nothing to tell its kind by.
    if (stream.seek(stream, 0, SEEK_CUR) < 0) {
        stream.close(stream);
        return nullptr;
    }
    Surface* surface = nullptr;
    switch (detectImageKind(stream)) {
    case ImageKind::Bmp:
        surface = wholeOrNothing(loadBmp(stream), whole);
        break;
    case ImageKind::Png:
        surface = loadPng(stream, whole);
        break;
    case ImageKind::Jpeg:
        surface = loadJpeg(stream, whole);
        break;
    case ImageKind::Jpeg2000:
        // Returns at once because this decoder closes the stream itself; breaking out of the
        // switch would close it a second time.
        return wholeOrNothing(loadJpeg2000(stream), whole);
    }
    stream.close(stream);
    return surface;
}

Surface* loadImageReported(Stream& stream, const char* const kind, bool* const whole) {
    // Asked before loadImage, which closes the stream.
    const bool opened = stream.handle && stream.handle->file;
    // Anything of no known signature goes to the JPEG-2000 decoder, which reads it to its end.
    const bool known = opened && detectImageKind(stream) != ImageKind::Jpeg2000;
    bool decodedWhole = false;
    // The detection above put the position back, so decoding still starts at the same byte.
    Surface* const surface = loadImage(stream, &decodedWhole);
    if (whole)
        *whole = decodedWhole;
    if (!opened || decodedWhole)
        return surface;
    // path and reachedEnd are read after the stream was closed, so closing must leave them intact.
    // For an unknown kind, reaching the end proves nothing: a 3-byte text file is reported as not
    // a picture, not as cut short.
    if (surface)
        reportUnusableFile(stream.path, kind,
                           stream.reachedEnd ? "is cut short; it shows as far as it goes"
                                             : "is damaged; it shows as far as it goes");
    else
        reportUnusableFile(stream.path, kind,
                           known && stream.reachedEnd
                               ? "is cut short; it is not shown"
                               : "is not a picture the game can read; it is not shown");
    return surface;
}
