/*
 * Reveals a sweep's rewards one row at a time, a row per round and then the bonus row. The
 * constructor copies the result and arms adding_; the per-frame update sees it, adds one row and
 * disarms it, and landed() arms it again once the row has slid in. round_ says which row is due,
 * and a value above roundCount_ means the bonus. When the bonus has landed finished_ goes up, and
 * only then does a tap close the screen. Leaving it restores the top menu and moves the tutorial
 * on.
 */
#include "game/ui/Dungeon/SweepResult.h"

#include <algorithm>
#include <cmath>

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/define/UILayerDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Bag/BagGridLayer.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Screen.h"
#include "host/actions/Actions.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"
#include "host/ui/TextBMFont.h"

namespace {
using host::ui::TextureResType;
constexpr int kGuideStep = 258;
constexpr const char* kCountFont = "fonts/dungeonNum.fnt";
// The sheets of the item tiles.
constexpr const char* kSheets[] = {"Image/Icon/Icon/OutputIconItem_01.plist", "Image/Icon/Icon/OutputIconItem_02.plist",
                                   "Image/Game/Bag/OutputBeibaoUI.plist"};

// A per-round amount as the row writes it: whole when it is, else with one decimal.
std::string amountText(double v) {
    // The small tolerance lets a value that misses a whole number by a rounding error still print
    // whole: 3.0 gives "3" and 2.5 gives "2.5".
    double r = std::round(v);
    if (std::fabs(v - r) < 1e-9) return std::to_string(static_cast<long long>(r));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}
}  // namespace

sweepResultLayer::sweepResultLayer() {
    setName("sweepResultLayer");
    for (const char* sheet : kSheets) rmgr::loadSpriteFramesWithFile(sheet, false);
    kit::readableCaptions(showPopUp(kLayoutFile, LayerPriority::NOMAL_POPUI_PRIORITY));
    scroll_ = widget<host::ui::ScrollView>(kScrollTag);
    if (!scroll_) {
        Log::error("sweepResultLayer: layout lacks its scroll view", kLayoutFile);
        scroll_ = host::ui::ScrollView::create();
    }
    record_ = dungeonMgr::getSweepResult();
    round_ = 1;
    roundCount_ = int(record_.itemList.size());
    adding_ = true;
    // Served before its own swallowing group: taps during the reveal are taken and ignored, one after
    // the bonus row has landed closes it.
    registerScriptTouchHandler(
        [this](host::TouchPhase phase, host::Vec2) {
            if (phase == host::TouchPhase::Ended && finished_) {
                // Holds a reference of its own, so the layer outlives the handler even if closing
                // drops the last other one.
                auto self = shared_from_this();
                smgr::closeCurUILayer();
            }
            return true;
        },
        LayerPriority::NOMAL_POPUI_PRIORITY - 1, true);
    setTouchEnabled(true);
}

void sweepResultLayer::onEnter() {
    host::Layer::onEnter();
    scheduleUpdate([this](float) { update(); });
    smgr::setTopMenuVisible(false);
    smgr::removeGuideLayer();
}

void sweepResultLayer::onExit() {
    unscheduleUpdate();
    record_ = SweepResultRecord{};
    round_ = 1;
    shown_.clear();
    smgr::setTopMenuVisible(true);
    finished_ = false;
    host::Layer::onExit();
    doGuide();
    // At this step leaving the screen is enough to move the tutorial on, with no tap on the mask
    // needed.
    if (guideMgr::getCurGuideId() == kGuideStep) guideCallback();
}

void sweepResultLayer::update() {
    if (!adding_) return;
    if (round_ > roundCount_)
        addBonusItem();
    else
        doAddNextNode();
}

// x is the left edge of the next tile, while tiles are placed by their centre. From startX 20, a
// tile 100 wide shrinks to 90 and is centred at 65, and the next one starts at 110 plus the gap.
// The count hangs from its lower right corner and, as a child of the tile, shrinks with it.
void sweepResultLayer::fillStrip(host::ui::Widget& strip, const std::vector<SweepItemRow>& items, float startX) {
    float x = startX;
    float h = strip.getContentSize().height;
    for (const auto& item : items) {
        auto tile = bagGrid::create(DB_item::getDataById(item.itemId));
        host::Size size = tile->getContentSize();
        auto count = host::ui::TextBMFont::create(std::to_string(item.count), kCountFont);
        count->setAnchorPoint({1, 0});
        count->setPosition(size.width - 6, 4);
        tile->addChild(count, 2);
        tile->setScale(0.9f);
        float w = size.width * 0.9f;
        tile->setPosition(x + w / 2, h / 2);
        strip.addChild(tile);
        x += w + kTileGap;
    }
}

void sweepResultLayer::doAddNextNode() {
    // Disarmed until this row has landed, or the next frame would add another row in the middle of
    // the slide.
    adding_ = false;
    auto row = kit::rowFrom(widget(kRoundTemplateTag), kRowBase + round_);
    if (!row) return;
    if (auto title = host::ui::seekWidgetByTag<host::ui::Text>(row, kTitleTag))
        title->setString("第" + std::to_string(round_) + "轮");
    // round_ counts from 1 and the list from 0, so round 1 shows itemList[0].
    if (auto strip = host::ui::seekWidgetByTag(row, kItemStripTag))
        fillStrip(*strip, record_.itemList[std::size_t(round_ - 1)], 0);
    for (std::size_t k = 0; k < 3; ++k) {
        auto slot = host::ui::seekWidgetByTag(row, kSlotTags[k]);
        if (!slot) continue;
        // The row has three amount slots, and those beyond the end of vList are hidden. The same
        // vList is used for each round, since its amounts are per round.
        if (k >= record_.vList.size()) {
            slot->setVisible(false);
            continue;
        }
        const auto& v = record_.vList[k];
        auto item = DB_item::getDataById(v.id);
        if (auto icon = host::ui::seekWidgetByTag<host::ui::ImageView>(slot, kSlotIconTag)) {
            icon->loadTexture(item ? (*item)[DB_item::col::icon].toText() : "", TextureResType::PLIST);
            icon->ignoreContentAdaptWithSize(false);
            icon->setContentSize({34, 34});
        }
        if (auto count = host::ui::seekWidgetByTag<host::ui::TextBMFont>(slot, kSlotCountTag))
            count->setString(amountText(v.count));
    }
    kit::readableCaptions(row);
    slideIn(row);
}

void sweepResultLayer::addBonusItem() {
    adding_ = false;
    // The bonus row's tag follows the last round's: after 5 rounds it is kRowBase + 6.
    auto row = kit::rowFrom(widget(kBonusTemplateTag), kRowBase + roundCount_ + 1);
    if (!row) return;
    if (auto strip = host::ui::seekWidgetByTag(row, kBonusStripTag)) fillStrip(*strip, record_.bonusList, 20);
    kit::readableCaptions(row);
    slideIn(row);
}

// The rows already there rise by the new row's height plus the gap, while the new one waits out of
// view on the right for the same time. It then moves left by one inner width to the middle: with a
// width of 600, from 900 to 300. Its row joins shown_ only after the others were told to rise, so
// it does not rise itself.
void sweepResultLayer::slideIn(const host::ui::WidgetPtr& row) {
    float h = row->getContentSize().height;
    host::Size inner = scroll_->getInnerContainerSize();
    row->setAnchorPoint({0.5f, 0.5f});
    row->setPosition(1.5f * inner.width, (h + kGap) / 2);
    for (auto& shown : shown_) shown->runAction(host::MoveBy::create(kSlide, {0, h + kGap}));
    scroll_->addChild(row);
    shown_.push_back(row);
    row->runAction(
        host::Sequence::create(host::DelayTime::create(kSlide),
                               host::EaseElasticOut::create(host::MoveBy::create(kSlide, {-inner.width, 0}), 0.5f),
                               host::CallFunc::create(guarded([this] { landed(); }))));
}

void sweepResultLayer::landed() {
    // This is tested before round_ is raised, so it speaks of the row that has just landed. With 3
    // rounds, landings at 1, 2 and 3 arm the next row, and the one at 4 is the bonus. With no
    // rounds the bonus comes first and ends the reveal.
    if (round_ > roundCount_) {
        adding_ = false;
        finished_ = true;
        if (auto hint = widget(kHintTag)) hint->setVisible(true);
    } else {
        adding_ = true;
    }
    ++round_;
    float h = shown_.empty() ? 0 : shown_.back()->getContentSize().height;
    host::Size view = scroll_->getContentSize();
    // The height is reckoned from the newest row: 3 rows of 120 with a gap of 10 need 390. It
    // never falls below the view's own height, and the jump to the bottom keeps the newest row in
    // sight.
    scroll_->setInnerContainerSize({view.width, std::max(float(shown_.size()) * (h + kGap), view.height)});
    scroll_->jumpToBottom();
    // round_ has been raised by now, so this first holds when the last round lands, before the
    // bonus row. Clearing the flag keeps the bonus landing from opening the level-up screen again.
    if (round_ > roundCount_ && player::getLevelUpStart()) {
        player::setLevelUpStart(false);
        smgr::openScreen(g_common_ui_levelUp);
    }
}

void sweepResultLayer::doGuide() {
    int step = guideMgr::getCurGuideId();
    auto row = guideMgr::getGuideInfoById(step);
    if (!row || !root_) return;
    auto target = widget(guideMgr::rowInt(row, DB_guide::col::widget_tag));
    if (!target) return;
    guideMgr::showMaskLayer(step, guideMgr::widgetRect(target.get(), row), guarded([this] { guideCallback(); }));
}

// The step is read again after the change, so the guide manager is given the new step and not 258.
void sweepResultLayer::guideCallback() {
    if (guideMgr::getCurGuideId() != kGuideStep) return;
    guideMgr::modifyCurGuideId(1);
    guideMgr::doLayerGuide(guideMgr::getCurGuideId());
}
