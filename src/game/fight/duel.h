// The duel simulator's loop: two fighters given by their seven numbers strike in turn, the left one
// first, with the battle's hit roll in a simpler form (factors given, a critical hit doubles, nothing
// rounded), a given number of times; each duel's winner and totals and a tally of wins go to the
// cookie file in one write at the end.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/common/cookie.h"

class BattleRandom;

namespace duel {

// Caps that keep a run finite and its cookie file small.
inline constexpr int kMaxDuels = 1000;
inline constexpr int kMaxStrikes = 10000;

struct Fighter {
    double hp = 0, attack = 0, defence = 0, speed = 0, accurate = 0, miss = 0, crit = 0;
};

struct Setup {
    Fighter left, right;
    double missFactor = 0, critFactor = 0;
    int duels = 0;
};

struct Result {
    int index = 0;  // from 1
    bool rightWon = false;
    double leftHurt = 0, rightHurt = 0;  // damage dealt by each side
    double leftHp = 0, rightHp = 0;
};

struct Run {
    std::vector<Result> duels;  // the decided ones, in order
    int leftWins = 0, rightWins = 0;
    int stopped = 0;  // duels that could not end: no harm possible, or the strike cap reached
};

// The seventeen boxes' texts in tag order (1..7 left, 8..14 right, 15 miss factor, 16 critical
// factor, 17 duels). Every box but the two speeds must hold a finite number of at least 0; none
// otherwise. More duels than kMaxDuels are cut to it.
std::optional<Setup> parseBoxes(const std::array<std::string, 17>& boxes);

// The duel's hit roll of attacker a on defender d with a draw 0..100.
double countTestFightData(const Fighter& a, const Fighter& d, double missFactor, double critFactor, int draw);

Run runDuels(const Setup& setup, BattleRandom& rng);

// The cookie entries of a run: one per decided duel, then the tally.
std::vector<tool::CookieEntry> cookieEntries(const Run& run);

// Runs the duels and writes their entries to the cookie file in one write; false when the boxes do
// not hold a run (nothing is written then) or the file could not be written.
bool PrintResult(const std::array<std::string, 17>& boxes, BattleRandom& rng);

}  // namespace duel
