// The records the battle engine produces: one attack (AttackInfo) and its sub-hits (hpInfo); the
// battle's constants are in game/define/battleDefine.h. Positions 1..6 are the left side (the
// player's), 7..12 the right side.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "game/base/heroTypes.h"  // attribute codes
#include "game/define/battleDefine.h"
#include "game/define/effectKinds.h"  // g_Blood_Up, g_Blood_Down, g_Blood_Crit

// One sub-hit on one target.
struct hpInfo {
    int nPos = 0;          // the target's position
    std::int64_t nHp = 0;  // signed change: negative damage, positive heal, 0 a miss or a zero hit
    int type = g_Blood_Down;
    bool operator==(const hpInfo&) const = default;
};

// One produced attack.
struct AttackInfo {
    int attackRolePos = 0;
    int attackType = 0;
    std::vector<int> beAttackRolePosList;
    std::vector<std::vector<hpInfo>> hurtInfoList;  // one list per target, in target order
    // Trades contents with another record, each keeping the other's room.
    void swap(AttackInfo& other) noexcept {
        std::swap(attackRolePos, other.attackRolePos);
        std::swap(attackType, other.attackType);
        beAttackRolePosList.swap(other.beAttackRolePosList);
        hurtInfoList.swap(other.hurtInfoList);
    }
};

// Side and place helpers of a position.
inline constexpr bool isLeftPos(int pos) { return pos >= 1 && pos <= 6; }
// The position within its side, 1..6.
inline constexpr int sidePos(int pos) { return pos > 6 ? pos - 6 : pos; }
// 0 the front row, 1 the back row.
inline constexpr int rowOf(int pos) { return (sidePos(pos) - 1) / 3; }
// 1..3, the top place of a row first.
inline constexpr int laneOf(int pos) { return sidePos(pos) - 3 * rowOf(pos); }
