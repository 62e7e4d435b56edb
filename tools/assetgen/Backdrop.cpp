/*
 * Paints pictures with cairo and cuts patches that lie over them. A Backdrop keeps the painted
 * picture and a form of it that has been through JPEG, and its overlays are painted on the decoded
 * picture. The functions in the frontend namespace draw the sky, button plates and labels on
 * whatever cairo context they are given, so they can serve as paint callbacks for either.
 */
#include "tools/assetgen/Backdrop.h"

#include "tools/assetgen/Encode.h"
#include "tools/assetgen/Style.h"

#include <cmath>
#include <tuple>

// The lambda holds its own copy of picture instead of reaching through this, so it does not depend
// on where the Backdrop lives. The copy needs picture to be initialised before shown.
Backdrop::Backdrop(std::function<Bitmap()> paint)
    : picture(std::move(paint)),
      shown([picture = picture] { return *decodeJpeg(encodeJpeg(picture.get(), 94)); }) {}

Bitmap paintedOver(const Bitmap& background, int x, int y, int w, int h,
                   const std::function<void(cairo_t*)>& paint) {
    Bitmap out = crop(background, x, y, w, h);
    Canvas layer(w, h);
    // Shifts the layer so that paint can use the coordinates of the whole background: a point
    // drawn at (x, y) lands on the patch's top left corner.
    cairo_translate(layer.cr(), -x, -y);
    paint(layer.cr());
    pasteOver(out, layer.bitmap(), 0, 0);
    return out;
}

Bitmap Backdrop::overlay(int x, int y, int w, int h, const std::function<void(cairo_t*)>& paint) const {
    return paintedOver(decoded(), x, y, w, h, paint);
}

namespace frontend {

using namespace style;

void duskSky(cairo_t* cr, double w, double h, uint32_t seed) {
    cairo_rectangle(cr, 0, 0, w, h);
    const Colour dusk = {palette::indigo.r * 0.7, palette::indigo.g * 0.7, palette::indigo.b * 0.8};
    fillLinear(cr, 0, 0, 0, h, {{0, palette::night}, {0.5, dusk}, {1, palette::deepTeal}}, false);
    // The generator is local and starts from the seed, so no state carries over from one sky to
    // the next.
    Random random{seed};
    for (int i = 0; i < 120; ++i) {
        const double x = random.next() * w;
        // The factor 0.6 keeps the stars out of the lower part of the sky for values of next() up
        // to 1.
        const double y = random.next() * h * 0.6;
        const double r = 0.5 + random.next() * 1.1;
        setColour(cr, mix(palette::paleGold, palette::wispCyan, random.next()), 0.25 + random.next() * 0.5);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void buttonPlate(cairo_t* cr, double x, double y, double w, double h, double radius, bool lit) {
    roundedRect(cr, x, y, w, h, radius);
    strokeOutline(cr, 2, true);
    fillVertical(cr, lit ? palette::paleGold : lighter(palette::gold, 0.1),
                 lit ? palette::gold : palette::darkGold, y, y + h, false);
    // The rim is the part of the full plate left uncovered by the inset face. A plate 40 high gets
    // a face of 30, and one 30 high gets 23.
    const double inset = h > 36 ? 5 : 3.5;
    roundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, radius - inset * 0.6);
    const Colour face = lit ? hex(0x2c8a78) : hex(0x1a5a52);
    fillVertical(cr, lighter(face, lit ? 0.25 : 0.1), darker(face, 0.45), y + inset, y + h - inset, true);
    strokeColour(cr, palette::outline, 1.2);
    if (lit) {
        // The clip keeps the wide glow and the twinkles on the face and off the rim. It has to be
        // lifted again before the shine below is drawn.
        cairo_save(cr);
        roundedRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, radius - inset * 0.6);
        cairo_clip(cr);
        glowSpot(cr, x + w / 2, y + h / 2, w * 0.42, palette::emberGold, 0.35);
        // A few twinkles on the lit face.
        for (const auto& [fx, fy, size] :
             {std::tuple{0.2, 0.3, 0.16}, {0.78, 0.7, 0.12}, {0.62, 0.22, 0.09}}) {
            // Positions are fractions of the plate and sizes fractions of its height: on a plate
            // 40 high, 0.16 gives 6.4, with a quarter of that, 1.6, as the second size.
            starPath(cr, x + w * fx, y + h * fy, h * size, h * size * 0.25, 4);
            setColour(cr, palette::paleGold, 0.85);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    shine(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, lit ? 0.3 : 0.18);
}

void plateLabel(cairo_t* cr, const std::string& text, double cx, double baseline, double size, bool lit) {
    Lettering look;
    look.size = size;
    look.edgeWidth = size > 20 ? 3 : 2.2;
    // An unlit label keeps the default colours of Lettering.
    if (lit) {
        look.top = palette::white;
        look.bottom = palette::emberGold;
    }
    letterCentred(cr, look, text, cx, baseline);
}

} // namespace frontend
