/*
 * Bridges vorbisfile to the game's streams: four callbacks turn the library's read, seek, close
 * and tell into calls on a Stream, whose address travels as the opaque source pointer.
 * SoundDecoder::open hands them its own stream and keeps the file only when its layout fits.
 * Reading, measuring and rewinding then work on that open file, and answer a failure without one.
 */
#include "engine/SoundDecoder.h"

#include <climits>
#include <cstdio>
#include <utility>

namespace {

constexpr long GameRate = 22050;
// A run of gaps this long is a file that has nothing more to give.
constexpr int MaxGapsInARow = 64;

Stream& streamOf(void* source) {
    return *static_cast<Stream*>(source);
}

} // namespace

size_t oggRead(void* const buffer, const size_t size, const size_t count, void* const stream) {
    const Stream& source = streamOf(stream);
    return source.read(source, buffer, size, count);
}

int oggSeek(void* const stream, const ogg_int64_t offset, const int origin) {
    // A long can be narrower than the library's 64-bit offset, and a cut offset would seek to the
    // wrong place.
    if (offset < LONG_MIN || offset > LONG_MAX)
        return -1;
    const Stream& source = streamOf(stream);
    const long position = source.seek(source, static_cast<long>(offset), origin);
    if (position < 0)
        return -1;
    // Capped, since narrowing a larger position could turn it negative and look like a failure.
    return position > INT_MAX ? INT_MAX : static_cast<int>(position);
}

int oggClose(void* const stream) {
    Stream& source = streamOf(stream);
    source.close(source);
    return 1;
}

long oggTell(void* const stream) {
    const Stream& source = streamOf(stream);
    return source.seek(source, 0, SEEK_CUR);
}

SoundDecoder::~SoundDecoder() {
    if (open_)
        ov_clear(&file_); // closes the stream through oggClose
}

bool SoundDecoder::open(Stream stream) {
    if (open_)
        return false;
    stream_ = std::move(stream);
    const ov_callbacks callbacks{oggRead, oggSeek, oggClose, oggTell};
    // The library keeps the address of stream_ for its callbacks, so the stream is moved into the
    // member before this call.
    if (ov_open_callbacks(&stream_, &file_, nullptr, 0, callbacks) != 0) {
        // A decoder that did not open leaves its stream to the caller.
        stream_.close(stream_);
        return false;
    }
    open_ = hasGameLayout();
    if (!open_)
        ov_clear(&file_);
    return open_;
}

bool SoundDecoder::hasGameLayout() {
    const long links = ov_streams(&file_);
    for (long link = 0; link < links; ++link) {
        // Each link of a chained file has its own header: a mono 22050 Hz start followed by a
        // 44100 Hz link is refused.
        const vorbis_info* const info = ov_info(&file_, static_cast<int>(link));
        if (!info || info->channels != 1 || info->rate != GameRate)
            return false;
    }
    return links > 0;
}

bool SoundDecoder::open(const char* const path) {
    Stream stream;
    openStream(stream, path, true);
    return open(std::move(stream));
}

int64_t SoundDecoder::totalSamples() {
    if (!open_)
        return -1;
    const ogg_int64_t total = ov_pcm_total(&file_, -1);
    return total < 0 ? -1 : total;
}

long SoundDecoder::read(uint8_t* const into, const size_t bytes) {
    if (!open_)
        return OV_EINVAL;
    const int wanted = bytes > INT_MAX ? INT_MAX : static_cast<int>(bytes);
    for (int gaps = 0; gaps < MaxGapsInARow; ++gaps) {
        // One call may fill far less than was asked, so a caller that needs a full buffer has to
        // call again.
        const long answer = ov_read(&file_, reinterpret_cast<char*>(into), wanted, 0, 2, 1, &bitstream_);
        if (answer != OV_HOLE)
            return answer;
    }
    return OV_HOLE;
}

bool SoundDecoder::rewind() {
    return open_ && ov_raw_seek(&file_, 0) == 0;
}
