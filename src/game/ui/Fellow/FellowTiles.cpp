#include "game/ui/Fellow/FellowTiles.h"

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
