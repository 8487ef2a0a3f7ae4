// The hero screen's header over the tabs (the hero's figure, name plate, stars, grade, fight value,
// level and experience, the tabs' dots) and its detail tab.
#include "game/ui/Fellow/FellowLayer.h"

#include "game/base/player.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/fighterDefine.h"
#include "game/define/funcIds.h"
#include "game/define/playerLimits.h"
#include "game/mgr/attrManager.h"
#include "game/mgr/fateManager.h"
#include "game/mgr/guideManager.h"
#include "game/ui/Fellow/FellowLayerWidgets.h"
#include "game/ui/kit/FullScreen.h"
#include "host/SkeletonAnimation.h"
#include "host/Sprite.h"
#include "host/ui/ImageView.h"

namespace {

using namespace kit::widgets;
using namespace fellowWidgets;

// Distance between neighbouring star centres. The first sits at x 15, so the third is at 15 + 2 *
// 30 = 75.
constexpr float kStarStep = 30;

}  // namespace

// Redraws the figure and name plate, then calls the five smaller resets, so a change of hero needs
// this one call for the header. Without a hero or its resource row it returns at once and the
// header keeps what it showed before.
void fellowLayer::ResetFellowAni() {
    auto hero = selectedHero();
    if (!hero || !hero->resouseData) return;
    const auto& look = *hero->resouseData;
    if (auto holder = widget(50)) {
        // The old figure goes first, or the new one would be drawn over it. If the skeleton can't
        // be created, the holder stays empty.
        holder->removeAllChildren();
        host::Size s = holder->getContentSize();
        auto skeleton =
            host::SkeletonAnimation::createWithFile(look[DB_career_resouse::col::res_json_path].toText(),
                                                    look[DB_career_resouse::col::res_atlas_path].toText(), 1);
        if (skeleton) {
            skeleton->setAnimation(0, g_Role_Action_AtkIdle, true);
            skeleton->setPosition(s.width / 2, s.height * 0.2f);
            holder->addChild(skeleton);
        }
    }
    if (auto plate = widget(10)) {
        auto name = as<host::ui::ImageView>(
            plate->getChildByTag(1) ? std::dynamic_pointer_cast<Widget>(plate->getChildByTag(1)) : nullptr);
        // The name image is created once under tag 1 and found again on later calls, which then
        // change just its texture.
        if (!name) {
            name = host::ui::ImageView::create();
            name->setTag(1);
            host::Size s = plate->getContentSize();
            name->setPosition({s.width / 2, s.height / 2});
            plate->addChild(name);
        }
        name->loadTexture(look[DB_career_resouse::col::name_path].toText(), TextureResType::PLIST);
    }
    // Widgets 62 and 63 are never shown together. A hero without roleData counts as not being of
    // the Grell type and gets 63.
    bool grell = hero->roleData && (*hero->roleData)[DB_career::col::careertype].integer() == g_Career_Grell_Type;
    if (auto m = widget(62)) m->setVisible(grell);
    if (auto m = widget(63)) m->setVisible(!grell);
    ResetStarView();
    ResetEvoLevelView();
    ResetFightValueView();
    ResetTipsView();
    ResetAttrExpBar();
}

// Rebuilds the whole row: with starLevel 2, stars 1 and 2 use the first frame and the rest up to
// g_Max_Fellow_Star the second.
void fellowLayer::ResetStarView() {
    auto hero = selectedHero();
    auto row = widget(52);
    if (!hero || !row) return;
    row->removeAllChildren();
    for (int i = 1; i <= g_Max_Fellow_Star; ++i) {
        auto star =
            host::Sprite::createWithSpriteFrameName(i <= hero->starLevel ? "ui_txk_xxx.png" : "ui_txk_xxx2.png");
        // The position comes from i, not from the number of children, so a frame that fails to
        // load leaves a gap and the others keep their places.
        if (!star) continue;
        star->setPosition(15 + float(i - 1) * kStarStep, row->getContentSize().height / 2);
        row->addChild(star);
    }
}

void fellowLayer::ResetEvoLevelView() {
    auto hero = selectedHero();
    auto holder = widget(54);
    if (!hero || !holder) return;
    holder->removeAllChildren();
    auto badge = host::Sprite::createWithSpriteFrameName(gradeFrame(hero->evoLevel));
    if (!badge) return;
    host::Size s = holder->getContentSize();
    badge->setPosition(s.width / 2, s.height / 2);
    holder->addChild(badge);
}

void fellowLayer::ResetFightValueView() {
    auto hero = selectedHero();
    if (!hero) return;
    // The bonuses as the lineup gives them now, also for a hero outside the battle list.
    fateMgr::initEncourageListOfFellow(hero);
    attrMgr::countFellowAttr(hero);
    setText(widget(55), std::to_string(attrMgr::CountFightValue(hero)));
}

void fellowLayer::ResetTipsView() {
    auto hero = selectedHero();
    // The index counts from 1, so with five heroes in the battle list places 1 to 5 can show dots
    // and place 6 can't. A null hero makes this false, which also keeps the calls on hero below
    // from running.
    bool inBattle = hero && fellowIndex_ <= player::getFellowBattleListCount();
    // The evolution dot also waits for its function to be unlocked. The star-up and level-up dots
    // have no such test here.
    if (auto d = widget(602))
        d->setVisible(inBattle && hero->canEvolution() && guideMgr::checkIsUnlock(g_Func_FellowEvo_Id, true));
    if (auto d = widget(603)) d->setVisible(inBattle && hero->canRisingStar());
    if (auto d = widget(605)) d->setVisible(inBattle && hero->canLevelUp());
}

void fellowLayer::ResetAttrExpBar() {
    auto hero = selectedHero();
    if (!hero) return;
    setText(widget(53), std::to_string(hero->level));
    showBar(widget(60), *hero, true);
}

// Runs the same bonus and attribute recount as ResetFightValueView before reading baseAttr, so the
// tab doesn't depend on the header having been redrawn first.
void fellowLayer::resetDetailView() {
    auto hero = selectedHero();
    auto panel = widget(71);
    if (!hero || !panel) return;
    panel->setVisible(true);
    fateMgr::initEncourageListOfFellow(hero);
    attrMgr::countFellowAttr(hero);
    setText(widget(22), std::to_string(hero->level));
    showBar(widget(23), *hero, false);
    // Attribute k goes to the label tagged 24 + k. The cast cuts off any fraction, so 135.8 would
    // show as 135.
    for (int k = 0; k < g_Fellow_Attr_Count; ++k)
        setText(widget(24 + k), std::to_string(std::int64_t(hero->baseAttr[std::size_t(k)])));
}
