// winLayer: the victory screen (layer 3503), opened by the battle engine once the game mode has
// accepted the result (at once after a friend battle). Over a dimmed battlefield it plays its entrance
// (panel, title, the heroes' tiles, one to three stars with a flash each), shows the heroes that fought
// with their experience bars, the player's level and bar, the experience and coin gained and the items
// won, and serves the tutorial steps that end a guided battle. Its continue button, once the entrance
// has ended, removes the battle layers and lets the screen that started the battle follow up.
#pragma once

#include "game/ui/GuideAware.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/TouchGroup.h"
#include "host/ui/Widget.h"

class winLayer : public kit::ScreenBase, public GuideAware {
public:
    static constexpr const char* kLayoutFile = "Image/Game/WinOrLose/winUI.ExportJson";
    static constexpr int kMainPanelTag = 4, kHiddenButtonTag = 100, kContinueTag = 101;
    static constexpr int kRewardPanelTag = 200, kLevelTag = 201, kExpTag = 202, kCoinTag = 203;
    static constexpr int kTitleTag = 204, kSlidePanelTag = 205, kHeroPanelTag = 206, kPlayerBarTag = 252;
    static constexpr int kHeroTileBase = 300, kItemTileBase = 400, kStarBase = 500;  // star i: 500 + i - 1
    static constexpr int kStarFlashAnimation = 1031;
    static constexpr float kHeroSpacing = 121, kItemSpacing = 120, kItemTileSize = 76;
    static constexpr const char* kNumberFont = "fonts/res_num_bmfont.fnt";

    winLayer();
    void onEnter() override;
    void onExit() override;

    void doGuide() override;
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == "winLayer"; }
    void guideCallback();
    void modifyExpUI();

    bool entranceEnded() const { return starEffectEnd_; }
    int starFlashesStarted() const { return starEffectIndex_; }
    host::ui::TouchGroup* touchGroup() const { return group_.get(); }

private:
    void initView();
    void addHeroTiles();
    void addRewards();
    void EnterAni();
    void showLightAni(const host::NodePtr& star);
    void endEntrance();
    void leave();

    int starEffectIndex_ = 0;
    bool starEffectEnd_ = false;
    bool entered_ = false;
    int stars_ = 0;
};
