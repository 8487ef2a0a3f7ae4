// SDungenSelectLayer: the special dungeons by weekday (layer 1013): seven weekday tabs and, for the day
// chosen, a card per chapter of that day's schedule with its wins left today. Only today's cards can
// be entered; a card opens the stage choice of its chapter (1014). The cards are built when the
// special-dungeon information reply arrives. What it decides lives in SDungeonSelectView.
#pragma once

#include <memory>
#include <string>

#include "game/ui/GuideAware.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/ScrollView.h"
#include "host/ui/TextBMFont.h"
#include "host/ui/Widget.h"

class SDungenSelectLayer : public kit::ScreenBase, public GuideAware {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Dungeon/teshufuben_cijiUI.ExportJson";
    static constexpr int kRootTag = 1, kStripTag = 10, kMarkerTag = 208, kGlowTag = 209;
    static constexpr int kTitleTag = 11, kIconTag = 12, kDescriptionTag = 13, kCountPlateTag = 14;
    // The count label of a card (it carries the card's tag, 10000 + the chapter id).
    static host::ui::TextBMFont* countLabel(const host::Node& card);
    static constexpr float kCardW = 330, kCardH = 390;

    SDungenSelectLayer();
    void onEnter() override;
    void onExit() override;
    void doGuide() override;
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == "SDungenSelectLayer"; }
    void guideCallback();

    // Shows the cards of the tab's weekday and marks the tab as chosen.
    void showChallengeOfDay(int tabTag);
    // Recounts the card of the chapter chosen last, when it stands on the tab shown.
    void refreshCount();
    int shownTab() const { return shownTab_; }
    bool todayShown() const { return todayShown_; }
    host::ui::ScrollView* strip() const { return strip_.get(); }

private:
    void buildTree();
    void requestInfo();
    host::ui::WidgetPtr makeCard(int chapter, const std::string& count);
    void tapCard(int chapter);

    std::shared_ptr<host::ui::ScrollView> strip_;
    int shownTab_ = 0;
    bool todayShown_ = false;
    bool asked_ = false;
};
