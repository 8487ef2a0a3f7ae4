/*
 * Builds hero and skill tiles and changes their parts through the plain Widget type, so callers
 * need not know the concrete tile classes. Each setter casts the widget back to its tile class and
 * does nothing when it is of another kind. The hero strip puts these pieces together from the
 * player's hero list.
 */
#include "game/ui/Fellow/FellowTiles.h"

#include <algorithm>

#include "game/base/player.h"
#include "game/ui/Fellow/FellowGridLayer.h"
#include "game/ui/Fellow/SkillGridLayer.h"

namespace fellowTiles {
namespace {
fellowGrid* grid(host::ui::Widget& tile) { return dynamic_cast<fellowGrid*>(&tile); }
}  // namespace

host::ui::WidgetPtr heroTile(std::int64_t careerId, int kind, bool hideLevelAndStars) {
    return fellowGrid::create(careerId, kind, hideLevelAndStars);
}

host::Size heroTileSize() {
    // Measured once from a throwaway tile and kept for the rest of the process; a tile that
    // reports no width falls back to 104 by 104.
    static const host::Size size = fellowGrid::create(0, kKindUnCalled, true)->getContentSize();
    return size.width > 0 ? size : host::Size{104, 104};
}

void setLevel(host::ui::Widget& tile, int level) {
    if (auto* g = grid(tile)) g->SetLevelView(level);
}
void setStars(host::ui::Widget& tile, int stars) {
    if (auto* g = grid(tile)) g->SetStarView(stars);
}
void setQuality(host::ui::Widget& tile, int quality) {
    if (auto* g = grid(tile)) g->SetGridBgWithFellowQuilty(quality);
}
void setFormationFlag(host::ui::Widget& tile, bool shown) {
    if (auto* g = grid(tile)) g->SetFormationFlagVisible(shown);
}
void setTipDot(host::ui::Widget& tile, bool shown) {
    if (auto* g = grid(tile)) g->SetTipViewVisible(shown);
}
void gray(host::ui::Widget& tile) {
    if (auto* g = grid(tile)) g->grayGrid();
}

// Appends to the list without clearing it, so the caller empties it before a refill. A missing
// hero leaves its slot empty, since tags and places follow the index.
bool fillHeroStrip(host::ui::ScrollView& list, int tagBase, float inset,
                   const std::function<void(const host::ui::WidgetPtr&)>& listen,
                   const std::function<bool(int index)>& dot) {
    constexpr float kGap = 20, kPitch = 127;
    int count = player::getFellowCount();
    host::Size tileSize = heroTileSize();
    host::Size view = list.getContentSize();
    float width = kPitch * float(count);
    list.setBounceEnabled(width > view.width);
    list.setInnerContainerSize({std::max(width, view.width), view.height});
    int battle = player::getFellowBattleListCount();
    bool first = false;
    for (int i = 1; i <= count; ++i) {
        auto hero = player::getFellowByIndex(i);
        if (!hero) continue;
        auto t = heroTile(hero->fellowId, kKindFellow, false);
        t->setTag(tagBase + i);
        // Tiles are placed by their centre. With tiles 104 wide the step is 124, so hero 1 sits at
        // 52 and hero 2 at 176, plus the inset.
        t->setPosition({float(i - 1) * (tileSize.width + kGap) + tileSize.width / 2 + inset, tileSize.height / 2 + 8});
        if (listen) listen(t);
        list.addChild(t, 0);
        // The first `battle` indexes are taken as the heroes in battle, so this relies on the
        // player's list holding them in front. The dot callback may be empty and is asked for
        // these heroes alone.
        if (i <= battle) {
            setFormationFlag(*t, true);
            setTipDot(*t, dot && dot(i));
        }
        first = first || i == 1;
    }
    return first;
}

// The tile comes back with its tooltip already on; a caller that builds it for a hidden tab turns
// it off with setSkillTooltip.
host::ui::WidgetPtr skillTile(const tables::Cell& skillId, const FellowPtr& hero) {
    auto tile = skillGrid::create(skillId, hero);
    tile->addClickEvent();
    return tile;
}

void setSkillTooltip(host::ui::Widget& tile, bool on) {
    auto* s = dynamic_cast<skillGrid*>(&tile);
    if (!s) return;
    if (on)
        s->addClickEvent();
    else
        s->removeClickEvent();
}

}  // namespace fellowTiles
