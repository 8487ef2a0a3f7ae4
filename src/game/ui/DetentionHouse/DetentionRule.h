// detentionRuleLayer: the detention house's rules (layer 1027), four rules in a scrolling text. It hides
// the top bar's back and close buttons while it shows; its close button or a tap outside closes it.
#pragma once

#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/Widget.h"

class detentionRuleLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Activitys/Qd_jianglishuomingUI.ExportJson";
    static constexpr int kBackdropTag = 1, kCloseTag = 100, kScrollTag = 300;

    detentionRuleLayer();
    void onEnter() override;
    void onExit() override;

private:
};
