// SDungenDifficultyLayer: the stage choice of a special chapter (layer 1014): a strip of stage buttons,
// locked ones marked with the level that opens them, and for the selected stage its enemies, drops,
// strength cost and the wins left today. Its fight button checks level, strength and the day's wins and
// opens the team configuration (1052), which starts the battle. The chapter is selected in dungeonMgr
// by the opener. It stands on the stage list's layout and hides what special stages do not have. What
// it decides lives in SDungeonDifficultyView.
#pragma once

#include <memory>
#include <string>

#include "game/ui/GuideAware.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Widget.h"

class SDungenDifficultyLayer : public kit::ScreenBase, public GuideAware {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Dungeon/DungeonSecondaryUI.ExportJson";
    static constexpr int kFightTag = 104, kPowerIconTag = 113, kTitleTag = 200, kPanelTag = 210, kStripTag = 300;
    static constexpr int kStagePictureTag = 202, kNameTag = 205, kFrameTag = 209, kLevelTag = 215;
    static constexpr int kCostTag = 204, kCountTag = 216, kCountCaptionTag = 217;
    static constexpr int kEnemyBase = 400, kDropBase = 450;
    // The stage list's widgets that special stages do not have.
    static constexpr int kHidden[] = {100, 101, 102, 103, 203, 211, 230, 240, 114};
    static constexpr float kButtonW = 130, kButtonH = 140;

    SDungenDifficultyLayer();
    void onEnter() override;
    void onExit() override;
    void doGuide() override;
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == "SDungenDifficultyLayer"; }
    void guideCallback();

    // A released stage button: selects an open stage, toasts a locked one.
    void tapStage(int stageIdx);
    void fight();
    // Lock states and the count again (on g_Event_Refresh_SpecialDungeonDifficulty).
    void refresh();
    int selectedTag() const { return selectedTag_; }

private:
    void buildTree();
    void buildButtons();
    void applyLocks();
    void select(int stageIdx);
    void drawEnemies(int stageIdx);
    void drawDrops(int stageIdx);
    void drawCost(int stageIdx);
    void drawCount();

    std::shared_ptr<host::ui::ScrollView> strip_;
    host::ui::WidgetPtr panel_;
    host::ui::WidgetPtr fight_;
    int selectedTag_ = 0;
};
