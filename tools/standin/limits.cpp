/*
 * Admits or refuses attempts per key by adding those still running to the counted ones left in the
 * window. Callers pair begin() with end(), or use take() for both; the mutex guards the map.
 */
#include "standin/limits.h"

namespace standin {

namespace {
// Keys beyond this many make the next attempt drop the keys with nothing left in their window.
constexpr std::size_t kPruneAbove = 4096;
}  // namespace

AttemptLimiter::AttemptLimiter(int limit, std::int64_t windowSeconds) : limit_(limit), window_(windowSeconds) {}

// With a window of 60, a time of 100 drops out once now reaches 160.
void AttemptLimiter::expire(Entry& e, std::int64_t now) const {
    while (!e.times.empty() && e.times.front() <= now - window_) e.times.pop_front();
}

void AttemptLimiter::prune(std::int64_t now) {
    if (entries_.size() <= kPruneAbove) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        expire(it->second, now);
        // A running attempt keeps its entry, or end() would lose the place it has to give back.
        it = it->second.times.empty() && it->second.running == 0 ? entries_.erase(it) : std::next(it);
    }
}

bool AttemptLimiter::begin(const std::string& key, std::int64_t now) {
    std::lock_guard lock(mutex_);
    prune(now);
    Entry& e = entries_[key];
    expire(e, now);
    if (int(e.times.size()) + e.running >= limit_) return false;
    ++e.running;
    return true;
}

void AttemptLimiter::end(const std::string& key, bool counted, std::int64_t now) {
    std::lock_guard lock(mutex_);
    Entry& e = entries_[key];
    if (e.running > 0) --e.running;
    if (counted) e.times.push_back(now);
}

// Takes no lock itself: begin() and end() each lock the mutex, which is not recursive.
bool AttemptLimiter::take(const std::string& key, std::int64_t now) {
    if (!begin(key, now)) return false;
    end(key, true, now);
    return true;
}

}  // namespace standin
