/*
 * Shows the star mark cards with their costs and attribute totals, and plays the animations that
 * follow a gained level. The first entry requests the star data, and its reply fills the texts and
 * lays out the cards. Tapping a closed card sends a second request, whose reply flips that card;
 * when the new level completes a tier, a longer effect sweeps the cards away and deals a fresh
 * set. Callbacks that may run after the screen is gone test a weak reference before they touch its
 * members.
 */
#include "game/ui/StarMark/StarMarkLayer.h"

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/fateManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Dungeon/StackedTouch.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "host/Label.h"
#include "host/LayerColor.h"
#include "host/actions/Actions.h"
#include "host/ui/ImageView.h"
#include "host/ui/TextBMFont.h"

namespace {
using host::ui::TextureResType;
constexpr const char* kBackground = "Image/Game/StarMark/ui_xinghen_bj.jpg";
constexpr const char* kSideImage = "Image/Game/StarMark/ui_xinhen_youbiandabeitiao.png";
constexpr const char* kGreen = "fonts/fellowGreenNum.fnt";
constexpr const char* kRed = "fonts/fellowRedNum.fnt";
constexpr float kFlipHalf = 0.5f;
// Row i - 1 holds the two points card i jumps through before it returns home, in the card holder's
// coordinates.
constexpr host::Vec2 kShake[starMark::kCards][2] = {
    {{-1, 191}, {0, 189}},        {{191, 119}, {197, 113}},   {{192, -114}, {196, -120}}, {{6, -199}, {2, -195}},
    {{-198, -121}, {-195, -117}}, {{-197, 114}, {-192, 116}}, {{-4, -1}, {0, -7}}};

// A widget missing from the layout is skipped, and a null font keeps the one already set.
void setText(const host::ui::WidgetPtr& root, int tag, const std::string& text, const char* font = nullptr) {
    auto bm = host::ui::seekWidgetByTag<host::ui::TextBMFont>(root, tag);
    if (!bm) return;
    if (font) bm->setFntFile(font);
    bm->setString(text);
}
}  // namespace

starMarkLayer::starMarkLayer() {
    setName("starMarkLayer");
    effect_ = false;
    deal_ = 0;
    buildView();
    stackedTouch::swallowBelowTopBar(*this, LayerPriority::NORMAL_UI_PRIORITY);
}

void starMarkLayer::onEnter() {
    host::Layer::onEnter();
    // Each opening asks afresh; the reply finds the screen through a weak reference, which exists once
    // the screen stands in the scene.
    if (asked_) return;
    asked_ = true;
    requestStarInfo();
}

void starMarkLayer::buildView() {
    auto area = kit::visibleArea();
    addChild(kit::backdrop(kBackground, 1.2f), -10);
    // Shooting stars, started at two points on the top edge, the top right corner and the middle
    // of the right edge. Star k waits 0.5 * k seconds before each 1 second flight, so star 1
    // repeats every 1.5 seconds and star 4 every 3, which keeps them out of step.
    for (int k = 1; k <= 4; ++k) {
        host::Vec2 start = k == 1   ? area.at(1.0f / 3, 1)
                           : k == 2 ? area.at(2.0f / 3, 1)
                           : k == 3 ? area.at(1, 1)
                                    : area.at(1, 0.5f);
        auto star = host::ui::ImageView::create("ui_xinhen_liuxing.png", TextureResType::PLIST);
        star->setTag(1000 + k);
        star->setRotation(-45);
        star->setPosition(start);
        star->setVisible(false);
        // MoveBy is relative, so Place has to bring the star back to its start; without it each
        // round would begin where the last one ended. Hide comes first so that the jump back is
        // not seen.
        star->runAction(host::RepeatForever::create(
            host::Sequence::create(host::DelayTime::create(0.5f * float(k)), host::Show::create(),
                                   host::MoveBy::create(1, {-area.size.width, -area.size.height}), host::Hide::create(),
                                   host::Place::create(start))));
        addChild(star, -5);
    }
    showLayout(kLayoutFile, LayerPriority::NORMAL_UI_PRIORITY);
    holder_ = widget(kHolderTag);
    effectHolder_ = widget(kEffectTag);
    if (!holder_ || !effectHolder_) {
        Log::error("starMarkLayer: layout lacks its card or effect holder", kLayoutFile);
        // The other methods use both holders without a null check, so a missing one is replaced by
        // an empty widget. It is not attached to the screen, so what is put in it does not show.
        if (!holder_) holder_ = host::ui::Widget::create();
        if (!effectHolder_) effectHolder_ = host::ui::Widget::create();
    }
    if (auto side = widget(kSidePanelTag)) {
        auto image = host::ui::ImageView::create(kSideImage);
        image->setPosition(170, 320);
        side->addChild(image, 0);
    }
}

void starMarkLayer::onExit() {
    dungeonMgr::getIsStarCanLevelUp();
    host::Layer::onExit();
}

// Null when the holder has no widget under that card's tag, as after the level-up effect has
// removed the cards. The pointer is not owning, so it must not be kept past the card's removal.
host::ui::Widget* starMarkLayer::card(int i) const {
    return dynamic_cast<host::ui::Widget*>(holder_->getChildByTag(kCardBase + i).get());
}

void starMarkLayer::requestStarInfo() {
    dungeonMgr::getDungeonStarMarkInfo([this, alive = weak()](const std::string& reply) {
        smgr::removeWaitingLayer();
        // The reply is processed before the weak reference is tested, so the manager gets the data
        // even if the screen was closed meanwhile. Only the drawing below needs the screen.
        if (!dungeonMgr::processStarMarkInfoData(reply)) return;
        if (alive.expired()) return;
        refreshAttrInfo(true);
        initCardView();
    });
}

// Replaces whatever card stands at index i, so an index has one card at most. The picture comes
// from face alone; faceDown only decides whether the card takes taps. replaceCardView relies on
// this when it passes a face-down picture with false, to hold taps until the card is dealt.
host::ui::WidgetPtr starMarkLayer::makeCard(int i, const std::string& face, bool faceDown) {
    holder_->removeChildByTag(kCardBase + i);
    auto c = host::ui::ImageView::create(face, TextureResType::PLIST);
    c->setTag(kCardBase + i);
    c->setPosition(starMark::cardPosition(i));
    kit::readableCaptions(c);
    c->setTouchEnabled(faceDown);
    c->addTouchEventListener([this, i](host::ui::Widget* w, host::ui::TouchEventType type) {
        // Taps are dropped while a card is flipping, so a second level cannot be requested in the
        // middle of the animation.
        if (effect_) return;
        if (kit::pressed(w, type, nullptr)) addStarLevel(i);
    });
    holder_->addChild(c, kCardBase + i);
    return c;
}

void starMarkLayer::initCardView() {
    for (int i = 1; i <= starMark::kCards; ++i) {
        bool open = dungeonMgr::getCardIsOpenByIndex(i) != 0;
        makeCard(i, starMark::cardFace(i), !open);
    }
}

// withTier is false when a level has just completed a tier: the old tier number then stays until
// the white flash of playLevelUpEffect, which writes the new one.
void starMarkLayer::refreshAttrInfo(bool withTier) {
    int level = dungeonMgr::getCurDungeonStarLevel();
    if (withTier) setText(root_, kTierTag, std::to_string(starMark::tierOf(level)));
    int spare = dungeonMgr::getLeftDungeonStar();
    setText(root_, kSpareTag, std::to_string(spare));
    auto cost = starMark::nextCost();
    // With no next level the two cost texts are left as they are. A cost is green when the player
    // has at least that much, so 5 spare stars against a cost of 5 is green.
    if (cost.exists) {
        setText(root_, kStarCostTag, std::to_string(cost.stars), spare >= cost.stars ? kGreen : kRed);
        setText(root_, kCoinCostTag, std::to_string(cost.coin), player::getCoin() >= cost.coin ? kGreen : kRed);
    }
    auto attrs = starMark::attributes(level);
    for (int i = 0; i < 4; ++i) setText(root_, kAttrBase + i, std::to_string(attrs[std::size_t(i)]));
}

void starMarkLayer::addStarLevel(int card) {
    switch (starMark::checkOpen(card)) {
        case starMark::Open::AlreadyOpen: return;
        case starMark::Open::TrackFull: return smgr::OpenPopBar("星痕等级已满");
        case starMark::Open::NoStars: return smgr::OpenPopBar("关卡星数不足");
        case starMark::Open::NoCoin: return smgr::openScreen(g_common_ui_exchange, g_Virtual_Item_Coin);
        case starMark::Open::Send: break;
    }
    dungeonMgr::addDungeonStarMarkLevel(
        [this, card, alive = weak()](const std::string& reply) {
            smgr::removeWaitingLayer();
            if (!dungeonMgr::processAddStarMarkLevelData(reply)) return;
            if (alive.expired()) return;
            int level = dungeonMgr::getCurDungeonStarLevel();
            // Set before refreshCardInfo, which clears it when the flip ends or when there is no
            // card to flip. Set afterwards, it would stay on in the second case and block the
            // cards.
            effect_ = true;
            refreshAttrInfo(level % starMark::kTierSize != 0);
            refreshCardInfo(card, level);
            floatGains(level);
        },
        card);
}

void starMarkLayer::refreshCardInfo(int cardIdx, int newLevel) {
    auto* c = card(cardIdx);
    if (!c) {
        effect_ = false;
        return;
    }
    std::string face = starMark::levelFace(newLevel);
    if (face.empty()) face = starMark::kFaceDown;
    auto cardPtr = std::static_pointer_cast<host::ui::ImageView>(c->shared_from_this());
    // The action belongs to the card, so a strong pointer in its callbacks would make the card
    // keep itself alive while the flip runs.
    std::weak_ptr<host::ui::ImageView> weakCard = cardPtr;
    // A flip about the vertical axis: the card narrows to its edge, shows its face and widens again.
    c->runAction(host::Sequence::create(
        host::ScaleTo::create(kFlipHalf, 0, 1), host::CallFunc::create([weakCard, face] {
            // The picture changes while the card's width is 0, so the swap is not seen.
            if (auto cc = weakCard.lock()) {
                cc->loadTexture(face, TextureResType::PLIST);
                kit::readableCaptions(cc);
            }
        }),
        host::ScaleTo::create(kFlipHalf, 1, 1), host::CallFunc::create([this, weakCard, newLevel, alive = weak()] {
            if (alive.expired()) return;
            if (auto cc = weakCard.lock()) cc->setTouchEnabled(false);
            // Taps are free again after the 1 second flip. A completed tier needs no flag, as
            // playLevelUpEffect turns off touch on each card itself.
            effect_ = false;
            playLevelUpEffect(newLevel);
        })));
}

// Does nothing unless the level completes a tier. The parts are separate actions that meet only
// through their durations, so changing one means changing the others. In 24ths of a second: the
// cards wait 16, shake for 3 and shrink for 3, gone at 22; the white fades in from 19 to 22 and
// covers their removal; the flame flies from 22 to 31, when the new cards are laid out.
void starMarkLayer::playLevelUpEffect(int newLevel) {
    if (newLevel % starMark::kTierSize != 0) return;
    for (int k = 0; k < 2; ++k) {
        auto star = host::ui::ImageView::create(k == 0 ? "ui_xinhen_liumanjiao01.png" : "ui_xinhen_liumanjiao02.png",
                                                TextureResType::PLIST);
        star->setScale(4);
        star->setPosition(626, k == 0 ? 296 : 290);
        star->setVisible(k == 0);
        std::vector<host::FiniteTimeActionPtr> steps;
        if (k == 1) {
            steps.push_back(host::DelayTime::create(1.0f / 12));
            steps.push_back(host::Show::create());
        }
        steps.push_back(host::Spawn::create(host::RotateBy::create(1.0f / 3, 360), host::ScaleTo::create(1.0f / 3, 1)));
        // The different holds make up for the second star's late start: 1/3 + 0.375 and 1/12 + 1/3
        // + 7/24 both come to 17/24 second, so the two stars jump to full size and shrink
        // together.
        steps.push_back(host::DelayTime::create(k == 0 ? 0.375f : 7.0f / 24));
        steps.push_back(host::ScaleTo::create(0, 4));
        steps.push_back(host::ScaleTo::create(1.0f / 6, 0.3f));
        steps.push_back(host::RemoveSelf::create());
        star->runAction(host::Sequence::create(steps));
        effectHolder_->addChild(star, 1000);
    }
    for (int i = 1; i <= starMark::kCards; ++i) {
        auto* c = card(i);
        if (!c) continue;
        host::Vec2 home = starMark::cardPosition(i);
        c->setTouchEnabled(false);
        c->runAction(host::Sequence::create(
            host::DelayTime::create(2.0f / 3), host::MoveTo::create(1.0f / 24, kShake[i - 1][0]),
            host::MoveTo::create(1.0f / 24, kShake[i - 1][1]), host::MoveTo::create(1.0f / 24, home),
            host::Spawn::create(host::MoveTo::create(1.0f / 8, {0, -5}), host::ScaleTo::create(1.0f / 8, 0.4f)),
            host::RemoveSelf::create()));
    }
    auto flame = host::ui::ImageView::create("UI_xinghen_huoyan.png", TextureResType::PLIST);
    flame->setVisible(false);
    flame->setRotation(30);
    flame->setPosition(782, 212);
    flame->runAction(host::Sequence::create(host::DelayTime::create(11.0f / 12), host::Show::create(),
                                            host::MoveTo::create(0.375f, {400, 420}), host::RemoveSelf::create()));
    effectHolder_->addChild(flame, 1001);
    auto area = kit::visibleArea();
    auto white = host::LayerColor::create({255, 255, 255, 255}, area.size.width, area.size.height);
    white->setPosition(area.origin);
    // Starts transparent, because the layer is added at once but must not show until its fade
    // begins.
    white->setOpacity(0);
    white->runAction(host::Sequence::create(host::DelayTime::create(19.0f / 24), host::FadeTo::create(1.0f / 8, 255),
                                            host::Hide::create(), host::DelayTime::create(0.375f),
                                            host::CallFunc::create([this, newLevel, alive = weak()] {
                                                if (alive.expired()) return;
                                                setText(root_, kTierTag, std::to_string(starMark::tierOf(newLevel)));
                                                smgr::OpenPopBar("星痕等级提升");
                                                // Runs 9/24 second after the white layer is hidden,
                                                // when the old cards have already removed
                                                // themselves.
                                                replaceCardView();
                                            }),
                                            host::RemoveSelf::create()));
    addChild(white, kFlashTag, kFlashTag);
}

// Stacks new face-down cards on the place of card 7, the lower index on top, so card 1 leaves the
// pile first. Each takes no taps until playReplaceEffect has dealt it.
void starMarkLayer::replaceCardView() {
    for (int i = 1; i <= starMark::kCards; ++i) {
        auto c = makeCard(i, starMark::kFaceDown, false);
        c->setPosition(starMark::cardPosition(7));
        c->setLocalZOrder(starMark::kCards - i);
    }
    deal_ = 1;
    playReplaceEffect();
}

void starMarkLayer::playReplaceEffect() {
    if (deal_ > starMark::kCards) return;
    auto* c = card(deal_);
    if (!c) return;
    int i = deal_;
    // i keeps the index of the card in flight, since deal_ moves on before the next call.
    c->runAction(host::Sequence::create(host::MoveTo::create(0.1f, starMark::cardPosition(i)),
                                        host::CallFunc::create([this, i, alive = weak()] {
                                            if (alive.expired()) return;
                                            if (auto* cc = card(i)) cc->setTouchEnabled(true);
                                            ++deal_;
                                            playReplaceEffect();
                                        })));
}

void starMarkLayer::floatGains(int newLevel) {
    auto gains = starMark::gains(newLevel);
    auto area = kit::visibleArea();
    for (std::size_t k = 0; k < gains.size(); ++k) {
        // An attribute without a name still shows its amount, as in "+12".
        auto name = fateMgr::getAttrNameById(gains[k].first).value_or("");
        auto label = host::Label::createWithSystemFont(name + "+" + std::to_string(gains[k].second), "", 28);
        label->setColor({18, 239, 1});
        label->setTag(kGainTag + int(k));
        label->setPosition(area.at(0.62f, 0.5f));
        label->setVisible(false);
        label->runAction(host::Sequence::create(host::DelayTime::create(0.3f * float(k)), host::Show::create(),
                                                host::MoveBy::create(1.0f, {0, 80}), host::RemoveSelf::create()));
        addChild(label, 2000);
    }
}
