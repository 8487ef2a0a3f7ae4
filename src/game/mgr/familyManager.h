// familyMgr: families ("组织"). It caches the browsable family list with the player's pending
// applications, the results of a family search, the player's own family with its members in member
// order and the player's title, and the applicants to that family; it sends the sixteen family
// requests, answers the family screens' queries, decides the player's privileges from the title and
// what the family entrance opens.
//
// Every request goes through the request helper with its spinner. Its reply is read whole at the
// boundary (a reply or row that does not have its shape changes nothing) and applied to the target
// the request named, then the sender's callback is told the result: 0 once applied, otherwise the
// refusal's code after the code table has shown it (-1 for a reply that cannot be read).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/define/familyDefine.h"

// The number of family levels: the row count of DB_corps_level, set by familyMgr::init.
inline int g_Family_Max_Level = 0;

// One family of the list or of the search results: [family id, level, name, icon id, member count, applied].
struct FamilyListRecord {
    std::int64_t nId = 0;
    int nLevel = 0;
    std::string strName;
    std::int64_t nIconId = 0;  // a DB_corps_head id
    int nMemberCount = 0;
    int nHasApply = 0;                 // 1 while the player has an application pending here
    std::optional<int> nConfigMember;  // DB_corps_level members of the family's level; none without a row
};

// One member: [character id, name, level, head icon id, total contribution, title, online, last login].
struct FamilyMemberRecord {
    std::int64_t nCId = 0;
    std::string strName;
    int nLevel = 0;
    std::int64_t nIconId = 0;
    std::int64_t nTotalContribute = 0;
    int nTitleId = 0;  // 0, 50 or 60
    int nIsOnline = 0;
    std::int64_t nLoginTime = 0;  // server time in seconds
};

// One applicant to the player's family: [character id, name, level, head icon id].
struct FamilyApplierRecord {
    std::int64_t nCId = 0;
    std::string strName;
    int nLevel = 0;
    std::int64_t nIconId = 0;
};

// The player's own family. The manager keeps one record object for the session: every information
// reply overwrites it, so a screen holding it sees the changes.
struct MyFamilyRecord {
    std::int64_t nId = 0;
    int nLevel = 0;
    std::int64_t nExp = 0;
    std::string StrName;
    std::int64_t nIconId = 0;
    std::string strNotice;
    int nContributeCount = 0;  // donations made today
    int nGetRewardCount = 0;   // welfare claims made today
    int nTitleId = 0;          // the player's own title
    std::vector<FamilyMemberRecord> pMemberList;
};

namespace familyMgr {

// The result of a request: 0 accepted and applied, otherwise the refusal's code.
using Done = std::function<void(int result)>;

// Loads the five family tables and sets g_Family_Max_Level; the state starts empty.
void init();
// The account switch: the next character starts with no family, list, applicants or quit time.
void reload();
// Forgets the applicants, the search results and the player's family (server code 500).
void Release();

// Queries.
// The player's family; null before the first information reply and once the family is forgotten
// (left, dismissed, expelled, Release).
MyFamilyRecord* GetMyFamilyInfo();
int GetMyFamilyLevel();  // 0 without a family
int GetMemberCount();    // 0 without a family
// The member at a 1-based position in member order; null outside the list.
const FamilyMemberRecord* GetMemberInfoByIndex(int position);
// The first member with that character id and its 1-based position; null and 0 when absent.
std::pair<const FamilyMemberRecord*, int> GetMemberInfoById(std::int64_t characterId);
// Puts the member list in member order: higher title, online, later login, larger contribution first.
void SortFamilyMemberList();
// Whether the player's title grants the privilege (1 to 6); false without a family.
bool CheckPrivilegeById(int privilegeId);
int GetViceLeaderCount();
void SetViceLeaderCount(int count);
int GetApplyCount();
const FamilyApplierRecord* GetApplierInfoByIndex(int position);
const FamilyApplierRecord* getApplierInfoById(std::int64_t characterId);
int GetFamilyListCount();
const FamilyListRecord* GetFamilyInfoByIndex(int position);
int GetSearchListCount();
const FamilyListRecord* GetSearchFamilyInfoByIndex(int position);
int getApplyFamilyCount();
std::int64_t GetLastQuitTime();
// The DB_corps_level members cell of a level; none when the level has no row.
std::optional<int> memberCapacity(int level);

// Texts a player types. A family name and a notice are trimmed of surrounding white space and hold 1
// to 32 characters of well-formed UTF-8 without control characters; none otherwise. A family id is
// decimal digits alone, from 1 to 2147483647.
std::optional<std::string> familyText(const std::string& typed);
std::optional<std::int64_t> familyIdOf(const std::string& typed);

// Entry points. The family entrance: asks for the player's family and opens the my-family screen;
// without a family it opens the family list (openList) or shows "没有组织".
void OpenFamilyUI(bool openList);
// Asks for the player's family and opens the family shop; without a family shows "没有组织".
void OpenFamilyShop();

// The sixteen requests, the callback first.
void requestGetFamilyList(Done done);
void requestApplyFamily(Done done, std::int64_t familyId);
void requestCancelApplyFamily(Done done, std::int64_t familyId);
// The name is checked and trimmed first; one that does not pass is refused with 506 or 507 and not sent.
void requestCreateFamily(Done done, std::int64_t iconId, const std::string& name, int cost);
// The information reply rebuilds the player's family. A 500 (no family) is not shown: it comes to
// the callback with the family forgotten and no screen closed.
void requestGetFamilyInfo(Done done);
void requestExitFamily(Done done);
// A handover of the leadership (title 60) makes the player a plain member and raises
// g_Event_Refresh_MyFamily_Member; every accepted change writes the new titles into the member list.
void requestChangeFamilyMemberTitle(Done done, std::int64_t memberId, int titleId);
void requestGetFamilyApplierList(Done done);
void requestAgreeOrRefuseApplier(Done done, std::int64_t memberId, bool agree);
void requestKickOffFamilyMember(Done done, std::int64_t memberId);
// The notice is checked and trimmed first (517 when it does not pass, not sent); accepted, it is the
// family's notice.
void requestResetFamilyNotice(Done done, const std::string& notice);
void requestResetFamilyIcon(Done done, std::int64_t iconId);
// As the founding's name; accepted, it is the family's name and the diamonds are the server's total.
void requestResetFamilyName(Done done, const std::string& name, int cost);
// tier 1 or 2 (DB_corps_contribute id).
void requestFamilyContribute(Done done, int tier, int cost);
// An id outside 1 to 2147483647 is refused with 504 and not sent.
void requestSearchFamily(Done done, std::int64_t familyId);
void requestGetFamilyReward(Done done);

}  // namespace familyMgr
