// UIFightMenu: the battle controls (layer 3502), over the battlefield for the whole battle: the row of
// the player's fighters' portraits, which double as transformation buttons, the automatic / manual
// toggle, the wave bar and the round plate, and an effect layer above them for the full-screen
// animations (fightCutIns.h). It keeps presentation state only: the fighters, their states, the waves,
// rounds and automatic fighting belong to fightMgr, whose events it follows.
//
// It is also the way out of a battle whose result the server refused or that reported nothing: the
// controls then show the refusal and a button that leaves the battle.
#pragma once

#include <array>
#include <memory>

#include "game/ui/Fight/fightCutIns.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"
#include "host/ui/TouchGroup.h"

class UIFightMenu : public kit::ScreenBase {
public:
    // Tags in the widget group: portraits carry their position (1..6).
    static constexpr int kAutoTag = 600, kManualTag = 601;
    static constexpr int kMarkerBase = 100;  // a queued marker: 100 + position
    static constexpr int kBarTag = 700, kBarFillTag = 701, kWaveMarkerTag = 702, kDotBase = 710;  // dots: 710 + i
    static constexpr int kRoundPlateTag = 720, kRoundLabelTag = 721;
    static constexpr int kWayOutTag = 800, kWayOutTextTag = 801, kWayOutButtonTag = 802;
    // Children of a portrait.
    static constexpr int kCharacterTag = 10, kStarBase = 20, kClickEffectTag = 30;  // stars: 20 + i
    static constexpr int kClickAnimation = 1010, kQueuedAnimation = 1011;
    static constexpr const char* kWayOutText = "战斗结果未能提交";
    static constexpr const char* kWayOutButton = "离开战斗";

    UIFightMenu();
    void onExit() override;

    void iconClickEvent(int pos);
    void addCanClickEffect(host::ui::ImageView& portrait, int pos);
    void removeClickEffect(int pos);
    void addPreTransformView(host::ui::ImageView& portrait, int pos);
    void removePreTransformView(int pos);
    void AddIconEffect();
    void RemoveIconEffect();
    void RoleIconToGray(int pos);
    void hideAllWidgets(bool visible);
    void reviewFightView();
    void updateProgress();

    // The portrait of an own position, null when none.
    host::ui::ImageView* portrait(int pos) const;
    int iconState(int pos) const { return pos >= 1 && pos <= 6 ? iconStateList_[std::size_t(pos - 1)] : 0; }
    bool guideShown() const { return bGuideTrans_; }
    const host::NodePtr& effectLayer() const { return effectLayer_; }
    host::ui::TouchGroup* touchGroup() const { return group_.get(); }
    // Set while a transformation cut-in has hidden the portraits; one flag for the class.
    static bool portraitsHidden();

private:
    // The widget group's root panel, which holds every control.
    host::Node* root() const;
    void buildPortrait(int pos, int count);
    void buildToggle();
    void buildProgress();
    void listenToBattle();
    void onWidgetTouch(host::ui::Widget* w, host::ui::TouchEventType type) override;
    void makeClickable(host::ui::ImageView& portrait, int pos);
    void setState(int pos, int state) { iconStateList_[std::size_t(pos - 1)] = state; }
    void playTransformCutIn(int pos);
    void showWayOut();

    host::NodePtr effectLayer_;
    std::array<int, 6> iconStateList_{};
    bool bGuideTrans_ = false;
    host::ui::ButtonPtr auto_, manual_;
    host::ui::TextPtr round_;
    host::NodePtr marker_;
    int entrances_ = 0;
    fightCutIns::WaveChange waveChange_;
};
