// The hero screen's level-up tab: the hero's tile, its level and experience, and the experience items
// held down to feed it.
#include "game/ui/Fellow/FellowLayer.h"

#include "game/data/DBModules.h"
#include "game/ui/Fellow/FellowLayerWidgets.h"
#include "game/ui/Fellow/FellowTiles.h"
#include "game/ui/kit/FullScreen.h"
#include "host/ui/ImageView.h"

namespace {

using namespace kit::widgets;
using namespace fellowWidgets;

constexpr const char* kBagFont = "fonts/bagWhiteNum.fnt";

}  // namespace

// Level, bars and item counts are refreshed on every call, while the tile is rebuilt only on
// request. It is made from the hero's id, so a redraw after feeding the same hero can pass false.
void fellowLayer::ResetLevelUpView(bool rebuildTile) {
    auto hero = selectedHero();
    auto panel = widget(75);
    if (!hero || !panel) return;
    panel->setVisible(true);
    if (rebuildTile)
        if (auto holder = widget(216)) {
            holder->removeAllChildren();
            auto t = fellowTiles::heroTile(hero->fellowId, fellowTiles::kKindFellow, true);
            host::Size s = holder->getContentSize();
            t->setPosition({s.width / 2, s.height / 2});
            holder->addChild(t);
        }
    // The header shows the same level and experience, so it is updated along with the tab's own
    // label 212 and bar 214.
    ResetAttrExpBar();
    setText(widget(212), std::to_string(hero->level));
    showBar(widget(214), *hero, true);
    for (int k = 1; k <= fellowView::kExpSlotCount; ++k) {
        // Slots count from 1 but their tags start at kExpSlotBase, so slot 1 is widget 200. A slot
        // without an item row is skipped and keeps its earlier look.
        auto slot = as<host::ui::ImageView>(widget(kExpSlotBase + k - 1));
        auto s = fellowView::expSlot(k);
        if (!slot || !s || !s->item) continue;
        slot->loadTexture("ui_bagk_" + std::to_string((*s->item)[DB_item::col::quality].integer()) + ".png",
                          TextureResType::PLIST);
        if (auto icon = as<host::ui::ImageView>(host::ui::seekWidgetByName(slot, "icon"))) {
            icon->loadTexture((*s->item)[DB_item::col::icon].toText(), TextureResType::PLIST);
            icon->setVisible(true);
        }
        showCount(*slot, std::to_string(fellowView::expSlotCount(k)), kBagFont);
        listen(slot);
        // A redraw while another tab is current leaves the slots off.
        slot->setTouchEnabled(tab_ == kLevelUpTab);
    }
}

// Turns all experience slots on or off together. This loop counts from 0, so it reaches the same
// tags.
void fellowLayer::setLevelUpBtnStatus(bool enabled) {
    for (int k = 0; k < fellowView::kExpSlotCount; ++k)
        if (auto s = widget(kExpSlotBase + k)) s->setTouchEnabled(enabled);
}

void fellowLayer::FellowLevelUpClick() { levelUp_.send(selectedHero()); }
