// Families: costs, limits, titles, privileges and the member pop-up's views.
#pragma once

inline constexpr int g_Create_Family_Cost = 500;        // diamonds sent as the cost of founding a family
inline constexpr int g_Reset_Family_Name_Cost = 500;    // diamonds sent as the cost of a rename
inline constexpr int g_Apply_Family_MaxCount = 3;       // families a player may have applied to at once
inline constexpr int g_Family_BeApplied_MaxCount = 50;  // applicants a family holds
inline constexpr int g_Family_ViceLeader_MaxCount = 3;  // vice leaders a family holds

// Titles, the title_id of DB_corps_privilege.
inline constexpr int g_Family_PrivilegeId_Common = 0;
inline constexpr int g_Family_PrivilegeId_ViceLeader = 50;
inline constexpr int g_Family_PrivilegeId_Leader = 60;

// The member pop-up: without action buttons (from the my-family screen), with them (from management).
inline constexpr int g_Family_MemberInfo_Type_Simple = 1;
inline constexpr int g_Family_MemberInfo_Type_Detail = 2;

// Privileges, each one flag column of DB_corps_privilege.
inline constexpr int g_FamilyPrivilege_change_master = 1;
inline constexpr int g_FamilyPrivilege_reset_broadcast = 2;
inline constexpr int g_FamilyPrivilege_examine_mambers = 3;
inline constexpr int g_FamilyPrivilege_expel_mambers = 4;
inline constexpr int g_FamilyPrivilege_promote_vicemaster = 5;
inline constexpr int g_FamilyPrivilege_dismiss = 6;

// Seconds after leaving a family before the player may apply or found again.
inline constexpr int g_Family_Quit_Cooldown = 43200;
// The most characters of a family name and of a family notice.
inline constexpr int g_Family_Text_MaxLength = 32;
