/*
 * Answers the result screens' questions from numbers, table rows and step ids, without touching a
 * widget or keeping state. playerExpPercent fetches the level rows and passes their numbers to
 * expPercent, which does the arithmetic.
 */
#include "game/ui/WinOrLose/resultView.h"

#include <algorithm>
#include <string>

#include "game/data/DBModules.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/guideManager.h"

namespace resultView {

std::optional<float> expPercent(std::int64_t exp, int level, std::optional<std::int64_t> expBefore,
                                std::int64_t perExp) {
    if (perExp <= 0) return std::nullopt;
    // With 350 experience at level 3, 300 before it and 200 for the level, 50 of 200 gives 25
    // percent. Level 1 counts from zero; a higher level whose previous row is missing shows an
    // empty bar.
    std::int64_t within = level <= 1 ? exp : expBefore ? exp - *expBefore : 0;
    return std::clamp(100.0f * float(within) / float(perExp), 0.0f, 100.0f);
}

std::optional<float> playerExpPercent(std::int64_t exp, int level) {
    auto row = DB_exp_ranks::getDataById(level);
    if (!row) return std::nullopt;
    std::optional<std::int64_t> before;
    if (auto prev = DB_exp_ranks::getDataById(level - 1)) before = (*prev)[DB_exp_ranks::col::exp].integer();
    return expPercent(exp, level, before, (*row)[DB_exp_ranks::col::per_exp].integer());
}

bool servesGuideRow(const tables::RowPtr& row) {
    return row && guideMgr::rowInt(row, DB_guide::col::bg_tag) == 3503 &&
           guideMgr::rowText(row, DB_guide::col::bg_class) == "winLayer";
}

GuideTap guideTap(int step) {
    switch (step) {
        case 7:
        case 24:
        case 28:
        case 66:
        case 93:
        case 113:
        case 207:
        case 220:
        case 233: return GuideTap::LeaveAndJump;
        case 37:
        case 56: return GuideTap::Advance;
        default: return GuideTap::Nothing;
    }
}

host::Rect guideTapArea(int widgetTag, std::optional<host::Rect> widgetRect, host::Rect visible) {
    host::Rect area = widgetRect ? *widgetRect : visible;
    // Replaces even a rectangle that was found: only the continue button's tag keeps its area.
    if (widgetTag != kContinueTag) area = {-99999, -99999, visible.size.width, visible.size.height};
    return area;
}

bool showsHeroGain(int fightKind) { return fightKind == g_Dungeon_Type_Normal || fightKind == g_Dungeon_Type_Special; }

// Stars start 0.08 seconds apart but take 0.2 to land, so their stamps overlap.
float starStart(int i) { return 0.25f + 0.08f * float(i); }

// Gives 0.25 seconds for the first panel and 0.35 for the second.
float losePanelStart(int k) { return 0.15f + 0.1f * float(k); }

}  // namespace resultView
