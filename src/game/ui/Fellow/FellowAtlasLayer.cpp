/*
 * Shows the atlas in a scroll view and rebuilds it whole on each change. The constructor loads the
 * layout, builds the first page and only then starts the guide, which needs both the lists and the
 * cards. Every rebuild goes through refresh: lists from the model, a plan for the view's height,
 * then new cards at the planned places. Two events lead there while the layer is entered, one sent
 * after a summon and one for gain paths. The guide can point at a summonable card by its rank and
 * summon that hero without the dialog.
 */
#include "game/ui/Fellow/FellowAtlasLayer.h"

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/data/tableColumns.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Fellow/FellowAtlasGrid.h"
#include "game/ui/WidgetGuide.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/FullScreen.h"
#include "game/ui/kit/Screen.h"
#include "host/ui/ImageView.h"

namespace {
using namespace kit::widgets;
constexpr int kDividerTag = 1, kDividerCaptionTag = 2;
}  // namespace

fellowAtlasLayer::fellowAtlasLayer() {
    setName("fellowAtlasLayer");
    initLayer();
    doGuide();
}

void fellowAtlasLayer::initLayer() {
    showFullScreen(kLayoutFile);
    view_ = host::ui::seekWidgetByTag<host::ui::ScrollView>(root_, kCards);
    // A missing view is only logged: the lists are still built, and the drawing and card lookup
    // each test view_ themselves.
    if (!view_) Log::error("fellowAtlasLayer: layout lacks the card view", kLayoutFile);
    for (int tag = kFirstPage; tag <= kLastPage; ++tag) {
        auto tab = host::ui::seekWidgetByTag(root_, tag);
        if (!tab) continue;
        // One page shows every hero; the other tabs stay hidden.
        tab->setVisible(tag == kFirstPage);
        tab->setTouchEnabled(tag == kFirstPage);
        tab->addTouchEventListener([this](host::ui::Widget* w, host::ui::TouchEventType type) {
            if (type == host::ui::TouchEventType::ENDED) resetViewByViewTag(w->getTag());
        });
    }
    swallowAllTouches(LayerPriority::NORMAL_UI_PRIORITY);
    resetViewByViewTag(kFirstPage);
}

// Tags outside 10 to 13 are ignored. The page index affects only the tab look; the lists are the
// same whatever it holds.
void fellowAtlasLayer::resetViewByViewTag(int tag) {
    if (tag < kFirstPage || tag > kLastPage) return;
    pageIndex_ = tag;
    resetBtnStatus();
    refresh();
}

void fellowAtlasLayer::resetBtnStatus() {
    // Each tab has two caption images, at 20 + 2j when unselected and 21 + 2j when selected, so
    // tab 0 uses tags 20 and 21. Both captions of the other tabs stay hidden.
    for (int j = 0; j <= kLastPage - kFirstPage; ++j) {
        bool shownTab = j == 0;
        bool selected = j == pageIndex_ - kFirstPage;
        if (auto first = host::ui::seekWidgetByTag(root_, kCaptionBase + 2 * j))
            first->setVisible(shownTab && !selected);
        if (auto second = host::ui::seekWidgetByTag(root_, kCaptionBase + 2 * j + 1))
            second->setVisible(shownTab && selected);
        kit::showTab(root_, kFirstPage + j, selected);
    }
}

void fellowAtlasLayer::initData() { lists_ = fellowView::buildAtlasLists(); }

void fellowAtlasLayer::refresh() {
    initData();
    resetScrollViewByPageIndex();
}

void fellowAtlasLayer::resetScrollViewByPageIndex() {
    if (!view_) return;
    // Old cards are dropped, not updated, so a pointer to a card must not be kept across a
    // refresh. The jump at the end also loses the player's scroll position.
    view_->removeAllChildren();
    host::Size size = view_->getContentSize();
    plan_ = fellowView::planAtlas(lists_, size.height);
    // The planned y values count from the bottom of a content of exactly this height; another
    // height here would shift every card.
    view_->setInnerContainerSize({size.width, plan_.contentHeight});
    view_->setBounceEnabled(plan_.bounce);
    for (const auto& place : plan_.cards) {
        auto card = fellowAtlasGrid::create(place.careerId, place.state);
        card->setPosition({place.x, place.y});
        view_->addChild(card, 0);
    }
    if (plan_.dividerY) {
        auto divider = host::ui::ImageView::create("ui_tujian_fgt.png", TextureResType::PLIST);
        divider->setTag(kDividerTag);
        divider->setPosition({size.width / 2, *plan_.dividerY});
        view_->addChild(divider, 0);
        auto caption = kit::createCaption("ui_tujian_wzms_yxjusw.png");
        caption->setTag(kDividerCaptionTag);
        caption->setPosition({size.width / 2, *plan_.dividerY});
        view_->addChild(caption, 1);
    }
    view_->jumpToTop();
}

void fellowAtlasLayer::onEnter() {
    host::Layer::onEnter();
    // The handlers capture this, so each registration here needs its matching removal in onExit,
    // or an event could call into a layer that is gone.
    eventmgr::registerEvent(g_Event_Refresh_FellowAtlas, this, [this](const EventArgs&) { refresh(); });
    eventmgr::registerEvent(g_Event_Refresh_ItemGainPath, this, [this](const EventArgs&) { refresh(); });
}

void fellowAtlasLayer::onExit() {
    player::CheckCanCallFellow();
    eventmgr::unregisterEvent(g_Event_Refresh_FellowAtlas, this);
    eventmgr::unregisterEvent(g_Event_Refresh_ItemGainPath, this);
    // An overlay aimed at the cards would stand over whatever comes next and take its taps.
    if (guideMgr::rowText(guideMgr::getGuideInfoById(guideMgr::getCurGuideId()), DB_guide::col::bg_class) ==
        "fellowAtlasLayer")
        smgr::removeGuideLayer();
    host::Layer::onExit();
}

void fellowAtlasLayer::doGuide() {
    int step = guideMgr::getCurGuideId();
    auto row = guideMgr::getGuideInfoById(step);
    if (!row) return;
    int tag = guideMgr::rowInt(row, DB_guide::col::widget_tag);
    host::ui::WidgetPtr target;
    // A tag above 10000 is a rank among the summonable cards, not a career id: 10001 means the
    // first one, and if that is career 57 the widget sought has tag 10057. Lower tags name layout
    // widgets.
    if (tag > fellowAtlasGrid::kTagBase) {
        std::size_t k = std::size_t(tag - fellowAtlasGrid::kTagBase);
        if (view_ && k >= 1 && k <= lists_.summonable.size())
            target = host::ui::seekWidgetByTag(view_, fellowAtlasGrid::kTagBase + int(lists_.summonable[k - 1]));
    } else {
        target = host::ui::seekWidgetByTag(root_, tag);
    }
    // With no row for the step the guide isn't shown at all; with a row but no matching widget it
    // covers the whole visible area.
    host::Rect rect = target ? guideMgr::widgetRect(target.get(), row) : kit::visibleArea().rect();
    widgetGuide::showForScreen(*this, step, rect, &fellowAtlasLayer::guideCallback);
}

void fellowAtlasLayer::guideCallback() {
    int step = guideMgr::getCurGuideId();
    // At any other step a tap changes nothing here.
    if (step != kGuideSummonStep) return;
    int tag = guideMgr::rowInt(guideMgr::getGuideInfoById(step), DB_guide::col::widget_tag);
    guideMgr::modifyCurGuideId(1);
    // Clamping at 0 keeps a tag below 10000 from turning into a huge unsigned rank; 0 then fails
    // the test below. The summon is quiet, so too few stones end it without a toast.
    std::size_t k = std::size_t(std::max(0, tag - fellowAtlasGrid::kTagBase));
    if (k >= 1 && k <= lists_.summonable.size()) fellowAtlasGrid::summon(lists_.summonable[k - 1], true);
}
