/*
 * Builds PNG, JPEG, JPEG 2000 and BMP bytes in memory for tests, damages some of them on purpose,
 * and runs loaders over the result. The three encoders drive libpng, libjpeg and OpenJPEG and
 * collect the output in a byte vector; BMP headers are put together by hand. On the way to a
 * loader, plain bytes are combined with the repeating stream key, written to a temporary file and
 * opened as a stream, which decodeWith closes once the loader returns. A failed PNG or JPEG 2000
 * encoding gives an empty vector.
 */
#include "TestPictures.h"

#include "engine/StreamKey.h"

#include <jpeglib.h>
#include <openjpeg.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace testpictures {

namespace {

// Carries what writePng needs as bare pointers, so that no object with a destructor lives in the
// function libpng jumps back into. The vectors behind rows and palette belong to encodePng and
// must outlive the write.
struct PngWrite {
    const PngPicture* picture = nullptr;
    Bytes* out = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytep* rows = nullptr;
    png_colorp palette = nullptr;
};

// libpng does not allow its error handler to return. The jump lands at the setjmp in writePng,
// which then answers false.
[[noreturn]] void pngFail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void pngIgnore(png_structp, png_const_charp) {}

// The io pointer is the vector given to png_set_write_fn; libpng calls this many times with
// consecutive pieces of the file.
void pngAppend(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Does nothing but must be there: given a null flush function, libpng falls back to one that
// treats the io pointer as a FILE.
void pngFlush(png_structp) {}

// The table is indexed by the PNG colour type; 1 and 5 do not exist and hold 0. Rows are rounded
// up to whole bytes: 9 grey pixels at 1 bit take (9 + 7) / 8 = 2.
size_t pngRowBytes(const PngPicture& picture) {
    static constexpr int channels[] = {1, 0, 3, 1, 2, 0, 4};
    return (static_cast<size_t>(picture.width) * channels[picture.colourType] * picture.bitDepth + 7) / 8;
}

bool writePng(PngWrite& write) {
    // Must come before the libpng calls below, since an error in one of them resumes here with a
    // nonzero result. The frame has to be still active at that moment, so the setjmp cannot move
    // into a helper.
    if (setjmp(png_jmpbuf(write.png)))
        return false;
    const PngPicture& picture = *write.picture;
    png_set_write_fn(write.png, write.out, pngAppend, pngFlush);
    png_set_IHDR(write.png, write.info, picture.width, picture.height, picture.bitDepth, picture.colourType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!picture.palette.empty())
        png_set_PLTE(write.png, write.info, write.palette, static_cast<int>(picture.palette.size()));
    if (!picture.paletteAlphas.empty())
        png_set_tRNS(write.png, write.info, picture.paletteAlphas.data(),
                     static_cast<int>(picture.paletteAlphas.size()), nullptr);
    // For pictures without a palette, tRNS names one colour to be read as transparent, with
    // samples at the picture's own bit depth.
    if (picture.transparentColour) {
        png_color_16 colour{};
        colour.red = (*picture.transparentColour)[0];
        colour.green = (*picture.transparentColour)[1];
        colour.blue = (*picture.transparentColour)[2];
        png_set_tRNS(write.png, write.info, nullptr, 0, &colour);
    }
    png_write_info(write.png, write.info);
    // Takes all rows at once, so libpng can make the seven passes of an interlaced picture itself.
    png_write_image(write.png, write.rows);
    png_write_end(write.png, write.info);
    return true;
}

struct MemorySink {
    Bytes bytes;
    size_t position = 0;
};

// Writes at the current position, not at the end, so after a seek back it overwrites. With 100
// bytes held and position 90, a write of 20 grows the vector to 110.
OPJ_SIZE_T sinkWrite(void* buffer, OPJ_SIZE_T length, void* data) {
    auto* sink = static_cast<MemorySink*>(data);
    if (sink->bytes.size() < sink->position + length)
        sink->bytes.resize(sink->position + length);
    std::copy_n(static_cast<const uint8_t*>(buffer), length, sink->bytes.begin() + sink->position);
    sink->position += length;
    return length;
}

// Moves the position alone. If it ends up past the end, the next write grows the vector and leaves
// zeros in the gap.
OPJ_OFF_T sinkSkip(OPJ_OFF_T length, void* data) {
    static_cast<MemorySink*>(data)->position += static_cast<size_t>(length);
    return length;
}

// Needed for the JP2 format, where the encoder returns to fill in a box length after writing the
// contents.
OPJ_BOOL sinkSeek(OPJ_OFF_T position, void* data) {
    static_cast<MemorySink*>(data)->position = static_cast<size_t>(position);
    return OPJ_TRUE;
}

void opjIgnore(const char*, void*) {}

} // namespace

Bytes encodePng(const PngPicture& picture) {
    Bytes out;
    std::vector<png_bytep> rows(picture.height);
    const size_t rowBytes = pngRowBytes(picture);
    // The rows lie back to back without padding, so picture.rows must hold height * rowBytes
    // bytes. The cast only satisfies libpng's signature; writing does not change them.
    for (int y = 0; y < picture.height; ++y)
        rows[y] = const_cast<png_bytep>(picture.rows.data() + y * rowBytes);
    std::vector<png_color> palette;
    for (const PngColour& c : picture.palette)
        palette.push_back({c.r, c.g, c.b});
    PngWrite write{&picture, &out, nullptr, nullptr, rows.data(), palette.data()};
    write.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngIgnore);
    write.info = png_create_info_struct(write.png);
    // The error jump stays inside writePng, so the vectors here are destroyed normally and the
    // structures are freed on success and failure alike.
    const bool written = writePng(write);
    png_destroy_write_struct(&write.png, &write.info);
    return written ? out : Bytes{};
}

Bytes withPngSize(Bytes png, uint32_t width, uint32_t height) {
    // Signature (8), IHDR length (4), "IHDR" (4), then width and height big-endian; CRC after 13 bytes.
    for (int i = 0; i < 4; ++i) {
        // Highest byte first: a width of 800 (0x320) becomes 0, 0, 3, 0x20.
        png[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    // A chunk's checksum covers its type and data but not its length: 4 + 13 = 17 bytes from
    // offset 12, so it is stored at 29.
    const uLong crc = crc32(0, png.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return png;
}

Bytes encodeJpeg(int width, int height, int components, const Bytes& samples, int quality, bool progressive) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // The standard error manager ends the process on a fatal error, so this encoder has no failure
    // result.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates one itself and replaces it as the output grows. Pointer
    // and size are final only after jpeg_finish_compress, and the caller must release the buffer
    // with free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space, so they come after it, and they set a quality
    // of their own, so the wanted one comes after them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + info.next_scanline * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

namespace {

// Where the entropy-coded data of the first scan starts: after the start-of-scan marker and its header.
size_t scanDataStart(const Bytes& jpeg) {
    // The two bytes after the marker are a big-endian length that counts itself but not the
    // marker. With the marker at 600 and a length of 12, the data starts at 614. Without a marker
    // the result is the size of the input.
    for (size_t i = 0; i + 3 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA)
            return std::min(jpeg.size(), i + 2 + (size_t{jpeg[i + 2]} << 8 | jpeg[i + 3]));
    return jpeg.size();
}

} // namespace

// Keeps half of the scan data: with a start of 600 and 1000 bytes in all, the first 800 remain.
// The end marker is lost with the rest.
Bytes jpegCutInScan(const Bytes& jpeg) {
    const size_t start = scanDataStart(jpeg);
    return Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(start + (jpeg.size() - start) / 2));
}

Bytes jpegWithBadHuffmanCode(const Bytes& jpeg) {
    Bytes damaged = jpeg;
    const size_t start = scanDataStart(jpeg);
    // At most four pairs are written from here, 32 one bits in a row and so longer than the 16
    // bits a Huffman code may have. The loop stops short of the last two bytes to keep the
    // end-of-image marker.
    const size_t middle = start + (jpeg.size() - start) / 2;
    // 0xFF 0x00 is a stuffed 0xFF data byte: eight one bits each.
    for (size_t i = middle; i + 1 < damaged.size() - 2 && i < middle + 8; i += 2) {
        damaged[i] = 0xFF;
        damaged[i + 1] = 0x00;
    }
    return damaged;
}

Bytes encodeJpeg2000(int width, int height, const std::vector<Jpeg2000Component>& components, bool jp2) {
    std::vector<opj_image_cmptparm_t> parameters(components.size());
    for (size_t i = 0; i < components.size(); ++i) {
        opj_image_cmptparm_t& p = parameters[i];
        p = {};
        p.dx = components[i].dx;
        p.dy = components[i].dy;
        // Rounded up, so that a partly covered last column still gets a sample: width 5 with dx 2
        // gives 3. Each component must supply exactly w * h samples, which are copied without a
        // check below.
        p.w = (width + p.dx - 1) / p.dx;
        p.h = (height + p.dy - 1) / p.dy;
        p.prec = components[i].precision;
        p.sgnd = components[i].isSigned;
    }
    opj_image_t* image = opj_image_create(static_cast<OPJ_UINT32>(components.size()), parameters.data(),
                                          components.size() >= 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_GRAY);
    image->x1 = width;
    image->y1 = height;
    for (size_t i = 0; i < components.size(); ++i)
        std::copy(components[i].samples.begin(), components[i].samples.end(), image->comps[i].data);
    opj_cparameters_t settings;
    opj_set_default_encoder_parameters(&settings);
    // The colour transform needs three alike components.
    auto alike = [&](const Jpeg2000Component& a, const Jpeg2000Component& b) {
        return a.dx == b.dx && a.dy == b.dy && a.precision == b.precision && a.isSigned == b.isSigned;
    };
    settings.tcp_mct =
        components.size() >= 3 && alike(components[0], components[1]) && alike(components[0], components[2]);
    // Each further resolution halves the picture; a tiny picture gets fewer.
    settings.numresolution = 1;
    // A shorter side of 3 allows 2 resolutions, since 3 >> 1 is 1 but 3 >> 2 is 0; a side of 1
    // stays at 1, and from 4 upwards it is 3.
    while (settings.numresolution < 3 && std::min(width, height) >> settings.numresolution > 0)
        ++settings.numresolution;
    opj_codec_t* codec = opj_create_compress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    opj_set_info_handler(codec, opjIgnore, nullptr);
    opj_set_warning_handler(codec, opjIgnore, nullptr);
    opj_set_error_handler(codec, opjIgnore, nullptr);
    MemorySink sink;
    opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE);
    // No release function is given, because the sink is a local object the stream must not free.
    opj_stream_set_user_data(stream, &sink, nullptr);
    opj_stream_set_write_function(stream, sinkWrite);
    opj_stream_set_skip_function(stream, sinkSkip);
    opj_stream_set_seek_function(stream, sinkSeek);
    // The chain stops at the first step that fails, and the clean-up below runs either way.
    const bool encoded = opj_setup_encoder(codec, &settings, image) &&
                         opj_start_compress(codec, image, stream) && opj_encode(codec, stream) &&
                         opj_end_compress(codec, stream);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    return encoded ? sink.bytes : Bytes{};
}

std::vector<Jpeg2000Component> planesOf(int width, int height, int components, const Bytes& samples) {
    std::vector<Jpeg2000Component> planes(components);
    for (int c = 0; c < components; ++c)
        for (int i = 0; i < width * height; ++i)
            planes[c].samples.push_back(samples[i * components + c]);
    return planes;
}

void appendLe16(Bytes& bytes, uint32_t value) {
    bytes.push_back(static_cast<uint8_t>(value));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

// Low half first: 0x12345678 is stored as 78 56 34 12.
void appendLe32(Bytes& bytes, uint32_t value) {
    appendLe16(bytes, value & 0xffff);
    appendLe16(bytes, value >> 16);
}

Bytes bmpHeader(const BmpFields& fields) {
    Bytes bytes = {'B', 'M'};
    appendLe32(bytes, 0);
    appendLe32(bytes, 0);
    appendLe32(bytes, fields.dataOffset);
    appendLe32(bytes, fields.infoSize);
    // The cast keeps the bit pattern of a negative number. A BMP height of -2, which means rows
    // from the top down, is stored as fe ff ff ff.
    appendLe32(bytes, static_cast<uint32_t>(fields.width));
    appendLe32(bytes, static_cast<uint32_t>(fields.height));
    appendLe16(bytes, 1);
    appendLe16(bytes, fields.bits);
    appendLe32(bytes, fields.compression);
    for (int i = 0; i < 5; ++i)
        appendLe32(bytes, 0);
    return bytes;
}

Bytes coreBmpHeader(uint32_t dataOffset, uint16_t width, uint16_t height, uint16_t bits) {
    Bytes bytes = {'B', 'M'};
    appendLe32(bytes, 0);
    appendLe32(bytes, 0);
    appendLe32(bytes, dataOffset);
    appendLe32(bytes, 12);
    appendLe16(bytes, width);
    appendLe16(bytes, height);
    appendLe16(bytes, 1);
    appendLe16(bytes, bits);
    return bytes;
}

// Applying the same key again restores the input, so this serves both directions. The key restarts
// at byte 0 of each buffer, so a file must be passed whole and not in pieces.
Bytes scrambled(const Bytes& plain) {
    Bytes out(plain);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] ^= streamKey[i % streamKey.size()];
    return out;
}

void writeScrambledFile(const std::string& path, const Bytes& plain) {
    const Bytes bytes = scrambled(plain);
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the function returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Stream streamOf(const Bytes& plain) {
    FILE* file = std::tmpfile();
    const Bytes bytes = scrambled(plain);
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Brings the position back to byte 0 for the loader; C also requires a repositioning between
    // writing and reading the same file.
    std::rewind(file);
    Stream stream;
    openStream(stream, file);
    return stream;
}

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Starts at the highest byte and shifts down to the lowest: the 24-bit bytes 30 20 10 give
// 0x102030.
uint32_t pixelAt(const Surface& surface, int x, int y) {
    const uint8_t* at = surface.row(y) + x * surface.format.bytesPerPixel;
    uint32_t value = 0;
    for (int i = surface.format.bytesPerPixel - 1; i >= 0; --i)
        value = value << 8 | at[i];
    return value;
}

void putPixel(Surface& surface, int x, int y, uint32_t value) {
    uint8_t* at = surface.row(y) + x * surface.format.bytesPerPixel;
    for (int i = 0; i < surface.format.bytesPerPixel; ++i, value >>= 8)
        at[i] = static_cast<uint8_t>(value);
}

SurfacePtr decodeWith(Surface* (*loader)(const Stream&), const Bytes& plain) {
    Stream stream = streamOf(plain);
    SurfacePtr surface(loader(stream));
    stream.close(stream);
    return surface;
}

SurfacePtr decodeWith(Surface* (*loader)(const Stream&, bool*), const Bytes& plain, bool* whole) {
    Stream stream = streamOf(plain);
    SurfacePtr surface(loader(stream, whole));
    stream.close(stream);
    return surface;
}

} // namespace testpictures
