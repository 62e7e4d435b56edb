/*
 * Moves pictures between straight RGBA bytes and cairo's premultiplied ARGB32 surfaces, and does
 * the per-pixel work that needs no canvas. A painter draws on a Canvas, whose bitmap() divides the
 * alpha back out; copyIntoSurface goes the other way, for a canvas that starts from a picture and
 * for surfaceFromBitmap. The remaining functions work on the bytes directly: cropping,
 * compositing, and splitting a drawing into an opaque colour picture and a grey mask. Those return
 * a new Bitmap, except pasteOver, which changes its target in place.
 */
#include "tools/assetgen/Bitmap.h"

#include <algorithm>

namespace {

// Rounds to nearest by adding half the divisor: channel 64 at alpha 128 gives (16320 + 64) / 128 =
// 128. Alpha 0 holds no colour and would divide by zero, so it yields 0.
uint8_t unpremultiply(uint32_t channel, uint32_t alpha) {
    return alpha == 0 ? 0
                      : static_cast<uint8_t>(std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

// The bitmap must not be larger than the surface, since its own size bounds the loops. Cairo needs
// the flush before its pixels are touched directly and the mark_dirty afterwards, or it may work
// from stale contents.
void copyIntoSurface(const Bitmap& bitmap, cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < bitmap.width; ++x) {
            const uint8_t* p = bitmap.at(x, y);
            const uint32_t a = p[3];
            const uint32_t r = (p[0] * a + 127) / 255;
            const uint32_t g = (p[1] * a + 127) / 255;
            const uint32_t b = (p[2] * a + 127) / 255;
            // Cairo defines ARGB32 as a native-endian 32-bit word, so shifts are right on either
            // byte order where writing single bytes would not be.
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
}

} // namespace

Canvas::Canvas(int width, int height)
    : w(width), h(height), target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context(cairo_create(target)) {}

// Delegates first, so the surface exists at the right size before the pixels are copied in.
Canvas::Canvas(const Bitmap& start) : Canvas(start.width, start.height) {
    copyIntoSurface(start, target);
}

Canvas::~Canvas() {
    cairo_destroy(context);
    cairo_surface_destroy(target);
}

Bitmap Canvas::bitmap() const {
    cairo_surface_flush(target);
    Bitmap out(w, h);
    const uint8_t* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t v = row[x];
            const uint32_t a = v >> 24;
            uint8_t* p = out.at(x, y);
            p[0] = unpremultiply((v >> 16) & 0xff, a);
            p[1] = unpremultiply((v >> 8) & 0xff, a);
            p[2] = unpremultiply(v & 0xff, a);
            p[3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

Bitmap drawn(int width, int height, const std::function<void(cairo_t*)>& paint) {
    Canvas canvas(width, height);
    paint(canvas.cr());
    return canvas.bitmap();
}

// The caller owns the returned surface and must release it with cairo_surface_destroy.
cairo_surface_t* surfaceFromBitmap(const Bitmap& bitmap) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height);
    copyIntoSurface(bitmap, surface);
    return surface;
}

Bitmap crop(const Bitmap& source, int x, int y, int w, int h) {
    Bitmap out(w, h);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            // Coordinates outside the source repeat its nearest edge pixel: with x = -3, columns 0
            // to 3 all read source column 0. The source must hold at least one pixel for the
            // bounds to be valid.
            const int sx = std::clamp(x + col, 0, source.width - 1);
            const int sy = std::clamp(y + row, 0, source.height - 1);
            std::copy_n(source.at(sx, sy), 4, out.at(col, row));
        }
    return out;
}

void pasteOver(Bitmap& target, const Bitmap& layer, int x, int y) {
    for (int row = 0; row < layer.height; ++row)
        for (int col = 0; col < layer.width; ++col) {
            const int tx = x + col;
            const int ty = y + row;
            if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height)
                continue;
            const uint8_t* s = layer.at(col, row);
            uint8_t* d = target.at(tx, ty);
            const int a = s[3];
            const int outA = a + d[3] * (255 - a) / 255;
            for (int c = 0; c < 3; ++c) {
                // Colours are weighted by their alphas and divided by the resulting alpha: 200 at
                // alpha 128 over an opaque 100 gives (25600 + 12700 + 127) / 255 = 150.
                const int blended = s[c] * a + d[c] * d[3] * (255 - a) / 255;
                d[c] = static_cast<uint8_t>(outA == 0 ? 0 : std::min(255, (blended + outA / 2) / outA));
            }
            // Written last because the colour loop still needs the target's old alpha.
            d[3] = static_cast<uint8_t>(outA);
        }
}

Bitmap alphaAsGrey(const Bitmap& picture) {
    Bitmap out(picture.width, picture.height);
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        const uint8_t a = picture.rgba[i + 3];
        out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = a;
        out.rgba[i + 3] = 255;
    }
    return out;
}

Bitmap colourOnFill(const Bitmap& picture, uint32_t fillRgb) {
    Bitmap out = picture;
    for (size_t i = 0; i < out.rgba.size(); i += 4) {
        // Partly transparent pixels keep their colour unblended; the separate mask carries their
        // coverage, so blending here would count it twice.
        if (out.rgba[i + 3] == 0) {
            out.rgba[i] = static_cast<uint8_t>(fillRgb >> 16);
            out.rgba[i + 1] = static_cast<uint8_t>(fillRgb >> 8);
            out.rgba[i + 2] = static_cast<uint8_t>(fillRgb);
        }
        out.rgba[i + 3] = 255;
    }
    return out;
}

Bitmap flatten(const Bitmap& picture, uint32_t backgroundRgb) {
    Bitmap out(picture.width, picture.height);
    for (size_t i = 0; i < out.rgba.size(); i += 4) {
        out.rgba[i] = static_cast<uint8_t>(backgroundRgb >> 16);
        out.rgba[i + 1] = static_cast<uint8_t>(backgroundRgb >> 8);
        out.rgba[i + 2] = static_cast<uint8_t>(backgroundRgb);
        out.rgba[i + 3] = 255;
    }
    pasteOver(out, picture, 0, 0);
    return out;
}

Bitmap clearTransparent(const Bitmap& picture) {
    Bitmap out = picture;
    for (size_t i = 0; i < out.rgba.size(); i += 4)
        if (out.rgba[i + 3] == 0)
            out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = 0;
    return out;
}
