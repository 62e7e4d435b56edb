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

[[gnu::target("avx2")]] __m256i load8(const uint32_t* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

[[gnu::target("avx2")]] void store8(uint32_t* at, const __m256i value) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), value);
}

[[gnu::target("avx2")]] __m256i blendLanes8(const __m256i s, const __m256i d, const __m256i doubleWeight) {
    return _mm256_add_epi16(d,
                            _mm256_mulhi_epi16(_mm256_slli_epi16(_mm256_sub_epi16(s, d), 7), doubleWeight));
}

[[gnu::target("avx2")]] __m256i blend8(const __m256i s, const __m256i d, const __m256i evenWeight,
                                       const __m256i oddWeight) {
    const __m256i evenBytes = _mm256_set1_epi16(0xff);
    const __m256i even =
        blendLanes8(_mm256_and_si256(s, evenBytes), _mm256_and_si256(d, evenBytes), evenWeight);
    const __m256i odd = blendLanes8(_mm256_srli_epi16(s, 8), _mm256_srli_epi16(d, 8), oddWeight);
    return _mm256_or_si256(even, _mm256_slli_epi16(odd, 8));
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
    const __m256i weight = _mm256_set1_epi16(static_cast<short>(alpha * 2));
    const __m256i top = _mm256_set1_epi32(static_cast<int>(TopByte));
    int i = 0;
    for (; i + 8 <= count; i += 8)
        store8(dst + i, _mm256_or_si256(blend8(load8(src + i), load8(dst + i), weight, weight), top));
    surfaceAlphaSse2(src + i, dst + i, count - i, alpha);
}

[[gnu::target("avx2")]] void keyedSurfaceAlphaAvx2(const uint32_t* const src, uint32_t* const dst,
                                                   const int count, const uint32_t alpha, const uint32_t key,
                                                   const uint32_t alphaBits) {
    const __m256i weight = _mm256_set1_epi16(static_cast<short>(alpha * 2));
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
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi32(255);
    const __m256i colour = _mm256_set1_epi32(ColourBytes);
    const __m256i top = _mm256_set1_epi32(static_cast<int>(TopByte));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = load8(src + i);
        const __m256i alpha = _mm256_srli_epi32(s, 24);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1)
            continue;
        const __m256i d = load8(dst + i);
        const __m256i isOpaque = _mm256_cmpeq_epi32(alpha, opaque);
        if (_mm256_movemask_epi8(isOpaque) == -1) {
            store8(dst + i, _mm256_or_si256(_mm256_and_si256(s, colour), _mm256_and_si256(d, top)));
            continue;
        }
        const __m256i weight = _mm256_sub_epi32(alpha, isOpaque);
        const __m256i middle = _mm256_slli_epi32(weight, 1);
        store8(dst + i, blend8(s, d, _mm256_or_si256(middle, _mm256_slli_epi32(middle, 16)), middle));
    }
    pixelAlphaSse2(src + i, dst + i, count - i);
}

constexpr RowKernels KernelSets[] = {
    {"plain", keyedCopyPlain, surfaceAlphaPlain, keyedSurfaceAlphaPlain, pixelAlphaPlain},
    {"sse2", keyedCopySse2, surfaceAlphaSse2, keyedSurfaceAlphaSse2, pixelAlphaSse2},
    {"avx2", keyedCopyAvx2, surfaceAlphaAvx2, keyedSurfaceAlphaAvx2, pixelAlphaAvx2},
};

size_t runnableSetCount() {
    return __builtin_cpu_supports("avx2") ? 3 : 2;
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
