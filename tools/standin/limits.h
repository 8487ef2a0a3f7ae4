// Attempts counted per key (an account name, a source address) over a sliding window of time, for
// the limits of the account service: failed logins, guest creations.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace standin {

class AttemptLimiter {
public:
    // At most `limit` counted attempts per key within `windowSeconds`.
    AttemptLimiter(int limit, std::int64_t windowSeconds);

    // Reserves a place for an attempt of `key`: false when the key's counted attempts within the
    // window and the attempts still under way reach the limit. An admitted attempt ends with end().
    bool begin(const std::string& key, std::int64_t now);
    // Ends an attempt begun; a counted one (a failure) holds its place for the window.
    void end(const std::string& key, bool counted, std::int64_t now);
    // begin() and a counted end() at once: false, and nothing counted, when the limit is reached.
    bool take(const std::string& key, std::int64_t now);

private:
    struct Entry {
        std::deque<std::int64_t> times;  // of the counted attempts, oldest first
        int running = 0;
    };
    void expire(Entry& e, std::int64_t now) const;
    void prune(std::int64_t now);

    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
    int limit_;
    std::int64_t window_;
};

}  // namespace standin
