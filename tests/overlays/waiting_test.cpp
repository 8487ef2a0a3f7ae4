// The waiting spinner: its 12-second time-out into the reconnect dialog, counted from the first
// opening of a spinner that stayed up, never over a reconnect dialog already showing.
#include <cmath>

#include "game/ui/UIReconnect.h"
#include "game/ui/UIWaiting.h"
#include "host/ui/Widget.h"
#include "overlay_fixture.h"

namespace overlays {
namespace {

// Binary-exact steps, so that 12 s is reached exactly.
constexpr float kStep = 0.5f;

class OverlayWaiting : public OverlayTest {
protected:
    // Both lookups go by layer id and give null once the layer is gone, so the tests use them as
    // plain yes-or-no checks as well as for identity.
    std::shared_ptr<UIWaitingLayer> spinner() const { return layerAt<UIWaitingLayer>(g_common_waiting); }
    std::shared_ptr<UIReconnectLayer> reconnect() const { return layerAt<UIReconnectLayer>(g_common_reconnect); }
};

TEST_F(OverlayWaiting, AfterTwelveSecondsTheSpinnerGivesWayToTheRetryDialog) {
    smgr::openScreen(g_common_waiting);
    firstFrame();
    ASSERT_TRUE(spinner());
    // 23 steps of 0.5 s make 11.5 s, one step short of the limit; the 24th step must swap the
    // spinner for the dialog.
    advance(11.5f, kStep);
    EXPECT_TRUE(spinner());
    EXPECT_FALSE(reconnect());
    advance(kStep, kStep);
    EXPECT_FALSE(spinner());
    ASSERT_TRUE(reconnect());
    EXPECT_EQ(reconnect()->getType(), g_Reconnect_Normal);
}

TEST_F(OverlayWaiting, OpeningAgainKeepsTheFirstCountAndReopeningStartsAFreshOne) {
    smgr::openScreen(g_common_waiting);
    firstFrame();
    auto first = spinner();
    advance(8, kStep);
    smgr::openScreen(g_common_waiting);
    firstFrame();
    EXPECT_EQ(spinner(), first);
    // 8 + 3.5 = 11.5 s since the first opening, and the next step makes 12. Had the second opening
    // restarted the count, only 4 s would have passed by then and no dialog would show.
    advance(3.5f, kStep);
    EXPECT_FALSE(reconnect());
    advance(kStep, kStep);
    EXPECT_TRUE(reconnect()) << "12 s after the first opening";

    // The dialog has to go first, or the later checks that none is showing would find this one.
    smgr::removeLayerByTag(g_common_reconnect);
    smgr::openScreen(g_common_waiting);
    firstFrame();
    advance(10, kStep);
    smgr::removeWaitingLayer();
    smgr::openScreen(g_common_waiting);
    firstFrame();
    // The removed spinner had 2 s left, so a count that outlived it would fire early in this
    // stretch. The new count reaches 11.5 s here and 12 with the next step.
    advance(11.5f, kStep);
    EXPECT_FALSE(reconnect()) << "the removal cancelled the first count";
    advance(kStep, kStep);
    EXPECT_TRUE(reconnect());
}

TEST_F(OverlayWaiting, TimeOutOverALostSessionLeavesThatDialog) {
    smgr::openScreen(g_common_waiting);
    smgr::openScreen(g_common_reconnect, g_Reconnect_OffLine);
    firstFrame();
    auto offline = reconnect();
    ASSERT_TRUE(offline);
    advance(12, kStep);
    EXPECT_FALSE(spinner());
    // Comparing the pointer as well as the kind shows that the dialog was kept, not closed and
    // built again.
    EXPECT_EQ(reconnect(), offline);
    EXPECT_EQ(offline->getType(), g_Reconnect_OffLine);
}

TEST_F(OverlayWaiting, ThreeCentredSpritesTurnAndPulse) {
    smgr::openScreen(g_common_waiting);
    firstFrame();
    ASSERT_EQ(spinner()->getChildren().size(), 1u) << "the layout's root";
    auto& sprites = spinner()->getChildren().front()->getChildren();
    ASSERT_EQ(sprites.size(), 3u);
    host::Size vs = host::Director::getInstance().getVisibleSize();
    for (auto& p : sprites) {
        auto w = std::dynamic_pointer_cast<host::ui::Widget>(p);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->getWorldCenter(), host::Vec2(vs.width / 2, vs.height / 2));
    }
    // The sprites are told apart by their child order alone, so reordering the layout's children
    // changes what these checks look at.
    auto ring = sprites[0], glow = sprites[2];
    EXPECT_FLOAT_EQ(ring->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(sprites[1]->getScale(), 1);
    EXPECT_EQ(glow->getOpacity(), 0);
    h.step(1, 0.5f);
    EXPECT_FLOAT_EQ(ring->getRotation(), 90);
    EXPECT_EQ(glow->getOpacity(), 255);
    h.step(1, 0.5f);
    // The ring turns 180 degrees a second. fmod lets the check hold whether the rotation is kept
    // as a running total or wrapped at 360.
    EXPECT_FLOAT_EQ(std::fmod(ring->getRotation(), 360.0f), 180);
    EXPECT_EQ(glow->getOpacity(), 0);
    h.step(1, 0.25f);
    // A quarter second is half of the 0.5 s rise from 0 to 255, about 127.5, hence the tolerance
    // of 1 for rounding.
    EXPECT_NEAR(glow->getOpacity(), 128, 1) << "and again, for ever";
}

TEST_F(OverlayWaiting, SwallowsEveryTouchAheadOfTheLoadingScreen) {
    auto loading = probe(LayerPriority::LOAD_LAYER_PRIORITY);
    smgr::openScreen(g_common_waiting);
    firstFrame();
    auto earlier = probe(LayerPriority::WAIT_LAYER_PRIORITY - 1, false);
    h.tapAt({568, 320});
    h.tapAt({5, 5});
    EXPECT_EQ(loading->began, 0);
    // The probe one priority value ahead of the spinner counts both taps. They were delivered,
    // then, and the zero behind the spinner means they were stopped there.
    EXPECT_EQ(earlier->began, 2);
    smgr::removeWaitingLayer();
    h.tapAt({5, 5});
    EXPECT_EQ(loading->began, 1);
}

}  // namespace
}  // namespace overlays
