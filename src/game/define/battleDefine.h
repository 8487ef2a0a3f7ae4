// Battle constants: the sizes of a battle, attack kinds and places, buff targets and start times, the
// battle dialogue's kinds and the engine's sequence states.
#pragma once

// Gives names to the limits of a battle and to the small codes that describe its actions. Each
// group has its own numbering, so a number has meaning only within its group: 1 is a normal attack
// as an attack type and the fighter itself as a buff target. The groups are plain ints, so the
// compiler does not catch a mix-up.
inline constexpr int g_Max_Fight_Role_Count = 12;
inline constexpr int g_Max_Fight_Round_Count = 10;
inline constexpr int g_Max_Fight_Wave = 3;

// The transformed attacks are the plain ones plus 2: 1 becomes 3 and 2 becomes 4. The
// transformation itself, 5, stands outside that pattern.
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

// Zero is a real kind here, so it cannot mark a missing one.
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
