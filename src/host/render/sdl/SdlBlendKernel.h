// The loops of SdlBlend.cpp, written once over a vector of pixels and compiled twice: for the
// processor's baseline in SdlBlend.cpp and for AVX2 in SdlBlendAvx2.cpp. Everything here has
// internal linkage, so the two compilations never stand in for each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host/render/sdl/SdlBlend.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace host::sdl::blend {
namespace {

// x / 255 rounded down, exact for every x up to 65534 (products of two bytes reach 65025).
inline unsigned div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

inline bool modulates(const Bytes4& mod) { return (mod[0] & mod[1] & mod[2] & mod[3]) != 255; }

// One pixel by the formulas of SdlBlend.h. The alpha byte blends as a colour byte whose source
// value is 255.
inline void pixel(std::uint8_t* d, const std::uint8_t* s, const Bytes4& mod, bool modulate, Mode mode) {
    unsigned c[4] = {s[0], s[1], s[2], s[3]};
    if (modulate)
        for (int i = 0; i < 4; ++i) c[i] = div255(c[i] * mod[i]);
    if (mode == Mode::Replace) {
        for (int i = 0; i < 4; ++i) d[i] = static_cast<std::uint8_t>(c[i]);
        return;
    }
    unsigned a = c[3], keep = 255 - a;
    if (!modulate) {
        if (a == 0) return;
        if (a == 255) {
            std::memcpy(d, s, 4);
            return;
        }
        for (int i = 0; i < 3; ++i) d[i] = static_cast<std::uint8_t>(((c[i] * a) >> 8) + ((keep * d[i]) >> 8));
        d[3] = static_cast<std::uint8_t>(((255 * a) >> 8) + ((keep * d[3]) >> 8));
        return;
    }
    for (int i = 0; i < 3; ++i) d[i] = static_cast<std::uint8_t>(div255(c[i] * a) + div255(keep * d[i]));
    d[3] = static_cast<std::uint8_t>(a + div255(keep * d[3]));
}

// A blended fill of one pixel; pre is the colour premultiplied by its alpha, keep 255 - alpha.
inline void fillPixel(std::uint8_t* d, const Bytes4& pre, unsigned keep) {
    for (int i = 0; i < 4; ++i) d[i] = static_cast<std::uint8_t>(pre[i] + div255(keep * d[i]));
}

inline std::uint8_t* row(std::uint8_t* p, int pitch, int y) { return p + static_cast<std::ptrdiff_t>(y) * pitch; }
inline const std::uint8_t* row(const std::uint8_t* p, int pitch, int y) {
    return p + static_cast<std::ptrdiff_t>(y) * pitch;
}

// The alpha bytes of n pixels: 0 all zero, 2 all 255, 1 mixed.
inline int alphaKind(const std::uint8_t* s, int n) {
    constexpr std::uint64_t kAlphaBytes = 0xff000000ff000000ull;
    std::uint64_t any = 0, all = ~std::uint64_t(0);
    for (int i = 0; i < n / 2; ++i) {
        std::uint64_t v;
        std::memcpy(&v, s + 8 * i, 8);
        any |= v;
        all &= v;
    }
    if ((any & kAlphaBytes) == 0) return 0;
    return (all & kAlphaBytes) == kAlphaBytes ? 2 : 1;
}

// The loops over rows, pixels in groups of I::kPixels; I holds the vector operations on 16-bit
// lanes (two pixels' four bytes to each 128 bits).
template <class I>
void copyRows(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int w, int h, const Bytes4& mod,
              Mode mode) {
    using V = typename I::V;
    constexpr int n = I::kPixels;
    const bool modulate = modulates(mod);
    const V zero = I::zero(), full = I::set4(255, 255, 255, 255), m = I::set4(mod[0], mod[1], mod[2], mod[3]);
    // Where the colour lanes take the source alpha, the alpha lane takes 255.
    const V colourLanes = I::set4(0xffff, 0xffff, 0xffff, 0), alpha255 = I::set4(0, 0, 0, 255);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* d = row(dst, dstPitch, y);
        const std::uint8_t* s = row(src, srcPitch, y);
        if (mode == Mode::Replace && !modulate) {
            std::memcpy(d, s, static_cast<std::size_t>(w) * 4);
            continue;
        }
        int x = 0;
        for (; x + n <= w; x += n, d += 4 * n, s += 4 * n) {
            if (mode == Mode::Blend) {
                int kind = alphaKind(s, n);
                if (kind == 0) continue;  // clear, also once modulated: the target stays
                if (kind == 2 && !modulate) {
                    std::memcpy(d, s, 4 * n);
                    continue;
                }
            }
            V sb = I::load(s);
            V lo = I::widenLow(sb, zero), hi = I::widenHigh(sb, zero);
            if (modulate) lo = I::div255(I::mul(lo, m)), hi = I::div255(I::mul(hi, m));
            if (mode == Mode::Blend) {
                V db = I::load(d);
                V dlo = I::widenLow(db, zero), dhi = I::widenHigh(db, zero);
                auto blendHalf = [&](V sv, V dv) {
                    V a = I::alpha(sv);
                    V factor = I::bitOr(I::bitAnd(a, colourLanes), alpha255);
                    V keep = I::sub(full, a);
                    if (modulate) return I::add(I::div255(I::mul(sv, factor)), I::div255(I::mul(keep, dv)));
                    // Unmodulated, SDL divides by 256 and takes opaque and clear pixels as they are.
                    V mixed = I::add(I::shr8(I::mul(sv, factor)), I::shr8(I::mul(keep, dv)));
                    V opaque = I::equal(a, full), clear = I::equal(a, zero);
                    return I::bitOr(I::bitOr(I::bitAnd(sv, opaque), I::bitAnd(dv, clear)),
                                    I::bitAndNot(I::bitOr(opaque, clear), mixed));
                };
                lo = blendHalf(lo, dlo);
                hi = blendHalf(hi, dhi);
            }
            I::store(d, I::narrow(lo, hi));
        }
        for (; x < w; ++x, d += 4, s += 4) pixel(d, s, mod, modulate, mode);
    }
}

template <class I>
void fillRows(std::uint8_t* dst, int dstPitch, int w, int h, const Bytes4& pre, unsigned keep) {
    using V = typename I::V;
    constexpr int n = I::kPixels;
    const V zero = I::zero(), p = I::set4(pre[0], pre[1], pre[2], pre[3]), k = I::set4(keep, keep, keep, keep);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* d = row(dst, dstPitch, y);
        int x = 0;
        for (; x + n <= w; x += n, d += 4 * n) {
            V db = I::load(d);
            V lo = I::add(p, I::div255(I::mul(k, I::widenLow(db, zero))));
            V hi = I::add(p, I::div255(I::mul(k, I::widenHigh(db, zero))));
            I::store(d, I::narrow(lo, hi));
        }
        for (; x < w; ++x, d += 4) fillPixel(d, pre, keep);
    }
}

#if defined(__SSE2__)
// 128-bit vectors: four pixels, or two widened.
struct Sse2 {
    using V = __m128i;
    static constexpr int kPixels = 4;
    static V zero() { return _mm_setzero_si128(); }
    static V set4(unsigned a, unsigned b, unsigned c, unsigned d) {
        return _mm_setr_epi16(short(a), short(b), short(c), short(d), short(a), short(b), short(c), short(d));
    }
    static V load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
    static void store(std::uint8_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
    static V widenLow(V v, V z) { return _mm_unpacklo_epi8(v, z); }
    static V widenHigh(V v, V z) { return _mm_unpackhi_epi8(v, z); }
    static V narrow(V lo, V hi) { return _mm_packus_epi16(lo, hi); }
    static V mul(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V add(V a, V b) { return _mm_add_epi16(a, b); }
    static V sub(V a, V b) { return _mm_sub_epi16(a, b); }
    static V shr8(V a) { return _mm_srli_epi16(a, 8); }
    static V div255(V x) { return shr8(add(add(x, _mm_set1_epi16(1)), shr8(x))); }
    static V bitAnd(V a, V b) { return _mm_and_si128(a, b); }
    static V bitOr(V a, V b) { return _mm_or_si128(a, b); }
    static V bitAndNot(V mask, V b) { return _mm_andnot_si128(mask, b); }
    static V equal(V a, V b) { return _mm_cmpeq_epi16(a, b); }
    static V alpha(V v) {
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    }
};
#endif

#if defined(__AVX2__)
// 256-bit vectors: eight pixels, or four widened. The widening and narrowing work within each
// 128-bit half, so pixels come back in their order.
struct Avx2 {
    using V = __m256i;
    static constexpr int kPixels = 8;
    static V zero() { return _mm256_setzero_si256(); }
    static V set4(unsigned a, unsigned b, unsigned c, unsigned d) {
        return _mm256_setr_epi16(short(a), short(b), short(c), short(d), short(a), short(b), short(c), short(d),
                                 short(a), short(b), short(c), short(d), short(a), short(b), short(c), short(d));
    }
    static V load(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
    static void store(std::uint8_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
    static V widenLow(V v, V z) { return _mm256_unpacklo_epi8(v, z); }
    static V widenHigh(V v, V z) { return _mm256_unpackhi_epi8(v, z); }
    static V narrow(V lo, V hi) { return _mm256_packus_epi16(lo, hi); }
    static V mul(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V add(V a, V b) { return _mm256_add_epi16(a, b); }
    static V sub(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V shr8(V a) { return _mm256_srli_epi16(a, 8); }
    static V div255(V x) { return shr8(add(add(x, _mm256_set1_epi16(1)), shr8(x))); }
    static V bitAnd(V a, V b) { return _mm256_and_si256(a, b); }
    static V bitOr(V a, V b) { return _mm256_or_si256(a, b); }
    static V bitAndNot(V mask, V b) { return _mm256_andnot_si256(mask, b); }
    static V equal(V a, V b) { return _mm256_cmpeq_epi16(a, b); }
    static V alpha(V v) {
        return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    }
};
#endif

}  // namespace
}  // namespace host::sdl::blend
