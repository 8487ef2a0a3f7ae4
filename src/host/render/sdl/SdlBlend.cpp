#include "host/render/sdl/SdlBlend.h"

#include <algorithm>

#include "host/render/sdl/SdlBlendKernel.h"

namespace host::sdl::blend {

#ifdef CLIENT_BLEND_AVX2
// SdlBlendAvx2.cpp.
void copyAvx2(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int w, int h, const Bytes4& mod,
              Mode mode);
void fillAvx2(std::uint8_t* dst, int dstPitch, int w, int h, const Bytes4& pre, unsigned keep);
#endif

namespace {

enum class Path { Portable, Sse2, Avx2 };

bool available(Path p) {
    switch (p) {
        case Path::Portable: return true;
#if defined(__SSE2__)
        case Path::Sse2: return true;
#endif
#ifdef CLIENT_BLEND_AVX2
        case Path::Avx2: return __builtin_cpu_supports("avx2");
#endif
        default: return false;
    }
}

Path& current() {
    static Path p = available(Path::Avx2) ? Path::Avx2 : available(Path::Sse2) ? Path::Sse2 : Path::Portable;
    return p;
}

// Without vectors: one pixel at a time.
void copyPortable(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int w, int h,
                  const Bytes4& mod, Mode mode) {
    const bool modulate = modulates(mod);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* d = row(dst, dstPitch, y);
        const std::uint8_t* s = row(src, srcPitch, y);
        for (int x = 0; x < w; ++x, d += 4, s += 4) pixel(d, s, mod, modulate, mode);
    }
}

void fillPortable(std::uint8_t* dst, int dstPitch, int w, int h, const Bytes4& pre, unsigned keep) {
    for (int y = 0; y < h; ++y) {
        std::uint8_t* d = row(dst, dstPitch, y);
        for (int x = 0; x < w; ++x, d += 4) fillPixel(d, pre, keep);
    }
}

}  // namespace

void copy(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int w, int h, const Bytes4& mod,
          Mode mode) {
    if (!dst || !src || w <= 0 || h <= 0) return;
    switch (current()) {
#ifdef CLIENT_BLEND_AVX2
        case Path::Avx2: return copyAvx2(dst, dstPitch, src, srcPitch, w, h, mod, mode);
#endif
#if defined(__SSE2__)
        case Path::Sse2: return copyRows<Sse2>(dst, dstPitch, src, srcPitch, w, h, mod, mode);
#endif
        default: return copyPortable(dst, dstPitch, src, srcPitch, w, h, mod, mode);
    }
}

void fill(std::uint8_t* dst, int dstPitch, int w, int h, const Bytes4& colour, Mode mode) {
    if (!dst || w <= 0 || h <= 0) return;
    if (mode == Mode::Replace) {
        // The first row word by word (pixels are whole 32-bit words of a surface's rows), the others
        // copied from it.
        std::uint32_t word;
        std::memcpy(&word, colour.data(), 4);
        std::fill_n(reinterpret_cast<std::uint32_t*>(dst), w, word);
        for (int y = 1; y < h; ++y) std::memcpy(row(dst, dstPitch, y), dst, static_cast<std::size_t>(w) * 4);
        return;
    }
    // The colour premultiplied once (its alpha byte blends as 255 would).
    unsigned a = colour[3], keep = 255 - a;
    const Bytes4 pre = {static_cast<std::uint8_t>(div255(colour[0] * a)),
                        static_cast<std::uint8_t>(div255(colour[1] * a)),
                        static_cast<std::uint8_t>(div255(colour[2] * a)), static_cast<std::uint8_t>(a)};
    switch (current()) {
#ifdef CLIENT_BLEND_AVX2
        case Path::Avx2: return fillAvx2(dst, dstPitch, w, h, pre, keep);
#endif
#if defined(__SSE2__)
        case Path::Sse2: return fillRows<Sse2>(dst, dstPitch, w, h, pre, keep);
#endif
        default: return fillPortable(dst, dstPitch, w, h, pre, keep);
    }
}

void copyOnePixelAtATime(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int w, int h,
                         const Bytes4& mod, Mode mode) {
    if (!dst || !src || w <= 0 || h <= 0) return;
    copyPortable(dst, dstPitch, src, srcPitch, w, h, mod, mode);
}

void fillOnePixelAtATime(std::uint8_t* dst, int dstPitch, int w, int h, const Bytes4& colour) {
    if (!dst || w <= 0 || h <= 0) return;
    unsigned a = colour[3];
    const Bytes4 pre = {static_cast<std::uint8_t>(div255(colour[0] * a)),
                        static_cast<std::uint8_t>(div255(colour[1] * a)),
                        static_cast<std::uint8_t>(div255(colour[2] * a)), static_cast<std::uint8_t>(a)};
    fillPortable(dst, dstPitch, w, h, pre, 255 - a);
}

namespace {
const char* const kPathNames[] = {"portable", "sse2", "avx2"};
}  // namespace

const char* path() { return kPathNames[static_cast<int>(current())]; }

bool usePath(const std::string& name) {
    for (int i = 0; i < 3; ++i)
        if (name == kPathNames[i] && available(static_cast<Path>(i))) {
            current() = static_cast<Path>(i);
            return true;
        }
    return false;
}

}  // namespace host::sdl::blend
