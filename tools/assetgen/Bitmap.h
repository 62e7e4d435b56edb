// Plain RGBA pictures, the form every drawing takes before it is encoded, and the cairo canvas the
// artwork is painted on.
#pragma once

#include <cairo.h>
#include <cstdint>
#include <functional>
#include <vector>

// Straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// An ARGB32 cairo surface with its context, freed together.
class Canvas {
  public:
    Canvas(int width, int height);
    explicit Canvas(const Bitmap& start);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return context; }
    cairo_surface_t* surface() const { return target; }
    int width() const { return w; }
    int height() const { return h; }
    Bitmap bitmap() const;

  private:
    int w;
    int h;
    cairo_surface_t* target;
    cairo_t* context;
};

// A picture painted by the function on a clear canvas of the size.
Bitmap drawn(int width, int height, const std::function<void(cairo_t*)>& paint);

// A cairo surface holding a copy of the bitmap (for painting one picture into another).
cairo_surface_t* surfaceFromBitmap(const Bitmap& bitmap);

Bitmap crop(const Bitmap& source, int x, int y, int w, int h);
void pasteOver(Bitmap& target, const Bitmap& layer, int x, int y); // source-over with the layer's alpha
// The mask picture of a drawing: its alpha as grey, fully opaque.
Bitmap alphaAsGrey(const Bitmap& picture);
// The colour picture of a masked drawing: its colours where it has ink, the fill colour elsewhere, opaque.
Bitmap colourOnFill(const Bitmap& picture, uint32_t fillRgb);
// Opaque: the picture composited over a flat colour.
Bitmap flatten(const Bitmap& picture, uint32_t backgroundRgb);
// Every pixel with alpha 0 set to pure colour 0 (additive and keyed pictures must show nothing there).
Bitmap clearTransparent(const Bitmap& picture);
