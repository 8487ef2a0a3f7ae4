#include "game/fight/battleRandom.h"

#include <random>

void BattleRandom::reseed(std::uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    next();
    state_ += seed ^ 0x853c49e6748fea9bULL;
    next();
}

std::uint32_t BattleRandom::next() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::uint32_t BattleRandom::below(std::uint32_t bound) {
    if (bound <= 1) return 0;
    // Values below the threshold would make the lower results more likely: draw again.
    std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        std::uint32_t r = next();
        if (r >= threshold) return r % bound;
    }
}

std::uint64_t BattleRandom::randomSeed() {
    std::random_device rd;
    return (std::uint64_t(rd()) << 32) ^ rd();
}
