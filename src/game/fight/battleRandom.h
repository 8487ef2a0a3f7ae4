// The random numbers of one battle: a small generator of our own (PCG32) with our own bounded
// mapping, so a battle replays bit for bit from its seed on every build and platform. Nothing but
// the battle draws from it.
#pragma once

#include <cstdint>

class BattleRandom {
public:
    explicit BattleRandom(std::uint64_t seed = 0) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint32_t next() {
        std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + inc_;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // A uniform whole number in 0..bound-1 (bound at least 1), without modulo bias. Inline, so that
    // a constant bound (the hit draw's) folds.
    std::uint32_t below(std::uint32_t bound) {
        if (bound <= 1) return 0;
        // Values below the threshold would make the lower results more likely: draw again.
        std::uint32_t threshold = (0u - bound) % bound;
        for (;;) {
            std::uint32_t r = next();
            if (r >= threshold) return r % bound;
        }
    }
    // The hit calculation's draw: 0..100, both ends included.
    int draw100() { return int(below(101)); }

    // A fresh seed from the operating system's entropy source.
    static std::uint64_t randomSeed();

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 1;
};
