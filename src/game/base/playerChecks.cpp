// The readiness checks behind the main menu's hero, equipment, formation and hero-atlas dots.
#include <limits>

#include "game/base/player.h"
#include "game/base/playerState.h"
#include "game/data/DBModules.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/mainLayerManager.h"

namespace player {

using detail::formation;
using detail::st;

namespace {
void dot(int tag, bool on) { mainLayerMgr::setMainMenuNotify(tag, on ? 1 : 0, g_Tips_Type_Btn); }

// An invalid current type gives a static empty list, so the returned reference stays valid and the
// checks that loop over it find no hero.
const IdList& currentBattle() {
    static const IdList none;
    return detail::validType(st().formationType) ? formation(st().formationType).battle : none;
}
}  // namespace

void countMinAndMaxCareerId() {
    std::int64_t lo = std::numeric_limits<std::int64_t>::max(), hi = std::numeric_limits<std::int64_t>::min();
    for (int type : {g_Career_Grell_Type, g_Career_Kaltor_Type})
        for (const auto& row : DB_career::getArrDataByField(DB_career::col::careertype, type)) {
            lo = std::min(lo, row->id());
            hi = std::max(hi, row->id());
        }
    // With no career row of either type lo stays above hi; 0 and 0 then make the loop in
    // CheckCanCallFellow end before its first step.
    if (lo > hi) lo = hi = 0;
    st().minCareerId = lo;
    st().maxCareerId = hi;
}

std::pair<std::int64_t, std::int64_t> getMinAndMaxCareerId() { return {st().minCareerId, st().maxCareerId}; }

// Adds up the star rows not above the career's init_star: with init_star 3 and material_num 10, 20
// and 30 for stars 1 to 3, the cost is 60. An unknown career costs 0, so callers must check the
// career themselves.
std::int64_t getCallFellowCost(std::int64_t careerId) {
    auto career = DB_career::getDataById(careerId);
    if (!career) return 0;
    std::int64_t initStar = (*career)[DB_career::col::init_star].integer(), cost = 0;
    for (int star = 1; star <= g_Max_Fellow_Star; ++star)
        if (auto row = DB_rising_star::getDataById(star);
            row && (*row)[DB_rising_star::col::star].integer() <= initStar)
            cost += (*row)[DB_rising_star::col::material_num].integer();
    return cost;
}

// Lights the atlas dot itself when it returns true but never clears it; clearing is left to
// CheckCanCallFellow, since one failing career says nothing about the others. No stack of stones
// in the bag counts as 0.
bool JudgeFellowCanCallByFellowId(std::int64_t careerId) {
    if (CheckFellowIsExist(careerId)) return false;
    auto career = DB_career::getDataById(careerId);
    if (!career) return false;
    auto stones = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, (*career)[DB_career::col::material_id].integer());
    std::int64_t have = stones ? stones->getItemBaseInfo().itemCount : 0;
    if (getCallFellowCost(careerId) > have) return false;
    dot(g_LIBRARY_TAG, true);
    return true;
}

void CheckCanCallFellow() {
    // Ids in the range without a career row are simply judged false. The first success ends the
    // scan with the dot already lit, so the line after the loop runs only when nobody can be
    // summoned.
    for (auto id = st().minCareerId; id <= st().maxCareerId && id > 0; ++id)
        if (JudgeFellowCanCallByFellowId(id)) return;
    dot(g_LIBRARY_TAG, false);
}

void CheckFellowCanEvolution() {
    ++st().evolutionChecks;
    bool evolutionUnlocked = guideMgr::checkIsUnlock(g_Func_FellowEvo_Id, true);
    bool any = false;
    for (auto id : currentBattle()) {
        auto hero = getFellowByFellowId(id);
        if (!hero) continue;
        // The unlock gates evolution alone; a rising star or a level-up lights the dot even while
        // evolution is locked.
        if ((evolutionUnlocked && hero->canEvolution()) || hero->canRisingStar() || hero->canLevelUp()) {
            any = true;
            break;
        }
    }
    dot(g_ROLE_TAG, any);
}

std::optional<bool> CheckCanEquip() {
    // An empty result means the check did not run, which callers must keep apart from false, where
    // it ran and cleared the dot.
    if (!guideMgr::checkIsUnlock(g_Func_EquipAdvanced_Id, true)) return std::nullopt;
    bool any = false;
    for (auto id : currentBattle()) {
        auto hero = getFellowByFellowId(id);
        if (hero && hero->canEquipEvolution()) {
            any = true;
            break;
        }
    }
    dot(g_EQUIPMENT_TAG, any);
    return any;
}

// Writes the same dot as CheckFellowCanEvolution but from level-ups alone, so whichever ran last
// decides what is shown.
void CheckFellowLevelUp() {
    bool any = false;
    for (auto id : currentBattle())
        if (auto hero = getFellowByFellowId(id); hero && hero->canLevelUp()) {
            any = true;
            break;
        }
    dot(g_ROLE_TAG, any);
}

void CheckFellowCanOnFormation() {
    const auto& normal = formation(g_Formation_Type_Normal);
    dot(g_FORMATION_TAG,
        !normal.rest.empty() && int(normal.battle.size()) < dungeonMgr::getCurTeamconfigEmptySeatCount());
}

void checkDotsAfterLoginLists() {
    if (!st().heroListArrived || !bagMgr::hasBag()) return;
    CheckCanCallFellow();
    CheckFellowCanEvolution();
    CheckCanEquip();
    CheckFellowCanOnFormation();
}

int evolutionCheckCount() { return st().evolutionChecks; }

}  // namespace player
