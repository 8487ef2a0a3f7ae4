// loseLayer: the defeat screen (layer 3504), opened by the battle engine once the game mode has accepted
// the result (at once after a lost friend battle). Over a dimmed battlefield it plays a short entrance
// and offers one button, working from the first moment, that removes the battle layers.
#pragma once

#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/TouchGroup.h"
#include "host/ui/Widget.h"

class loseLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/WinOrLose/loseUI.ExportJson";
    static constexpr int kCloseTag = 100, kMainPanelTag = 200, kSlidePanelTag = 201, kTitleTag = 202;
    static constexpr int kLowerPanels[] = {203, 204};

    loseLayer();
    void onEnter() override;
    void onExit() override;
    host::ui::TouchGroup* touchGroup() const { return group_.get(); }

private:
    void initView();
    void EnterAni();

    bool entered_ = false;
};
