/*
 * Builds the star-up or evolution pop-up from a hero that already has its new grades, and derives
 * the earlier look by taking one grade back. The mode and skill id choose the layout; texts, tiles
 * and skill are then filled in by widget tag. The entrance runs through risePop::play, and sealing
 * the steps decides when a tap outside the panel may close the layer.
 */
#include "game/ui/PopEffect/StarUpPopLayer.h"

#include <string>

#include "game/common/toolNode.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/mgr/attrManager.h"
#include "host/Sprite.h"
#include "host/ui/ImageView.h"
#include "host/ui/LayoutReader.h"
#include "host/ui/Text.h"

namespace {
int qualityOf(int evoLevel) {
    auto row = DB_evolution::getDataById(evoLevel);
    return row ? static_cast<int>((*row)[DB_evolution::col::quality].integer()) : 0;
}
}  // namespace

// An evolution without a skill uses the star layout; initView then swaps the title image for the
// evolution one.
const char* starUpPopLayer::layoutOf(int mode, int skillId) {
    return mode == kModeEvolution && skillId > 0 ? kEvolutionLayout : kStarLayout;
}

starUpPopLayer::starUpPopLayer(FellowPtr hero, int mode, int skillId)
    : hero_(std::move(hero)), mode_(mode), skillId_(skillId) {
    setName("starUpPopLayer");
    initView();
}

void starUpPopLayer::initView() {
    panel_ = host::ui::LayoutReader::load(layoutOf(mode_, skillId_));
    if (mode_ == kModeEvolution && skillId_ == 0)
        if (auto title = host::ui::seekWidgetByTag<host::ui::ImageView>(panel_, 50))
            title->loadTexture(kEvolutionTitle, host::ui::TextureResType::PLIST);
    auto parts = risePop::build(*this, panel_, LayerPriority::NOMAL_POPUI_PRIORITY);

    auto before = host::ui::seekWidgetByTag<host::ui::Text>(panel_, 2);
    auto after = host::ui::seekWidgetByTag<host::ui::Text>(panel_, 12);
    // The same getter supplies both numbers, so the old value must be written before the recount
    // below. Without a hero there is no recount and both texts read the same.
    if (before) before->setString(std::to_string(attrMgr::getFormerFightValue()));
    if (hero_) {
        attrMgr::countFellowAttr(hero_);
        attrMgr::CountFightValue(hero_);
    }
    if (after) after->setString(std::to_string(attrMgr::getFormerFightValue()));

    float y = layoutOf(mode_, skillId_) == kEvolutionLayout ? 63 : 28;
    if (auto holder = host::ui::seekWidgetByTag(panel_, 30); holder && hero_) {
        before_ = fellowGrid::create(hero_->fellowId, g_Role_Type_Fellow, true);
        // Only the grade that rose is taken back. For a hero now at star 3 and evolution 4, mode 1
        // shows star 2 with the quality of evolution 4, and mode 2 shows star 3 with the quality
        // of evolution 3.
        before_->SetStarView(mode_ == kModeStar ? hero_->starLevel - 1 : hero_->starLevel);
        before_->SetGridBgWithFellowQuilty(qualityOf(mode_ == kModeStar ? hero_->evoLevel : hero_->evoLevel - 1));
        before_->setPosition(-105, y);
        holder->addChild(before_);
        after_ = fellowGrid::create(hero_->fellowId, g_Role_Type_Fellow, true);
        after_->SetStarView(hero_->starLevel);
        after_->setPosition(105, y);
        holder->addChild(after_);
    }
    if (mode_ == kModeEvolution) {
        // Without a row for the skill id, the icon and name widgets stay as the layout has them.
        if (auto skill = DB_skill::getDataById(skillId_)) {
            if (auto icon = host::ui::seekWidgetByTag(panel_, 43)) {
                auto sprite = host::Sprite::createWithSpriteFrameName((*skill)[DB_skill::col::icon].toText());
                sprite->setAnchorPoint({0.5f, 0.5f});
                host::Size s = icon->getContentSize();
                sprite->setPosition(s.width / 2, s.height / 2);
                icon->addChild(sprite);
            }
            for (int tag : {41, 42})
                if (auto label = host::ui::seekWidgetByTag<host::ui::Text>(panel_, tag))
                    label->setString((*skill)[DB_skill::col::name].toText());
        }
    }

    // The first row pops the new tile in, the second the new fight value. They end at frames 13
    // and 17 (10 + 7 and 13 + 4), the latter being kClosableFrames. Only the new tile is animated;
    // the old one is visible from the start.
    risePop::play(steps_, parts, panel_,
                  {{host::ui::seekWidgetByTag(panel_, 21), after_, 6, 9},
                   {host::ui::seekWidgetByTag(panel_, 22), after, 10, 13}});
    steps_.seal(popSteps::frames(kClosableFrames));

    closeOnAnyTap(LayerPriority::NOMAL_POPUI_PRIORITY, true,
                  [this](host::Vec2 p) { return steps_.closable() && !tool::checkIfTouch(panel_.get(), p.x, p.y); });
}
