/*
 * Picks the positions an attack hits from the fighters standing on the twelve places. Each side
 * has six, a front row of three and then a back row of three. choose() turns the range into a row
 * order, and single(), wholeRow() and wholeSide() append the standing positions to out. When
 * nobody suitable stands, out stays empty.
 */
#include "game/fight/targeting.h"

#include "game/base/role.h"
#include "game/fight/battleRandom.h"

namespace fightTarget {
namespace {

[[gnu::always_inline]] inline bool standing(const Field& f, int pos) {
    return pos >= 1 && pos <= 12 && f[pos] && f[pos]->isStanding();
}

// First position of the enemy side of an attacker on pos.
int enemyBase(int pos) { return isLeftPos(pos) ? 7 : 1; }

// One enemy of row R (0 front, 1 back): the lane target, else the first standing one; with pierce the
// one behind a front-row target follows.
[[gnu::always_inline]] inline void single(const Field& f, int pos, int row, bool pierce, std::vector<int>& out) {
    int first = enemyBase(pos) + 3 * row;
    int target = 0;
    // A left attacker in lane 2 aiming at the front row gets first = 7 and lane = 7 + 2 - 1 = 8.
    int lane = first + laneOf(pos) - 1;
    if (standing(f, lane)) {
        target = lane;
    } else {
        for (int p = first; p < first + 3 && !target; ++p)
            if (standing(f, p)) target = p;
    }
    if (!target) return;
    out.push_back(target);
    // Only a front-row target has a place behind it: from a back row, 4 + 3 = 7 would be on the
    // other side.
    if (pierce && row == 0 && standing(f, target + 3)) out.push_back(target + 3);
}

void wholeRow(const Field& f, int pos, int row, std::vector<int>& out) {
    int first = enemyBase(pos) + 3 * row;
    for (int p = first; p < first + 3; ++p)
        if (standing(f, p)) out.push_back(p);
}

void wholeSide(const Field& f, int base, std::vector<int>& out) {
    for (int p = base; p < base + 6; ++p)
        if (standing(f, p)) out.push_back(p);
}

}  // namespace

void choose(const Field& f, int pos, int range, BattleRandom& rng, std::vector<int>& out) {
    out.clear();
    switch (range) {
        case 2: wholeSide(f, enemyBase(pos), out); return;
        case 6: {
            int own = isLeftPos(pos) ? 1 : 7, best = 0;
            // The strict comparison keeps the lowest position when health is equal; the attacker
            // itself can be chosen.
            for (int p = own; p < own + 6; ++p)
                if (standing(f, p) && (!best || f[p]->fightData.nHp < f[best]->fightData.nHp)) best = p;
            if (best) out.push_back(best);
            return;
        }
        case 8: {
            wholeSide(f, enemyBase(pos), out);
            // Three or fewer are returned in position order without drawing, so the generator does
            // not advance.
            if (out.size() <= 3) return;
            int picked[3];
            for (int& p : picked) {
                auto k = rng.below(static_cast<std::uint32_t>(out.size()));
                p = out[k];
                // Erasing the pick keeps the three targets distinct.
                out.erase(out.begin() + k);
            }
            out.assign(std::begin(picked), std::end(picked));
            return;
        }
        case 4:
        case 7:
            // Back row first; the front row is tried only when the back gave no target.
            for (int row : {1, 0}) {
                range == 4 ? single(f, pos, row, false, out) : wholeRow(f, pos, row, out);
                if (!out.empty()) break;
            }
            return;
        case 5:
            for (int row : {0, 1}) {
                wholeRow(f, pos, row, out);
                if (!out.empty()) break;
            }
            return;
        default:
            for (int row : {0, 1}) {
                single(f, pos, row, range == 3, out);
                if (!out.empty()) break;
            }
            return;
    }
}

std::vector<int> choose(const Field& f, int pos, int range, BattleRandom& rng) {
    std::vector<int> out;
    choose(f, pos, range, rng, out);
    return out;
}

}  // namespace fightTarget
