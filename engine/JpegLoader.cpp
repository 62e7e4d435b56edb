// JPEG pictures through libjpeg, read over a scrambled stream in 4096-byte blocks. The library reports
// errors through an exit that jumps back to the loader, so nothing with a destructor lives inside the
// decoding function.
#include "engine/ImageLoaders.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <new>

namespace {

constexpr size_t InputBlock = 4096;
// Progressive files take one pass over the picture per scan; real pictures have a handful.
constexpr int MaxScans = 256;

struct JpegSource {
    jpeg_source_mgr pub;
    const Stream* stream;
    bool ranOut; // the file ended before the picture's end marker
    JOCTET buffer[InputBlock];
};

struct JpegError {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// Everything the decoder builds, kept outside the function that sets the jump target.
struct JpegDecode {
    jpeg_decompress_struct info;
    JpegError error;
    jpeg_progress_mgr progress;
    JpegSource* source;
    Surface* surface;
};

[[noreturn]] void jpegErrorExit(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void jpegSilentMessage(j_common_ptr) {}

void jpegLimitScans(j_common_ptr info) {
    if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxScans)
        info->err->error_exit(info);
}

void jpegInitSource(j_decompress_ptr) {}

void jpegTermSource(j_decompress_ptr) {}

// A stream that ends early is finished with an end-of-image marker, so a truncated picture decodes
// to its end with the missing part left to the library's filling.
boolean jpegFillInput(j_decompress_ptr info) {
    auto* source = reinterpret_cast<JpegSource*>(info->src);
    size_t got = source->stream->read(*source->stream, source->buffer, 1, InputBlock);
    if (got == 0) {
        source->ranOut = true;
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        got = 2;
    }
    source->pub.next_input_byte = source->buffer;
    source->pub.bytes_in_buffer = got;
    return TRUE;
}

void jpegSkipInput(j_decompress_ptr info, long count) {
    if (count <= 0)
        return;
    jpeg_source_mgr& source = *info->src;
    while (static_cast<size_t>(count) > source.bytes_in_buffer) {
        count -= static_cast<long>(source.bytes_in_buffer);
        jpegFillInput(info);
    }
    source.next_input_byte += count;
    source.bytes_in_buffer -= static_cast<size_t>(count);
}

JpegSource* jpegUseStream(j_decompress_ptr info, const Stream& stream) {
    void* memory =
        info->mem->alloc_small(reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(JpegSource));
    auto* source = new (memory) JpegSource;
    source->stream = &stream;
    source->ranOut = false;
    source->pub.init_source = jpegInitSource;
    source->pub.fill_input_buffer = jpegFillInput;
    source->pub.skip_input_data = jpegSkipInput;
    source->pub.resync_to_restart = jpeg_resync_to_restart;
    source->pub.term_source = jpegTermSource;
    source->pub.next_input_byte = nullptr;
    source->pub.bytes_in_buffer = 0;
    info->src = &source->pub;
    return source;
}

// False when the library gave up or the picture is not one the game can hold.
bool decodeJpeg(JpegDecode& decode, const Stream& stream) {
    if (setjmp(decode.error.jump))
        return false;
    j_decompress_ptr info = &decode.info;
    jpeg_create_decompress(info);
    decode.source = jpegUseStream(info, stream);
    decode.progress.progress_monitor = jpegLimitScans;
    info->progress = &decode.progress;
    jpeg_read_header(info, TRUE);
    if (!isImageSizeAllowed(info->image_width, info->image_height))
        return false;
    info->out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(info);
    if (info->output_components != 3 || !isImageSizeAllowed(info->output_width, info->output_height))
        return false;
    decode.surface = createSurface(static_cast<int>(info->output_width),
                                   static_cast<int>(info->output_height), 24, 0xff, 0xff00, 0xff0000, 0);
    if (!decode.surface || size_t{3} * info->output_width > decode.surface->pitch)
        return false;
    jpeg_start_decompress(info);
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = decode.surface->row(static_cast<int>(info->output_scanline));
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

// The library patches up data that is missing or damaged and only warns ("premature end of data
// segment", "bad Huffman code"); such a picture decodes but is not whole.
bool decodedWhole(const JpegDecode& decode) {
    return decode.source && !decode.source->ranOut && decode.error.pub.num_warnings == 0;
}

} // namespace

Surface* loadJpeg(const Stream& stream, bool* whole) {
    if (whole)
        *whole = false;
    if (!stream.read)
        return nullptr;
    JpegDecode decode{};
    decode.info.err = jpeg_std_error(&decode.error.pub);
    decode.error.pub.error_exit = jpegErrorExit;
    decode.error.pub.output_message = jpegSilentMessage;
    const bool decoded = decodeJpeg(decode, stream);
    if (whole)
        *whole = decoded && decodedWhole(decode);
    jpeg_destroy_decompress(&decode.info);
    if (decoded)
        return decode.surface;
    if (decode.surface)
        freeSurface(decode.surface);
    return nullptr;
}

void removeJpegTempFiles() {}
