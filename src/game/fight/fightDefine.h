// Battle constants and the records the engine produces: one attack (AttackInfo) and its sub-hits
// (hpInfo). Positions 1..6 are the left side (the player's), 7..12 the right side.
#pragma once

#include <cstdint>
#include <vector>

#include "game/base/heroTypes.h"  // attribute codes
#include "game/common/tool.h"     // g_Blood_Up, g_Blood_Down, g_Blood_Crit

inline constexpr int g_Max_Fight_Role_Count = 12;
inline constexpr int g_Max_Fight_Round_Count = 10;
inline constexpr int g_Max_Fight_Wave = 3;

inline constexpr int g_Fight_AttackType_NormalAtk = 1;
inline constexpr int g_Fight_AttackType_SkillAtk = 2;
inline constexpr int g_Fight_AttackType_TransNormalAtk = 3;
inline constexpr int g_Fight_AttackType_TransSkillAtk = 4;
inline constexpr int g_Fight_AttackType_Transform = 5;

inline constexpr int g_Attack_Pos_Normal = 1;
inline constexpr int g_Attack_Pos_MidAttacter = 2;
inline constexpr int g_Attack_Pos_SelfPos = 3;
inline constexpr int g_Attack_Pos_FrontBeAttacker = 4;
inline constexpr int g_Attack_Pos_MidFrontBeAttacker = 5;
inline constexpr int g_Attack_Pos_SecAttacker = 6;

inline constexpr int g_Fight_Buff_AddTo_Self = 1;
inline constexpr int g_Fight_Buff_AddTo_BeAttacker = 2;
inline constexpr int g_Fight_Buff_AddTo_Partners = 3;
inline constexpr int g_Fight_Buff_AddTo_AllBeAttackers = 4;

inline constexpr int g_Fight_Buff_Effect_StartTime_CurRound = 1;
inline constexpr int g_Fight_Buff_Effect_StartTime_NextRound = 2;

inline constexpr int g_Fight_Drama_Type_Start = 0;
inline constexpr int g_Fight_Drama_Type_Talk = 1;
inline constexpr int g_Fight_Drama_Type_Arrow = 2;
inline constexpr int g_Fight_Drama_Type_Run = 3;
inline constexpr int g_Fight_Drama_Type_Transform = 4;
inline constexpr int g_Fight_Drama_Type_Attack = 5;

// Sequence states of the engine.
inline constexpr int g_Fight_Seq_None = 0;
inline constexpr int g_Fight_Seq_Waiting = 1;
inline constexpr int g_Fight_Seq_Playing = 2;
inline constexpr int g_Fight_Seq_Over = 3;
inline constexpr int g_Fight_Seq_Stopped = 4;
inline constexpr int g_Fight_Seq_Error = 5;

// One sub-hit on one target.
struct hpInfo {
    int nPos = 0;   // the target's position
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
};

// Side and place helpers of a position.
inline constexpr bool isLeftPos(int pos) { return pos >= 1 && pos <= 6; }
// The position within its side, 1..6.
inline constexpr int sidePos(int pos) { return pos > 6 ? pos - 6 : pos; }
// 0 the front row, 1 the back row.
inline constexpr int rowOf(int pos) { return (sidePos(pos) - 1) / 3; }
// 1..3, the top place of a row first.
inline constexpr int laneOf(int pos) { return sidePos(pos) - 3 * rowOf(pos); }
