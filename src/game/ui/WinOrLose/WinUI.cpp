/*
 * Builds the whole victory view in the constructor with its moving parts raised, enlarged or
 * hidden, and leaves it to the first onEnter to start the actions that bring them into place. Two
 * members steer the entrance: starEffectIndex_ counts the stars whose flash has begun or was
 * skipped, and starEffectEnd_ lets the continue button work. Every path through the stars leads to
 * endEntrance, which acts once. The rewards are read from dungeonMgr while building and released
 * in onExit. The tutorial overlay is set up in the constructor and refreshed after the fade and at
 * the end of the entrance.
 */
#include "game/ui/WinOrLose/WinUI.h"

#include <algorithm>
#include <string>

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/common/toolNode.h"
#include "game/data/DBModules.h"
#include "game/data/tableColumns.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/fight/fightManager.h"
#include "game/mgr/DetentionHouseManager.h"
#include "game/mgr/animationManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Bag/BagGridLayer.h"
#include "game/ui/Fellow/FellowGridLayer.h"
#include "game/ui/WinOrLose/resultView.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "host/Animation.h"
#include "host/Sprite.h"
#include "host/actions/Actions.h"
#include "host/ui/LoadingBar.h"
#include "host/ui/TextBMFont.h"

namespace {

namespace view = resultView;

host::NodePtr guideOverlay() { return smgr::getUILayerByLayerId(g_common_ui_guide); }
// Looks the step up afresh on each call, because the tutorial can move on between the constructor
// and the end of the fade.
bool currentStepServedHere() { return view::servesGuideRow(guideMgr::getGuideInfoById(guideMgr::getCurGuideId())); }

}  // namespace

winLayer::winLayer() {
    setName("winLayer");
    animgr::loadAnimationResById(kStarFlashAnimation);
    starEffectIndex_ = 0;
    starEffectEnd_ = false;
    // The clamp keeps the star tags within 500 to 502: a result of 5 counts as 3, a negative one
    // as 0.
    stars_ = std::clamp(fightMgr::GetFightStar(), 0, view::kMaxStars);
    initView();
    // Runs before the overlay is looked up below, since this call may be the one that adds it.
    doGuide();
    // The overlay waits out of sight until the main panel has faded in.
    if (currentStepServedHere())
        if (auto overlay = guideOverlay()) overlay->setPositionY(-9999);
    swallowAllTouches(LayerPriority::FIGHT_PRIORITY);
    smgr::setTopMenuVisible(true);
}

void winLayer::initView() {
    showPopUp(kLayoutFile, LayerPriority::FIGHT_PRIORITY);
    onTap(kHiddenButtonTag, [] {});
    // leave() ignores taps until the entrance has ended, so the handler can be attached from the
    // start.
    onTap(kContinueTag, [this] { leave(); });
    if (auto hidden = widget(kHiddenButtonTag)) hidden->setVisible(false);
    addHeroTiles();
    // The panel starts 60 above its layout position; EnterAni moves it by -60, which lands it
    // exactly where the layout put it.
    if (auto panel = widget(kSlidePanelTag)) panel->setPositionY(panel->getPositionY() + view::kSlide);
    if (auto title = widget(kTitleTag)) title->setScale(2);
    for (int i = 0; i < view::kMaxStars; ++i) {
        if (auto star = widget(kStarBase + i)) {
            star->setScale(2);
            star->setVisible(false);
        }
    }
    modifyExpUI();
    addRewards();
}

// Creates one tile per hero, using the battle kind to choose both the tile type and the way its
// experience bar is shown. EnterAni later shows and slides every child of this panel, and
// endEntrance picks the fellowGrid ones out again.
void winLayer::addHeroTiles() {
    auto panel = widget(kHeroPanelTag);
    if (!panel) return;
    bool gain = view::showsHeroGain(dungeonMgr::getDungeonType());
    int count = fightMgr::GetLeftOrRightRoleCount(true);
    for (int i = 1; i <= count; ++i) {
        // A place of the battle list without a hero gets no tile; the others keep their places.
        auto hero = player::getBallteFellowByIndex(i);
        if (!hero) continue;
        auto tile = fellowGrid::create(hero->getFellowId(), gain ? g_Role_Type_ResultFellow : g_Role_Type_Fellow);
        tile->setTag(kHeroTileBase + i - 1);
        // Raised by the slide and hidden until the entrance brings it down.
        tile->setPosition(kHeroSpacing / 2 + kHeroSpacing * float(i - 1),
                          panel->getContentSize().height / 2 + view::kSlide);
        tile->setVisible(false);
        gain ? tile->SetDynamicExpBar() : tile->SetStaticExpBar();
        panel->addChild(tile);
    }
}

void winLayer::addRewards() {
    auto panel = widget(kRewardPanelTag);
    if (!panel) return;
    auto number = [&](int tag, const std::string& text, float x) {
        auto label = host::ui::TextBMFont::create(text, kNumberFont);
        label->setTag(tag);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(x, panel->getContentSize().height - 30);
        panel->addChild(label, 1);
    };
    number(kExpTag, std::to_string(dungeonMgr::getPlayerExpReward()), 384);
    number(kCoinTag, std::to_string(dungeonMgr::getCoinReward()), 584);
    // The items won in one row below, the first at the left.
    for (int i = 1; i <= dungeonMgr::getItemRewardCount(); ++i) {
        const FightRewardItemRecord* record = dungeonMgr::getItemRewardByIndex(i);
        // A missing record leaves its place in the row empty, since position and tag follow i.
        if (!record) continue;
        auto tile = bagGrid::create(DB_item::getDataById(record->id));
        tile->SetItemCountView(record->nCount);
        tile->addClickEvent();
        tile->setTag(kItemTileBase + i - 1);
        host::Size s = tile->getContentSize();
        // Scales by width to 76 units: a tile 152 wide gets 0.5. The floor of 1 prevents a
        // division by zero for a tile without a width.
        tile->setScale(kItemTileSize / std::max(1.0f, s.width));
        // Tiles are placed by their centres, 120 apart: the first at x 58, the second at 178.
        tile->setPosition(20 + kItemTileSize / 2 + kItemSpacing * float(i - 1), kItemTileSize / 2 + 4);
        panel->addChild(tile, 1);
    }
}

// Serves both the first build and every later level event. A level label created here carries
// kLevelTag, so the next call finds it by that tag and changes its text instead of adding a second
// label on top.
void winLayer::modifyExpUI() {
    if (auto bar = std::dynamic_pointer_cast<host::ui::LoadingBar>(widget(kPlayerBarTag)))
        if (auto percent = view::playerExpPercent(player::getExp(), player::getLevel())) bar->setPercent(*percent);
    auto panel = widget(kRewardPanelTag);
    if (!panel) return;
    std::string level = std::to_string(player::getLevel());
    if (auto label = std::dynamic_pointer_cast<host::ui::TextBMFont>(host::ui::seekWidgetByTag(panel, kLevelTag))) {
        label->setString(level);
        return;
    }
    auto label = host::ui::TextBMFont::create(level, kNumberFont);
    label->setTag(kLevelTag);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(84, panel->getContentSize().height - 30);
    panel->addChild(label, 1);
}

// The event is registered on every entry, to match the removal in onExit, but the entrance runs
// only on the first. Its slides are relative moves, so a second run would push the panel and the
// tiles 60 below their places.
void winLayer::onEnter() {
    host::Layer::onEnter();
    eventmgr::registerEvent(g_Event_MainMenu_PlayerLvl, this, [this](const EventArgs&) { modifyExpUI(); });
    if (entered_) return;
    entered_ = true;
    EnterAni();
}

void winLayer::onExit() {
    // The handler captures this screen's raw pointer, so it must not stay registered after the
    // screen has left the scene.
    eventmgr::unregisterEvent(g_Event_MainMenu_PlayerLvl, this);
    dungeonMgr::releaseReward();
    host::Layer::onExit();
}

// Starts all parts of the entrance at once; their order on screen comes from the delays inside
// each sequence. The fade and the slides both take 0.3 seconds, the title lands at 0.5, and the
// stars follow their own timeline.
void winLayer::EnterAni() {
    if (auto panel = widget(kMainPanelTag)) {
        panel->setOpacity(0);
        panel->runAction(host::Sequence::create(host::FadeIn::create(0.3f), host::CallFunc::create(guarded([this] {
                                                    // The overlay returns to y 0 only here, undoing the
                                                    // constructor's move to -9999; the doGuide call
                                                    // after it then gives it a fresh tap area.
                                                    if (currentStepServedHere())
                                                        if (auto overlay = guideOverlay()) overlay->setPositionY(0);
                                                    doGuide();
                                                }))));
    }
    auto slide = [](const host::NodePtr& n) { n->runAction(host::MoveBy::create(0.3f, {0, -view::kSlide})); };
    if (auto heroes = widget(kHeroPanelTag))
        for (const auto& tile : heroes->getChildren()) {
            tile->setVisible(true);
            slide(tile);
        }
    if (auto panel = widget(kSlidePanelTag)) slide(panel);
    // Show comes after the delay, so a part hidden beforehand appears at double size and shrinks
    // to 1 as it lands.
    auto stamp = [](float delay, float time) {
        return host::Sequence::create(host::DelayTime::create(delay), host::Show::create(),
                                      host::ScaleTo::create(time, 1));
    };
    if (auto title = widget(kTitleTag)) {
        title->setVisible(false);
        title->runAction(stamp(0.2f, 0.3f));
    }
    for (int i = 1; i <= stars_; ++i) {
        auto star = widget(kStarBase + i - 1);
        if (!star) {
            // A layout without the star: its flash counts as played, so the entrance still ends.
            ++starEffectIndex_;
            continue;
        }
        // Star 1 starts at 0.33 seconds and lands at 0.53, star 3 starts at 0.49 and lands at
        // 0.69. The flash is chained behind the stamp, so it begins once the star has reached its
        // final scale.
        star->runAction(host::Sequence::create(stamp(view::starStart(i), view::kStarStamp),
                                               host::CallFunc::create(guarded([this, star] { showLightAni(star); }))));
    }
    // Covers the cases where no star is left to finish the entrance: no stars won, or all of them
    // absent from the layout. With two stars and only the first absent, the counter stands at 1
    // and the second star's flash completes it.
    if (stars_ == 0 || starEffectIndex_ >= stars_) endEntrance();
}

// The counter rises when a flash begins, not when it finishes. The entrance therefore ends with
// the first flash to finish after the last star has been counted; flashes finishing later call
// endEntrance again without effect.
void winLayer::showLightAni(const host::NodePtr& star) {
    ++starEffectIndex_;
    auto flash = animgr::getAnimationById(kStarFlashAnimation, false);
    auto ani = flash ? animgr::getCurAni() : nullptr;
    if (!flash || !ani) {
        // Without its flash the star counts at once: the entrance never waits on missing art.
        if (starEffectIndex_ >= stars_) endEntrance();
        return;
    }
    flash->setAnchorPoint({0.5f, 0.5f});
    // The flash is a child of the star, so its position is in the star's own space: a star of 100
    // by 90 puts it at (50, 45).
    flash->setPosition(star->getContentSize().width / 2, star->getContentSize().height / 2);
    star->addChild(flash, -1000);
    flash->runAction(host::Sequence::create(host::Animate::create(ani),
                                            host::CallFunc::create(guarded<host::Node*>([this](host::Node* n) {
                                                n->removeFromParent();
                                                if (starEffectIndex_ >= stars_) endEntrance();
                                            }))));
}

// Can be reached from EnterAni and from several flashes; the flag lets the level-up animations,
// the guide refresh and the level-up screen happen only once.
void winLayer::endEntrance() {
    if (starEffectEnd_) return;
    // The same test as in addHeroTiles, so only tiles created with the dynamic bar play the
    // animation.
    if (view::showsHeroGain(dungeonMgr::getDungeonType()))
        if (auto heroes = widget(kHeroPanelTag))
            for (const auto& child : heroes->getChildren())
                if (auto* tile = dynamic_cast<fellowGrid*>(child.get())) tile->playLevelUpAni();
    starEffectEnd_ = true;
    doGuide();
    if (player::getLevelUpStart()) {
        // Cleared before the screen opens, so one level-up opens it once.
        player::setLevelUpStart(false);
        smgr::openScreen(g_common_ui_levelUp);
    }
}

void winLayer::leave() {
    if (!starEffectEnd_) return;
    auto keep = shared_from_this();  // removeFightLayer takes this screen off the scene
    // Read before the layers go, because onExit releases dungeonMgr's reward data when this screen
    // leaves the scene.
    int kind = dungeonMgr::getDungeonType();
    smgr::removeFightLayer();
    eventmgr::dispatchEvent(g_Event_Dungeon_AutoScrollSection, 0.1);
    if (kind == g_Dungeon_Type_Detention) {
        auto [floor, room] = detentionHouseMgr::getCurRoomInfo();
        eventmgr::dispatchEvent(g_Event_Detention_Unlock, 0.5, floor, room);
    }
}

void winLayer::doGuide() {
    int step = guideMgr::getCurGuideId();
    auto row = guideMgr::getGuideInfoById(step);
    // Only the steps of this screen: a win during an unrelated step is not locked under an overlay.
    if (!view::servesGuideRow(row)) return;
    int widgetTag = guideMgr::rowInt(row, DB_guide::col::widget_tag);
    // Stays empty when the layout has no widget with the step's tag; guideTapArea then starts from
    // the visible area.
    std::optional<host::Rect> rect;
    if (auto w = widget(widgetTag)) rect = tool::getBoundingBoxInScreen(w.get(), false);
    auto area = view::guideTapArea(widgetTag, rect, kit::visibleArea().rect());
    auto tap = guarded([this] { guideCallback(); });
    // An overlay already standing is reset in place, so the repeated calls during the entrance
    // don't stack a second one.
    if (smgr::checkGuiderLayerExist())
        guideMgr::resetMaskLayer(step, area, tap);
    else
        smgr::addGuideLayer(guideMgr::createMaskLayer(step, area, tap));
}

void winLayer::guideCallback() {
    // The step is read at the moment of the tap, not taken from the time the overlay was set up.
    int step = guideMgr::getCurGuideId();
    switch (view::guideTap(step)) {
        case view::GuideTap::LeaveAndJump: {
            auto keep = shared_from_this();
            // The battle layers go first, then the jump is made from the tapped step. The current
            // id is read again afterwards, since the jump may have changed it.
            smgr::removeFightLayer();
            guideMgr::doGuideIdJump(step);
            guideMgr::doLayerGuide(guideMgr::getCurGuideId());
            break;
        }
        // Moves the tutorial on by one step and leaves this screen standing.
        case view::GuideTap::Advance: guideMgr::modifyCurGuideId(1); break;
        case view::GuideTap::Nothing: break;
    }
}
