/*
 * Answers each time query from an installed source if there is one, and from the system clock
 * otherwise. The sources are function-local statics, one per clock, shared by the whole process.
 * An empty function tests false, which is how clearing a source brings the system clock back.
 */
#include "host/Clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace host::clock {
namespace {
std::function<double()>& monotonic() {
    static std::function<double()> f;
    return f;
}
std::function<double()>& processor() {
    static std::function<double()> f;
    return f;
}
std::function<std::int64_t()>& wall() {
    static std::function<std::int64_t()> f;
    return f;
}
}  // namespace

// A stall of 2.5 s gives 0.1, and a now earlier than last gives 0 instead of a negative step.
float frameStep(double now, double last) { return static_cast<float>(std::clamp(now - last, 0.0, kMaxFrameStep)); }

double monotonicSeconds() {
    if (monotonic()) return monotonic()();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
void setMonotonicSource(std::function<double()> source) { monotonic() = std::move(source); }

double processorSeconds() {
    if (processor()) return processor()();
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}
void setProcessorSource(std::function<double()> source) { processor() = std::move(source); }

std::int64_t wallSeconds() {
    if (wall()) return wall()();
    return static_cast<std::int64_t>(std::time(nullptr));
}
void setWallSource(std::function<std::int64_t()> source) { wall() = std::move(source); }

ManualClock::ManualClock() {
    // Both lambdas hold this, so the destructor must empty the two sources before now_ goes away.
    setMonotonicSource([this] { return now_; });
    setProcessorSource([this] { return now_; });
}
ManualClock::~ManualClock() {
    setMonotonicSource({});
    setProcessorSource({});
}

}  // namespace host::clock
