// sweepResultLayer: the sweep result (layer 1015). One row per swept round slides in after another
// (its coin and experience and the items it brought), then the row of bonus items; a tap after the
// last row has landed closes it. The level-up pop-up a sweep left owed opens as the rounds end.
#pragma once

#include <vector>

#include "game/mgr/dungeonManager.h"
#include "game/ui/GuideAware.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Widget.h"

class sweepResultLayer : public kit::ScreenBase, public GuideAware {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Dungeon/fubensaodangUI.ExportJson";
    static constexpr int kRootTag = 1, kScrollTag = 300, kRoundTemplateTag = 100, kBonusTemplateTag = 500;
    static constexpr int kTitleHolderTag = 207, kTitleTag = 200, kSlotTags[3] = {201, 202, 203};
    static constexpr int kSlotIconTag = 204, kSlotCountTag = 206, kItemStripTag = 205, kBonusStripTag = 501;
    static constexpr int kBonusTitleTag = 502, kHintTag = 5, kRowBase = 1000;
    static constexpr float kGap = 2, kTileGap = 5, kSlide = 0.3f;

    sweepResultLayer();
    void onEnter() override;
    void onExit() override;
    void doGuide() override;
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == "sweepResultLayer"; }
    void guideCallback();

    int round() const { return round_; }
    int roundCount() const { return roundCount_; }
    bool finished() const { return finished_; }
    const std::vector<host::ui::WidgetPtr>& shownRows() const { return shown_; }
    host::ui::ScrollView* scroll() const { return scroll_.get(); }

private:
    void update();
    void doAddNextNode();
    void addBonusItem();
    void fillStrip(host::ui::Widget& strip, const std::vector<SweepItemRow>& items, float startX);
    void slideIn(const host::ui::WidgetPtr& row);
    void landed();

    SweepResultRecord record_;
    std::shared_ptr<host::ui::ScrollView> scroll_;
    std::vector<host::ui::WidgetPtr> shown_;
    int round_ = 1;
    int roundCount_ = 0;
    bool adding_ = true;
    bool finished_ = false;
};
