// arenaLayer: the arena (layer 1020): the player's arena team with its fight value, rank and the
// reward of its band, the free challenges left, the cooldown's countdown with the button that clears
// it, and three opponents with a challenge button each. While it is open the arena formation is
// current and the fight kind is the arena's. The state belongs to arenaMgr; what the screen decides
// lives in ArenaView.
#pragma once

#include <memory>

#include "game/ui/GuideAware.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/Widget.h"

class arenaLayer : public kit::ScreenBase, public GuideAware {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Arena/jingjichangUI.ExportJson";
    static constexpr const char* kBackground = "Image/Game/Dungeon/dungeonBg.jpg";
    static constexpr int kTeamTag = 100, kRuleTag = 101, kRankTag = 102, kHistoryTag = 103, kShopTag = 104,
                         kRefreshTag = 105, kChallengeBase = 105, kClearTag = 109;
    static constexpr int kStripTag = 300, kRewardBase = 300, kFightValueTag = 304, kFreeTag = 305, kCountdownTag = 306,
                         kMyRankTag = 307, kPanelBase = 349;
    static constexpr int kValueTag = 1, kRewardIconTag = 600, kRewardCountTag = 601;

    arenaLayer();
    void onEnter() override;
    void onExit() override;
    void doGuide() override;
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == "arenaLayer"; }
    void guideCallback();

    // The screen's algorithms, public for the tutorial and the tests.
    void requestArenaInfo();
    void resetArenaInfo();
    void doRefrashEnemy();
    void challenge(int index);
    void clearCooldown();
    void saveArenaTeam();
    void tick(float dt);
    int countdown() const { return seconds_; }
    bool countdownRunning() const { return running_; }
    // The challenge that waits for the opponents reply (0 none).
    int pendingChallenge() const { return pending_; }

private:
    void buildTree();
    void onButton(int tag);
    void setValue(int holderTag, const std::string& text);
    void drawTeam();
    void drawEnemies();
    void drawCountdown();
    void startBattle();

    int seconds_ = 0;
    bool running_ = false;
    float accumulator_ = 0;
    int pending_ = 0;
    bool enemiesAsked_ = false;
    bool rewardPending_ = false;
    bool entered_ = false;
};
