// fellowLayer: the hero screen (layer 1001), where the player develops the owned heroes. The hero list
// runs along the bottom; above it the selected hero's header and six tabs: detail, evolution, star-up,
// skills, level-up and fates. The held controls (experience items, skill level-up buttons) repeat on
// the screen's frame timer, which stops when the screen goes; the batches, the checks and what the
// tabs show are the view logic of LevelUpBatch, SkillBatch, FellowDevelop and FateCard.
#pragma once

#include <memory>
#include <string>

#include "game/base/fellow.h"
#include "game/ui/Fellow/FellowDevelop.h"
#include "game/ui/Fellow/HoldRepeat.h"
#include "game/ui/Fellow/LevelUpBatch.h"
#include "game/ui/Fellow/SkillBatch.h"
#include "game/ui/GuideAware.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/ScrollView.h"
#include "host/ui/TouchGroup.h"
#include "host/ui/Widget.h"

class fellowLayer : public kit::ScreenBase, public GuideAware {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Fellow/FellowUI.ExportJson";
    static constexpr const char* kGuideCookie = "fellowLayerGuide";
    // View tags of the tabs; a tab's panel is its tag + 40.
    static constexpr int kDetailTab = 31, kEvolutionTab = 32, kStarUpTab = 33, kSkillTab = 34, kLevelUpTab = 35,
                         kFateTab = 36;
    static constexpr int kEquipButton = 37, kHeroList = 51, kTileBase = 1000;
    static constexpr int kExpSlotBase = 200, kSkillButtonBase = 430, kSkillLevelBase = 450, kSkillCostBase = 470,
                         kSkillRowBase = 410;
    static constexpr int kEvolveButton = 109, kStarUpButton = 303, kStoneSlot = 300;
    static constexpr int kSkillList = 400, kFateList = 702;
    static constexpr float kSkillRowWidth = 520, kSkillRowHeight = 124;
    // The cost label's place in a skill row: on the cost plate, right of the coin.
    static constexpr host::Vec2 kSkillCostAt{266, 50};
    static constexpr host::Size kSkillCostBox{78, 30};

    // index: the hero's place in the list (0 gives 1); tab: a view tag (0 gives the detail tab).
    fellowLayer(int index, int tab);
    ~fellowLayer() override;

    void onEnter() override;
    void onExit() override;
    void doGuide() override;
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == "fellowLayer"; }
    void guideCallback();

    int fellowIndex() const { return fellowIndex_; }
    int currentTab() const { return tab_; }
    FellowPtr selectedHero() const;
    bool repeating() const { return repeat_.running(); }
    const fellowView::LevelUpBatch& levelUpBatch() const { return levelUp_; }
    const fellowView::SkillBatch& skillBatch() const { return skills_; }

    // The frame operations the tabs share.
    void ResetFellowInfo();
    void resetViewByViewTag(int tag);
    void ResetFellowGridTips();
    void updateFellowGrid();
    void selectHero(int index);

    // Header, detail and level-up.
    void ResetFellowAni();
    void resetDetailView();
    void ResetAttrExpBar();
    void ResetFightValueView();
    void ResetStarView();
    void ResetEvoLevelView();
    void ResetTipsView();
    void ResetLevelUpView(bool rebuildTile);
    void FellowLevelUpClick();
    void setLevelUpBtnStatus(bool enabled);
    // Evolution and star-up.
    void ResetEvolutionView();
    void EvolutionClick();
    void setEvoBtnStatus(bool enabled);
    void ResetStarUpView();
    void StarUpClick();
    void setStarUpBtnStatus(bool enabled);
    // Skills and fates.
    void ResetSkillView();
    void SkillLevelUpClick(int pos, bool held);
    void skillLevelUp();
    void setSkillUpBtnStatus(bool enabled);
    void ResetFateView();

    // One frame of the hold repeat (the screen's own schedule runs it).
    void frame();

private:
    enum class Held { None, ExpSlot, Skill };

    void initView();
    void buildHeroList();
    void addSelectView();
    void resetBtnStatus();
    void onWidgetTouch(host::ui::Widget* w, host::ui::TouchEventType type) override;
    void onPress(int tag);
    void onRelease(int tag);
    void onCancel(int tag);
    void stopRepeat();
    void openItemGainLayer(int n);
    void floatGains(const std::optional<AttrGainList>& gains);
    void stepDone(const fellowView::StepDone& done, int mode);
    void redrawSkillRow(int pos);
    bool guideSkillLevelUp(int pos);
    bool redDot(int index) const;
    host::ui::Widget* tile(int index) const;
    void showCount(host::ui::Widget& slot, const std::string& text, const std::string& font);

    int fellowIndex_ = 1;
    int tab_ = kDetailTab;
    Held held_ = Held::None;
    fellowView::HoldRepeat repeat_;
    std::shared_ptr<fellowView::LevelUpEvents> levelEvents_;
    std::shared_ptr<fellowView::SkillEvents> skillEvents_;
    fellowView::LevelUpBatch levelUp_;
    fellowView::SkillBatch skills_;
    std::shared_ptr<host::ui::ScrollView> list_;
    host::NodePtr ring_;
};
