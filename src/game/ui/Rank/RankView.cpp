/*
 * Works out the leaderboard's sizes, texts and selection without touching a widget. In Menu, a tap
 * that yields BuildMenu or ShowList has already moved the selection and set the busy flag, and
 * only drawn() or failed() clears that flag, so the caller has to report one of them afterwards.
 * The drawn pair keeps the last finished board, which failed() falls back to.
 */
#include "game/ui/Rank/RankView.h"

#include "game/data/DBModules.h"
#include "game/define/rankTypes.h"

namespace rankView {

Content contentFor(float needed, float view) {
    if (needed <= view) return {view, false};
    return {needed, true};
}

// With 5 categories and 3 open lists the content needs 5 * 57 + 3 * 53 + 24 = 468.
Content menuContent(int categories, int lists, float view) {
    return contentFor(float(categories) * kCategoryStep + float(lists) * kListStep + kMenuMargin, view);
}

float boardHeight(bool showMine) { return showMine ? kListHeightWithMine : kListHeight; }

// Six rows need 456: more than the 425 left under the own-place panel, so they bounce there, but
// they fit the 465 without it.
Content boardContent(int rows, bool showMine) { return contentFor(float(rows) * kRowHeight, boardHeight(showMine)); }

const char* captionOf(int subType) {
    switch (subType) {
        case g_Rank_DungeonStar: return "副本星数:";
        case g_Rank_FamilyContribute: return "总贡献:";
        default: return "战斗力:";
    }
}

std::int64_t valueOf(int subType, const RankRowRecord& row) {
    switch (subType) {
        case g_Rank_DungeonStar: return row.nDungeonStar;
        case g_Rank_FamilyContribute: return row.nExp;
        default: return row.nFightValue;
    }
}

std::string nameOf(int subType, const RankRowRecord& row) {
    if (subType == g_Rank_FamilyContribute) return row.strCName + "(" + std::to_string(row.nCId) + ")";
    return row.strCName;
}

bool rowOpensCard(int subType) { return subType != g_Rank_FamilyContribute; }

Mine mineOf(int subType, const MyRankInfo& mine) {
    bool family = subType == g_Rank_FamilyContribute;
    Mine out;
    out.rank = std::string(family ? "我的组织排名:" : "我的排名:") +
               (mine.rank > 0 ? std::to_string(mine.rank) : std::string(kUnranked));
    switch (subType) {
        case g_Rank_DungeonStar: out.value = "我的副本星数:" + std::to_string(mine.value); break;
        case g_Rank_FamilyContribute: out.value = "我的组织:" + mine.familyName; break;
        default: out.value = "我的战斗力:" + std::to_string(mine.value);
    }
    return out;
}

float slideTime(int position) {
    if (position < 1 || position > kSlidingRows) return 0;
    return float(position) * kSlideStep;
}

// A missing record, an empty list and an unset subType all give 0, which tapCategory takes as a
// category that cannot be selected.
int firstListOf(int category) {
    auto record = DB_rankList::getDataById(category);
    if (!record || record->subRankList.empty() || !record->subRankList.front().subType) return 0;
    return int(*record->subRankList.front().subType);
}

Menu::Do Menu::open() {
    category_ = 1;
    subType_ = firstListOf(1);
    busy_ = true;
    return Do::BuildMenu;
}

Menu::Do Menu::tapCategory(int category) {
    if (busy_ || category == category_) return Do::Nothing;
    int first = firstListOf(category);
    if (first == 0) return Do::Nothing;
    category_ = category;
    subType_ = first;
    busy_ = true;
    return Do::BuildMenu;
}

Menu::Do Menu::tapList(int subType) {
    // The board shown again is the one drawn; a selected board that is not drawn (its request failed)
    // is asked for again.
    if (busy_ || (subType == subType_ && subType == drawnSubType_)) return Do::Nothing;
    subType_ = subType;
    busy_ = true;
    return Do::ShowList;
}

void Menu::drawn() {
    drawnCategory_ = category_;
    drawnSubType_ = subType_;
    busy_ = false;
}

// If board A is drawn and the request for B fails, the selection returns to A. Busy stays off
// because A is still on screen and nothing has to be fetched.
Menu::Do Menu::failed() {
    busy_ = false;
    if (drawnSubType_ == 0 || drawnSubType_ == subType_) return Do::Nothing;
    category_ = drawnCategory_;
    subType_ = drawnSubType_;
    return Do::RestoreMenu;
}

}  // namespace rankView
