// fellowAtlasLayer: the hero atlas (layer 1004): every playable hero as a card, the summonable ones
// first, then the owned, then those still short of soul stones under a divider. It is built again after
// each summon and when items may have come in through a gain path.
#pragma once

#include <string>

#include "game/ui/Fellow/AtlasModel.h"
#include "game/ui/GuideAware.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/ScrollView.h"
#include "host/ui/TouchGroup.h"

class fellowAtlasLayer : public kit::ScreenBase, public GuideAware {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Fellow/FellowAtlasUI.ExportJson";
    static constexpr int kCards = 9, kFirstPage = 10, kLastPage = 13, kCaptionBase = 20;
    static constexpr int kGuideSummonStep = 141;

    fellowAtlasLayer();

    void onEnter() override;
    void onExit() override;
    void doGuide() override;
    bool isGuideClass(const std::string& bgClass) const override { return bgClass == "fellowAtlasLayer"; }
    void guideCallback();

    void initData();
    void resetScrollViewByPageIndex();
    void resetViewByViewTag(int tag);
    const fellowView::AtlasLists& lists() const { return lists_; }
    const fellowView::AtlasPlan& plan() const { return plan_; }

private:
    void initLayer();
    void resetBtnStatus();
    void refresh();

    int pageIndex_ = kFirstPage;
    fellowView::AtlasLists lists_;
    fellowView::AtlasPlan plan_;
    std::shared_ptr<host::ui::ScrollView> view_;
};
