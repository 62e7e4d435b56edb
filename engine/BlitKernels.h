// Row loops of the 32-bit blitters, for pixels whose red, green and blue are the three low bytes in some
// order: a plain per-pixel form and vector forms for the instruction sets the machine offers, all giving
// exactly the same pixels. Blending is d + floor((s - d) * a / 256) per colour byte.
#pragma once

#include <cstdint>
#include <span>

struct RowKernels {
    const char* name;
    // Pixels equal to key are left alone; others become their colour bytes plus alphaBits.
    void (*keyedCopy)(const uint32_t* src, uint32_t* dst, int count, uint32_t key, uint32_t alphaBits);
    // Every pixel blended by alpha (0..255), its top byte set to 0xff.
    void (*surfaceAlpha)(const uint32_t* src, uint32_t* dst, int count, uint32_t alpha);
    // Pixels equal to key are left alone; others blended by alpha, their top byte replaced by alphaBits.
    void (*keyedSurfaceAlpha)(const uint32_t* src, uint32_t* dst, int count, uint32_t alpha, uint32_t key,
                              uint32_t alphaBits);
    // Blended by the source's top byte: 0 leaves the pixel, 255 takes the source colour exactly; the
    // destination's top byte is kept.
    void (*pixelAlpha)(const uint32_t* src, uint32_t* dst, int count);
};

// The sets this machine can run, the plain one first and the widest last.
std::span<const RowKernels> availableRowKernels();
const RowKernels& fastestRowKernels();
