// Event ids: each names one event of the event bus; a listener registers for an id.
#pragma once

// Battle events.
inline constexpr int g_Event_SetFightRoleZorder = 10000;
// The battle ids run from 10000 to 10022 without a gap, so the next free one is 10023. Each number
// has to stay unique: listeners register by id, and two events with one number could not be told
// apart.
inline constexpr int g_Event_ActiveTransform = 10001;
inline constexpr int g_Event_PlayTransform_Ani = 10002;
inline constexpr int g_Event_FightSceneShake = 10003;
inline constexpr int g_Event_Change_Role_Ani = 10004;
inline constexpr int g_Event_Remove_Role_Ani = 10005;
inline constexpr int g_Event_Transform_BlackScreen = 10006;
inline constexpr int g_Event_Add_Transform_Avater_UI = 10007;
inline constexpr int g_Event_FightRole_Enter = 10008;
inline constexpr int g_Event_Play_Fight_Start_Ani = 10009;
inline constexpr int g_Event_SkillAtk_ResetZorder = 10010;
inline constexpr int g_Event_Reset_BlackScreen = 10011;
inline constexpr int g_Event_Start_Fight = 10012;
inline constexpr int g_Event_RoomIn_Camera = 10013;
inline constexpr int g_Event_Reset_After_Transform_UI = 10014;
inline constexpr int g_Event_Cancel_Active_State_UI = 10015;
inline constexpr int g_Event_Review_Fight = 10016;
inline constexpr int g_Event_Next_Fight_Session = 10017;
inline constexpr int g_Event_Modify_Next_RoundUI = 10018;
inline constexpr int g_Event_Run_To_Next_Fight = 10019;
inline constexpr int g_Event_Board_Enter_Ani = 10020;
inline constexpr int g_Event_Remove_Enter_Ani = 10021;
// The server refused a battle's result report: the error has shown and the battle offers its way out.
inline constexpr int g_Event_Fight_Result_Refused = 10022;
// Screen refreshes.
inline constexpr int g_Event_Refresh_Bag_View = 20000;
inline constexpr int g_Event_Refresh_Dungeon = 20001;
// The dungeon screens have separate ids, so a listener registered for 20001 does not hear 20002 or
// 20003; a change that touches several screens needs an event for each.
inline constexpr int g_Event_Refresh_DungeonSecondary = 20002;
inline constexpr int g_Event_Refresh_SpecialDungeon = 20003;
inline constexpr int g_Event_Refresh_SpecialDungeonDifficulty = 20004;
inline constexpr int g_Event_Refresh_Strength = 20005;
inline constexpr int g_Event_Refresh_Arena = 20006;
inline constexpr int g_Event_Refresh_Arena_TeamHead = 20007;
inline constexpr int g_Event_Refresh_FellowAtlas = 20008;
inline constexpr int g_Event_Refresh_ItemGainPath = 20009;
inline constexpr int g_Event_MainMenu_Notify = 20010;
inline constexpr int g_Event_MainMenu_PlayerLvl = 20011;
// By its number this belongs to the screen refreshes, so a range test for the battle events, 10000
// to 10022, does not cover it.
inline constexpr int g_Event_CloseFightLayer = 20012;
inline constexpr int g_Event_Dungeon_AutoScrollSection = 20013;
inline constexpr int g_Event_Refresh_Recharge_UI = 20014;
inline constexpr int g_Event_SysSetting_ResetHead = 20015;
inline constexpr int g_Event_SysSetting_ResetName = 20016;
// The main menu's ids are not consecutive: 20010, 20011 and 20017. A range test over them would
// also take in others, such as g_Event_CloseFightLayer at 20012.
inline constexpr int g_Event_MainMenu_BtnVisible = 20017;
inline constexpr int g_Event_HomeLayer_Npc_Notify = 20018;
inline constexpr int g_Event_Special_Dungeon_Notify = 20019;
inline constexpr int g_Event_Activity_Notify = 20020;
inline constexpr int g_Event_Refresh_Task = 20021;
inline constexpr int g_Event_Activity_ChangeLayer = 20022;
inline constexpr int g_Event_Activity_Friend_Send_Code = 20023;
// The numbering skips from 20023 to 20050 here, and again from 20051 to 20100 for the families,
// which leaves room to extend each block without renumbering.
inline constexpr int g_Event_Refresh_MailBox = 20050;
inline constexpr int g_Event_New_Mail_Notice = 20051;
// Family.
inline constexpr int g_Event_Reset_FamilyName = 20100;
inline constexpr int g_Event_Reset_FamilyNotice = 20101;
inline constexpr int g_Event_KickOff_Family_Member = 20102;
inline constexpr int g_Event_Refresh_MyFamily_Member = 20103;
inline constexpr int g_Event_Refresh_MyFamily_Info = 20104;
inline constexpr int g_Event_Reset_FamilyIcon = 20105;
inline constexpr int g_Event_Refresh_FamilyTips = 20106;
// Others.
inline constexpr int g_Event_Fellow_LevelUp = 30000;
// The hero list, lost on the way in and asked again by a reader, has arrived: what showed it empty
// reads it again.
inline constexpr int g_Event_Fellow_List_Arrived = 30001;
// From here on each subject opens its own block of ten thousand, so a new event can join its
// subject without moving the others.
inline constexpr int g_Event_LoginIn_Success = 40000;
// The two entering events are 50000 and 50002, with an exit between them, so they cannot be tested
// as a range.
inline constexpr int g_Event_Drama_Right_Role_Enter = 50000;
inline constexpr int g_Event_Drama_Role_Varet_Exit = 50001;
inline constexpr int g_Event_Drama_Left_Role_Enter = 50002;
inline constexpr int g_Event_Guide_TeamConfig_DelayDoGuide = 60000;
inline constexpr int g_Event_ScrollText_doScroll = 70000;
inline constexpr int g_Event_Detention_Unlock = 80000;
// The prefix is spelt Firend in these two names, so a search for Friend misses them. The block
// also starts at 90001, not at a round number as the blocks before it do.
inline constexpr int g_Event_Firend_Delete = 90001;
inline constexpr int g_Event_Firend_AutoScroll = 90002;
