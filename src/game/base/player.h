// player: the signed-in character's model. The account record with its currencies, account level and
// experience, strength, VIP level, head icon and rename time; the owned heroes and the seven formation
// types with their battle, rest and cheer lists; the character loading chain; the hero development,
// profile, gift-code and team requests; the readiness checks behind the main menu's dots. The server
// is authoritative: the model mirrors what replies carry and applies the gains and costs features
// report to it.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/fellow.h"
#include "game/base/item.h"
#include "game/base/serverRows.h"
#include "game/common/http.h"
#include "game/common/replyHandlers.h"
#include "game/define/playerLimits.h"
#include "game/define/tipsDefine.h"

struct PlayerRecord {
    std::int64_t icon_id = 0;
    std::int64_t virtual_coin = 0;
    std::int64_t virtual_money = 0;
    std::int64_t virtual_strength = 0;
    std::int64_t virtual_level = 0;
    std::int64_t virtual_exp = 0;
    std::int64_t virtual_vipLvl = 0;
    std::int64_t virtual_arenaCoin = 0;
    std::int64_t virtual_skelvar = 0;
    std::int64_t virtual_familyCoin = 0;
};

using IdList = std::vector<std::int64_t>;

namespace player {

// ---- The model's life -------------------------------------------------------------------------------

// Forgets the model (the account switch): every value back to its initial value.
void release();
// Loads the model for the entered character: starts afresh, computes the career id range and sends
// the base-information request (110002).
void load();

// ---- Account record and currencies ------------------------------------------------------------------

PlayerRecord& getPlayerData();

std::int64_t getMoney();
void setMoney(std::int64_t v);
void modifyMoney(std::int64_t delta);
std::int64_t getCoin();
void setCoin(std::int64_t v);
void modifyCoin(std::int64_t delta);
std::int64_t getStrength();
void setStrength(std::int64_t v);
void modifyStrength(std::int64_t delta);
std::int64_t getExp();
// Stores the experience (cut at the last level's) and runs the level check.
void setExp(std::int64_t exp, bool silent = false);
void modifyExp(std::int64_t delta);
std::int64_t getArenaCoin();
void setArenaCoin(std::int64_t v);
void modifyArenaCoin(std::int64_t delta);
std::int64_t getSkelvar();
void setSkelvar(std::int64_t v);
void modifySkelvar(std::int64_t delta);
std::int64_t getFamilyCoin();
void setFamilyCoin(std::int64_t v);
void modifyFamilyCoin(std::int64_t delta);

bool compareVirtualItem(int kind, std::int64_t needed);
std::int64_t getVirtualItemCount(int kind);
void modifyVirtualItem(int kind, std::int64_t delta);
// Applies a reply's currency rows [kind, amount] in order; kind 7 and kinds outside 1..8 are skipped.
void getVirtualItem(const std::vector<std::vector<std::int64_t>>& rows);
void getVirtualItem(const nlohmann::json& moneyList);

int getLevel();
void setLevel(int level);
void modifyLevel(int delta);
int getFormerLevel();
std::int64_t getFormerStrength();
std::int64_t getMaxStrength();
bool getLevelUpStart();
void setLevelUpStart(bool pending);
int getVipLvl();
void setVipLvl(int level);
void modifyVipLvl(int delta);
void requestCharacterLevelUp(HttpCallback callback, int level);
// The target of the account level-up request in flight; 0 when none is out.
int getLevelUpTargetInFlight();

void setIconId(std::int64_t iconId);
std::int64_t getIconId();
std::string getHeadIconPathByIconId(std::int64_t iconId);
std::vector<std::int64_t> getAvaillableHeadTable();
std::vector<std::int64_t> getUnAvaillableHeadTable();
std::int64_t getResetNameTime();

// ---- Owned heroes and formations --------------------------------------------------------------------

void addFellow(std::int64_t careerId, const FellowPtr& hero);
bool CheckFellowIsExist(std::int64_t careerId);
FellowPtr getFellowByFellowId(std::int64_t careerId);
// Every owned hero's career id, in the order the heroes were added.
const IdList& getOwnedFellowIds();
void sortRestFellowIdList(IdList& ids);
void sortAllFellowList();
void deleteFellow(std::int64_t careerId);

// Both set the current formation and cheer types; a type outside 1..7 is refused (logged, nothing
// changes).
void setFormationType(int type);
int getFormationType();
// The current cheer type alone; a type outside 1..7 is refused.
void setEncourageType(int type);
int getEncourageType();
// The model's own lists (changed in place by the team configuration); null for a type outside 1..7.
IdList* getBattleIdListByType(int type);
IdList* getRestIdListByType(int type);
// That type's cheer list; a fresh empty list for a type outside 1..7.
IdList& getEncourageIdListByType(int type);
IdList& getCurEncourageIdList();
int getBattleListCountByType(int type);
int getFellowBattleListCount();
int getFellowCountByType(int type);
int getFellowCount();
const IdList& getBattleFellowIdList();
int getRestFellowCount();

FellowPtr getFellowByIndex(int i);
int getFellowIndexByFellowId(std::int64_t careerId);
int getFellowIndexByFellowIdOfFormation(std::int64_t careerId);
FellowPtr getBallteFellowByIndex(int i);
FellowPtr getRestFellowByIndex(int i);
FellowPtr getEncourageFellowByIndex(int i);
FellowPtr getNormalFellowByIndex(int i);
FellowPtr getFellowByBattlePos(int i);

int checkFellowIsInFormation(std::int64_t careerId);
int getBattlePosById(std::int64_t careerId);
int checkFellowIsInRest(std::int64_t careerId);
int getRestFellowPosById(std::int64_t careerId);
int insertFellowToBattleList(std::int64_t careerId);
int removeFellowInBattleList(std::int64_t careerId);
void removeFellowIdFromRestFellowIdList(std::int64_t careerId);
void insertFellowToRestList(std::int64_t careerId);
bool checkFormation();

void insertToEncourageIdList(std::int64_t careerId);
void deleteInEncourageIdList(std::int64_t careerId);
bool checkIsInEncourageIdList(std::int64_t careerId);
void clearEncourageIdListByType(int type);

std::string getFellowIdString();
std::string getFellowIdStringByType(int type);
std::string getEncourageIdString();

void initArenaBattleIdList(std::int64_t careerId);
void clearArenaBattleIdList();
void fillArenaRestIdList();

void initDetentionBattleIdList(int floor, const IdList& ids);
void initDetentionDeadIdList(const IdList& ids);
void addToDetentionDeadIdList(int floor, std::int64_t careerId);
const IdList& getDetentionDeadIdList();
int getFellowStatusInDetention(std::int64_t careerId);
void clearDetentionEncourageList();

IdList getNotExistFellowIdList(const IdList& a, const IdList& b, const IdList& c);

// ---- Character loading and hero list ----------------------------------------------------------------

void requestCharacterBaseInfo(HttpCallback callback);
// The currencies, strength and experience as the server has them now, read again after a request that
// may have changed them was refused or lost its reply, so the model keeps no numbers the server has left.
void refreshVirtualItems();
// The base-information reply: fills the record and the normal team, starts the bag, queues the hero
// list and enters the opening story or the main scene.
void processCharacterBaseInfo(const std::string& reply);
void initVirtualAttr(const nlohmann::json& data);
void requestGetFellowInfo(HttpCallback callback);
void processFellowList(const std::string& reply);
void initFellowData(const std::vector<serverRows::FellowServerRow>& rows);
// A hero built from its server row; null when its career or resource row is missing.
FellowPtr buildFellow(const serverRows::FellowServerRow& row);
void requestAddNewFellow(HttpCallback callback, std::int64_t itemPos, std::int64_t itemId, std::int64_t count);
bool processAddNewFellow(const std::string& reply);
// The heroes of a reward or summon reply's career_list: built, added, sorted, checked and reported.
void addNewFellowList(const nlohmann::json& careerList);
void addNewFellowList(const std::vector<serverRows::FellowServerRow>& rows);
bool getIsAddNewFellow();
void setIsAddNewFellow(bool flag);
// The career ids that the last hero-granting reply added as new heroes.
const std::set<std::int64_t>& getAddedFellowIds();

// ---- Hero development requests ----------------------------------------------------------------------

// The materials text of an evolution: "pos,id,count" per entry of the cell, joined by "|"; none when
// an entry is not in the bag in its count.
std::optional<std::string> getItemUseList(const tables::Cell& materialCell);
// Each sends its request under its pair's spinner; onAccepted is given the reply as the pair's row
// names it, onRefused the result code of a refusal (after its toast).
void requestFellowLevelUp(std::int64_t careerId, std::int64_t itemPos, std::int64_t itemId, std::int64_t count,
                          request::Handler onAccepted, request::Refused onRefused = {});
void requestFellowStarUp(std::int64_t careerId, const ItemPtr& stones, std::int64_t count, request::Handler onAccepted,
                         request::Refused onRefused = {});
void requestFellowEvolution(std::int64_t careerId, const std::string& itemUse, request::Handler onAccepted,
                            request::Refused onRefused = {});
// skillPos: the position of the skill in the career's list (the slot pressed), 1..3.
void requestFellowSkillLevelUp(std::int64_t careerId, int skillPos, std::int64_t cost, int levels,
                               request::Handler onAccepted, request::Refused onRefused = {});
void requestFellowEnhance(std::int64_t careerId, int slot, std::int64_t cost, request::Handler onAccepted,
                          request::Refused onRefused = {});
void requestFellowAutoEnhance(std::int64_t careerId, request::Handler onAccepted, request::Refused onRefused = {});
void requestFellowEquipEvolution(std::int64_t careerId, int slot, const std::string& itemUse,
                                 request::Handler onAccepted, request::Refused onRefused = {});

// ---- Profile, gift-code and team requests -----------------------------------------------------------

void requestResetHead(std::int64_t iconId, request::Handler onAccepted, request::Refused onRefused = {});
// Refused (false, nothing sent) while the server clock is not yet known: the rename time it would
// store would read as "never renamed".
bool requestResetName(HttpCallback callback, const std::string& name, std::int64_t cost);
bool processResetName(const std::string& reply);
// Whether a rename may be sent at server time now: the clock known and the wait since the last
// rename over (a rename time of 0 means never renamed).
bool canResetName(double now);
void requestGetCDKeyReward(HttpCallback callback, const std::string& code);
bool processGetCDKeyReward(const std::string& reply);
void requestAdjustTeam(HttpCallback callback, int teamFlag, const std::string& teamList,
                       const std::string& partnerList);
bool processAdjustTeam(const std::string& reply);

// ---- Readiness checks -------------------------------------------------------------------------------

void countMinAndMaxCareerId();
std::pair<std::int64_t, std::int64_t> getMinAndMaxCareerId();
// Soul stones needed to summon the career: material_num of the star rows up to its init_star.
std::int64_t getCallFellowCost(std::int64_t careerId);
bool JudgeFellowCanCallByFellowId(std::int64_t careerId);
void CheckCanCallFellow();
void CheckFellowCanEvolution();
// The equipment dot; none (dot untouched) while equipment evolution is locked.
std::optional<bool> CheckCanEquip();
void CheckFellowLevelUp();
void CheckFellowCanOnFormation();
// The four hero dots of a login, once both the bag and the hero list have arrived (in either order):
// until then each list alone would light or clear them from half the picture (the bag's soul stones
// of a hero not yet known to be owned). Does nothing before both have arrived.
void checkDotsAfterLoginLists();
// How many times CheckFellowCanEvolution ran since the model was loaded (diagnostics and tests).
int evolutionCheckCount();

}  // namespace player
