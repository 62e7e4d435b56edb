// A front-end background painted once and decoded from its JPEG once, so that the opaque pictures drawn
// over it can be cut from exactly what the player sees with their own art painted over.
#pragma once

#include "tools/assetgen/Bitmap.h"
#include "tools/assetgen/Manifest.h"

#include <cairo.h>
#include <cstdint>
#include <functional>
#include <string>

// A rectangle of the background with a layer painted over it in the background's coordinates.
Bitmap paintedOver(const Bitmap& background, int x, int y, int w, int h,
                   const std::function<void(cairo_t*)>& paint);

class Backdrop {
  public:
    explicit Backdrop(std::function<Bitmap()> paint);

    const Bitmap& painted() const { return picture.get(); }
    const Bitmap& decoded() const { return shown.get(); }
    // A rectangle of the decoded background with a layer painted over it in the background's coordinates.
    Bitmap overlay(int x, int y, int w, int h, const std::function<void(cairo_t*)>& paint) const;

  private:
    Shared<Bitmap> picture;
    Shared<Bitmap> shown;
};

namespace frontend {

// A small fixed-seed generator, so scattered stars and petals land the same way every run.
struct Random {
    uint32_t state;
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
};

// Dusk sky with stars over the rectangle.
void duskSky(cairo_t* cr, double w, double h, uint32_t seed);
// A gold-rimmed button plate; lit brightens its face and warms its rim.
void buttonPlate(cairo_t* cr, double x, double y, double w, double h, double radius, bool lit);
// Gold lettering for a plate, lit with an ember glow.
void plateLabel(cairo_t* cr, const std::string& text, double cx, double baseline, double size, bool lit);

} // namespace frontend
