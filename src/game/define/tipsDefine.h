// Notification dots: the two dot kinds and the tags of the widgets that show them. Button tags belong
// to the main menu and the top bar, NPC tags to the home scene's entrances; the kinds keep the two tag
// spaces apart, since NPC tags reuse numbers of button tags. The module ids are in GlobalDefine.h.
#pragma once

inline constexpr int g_Tips_Type_Btn = 0;
inline constexpr int g_Tips_Type_Npc = 1;

// Buttons of the main menu and the top bar.
inline constexpr int g_HEAD_TAG = 100;
inline constexpr int g_VIP_TAG = 101;
inline constexpr int g_NAME_TAG = 102;
inline constexpr int g_ADD_MONEY_TAG = 200;
inline constexpr int g_ADD_JEWEL_TAG = 201;
inline constexpr int g_ADD_POWER_TAG = 202;
inline constexpr int g_RECHARGE_TAG = 300;
inline constexpr int g_CHECKIN_TAG = 301;
inline constexpr int g_EMAIL_TAG = 302;
inline constexpr int g_FIRST_RECHARGE_TAG = 303;
inline constexpr int g_MISSION_TOP_TAG = 400;
inline constexpr int g_MALL_TAG = 401;
inline constexpr int g_RIGHT_BOTTOM_TAG = 500;
inline constexpr int g_ROLE_TAG = 501;
inline constexpr int g_EQUIPMENT_TAG = 502;
inline constexpr int g_BAG_TAG = 503;
inline constexpr int g_LIBRARY_TAG = 504;
inline constexpr int g_FRIEND_TAG = 505;
inline constexpr int g_STAR_TAG = 506;
inline constexpr int g_FORMATION_TAG = 507;
inline constexpr int g_CHAT_TAG = 600;
inline constexpr int g_ARROW_TAG = 700;

// Entrances of the home scene.
inline constexpr int g_DUNGEON_TAG = 100;
inline constexpr int g_ACTIVITY_TAG = 101;
inline constexpr int g_SPECIAL_DUNGEON_TAG = 102;
inline constexpr int g_SUMMON_TAG = 103;
inline constexpr int g_COFFEE_TAG = 104;
inline constexpr int g_RANK_TAG = 105;
inline constexpr int g_FAMILY_TAG = 106;

// The red dot drawn on a button or a title plate.
inline constexpr const char* g_Tips_Dot_Image = "Image/Game/Menu/ui_zcj_xbt_dd.png";
inline constexpr int g_Tips_Dot_Tag = 2005;
