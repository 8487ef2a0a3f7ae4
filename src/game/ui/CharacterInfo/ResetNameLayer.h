// resetNameLayer: the rename pop-up (layer 3609). The price is fixed when it opens (free the first
// time, then 998 diamonds); a confirm checks the name, the seven days and the diamonds before it sends
// 110008, and a rename the server accepts shows everywhere and takes the price from the diamonds.
// A touch that ends outside the panel closes it. The rules live in ResetNameView.
#pragma once

#include <cstdint>
#include <memory>

#include "game/ui/kit/ScreenBase.h"
#include "host/ui/TextField.h"

class resetNameLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/CharacterInfo/ResetName.ExportJson";
    static constexpr int kConfirmTag = 100, kHolderTag = 201, kPricePlateTag = 202, kPriceLabelTag = 203,
                         kPanelTag = 300, kInputTag = 210;

    resetNameLayer();
    std::int64_t price() const { return price_; }
    bool waiting() const { return waiting_; }
    void confirm();

private:
    std::int64_t price_;
    bool waiting_ = false;
    std::shared_ptr<host::ui::TextField> input_;
};
