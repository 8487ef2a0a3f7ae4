/*
 * Sorts the careers into three atlas lists, lays the lists out as a two-column grid and works out
 * the soul-stone bar of a single card. State comes from two live sources, the player's fellows and
 * the bag, and nothing is cached, so a list or plan is a snapshot that goes stale once a hero is
 * gained or stones move. The usual path is buildAtlasLists, then planAtlas with the view's height,
 * then atlasProgress for each card with the state the plan gave it.
 */
#include "game/ui/Fellow/AtlasModel.h"

#include <algorithm>
#include <cmath>

#include "game/data/DBModules.h"
#include "game/mgr/bagManager.h"

namespace fellowView {

std::int64_t atlasStoneOf(std::int64_t careerId) {
    auto career = DB_career::getDataById(careerId);
    return career ? (*career)[DB_career::col::material_id].integer() : 0;
}

std::int64_t atlasStonesHeld(std::int64_t careerId) {
    auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, atlasStoneOf(careerId));
    return entry ? entry->getItemBaseInfo().itemCount : 0;
}

// Ownership is tested first, so an owned hero never counts as summonable however many stones are
// left over. Holding exactly the cost is enough: 30 held against a cost of 30 gives Summonable, 29
// gives ShortOfStones.
AtlasCardState atlasState(std::int64_t careerId) {
    if (player::getFellowByFellowId(careerId)) return AtlasCardState::Owned;
    return atlasStonesHeld(careerId) >= player::getCallFellowCost(careerId) ? AtlasCardState::Summonable
                                                                            : AtlasCardState::ShortOfStones;
}

namespace {
std::int64_t attrSum(std::int64_t careerId) {
    auto r = DB_career::getDataById(careerId);
    return r ? (*r)[DB_career::col::hp_prm].integer() + (*r)[DB_career::col::atk_prm].integer() +
                   (*r)[DB_career::col::def_prm].integer()
             : 0;
}
std::int64_t initStar(std::int64_t careerId) {
    auto r = DB_career::getDataById(careerId);
    return r ? (*r)[DB_career::col::init_star].integer() : 0;
}
}  // namespace

AtlasLists buildAtlasLists() {
    AtlasLists lists;
    auto [lo, hi] = player::getMinAndMaxCareerId();
    // Both ends of the range are included, and a lower bound of 0 or less leaves all three lists
    // empty. Ids without a career row are gaps in the range and are skipped.
    for (auto id = lo; id > 0 && id <= hi; ++id) {
        if (!DB_career::getDataById(id)) continue;
        switch (atlasState(id)) {
            case AtlasCardState::Owned: lists.owned.push_back(id); break;
            case AtlasCardState::Summonable: lists.summonable.push_back(id); break;
            case AtlasCardState::ShortOfStones: lists.shortOf.push_back(id); break;
        }
    }
    std::stable_sort(lists.owned.begin(), lists.owned.end(), [](std::int64_t a, std::int64_t b) {
        // Both pointers are used unchecked: an id is in this list only because getFellowByFellowId
        // found it in the loop above.
        auto fa = player::getFellowByFellowId(a), fb = player::getFellowByFellowId(b);
        if (fa->starLevel != fb->starLevel) return fa->starLevel > fb->starLevel;
        if (fa->evoLevel != fb->evoLevel) return fa->evoLevel > fb->evoLevel;
        if (fa->level != fb->level) return fa->level > fb->level;
        if (attrSum(a) != attrSum(b)) return attrSum(a) > attrSum(b);
        // Ids are unique, so this last key settles every tie. Owned heroes put the higher id
        // first, unowned ones the lower.
        return a > b;
    });
    auto unowned = [](std::int64_t a, std::int64_t b) {
        if (initStar(a) != initStar(b)) return initStar(a) > initStar(b);
        if (attrSum(a) != attrSum(b)) return attrSum(a) > attrSum(b);
        return a < b;
    };
    std::stable_sort(lists.summonable.begin(), lists.summonable.end(), unowned);
    std::stable_sort(lists.shortOf.begin(), lists.shortOf.end(), unowned);
    return lists;
}

AtlasPlan planAtlas(const AtlasLists& lists, float viewHeight) {
    AtlasPlan plan;
    std::size_t n = lists.summonable.size() + lists.owned.size() + lists.shortOf.size();
    // The extra row covers the slot that may be skipped before the short list. With three cards
    // above and three short ones, the grid needs 2 + 2 rows, and floor(6 / 2) + 1 gives 4; the
    // height is then 4 * 150 + 20 + 60 = 680.
    float rows = std::floor(float(n) / 2) + 1;
    float height = rows * kCardRowStep + 20 + (lists.shortOf.empty() ? 0 : 60);
    plan.bounce = height > viewHeight;
    // Content is never lower than the view, so a few cards hang from the top instead of sitting at
    // the bottom.
    plan.contentHeight = plan.bounce ? height : viewHeight;
    int k = 1;
    auto place = [&](std::int64_t id, AtlasCardState state, float drop) {
        // k is the 1-based slot, so slot 4 is column 1 of row 1. y counts up from the content's
        // bottom, and 72.5 is half a card's height, which puts the first row's top edge on the
        // content's top.
        int column = (k - 1) % 2, row = (k - 1) / 2;
        plan.cards.push_back({id, state, kCardFirstX + kCardColumnStep * float(column),
                              plan.contentHeight - kCardRowStep * float(row) - 72.5f - drop});
        ++k;
    };
    for (auto id : lists.summonable) place(id, AtlasCardState::Summonable, 0);
    for (auto id : lists.owned) place(id, AtlasCardState::Owned, 0);
    // After three upper cards k is 4; the skip makes it 5, which is column 0 of the next row.
    if (!lists.shortOf.empty() && (k - 1) % 2 == 1) ++k;  // the short list starts a row of its own
    bool first = true;
    for (auto id : lists.shortOf) {
        place(id, AtlasCardState::ShortOfStones, kShortDrop);
        if (first) plan.dividerY = plan.cards.back().y + kDividerAbove;
        first = false;
    }
    return plan;
}

AtlasProgress atlasProgress(std::int64_t careerId, AtlasCardState state) {
    AtlasProgress p;
    p.held = atlasStonesHeld(careerId);
    // Reads p.held, so that must be set first. The division rounds down and is capped: 7 of 30
    // gives 23, 45 of 30 gives 100. A need of 0 or less gives 100 and avoids dividing by zero.
    auto count = [&](std::int64_t needed) {
        p.needed = needed;
        p.percent = needed > 0 ? int(std::min<std::int64_t>(100, p.held * 100 / needed)) : 100;
    };
    switch (state) {
        case AtlasCardState::Summonable:
            p.full = true;
            p.caption = "ui_tujian_wzms_kzh.png";
            p.percent = 100;
            break;
        case AtlasCardState::Owned: {
            auto hero = player::getFellowByFellowId(careerId);
            // An Owned state passed for a hero that isn't found is treated as top star, giving the
            // full bar and no plus button.
            int star = hero ? hero->starLevel : g_Max_Fellow_Star;
            if (star >= g_Max_Fellow_Star) {
                p.full = true;
                p.caption = "ui_tujian_wzms_xjtm.png";
                p.percent = 100;
                break;
            }
            auto next = DB_rising_star::getDataById(star + 1);
            count(next ? (*next)[DB_rising_star::col::material_num].integer() : 0);
            p.plusButton = true;
            break;
        }
        case AtlasCardState::ShortOfStones:
            count(player::getCallFellowCost(careerId));
            // Rounding counts here too: 1 stone of 150 is 0 percent, so the bar is hidden although
            // the numbers still show 1/150.
            p.barShown = p.percent > 0;
            p.plusButton = true;
            break;
    }
    return p;
}

}  // namespace fellowView
