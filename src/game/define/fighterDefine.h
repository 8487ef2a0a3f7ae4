// The fighter vocabulary of the battle engine, the fighters, their state machines and the battle screens:
// state names, sequence types, skeleton animation and event names, the kinds of skeleton notices, the
// fighter battle states and the machine types.
#pragma once

// --- State names: the keys of a machine's states and the names transitions compare ---
inline constexpr const char* g_FSM_Init = "InitState";
inline constexpr const char* g_FSM_Enter = "EnterState";
inline constexpr const char* g_FSM_Idle = "IdleState";
inline constexpr const char* g_FSM_Run = "RunState";
inline constexpr const char* g_FSM_AttackIdle = "AttackIdleState";
inline constexpr const char* g_FSM_Attack = "AttackState";
inline constexpr const char* g_FSM_SkillAttack = "SkillAttackState";
inline constexpr const char* g_FSM_BeAttack = "BeAttackState";
inline constexpr const char* g_FSM_Miss = "MissState";
inline constexpr const char* g_FSM_Block = "BlockState";
inline constexpr const char* g_FSM_Death = "DeathState";
inline constexpr const char* g_FSM_Win = "WinState";
inline constexpr const char* g_FSM_Jump = "JumpState";
inline constexpr const char* g_FSM_Dizzy = "DizzyState";
inline constexpr const char* g_FSM_Eat = "EatState";
inline constexpr const char* g_FSM_Struggle = "StruggleState";
inline constexpr const char* g_FSM_Gloable = "GloableState";

// --- Sequence types: which leg of an action a fighter is in (0 at rest) ---
inline constexpr int g_Sequence_Enter = 0;
inline constexpr int g_Sequence_Attack_Run = 1;
inline constexpr int g_Sequence_Attack = 2;
inline constexpr int g_Sequence_Attack_Back = 3;
inline constexpr int g_Sequence_Skill_Run = 4;
inline constexpr int g_Sequence_Skill_Back = 5;
inline constexpr int g_Sequence_Skill_Attack = 6;
inline constexpr int g_Sequence_Be_Hit = 7;
inline constexpr int g_Sequence_Win = 8;
inline constexpr int g_Sequence_Lose = 9;
inline constexpr int g_Sequence_Miss = 10;
inline constexpr int g_Sequence_Dizzy = 11;
inline constexpr int g_Sequence_Pause = 12;
inline constexpr int g_Sequence_Resume = 13;
inline constexpr int g_Sequence_Be_Hit_Fly = 14;
inline constexpr int g_Sequence_Be_Hit_Down = 15;
inline constexpr int g_Sequence_Eat_Run = 16;
inline constexpr int g_Sequence_Eat_Back = 17;
inline constexpr int g_Sequence_Jump = 18;
inline constexpr int g_Sequence_Jump_Back = 19;
inline constexpr int g_Sequence_Transform_Run = 20;
inline constexpr int g_Sequence_Transform_Back = 21;

// --- Skeleton animation names ---
inline constexpr const char* g_Role_Action_Idle = "daiji";
inline constexpr const char* g_Role_Action_Atk = "gongji";
inline constexpr const char* g_Role_Action_Atk_01 = "xiaojineng_01";
inline constexpr const char* g_Role_Action_Atk_02 = "xiaojineng_02";
inline constexpr const char* g_Role_Action_Atk_03 = "xiaojineng_03";
inline constexpr const char* g_Role_Action_AtkIdle = "daiji";
// Not an animation: the fighter plays its skill row's animation chain.
inline constexpr const char* g_Role_Action_SkillAtk = "skillAtk";
inline constexpr const char* g_Role_Action_BeAtk = "aida";
inline constexpr const char* g_Role_Action_BeAtk_Fly = "aida_fei";
inline constexpr const char* g_Role_Action_BeAtk_Down = "aida_zhuidi";
inline constexpr const char* g_Role_Action_Run = "paobu";
inline constexpr const char* g_Role_Action_Death = "siwang";
inline constexpr const char* g_Role_Action_Win = "daiji";
inline constexpr const char* g_Role_Action_Escape = "daiji";
inline constexpr const char* g_Role_Action_Float = "daiji";
inline constexpr const char* g_Role_Action_Eat = "chiren";
inline constexpr const char* g_Role_Action_Jump = "tiao";
inline constexpr const char* g_Role_Action_Struggle = "zhengzha";
inline constexpr const char* g_Role_Action_BeAtkFlyAndDown = "aida_jifeixialuo";

// --- Skeleton notices ---
inline constexpr int g_Ani_Notice_Start = 0;
inline constexpr int g_Ani_Notice_End = 1;
inline constexpr int g_Ani_Notice_Complete = 2;
inline constexpr int g_Ani_Notice_Event = 3;

// --- Skeleton event names ---
inline constexpr const char* g_Ani_Event_Attack = "Event_Attack";
inline constexpr const char* g_Ani_Event_BeHitOn = "Event_BeHitOn";
inline constexpr const char* g_Ani_Event_BeHitFly = "Event_BeHitFly";
inline constexpr const char* g_Ani_Event_BeHitDown = "Event_BeHitDown";
inline constexpr const char* g_Ani_Event_HitFlyAndDown = "Event_HitFlyAndDown";
inline constexpr const char* g_Ani_Event_Cure = "Event_Cure";
inline constexpr const char* g_Ani_Event_Struggle = "Event_Struggle";
inline constexpr const char* g_Ani_Event_Struggle_Dust = "Event_Struggle_Dust";
inline constexpr const char* g_Ani_Event_HitOn = "Event_HitOn";
inline constexpr const char* g_Ani_Event_HitFly = "Event_HitFly";
inline constexpr const char* g_Ani_Event_HitDown = "Event_HitDown";
inline constexpr const char* g_Ani_Event_StampFoot = "Event_StampFoot";
inline constexpr const char* g_Ani_Event_Xuli = "Event_Xuli";
inline constexpr const char* g_Ani_Event_Boom = "Event_Boom";
inline constexpr const char* g_Ani_Event_Fourth_Attack = "Event_Fourth_Attack";

// --- Fighter battle states, ordered: below g_State_Dizzy a fighter may take its turn, below
// g_State_Death it is alive; 4 to 6 show as transforming ---
inline constexpr int g_State_Init = 1;
inline constexpr int g_State_Normal = 2;
inline constexpr int g_State_Can_Transform = 3;
inline constexpr int g_State_Transform_Pre = 4;
inline constexpr int g_State_Transform_Eat = 5;
inline constexpr int g_State_Transform_Ing = 6;
inline constexpr int g_State_Transform_Atk = 7;
inline constexpr int g_State_Transform_End = 8;
inline constexpr int g_State_Dizzy = 9;
inline constexpr int g_State_Death = 10;
inline constexpr int g_State_beEat = 11;

// --- Machine types; every fighter is made with the fellow machine ---
inline constexpr int FELLOW_STATE_MACHINE = 0;
inline constexpr int MONSTER_STATE_MACHINE = 1;
inline constexpr int NPC_STATE_MACHINE = 2;
inline constexpr int PET_STATE_MACHINE = 3;
