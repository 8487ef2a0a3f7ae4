// dungeonLayer: the chapter map (layer 1010), the entry to the story campaign. One card per chapter
// stands in a carousel that the player drags; the card nearest the middle is the centred chapter,
// drawn largest with its story shown. Two tabs switch the difficulty; chapters above the highest open
// one of the difficulty are drawn gray; a tap on the centred card opens its stage list. The carousel's
// rules live in DungeonUIView.
#pragma once

#include <memory>
#include <vector>

#include "game/ui/Dungeon/DungeonUIView.h"
#include "game/ui/GuideAware.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/Widget.h"

class dungeonLayer : public kit::ScreenBase, public GuideAware {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Dungeon/DungeonUI.ExportJson";
    static constexpr int kNormalTabTag = 100, kHardTabTag = 101, kButtonATag = 102, kButtonBTag = 103;
    static constexpr int kNormalLabelTag = 35, kHardLabelTag = 36, kStoryTag = 300;
    static constexpr int kCardBase = 400;
    static constexpr int kGlowTag = 1, kImageTag = 2, kNamePlateTag = 3, kNameTag = 4, kStarPlateTag = 5,
                         kStarLabelTag = 6, kStarImageTag = 7;
    static constexpr float kCardW = 220, kCardH = 280, kRowY = 360;

    dungeonLayer();
    void onEnter() override;
    void onExit() override;
    void doGuide() override;
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == "dungeonLayer"; }
    void guideCallback();

    const chapterMap::Carousel& carousel() const { return carousel_; }
    // The tab last chosen by a tap: 0 none, else kNormalTabTag or kHardTabTag.
    int currentTab() const { return tab_; }
    host::Node* card(int chapter) const;

private:
    void buildCard(int chapter);
    void applyLooks(float dx = 0);
    void drawStars();
    void drawGray(bool scroll);
    void showStory(int chapter);
    void showTab(int difficulty);
    void chooseTab(int tabTag, bool fromGuide);
    bool onTouch(host::TouchPhase phase, host::Vec2 p);
    void tapCard(int chapter);
    void frame();

    host::NodePtr normalBg_, hardBg_;
    std::vector<host::NodePtr> cards_;
    chapterMap::Carousel carousel_;
    float rowY_ = kRowY;
    int tab_ = 0;
    bool askProgress_ = false;
    host::Vec2 touchStart_;
};
