// taskMgr: the main-task evaluation from the player's state, and the mission dot.
#include <algorithm>

#include "game/base/player.h"
#include "game/define/dungeonDefine.h"
#include "game/define/playerLimits.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/taskManager.h"
#include "game/mgr/taskState.h"

namespace taskMgr {

using detail::st;

namespace detail {
void lightMissionDot() { mainLayerMgr::setMainMenuNotify(g_MISSION_TOP_TAG, 1, g_Tips_Type_Btn); }
}  // namespace detail

namespace {
// The number of owned heroes, or of their equipped pieces, at or above the threshold.
std::int64_t countOwned(int type, std::int64_t threshold) {
    // Hero types count a hero at most once, while equipment types count every equipped piece that
    // qualifies. With threshold 3, one hero wearing pieces enhanced to 3 and 5 and another wearing
    // 2 and 4 give 3.
    std::int64_t n = 0;
    for (auto id : player::getOwnedFellowIds()) {
        auto hero = player::getFellowByFellowId(id);
        if (!hero) continue;
        if (type == g_MainTask_Type_Fellow_RisingStar) n += hero->getStarLevel() >= threshold ? 1 : 0;
        if (type == g_MainTask_Type_Fellow_Evolution) n += hero->getEvoLevel() >= threshold ? 1 : 0;
        if (type != g_MainTask_Type_Equip_Enhance && type != g_MainTask_Type_Equip_Evolution) continue;
        for (int slot = 1; slot <= g_Max_Fellow_Equip_Count; ++slot) {
            auto piece = hero->getEquipmentByPos(slot);
            if (!piece) continue;
            int level = type == g_MainTask_Type_Equip_Enhance ? piece->enhanceLevel : piece->evoLevel;
            n += level >= threshold ? 1 : 0;
        }
    }
    return n;
}
}  // namespace

void modifyMainTaskProgress(int taskType, int n) {
    // Recorded before the lookup, so a report for a type without a record, or with a claimed one,
    // is still kept.
    st().mainReports.emplace_back(taskType, n);
    TaskRecord* r = detail::mainRecord(taskType);
    if (!r || r->bHasGet) return;
    switch (taskType) {
        case g_MainTask_Type_Dungeon:
        case g_MainTask_Type_Hard_Dungeon: {
            int c = dungeonMgr::getMaxSectionIdByChapterType(
                taskType == g_MainTask_Type_Dungeon ? g_Dungeon_Difficulty_Normal : g_Dungeon_Difficulty_Hard);
            // The larger value wins, so the stored section never falls back below the start
            // progress given by buildMain.
            r->nCmpCount = std::max<std::int64_t>(r->nCmpCount, c);
            break;
        }
        case g_MainTask_Type_Fellow_RisingStar:
        case g_MainTask_Type_Fellow_Evolution:
        case g_MainTask_Type_Equip_Enhance:
        // Counted afresh against nRestrict on each call, so n and the earlier count play no part.
        case g_MainTask_Type_Equip_Evolution: r->nCmpCount = countOwned(taskType, r->nRestrict); break;
        case g_MainTask_Type_Team_Level: r->nCmpCount = player::getLevel(); break;
        // The one type that adds up reports. buildMain evaluates with n = 0, which leaves its
        // start progress as it is.
        case g_MainTask_Type_Arena_Fight: r->nCmpCount += n; break;
        default: return;
    }
    // bCmp is only ever set here, so a count that later drops does not undo completion. The order
    // is rebuilt just on this change, because completed tasks sort first.
    if (!r->bCmp && r->nCmpCount >= r->nConfigCount) {
        r->bCmp = true;
        detail::rebuildMainOrder();
    }
    if (r->bCmp) detail::lightMissionDot();
}

}  // namespace taskMgr
