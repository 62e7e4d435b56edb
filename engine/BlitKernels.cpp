#include "engine/BlitKernels.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr uint32_t ColourBytes = 0x00ffffff;
constexpr uint32_t TopByte = 0xff000000;

// (s * a + d * (256 - a)) >> 8 equals d + floor((s - d) * a / 256); red rides with blue in one word and
// green in another, each channel's sum staying below 2^16 so no carry crosses into its neighbour.
uint32_t blendColours(const uint32_t s, const uint32_t d, const uint32_t a) {
    const uint32_t inverse = 256 - a;
    const uint32_t redBlue = (((s & 0xff00ff) * a + (d & 0xff00ff) * inverse) >> 8) & 0xff00ff;
    const uint32_t green = (((s & 0xff00) * a + (d & 0xff00) * inverse) >> 8) & 0xff00;
    return redBlue | green;
}

uint32_t blendByOwnAlpha(const uint32_t s, const uint32_t d) {
    const uint32_t alpha = s >> 24;
    if (alpha == 0)
        return d;
    if (alpha == 255)
        return (s & ColourBytes) | (d & TopByte);
    return blendColours(s, d, alpha) | (d & TopByte);
}

void keyedCopyPlain(const uint32_t* const src, uint32_t* const dst, const int count, const uint32_t key,
                    const uint32_t alphaBits) {
    for (int i = 0; i < count; ++i) {
        if (src[i] != key)
            dst[i] = (src[i] & ColourBytes) | alphaBits;
    }
}

void surfaceAlphaPlain(const uint32_t* const src, uint32_t* const dst, const int count,
                       const uint32_t alpha) {
    for (int i = 0; i < count; ++i)
        dst[i] = blendColours(src[i], dst[i], alpha) | TopByte;
}

void keyedSurfaceAlphaPlain(const uint32_t* const src, uint32_t* const dst, const int count,
                            const uint32_t alpha, const uint32_t key, const uint32_t alphaBits) {
    for (int i = 0; i < count; ++i) {
        if (src[i] != key)
            dst[i] = blendColours(src[i], dst[i], alpha) | alphaBits;
    }
}

void pixelAlphaPlain(const uint32_t* const src, uint32_t* const dst, const int count) {
    for (int i = 0; i < count; ++i)
        dst[i] = blendByOwnAlpha(src[i], dst[i]);
}

#if defined(__x86_64__)

// Four pixels at a time in 16-bit lanes. A weight of 256 gives the source exactly, 0 the destination.

__m128i load4(const uint32_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

void store4(uint32_t* at, const __m128i value) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at), value);
}

__m128i select4(const __m128i mask, const __m128i whenSet, const __m128i otherwise) {
    return _mm_or_si128(_mm_and_si128(mask, whenSet), _mm_andnot_si128(mask, otherwise));
}

// d + floor((s - d) * a / 256) in eight 16-bit lanes, given 2a: (s - d) * 128 * 2a is (s - d) * a * 256,
// whose top half is the floored quotient, and both factors fit signed 16 bits.
__m128i blendLanes4(const __m128i s, const __m128i d, const __m128i doubleWeight) {
    return _mm_add_epi16(d, _mm_mulhi_epi16(_mm_slli_epi16(_mm_sub_epi16(s, d), 7), doubleWeight));
}

// Bytes 0 and 2 and bytes 1 and 3 of every pixel, each byte blended in its own 16-bit lane: masks and
// shifts but no shuffles, which would queue on one execution port.
__m128i blend4(const __m128i s, const __m128i d, const __m128i evenWeight, const __m128i oddWeight) {
    const __m128i evenBytes = _mm_set1_epi16(0xff);
    const __m128i even = blendLanes4(_mm_and_si128(s, evenBytes), _mm_and_si128(d, evenBytes), evenWeight);
    const __m128i odd = blendLanes4(_mm_srli_epi16(s, 8), _mm_srli_epi16(d, 8), oddWeight);
    return _mm_or_si128(even, _mm_slli_epi16(odd, 8));
}

void keyedCopySse2(const uint32_t* const src, uint32_t* const dst, const int count, const uint32_t key,
                   const uint32_t alphaBits) {
    const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
    const __m128i colour = _mm_set1_epi32(ColourBytes);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(alphaBits));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = load4(src + i);
        const __m128i converted = _mm_or_si128(_mm_and_si128(s, colour), alpha);
        store4(dst + i, select4(_mm_cmpeq_epi32(s, keys), load4(dst + i), converted));
    }
    keyedCopyPlain(src + i, dst + i, count - i, key, alphaBits);
}

void surfaceAlphaSse2(const uint32_t* const src, uint32_t* const dst, const int count, const uint32_t alpha) {
    const __m128i weight = _mm_set1_epi16(static_cast<short>(alpha * 2));
    const __m128i top = _mm_set1_epi32(static_cast<int>(TopByte));
    int i = 0;
    for (; i + 4 <= count; i += 4)
        store4(dst + i, _mm_or_si128(blend4(load4(src + i), load4(dst + i), weight, weight), top));
    surfaceAlphaPlain(src + i, dst + i, count - i, alpha);
}

void keyedSurfaceAlphaSse2(const uint32_t* const src, uint32_t* const dst, const int count,
                           const uint32_t alpha, const uint32_t key, const uint32_t alphaBits) {
    const __m128i weight = _mm_set1_epi16(static_cast<short>(alpha * 2));
    const __m128i keys = _mm_set1_epi32(static_cast<int>(key));
    const __m128i colour = _mm_set1_epi32(ColourBytes);
    const __m128i alphaField = _mm_set1_epi32(static_cast<int>(alphaBits));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = load4(src + i);
        const __m128i d = load4(dst + i);
        const __m128i blended = _mm_or_si128(_mm_and_si128(blend4(s, d, weight, weight), colour), alphaField);
        store4(dst + i, select4(_mm_cmpeq_epi32(s, keys), d, blended));
    }
    keyedSurfaceAlphaPlain(src + i, dst + i, count - i, alpha, key, alphaBits);
}

void pixelAlphaSse2(const uint32_t* const src, uint32_t* const dst, const int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(255);
    const __m128i colour = _mm_set1_epi32(ColourBytes);
    const __m128i top = _mm_set1_epi32(static_cast<int>(TopByte));
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = load4(src + i);
        const __m128i alpha = _mm_srli_epi32(s, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff)
            continue;
        const __m128i d = load4(dst + i);
        const __m128i isOpaque = _mm_cmpeq_epi32(alpha, opaque);
        if (_mm_movemask_epi8(isOpaque) == 0xffff) {
            store4(dst + i, _mm_or_si128(_mm_and_si128(s, colour), _mm_and_si128(d, top)));
            continue;
        }
        // An opaque pixel weighs 256, so it takes the source colour exactly.
        const __m128i weight = _mm_sub_epi32(alpha, isOpaque);
        // Doubled weights for bytes 0 and 2, and for byte 1 with 0 for the top byte to keep the
        // destination's.
        const __m128i middle = _mm_slli_epi32(weight, 1);
        store4(dst + i, blend4(s, d, _mm_or_si128(middle, _mm_slli_epi32(middle, 16)), middle));
    }
    pixelAlphaPlain(src + i, dst + i, count - i);
}

// Eight pixels at a time; only called after the machine has said it runs these instructions.
//
// The wider sets blend with one 16-bit multiply per byte pair and no doubled weights: of
// (s - d) * w taken modulo 2^16, the high byte is floor((s - d) * w / 256) modulo 256, which added to d
// modulo 256 is the exact result, since the true sum lies in 0..255. Byte-wise additions keep the sums
// out of their neighbours. That takes half the shifts of the form above, and vector shifts have fewer
// execution ports than additions and logic.

[[gnu::target("avx2")]] __m256i load8(const uint32_t* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

[[gnu::target("avx2")]] void store8(uint32_t* at, const __m256i value) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), value);
}

// Bytes 0 and 2 of every pixel blended by the weights in evenWeight's 16-bit lanes, bytes 1 and 3 by
// oddWeight's; weights 0..256.
[[gnu::target("avx2")]] __m256i blend8(const __m256i s, const __m256i d, const __m256i evenWeight,
                                       const __m256i oddWeight) {
    const __m256i evenBytes = _mm256_set1_epi16(0xff);
    const __m256i evenDiff = _mm256_sub_epi16(_mm256_and_si256(s, evenBytes), _mm256_and_si256(d, evenBytes));
    const __m256i oddDiff = _mm256_sub_epi16(_mm256_srli_epi16(s, 8), _mm256_srli_epi16(d, 8));
    const __m256i even = _mm256_add_epi8(d, _mm256_srli_epi16(_mm256_mullo_epi16(evenDiff, evenWeight), 8));
    const __m256i odd = _mm256_add_epi8(d, _mm256_mullo_epi16(oddDiff, oddWeight));
    return _mm256_blendv_epi8(odd, even, evenBytes);
}

// Each pixel's alpha into both of its 16-bit lanes.
[[gnu::target("avx2")]] __m256i spreadAlpha8(const __m256i s) {
    const __m256i lanes = _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1, 3, -1,
                                           3, -1, 7, -1, 7, -1, 11, -1, 11, -1, 15, -1, 15, -1);
    return _mm256_shuffle_epi8(s, lanes);
}

[[gnu::target("avx2")]] void keyedCopyAvx2(const uint32_t* const src, uint32_t* const dst, const int count,
                                           const uint32_t key, const uint32_t alphaBits) {
    const __m256i keys = _mm256_set1_epi32(static_cast<int>(key));
    const __m256i colour = _mm256_set1_epi32(ColourBytes);
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(alphaBits));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = load8(src + i);
        const __m256i converted = _mm256_or_si256(_mm256_and_si256(s, colour), alpha);
        store8(dst + i, _mm256_blendv_epi8(converted, load8(dst + i), _mm256_cmpeq_epi32(s, keys)));
    }
    keyedCopySse2(src + i, dst + i, count - i, key, alphaBits);
}

[[gnu::target("avx2")]] void surfaceAlphaAvx2(const uint32_t* const src, uint32_t* const dst, const int count,
                                              const uint32_t alpha) {
    const __m256i weight = _mm256_set1_epi16(static_cast<short>(alpha));
    const __m256i top = _mm256_set1_epi32(static_cast<int>(TopByte));
    int i = 0;
    for (; i + 8 <= count; i += 8)
        store8(dst + i, _mm256_or_si256(blend8(load8(src + i), load8(dst + i), weight, weight), top));
    surfaceAlphaSse2(src + i, dst + i, count - i, alpha);
}

[[gnu::target("avx2")]] void keyedSurfaceAlphaAvx2(const uint32_t* const src, uint32_t* const dst,
                                                   const int count, const uint32_t alpha, const uint32_t key,
                                                   const uint32_t alphaBits) {
    const __m256i weight = _mm256_set1_epi16(static_cast<short>(alpha));
    const __m256i keys = _mm256_set1_epi32(static_cast<int>(key));
    const __m256i colour = _mm256_set1_epi32(ColourBytes);
    const __m256i alphaField = _mm256_set1_epi32(static_cast<int>(alphaBits));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = load8(src + i);
        const __m256i d = load8(dst + i);
        const __m256i blended =
            _mm256_or_si256(_mm256_and_si256(blend8(s, d, weight, weight), colour), alphaField);
        store8(dst + i, _mm256_blendv_epi8(blended, d, _mm256_cmpeq_epi32(s, keys)));
    }
    keyedSurfaceAlphaSse2(src + i, dst + i, count - i, alpha, key, alphaBits);
}

[[gnu::target("avx2")]] void pixelAlphaAvx2(const uint32_t* const src, uint32_t* const dst, const int count) {
    const __m256i opaque = _mm256_set1_epi16(255);
    const __m256i greenLane = _mm256_set1_epi32(0xffff);
    const __m256i top = _mm256_set1_epi32(static_cast<int>(TopByte));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = load8(src + i);
        if (_mm256_testz_si256(s, top))
            continue;
        const __m256i d = load8(dst + i);
        const __m256i alpha = spreadAlpha8(s);
        const __m256i isOpaque = _mm256_cmpeq_epi16(alpha, opaque);
        if (_mm256_movemask_epi8(isOpaque) == -1) {
            store8(dst + i, _mm256_blendv_epi8(s, d, top));
            continue;
        }
        // An opaque pixel weighs 256, so it takes the source colour exactly; the top byte weighs 0 and
        // keeps the destination's.
        const __m256i weight = _mm256_sub_epi16(alpha, isOpaque);
        store8(dst + i, blend8(s, d, weight, _mm256_and_si256(weight, greenLane)));
    }
    pixelAlphaSse2(src + i, dst + i, count - i);
}

// Sixteen pixels at a time, the last few of a row under a lane mask, which also keeps the loads from
// touching memory past the row.

using Lanes = __mmask16;
constexpr Lanes AllLanes = 0xffff;

Lanes lanesLeft(const int left) {
    return left >= 16 ? AllLanes : static_cast<Lanes>((1u << left) - 1);
}

// Step over every full group of sixteen pixels, then once over what is left.
template <typename Constants, void (*Step)(const uint32_t*, uint32_t*, Lanes, const Constants&)>
[[gnu::target("avx512bw")]] void eachGroupOf16(const uint32_t* const src, uint32_t* const dst,
                                               const int count, const Constants& constants) {
    int i = 0;
    for (; i + 16 <= count; i += 16)
        Step(src + i, dst + i, AllLanes, constants);
    if (i < count)
        Step(src + i, dst + i, lanesLeft(count - i), constants);
}

[[gnu::target("avx512bw")]] __m512i load16(const uint32_t* at, const Lanes lanes) {
    return _mm512_maskz_loadu_epi32(lanes, at);
}

[[gnu::target("avx512bw")]] void store16(uint32_t* at, const Lanes lanes, const __m512i value) {
    _mm512_mask_storeu_epi32(at, lanes, value);
}

// As blend8 with one weight per 16-bit lane; the top byte of each pixel is the destination's.
[[gnu::target("avx512bw")]] __m512i blend16(const __m512i s, const __m512i d, const __m512i weight) {
    const __m512i evenBytes = _mm512_set1_epi16(0xff);
    const __mmask32 greenLanes = 0x55555555;
    const __m512i evenDiff = _mm512_sub_epi16(_mm512_and_si512(s, evenBytes), _mm512_and_si512(d, evenBytes));
    const __m512i oddDiff = _mm512_sub_epi16(_mm512_srli_epi16(s, 8), _mm512_srli_epi16(d, 8));
    const __m512i even = _mm512_add_epi8(d, _mm512_srli_epi16(_mm512_mullo_epi16(evenDiff, weight), 8));
    const __m512i odd = _mm512_add_epi8(d, _mm512_maskz_mullo_epi16(greenLanes, oddDiff, weight));
    // Bitwise "evenBytes ? even : odd".
    return _mm512_ternarylogic_epi32(evenBytes, even, odd, 0xca);
}

struct Constants16 {
    __m512i weight, key, colour, alphaBits;
};

[[gnu::target("avx512bw")]] Constants16 constants16(const uint32_t alpha, const uint32_t key,
                                                    const uint32_t alphaBits) {
    return {_mm512_set1_epi16(static_cast<short>(alpha)), _mm512_set1_epi32(static_cast<int>(key)),
            _mm512_set1_epi32(ColourBytes), _mm512_set1_epi32(static_cast<int>(alphaBits))};
}

[[gnu::target("avx512bw")]] void keyedCopyStep(const uint32_t* const src, uint32_t* const dst,
                                               const Lanes lanes, const Constants16& c) {
    const __m512i s = load16(src, lanes);
    const Lanes drawn = _mm512_mask_cmpneq_epi32_mask(lanes, s, c.key);
    store16(dst, drawn, _mm512_or_si512(_mm512_and_si512(s, c.colour), c.alphaBits));
}

[[gnu::target("avx512bw")]] void surfaceAlphaStep(const uint32_t* const src, uint32_t* const dst,
                                                  const Lanes lanes, const Constants16& c) {
    const __m512i blended = blend16(load16(src, lanes), load16(dst, lanes), c.weight);
    store16(dst, lanes, _mm512_or_si512(blended, c.alphaBits));
}

[[gnu::target("avx512bw")]] void keyedSurfaceAlphaStep(const uint32_t* const src, uint32_t* const dst,
                                                       const Lanes lanes, const Constants16& c) {
    const __m512i s = load16(src, lanes);
    const Lanes drawn = _mm512_mask_cmpneq_epi32_mask(lanes, s, c.key);
    const __m512i blended = blend16(s, load16(dst, lanes), c.weight);
    store16(dst, drawn, _mm512_or_si512(_mm512_and_si512(blended, c.colour), c.alphaBits));
}

[[gnu::target("avx512bw")]] void pixelAlphaStep(const uint32_t* const src, uint32_t* const dst,
                                                const Lanes lanes, const Constants16& c) {
    const __m512i s = load16(src, lanes);
    // Above the colour bytes means an alpha other than 0.
    if (_mm512_cmpgt_epu32_mask(s, c.colour) == 0)
        return;
    const __m512i d = load16(dst, lanes);
    // Byte 3 of each pixel into bytes 0 and 2, zeros (index bit 7) into bytes 1 and 3.
    const __m512i alphaLanes = _mm512_set4_epi32(static_cast<int>(0xff0fff0f), static_cast<int>(0xff0bff0b),
                                                 static_cast<int>(0xff07ff07), static_cast<int>(0xff03ff03));
    const __m512i alpha = _mm512_shuffle_epi8(s, alphaLanes);
    const __mmask32 isOpaque = _mm512_cmpeq_epi16_mask(alpha, _mm512_set1_epi16(255));
    if (isOpaque == 0xffffffff) {
        // Bitwise "colour ? s : d".
        store16(dst, lanes, _mm512_ternarylogic_epi32(c.colour, s, d, 0xca));
        return;
    }
    // An opaque pixel weighs 256, so it takes the source colour exactly.
    const __m512i weight = _mm512_mask_add_epi16(alpha, isOpaque, alpha, _mm512_set1_epi16(1));
    store16(dst, lanes, blend16(s, d, weight));
}

[[gnu::target("avx512bw")]] void keyedCopyAvx512(const uint32_t* const src, uint32_t* const dst,
                                                 const int count, const uint32_t key,
                                                 const uint32_t alphaBits) {
    eachGroupOf16<Constants16, keyedCopyStep>(src, dst, count, constants16(0, key, alphaBits));
}

[[gnu::target("avx512bw")]] void surfaceAlphaAvx512(const uint32_t* const src, uint32_t* const dst,
                                                    const int count, const uint32_t alpha) {
    eachGroupOf16<Constants16, surfaceAlphaStep>(src, dst, count, constants16(alpha, 0, TopByte));
}

[[gnu::target("avx512bw")]] void keyedSurfaceAlphaAvx512(const uint32_t* const src, uint32_t* const dst,
                                                         const int count, const uint32_t alpha,
                                                         const uint32_t key, const uint32_t alphaBits) {
    eachGroupOf16<Constants16, keyedSurfaceAlphaStep>(src, dst, count, constants16(alpha, key, alphaBits));
}

[[gnu::target("avx512bw")]] void pixelAlphaAvx512(const uint32_t* const src, uint32_t* const dst,
                                                  const int count) {
    eachGroupOf16<Constants16, pixelAlphaStep>(src, dst, count, constants16(0, 0, 0));
}

constexpr RowKernels KernelSets[] = {
    {"plain", keyedCopyPlain, surfaceAlphaPlain, keyedSurfaceAlphaPlain, pixelAlphaPlain},
    {"sse2", keyedCopySse2, surfaceAlphaSse2, keyedSurfaceAlphaSse2, pixelAlphaSse2},
    {"avx2", keyedCopyAvx2, surfaceAlphaAvx2, keyedSurfaceAlphaAvx2, pixelAlphaAvx2},
    {"avx512", keyedCopyAvx512, surfaceAlphaAvx512, keyedSurfaceAlphaAvx512, pixelAlphaAvx512},
};

size_t runnableSetCount() {
    if (!__builtin_cpu_supports("avx2"))
        return 2;
    return __builtin_cpu_supports("avx512bw") ? 4 : 3;
}

#else

constexpr RowKernels KernelSets[] = {
    {"plain", keyedCopyPlain, surfaceAlphaPlain, keyedSurfaceAlphaPlain, pixelAlphaPlain},
};

size_t runnableSetCount() {
    return 1;
}

#endif

} // namespace

std::span<const RowKernels> availableRowKernels() {
    static const size_t count = runnableSetCount();
    return {KernelSets, count};
}

const RowKernels& fastestRowKernels() {
    static const RowKernels& fastest = availableRowKernels().back();
    return fastest;
}
