// SDungenEntryLayer: the mode hub (layer 1012): the arena, special dungeon and detention house
// entrances floating over one picture, each with its notification dot, each opening its mode once
// the player's level has unlocked it, and the tutorial steps that lead from the home scene into the
// modes. What it decides lives in SpecialDungeonEntryView.
#pragma once

#include <memory>
#include <string>

#include "game/ui/GuideAware.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/Widget.h"

class SDungenEntryLayer : public kit::ScreenBase, public GuideAware {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Arena/SDungeonEntryUI.ExportJson";
    static constexpr const char* kDotImage = "Image/Game/Menu/ui_zcj_xbt_dd.png";
    static constexpr float kDotInset = 10;

    SDungenEntryLayer();
    void onEnter() override;
    void onExit() override;
    void doGuide() override;
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == "SDungenEntryLayer"; }
    void guideCallback();

    // Draws each entrance's dot again (on g_Event_Special_Dungeon_Notify).
    void refreshDots();
    // The entrance's dot while it has one.
    host::Node* dotOf(int tag) const;

private:
    void buildTree();
    void open(int tag);
    void float_(const host::ui::WidgetPtr& w, float dy, float downSeconds, float upSeconds);
};
