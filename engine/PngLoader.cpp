// PNG pictures through libpng, read over a scrambled stream. libpng reports errors by a non-local jump,
// so nothing with a destructor lives inside the decoding function.
#include "engine/ImageLoaders.h"

#include <png.h>

#include <algorithm>
#include <cstdlib>

namespace {

struct PngKey {
    int index = -1;         // palette index of the one fully transparent entry
    bool hasColour = false; // RGB pictures: the transparent colour
    png_color_16 colour{};
};

// Everything the decoder builds, kept outside the function that sets the jump target.
struct PngDecode {
    const Stream* stream = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    Surface* surface = nullptr;
    png_bytep* rows = nullptr;
    bool whole = false; // every row was decoded
};

[[noreturn]] void pngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

void pngReadData(png_structp png, png_bytep data, size_t length) {
    const auto* stream = static_cast<const Stream*>(png_get_io_ptr(png));
    if (stream->read(*stream, data, 1, length) != length)
        png_error(png, "truncated");
}

// A palette stays a palette when its transparency is at most one fully transparent entry, which becomes
// the colour key; anything else is expanded to RGBA.
void takePaletteTransparency(png_structp png, png_bytep alphas, int count, PngKey& key) {
    int transparent = -1;
    for (int i = 0; i < count; ++i) {
        const bool secondTransparent = alphas[i] == 0 && transparent >= 0;
        if (secondTransparent || (alphas[i] != 0 && alphas[i] != 255)) {
            png_set_palette_to_rgb(png);
            png_set_tRNS_to_alpha(png);
            return;
        }
        if (alphas[i] == 0)
            transparent = i;
    }
    key.index = transparent;
}

void takeTransparency(png_structp png, png_infop info, int colourType, PngKey& key) {
    png_bytep alphas = nullptr;
    int count = 0;
    png_color_16p colour = nullptr;
    if (!png_get_valid(png, info, PNG_INFO_tRNS) || !png_get_tRNS(png, info, &alphas, &count, &colour))
        return;
    if (colourType == PNG_COLOR_TYPE_PALETTE && alphas)
        takePaletteTransparency(png, alphas, count, key);
    else if (colourType == PNG_COLOR_TYPE_RGB && colour) {
        key.hasColour = true;
        key.colour = *colour;
    }
}

uint8_t keyChannel(png_uint_16 value, int bitDepth) {
    // 16-bit samples are stripped to their high byte, so the key must be too.
    return static_cast<uint8_t>(bitDepth == 16 ? value >> 8 : value & 0xff);
}

void setKey(Surface& surface, const PngKey& key, int bitDepth) {
    if (key.index >= 0)
        surface.setColorKey(static_cast<uint32_t>(key.index), true);
    if (key.hasColour && surface.format.bytesPerPixel == 3)
        surface.setColorKey(surface.format.mapRgba(keyChannel(key.colour.red, bitDepth),
                                                   keyChannel(key.colour.green, bitDepth),
                                                   keyChannel(key.colour.blue, bitDepth), 255),
                            true);
}

void setPalette(png_structp png, png_infop info, int colourType, Surface& surface) {
    Palette* palette = surface.format.palette.get();
    if (!palette)
        return;
    if (colourType != PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < 256; ++i)
            palette->colors[i] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
        palette->count = 256;
        return;
    }
    png_colorp colours = nullptr;
    int count = 0;
    if (!png_get_PLTE(png, info, &colours, &count) || !colours)
        count = 0;
    // The surface's table always has 256 entries; those past the file's palette stay black.
    count = std::clamp(count, 0, 256);
    for (int i = 0; i < count; ++i)
        palette->colors[i] = {colours[i].red, colours[i].green, colours[i].blue, 0};
    palette->count = count;
}

Surface* createPngSurface(png_structp png, png_infop info) {
    const int channels = png_get_channels(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (png_get_bit_depth(png, info) != 8 || (channels != 1 && channels != 3 && channels != 4) ||
        !isImageSizeAllowed(width, height))
        return nullptr;
    const bool colour = channels > 1;
    Surface* surface =
        createSurface(static_cast<int>(width), static_cast<int>(height), channels * 8, colour ? 0xff : 0,
                      colour ? 0xff00 : 0, colour ? 0xff0000 : 0, channels == 4 ? 0xff000000 : 0);
    if (surface && png_get_rowbytes(png, info) > surface->pitch) {
        freeSurface(surface);
        return nullptr;
    }
    return surface;
}

// When libpng gives up, decode.surface holds whatever was made, the rows not decoded being zero, and
// decode.whole stays false.
void decodePng(PngDecode& decode) {
    if (setjmp(png_jmpbuf(decode.png)))
        return;
    png_structp png = decode.png;
    png_infop info = decode.info;
    png_set_user_limits(png, MaxImageSide, MaxImageSide);
    // Side chunks other than the transparency are skipped unread: libpng would allocate what a damaged
    // length claims (gigabytes) for a text or suggested palette before finding the file far shorter.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_set_read_fn(png, const_cast<Stream*>(decode.stream), pngReadData);
    png_read_info(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const int colourType = png_get_color_type(png, info);
    if (!isImageSizeAllowed(png_get_image_width(png, info), png_get_image_height(png, info)))
        return;
    png_set_strip_16(png);
    png_set_packing(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    PngKey key;
    takeTransparency(png, info, colourType, key);
    if (colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    decode.surface = createPngSurface(png, info);
    if (!decode.surface)
        return;
    setKey(*decode.surface, key, bitDepth);
    setPalette(png, info, colourType, *decode.surface);
    decode.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * decode.surface->h));
    if (!decode.rows) {
        freeSurface(decode.surface);
        decode.surface = nullptr;
        return;
    }
    for (int y = 0; y < decode.surface->h; ++y)
        decode.rows[y] = decode.surface->row(y);
    png_read_image(png, decode.rows);
    decode.whole = true;
}

} // namespace

Surface* loadPng(const Stream& stream, bool* whole) {
    if (whole)
        *whole = false;
    if (!stream.read)
        return nullptr;
    PngDecode decode;
    decode.stream = &stream;
    decode.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!decode.png)
        return nullptr;
    decode.info = png_create_info_struct(decode.png);
    if (decode.info)
        decodePng(decode);
    png_destroy_read_struct(&decode.png, decode.info ? &decode.info : nullptr, nullptr);
    std::free(decode.rows);
    if (whole)
        *whole = decode.surface && decode.whole;
    return decode.surface;
}
