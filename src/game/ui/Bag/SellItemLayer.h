// sellItemLayer: the sell pop-up over the bag screen (scene child 3600). The player picks how many
// units of one item to sell, 1 to the number held, and sends the sale; the sell button stays off while
// the sale is out, so one pop-up never sends two. An accepted sale closes it; a refused one leaves it
// open with its count and the button on again.
#pragma once

#include <cstdint>
#include <memory>

#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/TouchGroup.h"
#include "host/ui/Widget.h"

class sellItemLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Bag/ChushouUI.ExportJson";
    static constexpr int kIconHolder = 10, kIcon = 11, kName = 12, kHeldHolder = 30, kUnitHolder = 31,
                         kTotalHolder = 32, kCountHolder = 33, kHeldLabel = 13, kUnitLabel = 14, kCountLabel = 15,
                         kTotalLabel = 16, kClose = 17, kPlus = 18, kMinus = 19, kAll = 20, kSell = 21;

    explicit sellItemLayer(std::int64_t itemId);

    std::int64_t sellCount() const { return sellCount_; }
    bool saleOut() const { return saleOut_; }
    void updateSellCount(int op, std::int64_t held);
    void updateSellView();
    void sellItem();

private:
    void CreateLayer();
    void onWidgetTouch(host::ui::Widget* w, host::ui::TouchEventType type) override;
    void setSellEnabled(bool enabled);
    void writeNumber(int holderTag, int labelTag, const char* font, const std::string& text, bool centred);

    std::int64_t itemId_;
    std::int64_t sellCount_ = 1;
    bool saleOut_ = false;
};
