// The common dialog in the tutorial: the guide overlay over the step's widget (or the whole screen),
// cancel disabled, an overlay already showing moved, and confirm moving the tutorial on.
#include <memory>

#include "game/common/toolNode.h"
#include "game/ui/Dialog/CommonDialog.h"
#include "host/ui/Button.h"
#include "overlay_fixture.h"

namespace overlays {
namespace {

using host::ui::Button;

// Steps of the guide table: step 42 guides widget 101 (the dialog's cancel button); step 6 guides
// widget 104, which the dialog lacks, and jumps to step 7 when done.
constexpr int kStepOnCancel = 42;
constexpr int kStepElsewhere = 6;
constexpr int kJumpTarget = 7;

class OverlayDialogGuide : public OverlayTest {
protected:
    std::shared_ptr<commonDialog> open(std::function<void()> confirm = nullptr) {
        auto d = show(std::make_shared<commonDialog>("提示", "", std::move(confirm), false), g_common_ui_dialog);
        firstFrame();
        return d;
    }
    host::NodePtr overlay() const { return layerAt(g_common_ui_guide); }
};

TEST_F(OverlayDialogGuide, DuringAStepCancelIsDisabledAndTheOverlayCoversTheStepsWidget) {
    host::Size vs = host::Director::getInstance().getVisibleSize();
    for (int step : {kStepOnCancel, kStepElsewhere}) {
        guideMgr::setCurGuideId(step);
        ASSERT_TRUE(guideMgr::getGuideInfoById(step)) << step;
        auto d = open();
        auto cancel = h.findWidget<Button>(commonDialog::kCancelTag);
        EXPECT_FALSE(cancel->isEnabled()) << step;
        ASSERT_TRUE(overlay()) << step;
        host::Rect expected =
            step == kStepOnCancel ? tool::getBoundingBoxInScreen(cancel.get(), false) : host::Rect({0, 0}, vs);
        EXPECT_EQ(guideMgr::getTapRect(), expected) << step;
        EXPECT_TRUE(h.tap(cancel));
        EXPECT_TRUE(layerAt(g_common_ui_dialog)) << "cancel takes no touch during a step";
        d->removeFromParent();
        smgr::removeGuideLayer();
    }
}

TEST_F(OverlayDialogGuide, AnOverlayAlreadyShowingIsMovedNotReplaced) {
    guideMgr::setCurGuideId(kStepOnCancel);
    smgr::addGuideLayer(guideMgr::createMaskLayer(kStepOnCancel, {1, 2, 3, 4}, [] {}));
    auto before = overlay();
    ASSERT_TRUE(before);
    open();
    EXPECT_EQ(overlay(), before);
    EXPECT_EQ(guideMgr::getTapRect(),
              tool::getBoundingBoxInScreen(h.findWidget(commonDialog::kCancelTag).get(), false));
}

TEST_F(OverlayDialogGuide, ConfirmMovesTheTutorialToTheStepsJumpTarget) {
    guideMgr::setCurGuideId(kStepElsewhere);
    int calls = 0;
    open([&] { ++calls; });
    EXPECT_TRUE(h.tap(commonDialog::kConfirmTag));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(guideMgr::getCurGuideId(), kJumpTarget);
}

TEST_F(OverlayDialogGuide, OutsideTheTutorialConfirmOnlyRemovesAShowingOverlay) {
    guideMgr::setCurGuideId(0);
    auto d = open();
    EXPECT_TRUE(h.findWidget<Button>(commonDialog::kCancelTag)->isEnabled());
    EXPECT_FALSE(overlay()) << "no step, no overlay";
    smgr::addGuideLayer(host::Layer::create());
    EXPECT_TRUE(h.tap(commonDialog::kConfirmTag));
    EXPECT_FALSE(overlay());
    EXPECT_EQ(layerAt(g_common_ui_dialog), d);
    EXPECT_EQ(guideMgr::getCurGuideId(), 0);
}

}  // namespace
}  // namespace overlays
