// The account record, currencies, account level-up, head icons and rename time.
#include "game/base/player.h"

#include <algorithm>

#include "game/base/playerState.h"
#include "game/base/playerView.h"
#include "game/common/log.h"
#include "game/conf.h"
#include "game/data/DBModules.h"
#include "game/define/requestCodes.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/request.h"
#include "game/mgr/taskManager.h"
#include "game/platform.h"
#include "native/CAppSdkManager.h"

namespace player {
namespace detail {
// Created on first use and kept for the whole run. release assigns a fresh State into the same
// object, so references to it stay valid while the contents start over.
State& st() {
    static State s;
    return s;
}

// Positions count from 1, which leaves 0 free to mean absent.
int indexOf(const IdList& ids, std::int64_t id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? 0 : int(it - ids.begin()) + 1;
}

void eraseAll(IdList& ids, std::int64_t id) { std::erase(ids, id); }
}  // namespace detail

using detail::st;

namespace {
std::shared_ptr<PlayerView>& viewSlot() {
    static std::shared_ptr<PlayerView> v = std::make_shared<NullPlayerView>();
    return v;
}
}  // namespace

// The slot never holds null: it starts with a NullPlayerView and a null argument puts one back.
// That is why view() can dereference it without a test.
void setView(std::shared_ptr<PlayerView> view) {
    viewSlot() = view ? std::move(view) : std::make_shared<NullPlayerView>();
}
PlayerView& view() { return *viewSlot(); }

namespace {
constexpr const request::Pair& kCharacterLevelUp = request::pairOf(g_C2G_REQ_CHARACTER_LEVEL_UP);

PlayerRecord& rec() { return st().record; }

// The amount after a change; a negative balance means the client's mirror went wrong somewhere.
void store(std::int64_t& field, std::int64_t value, const char* what) {
    // A negative value is stored as it is and only logged, not raised to 0.
    field = value;
    if (value < 0) Log::warn("player: %s balance is negative: %d", what, value);
}

bool publisherMobileBuild() {
    auto p = platform::getTargetPlatform();
    return conf.gameId == g_Game_ID_Velmora &&
           (p == TargetPlatform::Android || p == TargetPlatform::IPhone || p == TargetPlatform::IPad);
}

void onLevelUpReply(int target, bool silent, const std::string& reply) {
    auto& s = st();
    // This comes before the reply is judged, so a refused level-up is also counted as returned.
    // When the last one is back the target drops to 0 and levelCheck may ask for the same level
    // again. A reply that arrives after release takes the counter to -1, which is set back to 0
    // here.
    if (--s.levelUpsOut <= 0) {
        s.levelUpsOut = 0;
        s.levelUpTarget = 0;
    }
    auto j = request::accepted(kCharacterLevelUp, reply);
    if (!j) return;
    // The former values must be taken before the level and strength change below. The pending flag
    // is also set first, because modifyStrength already notifies the view.
    s.formerLevel = int(rec().virtual_level);
    s.formerStrength = rec().virtual_strength;
    s.levelUpPending = true;
    // The larger level wins, so replies for 12 and then 11 leave the level at 12.
    rec().virtual_level = std::max<std::int64_t>(rec().virtual_level, target);
    modifyStrength(serverRows::field(request::dataOf(*j), "energy_get"));
    if (!silent)
        view().leveledUp();
    else
        s.levelUpPending = false;
    taskMgr::modifyMainTaskProgress(g_MainTask_Type_Team_Level, 1);
    eventmgr::dispatchEvent(g_Event_MainMenu_PlayerLvl, 0);
    guideMgr::checkUnlock(true);
    CheckFellowCanOnFormation();
}

// The level of the stored experience; a level-up is asked when it lies above the current level and
// above any level-up already out.
void levelCheck(bool silent) {
    // Starting from the current level means that no matching row leads to no request.
    int target = int(rec().virtual_level);
    for (int id = 1; id <= g_Max_Player_Level; ++id) {
        auto row = DB_exp_ranks::getDataById(id);
        // Rows hold the top experience of their level. With rows of 100 and 250 for levels 1 and
        // 2, a level 1 account with 180 asks for level 2. A large gain asks once for the final
        // level, not once per level.
        if (row && (*row)[DB_exp_ranks::col::exp].integer() >= rec().virtual_exp) {
            target = id;
            break;
        }
    }
    auto& s = st();
    // At level 10 with a request for 12 out, a further gain that still means 12 sends nothing,
    // while one that reaches 13 sends a second request.
    if (target <= rec().virtual_level || target <= s.levelUpTarget) return;
    // The counter and target are set before the request goes out, so the reply handler finds them
    // in place whenever it runs. The level itself changes only in that handler.
    ++s.levelUpsOut;
    s.levelUpTarget = target;
    requestCharacterLevelUp([target, silent](const std::string& reply) { onLevelUpReply(target, silent, reply); },
                            target);
    if (publisherMobileBuild()) CAppSdkManager::getInstance().doPlayerLevelUp(target);
}
}  // namespace

void release() { st() = detail::State{}; }

PlayerRecord& getPlayerData() { return rec(); }

std::int64_t getMoney() { return rec().virtual_money; }
void setMoney(std::int64_t v) {
    // The balance is stored before the view is told, so a view that reads it back gets the new
    // amount.
    store(rec().virtual_money, v, "diamond");
    view().roleDataChanged();
}
void modifyMoney(std::int64_t delta) { setMoney(rec().virtual_money + delta); }

std::int64_t getCoin() { return rec().virtual_coin; }
void setCoin(std::int64_t v) {
    store(rec().virtual_coin, v, "coin");
    view().roleDataChanged();
    // This check also has to follow the store, since it runs on each coin change and the new
    // balance must be in place by then.
    dungeonMgr::getIsStarCanLevelUp();
}
void modifyCoin(std::int64_t delta) { setCoin(rec().virtual_coin + delta); }

std::int64_t getStrength() { return rec().virtual_strength; }
void setStrength(std::int64_t v) {
    store(rec().virtual_strength, v, "strength");
    view().roleDataChanged();
}
void modifyStrength(std::int64_t delta) { setStrength(rec().virtual_strength + delta); }

std::int64_t getExp() { return rec().virtual_exp; }
// Experience is cut to the last level's row; beyond it levelCheck would find no row and ask for
// nothing. The silent flag travels with the request and decides whether the view announces the
// level-up.
void setExp(std::int64_t exp, bool silent) {
    rec().virtual_exp = exp;
    if (auto last = DB_exp_ranks::getDataById(g_Max_Player_Level);
        last && exp > (*last)[DB_exp_ranks::col::exp].integer())
        rec().virtual_exp = (*last)[DB_exp_ranks::col::exp].integer();
    levelCheck(silent);
}
// Gains made this way are not silent and may send a level-up request.
void modifyExp(std::int64_t delta) { setExp(rec().virtual_exp + delta, false); }

std::int64_t getArenaCoin() { return rec().virtual_arenaCoin; }
// The setters of this group store and log but do not notify the view, unlike those for diamonds,
// coin and strength.
void setArenaCoin(std::int64_t v) { store(rec().virtual_arenaCoin, v, "arena point"); }
void modifyArenaCoin(std::int64_t delta) { setArenaCoin(rec().virtual_arenaCoin + delta); }
std::int64_t getSkelvar() { return rec().virtual_skelvar; }
void setSkelvar(std::int64_t v) { store(rec().virtual_skelvar, v, "detention"); }
void modifySkelvar(std::int64_t delta) { setSkelvar(rec().virtual_skelvar + delta); }
std::int64_t getFamilyCoin() { return rec().virtual_familyCoin; }
void setFamilyCoin(std::int64_t v) { store(rec().virtual_familyCoin, v, "family coin"); }
void modifyFamilyCoin(std::int64_t delta) { setFamilyCoin(rec().virtual_familyCoin + delta); }

std::int64_t getVirtualItemCount(int kind) {
    switch (kind) {
        case g_Virtual_Item_Money: return getMoney();
        case g_Virtual_Item_Coin: return getCoin();
        case g_Virtual_Item_Strength: return getStrength();
        case g_Virtual_Item_Exp: return getExp();
        case g_Virtual_Item_ArenaMoney: return getArenaCoin();
        case g_Virtual_Item_Skelvar: return getSkelvar();
        case g_Virtual_Item_FamilyCoin: return getFamilyCoin();
        default: return 0;
    }
}

// An unknown kind counts as 0, so it passes only when nothing is needed.
bool compareVirtualItem(int kind, std::int64_t needed) { return needed <= getVirtualItemCount(kind); }

// Going through the modify functions keeps their side effects: view notices, the star check for
// coin and a possible level-up request for experience. An unknown kind is ignored.
void modifyVirtualItem(int kind, std::int64_t delta) {
    switch (kind) {
        case g_Virtual_Item_Money: modifyMoney(delta); break;
        case g_Virtual_Item_Coin: modifyCoin(delta); break;
        case g_Virtual_Item_Strength: modifyStrength(delta); break;
        case g_Virtual_Item_Exp: modifyExp(delta); break;
        case g_Virtual_Item_ArenaMoney: modifyArenaCoin(delta); break;
        case g_Virtual_Item_Skelvar: modifySkelvar(delta); break;
        case g_Virtual_Item_FamilyCoin: modifyFamilyCoin(delta); break;
        default: break;
    }
}

// A row is a kind followed by an amount, so {2, 500} changes kind 2 by 500. Short rows, kinds
// outside 1 to 8 and dungeon stars are skipped without stopping the rest.
void getVirtualItem(const std::vector<std::vector<std::int64_t>>& rows) {
    for (const auto& r : rows)
        if (r.size() >= 2 && r[0] >= 1 && r[0] <= 8 && r[0] != g_Virtual_Item_DungeonStar)
            modifyVirtualItem(int(r[0]), r[1]);
}

void getVirtualItem(const nlohmann::json& moneyList) {
    getVirtualItem(serverRows::integerRows(moneyList, 2, "money_list"));
}

int getLevel() { return int(rec().virtual_level); }
// Writes the level alone: no request, event or strength change follows, unlike a level-up
// confirmed by a reply.
void setLevel(int level) { rec().virtual_level = level; }
void modifyLevel(int delta) { rec().virtual_level += delta; }
int getFormerLevel() { return st().formerLevel; }
std::int64_t getFormerStrength() { return st().formerStrength; }
// The maximum grows by 1 with each account level. setStrength does not enforce it, so strength may
// lie above it.
std::int64_t getMaxStrength() { return rec().virtual_level + g_Init_Strength; }
bool getLevelUpStart() { return st().levelUpPending; }
void setLevelUpStart(bool pending) { st().levelUpPending = pending; }
int getVipLvl() { return int(rec().virtual_vipLvl); }
void setVipLvl(int level) { rec().virtual_vipLvl = level; }
void modifyVipLvl(int delta) { rec().virtual_vipLvl += delta; }
// 0 when no level-up request is waiting for its reply.
int getLevelUpTargetInFlight() { return st().levelUpTarget; }

void requestCharacterLevelUp(HttpCallback callback, int level) {
    request::post(kCharacterLevelUp, std::move(callback), {{"up_level", level}});
}

void setIconId(std::int64_t iconId) { rec().icon_id = iconId; }
std::int64_t getIconId() { return rec().icon_id; }

// The head row leads to a career's resource row, and is_change picks the normal or the changed
// icon there. If either row is missing, the fallback icon is used.
std::string getHeadIconPathByIconId(std::int64_t iconId) {
    static const std::string fallback = "icon_head_dorin_01.png";
    auto head = DB_head::getDataById(iconId);
    if (!head) return fallback;
    auto res = DB_career_resouse::getDataById((*head)[DB_head::col::career_id].integer());
    if (!res) return fallback;
    return (*res)[(*head)[DB_head::col::is_change].integer() == 0 ? DB_career_resouse::col::icon_path
                                                                  : DB_career_resouse::col::change_icon_path]
        .toText();
}

namespace {
std::vector<std::int64_t> headWalk(bool available) {
    std::vector<std::int64_t> out;
    for (std::int64_t id = 101; id <= 299; ++id) {
        auto head = DB_head::getDataById(id);
        // Head ids must run without gaps from 101: the first missing row ends the walk, and heads
        // after it would not be listed.
        if (!head) break;
        auto hero = getFellowByFellowId((*head)[DB_head::col::career_id].integer());
        // A head whose hero is not owned appears in neither list, so the two lists together cover
        // owned heroes only.
        if (!hero) continue;
        bool reached = hero->starLevel >= (*head)[DB_head::col::star].integer();
        // An owned hero's head goes to exactly one list: a head that asks for star 3 is available
        // at star 3 and unavailable at star 2.
        if (reached == available) out.push_back(id);
    }
    return out;
}
}  // namespace

std::vector<std::int64_t> getAvaillableHeadTable() { return headWalk(true); }
std::vector<std::int64_t> getUnAvaillableHeadTable() { return headWalk(false); }
std::int64_t getResetNameTime() { return st().renameTime; }

}  // namespace player
