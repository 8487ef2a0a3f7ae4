// equipLayer: the equipment screen (layer 1003). The heroes of the current formation type run along
// the bottom; above them the selected hero's animation, level, stars and fight value, its six slot
// tiles, and on the left one of three views of the selected slot: its attributes, its enhancement and
// its evolution. The numbers, the checks and what an accepted reply changes are the view logic of
// EquipView; this class fills the layout's widgets and wires its taps.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/base/fellow.h"
#include "game/base/heroTypes.h"
#include "game/ui/GuideAware.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/ScrollView.h"
#include "host/ui/TouchGroup.h"
#include "host/ui/Widget.h"

class equipLayer : public kit::ScreenBase, public GuideAware {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Equip/EquipUI.ExportJson";
    static constexpr const char* kGuideCookie = "equipLayerGuide";
    static constexpr int kEnhanceTab = 40, kEvolutionTab = 41, kAttrTab = 42, kAutoEnhance = 43, kHeroButton = 44;
    static constexpr int kEnhanceView = 200, kEvolutionView = 201, kAttrView = 202;
    static constexpr int kHeroList = 61, kAnimation = 70, kSlots = 71, kSlotTileBase = 10, kHeroTileBase = 1000;
    static constexpr int kEnhanceButton = 462, kEvolveButton = 502, kMaterialBase = 560, kEvolutionDot = 602;
    static constexpr int kLevelHolder = 703, kStarHolder = 704, kFightLabel = 706;

    equipLayer();

    void onEnter() override;
    void onExit() override;
    void doGuide() override;
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == "equipLayer"; }
    void guideCallback();

    int selectFellowIndex() const { return selectFellowIndex_; }
    int selectEquipIndex() const { return selectEquipIndex_; }
    int leftViewIndex() const { return leftViewIndex_; }
    FellowPtr selectedHero() const;

    void SetRoleView();
    void SetEquipView();
    void ResetFellowAni();
    void ResetStarView();
    void ResetFightValueView();
    void ResetEquipSelectView();
    void ResetEquipIcon(int slot);
    void ResetEquipTips(int slot);
    void ResetFellowIcon();
    void ResetEquipLevel(int slot);
    void ResetBtnTipsView();
    void ResetViewByViewTag(int tabTag);
    void ResetBtnStatus();
    void ResetEquipAttrView();
    void ResetEvolutionView();
    void EvolutionClick();
    void SetEvolutionEnabled(bool enabled);
    void ResetEnhanceView();
    void EnhanceClick();
    void AutoEnhanceClick();
    void OpenItemGainLayer(int materialTag);
    void addSelectView();
    void selectHero(int index);
    void selectSlot(int slot);

private:
    void initView();
    void refreshCurrentView();
    void onWidgetTouch(host::ui::Widget* w, host::ui::TouchEventType type) override;
    void onPress(host::ui::Widget* w, int tag);
    void onRelease(host::ui::Widget* w, int tag);
    void onCancel(host::ui::Widget* w, int tag);
    void floatGains(const std::optional<AttrGainList>& gains);
    void showPanel(int panelTag);
    host::ui::WidgetPtr inPanel(int panelTag, int tag) const;
    host::ui::Widget* slotTile(int slot) const;

    int selectFellowIndex_ = 1;
    int selectEquipIndex_ = 1;
    int leftViewIndex_ = kAttrView;
    std::shared_ptr<host::ui::ScrollView> list_;
    host::NodePtr marker_;
};
