// bagLayer: the bag screen (layer 1000). A grid of the held items under four tabs (all, gifts,
// consumables, soul stones) and, beside it, the panel of the selected item with its sell, use and
// compose buttons. Selling opens the sell pop-up; using a consumable opens the hero screen's level-up
// tab; using a gift opens one unit through the server. What a page shows and what a tap does is the view
// logic of BagView; the tiles are made once and refilled as the pages change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/base/item.h"
#include "game/ui/GuideAware.h"
#include "game/ui/kit/ScreenBase.h"
#include "game/ui/kit/TileGrid.h"
#include "host/Node.h"
#include "host/ui/ScrollView.h"
#include "host/ui/TouchGroup.h"
#include "host/ui/Widget.h"

class bagLayer : public kit::ScreenBase, public GuideAware {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Bag/BagUI.ExportJson";
    static constexpr int kPanel = 2, kFirstTab = 10, kFrame = 40, kIcon = 41, kName = 42, kSummary = 44,
                         kDescription = 45, kCountHolder = 47, kPriceHolder = 48, kCountLabel = 43, kPriceLabel = 46,
                         kSellButton = 50, kUseButton = 51, kComposeButton = 52, kList = 60, kTitle = 84;

    bagLayer();

    void onEnter() override;
    void onExit() override;
    void doGuide() override;
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == "bagLayer"; }
    void guideCallback();

    int pageIndex() const { return pageIndex_; }
    std::int64_t selectedItemId() const { return itemId_; }
    // How many tiles the list has made (they are made once and refilled).
    int tilesMade() const { return grid_.made(); }

    void resetLayerInfo(int tabTag);
    void resetViewByPageIndex();
    void ResetPageBtnStatus();
    void resetItemInfo(const ItemPtr& entry);
    void resetBagView();
    void refreshBagCallBack() { resetBagView(); }
    void sellItem();
    void useItem(bool withSound);

private:
    void initBagItemView();
    void onWidgetTouch(host::ui::Widget* w, host::ui::TouchEventType type) override;
    void hidePanel();
    void cullTiles();
    void writeNumber(int holderTag, int labelTag, const std::string& font, std::int64_t value, bool centred);

    int pageIndex_ = 0;
    std::int64_t itemId_ = 0;
    std::shared_ptr<host::ui::ScrollView> list_;
    kit::TileGrid grid_;
    std::vector<ItemPtr> shown_;  // the entries of the page, in tile order
};
