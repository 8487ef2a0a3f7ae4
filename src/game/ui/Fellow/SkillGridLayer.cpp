/*
 * Draws a skill's icon on a square frame and passes touches on it to the item info tooltip. The
 * skill id and hero stored by initView are read at touch time, so a tile filled anew shows its new
 * skill without a new listener.
 */
#include "game/ui/Fellow/SkillGridLayer.h"

#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/ui/Bag/ItemInfoOpener.h"

namespace {
using host::ui::TextureResType;
constexpr int kIconTag = 1;
}  // namespace

std::shared_ptr<skillGrid> skillGrid::create(const tables::Cell& skillId, FellowPtr hero) {
    auto tile = std::make_shared<skillGrid>();
    tile->initView(skillId, std::move(hero));
    return tile;
}

void skillGrid::initView(const tables::Cell& skillId, FellowPtr hero) {
    skillId_ = skillId;
    fellow_ = std::move(hero);
    // The old icon goes first, so refilling does not stack icons, and an unknown skill leaves the
    // tile without one.
    removeChildByTag(kIconTag);
    auto row = DB_skill::getDataById(skillId_);
    if (!row) return;
    loadTexture("ui_bagk_0.png", TextureResType::PLIST);
    auto icon = host::ui::ImageView::create((*row)[DB_skill::col::icon].toText(), TextureResType::PLIST);
    host::Size s = getContentSize();
    icon->setPosition(s.width / 2, s.height / 2);
    addChild(icon, 1, kIconTag);
}

void skillGrid::addClickEvent() {
    setTouchEnabled(true);
    addTouchEventListener([this](host::ui::Widget* w, host::ui::TouchEventType type) {
        // The id may be held as text; one that is not a number is passed as 0.
        itemInfo::followPress(w, type, g_ItemInfo_Type_Skill, static_cast<int>(skillId_.toNumber().value_or(0)),
                              fellow_);
    });
}

void skillGrid::removeClickEvent() {
    setTouchEnabled(false);
    addTouchEventListener(nullptr);
}
