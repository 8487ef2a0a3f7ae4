/*
 * Seeds the battle's generator repeatably from a given number, and supplies fresh seeds.
 */
#include "game/fight/battleRandom.h"

#include <random>

void BattleRandom::reseed(std::uint64_t seed) {
    state_ = 0;
    // The increment must stay odd for the generator's full period.
    inc_ = (seed << 1u) | 1u;
    next();
    state_ += seed ^ 0x853c49e6748fea9bULL;
    next();
}

std::uint64_t BattleRandom::randomSeed() {
    std::random_device rd;
    return (std::uint64_t(rd()) << 32) ^ rd();
}
