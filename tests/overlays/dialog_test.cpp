// The common dialog: its layout and texts, confirm with and without a callback, cancel, the
// single-button form, the press look, the callback forgotten on leaving, and its touch priority.
#include <memory>
#include <string>

#include "game/ui/Dialog/CommonDialog.h"
#include "host/LayerColor.h"
#include "host/ui/Button.h"
#include "host/ui/LayoutReader.h"
#include "host/ui/Text.h"
#include "overlay_fixture.h"

namespace overlays {
namespace {

using host::ui::Button;
using host::ui::Text;

class OverlayDialog : public OverlayTest {
protected:
    std::shared_ptr<commonDialog> open(const std::string& title, const std::string& text, std::function<void()> confirm,
                                       bool single) {
        auto d = show(std::make_shared<commonDialog>(title, text, std::move(confirm), single), g_common_ui_dialog);
        firstFrame();
        return d;
    }
    std::shared_ptr<commonDialog> dialog() const { return layerAt<commonDialog>(g_common_ui_dialog); }
    std::shared_ptr<Button> button(int tag) const { return h.findWidget<Button>(tag); }
};

TEST_F(OverlayDialog, LayoutCarriesTheFourTaggedWidgets) {
    auto root = host::ui::LayoutReader::load(commonDialog::kLayoutFile);
    EXPECT_TRUE(host::ui::seekWidgetByTag<Text>(root, commonDialog::kTitleTag));
    EXPECT_TRUE(host::ui::seekWidgetByTag<Text>(root, commonDialog::kTextTag));
    EXPECT_TRUE(host::ui::seekWidgetByTag<Button>(root, commonDialog::kConfirmTag));
    EXPECT_TRUE(host::ui::seekWidgetByTag<Button>(root, commonDialog::kCancelTag));
    EXPECT_TRUE(lines.empty()) << lines.front();
}

TEST_F(OverlayDialog, ShowsTitleAndTextCentredOverADimmedScreen) {
    open("提示", "确定要退出家族吗？", nullptr, false);
    EXPECT_EQ(h.textOf(commonDialog::kTitleTag), "提示");
    EXPECT_EQ(h.textOf(commonDialog::kTextTag), "确定要退出家族吗？");
    auto dim = std::dynamic_pointer_cast<host::LayerColor>(dialog()->getChildren().front());
    ASSERT_TRUE(dim);
    EXPECT_EQ(dim->getOpacity(), 194);
    EXPECT_EQ(dim->getColor(), (host::Color3B{0, 0, 0}));
    host::Size vs = host::Director::getInstance().getVisibleSize();
    EXPECT_EQ(dim->getContentSize(), vs);
    auto panel = host::ui::seekWidgetByName(dialog(), "dialogPanel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->getWorldCenter(), host::Vec2(vs.width / 2, vs.height / 2)) << "the layout stands centred";
    // Both buttons visible and symmetric about the middle of the screen.
    auto ok = button(commonDialog::kConfirmTag), cancel = button(commonDialog::kCancelTag);
    EXPECT_TRUE(ok->isVisibleInTree());
    EXPECT_TRUE(cancel->isVisibleInTree());
    EXPECT_FLOAT_EQ(ok->getWorldCenter().x + cancel->getWorldCenter().x, vs.width);
}

TEST_F(OverlayDialog, ConfirmRunsTheCallbackOnceAndCloses) {
    int calls = 0;
    open(
        "提示", "购买成功", [&] { ++calls; }, false);
    EXPECT_TRUE(h.tap(commonDialog::kConfirmTag));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(dialog());
}

TEST_F(OverlayDialog, WithoutACallbackConfirmKeepsItOpenAndOnlyCancelCloses) {
    open("版本更新", "请下载新版本", nullptr, false);
    EXPECT_TRUE(h.tap(commonDialog::kConfirmTag));
    EXPECT_TRUE(dialog());
    EXPECT_FLOAT_EQ(button(commonDialog::kConfirmTag)->getScale(), 1);
    EXPECT_TRUE(h.tap(commonDialog::kCancelTag));
    EXPECT_FALSE(dialog());
}

TEST_F(OverlayDialog, CancelClosesWithoutTheCallback) {
    int calls = 0;
    open(
        "提示", "确定要重置吗？", [&] { ++calls; }, false);
    EXPECT_TRUE(h.tap(commonDialog::kCancelTag));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(dialog());
}

TEST_F(OverlayDialog, SingleButtonMovesConfirmToTheMiddleAndRemovesCancel) {
    auto plain = std::make_shared<commonDialog>("", "", nullptr, false);
    auto plainOk = host::ui::seekWidgetByTag(plain, commonDialog::kConfirmTag);
    int calls = 0;
    open(
        "提示", "服务器尚未开启", [&] { ++calls; }, true);
    auto ok = button(commonDialog::kConfirmTag), cancel = button(commonDialog::kCancelTag);
    host::Size vs = host::Director::getInstance().getVisibleSize();
    EXPECT_FLOAT_EQ(ok->getWorldCenter().x, vs.width / 2);
    EXPECT_FLOAT_EQ(ok->getWorldCenter().y, plainOk->getWorldCenter().y);
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_FALSE(cancel->isEnabled());
    // Where cancel would stand, a tap is swallowed by the dialog and does nothing.
    h.tapAt(host::ui::seekWidgetByTag(plain, commonDialog::kCancelTag)->getWorldCenter());
    EXPECT_TRUE(dialog());
    EXPECT_TRUE(h.tap(ok));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(dialog());
}

TEST_F(OverlayDialog, SingleButtonWithoutACallbackCannotBeLeft) {
    open("提示", "服务器列表为空", nullptr, true);
    EXPECT_TRUE(h.tap(commonDialog::kConfirmTag));
    h.tapAt({5, 5});
    EXPECT_TRUE(dialog());
}

TEST_F(OverlayDialog, PressShrinksAndACancelledPressRestoresWithoutActing) {
    int calls = 0;
    open(
        "提示", "", [&] { ++calls; }, false);
    auto ok = button(commonDialog::kConfirmTag);
    h.touchBegan(ok->getWorldCenter());
    EXPECT_FLOAT_EQ(ok->getScale(), 0.95f);
    h.touchMoved({5, 5});
    h.touchEnded({5, 5});
    EXPECT_FLOAT_EQ(ok->getScale(), 1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(dialog());
}

TEST_F(OverlayDialog, ACallbackThatOpensAnotherDialogSeesItShow) {
    open(
        "提示", "第一",
        [] {
            smgr::openScreen(g_common_ui_dialog, std::string("提示"), std::string("第二"), std::function<void()>(),
                             true);
        },
        false);
    EXPECT_TRUE(h.tap(commonDialog::kConfirmTag));
    ASSERT_TRUE(dialog());
    EXPECT_EQ(h.textOf(commonDialog::kTextTag), "第二");
}

TEST_F(OverlayDialog, OnlyOneDialogAtATimeAndTheSecondCallbackIsDropped) {
    std::string ran;
    smgr::openScreen(g_common_ui_dialog, std::string("A"), std::string("a"), std::function<void()>([&] { ran += "A"; }),
                     false);
    smgr::openScreen(g_common_ui_dialog, std::string("B"), std::string("b"), std::function<void()>([&] { ran += "B"; }),
                     false);
    firstFrame();
    EXPECT_EQ(h.textOf(commonDialog::kTitleTag), "A");
    EXPECT_TRUE(h.tap(commonDialog::kConfirmTag));
    EXPECT_EQ(ran, "A");
    EXPECT_FALSE(dialog());
}

TEST_F(OverlayDialog, LeavingTheSceneForgetsTheCallback) {
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    auto d = open(
        "提示", "", [held] { ++*held; }, false);
    held.reset();
    ASSERT_FALSE(watch.expired());
    d->removeFromParent();
    EXPECT_TRUE(watch.expired());
}

TEST_F(OverlayDialog, SwallowsEveryTouchAtThePopUpPriorityAboveTheGuide) {
    auto screen = probe(LayerPriority::NORMAL_UI_PRIORITY);
    auto guide = probe(LayerPriority::GUIDE_PRIORITY);
    int calls = 0;
    open(
        "提示", "", [&] { ++calls; }, false);
    auto above = probe(LayerPriority::NOMAL_POPUI_PRIORITY - 1, false);
    h.tapAt({5, 5});  // outside the panel
    EXPECT_TRUE(h.tap(commonDialog::kConfirmTag));
    EXPECT_EQ(screen->began, 0);
    EXPECT_EQ(guide->began, 0);
    EXPECT_EQ(above->began, 2);
    EXPECT_EQ(calls, 1) << "usable above the guide overlay";
    h.tapAt({5, 5});
    EXPECT_EQ(guide->began, 1) << "once it has gone";
}

}  // namespace
}  // namespace overlays
