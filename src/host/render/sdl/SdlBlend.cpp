#include "host/render/sdl/SdlBlend.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "host/render/sdl/SdlBlendKernel.h"

namespace host::sdl::blend {

#ifdef CLIENT_BLEND_AVX2
// SdlBlendAvx2.cpp.
void copyAvx2(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int w, int h, const Bytes4& mod,
              Mode mode);
void fillAvx2(std::uint8_t* dst, int dstPitch, int w, int h, const Bytes4& pre, unsigned keep);
#endif

namespace {

// Tells the processor that this thread is waiting on a value (a spin).
inline void pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Waits awake, for at most the given time, until done() holds; false when it did not.
template <class Done>
bool awhileAwake(std::chrono::microseconds most, Done&& done) {
    const auto until = std::chrono::steady_clock::now() + most;
    for (int spins = 0;; ++spins) {
        if (done()) return true;
        pause();
        if (spins % 64 == 63 && std::chrono::steady_clock::now() > until) return false;
    }
}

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

// A blended fill's colour premultiplied by its alpha (its alpha byte blends as 255 would).
Bytes4 premultiplied(const Bytes4& colour) {
    unsigned a = colour[3];
    return {static_cast<std::uint8_t>(div255(colour[0] * a)), static_cast<std::uint8_t>(div255(colour[1] * a)),
            static_cast<std::uint8_t>(div255(colour[2] * a)), static_cast<std::uint8_t>(a)};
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
    const Bytes4 pre = premultiplied(colour);
    const unsigned keep = 255u - colour[3];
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
    fillPortable(dst, dstPitch, w, h, premultiplied(colour), 255u - colour[3]);
}

void mapped(std::uint8_t* dst, int dstPitch, int x, int y, int w, int h, const std::uint8_t* src, int srcPitch,
            const Mapping& m, const Bytes4& mod, Mode mode) {
    if (!dst || !src || w <= 0 || h <= 0 || m.regionW <= 0 || m.regionH <= 0) return;
    const bool modulate = modulates(mod);
    constexpr int kGather = 256;
    std::uint32_t gathered[kGather];
    const double rx0 = m.regionX, ry0 = m.regionY, rx1 = rx0 + m.regionW, ry1 = ry0 + m.regionH;
    // The pixels i of a row whose coordinate c + k i lies in [lo, hi): narrowed from [first, last).
    auto within = [](double c, double k, double lo, double hi, int& first, int& last) {
        if (k == 0) {
            if (!(c >= lo && c < hi)) last = first;
            return;
        }
        double a = (lo - c) / k, b = (hi - c) / k;
        if (a > b) std::swap(a, b);
        // A pixel or so either way: each pixel is still checked below, so that rounding never reads
        // outside the region.
        first = std::max(first, static_cast<int>(std::floor(a)) - 1);
        last = std::min(last, static_cast<int>(std::ceil(b)) + 1);
    };
    for (int row = y; row < y + h; ++row) {
        const double cy = row + 0.5, cx = x + 0.5;
        const double u0 = m.u0 + m.ux * cx + m.uy * cy, v0 = m.v0 + m.vx * cx + m.vy * cy;
        int first = 0, last = w;
        within(u0, m.ux, rx0, rx1, first, last);
        within(v0, m.vx, ry0, ry1, first, last);
        std::uint8_t* d = blend::row(dst, dstPitch, row) + static_cast<std::ptrdiff_t>(x + first) * 4;
        if (mode == Mode::Blend) {
            // The row's texels gathered first (a clear one where the centre falls outside the region,
            // which the blend leaves as it is), then blended by copy() several at a time.
            for (int i0 = first; i0 < last; i0 += kGather) {
                const int n = std::min(kGather, last - i0);
                for (int k = 0; k < n; ++k) {
                    const int i = i0 + k;
                    double u = u0 + m.ux * i, v = v0 + m.vx * i;
                    std::uint32_t texel = 0;
                    if (u >= rx0 && u < rx1 && v >= ry0 && v < ry1)
                        std::memcpy(&texel,
                                    blend::row(src, srcPitch, static_cast<int>(v)) + static_cast<std::ptrdiff_t>(u) * 4,
                                    4);
                    gathered[k] = texel;
                }
                copy(d + static_cast<std::ptrdiff_t>(i0 - first) * 4, dstPitch,
                     reinterpret_cast<const std::uint8_t*>(gathered), 0, n, 1, mod, mode);
            }
            continue;
        }
        for (int i = first; i < last; ++i, d += 4) {
            double u = u0 + m.ux * i, v = v0 + m.vx * i;
            if (!(u >= rx0 && u < rx1 && v >= ry0 && v < ry1)) continue;
            const std::uint8_t* s = blend::row(src, srcPitch, static_cast<int>(v)) + static_cast<std::ptrdiff_t>(u) * 4;
            pixel(d, s, mod, modulate, mode);
        }
    }
}

void Queue::map(std::uint8_t* dst, int dstPitch, int x, int y, int w, int h, const std::uint8_t* src, int srcPitch,
                const Mapping& m, const Bytes4& mod, Mode mode) {
    if (!dst || !src || w <= 0 || h <= 0) return;
    Job j{dst, dstPitch, src, srcPitch, y, w, h, mod, mode};
    j.x = x;
    j.mapped = true;
    j.mapping = m;
    add(j);
}

int Queue::defaultThreads() {
    int n = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(n - 1, 0, 7);
}

Queue::Queue(int threads) {
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

Queue::~Queue() {
    finish();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_.store(true);
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

void Queue::copy(std::uint8_t* dst, int dstPitch, int y, const std::uint8_t* src, int srcPitch, int w, int h,
                 const Bytes4& mod, Mode mode) {
    if (dst && src && w > 0 && h > 0) add({dst, dstPitch, src, srcPitch, y, w, h, mod, mode});
}

void Queue::fill(std::uint8_t* dst, int dstPitch, int y, int w, int h, const Bytes4& colour, Mode mode) {
    if (dst && w > 0 && h > 0) add({dst, dstPitch, nullptr, 0, y, w, h, colour, mode});
}

void Queue::add(const Job& j) {
    filling_.jobs.push_back(j);
    filling_.pixels += static_cast<std::size_t>(j.w) * static_cast<std::size_t>(j.h);
    // Handed over once the helpers are free: the caller never waits for them here.
    if (!threads_.empty() && filling_.pixels >= kBatchPixels && helpersFree()) start();
}

bool Queue::helpersFree() { return !active_ || doneBands_.load(std::memory_order_acquire) == running_.bands; }

bool Queue::helping() const { return active_ && doneBands_.load(std::memory_order_acquire) < running_.bands; }

void Queue::band(int index) {
    const int b0 = running_.top + index * kBandRows, b1 = b0 + kBandRows;
    for (const Job& j : running_.jobs) {
        int r0 = std::max(j.y, b0), r1 = std::min(j.y + j.h, b1);
        if (r0 >= r1) continue;
        if (j.mapped) {
            mapped(j.dst, j.dstPitch, j.x, r0, j.w, r1 - r0, j.src, j.srcPitch, j.mapping, j.mod, j.mode);
            continue;
        }
        std::uint8_t* d = row(j.dst, j.dstPitch, r0 - j.y);
        if (j.src)
            blend::copy(d, j.dstPitch, row(j.src, j.srcPitch, r0 - j.y), j.srcPitch, j.w, r1 - r0, j.mod, j.mode);
        else
            blend::fill(d, j.dstPitch, j.w, r1 - r0, j.mod, j.mode);
    }
}

void Queue::takeBands(std::uint32_t generation) {
    std::uint64_t claim = claim_.load(std::memory_order_acquire);
    for (;;) {
        // A batch over and done (a later one given meanwhile) is left alone: its bands are all taken.
        if (static_cast<std::uint32_t>(claim >> 32) != generation) return;
        const int index = static_cast<int>(claim & 0xffffffffu);
        const int bands = bands_.load(std::memory_order_acquire);
        if (index >= bands) return;
        if (!claim_.compare_exchange_weak(claim, claim + 1, std::memory_order_acq_rel, std::memory_order_acquire))
            continue;
        // The band is this thread's, and its batch stays until every band is done.
        band(index);
        if (doneBands_.fetch_add(1, std::memory_order_acq_rel) + 1 == bands && waiting_.load()) {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_.notify_one();
        }
        claim = claim_.load(std::memory_order_acquire);
    }
}

void Queue::work() {
    std::uint64_t seen = 0;
    for (;;) {
        // A frame hands over several batches in quick succession: a helper waits a short while
        // awake before it sleeps, as waking a sleeping thread costs the giver more than a batch's
        // share of the blending; once the frame is done it sleeps at once.
        auto given = [&] {
            return generation_.load(std::memory_order_acquire) != seen || stop_.load(std::memory_order_acquire);
        };
        if (!awhileAwake(kAwake, [&] { return given() || resting_.load(std::memory_order_acquire); }) || !given()) {
            std::unique_lock<std::mutex> lock(mutex_);
            sleeping_.fetch_add(1);
            wake_.wait(lock, [&] { return stop_.load() || generation_.load() != seen; });
            sleeping_.fetch_sub(1);
        }
        if (stop_.load(std::memory_order_acquire)) return;
        seen = generation_.load(std::memory_order_acquire);
        takeBands(static_cast<std::uint32_t>(seen));
    }
}

void Queue::start() {
    finish();
    if (filling_.jobs.empty()) return;
    std::swap(filling_, running_);
    filling_.jobs.clear();
    filling_.pixels = 0;
    int y0 = running_.jobs.front().y, y1 = y0;
    for (const Job& j : running_.jobs) y0 = std::min(y0, j.y), y1 = std::max(y1, j.y + j.h);
    running_.top = y0;
    running_.bands = (y1 - y0 + kBandRows - 1) / kBandRows;
    if (threads_.empty() || running_.bands < 2 || running_.pixels < kSharedPixels) {
        // Nothing worth sharing: done here and now.
        for (int b = 0; b < running_.bands; ++b) band(b);
        running_.jobs.clear();
        return;
    }
    // The claim moves to this batch before its band count is shown: a helper still in the batch
    // before, holding a claim it read there, then fails to take a band with it; and one that sees the
    // new count sees the new claim too.
    const std::uint64_t generation = generation_.load(std::memory_order_relaxed) + 1;
    claim_.store((generation & 0xffffffffu) << 32, std::memory_order_release);
    doneBands_.store(0, std::memory_order_relaxed);
    bands_.store(running_.bands, std::memory_order_release);
    resting_.store(false, std::memory_order_relaxed);
    active_ = true;
    generation_.store(generation);
    // Only sleeping helpers need waking; the lock orders this with a helper going to sleep.
    if (sleeping_.load() > 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        wake_.notify_all();
    }
}

void Queue::finish() {
    if (!active_) return;
    // The caller takes bands too, then waits for those the helpers are still on: awake a short
    // while, then asleep. A helper that has not come yet holds nothing up.
    takeBands(static_cast<std::uint32_t>(generation_.load(std::memory_order_relaxed)));
    const int bands = running_.bands;
    if (!awhileAwake(kAwake, [&] { return doneBands_.load(std::memory_order_acquire) == bands; })) {
        std::unique_lock<std::mutex> lock(mutex_);
        waiting_.store(true);
        finished_.wait(lock, [&] { return doneBands_.load() == bands; });
        waiting_.store(false);
    }
    active_ = false;
    running_.jobs.clear();
}

void Queue::run() {
    start();
    finish();
}

void Queue::rest() {
    run();
    resting_.store(true, std::memory_order_release);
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
