// levelUpPopLayer: the account level-up pop-up (layer 4001). Five rows of values from before and
// after the rise (level, strength, strength ceiling, and the level twice more as the caps it sets)
// pop in over 29 frames; from then on a touch outside the panel closes it. Leaving hands control back
// to the tutorial's current step and announces a newly unlocked function, except while an account
// switch tears the scene down.
#pragma once

#include <array>

#include "game/ui/PopEffect/PopSteps.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/Widget.h"

class levelUpPopLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/PopEffect/shengjitanchuUI.ExportJson";
    static constexpr int kRows = 5;
    static constexpr float kClosableFrames = 29;

    // The five [before, after] pairs the rows show, from the player model.
    static std::array<std::array<long long, 2>, kRows> rowValues();

    levelUpPopLayer();
    void onEnter() override;
    void onExit() override;

    bool isClosable() const { return steps_.closable(); }
    const host::ui::WidgetPtr& panel() const { return panel_; }

private:
    void initView();

    popSteps::Steps steps_{*this};
    host::ui::WidgetPtr panel_;
    bool handOver_ = true;
};
