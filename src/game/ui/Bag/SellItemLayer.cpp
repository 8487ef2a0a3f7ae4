/*
 * Fills the sell pop-up from one bag item and keeps the count and total on it current. Taps reach
 * onWidgetTouch, which closes the pop-up, changes the count through bagView or sends the sale. The
 * bag entry is looked up anew at each use and not kept, so an item that has left the bag is
 * handled at every step. During a sale saleOut_ and the state of the sell button change together,
 * and the reply sets both back or closes the pop-up.
 */
#include "game/ui/Bag/SellItemLayer.h"

#include "game/data/tableColumns.h"
#include "game/define/UILayerDefine.h"
#include "game/define/bagDefine.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/bagManager.h"
#include "game/ui/Bag/BagView.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/FitLabel.h"
#include "game/ui/kit/NumberLabel.h"
#include "game/ui/kit/Panel.h"
#include "host/LabelBMFont.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace {
using host::ui::TextureResType;
using host::ui::TouchEventType;
using host::ui::Widget;
using host::ui::WidgetPtr;

constexpr const char* kBlueFont = "fonts/bagBlueNum.fnt";
constexpr const char* kWhiteFont = "fonts/bagWhiteNum.fnt";
constexpr float kPressed = 0.9f;
}  // namespace

sellItemLayer::sellItemLayer(std::int64_t itemId) : itemId_(itemId) {
    setName("sellItemLayer");
    CreateLayer();
}

// Writes into the holder's middle, or left-aligned from 25 points in to leave room for a caption.
// In a holder 120 wide a centred text gets 112 points and a left-aligned one 91. A layout without
// the holder is skipped.
void sellItemLayer::writeNumber(int holderTag, int labelTag, const char* font, const std::string& text, bool centred) {
    auto holder = widget(holderTag);
    if (!holder) return;
    host::Size s = holder->getContentSize();
    auto label = centred ? kit::numberLabel(*holder, labelTag, font, {s.width / 2, s.height / 2})
                         : kit::numberLabel(*holder, labelTag, font, {25, s.height / 2}, {0, 0.5f});
    // The widest amount still stands inside its holder, clear of the caption before it.
    kit::setFittingText(*label, text, {centred ? s.width - 8 : s.width - 25 - 4, s.height});
}

void sellItemLayer::CreateLayer() {
    kit::readableCaptions(showPopUp(kLayoutFile, LayerPriority::NOMAL_POPUI_PRIORITY));
    // Without the bag entry or its table row the texts stay as the layout has them, yet the
    // buttons below are still wired.
    auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, itemId_);
    if (entry && entry->getItemData()) {
        const auto& row = *entry->getItemData();
        if (auto holder = widget(kIconHolder)) {
            // The frame picture follows the item's quality: quality 3 loads ui_bagk_3.png.
            if (auto frame = std::dynamic_pointer_cast<host::ui::ImageView>(holder))
                frame->loadTexture("ui_bagk_" + std::to_string(row[DB_item::col::quality].integer()) + ".png",
                                   TextureResType::PLIST);
            auto icon = host::ui::ImageView::create(row[DB_item::col::icon].toText(), TextureResType::PLIST);
            host::Size s = holder->getContentSize();
            icon->setPosition(s.width / 2, s.height / 2);
            holder->addChild(icon, kIcon, kIcon);
        }
        if (auto name = std::dynamic_pointer_cast<host::ui::Text>(widget(kName)))
            name->setString(row[DB_item::col::name].toText());
        // The held amount and unit price are written once, here; later count changes redraw only
        // the count and the total.
        writeNumber(kHeldHolder, kHeldLabel, kBlueFont, std::to_string(entry->getItemBaseInfo().itemCount), true);
        writeNumber(kUnitHolder, kUnitLabel, kWhiteFont, std::to_string(row[DB_item::col::sell_price].integer()),
                    false);
        updateSellView();
    }
    // Relies on the button tags being consecutive, 17 to 21; a button with a tag outside that run
    // would get no touches.
    for (int tag = kClose; tag <= kSell; ++tag) listen(widget(tag));
    swallowAllTouches(LayerPriority::NOMAL_POPUI_PRIORITY);
}

// With 3 chosen of 12 held at a price of 50 this shows "3/12" and "150". If the item is gone, held
// and price count as 0.
void sellItemLayer::updateSellView() {
    auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, itemId_);
    std::int64_t held = entry ? entry->getItemBaseInfo().itemCount : 0;
    std::int64_t price =
        entry && entry->getItemData() ? (*entry->getItemData())[DB_item::col::sell_price].integer() : 0;
    writeNumber(kCountHolder, kCountLabel, kBlueFont, std::to_string(sellCount_) + "/" + std::to_string(held), true);
    writeNumber(kTotalHolder, kTotalLabel, kWhiteFont, std::to_string(price * sellCount_), false);
}

// The limits on the count are left to bagView::applyCount; held is the caller's figure, while the
// redraw reads the bag again.
void sellItemLayer::updateSellCount(int op, std::int64_t held) {
    sellCount_ = bagView::applyCount(op, sellCount_, held);
    updateSellView();
}

void sellItemLayer::setSellEnabled(bool enabled) {
    if (auto b = widget(kSell)) {
        b->setTouchEnabled(enabled);
        b->setBright(enabled);
    }
}

// The reply handler uses this directly, so the weak owner handed to sendSale stands for the
// pop-up's lifetime. saleOut_ is raised only after sendSale returns, so the reply has to come
// later than the call itself.
void sellItemLayer::sellItem() {
    if (saleOut_) return;
    std::weak_ptr<const void> owner = lifetime();
    bool sent = bagView::sendSale(itemId_, sellCount_, owner, [this](bool accepted) {
        saleOut_ = false;
        if (accepted)
            close();
        else
            setSellEnabled(true);
    });
    // Nothing went out, so no reply will come to turn the button on again: flag and button stay as
    // they were.
    if (!sent) return;
    saleOut_ = true;
    setSellEnabled(false);
}

// A press shrinks the button to 0.9 and release or cancel restores it; only a release goes on to
// the action.
void sellItemLayer::onWidgetTouch(Widget* sender, TouchEventType type) {
    if (!sender) return;
    switch (type) {
        case TouchEventType::BEGAN: sender->setScale(kPressed); return;
        case TouchEventType::MOVED: return;
        case TouchEventType::CANCELED: sender->setScale(1); return;
        case TouchEventType::ENDED: break;
    }
    amgr::playEffect("ui_click.mp3");
    sender->setScale(1);
    int tag = sender->getTag();
    if (tag == kClose) {
        close();
    } else if (tag == kPlus || tag == kMinus || tag == kAll) {
        // The tag gives the operation: plus (18) is 1, minus (19) is 2, all (20) is 3, so these
        // three tags must keep their order. Without the item the tap changes nothing.
        if (auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, itemId_))
            updateSellCount(tag - kPlus + 1, entry->getItemBaseInfo().itemCount);
    } else if (tag == kSell) {
        sellItem();
    }
}
