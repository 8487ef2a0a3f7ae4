/*
 * Shows the chapters as a row of cards that can be dragged, with a tab for each of the two
 * difficulties, and opens the stage screen for a tapped chapter. The carousel holds the scroll
 * state and works out the looks; applyLooks copies them to the cards, so it has to follow a change
 * of the carousel. Touches move the row, and the per-frame update then snaps it into place.
 * Difficulty and selected chapter are kept in dungeonMgr, where the stage screen reads them.
 */
#include "game/ui/Dungeon/DungeonUI.h"

#include <cmath>

#include "game/common/log.h"
#include "game/data/tableColumns.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/define/funcIds.h"
#include "game/define/layerIds.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Dungeon/StackedTouch.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"
#include "host/ui/TextBMFont.h"

namespace {

using host::ui::TextureResType;
constexpr const char* kNormalBg = "Image/Game/Dungeon/dungeonBg.jpg";
constexpr const char* kHardBg = "Image/Game/Dungeon/fb_bz_bj3.jpg";
constexpr const char* kChapterSheet = "Image/Game/Dungeon/OutputZhangjieUI.plist";
constexpr const char* kStarSheet = "Image/Game/Fellow/OutputJueseUI_01.plist";  // the star of the cards
constexpr host::Color3B kGray{110, 110, 110}, kColour{255, 255, 255};
constexpr float kLayoutHeight = 640;

// Takes null, so callers can pass the result of a tag lookup without testing it.
void tint(host::Node* n, host::Color3B c) {
    if (n) n->setColor(c);
}

}  // namespace

// The sheets are loaded before the cards that name their frames, and the cards are built before
// applyLooks places them. Both backgrounds exist from the start, and showTab switches between
// them.
dungeonLayer::dungeonLayer()
    : carousel_(dungeonMgr::getChapterCount(), kit::visibleArea().centre().x, kit::visibleArea().size.width / 2) {
    setName("dungeonLayer");
    dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
    auto area = kit::visibleArea();
    // Keeps the row centred when the visible area is taller than the layout: at a height of 720 it
    // moves up by (720 - 640) / 2 = 40, plus the area's own offset.
    rowY_ = kRowY + (area.size.height - kLayoutHeight) / 2 + area.origin.y;
    normalBg_ = kit::backdrop(kNormalBg);
    hardBg_ = kit::backdrop(kHardBg);
    hardBg_->setVisible(false);
    addChild(normalBg_, -20);
    addChild(hardBg_, -20);
    rmgr::loadSpriteFramesWithFile(kChapterSheet, false);
    rmgr::loadSpriteFramesWithFile(kStarSheet, false);
    group_ = host::ui::TouchGroup::create(LayerPriority::NORMAL_UI_PRIORITY);
    addChild(group_, 300);
    root_ = kit::readableCaptions(kit::addCentredLayout(*group_, kLayoutFile));
    for (int tag : {kNormalTabTag, kHardTabTag, kButtonATag, kButtonBTag})
        onTap(tag, [this, tag] {
            if (tag == kNormalTabTag || tag == kHardTabTag) chooseTab(tag, false);
        });
    // Cards must be built in ascending order without gaps, because card() finds chapter n at
    // position n - 1.
    for (int i = 1; i <= carousel_.count(); ++i) buildCard(i);
    showStory(chapterMap::kFirstCentred);
    showTab(g_Dungeon_Difficulty_Normal);
    dungeonMgr::setCurChapterType(g_Dungeon_Difficulty_Normal);
    // Progress that has already been fetched is drawn at once. Otherwise the stars and greying
    // wait for the reply to the request sent in onEnter.
    if (dungeonMgr::getDungeonInfoIsReq()) {
        drawStars();
        drawGray(true);
    } else {
        askProgress_ = true;  // sent on entering, when the reply can find the screen
    }
    carousel_.scrollTo(dungeonMgr::getAvailableChapterIdx(g_Dungeon_Difficulty_Normal));
    carousel_.setSnapping(true);
    applyLooks();
    smgr::setTopMenuVisible(true);
    registerScriptTouchHandler([this](host::TouchPhase phase, host::Vec2 p) { return onTouch(phase, p); },
                               LayerPriority::NORMAL_UI_PRIORITY, true);
    setTouchEnabled(true);
}

// Chapters count from 1. A number outside the built cards gives null, which onTouch and doGuide
// test for. The pointer is borrowed; cards_ keeps the ownership.
host::Node* dungeonLayer::card(int chapter) const {
    if (chapter < 1 || chapter > int(cards_.size())) return nullptr;
    return cards_[std::size_t(chapter - 1)].get();
}

// A chapter without a row still gets a card, with empty picture names, so the positions in cards_
// stay aligned. The card is added to the layer itself and not to the loaded layout, which is why
// doGuide looks cards up through card(). Its position and scale come later, from applyLooks.
void dungeonLayer::buildCard(int chapter) {
    auto row = dungeonMgr::getChapterResInfoById(chapter);
    std::string icon = row ? (*row)[DB_dungeon_resouse::col::dungeon_icon].toText() : "";
    auto c = host::ui::Widget::create();
    c->setContentSize({kCardW, kCardH});
    c->setAnchorPoint({0.5f, 0.5f});
    c->setTag(kCardBase + chapter);
    auto glow = host::ui::ImageView::create("f_" + icon, TextureResType::PLIST);
    glow->setTag(kGlowTag);
    glow->ignoreContentAdaptWithSize(false);
    glow->setContentSize({kCardW + 40, kCardH + 40});
    glow->setPosition(kCardW / 2, kCardH / 2);
    glow->setVisible(false);
    c->addChild(glow, -1);
    auto image = host::ui::ImageView::create(icon, TextureResType::PLIST);
    image->setTag(kImageTag);
    image->ignoreContentAdaptWithSize(false);
    image->setContentSize({kCardW, kCardH});
    image->setPosition(kCardW / 2, kCardH / 2);
    c->addChild(image);
    auto plate = host::ui::ImageView::create("ui_fb_zjbt_db.png", TextureResType::PLIST);
    plate->setTag(kNamePlateTag);
    plate->ignoreContentAdaptWithSize(false);
    plate->setContentSize({kCardW, 56});
    plate->setPosition(kCardW / 2, 28);
    c->addChild(plate, 1);
    auto name = host::ui::ImageView::create();
    name->setTag(kNameTag);
    kit::loadCaption(*name, row ? (*row)[DB_dungeon_resouse::col::bigraid__name].toText() : "");
    name->setPosition(kCardW / 2, 34);
    c->addChild(name, 2);
    auto starPlate = host::ui::ImageView::create("ui_fb_xs_db.png", TextureResType::PLIST);
    starPlate->setTag(kStarPlateTag);
    starPlate->ignoreContentAdaptWithSize(false);
    starPlate->setContentSize({110, 30});
    starPlate->setPosition(kCardW / 2, kCardH - 20);
    c->addChild(starPlate, 1);
    auto stars = host::ui::TextBMFont::create("", "fonts/dungeonNum.fnt");
    stars->setTag(kStarLabelTag);
    stars->setPosition(kCardW / 2 + 12, kCardH - 20);
    c->addChild(stars, 2);
    auto star = host::ui::ImageView::create("ui_txk_xxx.png", TextureResType::PLIST);
    star->setTag(kStarImageTag);
    star->ignoreContentAdaptWithSize(false);
    star->setContentSize({28, 28});
    star->setPosition(kCardW / 2 - 34, kCardH - 20);
    c->addChild(star, 2);
    kit::readableCaptions(c);
    addChild(c, 0);
    cards_.push_back(c);
}

// During a drag, dx is the finger's offset and is passed to the carousel just for this picture;
// moveBy commits it when the touch ends. The story text is left alone while dx is not 0, so it
// does not change under a moving finger.
void dungeonLayer::applyLooks(float dx) {
    auto looks = carousel_.looks(dx);
    for (std::size_t i = 0; i < looks.size() && i < cards_.size(); ++i) {
        auto& c = cards_[i];
        c->setPosition(looks[i].x, rowY_);
        c->setScale(looks[i].scale);
        c->setLocalZOrder(looks[i].zOrder);
        if (auto glow = c->getChildByTag(kGlowTag)) glow->setVisible(looks[i].glow);
    }
    if (dx == 0) showStory(carousel_.centred());
}

void dungeonLayer::showStory(int chapter) {
    auto row = dungeonMgr::getChapterResInfoById(chapter);
    if (auto story = widget<host::ui::Text>(kStoryTag))
        story->setString(row ? (*row)[DB_dungeon_resouse::col::dungeon_story].toText() : "");
}

// A stage gives up to three stars, so a chapter of 10 stages with 12 earned shows 12/30.
void dungeonLayer::drawStars() {
    for (int i = 1; i <= int(cards_.size()); ++i) {
        auto label =
            std::dynamic_pointer_cast<host::ui::TextBMFont>(cards_[std::size_t(i - 1)]->getChildByTag(kStarLabelTag));
        if (label)
            label->setString(std::to_string(dungeonMgr::getChapterCurStar(i)) + "/" +
                             std::to_string(dungeonMgr::getSectionCountByChapterIdx(i) * 3));
    }
}

// Chapters above the highest open one are greyed, and the others get white again, which undoes the
// greying of another difficulty. The open chapter depends on the difficulty stored in dungeonMgr,
// so that has to be set first.
void dungeonLayer::drawGray(bool scroll) {
    int open = dungeonMgr::getAvailableChapterIdx(dungeonMgr::getCurChapterType());
    for (int i = 1; i <= int(cards_.size()); ++i) {
        auto& c = cards_[std::size_t(i - 1)];
        host::Color3B colour = i > open ? kGray : kColour;
        for (int tag : {kImageTag, kNamePlateTag, kNameTag, kStarImageTag}) tint(c->getChildByTag(tag).get(), colour);
    }
    if (scroll) {
        carousel_.grayScroll(open);
        applyLooks();
    }
}

// The chosen tab is the one that is not bright; the other stays bright. This changes the look
// alone, and the caller stores the difficulty.
void dungeonLayer::showTab(int difficulty) {
    bool hard = difficulty == g_Dungeon_Difficulty_Hard;
    if (auto b = widget(kNormalTabTag)) b->setBright(hard);
    if (auto b = widget(kHardTabTag)) b->setBright(!hard);
    normalBg_->setVisible(!hard);
    hardBg_->setVisible(hard);
}

// The difficulty has to be stored before drawGray and drawStars, which draw for the current one.
// Choosing the tab that is already active returns before anything moves, so the scroll position
// survives a repeated press.
void dungeonLayer::chooseTab(int tabTag, bool fromGuide) {
    bool hard = tabTag == kHardTabTag;
    if (hard && !fromGuide && !guideMgr::checkIsUnlock(g_Func_DungeonHard_Id)) return;
    if (tab_ == tabTag) return;
    // A switch made by the guide is not recorded, so the player's own later press on that tab is
    // not taken for a repeat and ignored.
    if (!fromGuide) tab_ = tabTag;
    int d = hard ? g_Dungeon_Difficulty_Hard : g_Dungeon_Difficulty_Normal;
    showTab(d);
    dungeonMgr::setCurChapterType(d);
    drawGray(false);
    carousel_.scrollTo(dungeonMgr::getAvailableChapterIdx(d));
    carousel_.setSnapping(true);
    applyLooks();
    drawStars();
}

void dungeonLayer::onEnter() {
    host::Layer::onEnter();
    eventmgr::registerEvent(g_Event_Refresh_Dungeon, this, [this](const EventArgs&) {
        drawStars();
        drawGray(false);
    });
    scheduleUpdate([this](float) { frame(); });
    if (!askProgress_) return;
    // Cleared before the request goes out, so entering again does not send a second one.
    askProgress_ = false;
    auto weak = weakSelf<dungeonLayer>();
    dungeonMgr::requestDungeonInfo([weak](const std::string& reply) {
        if (!dungeonMgr::processDungeonInfo(reply)) return;
        auto self = weak.lock();
        // A reply that arrives after the screen has been destroyed or taken out of its parent
        // still updates dungeonMgr through processDungeonInfo, but draws nothing.
        if (!self || !self->getParent()) return;
        self->drawStars();
        self->drawGray(true);
        self->carousel_.scrollTo(dungeonMgr::getAvailableChapterIdx(g_Dungeon_Difficulty_Normal));
        self->carousel_.setSnapping(true);
        self->applyLooks();
    });
}

// Ends what onEnter started: the event handler and the per-frame update both use this screen
// directly. Resetting tab_ lets the first press after entering again count as a change, whichever
// tab it is.
void dungeonLayer::onExit() {
    eventmgr::unregisterEvent(g_Event_Refresh_Dungeon, this);
    unscheduleUpdate();
    dungeonMgr::getIsStarCanLevelUp();
    tab_ = 0;
    host::Layer::onExit();
}

// Does nothing once the carousel reports no snap step, so a resting row costs no redraw.
void dungeonLayer::frame() {
    if (!carousel_.snapStep()) return;
    applyLooks();
    // The tutorial's mask follows the moving card.
    if (smgr::checkGuiderLayerExist()) doGuide();
}

// Returning false on Began declines the touch and leaves it to the top bar. Moved only previews
// the offset, and Cancelled redraws without it, so an aborted drag puts the row back where it was.
bool dungeonLayer::onTouch(host::TouchPhase phase, host::Vec2 p) {
    switch (phase) {
        case host::TouchPhase::Began:
            if (stackedTouch::onTopBarButton(p)) return false;  // the top bar's back and close stay reachable
            touchStart_ = p;
            return true;
        case host::TouchPhase::Moved: applyLooks(p.x - touchStart_.x); return true;
        case host::TouchPhase::Cancelled: applyLooks(); return true;
        case host::TouchPhase::Ended: break;
    }
    // The drag is committed and drawn before the touch is classified, so the centred card's
    // position and scale are the current ones. Its size is multiplied by the scale to compare the
    // touch with the card as seen.
    carousel_.moveBy(p.x - touchStart_.x);
    carousel_.setSnapping(true);
    applyLooks();
    int centred = carousel_.centred();
    auto* c = card(centred);
    if (!c) return true;
    host::Size size = c->getContentSize();
    float scale = c->getScale();
    auto kind = chapterMap::classifyTouch(touchStart_.x, touchStart_.y, p.x, p.y, c->getPosition().x,
                                          c->getPosition().y, size.width * scale, size.height * scale);
    if (kind == chapterMap::Touch::TapOutside) {
        // Moves the row by the distance from the tapped point to the centred card. With that card
        // at x 480, a tap at 700 moves the row by -220, bringing the tapped place towards the
        // middle.
        carousel_.moveBy(c->getPosition().x - touchStart_.x);
        carousel_.setSnapping(true);
        applyLooks();
    } else if (kind == chapterMap::Touch::TapCard) {
        tapCard(centred);
    }
    return true;
}

// The story is shown for a locked chapter too. The chapter is stored before the stage screen
// opens, because that screen takes it from dungeonMgr. A chapter without stages is answered like a
// locked one.
void dungeonLayer::tapCard(int chapter) {
    showStory(chapter);
    if (!dungeonMgr::getChapterResInfoById(chapter)) return;
    dungeonMgr::setSelectedChapterIdx(chapter);
    amgr::playEffect("ui_click.mp3");
    int d = dungeonMgr::getCurChapterType();
    if (dungeonMgr::getSectionCountByChapterIdx(chapter) == 0 || chapter > dungeonMgr::getAvailableChapterIdx(d))
        return smgr::OpenPopBar("关卡未开启");
    smgr::openScreen(g_common_ui_dungeon_secondray);
}

void dungeonLayer::doGuide() {
    int step = guideMgr::getCurGuideId();
    // This step first brings the newest open chapter of the normal difficulty to the middle, so
    // that the mask is measured on a card already in place.
    if (step == 151) {
        carousel_.scrollTo(dungeonMgr::getAvailableChapterIdx(g_Dungeon_Difficulty_Normal));
        applyLooks();
    }
    auto row = guideMgr::getGuideInfoById(step);
    if (!row) return;
    int tag = guideMgr::rowInt(row, DB_guide::col::widget_tag);
    const host::Node* node = nullptr;
    // Tags in this range mean chapter cards: kCardBase + 3 is chapter 3. kCardBase itself asks for
    // chapter 0, finds no card and shows no mask.
    if (tag >= kCardBase && tag <= kCardBase + 100)
        node = card(tag - kCardBase);
    else
        node = widget(tag).get();
    if (!node) return;
    guideMgr::showMaskLayer(step, guideMgr::widgetRect(node, row), guarded([this] { guideCallback(); }));
}

// The step number is read before the guide advances, since the branches depend on the step that
// was tapped. Step 201 stays on this screen and shows the next mask after switching to the hard
// tab.
void dungeonLayer::guideCallback() {
    int step = guideMgr::getCurGuideId();
    if (step == 201) {
        guideMgr::modifyCurGuideId(1);
        chooseTab(kHardTabTag, true);
        doGuide();
        return;
    }
    guideMgr::modifyCurGuideId(1);
    // Guided entry bypasses tapCard and its lock test: step 151 goes to chapter 2, the other steps
    // to chapter 1. The choice is stored before the stage screen opens and reads it.
    dungeonMgr::setSelectedChapterIdx(step == 151 ? 2 : 1);
    smgr::openScreen(g_common_ui_dungeon_secondray);
}
