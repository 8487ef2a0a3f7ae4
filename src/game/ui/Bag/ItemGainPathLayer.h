// itemGainPathLayer: where an item can be gained (layer 3603). It shows the item's tile, name,
// description and owned count, and one row per place of the item's path cell: a campaign stage, the
// summon screen, a shop, the special dungeons, the check-in screen or the activity hub. A tap on a row
// closes the pop-up and leads there; a stage not yet cleared is shown locked and refuses the tap with
// a toast. A touch outside the panel closes it.
#pragma once

#include <string>
#include <vector>

#include "game/ui/GuideAware.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Widget.h"

// The path cell and what each row shows, apart from the widgets.
namespace gainPath {

inline constexpr int kStageNormal = 1, kStageElite = 2, kSummon = 3, kTopSummon = 4, kShop = 5, kArenaShop = 6,
                     kDetentionShop = 7, kSpecialDungeon = 8, kCheckIn = 9, kActivity = 10, kVip = 11, kFamilyShop = 12;
inline constexpr float kRowWidth = 455, kRowHeight = 130;

struct Entry {
    int kind = 0;
    int stage = 0;
    bool operator==(const Entry&) const = default;
};
// "3|0*12|0*2|198" -> {3, 0}, {12, 0}, {2, 198}; "nil" and "" give none; an entry of another form
// gives kind 0.
std::vector<Entry> parse(const std::string& path);

struct Look {
    std::string icon;                 // the row's icon frame; empty for none
    std::vector<std::string> titles;  // title images, left to right
    std::string stageName;            // stage rows only
    bool locked = false;
};
// What the row of an entry shows; a stage row is locked until the stage is cleared in its
// difficulty (or when the stage has no row).
Look lookOf(const Entry& e);
// Leads to the entry's place: opens its screen (a stage first asks for the campaign progress when it
// has none), shows its toast, or does nothing. False for a stage not yet cleared ("当前关卡尚未开启"):
// the pop-up then stays open.
bool go(const Entry& e);

}  // namespace gainPath

class itemGainPathLayer : public kit::ScreenBase, public GuideAware {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Bag/huoqulujingUI.ExportJson";
    static constexpr int kNameTag = 10, kCountTag = 11, kDescriptionTag = 12, kListTag = 20;
    static constexpr int kRowBase = 1000;
    static constexpr int kGuideStep = 253;
    static constexpr const char* kLockedText = "当前关卡尚未开启";
    static constexpr const char* kTopSummonText = "VIP10级开启终极召唤";

    explicit itemGainPathLayer(int itemId);

    void onEnter() override;
    void doGuide() override;
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == "itemGainPathLayer"; }
    void guideCallback();
    // The tap on row n (from 1).
    void jumpToModule(int row);

    // The row widgets, top first.
    const std::vector<host::ui::WidgetPtr>& rows() const { return rows_; }
    const host::ui::WidgetPtr& panel() const { return panel_; }
    std::shared_ptr<host::ui::ScrollView> list() const { return list_; }

private:
    void initAttrPanel();
    void initPathPanel();
    host::ui::WidgetPtr makeRow(const gainPath::Entry& e, int number);
    void jump(int row);

    int nItemId;
    std::string path_;
    host::ui::WidgetPtr panel_;
    std::shared_ptr<host::ui::ScrollView> list_;
    std::vector<host::ui::WidgetPtr> rows_;
};
