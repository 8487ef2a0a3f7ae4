// dungeonSecondaryLayer: the stage list of one chapter in one difficulty (layer 1011): the strip of
// stage cards with their stars, the chapter's star chest, and for the selected stage its enemies,
// drops, strength cost and attempts, with the fight, sweep, attempt purchase and chest buttons. The
// chapter and the difficulty are selected in dungeonMgr by the opener; the optional argument forces
// the selected stage (1 first, 0 none). What it decides lives in DungeonSecondaryView.
#pragma once

#include <memory>
#include <vector>

#include "game/ui/GuideAware.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/Button.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Widget.h"

class dungeonSecondaryLayer : public kit::ScreenBase, public GuideAware {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Dungeon/DungeonSecondaryUI.ExportJson";
    static constexpr int kChestTag = 100, kBuyTag = 101, kSweepOnceTag = 102, kSweepManyTag = 103, kFightTag = 104;
    static constexpr int kAttemptsTag = 107, kSweepCountTag = 111, kPowerIconTag = 113, kPowerTag = 114;
    static constexpr int kTitleTag = 200, kChestProgressTag = 203, kDetailTag = 210, kTicketTag = 211;
    static constexpr int kStripTag = 300;
    static constexpr int kEnemyBase = 400, kDropBase = 450, kCardBase = 500;
    static constexpr int kCardStarBase = 10, kCardIconTag = 20, kCardNameTag = 21, kCardFrameTag = 22;
    static constexpr int kChestGlowTag = 30;
    static constexpr float kCardStride = 150, kStripHeight = 155;

    explicit dungeonSecondaryLayer(int stageIndex);
    void onEnter() override;
    void onExit() override;
    void doGuide() override;
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == "dungeonSecondaryLayer"; }
    void guideCallback();

    // Algorithms of the screen, public for the tutorial and the tests.
    void refreshUICallBack();
    void autoScrollSection();
    void selectStage(int stageIdx);
    void sweep(bool many);
    void fight(bool fromGuide);
    void claimChest();
    void buyAttempts();

private:
    void buildTree();
    void buildCards();
    void drawCards();
    void drawSelected();
    void drawChest();
    void drawAttempts();
    void drawTickets();
    void drawEnemies();
    void drawDrops();
    void onButton(int tag);
    bool alive() const { return root_ != nullptr; }

    std::shared_ptr<host::ui::ScrollView> strip_;
    host::ui::WidgetPtr detail_;
    host::ui::ButtonPtr chest_;
    int forcedIdx_ = 0;
    int stageCount_ = 0;
    std::vector<std::int64_t> monsters_;
    int sweepRounds_ = 0;
};
