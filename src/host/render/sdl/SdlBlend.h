// Copies and fills of 32-bit pixels written straight into a surface, for the software renderer: SDL's
// own blitters blend one pixel at a time (3 to 15 ns a pixel with a colour or alpha modulation),
// these several pixels at a time, skipping transparent runs and copying opaque ones.
// The arithmetic is SDL's own, so a picture drawn here and one drawn by SDL agree to the last bit
// (divisions round down):
//   modulated source  s' = s * mod / 255 (each channel, alpha with the alpha modulation)
//   blend             d  = s'c * s'a / 255 + (255 - s'a) * d / 255
//   blend, unmodulated   = sc * sa / 256 + (255 - sa) * d / 256; sa 255 takes s, sa 0 keeps d
//   fill, blended        = c * a / 255 + (255 - a) * d / 255
//   replace           d  = s'
// Pixels are four bytes with the alpha byte (or the unused one) last in memory; the colour bytes of
// source and target lie in the same order, so the modulation is given in that order too.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace host::sdl::blend {

enum class Mode { Replace, Blend };

// A modulation or fill colour in the pixels' byte order: three colour bytes, then alpha.
using Bytes4 = std::array<std::uint8_t, 4>;

// Draws a w x h block of source pixels onto the target's block of the same size. Rows are pitch
// bytes apart in each.
void copy(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int w, int h, const Bytes4& mod,
          Mode mode);
// Fills a w x h block of the target with one colour (its alpha byte is the blend's alpha).
void fill(std::uint8_t* dst, int dstPitch, int w, int h, const Bytes4& colour, Mode mode);

// The same one pixel at a time, without vectors: the reference the vector paths are tested against
// (and what copy() and fill() do on a processor without them).
void copyOnePixelAtATime(std::uint8_t* dst, int dstPitch, const std::uint8_t* src, int srcPitch, int w, int h,
                         const Bytes4& mod, Mode mode);
void fillOnePixelAtATime(std::uint8_t* dst, int dstPitch, int w, int h, const Bytes4& colour);

// A source region drawn through an affine map (turned, stretched, mirrored): the target pixel whose
// centre is (X, Y) shows the texel (u, v) = (u0 + ux X + uy Y, v0 + vx X + vy Y) when that lies in
// the region, blended as copy() blends; the nearest texel, no filtering.
struct Mapping {
    double u0, ux, uy, v0, vx, vy;
    int regionX, regionY, regionW, regionH;  // texels of the source
};
// Over the target's block of w x h pixels whose corner is the target pixel (x, y): dst points at
// the target's pixel (0, 0), src at the source's texel (0, 0).
void mapped(std::uint8_t* dst, int dstPitch, int x, int y, int w, int h, const std::uint8_t* src, int srcPitch,
            const Mapping& m, const Bytes4& mod, Mode mode);

// Copies and fills into the rows of one target, held and carried out together by several threads,
// each taking bands of rows in turn: every pixel still sees its blends in the order given. Once
// enough is held, the helpers start on it while more is being given (the next batch waits for it).
// The caller takes bands too, and waits only for bands a helper has taken, never for a helper that
// has not come (on a busy machine it may not be running). A batch too small to be worth sharing is
// carried out by the caller alone. Between batches a
// helper stays awake a short while before it sleeps, as a frame's batches follow each other closely
// and waking a sleeping thread costs more than its share of a batch; once the frame is done
// (rest()), they sleep at once, so that a window between frames takes no processor time.
class Queue {
public:
    // threads: helpers besides the calling thread (0: all on the caller).
    explicit Queue(int threads = defaultThreads());
    ~Queue();
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    // As copy() and fill(), onto rows y .. y + h of the target whose row y starts at dst.
    void copy(std::uint8_t* dst, int dstPitch, int y, const std::uint8_t* src, int srcPitch, int w, int h,
              const Bytes4& mod, Mode mode);
    void fill(std::uint8_t* dst, int dstPitch, int y, int w, int h, const Bytes4& colour, Mode mode);
    // As mapped(), dst at the target's pixel (0, 0).
    void map(std::uint8_t* dst, int dstPitch, int x, int y, int w, int h, const std::uint8_t* src, int srcPitch,
             const Mapping& m, const Bytes4& mod, Mode mode);
    // Carries out everything held, and returns when it is done.
    void run();
    // Carries out everything held; the helpers then sleep until more is given.
    void rest();
    bool empty() const { return filling_.jobs.empty() && !active_; }
    // Whether a batch handed to the helpers is not yet done (what it blends from must stay).
    bool helping() const;
    // Processors less one, at most seven: more add little but wake-ups.
    static int defaultThreads();
    // Pixels held before the helpers, once free, start on them.
    static constexpr std::size_t kBatchPixels = 128 * 1024;
    // Fewer pixels than this are blended by the caller alone: sharing them costs more than it saves.
    static constexpr std::size_t kSharedPixels = 24 * 1024;

private:
    struct Job {
        std::uint8_t* dst;  // the block's corner; for a mapping the target's pixel (0, 0)
        int dstPitch;
        const std::uint8_t* src;  // null for a fill
        int srcPitch;
        int y, w, h;
        Bytes4 mod;
        Mode mode;
        int x = 0;  // a mapping's block corner
        bool mapped = false;
        Mapping mapping{};
    };
    struct Batch {
        std::vector<Job> jobs;
        std::size_t pixels = 0;
        int top = 0, bands = 0;
    };
    void add(const Job& j);
    // Hands what is held to the helpers (after the batch before it is done); returns at once.
    void start();
    void finish();  // waits for the batch the helpers have
    bool helpersFree();
    void band(int index);
    // Blends bands of the batch of this generation, one at a time, until none is left to take.
    void takeBands(std::uint32_t generation);
    void work();

    Batch filling_, running_;
    bool active_ = false;  // the helpers have running_
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::atomic<std::uint64_t> generation_{0};  // of the batch handed over last
    // The batch's generation (high half) and its next band to take (low half), taken together, so
    // that a helper coming late to a batch over and done takes nothing of the next one by mistake.
    std::atomic<std::uint64_t> claim_{0};
    std::atomic<int> bands_{0};         // of the batch handed over last
    std::atomic<int> doneBands_{0};     // of those, blended
    std::atomic<int> sleeping_{0};      // helpers asleep on wake_
    std::atomic<bool> waiting_{false};  // the caller asleep on finished_
    std::atomic<bool> stop_{false};
    std::atomic<bool> resting_{true};  // no batch is expected soon: helpers sleep rather than wait awake
    // How long a helper or the caller waits awake before it sleeps.
    static constexpr std::chrono::microseconds kAwake{200};
    static constexpr int kBandRows = 16;
};

// The code path copy() and fill() take: "avx2", "sse2" or "portable", the fastest this processor has
// unless usePath() chose another it has (tests compare them); false when it has not that one.
const char* path();
bool usePath(const std::string& name);

}  // namespace host::sdl::blend
