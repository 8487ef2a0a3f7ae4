// The overlays' layouts: a damaged layout leaves the toast, the spinner and the reconnect dialog
// standing, and the dialog still lets the player on.
#include <gtest/gtest.h>

#include "game/ui/UIPopBar.h"
#include "game/ui/UIReconnect.h"
#include "game/ui/UIWaiting.h"
#include "overlay_fixture.h"

namespace overlays {
namespace {

using OverlayLayouts = OverlayTest;

TEST_F(OverlayLayouts, DamagedLayoutsLeaveTheOverlaysStandingAndTheDialogStillLetsThePlayerOn) {
    for (const char* path : {UIPopBar::kLayoutFile, UIWaitingLayer::kLayoutFile, UIReconnectLayer::kLayoutFile})
        replaceLayout(path);
    show(std::make_shared<UIPopBar>("背包已满"), g_common_ui_popbar);
    firstFrame();
    advance(UIPopBar::kLifeTime + 0.1f, 0.05f);
    EXPECT_FALSE(layerAt(g_common_ui_popbar)) << "the toast still goes by itself";

    smgr::openScreen(g_common_waiting);
    firstFrame();
    ASSERT_TRUE(layerAt(g_common_waiting));
    advance(UIWaitingLayer::kTimeOut, 0.5f);
    ASSERT_TRUE(layerAt<UIReconnectLayer>(g_common_reconnect)) << "the time-out still gives way to the dialog";
    EXPECT_FALSE(layerAt(g_common_waiting));

    // No button: a tap anywhere retries as the button would (the queue stopped: the spinner comes back).
    eventmgr::SetReconnectFlag(false);
    h.tapAt({30, 30});
    EXPECT_FALSE(layerAt(g_common_reconnect));
    EXPECT_TRUE(layerAt(g_common_waiting));
}

}  // namespace
}  // namespace overlays
