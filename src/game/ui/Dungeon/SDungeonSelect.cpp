/*
 * Builds a weekday's row of dungeon cards from the schedule in sdungeonSelect and keeps their win
 * counts current. The constructor puts up the layout and its tabs, but cards appear only when the
 * reply to the request sent by the first onEnter has been processed, and today's tab is then
 * shown. A tab press rebuilds the strip through showChallengeOfDay, which records the tab in
 * shownTab_; taps and recounts look their card up again from that tab. The chosen chapter is
 * handed to the stage choice through dungeonMgr, so it must be set before that screen opens.
 */
#include "game/ui/Dungeon/SDungeonSelect.h"

#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/data/tableColumns.h"
#include "game/define/UILayerDefine.h"
#include "game/define/dungeonDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Dungeon/SDungeonSelectView.h"
#include "game/ui/Dungeon/StackedTouch.h"
#include "game/ui/WidgetGuide.h"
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
constexpr const char* kSheets[] = {"Image/Game/Special/OutputShilianUI.plist",
                                   "Image/Game/Dungeon/OutputFubenUI_01.plist"};
constexpr const char* kCountFont = "fonts/dungeonNum.fnt";
constexpr host::Color3B kGray{120, 120, 120}, kColour{255, 255, 255};

// A size left at its default keeps the picture's natural size. With a size given, content
// adaptation is switched off first, because otherwise the texture's own size would win over
// setContentSize.
host::ui::ImageViewPtr frame(const std::string& name, host::Vec2 at, host::Size size = {}) {
    auto img = host::ui::ImageView::create(name, TextureResType::PLIST);
    if (size.width > 0) {
        img->ignoreContentAdaptWithSize(false);
        img->setContentSize(size);
    }
    img->setPosition(at);
    return img;
}

}  // namespace

SDungenSelectLayer::SDungenSelectLayer() {
    setName("SDungenSelectLayer");
    dungeonMgr::setDungeonType(g_Dungeon_Type_Special);
    // The sheets must be loaded before any card is made, since frame() finds its pictures by
    // sprite frame name.
    for (const char* s : kSheets) rmgr::loadSpriteFramesWithFile(s, false);
    buildTree();
    stackedTouch::swallowBelowTopBar(*this, LayerPriority::NORMAL_UI_PRIORITY);
    smgr::setTopMenuVisible(true);
}

void SDungenSelectLayer::buildTree() {
    showFullScreen(kLayoutFile, kBackground, LayerPriority::NORMAL_UI_PRIORITY);
    strip_ = widget<host::ui::ScrollView>(kStripTag);
    if (!strip_) {
        Log::error("SDungenSelectLayer: layout lacks its card strip", kLayoutFile);
        // A stand-alone strip keeps strip_ non-null, so the other methods can use it without a
        // check; cards put in it are not displayed.
        strip_ = host::ui::ScrollView::create();
    }
    // Days 1 to 7 become tab tags 105 to 111. A tab the layout lacks is skipped and the others
    // still work.
    for (int day = 1; day <= sdungeonSelect::kDays; ++day) {
        int tag = sdungeonSelect::tabOfDay(day);
        auto tab = widget(tag);
        if (!tab) continue;
        kit::pressable(
            tab, [this, tag] { showChallengeOfDay(tag); }, "ui_change.mp3");
    }
    if (auto marker = widget(kMarkerTag)) marker->setVisible(false);
}

void SDungenSelectLayer::requestInfo() {
    auto weak = weakSelf<SDungenSelectLayer>();
    // The reply may come after the screen is gone: then only the manager takes it.
    dungeonMgr::requestSpecialDungeonInfo([weak](const std::string& reply) {
        // The manager takes the reply in before the screen is looked at, because the weekday index
        // and the wins read below depend on it. A refused reply leaves the strip as it is.
        if (!dungeonMgr::processSpecialDungeonInfo(reply)) return;
        auto self = weak.lock();
        if (!self || !self->root_) return;
        self->showChallengeOfDay(sdungeonSelect::tabOfDay(dungeonMgr::getSDungeonDayIdx()));
        self->doGuide();
    });
}

// The chapter must have a picture row, because the first one is read unchecked; cardsOfDay drops
// chapters without one. The card and its count label both carry the tag 10000 + chapter, and
// countLabel relies on that to find the label inside the count plate.
host::ui::WidgetPtr SDungenSelectLayer::makeCard(int chapter, const std::string& count) {
    auto res = DB_dungeon_specoal_res::getArrDataByField(DB_dungeon_specoal_res::col::dungeon_id, chapter);
    const auto& row = res.front();
    auto card = frame("ui_tsfb_zydp.png", {}, {kCardW, kCardH});
    card->setTag(sdungeonSelect::kCardTagBase + chapter);
    float cx = kCardW / 2;
    // The glow is 20 larger than the card in both directions, so 10 stands out on each side: 350 x
    // 410 around 330 x 390. It stays hidden until a touch.
    auto glow = frame("ui_tsfb_zydp_wfg.png", {cx, kCardH / 2}, {kCardW + 20, kCardH + 20});
    glow->setTag(kGlowTag);
    glow->setVisible(false);
    card->addChild(glow, -1);
    auto plate = frame("ui_fb_zjbt_db.png", {cx, 352}, {290, 56});
    auto word = frame((*row)[DB_dungeon_specoal_res::col::dungeon_word].toText(), {145, 28});
    word->setTag(kTitleTag);
    plate->addChild(word);
    card->addChild(plate);
    auto icon = frame((*row)[DB_dungeon_specoal_res::col::dungeon_icon].toText(), {cx, 256}, {200, 140});
    icon->setTag(kIconTag);
    card->addChild(icon);
    auto countPlate = frame("ui_tsfb_jinrcs_db.png", {cx, 166}, {290, 40});
    countPlate->setTag(kCountPlateTag);
    countPlate->addChild(frame("ui_tsfb_wz_jrsycs.png", {110, 20}));
    auto label = host::ui::TextBMFont::create(count, kCountFont);
    label->setTag(sdungeonSelect::kCardTagBase + chapter);
    label->setScale(1.3f);
    label->setPosition(236, 20);
    countPlate->addChild(label);
    card->addChild(countPlate);
    card->addChild(frame("ui_tsfb_wzbt_fbjs.png", {cx, 128}));
    auto description = host::ui::Text::create((*row)[DB_dungeon_specoal_res::col::description].toText(), "", 20);
    description->setTextAreaSize({240, 85});
    description->setTextHorizontalAlignment(host::TextHAlignment::Center);
    description->setTextVerticalAlignment(host::TextVAlignment::Center);
    description->setPosition(cx, 68);
    description->setTag(kDescriptionTag);
    card->addChild(description);
    card->addChild(frame("ui_tsfb_wzbt_djjr.png", {cx, 22}));
    kit::readableCaptions(card);
    card->setTouchEnabled(true);
    card->addTouchEventListener([this, chapter](host::ui::Widget* w, host::ui::TouchEventType type) {
        // The glow is lit only while the finger is down or moving, so an ended or cancelled touch
        // puts it out, whether or not it counts as a press.
        if (auto g = w->getChildByTag(kGlowTag))
            g->setVisible(type == host::ui::TouchEventType::BEGAN || type == host::ui::TouchEventType::MOVED);
        if (kit::pressed(w, type, nullptr)) tapCard(chapter);
    });
    return card;
}

// Clears the strip and fills it for the tab's weekday; tag 107, for example, is day 3. It is also
// what a repeated reply runs, so it must cope with the tab that is already shown.
void SDungenSelectLayer::showChallengeOfDay(int tabTag) {
    if (!root_) return;
    int day = sdungeonSelect::dayOfTab(tabTag);
    todayShown_ = sdungeonSelect::isToday(day);
    strip_->removeAllChildren();
    strip_->jumpToLeft();
    host::Size view = strip_->getContentSize();
    // Entries are counted with those that make no card, because the remaining cards keep their
    // slots. Sizing by the number of cards would cut off the last ones whenever there is a gap.
    int entries = sdungeonSelect::entryCount(day);
    strip_->setInnerContainerSize({sdungeonSelect::innerWidth(entries, view.width), view.height});
    strip_->setBounceEnabled(sdungeonSelect::bounces(entries, view.width));
    for (const auto& c : sdungeonSelect::cardsOfDay(day)) {
        auto card = makeCard(c.chapter, c.countText());
        card->setPosition(c.x(), sdungeonSelect::kCardY);
        if (!c.today) {
            card->setColor(kGray);
            if (auto icon = card->getChildByTag(kIconTag)) icon->setColor(kGray);
        } else {
            card->setColor(kColour);
        }
        strip_->addChild(card);
    }
    // The strip goes back to the left once more, now that its inner width and cards are the new
    // ones.
    strip_->jumpToLeft();
    // The former tab is released before the new one is locked. When both are the same tab, this
    // order leaves it dimmed and untouchable, as the chosen tab should be.
    if (auto before = widget(shownTab_)) {
        before->setBright(true);
        before->setTouchEnabled(true);
    }
    auto tab = widget(tabTag);
    if (tab) {
        tab->setBright(false);
        tab->setTouchEnabled(false);
        if (auto marker = widget(kMarkerTag)) {
            marker->setPositionX(tab->getPositionX());
            marker->setVisible(true);
        }
    }
    shownTab_ = tabTag;
}

// The card is looked up afresh, so whether it is today's is judged at the moment of the tap and
// not when it was drawn. The call in sdungeonSelect also selects the chapter, which has to happen
// before the stage choice opens.
void SDungenSelectLayer::tapCard(int chapter) {
    auto card = sdungeonSelect::cardOf(sdungeonSelect::dayOfTab(shownTab_), chapter);
    if (!card || sdungeonSelect::tapCard(*card) == sdungeonSelect::CardTap::Closed)
        return smgr::OpenPopBar("关卡未开启");
    smgr::openScreen(g_common_ui_sdungeon_difficulty);
}

// Only the label's text changes; the card, its place and its colour stay. Nothing happens when the
// chapter chosen last has no card on the tab shown.
void SDungenSelectLayer::refreshCount() {
    if (!root_) return;
    int chapter = dungeonMgr::getSDungeonChapterId();
    auto card = strip_->getChildByTag(sdungeonSelect::kCardTagBase + chapter);
    if (!card) return;
    auto* label = countLabel(*card);
    auto now = sdungeonSelect::cardOf(sdungeonSelect::dayOfTab(shownTab_), chapter);
    if (label && now) label->setString(now->countText());
}

// Goes from the card to its count plate and from there to the child with the card's own tag. The
// result is null when either is absent or the child is not a bitmap font label.
host::ui::TextBMFont* SDungenSelectLayer::countLabel(const host::Node& card) {
    auto plate = card.getChildByTag(kCountPlateTag);
    return plate ? dynamic_cast<host::ui::TextBMFont*>(plate->getChildByTag(card.getTag()).get()) : nullptr;
}

void SDungenSelectLayer::onEnter() {
    host::Layer::onEnter();
    // Once built and owned: the request's reply reaches the screen only while it stands.
    if (!asked_) {
        // The flag is not lowered again, so entering the screen another time sends no second
        // request.
        asked_ = true;
        requestInfo();
    }
    eventmgr::registerEvent(g_Event_Refresh_SpecialDungeon, this, [this](const EventArgs&) { refreshCount(); });
}

void SDungenSelectLayer::onExit() {
    eventmgr::unregisterEvent(g_Event_Refresh_SpecialDungeon, this);
    // A null root_ marks the screen as gone: a late reply, a recount, a tab change and the guide
    // all return early on it.
    root_ = nullptr;
    host::Layer::onExit();
}

// Step 213 points at the first of today's cards, which is found by its chapter tag because cards
// are made at run time. Other steps take the widget tag from the guide row. Without a target the
// whole visible area is used.
void SDungenSelectLayer::doGuide() {
    int step = guideMgr::getCurGuideId();
    auto row = guideMgr::getGuideInfoById(step);
    if (!row || !root_) return;
    host::Rect rect = kit::visibleArea().rect();
    const host::Node* target = nullptr;
    if (step == 213) {
        auto cards = sdungeonSelect::cardsOfDay(dungeonMgr::getSDungeonDayIdx());
        if (!cards.empty()) target = strip_->getChildByTag(cards.front().tag()).get();
    } else {
        target = widget(guideMgr::rowInt(row, DB_guide::col::widget_tag)).get();
    }
    if (target) rect = guideMgr::widgetRect(target, row);
    widgetGuide::showForScreen(*this, step, rect, &SDungenSelectLayer::guideCallback);
}

// Acts for step 213 only. The step is changed before anything opens, so the next screen finds the
// new one. The empty check must come before front(), and the chapter is selected here directly
// because no card tap takes place.
void SDungenSelectLayer::guideCallback() {
    if (guideMgr::getCurGuideId() != 213) return;
    guideMgr::modifyCurGuideId(1);
    auto cards = sdungeonSelect::cardsOfDay(dungeonMgr::getSDungeonDayIdx());
    if (!todayShown_ || cards.empty()) return smgr::OpenPopBar("关卡未开启");
    dungeonMgr::setSDungeonChapterId(cards.front().chapter);
    smgr::openScreen(g_common_ui_sdungeon_difficulty);
}
