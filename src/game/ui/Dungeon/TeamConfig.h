// teamConfigLayer: the team configuration (layer 1052). The player puts heroes into the open battle
// seats, chooses cheer heroes, sees the fate bonds the line-up makes and its fight value, and saves the
// normal or arena formation or starts the special dungeon's or the detention room's battle. The fight
// kind and the formation type come from the opener; the screen edits a draft of the player model's
// lists that only a save or a battle keeps (view logic in TeamConfigView).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/ui/Dungeon/TeamConfigView.h"
#include "game/ui/GuideAware.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Widget.h"

class teamConfigLayer : public kit::ScreenBase, public GuideAware {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Dungeon/FBbuzhengUI.ExportJson";
    static constexpr int kFormationPanelTag = 50, kCheerPanelTag = 51, kThirdPanelTag = 52;
    static constexpr int kSeatAreaTag = 101;
    static constexpr int kFightTag = 202, kSaveTag = 205;
    static constexpr int kFormationTabTag = 260, kCheerTabTag = 261, kAdvancedTabTag = 262;
    static constexpr int kNormalCaptionTag = 290, kSelectedCaptionTag = 291;
    static constexpr int kHeroListTag = 300;
    static constexpr int kFightValueHolderTag = 400, kFightValueLabelTag = 401;
    static constexpr int kFateListTag = 600, kSlotHolderTag = 605, kOpenSlotTag = 606, kLockedSlotTag = 607;
    static constexpr int kLockedLabelTag = 650;
    static constexpr int kFateCardBase = 700, kCheerSlotBase = 800;
    static constexpr int kSeatLockBase = 150;  // lock plate of seat k on the seat area
    static constexpr int kSeatHeroBase = 170;  // the hero standing in seat i
    static constexpr int kInFormationMarkTag = 11, kCheerMarkTag = 12, kDetentionMarkTag = 13;
    static constexpr int kBondFloatTag = 5000;

    teamConfigLayer();
    void onEnter() override;
    void onExit() override;
    void doGuide() override;
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == "teamConfigLayer"; }
    void guideCallback();

    // The panel shown: kFormationPanelTag or kCheerPanelTag.
    int currentPanel() const { return panel_; }
    int openSeats() const { return openSeats_; }
    // The hero in seat i (1 first), 0 when empty.
    std::int64_t seatHero(int seat) const;
    // The hero list's tile of a hero, or null.
    host::ui::Widget* tileOf(std::int64_t heroId) const;

private:
    void buildTree();
    void showPanel(int panelTag);
    void layoutHeroList();
    void placeSeatHeroes();
    void drawSeatLocks();
    void rebuildFateCards();
    void drawCheerSlots();
    void colourFateCards();
    void refreshFightValue();
    void floatBonds(const std::vector<std::string>& names);
    host::ui::WidgetPtr makeTile(std::int64_t heroId);
    void applyDetentionMark(host::ui::Widget& tile, std::int64_t heroId, bool cheerPanel);
    void onTileTap(std::int64_t heroId);
    void putIn(std::int64_t heroId);
    void save(bool fromGuide);
    void fight();
    // Leaves the screen keeping the edit (a save or a battle).
    void closeKeeping();

    host::ui::WidgetPtr seatArea_;
    std::shared_ptr<host::ui::ScrollView> heroList_, fateList_;
    host::ui::WidgetPtr slotHolder_;
    std::map<std::int64_t, host::ui::WidgetPtr> tiles_;
    std::vector<teamConfig::FateCard> cards_;
    teamConfig::FormationDraft draft_;
    int fightKind_ = 0;
    int panel_ = kFormationPanelTag;
    int openSeats_ = 1;
    bool firstRefresh_ = true;
    bool plateShown_ = true;
    bool saving_ = false;
};
