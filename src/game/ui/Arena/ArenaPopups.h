// The arena's pop-ups, each a stacked screen over the arena: the rules with the rewards of the first
// ten places (1021), the current ranking (1022), the player's battle log (1023), and the card of one
// ranked player with head, name, rank, fight value and team (1098, opened with its RankRowRecord).
#pragma once

#include <any>

#include "game/mgr/rankManager.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/Widget.h"

// The common frame: the dimmed background, the layout centred in a touch group, and its close button.
class arenaPopup : public kit::ScreenBase {
public:
    static constexpr int kCloseTag = 100, kTemplateTag = 200, kScrollTag = 300, kRowBase = 400;
    static constexpr float kRowGap = 6;

protected:
    explicit arenaPopup(const char* layout);
    // The rows drawn into the scroll view from the top, each a visible copy of the template.
    host::ui::WidgetPtr addRow(int tag, float& height);
    void finishRows(float height);

    host::ui::WidgetPtr template_, scroll_;
    std::vector<host::ui::WidgetPtr> rows_;
};

class arenaRuleLayer : public arenaPopup {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Arena/jjc_ruleUI.ExportJson";
    static constexpr int kTextTag = 301, kRankMarkTag = 210, kSlotBase = 200, kSlotIconTag = 250, kCountTag = 251;
    arenaRuleLayer();
};

class arenaRankLayer : public arenaPopup {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Arena/jjc_rankingUI.ExportJson";
    static constexpr int kRankMarkTag = 210, kHeadTag = 202, kNameTag = 203, kLevelTag = 204;
    arenaRankLayer();
    void onEnter() override;
    void onExit() override;
    void drawList();
    // A tap on the row tagged so: the player card of that place.
    void openRow(int tag);

private:
    bool asked_ = false;
};

class arenaFightHistoryLayer : public arenaPopup {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Arena/jjc_battlelogUI.ExportJson";
    static constexpr int kMarkTag = 201, kHeadTag = 202, kNameTag = 203, kLevelTag = 204, kArrowTag = 205,
                         kTimeTag = 206;
    arenaFightHistoryLayer();
    void onEnter() override;
    void drawList();

private:
    bool asked_ = false;
};

class arenaPlayerTips : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Arena/jjc_rankingTipsUI.ExportJson";
    static constexpr int kHeadTag = 100, kNameTag = 101, kRankTag = 200, kFightTag = 201, kTeamTag = 300;
    explicit arenaPlayerTips(std::any rankingRow);
    const RankRowRecord& row() const { return row_; }

private:
    void draw();
    RankRowRecord row_;
};
