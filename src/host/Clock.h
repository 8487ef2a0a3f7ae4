// Injectable clocks. Production reads the real clocks; tests install fixed sources and never sleep.
#pragma once

#include <cstdint>
#include <functional>

namespace host::clock {

// Monotonic seconds since an arbitrary start (delayed events, delayed battle messages).
double monotonicSeconds();
void setMonotonicSource(std::function<double()> source);  // empty function restores the real clock

// Processor time of the process in seconds.
double processorSeconds();
void setProcessorSource(std::function<double()> source);

// The time one frame hands to the tick: the seconds since the last frame, at most kMaxFrameStep. A
// frame held up (a font opened, a sheet decoded, the window dragged) would otherwise carry the whole
// stall into one step, and every animation and wait under way would skip that much of itself.
inline constexpr double kMaxFrameStep = 0.1;
float frameStep(double now, double last);

// Wall clock, Unix seconds.
std::int64_t wallSeconds();
void setWallSource(std::function<std::int64_t()> source);

// A hand-driven clock for tests: one value shared by the monotonic and processor clocks.
class ManualClock {
public:
    ManualClock();
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    void advance(double seconds) { now_ += seconds; }
    double now() const { return now_; }

private:
    double now_ = 1000.0;
};

}  // namespace host::clock
