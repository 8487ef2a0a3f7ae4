// Integer constants that the server, the configuration tables and the subsystems exchange.
#pragma once

// Virtual items: currencies and pseudo-items, also the first eight item ids.
inline constexpr int g_Virtual_Item_Money = 1;  // diamonds
// The ids double as item ids, so changing a number here alone would make the code treat another
// item as this currency.
inline constexpr int g_Virtual_Item_Coin = 2;
inline constexpr int g_Virtual_Item_Strength = 3;
inline constexpr int g_Virtual_Item_Exp = 4;
inline constexpr int g_Virtual_Item_ArenaMoney = 5;
inline constexpr int g_Virtual_Item_Skelvar = 6;
inline constexpr int g_Virtual_Item_DungeonStar = 7;
inline constexpr int g_Virtual_Item_FamilyCoin = 8;

// Bounds of an id range. The sweep card's 1009 lies above the upper bound, so a test against both
// bounds leaves it out.
inline constexpr int g_Item_AddExp_Start = 1001;
inline constexpr int g_Item_AddExp_End = 1004;
// g_Dungeon_Sweep_Card_Id in dungeonDefine.h repeats this 1009; the two have to change together.
inline constexpr int g_Item_Sweep_Card = 1009;

// These are plain ints, so the compiler accepts a value of any other group in their place: 1 is
// also g_Skill_NormalSkillPos.
inline constexpr int g_ItemInfo_Type_Item = 1;
inline constexpr int g_ItemInfo_Type_Fellow = 2;
inline constexpr int g_ItemInfo_Type_Skill = 3;

inline constexpr int g_Skill_NormalSkillPos = 1;
inline constexpr int g_Skill_TransformSkillPos = 2;
inline constexpr int g_Skill_BuffSkillPos = 3;

// The states start at 1, so a state left at zero matches none of them.
inline constexpr int g_Server_State_New = 1;
inline constexpr int g_Server_State_FULL = 2;
inline constexpr int g_Server_State_Maintain = 3;
inline constexpr int g_Server_State_Close = 4;
inline constexpr int g_Server_State_UnOpen = 5;

inline constexpr int g_Role_Type_Fellow = 1;
inline constexpr int g_Role_Type_Monster = 2;
inline constexpr int g_Role_Type_UnCallFellow = 3;
inline constexpr int g_Role_Type_ResultFellow = 4;

inline constexpr int g_Formation_Type_Normal = 1;
inline constexpr int g_Formation_Type_Arena = 2;
// Special dungeons number the same names differently: g_Dungeon_Special_Kaltor is 1 and
// g_Dungeon_Special_Grell is 2, while here Grell is 3 and Kaltor 4. No fixed offset turns one into
// the other, so map them name by name.
inline constexpr int g_Formation_Type_Grell = 3;
inline constexpr int g_Formation_Type_Kaltor = 4;
// The floor numbers of detentionDefine.h plus 4 give these two values: 1 becomes 5 and 2 becomes
// 6.
inline constexpr int g_Formation_Type_DetentionF1 = 5;
inline constexpr int g_Formation_Type_DetentionF2 = 6;
inline constexpr int g_Formation_Type_Special_All = 7;  // the last formation type

// Unlike the formation types, the subtypes start at 0, so zero is a real value here and cannot
// stand for "not set".
inline constexpr int g_Formation_SubType_Fight = 0;
inline constexpr int g_Formation_SubType_Cheer = 1;

// Notification modules (both spellings of the prefix are the names in use).
inline constexpr int g_MODULE_MAIL = 1;
inline constexpr int g_MODULE_CHECKIN = 2;
inline constexpr int g_MODULE_FRIEND = 3;
inline constexpr int g_MODULE_STAR = 4;
inline constexpr int g_MODULE_FIRST_RECHARGE = 5;
// The numbering jumps from 5 to 98 and then runs to 120 without a gap. An array indexed by module
// id would carry 92 empty slots, 6 to 97.
inline constexpr int g_MODULE_APPLY_FAMILY = 98;
inline constexpr int g_MODULE_FAMILY_REWARD = 99;
inline constexpr int g_MODULE_NORMAL_SUMMON = 100;
// A text search for one spelling of the prefix misses the modules with the other, so search for
// both.
inline constexpr int g_MOUDLE_SUMMON = 101;
inline constexpr int g_MOUDLE_COFFEE = 102;
inline constexpr int g_MOUDLE_LOGININ = 103;
inline constexpr int g_MOUDLE_TRIAL = 104;
inline constexpr int g_MOUDLE_ARENA = 105;
inline constexpr int g_MOUDLE_DETENTION = 106;
inline constexpr int g_MOUDLE_CHARGE_TOTAL = 107;
inline constexpr int g_MODULE_INVITE_FRIEND = 108;
inline constexpr int g_MODULE_SERVICE_FUND = 109;
inline constexpr int g_MODULE_PEOPLE_BONUS = 110;
inline constexpr int g_MOUDLE_CHARGE = 111;
inline constexpr int g_MOUDLE_VIP_GIFT = 112;
inline constexpr int g_MOUDLE_ARENA_RANK = 113;
inline constexpr int g_MOUDLE_FIGHT_RANK = 114;
// The ids 115 to 117 are the activity ids 3 to 5 plus 112, but that offset does not hold
// elsewhere: the rebate is 119 here and 2 there.
inline constexpr int g_MOUDLE_EXP_ADD = 115;
inline constexpr int g_MOUDLE_MATERIAL_ADD = 116;
inline constexpr int g_MOUDLE_STONE_ADD = 117;
inline constexpr int g_MOUDLE_SHOP_SALE = 118;
inline constexpr int g_MODULE_REBATE = 119;
inline constexpr int g_MODULE_VIPBOX = 120;

inline constexpr int g_Reconnect_Normal = 1;
inline constexpr int g_Reconnect_OffLine = 2;
inline constexpr int g_Reconnect_Failed = 3;
inline constexpr int g_Reconnect_Kicfoff = 4;

// White is 0, so a quality left at zero reads as white.
inline constexpr int g_Item_Quality_White = 0;
inline constexpr int g_Item_Quality_Green = 1;
inline constexpr int g_Item_Quality_Blue = 2;
inline constexpr int g_Item_Quality_Purple = 3;
inline constexpr int g_Item_Quality_Orange = 4;

// Kinds of the not-enough pop-up that points to VIP levels.
inline constexpr int g_Dungeon_ChallengeTimes = 100;
// The kinds 100 to 103 are module ids as well (101 is g_MOUDLE_SUMMON), so the number alone does
// not tell which group it belongs to.
inline constexpr int g_Arena_ChallengeTimes = 101;
inline constexpr int g_Detention_ResetTimes = 102;
inline constexpr int g_VipBox_VipLevel = 103;

inline constexpr int g_waveType_Attr = 1;
inline constexpr int g_waveType_Encourage = 2;

inline constexpr int g_ChatType_World = 0;
inline constexpr int g_ChatType_Famliy = 1;

inline constexpr int g_Icon_Type_Character = 1;
inline constexpr int g_Icon_Type_Reset_Family = 2;
inline constexpr int g_Icon_Type_Create_Family = 3;

inline constexpr int g_ACTIVITY_ID_LOGIN = 1;
inline constexpr int g_ACTIVITY_ID_REBATE = 2;
inline constexpr int g_ACTIVITY_ID_EXP = 3;
inline constexpr int g_ACTIVITY_ID_MATERIAL = 4;
inline constexpr int g_ACTIVITY_ID_STONE = 5;
inline constexpr int g_ACTIVITY_ID_FIGHTCAP = 6;
inline constexpr int g_ACTIVITY_ID_ARENARANK = 7;
inline constexpr int g_ACTIVITY_ID_SALES = 8;
inline constexpr int g_ACTIVITY_ID_RECHARGE = 9;
inline constexpr int g_ACTIVITY_ID_RECHARGE_TOTAL = 10;
inline constexpr int g_ACTIVITY_ID_VIPBOX = 11;
inline constexpr int g_ACTIVITY_ID_MORVANE_DRAIN = 12;
inline constexpr int g_ACTIVITY_ID_RESTAURANT = 13;
inline constexpr int g_ACTIVITY_ID_DETENTION = 14;
inline constexpr int g_ACTIVITY_ID_ARENA = 15;
inline constexpr int g_ACTIVITY_ID_FUND = 16;
inline constexpr int g_ACTIVITY_ID_PEOPELBONUS = 17;
inline constexpr int g_ACTIVITY_ID_FRIEND = 18;
inline constexpr int g_ACTIVITY_ID_LVLRANK = 19;
// Equal to the highest id, because the ids run from 1 to 19 without a gap. A loop has to go from 1
// up to and including this value; from 0 to below it, the loop would try an id that does not exist
// and miss g_ACTIVITY_ID_LVLRANK. Raise it when an id 20 is added.
inline constexpr int g_ACTIVITY_COUNT = 19;
