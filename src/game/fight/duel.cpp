/*
 * Turns seventeen box texts into a setup, plays its duels with draws from the caller's generator
 * and renders the outcome as cookie entries. PrintResult chains the steps: parseBoxes, runDuels,
 * cookieEntries, then the write. No state is kept here between calls; only the generator advances,
 * so equal boxes and an equal generator state give the same run.
 */
#include "game/fight/duel.h"

#include <algorithm>
#include <cmath>

#include "game/common/cookie.h"
#include "game/common/log.h"
#include "game/data/Cell.h"
#include "game/fight/battleRandom.h"
#include "game/fight/hitCalculation.h"

namespace duel {
namespace {

std::optional<double> number(const std::string& text) {
    auto v = tables::Cell(text).toNumber();
    if (!v || !std::isfinite(*v) || *v < 0) return std::nullopt;
    return v;
}

// Whether the attacker can ever lower the defender's hit points: a draw of 0 is always critical.
bool canHarm(const Fighter& a, const Fighter& d) { return fightHit::plainDamage(a.attack, d.defence) > 0; }

}  // namespace

std::optional<Setup> parseBoxes(const std::array<std::string, 17>& boxes) {
    std::array<double, 17> v{};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // An unreadable or negative speed becomes 0 instead of failing the parse, as no strike
        // reads it.
        bool speed = i == 3 || i == 10;
        auto n = number(boxes[i]);
        if (!n && !speed) {
            Log::warn("duel: box does not hold a number of at least 0", int(i + 1));
            return std::nullopt;
        }
        v[i] = n.value_or(0);
    }
    auto fighter = [&](std::size_t o) {
        return Fighter{v[o], v[o + 1], v[o + 2], v[o + 3], v[o + 4], v[o + 5], v[o + 6]};
    };
    Setup s{fighter(0), fighter(7), v[14], v[15], 0};
    // Fractions drop: 2.9 gives 2 duels, 0.5 none. The cap is applied before the cast, so a huge
    // number cannot overflow int.
    double n = std::floor(v[16]);
    if (n > kMaxDuels) Log::warn("duel: the number of duels is cut to the cap", kMaxDuels);
    s.duels = int(std::min(n, double(kMaxDuels)));
    return s;
}

// One draw picks one band, so a strike is never both a miss and critical. With b = 30 the results
// are 60, 0 or 30.
double countTestFightData(const Fighter& a, const Fighter& d, double missFactor, double critFactor, int draw) {
    double m = fightHit::missChance(a.accurate, d.miss, missFactor);
    double c = fightHit::critChance(a.crit, critFactor);
    double b = fightHit::plainDamage(a.attack, d.defence);
    switch (fightHit::band(draw, c, m)) {
        case fightHit::Band::Critical: return 2 * b;
        case fightHit::Band::Miss: return 0;
        default: return b;
    }
}

Run runDuels(const Setup& s, BattleRandom& rng) {
    Run run;
    // Both sides must be harmless; if just one is, the other can still win.
    bool endless = !canHarm(s.left, s.right) && !canHarm(s.right, s.left);
    for (int n = 1; n <= s.duels; ++n) {
        if (endless) {
            ++run.stopped;
            continue;
        }
        Result r;
        r.index = n;
        r.leftHp = s.left.hp;
        r.rightHp = s.right.hp;
        int t = 1;
        // Hit points are checked before every strike, so a fighter brought to 0 does not strike
        // back. A side that starts at 0 ends the duel without a draw.
        for (; r.leftHp > 0 && r.rightHp > 0 && t <= kMaxStrikes; ++t) {
            if (t % 2 == 1) {
                double d = countTestFightData(s.left, s.right, s.missFactor, s.critFactor, rng.draw100());
                // Damage counts in full: 15 against 10 hit points leaves -5 and adds 15 to
                // leftHurt.
                r.rightHp -= d;
                r.leftHurt += d;
            } else {
                double d = countTestFightData(s.right, s.left, s.missFactor, s.critFactor, rng.draw100());
                r.leftHp -= d;
                r.rightHurt += d;
            }
        }
        // A stopped duel leaves a gap in the indexes: if the second of three stops, the entries
        // are 1 and 3.
        if (r.leftHp > 0 && r.rightHp > 0) {
            ++run.stopped;
            continue;
        }
        // If both sides start at 0, the right one wins.
        r.rightWon = r.leftHp <= 0;
        ++(r.rightWon ? run.rightWins : run.leftWins);
        run.duels.push_back(r);
    }
    if (run.stopped)
        Log::warn("duel: duels stopped undecided (no harm possible or the strike cap reached)", run.stopped);
    return run;
}

std::vector<tool::CookieEntry> cookieEntries(const Run& run) {
    auto text = [](double v) { return tables::numberText(v); };
    std::vector<tool::CookieEntry> out;
    for (const auto& r : run.duels)
        out.push_back({"第" + std::to_string(r.index) + "次战斗:", r.rightWon ? "右边胜利" : "左边胜利",
                       "nLeftHurt:" + text(r.leftHurt) + "..nRightHurt:" + text(r.rightHurt) +
                           "..nLeftHp:" + text(r.leftHp) + "..nRightHp:" + text(r.rightHp)});
    // The tally is written even when no duel was decided.
    out.push_back({"战斗统计", "胜利次数:",
                   "左边胜利:" + std::to_string(run.leftWins) + "..右边胜利:" + std::to_string(run.rightWins)});
    return out;
}

bool PrintResult(const std::array<std::string, 17>& boxes, BattleRandom& rng) {
    auto setup = parseBoxes(boxes);
    if (!setup) return false;
    return tool::writeCookies(cookieEntries(runDuels(*setup, rng)));
}

}  // namespace duel
