// starMarkLayer: the star-mark track (layer 1058). The stars won in campaign stages and coin raise the
// account's star-mark level, one level per card of the current tier of seven; a completed tier rises
// with an effect and seven new cards are dealt. The state and its two requests belong to dungeonMgr;
// what the screen decides lives in StarMarkView.
#pragma once

#include "game/ui/StarMark/StarMarkView.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/Widget.h"

class starMarkLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/StarMark/starMarkUI.ExportJson";
    static constexpr int kSidePanelTag = 2, kEffectTag = 3, kTierTag = 10, kSpareTag = 11, kStarCostTag = 20,
                         kCoinCostTag = 21, kAttrBase = 30, kHolderTag = 40, kCardBase = 49, kFlashTag = 1000,
                         kGainTag = 1100;

    starMarkLayer();
    void onEnter() override;
    void onExit() override;

    void requestStarInfo();
    void initCardView();
    void refreshAttrInfo(bool withTier);
    void addStarLevel(int card);
    bool effectRunning() const { return effect_; }
    int dealIndex() const { return deal_; }
    host::ui::Widget* card(int i) const;

private:
    void buildView();
    host::ui::WidgetPtr makeCard(int i, const std::string& face, bool faceDown);
    void refreshCardInfo(int card, int newLevel);
    void playLevelUpEffect(int newLevel);
    void replaceCardView();
    void playReplaceEffect();
    void floatGains(int newLevel);

    host::ui::WidgetPtr holder_, effectHolder_;
    bool effect_ = false;
    int deal_ = 0;
    bool asked_ = false;
};
