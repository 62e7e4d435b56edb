// Special-purpose pixel loops on 32-bit surfaces (bytes blue, green, red, fourth): additive glows,
// faded and tinted overlays, greying and dimming in place, hue shifts, the cursor tone curves and
// bilinear scaling. Every placed blit is clipped to its destination, so glows and particles that move
// freely may overhang the screen's edges. Surfaces that are not 32-bit are left alone.
#pragma once

#include "engine/Surface.h"

#include <cstdint>

// Adds colours, saturating at 255; the destination's fourth byte is kept.
void blitAdditive(const Surface& source, Surface& destination, int x, int y);
// Adds twice the source.
void blitAdditiveDoubled(const Surface& source, Surface& destination, int x, int y);
// Adds source x factor / 256.
void blitAdditiveScaled(const Surface& source, Surface& destination, int x, int y, int factor);
// The two halves of the duel set-up's glow at x 185: the left takes source columns 0 to w / 2, the right
// the rest, so together they add the whole source.
void blitAdditiveLeftHalf(const Surface& source, Surface& destination, int y);
void blitAdditiveRightHalf(const Surface& source, Surface& destination, int y);
// Adds at most 196 source pixels read as one run from pixel index first, laid out in the source's width
// at (x, y): one frame of a strip of frames stacked in one column.
void blitAdditiveRun(const Surface& source, Surface& destination, int x, int y, int first);

// Composes source over destination at the same coordinates, alphas added.
void blendOnto(Surface& destination, const Surface& source);
// Blends by the source's alpha times globalAlpha / 256; the destination's fourth byte is kept.
void blitAlphaFaded(const Surface& source, Surface& destination, int x, int y, int globalAlpha);
// A warm grey of the source's brightness over the destination, by the source's alpha.
void blitSepiaOverlay(const Surface& source, Surface& destination, int x, int y);
// A plain grey of the source's brightness over the destination, by the source's alpha.
void blitGreyOverlay(const Surface& source, Surface& destination, int x, int y);

// In place: the colours become their grey x factor / 256; the fourth byte is kept.
void greyOutDimmed(Surface& surface, int factor);
void greyOut(Surface& surface);
// In place: about half as bright and less saturated (the screen behind an open dialog).
void dimForDialog(Surface& surface);
// In place: every pixel's hue moved by amount on the 0..240 scale.
void shiftHue(Surface& surface, int amount);
// In place: grey through a curve that crushes the dark half, alpha x 1.5 (a frosted cursor).
void frostSurface(Surface& surface);
// In place: doubled grey and doubled alpha (a bright grey cursor).
void greyOutBright(Surface& surface);

struct Hsv240 {
    int32_t h = 0, s = 0, v = 0;
};
Hsv240 rgbToHsv240(uint8_t red, uint8_t green, uint8_t blue);
// A hue of 240 writes nothing: the outputs keep what they held.
void hsvToRgb240(const Hsv240& colour, uint8_t& red, uint8_t& green, uint8_t& blue);

// A new surface scaled bilinearly to trunc(w x factorX) by trunc(h x factorY), with the source's masks
// and surface alpha 255 on; null when the result would be empty or cannot be allocated.
SurfacePtr scaleSurface(const Surface& surface, float factorX, float factorY);
