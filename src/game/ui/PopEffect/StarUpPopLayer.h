// starUpPopLayer: the pop-up (layer 4002) that celebrates a hero's rise in star grade (mode 1) or in
// evolution grade (mode 2): the hero's tile before and after, the fight value before (kept by the
// attribute manager from just before the request) and after, and for an evolution that unlocks a
// skill its icon and name. Closable after 17 frames by a touch outside the panel.
#pragma once

#include "game/base/fellow.h"
#include "game/ui/Fellow/FellowGridLayer.h"
#include "game/ui/PopEffect/PopSteps.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/Widget.h"

class starUpPopLayer : public kit::ScreenBase {
public:
    static constexpr const char* kStarLayout = "Image/Game/PopEffect/shengxingtanchuUI.ExportJson";
    static constexpr const char* kEvolutionLayout = "Image/Game/PopEffect/jinhuatanchuUI.ExportJson";
    static constexpr const char* kEvolutionTitle = "ui_shenji_wzbt_jh.png";
    static constexpr int kModeStar = 1, kModeEvolution = 2;
    static constexpr float kClosableFrames = 17;

    // The layout of a mode and unlocked skill.
    static const char* layoutOf(int mode, int skillId);

    starUpPopLayer(FellowPtr hero, int mode, int skillId);

    int getMode() const { return mode_; }
    int getSkillId() const { return skillId_; }
    bool isClosable() const { return steps_.closable(); }
    const host::ui::WidgetPtr& panel() const { return panel_; }
    const FellowGridPtr& beforeTile() const { return before_; }
    const FellowGridPtr& afterTile() const { return after_; }

private:
    void initView();

    FellowPtr hero_;
    int mode_;
    int skillId_;
    popSteps::Steps steps_{*this};
    host::ui::WidgetPtr panel_;
    FellowGridPtr before_, after_;
};
