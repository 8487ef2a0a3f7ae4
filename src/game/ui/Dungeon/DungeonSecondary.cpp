/*
 * Builds and drives the screen for one chapter's stages, from the card strip to the buttons that
 * fight, sweep, buy attempts and claim the chest. The selected stage is held in dungeonMgr and not
 * here, so a change of selection first stores the section id, then redraws, and the draw methods
 * read it back. Decisions come from stageList; this code turns their outcomes into toasts, screens
 * or requests. Replies hold the screen weakly and update the models before redrawing. A non-null
 * root_ marks the screen as live; onExit clears it, and later redraws then return early.
 */
#include "game/ui/Dungeon/DungeonSecondary.h"

#include <algorithm>

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/data/tableColumns.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/fight/fightManager.h"
#include "game/mgr/activityManager.h"
#include "game/mgr/animationManager.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/taskManager.h"
#include "game/ui/Bag/BagGridLayer.h"
#include "game/ui/Dungeon/DungeonSecondaryView.h"
#include "game/ui/Dungeon/StackedTouch.h"
#include "game/ui/Fellow/FellowGridLayer.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"
#include "host/ui/TextBMFont.h"

namespace {

using host::ui::TextureResType;
constexpr const char* kBackground = "Image/Game/Dungeon/dungeonBg.jpg";
constexpr const char* kChestClosed = "ui_fb_xgk_bx_01.png";
constexpr const char* kChestEmptied = "ui_fb_xgk_bx_03.png";
constexpr const char* kStarOn = "ui_txk_xxx.png";
constexpr const char* kStarOff = "ui_txk_xxx2.png";
constexpr int kChestGlowAnimation = 1035;
constexpr host::Color3B kLocked{120, 120, 120}, kOpen{255, 255, 255};
// The sheets of the stage cards, the enemy portraits and the drop icons.
constexpr const char* kSheets[] = {
    "Image/Game/Dungeon/OutputFubenUI_01.plist", "Image/Icon/Icon/OutputIconHead_02.plist",
    "Image/Icon/Icon/OutputIconItem_01.plist",   "Image/Icon/Icon/OutputIconItem_02.plist",
    "Image/Game/Fellow/OutputJueseUI_01.plist",  "Image/Game/Bag/OutputBeibaoUI.plist"};
constexpr float kCardW = 130, kCardH = 140;

// Accepts either label class, so the layout may use a bitmap font or plain text for a number. A
// tag that is not found, or a widget of another class, is passed over without a message.
void setNumber(const host::ui::WidgetPtr& root, int tag, const std::string& text) {
    if (auto w = host::ui::seekWidgetByTag(root, tag)) {
        if (auto bm = std::dynamic_pointer_cast<host::ui::TextBMFont>(w))
            bm->setString(text);
        else if (auto t = std::dynamic_pointer_cast<host::ui::Text>(w))
            t->setString(text);
    }
}

// Looks the row up on each call, so the value follows the section id currently stored in
// dungeonMgr. A stage without a row yields 0, which makes its cost and attempts read as 0.
int stageRowInt(const DB_dungeon::Column& column) {
    auto row = dungeonMgr::getSectionInfoByIdx(dungeonMgr::getSectionId());
    return row ? int((*row)[column].integer()) : 0;
}

}  // namespace

// The sprite sheets have to be loaded before buildTree, because the cards, stars and chest name
// their pictures as frames of loaded sheets. The stage index is kept for stageToSelect, where a
// value above 0 overrides the stage computed from progress.
dungeonSecondaryLayer::dungeonSecondaryLayer(int stageIndex) : forcedIdx_(stageIndex) {
    setName("dungeonSecondaryLayer");
    player::setFormationType(g_Formation_Type_Normal);
    dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
    for (const char* sheet : kSheets) rmgr::loadSpriteFramesWithFile(sheet, false);
    buildTree();
    stackedTouch::swallowBelowTopBar(*this, LayerPriority::NORMAL_UI_PRIORITY);
    smgr::setTopMenuVisible(true);
}

// Runs once, from the constructor. Later updates redraw into the same widgets and do not rebuild
// the cards.
void dungeonSecondaryLayer::buildTree() {
    showFullScreen(kLayoutFile, kBackground, LayerPriority::NORMAL_UI_PRIORITY, 1.5f);
    strip_ = widget<host::ui::ScrollView>(kStripTag);
    detail_ = widget(kDetailTag);
    chest_ = widget<host::ui::Button>(kChestTag);
    // The replacements are not added to the tree, so what is drawn into them stays invisible, but
    // the draw methods use these three members without null checks and need an object to work on.
    if (!strip_ || !detail_ || !chest_) {
        Log::error("dungeonSecondaryLayer: layout lacks its strip, detail panel or chest", kLayoutFile);
        if (!strip_) strip_ = host::ui::ScrollView::create();
        if (!detail_) detail_ = host::ui::Widget::create();
        if (!chest_) chest_ = host::ui::Button::create();
    }
    for (int tag : {kChestTag, kBuyTag, kSweepOnceTag, kSweepManyTag, kFightTag})
        onTap(tag, [this, tag] { onButton(tag); });
    chest_->loadTextureNormal(kChestClosed, TextureResType::PLIST);
    if (auto icon = widget<host::ui::ImageView>(kPowerIconTag)) {
        icon->loadTexture("ui_zcj_zy_mb.png", TextureResType::PLIST);
        icon->ignoreContentAdaptWithSize(false);
        icon->setContentSize({30, 30});
    }
    stageCount_ = dungeonMgr::getSectionCountByChapterIdx(dungeonMgr::getSelectedChapterIdx());
    buildCards();
    if (auto title = widget<host::ui::ImageView>(kTitleTag)) {
        auto res = dungeonMgr::getChapterResInfoById(dungeonMgr::getSelectedChapterIdx());
        if (res)
            kit::loadCaption(*title, (*res)[DB_dungeon_resouse::col::bigraid__name].toText(), TextureResType::PLIST);
    }
    // The section id has to be stored before drawSelected and drawCards, which look it up to fill
    // the detail panel and to place the selection frame.
    dungeonMgr::setSectionId(stageList::stageToSelect(forcedIdx_));
    drawChest();
    drawSelected();
    drawCards();
    drawTickets();
}

// Gives each card's icon, stars and frame a tag, so that drawCards can find them later and change
// them in place. Stars start unlit and the frame hidden; the real state comes from drawCards.
void dungeonSecondaryLayer::buildCards() {
    strip_->removeAllChildren();
    host::Size view = strip_->getContentSize();
    // The inner width is kept from falling below the view width. In a view 800 wide, ten stages
    // need 10 * 150 = 1500, while two need 300 and get 800; scrollPercent then sees equal widths
    // and skips its division.
    float inner = std::max(float(stageCount_) * kCardStride, view.width);
    strip_->setInnerContainerSize({inner, kStripHeight});
    for (int i = 1; i <= stageCount_; ++i) {
        // A missing row still produces a card, with an empty icon name, so tags and positions stay
        // in step with the stage index.
        auto row = dungeonMgr::getSectionInfoByIdx(i);
        auto card = host::ui::Button::create("ui_fb_xgk_dt.png", "", "", TextureResType::PLIST);
        card->setScale9Enabled(true);
        card->ignoreContentAdaptWithSize(false);
        card->setContentSize({kCardW, kCardH});
        card->setTag(kCardBase + i);
        // Card 1 sits at x 75, card 2 at 225 and card 3 at 375: half a stride in, then one stride
        // apart. autoScrollSection repeats this formula, so the two must change together.
        card->setPosition({float(i) * kCardStride - 75, 75});
        auto icon = host::ui::ImageView::create(row ? (*row)[DB_dungeon::col::smallraid_icon].toText() : "",
                                                TextureResType::PLIST);
        icon->setTag(kCardIconTag);
        icon->ignoreContentAdaptWithSize(false);
        icon->setContentSize({96, 80});
        icon->setPosition(kCardW / 2, 74);
        card->addChild(icon);
        for (int k = 1; k <= 3; ++k) {
            auto star = host::ui::ImageView::create(kStarOff, TextureResType::PLIST);
            star->setTag(kCardStarBase + k);
            star->ignoreContentAdaptWithSize(false);
            star->setContentSize({28, 28});
            // The factor k - 2 centres the three stars on the card: with a width of 130 they land
            // at x 35, 65 and 95.
            star->setPosition(kCardW / 2 + float(k - 2) * 30, kCardH - 8);
            card->addChild(star, 2);
        }
        auto name = host::ui::Text::create(dungeonMgr::getSectionNameByIdx(i), "", 24);
        name->setTag(kCardNameTag);
        name->setPosition(kCardW / 2, 18);
        card->addChild(name, 2);
        auto frame = host::ui::ImageView::create("ui_fb_xgk_fg.png", TextureResType::PLIST);
        frame->setTag(kCardFrameTag);
        frame->ignoreContentAdaptWithSize(false);
        frame->setContentSize({kCardW + 10, kCardH + 10});
        frame->setPosition(kCardW / 2, kCardH / 2);
        frame->setVisible(false);
        card->addChild(frame, 3);
        kit::readableCaptions(card);
        // The lock is tested when the card is pressed, not when it is built, so a stage that opens
        // later becomes selectable without rebuilding the strip. The index is captured by value
        // because the loop is long over by then.
        kit::pressable(
            card,
            [this, i] {
                if (i > dungeonMgr::getChapterAvailableSectionIdx(dungeonMgr::getCurChapterType(),
                                                                  dungeonMgr::getSelectedChapterIdx()))
                    return smgr::OpenPopBar("关卡未开启");
                selectStage(i);
            },
            nullptr);
        strip_->addChild(card);
    }
}

// Stages above the open index are greyed but stay pressable, since the press handler answers them
// with a toast. An index without a card is skipped.
void dungeonSecondaryLayer::drawCards() {
    if (!alive()) return;
    int open =
        dungeonMgr::getChapterAvailableSectionIdx(dungeonMgr::getCurChapterType(), dungeonMgr::getSelectedChapterIdx());
    for (int i = 1; i <= stageCount_; ++i) {
        auto card = strip_->getChildByTag(kCardBase + i);
        if (!card) continue;
        bool locked = i > open;
        card->setColor(locked ? kLocked : kOpen);
        if (auto icon = card->getChildByTag(kCardIconTag)) icon->setColor(locked ? kLocked : kOpen);
        int stars = dungeonMgr::getSectionStarCountByIdx(i);
        // Star k is lit when k is at most the earned count: with 2 stars, the first two get the
        // lit picture and the third the unlit one. Both cases load a picture, so the state of an
        // earlier draw is overwritten.
        for (int k = 1; k <= 3; ++k)
            if (auto star = std::dynamic_pointer_cast<host::ui::ImageView>(card->getChildByTag(kCardStarBase + k)))
                kit::loadCaption(*star, k <= stars ? kStarOn : kStarOff);
        if (auto frame = card->getChildByTag(kCardFrameTag)) frame->setVisible(i == dungeonMgr::getSectionId());
    }
}

// Takes the index as given: the lock test sits in the card's press handler, so any other caller
// has to make it first.
void dungeonSecondaryLayer::selectStage(int stageIdx) {
    if (!alive()) return;
    dungeonMgr::setSectionId(stageIdx);
    drawSelected();
    drawCards();
}

// Has no liveness test of its own around the enemy and drop tiles. Callers check alive() first or,
// like buildTree, run right after the layout has been loaded.
void dungeonSecondaryLayer::drawSelected() {
    setNumber(root_, kPowerTag, std::to_string(stageRowInt(DB_dungeon::col::expend_power)));
    drawEnemies();
    drawDrops();
    drawAttempts();
}

// Also runs from replies that may arrive after onExit, hence the liveness test. A stage with 5
// attempts and 2 used shows 3/5 with the purchase button hidden; with 5 used it shows 0/5 and the
// button appears.
void dungeonSecondaryLayer::drawAttempts() {
    if (!alive()) return;
    int times = stageRowInt(DB_dungeon::col::times);
    int left = times - dungeonMgr::getSectionChallengeTimesById(dungeonMgr::getCurSectionId());
    setNumber(root_, kAttemptsTag, std::to_string(left) + "/" + std::to_string(times));
    if (auto buy = widget(kBuyTag)) kit::setShown(buy, left == 0);
    setNumber(root_, kSweepCountTag, std::to_string(std::max(0, dungeonMgr::getCurSectionCanSweepCount())));
}

// A bag without a ticket entry counts as 0 tickets. After a sweep this must run once the spent
// tickets have left the bag model, or the old number would stay on screen.
void dungeonSecondaryLayer::drawTickets() {
    if (!alive()) return;
    auto tickets = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, g_Dungeon_Sweep_Card_Id);
    setNumber(root_, kTicketTag, std::to_string(tickets ? tickets->getItemBaseInfo().itemCount : 0));
}

// Removes the former stage's tiles by tag before adding new ones, so they do not pile up as the
// selection changes. Up to six tiles are placed, from x 170 to 630. The whole list stays in
// monsters_, because guideCallback turns a tile's tag back into an id: tag 401 is monsters_[0].
void dungeonSecondaryLayer::drawEnemies() {
    for (int i = 1; i <= 6; ++i) detail_->removeChildByTag(kEnemyBase + i);
    monsters_ = stageList::stageMonsters();
    for (std::size_t i = 0; i < monsters_.size() && i < 6; ++i) {
        auto tile = fellowGrid::create(monsters_[i], g_Role_Type_Monster);
        tile->setTag(kEnemyBase + int(i) + 1);
        tile->setScale(0.85f);
        tile->setPosition(170 + float(i) * 92, 180);
        tile->addClickEvent();
        detail_->addChild(tile);
    }
}

// Follows the pattern of drawEnemies, with tags from 451 and x from 170 to 650. The drop list is
// not stored; guideCallback asks dungeonMgr for it again.
void dungeonSecondaryLayer::drawDrops() {
    for (int i = 1; i <= 20; ++i) detail_->removeChildByTag(kDropBase + i);
    auto drops = dungeonMgr::getSectionDropByIdx(dungeonMgr::getSectionId());
    for (std::size_t i = 0; i < drops.size() && i < 6; ++i) {
        auto tile = bagGrid::create(DB_item::getDataById(drops[i]));
        tile->setTag(kDropBase + int(i) + 1);
        tile->setScale(0.9f);
        tile->setPosition(170 + float(i) * 96, 62);
        tile->addClickEvent();
        detail_->addChild(tile);
    }
}

// The glow is created the first time a reward can be claimed and is afterwards found by its tag
// and shown or hidden. If the animation cannot be made, the chest goes without a glow and the next
// draw tries again.
void dungeonSecondaryLayer::drawChest() {
    if (!alive()) return;
    int c = dungeonMgr::getSelectedChapterIdx();
    setNumber(
        root_, kChestProgressTag,
        std::to_string(dungeonMgr::getChapterCurStar(c)) + "/" + std::to_string(dungeonMgr::getShouldShowStarCount()));
    auto glow = chest_->getChildByTag(kChestGlowTag);
    if (dungeonMgr::getBoxIsCanGet()) {
        if (!glow) {
            if (auto made = animgr::getAnimationById(kChestGlowAnimation, true)) {
                made->setScale(1.5f);
                made->setPosition(chest_->getContentSize().width / 2, chest_->getContentSize().height / 2);
                chest_->addChild(made, -1, kChestGlowTag);
                glow = made;
            }
        }
        if (glow) glow->setVisible(true);
        chest_->loadTextureNormal(kChestClosed, TextureResType::PLIST);
    } else {
        // With nothing to claim, the emptied picture appears once the chapter's stars have reached
        // their maximum. Below that no picture is loaded and the chest keeps the one it had, which
        // is why claimChest puts the closed one back itself.
        if (glow) glow->setVisible(false);
        if (dungeonMgr::getChapterCurStar(c) >= dungeonMgr::getMaxStarCountByChapterIdx(c))
            chest_->loadTextureNormal(kChestEmptied, TextureResType::PLIST);
    }
}

// The handlers are registered before the dispatch below, so that this screen can receive the event
// that scrolls the strip to the selected stage. They capture this directly, so onExit has to
// unregister them.
void dungeonSecondaryLayer::onEnter() {
    host::Layer::onEnter();
    eventmgr::registerEvent(g_Event_Refresh_DungeonSecondary, this, [this](const EventArgs&) { refreshUICallBack(); });
    eventmgr::registerEvent(g_Event_Dungeon_AutoScrollSection, this, [this](const EventArgs&) { autoScrollSection(); });
    eventmgr::dispatchEvent(g_Event_Dungeon_AutoScrollSection, 0.1f);
    doGuide();
}

// Clearing root_ makes alive() false, so a reply that still finds the object after this point
// updates the models but draws nothing. The forced stage is dropped too, leaving later selections
// to progress.
void dungeonSecondaryLayer::onExit() {
    eventmgr::unregisterEvent(g_Event_Refresh_DungeonSecondary, this);
    eventmgr::unregisterEvent(g_Event_Dungeon_AutoScrollSection, this);
    eventmgr::dispatchEvent(g_Event_Refresh_ItemGainPath, 0);
    root_ = nullptr;
    forcedIdx_ = 0;
    player::setFormationType(g_Formation_Type_Normal);
    host::Layer::onExit();
}

// Chooses the stage anew instead of keeping the current one, so after a win the selection can move
// on to the next stage. A forced index that is still set keeps winning here. The cards themselves
// are reused.
void dungeonSecondaryLayer::refreshUICallBack() {
    if (!alive()) return;
    stageCount_ = dungeonMgr::getSectionCountByChapterIdx(dungeonMgr::getSelectedChapterIdx());
    drawChest();
    dungeonMgr::setSectionId(stageList::stageToSelect(forcedIdx_));
    drawSelected();
    drawCards();
    autoScrollSection();
}

void dungeonSecondaryLayer::autoScrollSection() {
    if (!alive()) return;
    int idx = dungeonMgr::getSectionId();
    float cardX = float(idx) * kCardStride - 75;
    // Without a card for the stage, equal widths are passed on, which makes scrollPercent fall
    // back to the ratio of index to stage count. With a card, its position decides: stage 6 gives
    // x 825.
    bool hasCard = strip_->getChildByTag(kCardBase + idx) != nullptr;
    float view = strip_->getContentSize().width, inner = strip_->getInnerContainerSize().width;
    float p = stageList::scrollPercent(idx, stageCount_, hasCard ? cardX : 0, view, hasCard ? inner : view);
    strip_->scrollToPercentHorizontal(p, 0.2f, true);
}

// Both sweep buttons share one unlock test, and the tag then decides between a single round and as
// many as allowed. A tag without a case does nothing.
void dungeonSecondaryLayer::onButton(int tag) {
    switch (tag) {
        case kChestTag: return claimChest();
        case kBuyTag: return buyAttempts();
        case kSweepOnceTag:
        case kSweepManyTag:
            if (guideMgr::checkIsUnlock(g_Func_Sweep_Id)) sweep(tag == kSweepManyTag);
            return;
        case kFightTag: return fight(false);
        default: return;
    }
}

// Asks for reward number taken + 1: with one reward already taken, the request names the second.
// Chapter and difficulty are copied before sending, so the reward row is looked up for the chapter
// asked about even if the selection changes meanwhile.
void dungeonSecondaryLayer::claimChest() {
    auto outcome = stageList::checkChest();
    if (outcome != stageList::Chest::Claim) return smgr::OpenPopBar(stageList::messageOf(outcome));
    int difficulty = dungeonMgr::getCurChapterType();
    int taken = dungeonMgr::getChapterGetRewardCountById(dungeonMgr::getCurChapterId());
    int chapter = dungeonMgr::getSelectedChapterIdx();
    auto weak = weakSelf<dungeonSecondaryLayer>();
    dungeonMgr::requestDungeonGetReward(
        [weak, chapter, difficulty](const std::string& reply) {
            if (!dungeonMgr::processDungeonGetReward(reply)) return;
            // A screen that is gone or has exited skips this redraw, but the reward popup below
            // still opens. The closed picture is loaded before the last drawChest, which swaps in
            // the emptied one if nothing is left to take.
            if (auto self = weak.lock(); self && self->alive()) {
                self->drawChest();
                self->chest_->loadTextureNormal(kChestClosed, TextureResType::PLIST);
                self->drawChest();
            }
            int count = dungeonMgr::getChapterGetRewardCountById(dungeonMgr::getCurChapterId());
            if (auto row = dungeonMgr::getDungeonRewardInfo(chapter, difficulty, count))
                activityMgr::createConfirmItemUI((*row)[DB_dungeon_box::col::reward].toText());
        },
        difficulty, dungeonMgr::getCurChapterId(), taken + 1);
}

// The price in the question is worked out when the dialog opens. Confirming runs checkPurchase
// afresh, and the request carries the cost from that second check, so allowance and diamonds are
// judged at the moment of confirming.
void dungeonSecondaryLayer::buyAttempts() {
    int cost = stageList::nextPurchaseCost();
    auto weak = weakSelf<dungeonSecondaryLayer>();
    std::function<void()> confirm = [weak] {
        auto check = stageList::checkPurchase();
        if (check.outcome == stageList::Purchase::NoVipAllowance)
            return smgr::openScreen(g_common_ui_consume_guide, g_Dungeon_ChallengeTimes);
        if (check.outcome == stageList::Purchase::NoDiamonds)
            return smgr::openScreen(g_common_ui_consume_guide, g_Virtual_Item_Money);
        dungeonMgr::requestDungeonBuyFightCount(
            [weak](const std::string& reply) {
                if (!dungeonMgr::processDungeonBuyFightCount(reply)) return;
                // The purchase count goes up before the price is looked up, so the lookup lands on
                // the entry that was quoted. With 2 purchases made, nextPurchaseCost quoted entry
                // 3; the count is now 3, and entry 3 is deducted.
                dungeonMgr::modifyCurSectionDungeonBuyTimes(1);
                player::modifyMoney(-dungeonMgr::getSectionBuyTimesCost(dungeonMgr::getCurSectionDungeonBuyTimes()));
                if (auto self = weak.lock()) self->drawAttempts();
                smgr::OpenPopBar("购买成功！！挑战次数已重置。");
            },
            dungeonMgr::getCurChapterType(), dungeonMgr::getCurSectionId(), check.cost);
    };
    smgr::openScreen(g_common_ui_dialog, "是否花费" + std::to_string(cost) + "个钻石", std::string("重置挑战次数"),
                     confirm, false);
}

// Outcomes with their own screen or toast are handled one by one, and the rest go through
// messageOf. Rounds, difficulty and section are copied into the reply handler, so the cost is
// booked on the stage that was swept even if another has been selected since.
void dungeonSecondaryLayer::sweep(bool many) {
    auto s = stageList::checkSweep(many);
    switch (s.outcome) {
        case stageList::Sweep::LevelTooLow: return;  // its toast is shown
        case stageList::Sweep::NoStrength: return smgr::openScreen(g_common_ui_exchange, g_Virtual_Item_Strength);
        case stageList::Sweep::Send: break;
        default: return smgr::OpenPopBar(stageList::messageOf(s.outcome));
    }
    sweepRounds_ = s.rounds;
    int rounds = s.rounds;
    int difficulty = dungeonMgr::getCurChapterType();
    int section = dungeonMgr::getCurSectionId();
    auto weak = weakSelf<dungeonSecondaryLayer>();
    dungeonMgr::requestDungeonSweep(
        [weak, rounds, difficulty, section](const std::string& reply) {
            if (!dungeonMgr::processDungeonSweep(reply)) return;
            // Tickets and attempts are updated before the result screen opens and before
            // drawTickets and drawAttempts, which read these models. They are updated even when
            // the screen no longer exists.
            bagMgr::consumeItem(g_Dungeon_Sweep_Card_Id, rounds);
            dungeonMgr::modifySectionChallengeTimesById(section, rounds);
            smgr::openScreen(g_common_ui_dungeon_sweepresult);
            if (auto self = weak.lock()) {
                self->drawTickets();
                self->drawAttempts();
            }
            // Progress counts rounds, not requests: one sweep of 5 rounds adds 5 to the daily task
            // of its difficulty.
            taskMgr::modifyDailyTaskProgress(
                difficulty == g_Dungeon_Difficulty_Normal ? g_DailyTask_Type_Dungeon : g_DailyTask_Type_Hard_Dungeon,
                rounds);
        },
        difficulty, section, rounds, s.ticketPos, g_Dungeon_Sweep_Card_Id);
}

// Refused ends without a message here because the checks behind it show their own. The guide
// passes true to skip the first group of checks in checkFight.
void dungeonSecondaryLayer::fight(bool fromGuide) {
    switch (stageList::checkFight(fromGuide)) {
        case stageList::Fight::Refused: return;
        case stageList::Fight::NoAttempts: return smgr::OpenPopBar("挑战次数已用完");
        case stageList::Fight::NoTeam: return smgr::OpenPopBar("请先设置上阵英雄");
        case stageList::Fight::Go: break;
    }
    // The battle data has to be set up before the scene changes; if that fails, the player stays
    // on this screen.
    if (!fightMgr::InitFightInfo()) return;
    smgr::setNextSceneId(g_scene_type_fight);
    smgr::changeScene();
}

// Shows the mask for the current guide step. If the step's widget is not on this screen, the whole
// visible area serves as the target, so the step can still be answered by a tap.
void dungeonSecondaryLayer::doGuide() {
    int step = guideMgr::getCurGuideId();
    auto row = guideMgr::getGuideInfoById(step);
    if (!row || !alive()) return;
    auto target = widget(guideMgr::rowInt(row, DB_guide::col::widget_tag));
    host::Rect rect = target ? guideMgr::widgetRect(target.get(), row) : kit::visibleArea().rect();
    guideMgr::showMaskLayer(step, rect, guarded([this] { guideCallback(); }));
}

// The step and its row are read before any case advances the guide, because step 204 still needs
// the widget tag of the step just tapped. Steps without a case change nothing.
void dungeonSecondaryLayer::guideCallback() {
    int step = guideMgr::getCurGuideId();
    auto row = guideMgr::getGuideInfoById(step);
    switch (step) {
        case 5:
        case 12:
        case 203:
            guideMgr::modifyCurGuideId(1);
            doGuide();
            break;
        // These steps start a battle and do not advance the guide here. The mask is removed first,
        // and fight(true) leaves out the attempt check.
        case 6:
        case 32:
        case 72:
        case 92:
        case 112:
        case 206:
            dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
            smgr::removeGuideLayer();
            fight(true);
            break;
        // The guide moves on and shows its next mask before the claim is sent, so the tutorial
        // does not wait for the reply.
        case 13:
        case 122:
            guideMgr::modifyCurGuideId(1);
            doGuide();
            claimChest();
            break;
        case 152:
            guideMgr::modifyCurGuideId(1);
            smgr::removeGuideLayer();
            break;
        case 204: {
            auto tile = row ? widget(guideMgr::rowInt(row, DB_guide::col::widget_tag)) : nullptr;
            int tag = row ? guideMgr::rowInt(row, DB_guide::col::widget_tag) : 0;
            if (tile) {
                std::int64_t id = 0;
                // Drop tags are tested first because they also lie above kEnemyBase. Tag 452 is
                // drop index 1 and tag 403 is monsters_[2]. A tag beyond the end of its list
                // leaves id at 0, and no info screen opens, but the guide still advances.
                if (tag > kDropBase) {
                    auto drops = dungeonMgr::getSectionDropByIdx(dungeonMgr::getSectionId());
                    if (std::size_t(tag - kDropBase) <= drops.size()) id = drops[std::size_t(tag - kDropBase - 1)];
                } else if (tag > kEnemyBase && std::size_t(tag - kEnemyBase) <= monsters_.size()) {
                    id = monsters_[std::size_t(tag - kEnemyBase - 1)];
                }
                if (id) smgr::openScreen(g_common_ui_itemInfo, g_ItemInfo_Type_Item, int(id), FellowPtr());
            }
            guideMgr::modifyCurGuideId(1);
            doGuide();
            break;
        }
        case 205:
            guideMgr::modifyCurGuideId(1);
            doGuide();
            smgr::removeLayerByTag(g_common_ui_itemInfo);
            break;
        // The next step is handed to guideMgr by its id instead of being shown through this
        // screen's own doGuide.
        case 254:
            guideMgr::modifyCurGuideId(1);
            guideMgr::doLayerGuide(guideMgr::getCurGuideId());
            break;
        case 257:
            guideMgr::modifyCurGuideId(1);
            sweep(true);
            doGuide();
            break;
        default: break;
    }
}
