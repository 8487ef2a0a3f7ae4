/*
 * Turns the level, open cards and stars read from dungeonMgr, the player's coin and the
 * DB_star_track table into what the screen shows and allows. Everything is worked out afresh on
 * each call and no state is kept here. The level is the table's row id, so the row of level + 1
 * prices the next card.
 */
#include "game/ui/StarMark/StarMarkView.h"

#include "game/base/player.h"
#include "game/data/DBModules.h"
#include "game/data/cellEncodings.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/dungeonManager.h"

namespace starMark {

namespace {
constexpr host::Vec2 kPositions[kCards] = {{0, 190},     {195, 116},  {195, -118}, {0, -201},
                                           {-195, -118}, {-195, 116}, {0, -5}};
constexpr DB_star_track::Column kAttrColumns[4] = {DB_star_track::col::attr_value1, DB_star_track::col::attr_value2,
                                                   DB_star_track::col::attr_value3, DB_star_track::col::attr_value4};
}  // namespace

host::Vec2 cardPosition(int card) { return card >= 1 && card <= kCards ? kPositions[card - 1] : host::Vec2{0, -5}; }

// Levels 0 to 6 give tier 0 and level 7 already gives tier 1, so the seventh card's level counts
// to the next tier.
int tierOf(int level) { return level / kTierSize; }

std::string levelFace(int level) {
    auto row = DB_star_track::getDataById(level);
    return row ? (*row)[DB_star_track::col::res].toText() : "";
}

std::string cardFace(int card) {
    if (!dungeonMgr::getCardIsOpenByIndex(card)) return kFaceDown;
    // The current level less the open cards is the level the tier began at; adding the card's own
    // number gives the level it brought. At level 16 with 2 open cards the base is 14, so a card
    // numbered 1 shows level 15.
    int level =
        dungeonMgr::getCurDungeonStarLevel() - dungeonMgr::getOpenCount() + dungeonMgr::getOpenCardByIndex(card);
    std::string face = levelFace(level);
    return face.empty() ? kFaceDown : face;
}

Cost nextCost() {
    Cost c;
    auto row = DB_star_track::getDataById(dungeonMgr::getCurDungeonStarLevel() + 1);
    if (!row) return c;
    c.exists = true;
    for (const auto& pair : tables::parseItemCountList((*row)[DB_star_track::col::cost].toText())) {
        // Counts are assigned, not summed, and items other than stars and coin are passed over.
        if (pair.itemId == g_Virtual_Item_DungeonStar) c.stars = int(pair.count);
        if (pair.itemId == g_Virtual_Item_Coin) c.coin = pair.count;
    }
    return c;
}

Open checkOpen(int card) {
    if (dungeonMgr::getCardIsOpenByIndex(card)) return Open::AlreadyOpen;
    auto row = DB_star_track::getDataById(dungeonMgr::getCurDungeonStarLevel() + 1);
    if (!row) return Open::TrackFull;
    // The pairs in their order: the first one short ends the check.
    for (const auto& pair : tables::parseItemCountList((*row)[DB_star_track::col::cost].toText())) {
        if (pair.itemId == g_Virtual_Item_DungeonStar && dungeonMgr::getLeftDungeonStar() < pair.count)
            return Open::NoStars;
        if (pair.itemId == g_Virtual_Item_Coin && player::getCoin() < pair.count) return Open::NoCoin;
    }
    return Open::Send;
}

std::vector<int> attributes(int level) {
    std::vector<int> out(4, 0);
    auto row = level > 0 ? DB_star_track::getDataById(level) : nullptr;
    if (!row) return out;
    for (int i = 0; i < 4; ++i) out[std::size_t(i)] = int((*row)[kAttrColumns[i]].integer());
    return out;
}

std::vector<std::pair<int, int>> gains(int level) {
    auto now = attributes(level), before = attributes(level - 1);
    std::vector<std::pair<int, int>> out;
    // Losses and unchanged values are dropped: 10, 5, 0, 4 after 8, 5, 0, 3 gives (1, 2) and (4,
    // 1).
    for (int i = 0; i < 4; ++i)
        if (int g = now[std::size_t(i)] - before[std::size_t(i)]; g > 0) out.emplace_back(i + 1, g);
    return out;
}

}  // namespace starMark
