/*
 * Runs the bag screen around two pieces of state, the page shown and the id of the selected item.
 * Choosing a tab refills the grid from the page's entries and selects the first one; tapping a
 * tile fills the panel, and the sell and use buttons act on that selection. When the bag changes,
 * an event leads to resetBagView(), which rewrites the counts, rebuilds the page or empties the
 * screen as BagView decides. Entries are looked up again by id before use, since an item may be
 * gone since it was selected.
 */
#include "game/ui/Bag/BagLayer.h"

#include "game/common/log.h"
#include "game/common/toolNode.h"
#include "game/data/tableColumns.h"
#include "game/define/UILayerDefine.h"
#include "game/define/bagDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Bag/BagGridLayer.h"
#include "game/ui/Bag/BagView.h"
#include "game/ui/Bag/SellItemLayer.h"
#include "game/ui/Dungeon/StackedTouch.h"
#include "game/ui/WidgetGuide.h"
#include "game/ui/kit/FitLabel.h"
#include "game/ui/kit/FullScreen.h"
#include "game/ui/kit/NumberLabel.h"
#include "game/ui/kit/Panel.h"
#include "host/LabelBMFont.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace {

using namespace kit::widgets;

constexpr const char* kCountFont = "fonts/bagBlueNum.fnt";
constexpr const char* kPriceFont = "fonts/bagWhiteNum.fnt";
constexpr float kPressed = 0.9f;
constexpr int kGuideUseStep = 132, kGuideGiftTabStep = 131;

// With the first tab at 10 and four pages, tags 10 to 13 are tabs.
bool isTab(int tag) { return tag >= bagLayer::kFirstTab && tag < bagLayer::kFirstTab + bagView::kPageCount; }

void setText(const WidgetPtr& w, const std::string& text) {
    if (auto t = std::dynamic_pointer_cast<host::ui::Text>(w)) t->setString(text);
}

}  // namespace

bagLayer::bagLayer()
    : grid_(bagView::kColumns, bagView::kRowPitch, [this] {
          auto tile = bagGrid::create();
          listen(tile);
          return tile;
      }) {
    setName("bagLayer");
    // The placing rule must be set before initBagItemView(), which already fills the first page.
    grid_.setPlace([](int index, float innerHeight) { return bagView::tileCentre(index, innerHeight, {104, 104}); });
    initBagItemView();
}

void bagLayer::initBagItemView() {
    pageIndex_ = 0;
    itemId_ = 0;
    showFullScreen(kLayoutFile);
    for (int tag = kFirstTab; tag < kFirstTab + bagView::kPageCount; ++tag) listen(widget(tag));
    list_ = std::dynamic_pointer_cast<host::ui::ScrollView>(widget(kList));
    if (!list_) Log::error("bagLayer: layout %s lacks the item list", kLayoutFile);
    for (int tag : {kSellButton, kUseButton, kComposeButton})
        if (auto b = widget(tag)) listen(b);
    // The first page is built during construction, after the list has been found, as the refill
    // returns at once without a list.
    resetViewByPageIndex();
    ResetPageBtnStatus();
    // Every touch stops here but those on the top bar's back and close buttons, which stand above.
    stackedTouch::swallowBelowTopBar(*this, LayerPriority::NORMAL_UI_PRIORITY);
}

void bagLayer::resetLayerInfo(int tabTag) {
    // Tab tag 12 gives page 2. The page is set first because both calls below read it.
    pageIndex_ = tabTag - kFirstTab;
    resetViewByPageIndex();
    ResetPageBtnStatus();
}

void bagLayer::hidePanel() {
    if (auto panel = widget(kPanel)) panel->setVisible(false);
    // The buttons are switched off as well as the panel, so that no tap acts on an item no longer
    // shown. resetItemInfo() brings them back.
    for (int tag : {kSellButton, kUseButton, kComposeButton})
        if (auto b = widget(tag)) b->setTouchEnabled(false);
}

void bagLayer::resetViewByPageIndex() {
    if (!list_) return;
    if (!bagMgr::getBagByType(g_Bag_All)) {
        grid_.show(*list_, 0, [](Widget&, int) { return false; });
        shown_.clear();
        return;
    }
    // Stored before the grid is filled, because the filler reads shown_ by tile index.
    shown_ = bagView::pageEntries(pageIndex_);
    int count = int(shown_.size());
    auto size = bagView::listSize(count, list_->getContentSize().height);
    list_->setBounceEnabled(size.bounce);
    grid_.show(*list_, count, [this](Widget& tile, int index) {
        auto& grid = static_cast<bagGrid&>(tile);
        // initGridView() removes the handler and turns touch off, so listening and enabling touch
        // must follow it for each refill.
        grid.initGridView(shown_[std::size_t(index)]->getItemData(), true);
        // A tile refilled while held down would otherwise keep its pressed scale of 0.9.
        grid.setScale(1);
        listen(grid);
        grid.setTouchEnabled(true);
        return true;
    });
    if (count > 0) {
        resetItemInfo(shown_.front());
    } else {
        // The selection is cleared first because resetBagView() passes it to refreshFor(). An
        // answer of Rebuild would lead back into this method, so an empty page with no selection
        // must not get one.
        itemId_ = 0;
        resetBagView();
    }
}

void bagLayer::ResetPageBtnStatus() {
    for (int page = 0; page < bagView::kPageCount; ++page)
        kit::showTab(root_, kFirstTab + page, page == pageIndex_, 20 + page * 2);
    if (auto title = std::dynamic_pointer_cast<host::ui::ImageView>(widget(kTitle)))
        title->loadTexture(bagView::pageTitle(pageIndex_), TextureResType::PLIST);
}

void bagLayer::writeNumber(int holderTag, int labelTag, const std::string& font, std::int64_t value, bool centred) {
    auto holder = widget(holderTag);
    if (!holder) return;
    host::Size s = holder->getContentSize();
    // In a holder 120 wide a centred number may take 112, and one that starts at x 20 may take 96.
    auto label = centred ? kit::numberLabel(*holder, labelTag, font, {s.width / 2, s.height / 2})
                         : kit::numberLabel(*holder, labelTag, font, {20, s.height / 2}, {0, 0.5f});
    // The widest amount still stands inside its holder, clear of the caption before it.
    kit::setFittingText(*label, std::to_string(value), {centred ? s.width - 8 : s.width - 20 - 4, s.height});
}

// Makes the entry the selection and shows it in the panel. A null entry leaves the panel and the
// selection as they are.
void bagLayer::resetItemInfo(const ItemPtr& entry) {
    if (!entry) return;
    auto p = bagView::panelOf(*entry);
    if (auto panel = widget(kPanel)) panel->setVisible(true);
    itemId_ = p.itemId;
    if (auto frame = std::dynamic_pointer_cast<host::ui::ImageView>(widget(kFrame))) {
        frame->loadTexture(p.frame, TextureResType::PLIST);
        // The icon is a child of the frame, so the last item's icon is taken out before the new
        // one is added under the same tag.
        frame->removeChildByTag(kIcon);
        auto icon = host::ui::ImageView::create(p.icon, TextureResType::PLIST);
        host::Size s = frame->getContentSize();
        icon->setPosition(s.width / 2, s.height / 2);
        frame->addChild(icon, kIcon, kIcon);
    }
    if (auto name = std::dynamic_pointer_cast<host::ui::Text>(widget(kName))) {
        name->setString(p.name);
        name->setColor(tool::GetColorByQuality(p.quality));
    }
    setText(widget(kSummary), p.description);
    setText(widget(kDescription), p.description);
    writeNumber(kCountHolder, kCountLabel, kCountFont, p.count, true);
    writeNumber(kPriceHolder, kPriceLabel, kPriceFont, p.price, false);
    // Undoes hidePanel(), which turned the button off when the bag or page was empty.
    if (auto sell = widget(kSellButton)) sell->setTouchEnabled(true);
    kit::setShown(widget(kUseButton), p.useShown);
    kit::setShown(widget(kComposeButton), p.composeShown);
}

// Brings the screen in line with the bag after a change, doing no more than needed. The bag event,
// the callback of a used gift and an empty page all come through here.
void bagLayer::resetBagView() {
    switch (bagView::refreshFor(pageIndex_, itemId_)) {
        case bagView::Refresh::Counts: {
            // The entry is used at once, so Counts has to mean that the selected item is still
            // held.
            auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, itemId_);
            std::int64_t count = entry->getItemBaseInfo().itemCount;
            writeNumber(kCountHolder, kCountLabel, kCountFont, count, true);
            // The tile is found by its tag and only its number is rewritten; the list is not
            // refilled, and the selection stays where it is.
            if (list_)
                if (auto tile = std::dynamic_pointer_cast<bagGrid>(
                        host::ui::seekWidgetByTag(list_, g_bagGrid_touch_base_tag + int(itemId_))))
                    tile->setItemCount(count);
            break;
        }
        case bagView::Refresh::Rebuild: resetViewByPageIndex(); break;
        case bagView::Refresh::Empty:
            itemId_ = 0;
            hidePanel();
            if (list_) grid_.show(*list_, 0, [](Widget&, int) { return false; });
            shown_.clear();
            break;
    }
}

void bagLayer::sellItem() {
    // The selected item may have left the bag since it was chosen; then no pop-up opens.
    if (!bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, itemId_)) return;
    auto* scene = smgr::getCurScene();
    if (!scene) return;
    // The pop-up belongs to the scene, not to this layer. Removing one with the same tag first
    // keeps a second tap from stacking two.
    scene->removeChildByTag(g_common_ui_sellItem);
    scene->addChild(std::make_shared<sellItemLayer>(itemId_), g_common_ui_sellItem, g_common_ui_sellItem);
}

void bagLayer::useItem(bool withSound) {
    auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, itemId_);
    if (!entry) return;
    if (withSound) amgr::playEffect("ui_click.mp3");
    // Consumables are not used here but on the hero screen. Entries of other types go on to the
    // gift request below.
    if (entry->itemType() == g_Bag_Consume) {
        smgr::openScreen(g_common_ui_fellow, 1, 35);
        return;
    }
    // The callback holds a bare pointer to this screen, which may close before the answer comes.
    // The weak owner goes along so that the screen's end can be noticed without keeping it alive.
    std::weak_ptr<const void> owner = lifetime();
    bagView::sendGiftUse(entry, owner, [this] { resetBagView(); });
}

// Receives the touches of tabs, tiles and buttons and tells them apart by tag. Tabs act as soon as
// they are pressed; tiles and buttons act on release, so a touch that is cancelled, for example by
// scrolling, only restores the scale.
void bagLayer::onWidgetTouch(Widget* sender, TouchEventType type) {
    if (!sender) return;
    int tag = sender->getTag();
    if (isTab(tag)) {
        if (type == TouchEventType::BEGAN) {
            amgr::playEffect("ui_change.mp3");
            resetLayerInfo(tag);
        } else {
            sender->setScale(1);
        }
        return;
    }
    // Tile tags start at 10000, far above those of the tabs and buttons, so one comparison is
    // enough.
    bool tile = tag >= g_bagGrid_touch_base_tag;
    if (!tile && tag != kSellButton && tag != kUseButton && tag != kComposeButton) return;
    switch (type) {
        case TouchEventType::BEGAN:
            if (tile) amgr::playEffect("ui_click.mp3");
            sender->setScale(kPressed);
            return;
        case TouchEventType::MOVED: return;
        case TouchEventType::CANCELED: sender->setScale(1); return;
        case TouchEventType::ENDED: sender->setScale(1); break;
    }
    if (tile) {
        // Subtracting the base gives the item id back: 12001 becomes 2001.
        if (auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, tag - g_bagGrid_touch_base_tag))
            resetItemInfo(entry);
    } else if (tag == kSellButton) {
        // Nothing is selected on an empty page, so not even the click sounds.
        if (itemId_ == 0) return;
        amgr::playEffect("ui_click.mp3");
        sellItem();
    } else if (tag == kUseButton) {
        useItem(true);
    }
}

void bagLayer::cullTiles() {
    if (!list_) return;
    // Only the rows within the view (and one beyond each edge) are drawn; a long bag scrolls at the
    // cost of the tiles in sight.
    const auto& inner = list_->getInnerContainer();
    // With the inner container at y -500, a view 400 high and a pitch of 100, low is 400 and high
    // is 1000, so tiles centred between these stay visible.
    float low = -inner->getPositionY() - bagView::kRowPitch;
    float high = low + list_->getContentSize().height + 2 * bagView::kRowPitch;
    for (const auto& tile : inner->getChildren()) {
        // Other children of the list carry lower tags and keep their own visibility.
        if (tile->getTag() < g_bagGrid_touch_base_tag) continue;
        float y = tile->getPositionY();
        tile->setVisible(y >= low && y <= high);
    }
}

void bagLayer::onEnter() {
    host::Layer::onEnter();
    // Checked on each frame, because scrolling moves the inner container without telling this
    // layer.
    scheduleUpdate([this](float) { cullTiles(); });
    // Registered with this layer as the key, which onExit() uses to take it off again; the handler
    // must not run once the layer has left.
    eventmgr::registerEvent(g_Event_Refresh_Bag_View, this, [this](const EventArgs&) { refreshBagCallBack(); });
    doGuide();
}

void bagLayer::onExit() {
    unscheduleUpdate();
    eventmgr::unregisterEvent(g_Event_Refresh_Bag_View, this);
    // The guide layer is removed only when the current step belongs to this screen; a step of
    // another screen keeps its own.
    if (guideMgr::rowText(guideMgr::getGuideInfoById(guideMgr::getCurGuideId()), DB_guide::col::bg_class) == "bagLayer")
        smgr::removeGuideLayer();
    host::Layer::onExit();
}

void bagLayer::doGuide() { widgetGuide::showForCurrentStep(*this, root_.get(), &bagLayer::guideCallback, true); }

// Does for the player what the highlighted tap stands for, then moves the guide on by one.
// doGuide() comes last because it shows whichever step is current by then. Other steps are
// ignored.
void bagLayer::guideCallback() {
    switch (guideMgr::getCurGuideId()) {
        case kGuideGiftTabStep:
            // Page 1 is the gifts tab; the effect is that of tapping it, without the sound.
            pageIndex_ = 1;
            resetViewByPageIndex();
            ResetPageBtnStatus();
            guideMgr::modifyCurGuideId(1);
            doGuide();
            break;
        case kGuideUseStep:
            useItem(false);
            guideMgr::modifyCurGuideId(1);
            doGuide();
            break;
        default: break;
    }
}
