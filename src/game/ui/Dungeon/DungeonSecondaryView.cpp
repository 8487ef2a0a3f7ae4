/*
 * Answers the stage screen's questions without touching widgets: which stage to select, which
 * monsters to preview, how far to scroll, and whether a sweep, fight, purchase or chest claim may
 * go ahead. The inputs come from dungeonMgr, the player, the bag and the privilege data at the
 * time of the call, so a result holds only for that moment. Apart from checkFight, which may reset
 * the dungeon type, the functions here store nothing themselves.
 */
#include "game/ui/Dungeon/DungeonSecondaryView.h"

#include <algorithm>

#include "game/base/player.h"
#include "game/data/cellEncodings.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/vipManager.h"

namespace stageList {

namespace {
int stageTimes() {
    auto row = dungeonMgr::getSectionInfoByIdx(dungeonMgr::getSectionId());
    return row ? int((*row)[DB_dungeon::col::times].integer()) : 0;
}
int stagePower() {
    auto row = dungeonMgr::getSectionInfoByIdx(dungeonMgr::getSectionId());
    return row ? int((*row)[DB_dungeon::col::expend_power].integer()) : 0;
}
}  // namespace

int stageToSelect(int forcedIdx) {
    int d = dungeonMgr::getCurChapterType();
    int m = dungeonMgr::getMaxSectionIdByChapterType(d);
    int a = dungeonMgr::getAvailableChapterIdx(d);
    int c = dungeonMgr::getSelectedChapterIdx();
    int count = dungeonMgr::getSectionCountByChapterIdx(c);
    // Section ids are chapter * 100 + stage. With m = 305 in chapter 3, 305 - 300 + 1 selects
    // stage 6. With ten stages and m = 310 the sum would give 11, so the next line returns to 10.
    // A chapter far ahead gives a negative number, raised to 1.
    int idx = c < a ? count : m - c * 100 + 1;
    if (m == c * 100 + count) idx = count;
    if (idx <= 0) idx = 1;
    if (forcedIdx > 0) idx = forcedIdx;
    return idx;
}

std::vector<std::int64_t> stageMonsters() {
    auto row = dungeonMgr::getSectionInfoByIdx(dungeonMgr::getSectionId());
    if (!row) return {};
    return tables::previewMonsters(tables::parseMonsterWaveList((*row)[DB_dungeon::col::monster_dungeon].toText()));
}

// The rounds are fixed before the ticket and strength tests, since both scale with them. NotWon,
// NotThreeStars and NoAttempts return with rounds at 0.
Sweep checkSweep(bool many) {
    Sweep s;
    int d = dungeonMgr::getCurChapterType();
    if (dungeonMgr::getCurSectionId() > dungeonMgr::getMaxSectionIdByChapterType(d)) return {Sweep::NotWon};
    if (dungeonMgr::getSectionStarCountByIdx(dungeonMgr::getSectionId()) < 3) return {Sweep::NotThreeStars};
    int sweepable = dungeonMgr::getCurSectionCanSweepCount();
    if (sweepable <= 0) return {Sweep::NoAttempts};
    s.rounds = many ? sweepable : 1;
    auto tickets = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, g_Dungeon_Sweep_Card_Id);
    if (!tickets || tickets->getItemBaseInfo().itemCount < s.rounds) return {Sweep::NoTickets, s.rounds};
    s.ticketPos = tickets->getItemBaseInfo().itemPos;
    if (!dungeonMgr::checkCurSctionLvl()) return {Sweep::LevelTooLow, s.rounds};
    // Multiplied in 64 bits so a large cost cannot overflow. At 6 strength a round, 10 rounds need
    // 60, so 59 fails and 60 passes.
    if (std::int64_t(stagePower()) * s.rounds > player::getStrength()) return {Sweep::NoStrength, s.rounds};
    s.outcome = Sweep::Send;
    return s;
}

// LevelTooLow, NoStrength and Send give an empty text; the screen deals with them before asking
// for a message.
std::string messageOf(Sweep::Outcome o) {
    switch (o) {
        case Sweep::NotWon: return "请先赢得此关卡";
        case Sweep::NotThreeStars: return "必须赢得满星才可扫荡";
        case Sweep::NoAttempts: return "挑战次数已用完";
        case Sweep::NoTickets: return "扫荡券不足";
        default: return "";
    }
}

// A guided fight also skips checkCanFight, but the team, strength and level tests below still
// apply to it.
Fight checkFight(bool fromGuide) {
    if (!fromGuide) {
        if (!dungeonMgr::checkCanFight()) return Fight::Refused;
        int left = std::min(g_Dungeon_Max_Sweep_Count,
                            stageTimes() - dungeonMgr::getSectionChallengeTimesById(dungeonMgr::getCurSectionId()));
        if (left <= 0) return Fight::NoAttempts;
    }
    if (dungeonMgr::getDungeonType() != g_Dungeon_Type_Normal) dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
    if (player::getFellowBattleListCount() == 0) return Fight::NoTeam;
    // The checks again, as the battle is about to be built.
    if (!dungeonMgr::checkCurSectionPower() || !dungeonMgr::checkCurSctionLvl()) return Fight::Refused;
    return Fight::Go;
}

// Prices are looked up by purchase number: with none bought yet, this reads entry 1.
int nextPurchaseCost() { return dungeonMgr::getSectionBuyTimesCost(dungeonMgr::getCurSectionDungeonBuyTimes() + 1); }

Purchase checkPurchase() {
    int cost = nextPurchaseCost();
    // An allowance of 2 permits two purchases; the third is refused before diamonds are
    // considered.
    if (dungeonMgr::getCurSectionDungeonBuyTimes() >= vipMgr::getMyPrivilegeCount(DB_vip::col::dungeon_times))
        return {Purchase::NoVipAllowance, cost};
    if (!player::compareVirtualItem(g_Virtual_Item_Money, cost)) return {Purchase::NoDiamonds, cost};
    return {Purchase::Send, cost};
}

// A claimable reward is tested first, so a chapter with full stars and an unclaimed reward gives
// Claim, not AllTaken.
Chest checkChest() {
    if (dungeonMgr::getBoxIsCanGet()) return Chest::Claim;
    int c = dungeonMgr::getSelectedChapterIdx();
    return dungeonMgr::getChapterCurStar(c) >= dungeonMgr::getMaxStarCountByChapterIdx(c) ? Chest::AllTaken
                                                                                          : Chest::NotEnoughStars;
}

std::string messageOf(Chest c) {
    if (c == Chest::AllTaken) return "本章宝箱奖励都领取完啦，到下一章去试试吧";
    if (c == Chest::NotEnoughStars) return "星星还没攒够哦";
    return "";
}

float scrollPercent(int selectedIdx, int stageCount, float cardX, float viewWidth, float innerWidth) {
    float p = stageCount > 0 ? float(selectedIdx) / float(stageCount) : 0;
    // Puts the card in mid-view: x 825, view 800 and inner width 1500 give (825 - 400) / 700,
    // about 61 percent. Equal widths would divide by zero, so the index ratio stays. Card 1 at x
    // 75 comes out negative and is clamped to 0.
    if (innerWidth != viewWidth) p = (cardX - viewWidth / 2) / (innerWidth - viewWidth);
    return std::clamp(p * 100, 0.0f, 100.0f);
}

}  // namespace stageList
