// The random numbers of one battle: a small generator of our own (PCG32) with our own bounded
// mapping, so a battle replays bit for bit from its seed on every build and platform. Nothing but
// the battle draws from it.
#pragma once

#include <cstdint>

class BattleRandom {
public:
    explicit BattleRandom(std::uint64_t seed = 0) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint32_t next();
    // A uniform whole number in 0..bound-1 (bound at least 1), without modulo bias.
    std::uint32_t below(std::uint32_t bound);
    // The hit calculation's draw: 0..100, both ends included.
    int draw100() { return int(below(101)); }

    // A fresh seed from the operating system's entropy source.
    static std::uint64_t randomSeed();

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 1;
};
