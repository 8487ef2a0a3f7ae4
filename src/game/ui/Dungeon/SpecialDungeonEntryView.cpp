/*
 * Holds the fixed table that ties each entrance to its mode, notification module and unlocking
 * function. The screen walks the table to draw dots and searches it by tag on a tap.
 */
#include "game/ui/Dungeon/SpecialDungeonEntryView.h"

#include <array>

#include "game/define/GlobalDefine.h"
#include "game/define/funcIds.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/mainLayerManager.h"

namespace modeHub {

namespace {
constexpr std::array<Entrance, 3> kEntrances{{
    {kArenaTag, Mode::Arena, g_MOUDLE_ARENA, g_Func_Arena_Id},
    {kSpecialTag, Mode::SpecialDungeons, g_MOUDLE_TRIAL, g_Func_SpecialDungeon_Id},
    {kDetentionTag, Mode::Detention, g_MOUDLE_DETENTION, g_Func_Detention_Id},
}};
}  // namespace

std::span<const Entrance> entrances() { return kEntrances; }

// The pointer leads into the constant table, so it stays valid and must not be freed; an unknown
// tag gives null.
const Entrance* entranceByTag(int tag) {
    for (const auto& e : kEntrances)
        if (e.tag == tag) return &e;
    return nullptr;
}

std::optional<bool> dotShown(const Entrance& e) {
    // The lock is tested first, so a locked mode has no dot state even when its module counts
    // above 0.
    if (!guideMgr::checkIsUnlock(e.funcId, true)) return std::nullopt;
    return mainLayerMgr::getTipsCountByType(e.module) > 0;
}

bool mayOpen(const Entrance& e) { return guideMgr::checkIsUnlock(e.funcId); }

GuideThen guideThen(int step) {
    switch (step) {
        case 211: return GuideThen::GuideAgain;
        case 212: return GuideThen::OpenSpecialDungeons;
        case 231: return GuideThen::OpenArena;
        case 171: return GuideThen::OpenDetention;
        default: return GuideThen::Nothing;
    }
}

}  // namespace modeHub
