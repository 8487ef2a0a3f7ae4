// scrollTextLayer: the marquee strip (layer 4009). A background strip near the top of the screen with
// a clipping view inside it, through which one marquee text at a time scrolls from right to left at
// 200 points a second. It plays what g_Event_ScrollText_doScroll hands it while it stands on the scene
// and tells mainLayerMgr when it is busy and when it is idle again; it takes no touches.
#pragma once

#include <string>

#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/ScrollView.h"

class scrollTextLayer : public kit::ScreenBase {
public:
    static constexpr const char* kBackground = "ui_zmd_bd.png";
    static constexpr const char* kContainerImage = "Image/nothing.png";
    static constexpr float kBelowTop = 115;
    static constexpr float kFontSize = 25;
    static constexpr float kSpeed = 200;
    static constexpr float kTrailing = 50;
    static constexpr int kContainerTag = 1;
    static constexpr int kFirstSegmentTag = 10;  // segment i's label carries 10 + i

    scrollTextLayer();
    void onEnter() override;
    void onExit() override;
    // Lays out the text beyond the strip's right edge and scrolls it through.
    void playText(const std::string& text);

    host::ui::ScrollView* scrollView() const { return scroll_.get(); }
    host::Node* container() const { return container_.get(); }
    // The distance the last text travels: strip width + half the container + text width + 50.
    float travel() const { return travel_; }

private:
    std::shared_ptr<host::ui::ScrollView> scroll_;
    host::NodePtr container_;
    float travel_ = 0;
};
