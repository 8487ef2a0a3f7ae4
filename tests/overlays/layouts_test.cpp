// The overlays' layouts: a damaged layout leaves the toast, the spinner and the reconnect dialog
// standing, and the dialog still lets the player on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/ui/UIPopBar.h"
#include "game/ui/UIReconnect.h"
#include "game/ui/UIWaiting.h"
#include "host/ui/LayoutReader.h"
#include "overlay_fixture.h"

namespace overlays {
namespace {

class OverlayLayouts : public OverlayTest {
protected:
    // The layout at path replaced by a tree without any of its widgets.
    void damage(const std::string& path) {
        auto file = std::filesystem::path(h.writableDir()) / "qmCache" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"version": 1, "root": {"type": "Panel", "children": [{"type": "Text", "tag": 7}]}})";
        damaged.push_back(file);
        host::ui::LayoutReader::clearCache();
    }
    void TearDown() override {
        for (const auto& f : damaged) std::filesystem::remove(f);
        host::ui::LayoutReader::clearCache();
        OverlayTest::TearDown();
    }
    std::vector<std::filesystem::path> damaged;
};

TEST_F(OverlayLayouts, DamagedLayoutsLeaveTheOverlaysStandingAndTheDialogStillLetsThePlayerOn) {
    for (const char* path : {UIPopBar::kLayoutFile, UIWaitingLayer::kLayoutFile, UIReconnectLayer::kLayoutFile})
        damage(path);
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
