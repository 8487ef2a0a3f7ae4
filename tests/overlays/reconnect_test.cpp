// The reconnect dialog: its four messages and layout, and what its button does in each kind and
// with the request pump running or stopped.
#include "game/ui/UIReconnect.h"
#include "game/ui/UIWaiting.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "overlay_fixture.h"

namespace overlays {
namespace {

using host::ui::Button;

// The helpers look the dialog, the spinner and the button up anew on each call, so after a tap
// they report what stands now and give null for a layer that is gone.
class OverlayReconnect : public OverlayTest {
protected:
    // Runs one frame before returning, so the tests can tap straight away. The returned pointer
    // keeps the layer object alive after it leaves the scene, so whether it closed must be asked
    // through dialog().
    std::shared_ptr<UIReconnectLayer> open(int kind) {
        auto d = show(std::make_shared<UIReconnectLayer>(kind), g_common_reconnect);
        firstFrame();
        return d;
    }
    std::shared_ptr<UIReconnectLayer> dialog() const { return layerAt<UIReconnectLayer>(g_common_reconnect); }
    bool spinnerShows() const { return layerAt(g_common_waiting) != nullptr; }
    std::shared_ptr<Button> button() const { return h.findWidget<Button>(UIReconnectLayer::kButtonTag); }
};

TEST_F(OverlayReconnect, EachKindShowsItsMessageAboveOneButton) {
    struct Case {
        int kind;
        const char* message;
    } cases[] = {{g_Reconnect_Normal, "网络连接失败"},
                 {g_Reconnect_OffLine, "角色掉线"},
                 {g_Reconnect_Failed, "重新连接失败"},
                 {g_Reconnect_Kicfoff, "您的账号已经在其他设备登录"}};
    host::Size vs = host::Director::getInstance().getVisibleSize();
    // These layers are never put in a scene and no frame runs, so building one must already create
    // and place the text, the frame and the button.
    for (auto c : cases) {
        auto d = std::make_shared<UIReconnectLayer>(c.kind);
        auto message = std::dynamic_pointer_cast<host::ui::Text>(host::ui::seekWidgetByName(d, "message"));
        ASSERT_TRUE(message);
        EXPECT_EQ(message->getString(), c.message);
        EXPECT_FLOAT_EQ(message->getFontSize(), 20);
        EXPECT_EQ(message->getWorldCenter(), host::Vec2(vs.width / 2, vs.height / 2 + 55));
        auto frame = host::ui::seekWidgetByName(d, "frame");
        ASSERT_TRUE(frame);
        host::Rect box = frame->getBoundingBox();
        // The frame is centred: it starts 160 left of and 90 below the screen's centre and
        // measures 320 by 180. The message at +55 and the button at -35 both fall inside its 90 up
        // and down.
        EXPECT_EQ(box, host::Rect(vs.width / 2 - 160, vs.height / 2 - 90, 320, 180));
        auto b = host::ui::seekWidgetByTag<Button>(d, UIReconnectLayer::kButtonTag);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->getWorldCenter(), host::Vec2(vs.width / 2, vs.height / 2 - 35));
        EXPECT_EQ(b->getNormalFile(), "ui_botton_01_a.png");
        EXPECT_EQ(b->getPressedFile(), "ui_botton_01_b.png");
        EXPECT_EQ(b->getDisabledFile(), "ui_botton_01_b.png");
    }
}

TEST_F(OverlayReconnect, RetryResendsTheLastRequestShowsTheSpinnerAndCloses) {
    sendUnansweredRequest();
    ASSERT_EQ(net.sent.size(), 1u);
    open(g_Reconnect_Normal);
    EXPECT_TRUE(h.tap(button()));
    ASSERT_EQ(net.sent.size(), 2u);
    EXPECT_EQ(net.sent[1].url, net.sent[0].url);
    EXPECT_EQ(net.sent[1].body, net.sent[0].body);
    EXPECT_TRUE(spinnerShows());
    EXPECT_FALSE(dialog());
}

TEST_F(OverlayReconnect, RetryWithNothingSentBeforeOnlyCloses) {
    open(g_Reconnect_Normal);
    EXPECT_TRUE(h.tap(button()));
    EXPECT_TRUE(net.sent.empty());
    EXPECT_FALSE(spinnerShows());
    EXPECT_FALSE(dialog());
}

TEST_F(OverlayReconnect, WithThePumpStoppedRetryShowsTheSpinnerWhichBringsTheDialogBack) {
    sendUnansweredRequest();
    // With the flag off the tap must leave net.sent at one entry yet still open the spinner. That
    // spinner's time-out is then what offers the retry again.
    eventmgr::SetReconnectFlag(false);
    open(g_Reconnect_Normal);
    EXPECT_TRUE(h.tap(button()));
    EXPECT_EQ(net.sent.size(), 1u) << "nothing sent while stopped";
    EXPECT_FALSE(dialog());
    EXPECT_TRUE(spinnerShows());
    firstFrame();
    advance(UIWaitingLayer::kTimeOut, 0.5f);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(dialog()->getType(), g_Reconnect_Normal);
}

TEST_F(OverlayReconnect, ALostSessionTakesThePlayerBackToTheLoginScene) {
    for (int kind : {g_Reconnect_OffLine, g_Reconnect_Failed, g_Reconnect_Kicfoff}) {
        SCOPED_TRACE(kind);
        sendUnansweredRequest();
        // net.sent is not cleared between the rounds, so each round compares with its own count.
        std::size_t sent = net.sent.size();
        eventmgr::SetReconnectFlag(false);  // as the codes 104, 107 and 110 leave it
        auto screen = probe(LayerPriority::LOAD_LAYER_PRIORITY);
        auto d = open(kind);
        // This point misses the button, which sits near the screen's centre: the touch must
        // neither close the dialog nor reach the probe below it.
        h.tapAt({5, 5});
        EXPECT_EQ(screen->began, 0) << "nothing below takes a touch";
        EXPECT_EQ(dialog(), d);
        EXPECT_TRUE(h.tap(button()));
        EXPECT_FALSE(dialog());
        EXPECT_EQ(smgr::getNextSceneId(), g_scene_type_login);
        EXPECT_TRUE(layerAt(g_common_ui_loading)) << "the loading screen leads to the login scene";
        // The flag was set to false earlier in this round, so true here comes from the button's
        // handling.
        EXPECT_TRUE(eventmgr::GetReconnectFlag()) << "the new account's pump runs";
        EXPECT_EQ(net.sent.size(), sent) << "nothing is sent again";
        EXPECT_FALSE(spinnerShows());
        // The rounds share one fixture. A loading screen left standing would satisfy the next
        // round's check even if its tap opened none.
        screen->removeFromParent();
        smgr::removeLoadingLayer();
    }
}

TEST_F(OverlayReconnect, PressLookFollowsTheFinger) {
    open(g_Reconnect_Normal);
    auto b = button();
    host::Vec2 centre = b->getWorldCenter();
    h.touchBegan(centre);
    EXPECT_FLOAT_EQ(b->getScale(), 0.95f);
    // A shift of 2 stays on the button and keeps the pressed scale; (5, 5) lies off it, so
    // releasing there cancels the press.
    h.touchMoved(centre + host::Vec2(2, 0));
    EXPECT_FLOAT_EQ(b->getScale(), 0.95f);
    h.touchMoved({5, 5});
    h.touchEnded({5, 5});
    EXPECT_FLOAT_EQ(b->getScale(), 1);
    EXPECT_TRUE(dialog()) << "a cancelled press does nothing";
}

}  // namespace
}  // namespace overlays
