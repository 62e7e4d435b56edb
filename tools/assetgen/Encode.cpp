/*
 * Turns bitmaps into PNG, JPEG and JPEG-2000 bytes in memory and back, unpacks 24-bit BMP, and
 * XORs a buffer with the stream key. The functions outside the anonymous namespace own the
 * vectors, pictures and library handles, while the helpers inside it make the libpng and libjpeg
 * calls that may jump. PNG and JPEG decoding runs in two stages: the header gives the size, the
 * caller allocates the picture, then a second helper fills the rows. decodeAny picks a decoder
 * from the leading bytes. An encoder that fails gives empty Bytes, a decoder gives nullopt.
 */
#include "tools/assetgen/Encode.h"

#include "engine/StreamKey.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <openjpeg.h>
#include <png.h>

namespace {

// ---- PNG ----

void pngAppend(png_structp png, png_bytep data, png_size_t length) {
    // libpng hands over its output in blocks; the io pointer is the Bytes that writePng
    // registered, so each block goes on the end.
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The bytes are already in memory, so there is nothing to flush. It is still passed, because given
// null libpng falls back to its own flush, which takes the io pointer for a FILE.
void pngFlush(png_structp) {}

struct PngReader {
    const Bytes* file;
    size_t position;
};

void pngRead(png_structp png, png_bytep data, png_size_t length) {
    auto* reader = static_cast<PngReader*>(png_get_io_ptr(png));
    // png_error does not return but jumps to the target set by the running read helper, so the
    // copy below is not reached when the file is too short.
    if (reader->position + length > reader->file->size())
        png_error(png, "short file");
    std::memcpy(data, reader->file->data() + reader->position, length);
    reader->position += length;
}

// Packs the four-byte pixels into channels bytes each, with no padding between rows. With 3
// channels, pixel 1 goes from rgba[4] to rows[3] and the alpha bytes are dropped.
std::vector<uint8_t> pngRows(const Bitmap& picture, int channels) {
    std::vector<uint8_t> rows(static_cast<size_t>(picture.width) * picture.height * channels);
    for (size_t i = 0, o = 0; i < picture.rgba.size(); i += 4, o += channels)
        std::memcpy(&rows[o], &picture.rgba[i], channels);
    return rows;
}

int channelsOf(PngLayout layout) {
    return layout == PngLayout::Rgba ? 4 : 3;
}

// libpng and libjpeg give up by a jump back into the function that set the jump target, so those
// functions hold nothing with a destructor: their callers own the rows and pictures they fill.
struct PngWrite {
    png_structp png;
    png_infop info;
    Bytes* out;
    png_bytep* rows;
    const Bitmap* picture;
    PngLayout layout;
};

// Needs png and info to be non-null. A libpng error in the calls below lands back at setjmp, and
// the result is then false with out possibly half filled.
bool writePng(PngWrite& write) {
    if (setjmp(png_jmpbuf(write.png)))
        return false;
    png_set_write_fn(write.png, write.out, pngAppend, pngFlush);
    png_set_IHDR(write.png, write.info, write.picture->width, write.picture->height, 8,
                 channelsOf(write.layout) == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // For an RGB picture the tRNS chunk names one colour that is fully transparent. The match is
    // exact: 255,0,255 vanishes, 254,0,255 stays opaque.
    if (write.layout == PngLayout::RgbKeyed) {
        png_color_16 magenta{};
        magenta.red = 255;
        magenta.green = 0;
        magenta.blue = 255;
        png_set_tRNS(write.png, write.info, nullptr, 0, &magenta);
    }
    // png_write_png takes the pixels from info, so the rows must be attached first.
    png_set_rows(write.png, write.info, write.rows);
    png_write_png(write.png, write.info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

struct PngRead {
    png_structp png;
    png_infop info;
    PngReader reader;
    int width = 0;
    int height = 0;
};

// Reads up to the pixels, set up to hand out 8-bit RGBA rows.
bool readPngHeader(PngRead& read) {
    if (setjmp(png_jmpbuf(read.png)))
        return false;
    png_set_read_fn(read.png, &read.reader, pngRead);
    png_read_info(read.png, read.info);
    // These bring the PNG colour types to four bytes a pixel: expand widens palettes and low-bit
    // grey and turns tRNS into alpha, strip_16 cuts samples to 8 bits, grey becomes RGB, and files
    // still without alpha get 0xff after the colours.
    png_set_expand(read.png);
    png_set_strip_16(read.png);
    png_set_gray_to_rgb(read.png);
    png_set_add_alpha(read.png, 0xff, PNG_FILLER_AFTER);
    // Applies the transforms to info. The row pointers decodePng passes later rely on rows of
    // width * 4 bytes.
    png_read_update_info(read.png, read.info);
    read.width = static_cast<int>(png_get_image_width(read.png, read.info));
    read.height = static_cast<int>(png_get_image_height(read.png, read.info));
    return true;
}

bool readPngRows(PngRead& read, png_bytep* rows) {
    // A fresh target is needed, because the one set in readPngHeader became invalid when that
    // function returned.
    if (setjmp(png_jmpbuf(read.png)))
        return false;
    png_read_image(read.png, rows);
    return true;
}

// ---- JPEG ----

struct JpegError {
    // Must stay the first member: jpegFail casts the manager's address back to the whole JpegError
    // to reach jump.
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// Replaces libjpeg's default error_exit, which ends the process. libjpeg relies on this handler
// not returning.
[[noreturn]] void jpegFail(j_common_ptr info) {
    longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

struct JpegWrite {
    jpeg_compress_struct info;
    JpegError error;
    unsigned char* buffer;
    unsigned long size;
};

// Full-resolution colour; row holds one scanline of RGB.
bool compressJpeg(JpegWrite& write, const Bitmap& picture, int quality, uint8_t* row) {
    if (setjmp(write.error.jump))
        return false;
    j_compress_ptr info = &write.info;
    // Clears info but keeps err, so the error manager that encodeJpeg installed beforehand stays
    // in force.
    jpeg_create_compress(info);
    jpeg_mem_dest(info, &write.buffer, &write.size);
    info->image_width = picture.width;
    info->image_height = picture.height;
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    // Reads in_color_space, so it follows the input fields. It also resets quality and sampling,
    // so those are set after it.
    jpeg_set_defaults(info);
    jpeg_set_quality(info, quality, TRUE);
    // The defaults store the two colour-difference components at half size each way; factors of 1
    // keep all three at full size.
    for (int c = 0; c < 3; ++c)
        info->comp_info[c].h_samp_factor = info->comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(info, TRUE);
    // jpeg_write_scanlines moves next_scanline on, which ends the loop. It is done with row when
    // it returns, so one buffer serves all lines.
    while (info->next_scanline < info->image_height) {
        const uint8_t* source = picture.at(0, static_cast<int>(info->next_scanline));
        for (int x = 0; x < picture.width; ++x)
            std::memcpy(&row[x * 3], source + x * 4, 3);
        JSAMPROW pointer = row;
        jpeg_write_scanlines(info, &pointer, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

struct JpegRead {
    jpeg_decompress_struct info;
    JpegError error;
};

// Reads the header and starts decoding to RGB, so the output size is known.
bool startJpeg(JpegRead& read, const Bytes& file) {
    if (setjmp(read.error.jump))
        return false;
    jpeg_create_decompress(&read.info);
    jpeg_mem_src(&read.info, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&read.info, TRUE);
    // jpeg_read_header picks a default output space, so the choice is made after it and before
    // jpeg_start_decompress, which fixes the output size.
    read.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&read.info);
    return true;
}

// Fills the picture, opaque; row holds one scanline of RGB.
bool readJpegRows(JpegRead& read, Bitmap& picture, uint8_t* row) {
    if (setjmp(read.error.jump))
        return false;
    j_decompress_ptr info = &read.info;
    while (info->output_scanline < info->output_height) {
        // Taken before the read, since jpeg_read_scanlines moves output_scanline on.
        const int y = static_cast<int>(info->output_scanline);
        JSAMPROW pointer = row;
        jpeg_read_scanlines(info, &pointer, 1);
        for (int x = 0; x < picture.width; ++x) {
            std::memcpy(picture.at(x, y), &row[x * 3], 3);
            picture.at(x, y)[3] = 255;
        }
    }
    // libjpeg raises an error here if lines are left unread, so the loop has to run to
    // output_height first.
    jpeg_finish_decompress(info);
    return true;
}

// ---- JPEG-2000 ----

struct MemoryFile {
    // Set when encoding and null when decoding; source is the other way round.
    Bytes* data;
    const Bytes* source;
    OPJ_OFF_T position;
};

OPJ_SIZE_T jp2Write(void* buffer, OPJ_SIZE_T size, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto end = static_cast<size_t>(file->position) + size;
    // Grows the vector just when the write passes its end, because the JP2 writer seeks back to
    // fill in lengths. With 500 bytes stored, 8 bytes at position 100 overwrite in place and the
    // size stays 500.
    if (file->data->size() < end)
        file->data->resize(end);
    std::memcpy(file->data->data() + file->position, buffer, size);
    file->position += static_cast<OPJ_OFF_T>(size);
    return size;
}

OPJ_SIZE_T jp2Read(void* buffer, OPJ_SIZE_T size, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto total = static_cast<OPJ_OFF_T>(file->source->size());
    // OpenJPEG takes -1 as the end of the data, while a short count is a normal partial read. With
    // 100 bytes, position 90 and a request for 64, 10 are copied and the next call returns -1.
    if (file->position >= total)
        return static_cast<OPJ_SIZE_T>(-1);
    const auto count = std::min<OPJ_SIZE_T>(size, static_cast<OPJ_SIZE_T>(total - file->position));
    std::memcpy(buffer, file->source->data() + file->position, count);
    file->position += static_cast<OPJ_OFF_T>(count);
    return count;
}

// Moves the position without looking at the data. Past the end, the next jp2Read reports the end
// of the data and the next jp2Write fills the gap with zeros.
OPJ_OFF_T jp2Skip(OPJ_OFF_T count, void* user) {
    static_cast<MemoryFile*>(user)->position += count;
    return count;
}

OPJ_BOOL jp2Seek(OPJ_OFF_T position, void* user) {
    static_cast<MemoryFile*>(user)->position = position;
    return OPJ_TRUE;
}

// Counts resolutions, full size included, so that the shorter side keeps at least one pixel at the
// smallest. A shorter side of 28 gives 5, as 28 >> 4 is 1 and 28 >> 5 is 0; 1 gives 1, and from 32
// up the cap of 6 holds.
int resolutionsFor(int width, int height) {
    int levels = 1;
    while (levels < 6 && (std::min(width, height) >> levels) >= 1)
        ++levels;
    return levels;
}

} // namespace

Bytes encodePng(const Bitmap& picture, PngLayout layout) {
    const int channels = channelsOf(layout);
    std::vector<uint8_t> rows = pngRows(picture, channels);
    std::vector<png_bytep> pointers(picture.height);
    // The pointers lead into rows, which must not be resized before writePng is done.
    for (int y = 0; y < picture.height; ++y)
        pointers[y] = &rows[static_cast<size_t>(y) * picture.width * channels];
    Bytes out;
    PngWrite write{png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr),
                   nullptr,
                   &out,
                   pointers.data(),
                   &picture,
                   layout};
    if (!write.png)
        return {};
    write.info = png_create_info_struct(write.png);
    // If info could not be made, writePng is skipped but the write struct is still destroyed.
    const bool written = write.info && writePng(write);
    png_destroy_write_struct(&write.png, &write.info);
    return written ? out : Bytes{};
}

std::optional<Bitmap> decodePng(const Bytes& file) {
    if (file.size() < 8 || png_sig_cmp(file.data(), 0, 8) != 0)
        return std::nullopt;
    // Reading starts at 0 although the signature was checked above, because libpng has not been
    // told to skip those eight bytes.
    PngRead read{
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr), nullptr, {&file, 0}};
    if (!read.png)
        return std::nullopt;
    read.info = png_create_info_struct(read.png);
    std::optional<Bitmap> out;
    if (read.info && readPngHeader(read)) {
        out.emplace(read.width, read.height);
        std::vector<png_bytep> pointers(read.height);
        // Rows are decoded straight into the bitmap, which is why readPngHeader asks for RGBA.
        for (int y = 0; y < read.height; ++y)
            pointers[y] = out->at(0, y);
        if (!readPngRows(read, pointers.data()))
            out.reset();
    }
    png_destroy_read_struct(&read.png, read.info ? &read.info : nullptr, nullptr);
    return out;
}

Bytes encodeJpeg(const Bitmap& picture, int quality) {
    std::vector<uint8_t> row(static_cast<size_t>(picture.width) * 3);
    // Zeroed so that buffer is null and size 0, which makes jpeg_mem_dest allocate the output with
    // malloc; hence the plain free below.
    JpegWrite write{};
    write.info.err = jpeg_std_error(&write.error.manager);
    write.error.manager.error_exit = jpegFail;
    const bool written = compressJpeg(write, picture, quality, row.data());
    jpeg_destroy_compress(&write.info);
    Bytes out;
    if (written)
        out.assign(write.buffer, write.buffer + write.size);
    free(write.buffer);
    return out;
}

std::optional<Bitmap> decodeJpeg(const Bytes& file) {
    JpegRead read{};
    read.info.err = jpeg_std_error(&read.error.manager);
    read.error.manager.error_exit = jpegFail;
    std::optional<Bitmap> out;
    if (startJpeg(read, file)) {
        out.emplace(static_cast<int>(read.info.output_width), static_cast<int>(read.info.output_height));
        std::vector<uint8_t> row(static_cast<size_t>(read.info.output_width) * 3);
        if (!readJpegRows(read, *out, row.data()))
            out.reset();
    }
    jpeg_destroy_decompress(&read.info);
    return out;
}

Bytes encodeJp2(const Bitmap& picture) {
    opj_cparameters_t parameters;
    opj_set_default_encoder_parameters(&parameters);
    parameters.tcp_numlayers = 1;
    // Rate 0 on the single layer, with the reversible wavelet (irreversible = 0), discards
    // nothing, so the file is lossless. tcp_mct = 1 adds the reversible colour transform over the
    // three components.
    parameters.tcp_rates[0] = 0;
    parameters.cp_disto_alloc = 1;
    parameters.irreversible = 0;
    parameters.tcp_mct = 1;
    parameters.numresolution = resolutionsFor(picture.width, picture.height);

    opj_image_cmptparm_t components[3]{};
    for (auto& component : components) {
        component.dx = component.dy = 1;
        component.w = static_cast<OPJ_UINT32>(picture.width);
        component.h = static_cast<OPJ_UINT32>(picture.height);
        component.prec = 8;
        component.sgnd = 0;
    }
    opj_image_t* image = opj_image_create(3, components, OPJ_CLRSPC_SRGB);
    image->x0 = image->y0 = 0;
    image->x1 = static_cast<OPJ_UINT32>(picture.width);
    image->y1 = static_cast<OPJ_UINT32>(picture.height);
    const size_t pixels = static_cast<size_t>(picture.width) * picture.height;
    // OpenJPEG keeps one plane of integers per component, so the interleaved pixels are split;
    // alpha is not stored.
    for (size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c)
            image->comps[c].data[i] = picture.rgba[i * 4 + c];

    Bytes out;
    MemoryFile file{&out, nullptr, 0};
    opj_codec_t* codec = opj_create_compress(OPJ_CODEC_JP2);
    opj_setup_encoder(codec, &parameters, image);
    opj_stream_t* stream = opj_stream_create(1 << 16, OPJ_FALSE);
    opj_stream_set_user_data(stream, &file, nullptr);
    opj_stream_set_write_function(stream, jp2Write);
    opj_stream_set_skip_function(stream, jp2Skip);
    opj_stream_set_seek_function(stream, jp2Seek);
    const bool done = opj_start_compress(codec, image, stream) && opj_encode(codec, stream) &&
                      opj_end_compress(codec, stream);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    return done ? out : Bytes{};
}

std::optional<Bitmap> decodeJp2(const Bytes& file) {
    MemoryFile source{nullptr, &file, 0};
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_JP2);
    opj_setup_decoder(codec, &parameters);
    opj_stream_t* stream = opj_stream_create(1 << 16, OPJ_TRUE);
    opj_stream_set_user_data(stream, &source, nullptr);
    // OpenJPEG uses the total length to work out how many bytes are left to read.
    opj_stream_set_user_data_length(stream, file.size());
    opj_stream_set_read_function(stream, jp2Read);
    opj_stream_set_skip_function(stream, jp2Skip);
    opj_stream_set_seek_function(stream, jp2Seek);
    opj_image_t* image = nullptr;
    std::optional<Bitmap> out;
    if (opj_read_header(stream, codec, &image) && opj_decode(codec, stream, image) &&
        opj_end_decompress(codec, stream) && image->numcomps >= 3) {
        const int width = static_cast<int>(image->comps[0].w);
        const int height = static_cast<int>(image->comps[0].h);
        // One index serves all three planes just when their sizes agree, so files with smaller
        // colour planes give nullopt.
        bool complete = true;
        for (int c = 0; c < 3; ++c)
            complete = complete && image->comps[c].w == image->comps[0].w &&
                       image->comps[c].h == image->comps[0].h && image->comps[c].data != nullptr;
        if (complete) {
            out = Bitmap(width, height);
            const size_t pixels = static_cast<size_t>(width) * height;
            for (size_t i = 0; i < pixels; ++i) {
                for (int c = 0; c < 3; ++c)
                    out->rgba[i * 4 + c] = static_cast<uint8_t>(image->comps[c].data[i]);
                out->rgba[i * 4 + 3] = 255;
            }
        }
    }
    if (image != nullptr)
        opj_image_destroy(image);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    return out;
}

std::optional<Bitmap> decodeBmp(const Bytes& file) {
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M')
        return std::nullopt;
    // Little-endian read without a bounds check, so the 54-byte test must come first. Bytes 36 00
    // 00 00 (hex) give 54. The top byte is made unsigned before the shift so that it cannot
    // overflow an int.
    auto le32 = [&](size_t at) {
        return static_cast<int32_t>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 |
                                    static_cast<uint32_t>(file[at + 3]) << 24);
    };
    const int32_t offset = le32(10);
    const int32_t width = le32(18);
    const int32_t height = le32(22);
    const int bits = file[28] | file[29] << 8;
    // A negative height, which marks a top-down BMP, is refused here. The limit of 8192 keeps
    // pitch * height near 201 million at most.
    if (bits != 24 || width <= 0 || height <= 0 || width > 8192 || height > 8192 || offset < 54)
        return std::nullopt;
    // BMP rows are padded to a multiple of 4 bytes: width 5 gives (15 + 3) & ~3 = 16, width 4
    // stays at 12.
    const size_t pitch = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    if (static_cast<size_t>(offset) + pitch * height > file.size())
        return std::nullopt;
    Bitmap out(width, height);
    for (int y = 0; y < height; ++y) {
        // The file stores the bottom row first, so y = 0 reads the last stored row. Pixels are
        // blue, green, red and are swapped below.
        const uint8_t* row = &file[offset + pitch * (height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            uint8_t* p = out.at(x, y);
            p[0] = row[x * 3 + 2];
            p[1] = row[x * 3 + 1];
            p[2] = row[x * 3];
            p[3] = 255;
        }
    }
    return out;
}

// The first signature that matches decides: a BMP that decodeBmp refuses is not tried as another
// format. What matches nothing goes to decodeJp2.
std::optional<Bitmap> decodeAny(const Bytes& file) {
    if (file.size() >= 2 && file[0] == 'B' && file[1] == 'M')
        return decodeBmp(file);
    if (file.size() >= 8 && png_sig_cmp(file.data(), 0, 8) == 0)
        return decodePng(file);
    // The name sits at byte 6, after the start marker, the segment marker and its length, two
    // bytes each.
    if (file.size() >= 10 && file[0] == 0xFF && file[1] == 0xD8 &&
        (std::memcmp(&file[6], "JFIF", 4) == 0 || std::memcmp(&file[6], "Exif", 4) == 0))
        return decodeJpeg(file);
    return decodeJp2(file);
}

// The key repeats along the data and starts anew at byte 0 of each call, so a file has to be
// passed whole: a piece cut at a place that is no multiple of the key length would come out
// differently. The key must not be empty, or the remainder has no value.
Bytes scrambled(Bytes data) {
    for (size_t i = 0; i < data.size(); ++i)
        data[i] ^= streamKey[i % streamKey.size()];
    return data;
}
