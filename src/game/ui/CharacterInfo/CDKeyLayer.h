// CDKeyLayer: the gift-code pop-up (layer 3610), opened from the settings: a code of ten letters and
// digits is checked and redeemed (270001); a redemption closes it on the reward dialog, the close
// button goes back to the settings. Touches outside its panel do nothing.
#pragma once

#include <memory>

#include "game/ui/kit/ScreenBase.h"
#include "host/ui/TextField.h"

class CDKeyLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/CharacterInfo/CDKey.ExportJson";
    static constexpr int kInputTag = 210;
    CDKeyLayer();
    void submit();
    bool waiting() const { return waiting_; }

private:
    bool waiting_ = false;
    std::shared_ptr<host::ui::TextField> input_;
};
