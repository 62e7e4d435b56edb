// JPEG-2000 pictures (JP2 files and raw codestreams) through OpenJPEG, read over a scrambled stream in
// 8192-byte blocks. Components 0, 1 and 2 are red, green and blue.
#include "engine/ImageLoaders.h"

#include <openjpeg.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace {

constexpr size_t InputBlock = 8192;
// Decoded samples of all components together; enough for a full-size picture with alpha.
constexpr int64_t MaxSamples = 4 * MaxImagePixels;
// Samples arrive as signed 32-bit integers, which hold unsigned values of up to 31 bits.
constexpr uint32_t MaxPrecision = 31;
// The decoder builds its records for every tile and component while it reads the header, so their
// numbers are checked first.
constexpr int64_t MaxTiles = 4096;
constexpr int MaxComponents = 16;
// Limits tiles times components: 4096 tiles pass with at most 4 components, and 16 components with
// at most 1024 tiles.
constexpr int64_t MaxTileComponents = 16384;
// Boxes looked at before the codestream of a JP2 file.
constexpr int MaxBoxes = 64;
constexpr uint32_t CodestreamBox = 0x6A703263; // "jp2c"

constexpr std::array<uint8_t, 12> jp2Signature = {0x00, 0x00, 0x00, 0x0C, 'j',  'P',
                                                  ' ',  ' ',  0x0D, 0x0A, 0x87, 0x0A};
constexpr std::array<uint8_t, 4> codestreamStart = {0xFF, 0x4F, 0xFF, 0x51};

DecodeProgress progress;
// Read when a codec is created, so a change takes effect from the next picture on.
int decoderThreads = 1;

void showRange(int maximum) {
    if (progress.setRange)
        progress.setRange(maximum);
}

void showPosition(int position) {
    if (progress.setPosition)
        progress.setPosition(position);
}

// The program's stream as OpenJPEG sees it: positions count from where the picture starts.
struct SourceStream {
    // Not owned; it must stay open for as long as the OpenJPEG stream made over it is in use.
    const Stream* stream = nullptr;
    // Negative when the position could not be found out; loadJpeg2000 then decodes nothing.
    long start = 0;
};

OPJ_SIZE_T readSource(void* buffer, OPJ_SIZE_T bytes, void* data) {
    const auto* source = static_cast<const SourceStream*>(data);
    const size_t got = source->stream->read(*source->stream, buffer, 1, bytes);
    // OpenJPEG takes -1, not 0, as the end of the data. A short read is passed on with its true
    // count.
    return got == 0 ? static_cast<OPJ_SIZE_T>(-1) : got;
}

OPJ_OFF_T skipSource(OPJ_OFF_T bytes, void* data) {
    const auto* source = static_cast<const SourceStream*>(data);
    return source->stream->seek(*source->stream, static_cast<long>(bytes), SEEK_CUR) < 0 ? -1 : bytes;
}

// For a picture that starts at byte 100 of the stream, position 0 means byte 100.
OPJ_BOOL seekSource(OPJ_OFF_T position, void* data) {
    const auto* source = static_cast<const SourceStream*>(data);
    return source->stream->seek(*source->stream, source->start + static_cast<long>(position), SEEK_SET) >= 0;
}

// Messages are dropped because decode judges success by what the OpenJPEG calls return.
void ignoreMessage(const char*, void*) {}

// JP2 files by their signature box, raw codestreams by their first two markers; anything else is not
// a JPEG-2000 picture.
bool codecFormat(const Stream& stream, long start, OPJ_CODEC_FORMAT& format) {
    std::array<uint8_t, jp2Signature.size()> head{};
    const size_t got = stream.read(stream, head.data(), 1, head.size());
    // Goes back before judging the bytes, so that the header check starts at the picture's first
    // byte again.
    if (stream.seek(stream, start, SEEK_SET) < 0)
        return false;
    if (got == head.size() && head == jp2Signature) {
        format = OPJ_CODEC_JP2;
        return true;
    }
    if (got >= codestreamStart.size() &&
        std::equal(codestreamStart.begin(), codestreamStart.end(), head.begin())) {
        format = OPJ_CODEC_J2K;
        return true;
    }
    return false;
}

// Puts the first byte highest: 0x01 0x02 gives 258. At most 8 bytes fit the buffer and the value.
bool readBe(const Stream& stream, int bytes, uint64_t& value) {
    std::array<uint8_t, 8> buffer{};
    if (stream.read(stream, buffer.data(), 1, bytes) != static_cast<size_t>(bytes))
        return false;
    value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | buffer[i];
    return true;
}

// Moves the stream to the codestream of a JP2 file: the contents of its "jp2c" box.
bool findCodestream(const Stream& stream) {
    for (int box = 0; box < MaxBoxes; ++box) {
        uint64_t length = 0, type = 0;
        if (!readBe(stream, 4, length) || !readBe(stream, 4, type))
            return false;
        uint64_t header = 8;
        // A length of 1 means that the real length follows the type as 8 bytes, which makes the
        // box header 16 bytes long.
        if (length == 1) {
            if (!readBe(stream, 8, length))
                return false;
            header = 16;
        }
        // Tested before the length is judged, because the codestream box may have length 0,
        // meaning that it runs to the end of the file.
        if (type == CodestreamBox)
            return true;
        // The length counts the header too: a box of 45 with a header of 8 is passed by skipping
        // 37. A length below the header would wrap in the unsigned subtraction, and one too large
        // for long would turn into a wrong offset.
        if (length < header || length - header > static_cast<uint64_t>(std::numeric_limits<long>::max()) ||
            stream.seek(stream, static_cast<long>(length - header), SEEK_CUR) < 0)
            return false;
    }
    return false;
}

// Rounds up: 1000 over 256 gives 4. The divisor must not be 0, which the callers rule out first.
uint64_t ceilDiv(uint64_t a, uint64_t b) {
    return (a + b - 1) / b;
}

// The image and tile size marker that opens every codestream, checked against the picture limits.
struct SizeMarker {
    // The fields are at most 32 bits wide in the file; 64 bits leave room for the sums and
    // products made from them.
    uint64_t width = 0, height = 0, offsetX = 0, offsetY = 0;
    uint64_t tileWidth = 0, tileHeight = 0, tileOffsetX = 0, tileOffsetY = 0;
    uint64_t components = 0;
};

// The chain reads the fields in file order and stops at the first short read or wrong marker.
// length and capabilities are read only to get past them. On success the stream stands at the
// component records, where samplesAcceptable goes on.
bool readSizeMarker(const Stream& stream, SizeMarker& size) {
    uint64_t start = 0, marker = 0, length = 0, capabilities = 0;
    return readBe(stream, 2, start) && start == 0xFF4F && readBe(stream, 2, marker) && marker == 0xFF51 &&
           readBe(stream, 2, length) && readBe(stream, 2, capabilities) && readBe(stream, 4, size.width) &&
           readBe(stream, 4, size.height) && readBe(stream, 4, size.offsetX) &&
           readBe(stream, 4, size.offsetY) && readBe(stream, 4, size.tileWidth) &&
           readBe(stream, 4, size.tileHeight) && readBe(stream, 4, size.tileOffsetX) &&
           readBe(stream, 4, size.tileOffsetY) && readBe(stream, 2, size.components);
}

bool sizeAcceptable(const SizeMarker& size) {
    // These tests come first because the later steps depend on them: the offsets must lie below
    // the sizes or the unsigned subtractions wrap, and the tile sides are divisors.
    if (size.width <= size.offsetX || size.height <= size.offsetY || size.tileWidth == 0 ||
        size.tileHeight == 0 || size.tileOffsetX >= size.width || size.tileOffsetY >= size.height ||
        !isImageSizeAllowed(static_cast<int64_t>(size.width - size.offsetX),
                            static_cast<int64_t>(size.height - size.offsetY)))
        return false;
    // Partial tiles at the edges count as whole ones: 1000 by 600 with tiles of 256 and no offsets
    // is 4 * 3 = 12 tiles.
    const uint64_t tiles = ceilDiv(size.width - size.tileOffsetX, size.tileWidth) *
                           ceilDiv(size.height - size.tileOffsetY, size.tileHeight);
    return size.components >= 1 && size.components <= MaxComponents && tiles <= MaxTiles &&
           tiles * size.components <= MaxTileComponents;
}

// Adds up the samples of all components, each thinned by its own steps: a width of 1001 with dx 2
// and no offset counts 501 columns. It relies on sizeAcceptable having passed, so that the
// differences are not negative. The total is checked after each component.
bool samplesAcceptable(const Stream& stream, const SizeMarker& size) {
    int64_t samples = 0;
    for (uint64_t i = 0; i < size.components; ++i) {
        uint64_t depth = 0, dx = 0, dy = 0;
        if (!readBe(stream, 1, depth) || !readBe(stream, 1, dx) || !readBe(stream, 1, dy) || dx == 0 ||
            dy == 0)
            return false;
        samples += static_cast<int64_t>((ceilDiv(size.width, dx) - ceilDiv(size.offsetX, dx)) *
                                        (ceilDiv(size.height, dy) - ceilDiv(size.offsetY, dy)));
        if (samples > MaxSamples)
            return false;
    }
    return true;
}

// Refuses what could not become a surface, or would cost too much, before the decoder sees it.
bool headerAcceptable(const Stream& stream, long start, OPJ_CODEC_FORMAT format) {
    SizeMarker size;
    // Each step reads on from where the one before it stopped, so their order is fixed. Only a JP2
    // file has boxes to walk through first.
    const bool acceptable = (format != OPJ_CODEC_JP2 || findCodestream(stream)) &&
                            readSizeMarker(stream, size) && sizeAcceptable(size) &&
                            samplesAcceptable(stream, size);
    // The seek stands first in the condition so that the stream is rewound even when the header is
    // refused.
    return stream.seek(stream, start, SEEK_SET) >= 0 && acceptable;
}

opj_stream_t* createInput(SourceStream& source) {
    const Stream& stream = *source.stream;
    const long end = stream.seek(stream, 0, SEEK_END);
    // The end was needed for the length; reading must begin at the picture again.
    if (end < source.start || stream.seek(stream, source.start, SEEK_SET) < 0)
        return nullptr;
    opj_stream_t* input = opj_stream_create(InputBlock, OPJ_TRUE);
    if (!input)
        return nullptr;
    // The null is the place for a function that frees the user data: source belongs to the caller
    // and must outlive the input.
    opj_stream_set_user_data(input, &source, nullptr);
    opj_stream_set_user_data_length(input, static_cast<OPJ_UINT64>(end - source.start));
    opj_stream_set_read_function(input, readSource);
    opj_stream_set_skip_function(input, skipSource);
    opj_stream_set_seek_function(input, seekSource);
    return input;
}

opj_codec_t* createCodec(OPJ_CODEC_FORMAT format) {
    opj_codec_t* codec = opj_create_decompress(format);
    if (!codec)
        return nullptr;
    opj_set_info_handler(codec, ignoreMessage, nullptr);
    opj_set_warning_handler(codec, ignoreMessage, nullptr);
    opj_set_error_handler(codec, ignoreMessage, nullptr);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    // One thread is the calling thread alone: OpenJPEG's pool then runs nothing on its own.
    if (!opj_setup_decoder(codec, &parameters) ||
        (opj_has_thread_support() &&
         !opj_codec_set_threads(codec, decoderThreads > 1 ? decoderThreads : 0))) {
        // The caller gets null for a failed setup and could not free the codec, so it is freed
        // here.
        opj_destroy_codec(codec);
        return nullptr;
    }
    return codec;
}

// The corners are unsigned 32-bit values; subtracting them in 64 bits cannot wrap.
int64_t imageWidth(const opj_image_t& image) {
    return int64_t{image.x1} - image.x0;
}

int64_t imageHeight(const opj_image_t& image) {
    return int64_t{image.y1} - image.y0;
}

// Red, green and blue must each cover the whole picture, one sample per pixel.
bool componentsUsable(const opj_image_t& image) {
    if (image.numcomps < 3 || !image.comps)
        return false;
    for (int i = 0; i < 3; ++i) {
        const opj_image_comp_t& component = image.comps[i];
        // surfaceFromImage indexes all three planes with one running number, which holds only if
        // each has the picture's exact size. The precision range keeps the shifts in toByte valid
        // and its divisor above 0.
        if (!component.data || component.dx != 1 || component.dy != 1 || component.w != imageWidth(image) ||
            component.h != imageHeight(image) || component.prec == 0 || component.prec > MaxPrecision)
            return false;
    }
    return true;
}

// Brings a sample of any accepted precision to 0..255. Deep samples lose their low bits, so 4095
// of 12 bits gives 255; shallow ones are stretched, so 7 of 4 bits gives 7 * 255 / 15 = 119.
uint8_t toByte(int32_t sample, const opj_image_comp_t& component) {
    const int64_t top = (int64_t{1} << component.prec) - 1;
    int64_t value = sample;
    if (component.sgnd)
        value += int64_t{1} << (component.prec - 1);
    // A value outside the range would otherwise wrap in the cast to a byte and show as a stray
    // bright or dark pixel.
    value = std::clamp<int64_t>(value, 0, top);
    if (component.prec >= 8)
        return static_cast<uint8_t>(value >> (component.prec - 8));
    return static_cast<uint8_t>(value * 255 / top);
}

// The image must have passed componentsUsable. Components after the third are ignored and the
// surface has no alpha mask.
Surface* surfaceFromImage(const opj_image_t& image) {
    const int width = static_cast<int>(imageWidth(image));
    const int height = static_cast<int>(imageHeight(image));
    Surface* surface = createSurface(width, height, 32, 0xff0000, 0xff00, 0xff, 0);
    if (!surface)
        return nullptr;
    const opj_image_comp_t& red = image.comps[0];
    const opj_image_comp_t& green = image.comps[1];
    const opj_image_comp_t& blue = image.comps[2];
    showRange(height);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = surface->row(y);
        // Widened before multiplying, so the index of the row's first sample is not worked out in
        // int.
        const size_t first = static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = uint32_t{toByte(red.data[first + x], red)} << 16 |
                                   uint32_t{toByte(green.data[first + x], green)} << 8 |
                                   toByte(blue.data[first + x], blue);
            std::memcpy(row + 4 * x, &pixel, sizeof pixel);
        }
        showPosition(y + 1);
    }
    return surface;
}

Surface* decode(SourceStream& source, OPJ_CODEC_FORMAT format) {
    opj_stream_t* input = createInput(source);
    opj_codec_t* codec = input ? createCodec(format) : nullptr;
    opj_image_t* image = nullptr;
    Surface* surface = nullptr;
    // The calls must run in this order, and the first that fails ends the chain with surface still
    // null. A picture whose decoding does not finish is therefore dropped, not shown in part.
    if (codec && opj_read_header(input, codec, &image) && image && opj_decode(codec, input, image) &&
        opj_end_decompress(codec, input) && componentsUsable(*image))
        surface = surfaceFromImage(*image);
    // Each object is tested by itself, as a failure may leave only some of them made; the image
    // can exist even when decoding failed.
    if (image)
        opj_image_destroy(image);
    if (codec)
        opj_destroy_codec(codec);
    if (input)
        opj_stream_destroy(input);
    return surface;
}

} // namespace

Surface* loadJpeg2000(Stream& stream) {
    showPosition(0);
    Surface* surface = nullptr;
    // Without a seek function the start becomes -1, which the test below turns into a null answer.
    SourceStream source{&stream, stream.seek ? stream.seek(stream, 0, SEEK_CUR) : -1};
    OPJ_CODEC_FORMAT format = OPJ_CODEC_UNKNOWN;
    if (source.start >= 0 && stream.read && codecFormat(stream, source.start, format) &&
        headerAcceptable(stream, source.start, format))
        surface = decode(source, format);
    // Reached on success and on failure alike, as nothing above returns early; callers must not
    // close the stream again.
    if (stream.close)
        stream.close(stream);
    return surface;
}

void setDecodeProgress(const DecodeProgress& hooks) {
    progress = hooks;
}

void setJpeg2000Threads(int count) {
    decoderThreads = std::max(count, 1);
}
