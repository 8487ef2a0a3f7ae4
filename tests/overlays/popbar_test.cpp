// The toast: pop-in timing and its 1.86 s life, one toast at a time (same text kept, other text
// replaces), the frame widening for long texts, and touches passing through it.
#include <string>

#include "game/ui/UIPopBar.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"
#include "overlay_fixture.h"

namespace overlays {
namespace {

using host::ui::ImageView;
using host::ui::Text;

std::string cjk(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "字";  // one font size wide in the headless metric
    return s;
}

class OverlayPopBar : public OverlayTest {
protected:
    std::shared_ptr<UIPopBar> toast() const { return layerAt<UIPopBar>(g_common_ui_popbar); }
    std::shared_ptr<ImageView> frame() const {
        auto t = toast();
        return t ? std::dynamic_pointer_cast<ImageView>(t->getChildByTag(UIPopBar::kFrameTag)) : nullptr;
    }
    std::shared_ptr<Text> label() const {
        auto f = frame();
        return f ? std::dynamic_pointer_cast<Text>(f->getChildByTag(UIPopBar::kLabelTag)) : nullptr;
    }
};

TEST_F(OverlayPopBar, PopsInInFourStepsHoldsAndGoesAfter186Seconds) {
    show(std::make_shared<UIPopBar>("背包已满"), g_common_ui_popbar);
    firstFrame();
    ASSERT_TRUE(frame());
    EXPECT_FLOAT_EQ(frame()->getScale(), 0.7f);
    EXPECT_EQ(label()->getString(), "背包已满");
    for (float expected : {1.1f, 0.95f, 1.05f, 1.0f}) {
        h.step(1, UIPopBar::kStepTime);
        EXPECT_NEAR(frame()->getScale(), expected, 1e-3);
    }
    h.step(1, 1.49f);
    ASSERT_TRUE(toast()) << "still within its 1.86 s";
    EXPECT_NEAR(frame()->getScale(), 1.0f, 1e-6);
    h.step(1, 0.02f);
    EXPECT_FALSE(toast());
    EXPECT_FALSE(label());
}

TEST_F(OverlayPopBar, StandsCentredFiftyAboveTheMiddleWithTheLabelOnTheFrame) {
    show(std::make_shared<UIPopBar>("提示"), g_common_ui_popbar);
    host::Size vs = host::Director::getInstance().getVisibleSize();
    EXPECT_EQ(frame()->getPosition(), host::Vec2(vs.width / 2, vs.height / 2 + 50));
    EXPECT_EQ(frame()->getTextureFile(), "Image/ui_tskuang.png");
    EXPECT_TRUE(frame()->isScale9Enabled());
    EXPECT_FLOAT_EQ(label()->getFontSize(), 30);
    EXPECT_EQ(label()->getWorldCenter(), frame()->getWorldCenter());
}

TEST_F(OverlayPopBar, FrameWidensOnceWhenTheLabelLeavesLessThanEighty) {
    struct Case {
        int chars;  // 30 points each
        float width;
    } cases[] = {{2, 530}, {15, 530}, {16, 630}, {25, 630}};
    for (auto c : cases) {
        auto bar = std::make_shared<UIPopBar>(cjk(c.chars));
        auto f = std::dynamic_pointer_cast<ImageView>(bar->getChildByTag(UIPopBar::kFrameTag));
        auto l = std::dynamic_pointer_cast<Text>(f->getChildByTag(UIPopBar::kLabelTag));
        EXPECT_EQ(f->getContentSize(), host::Size(c.width, 51)) << c.chars << " characters";
        EXPECT_FLOAT_EQ(l->getPositionX(), c.width / 2) << c.chars << " characters";
    }
}

TEST_F(OverlayPopBar, SameTextKeepsTheShowingToastAndItsTimeOtherTextReplacesItAtOnce) {
    smgr::OpenPopBar("等级不足");
    firstFrame();
    auto first = toast();
    ASSERT_TRUE(first);
    advance(1.0f, 0.25f);
    smgr::OpenPopBar("等级不足");
    EXPECT_EQ(toast(), first);
    EXPECT_NEAR(frame()->getScale(), 1.0f, 1e-6) << "not restarted";
    advance(1.0f, 0.25f);  // 2 s after the first opening
    EXPECT_FALSE(toast());

    smgr::OpenPopBar("钻石不足");
    firstFrame();
    advance(1.0f, 0.25f);
    auto before = toast();
    smgr::OpenPopBar("体力不足");
    firstFrame();
    ASSERT_TRUE(toast());
    EXPECT_NE(toast(), before);
    EXPECT_EQ(label()->getString(), "体力不足");
    EXPECT_FLOAT_EQ(frame()->getScale(), 0.7f);
    int toasts = 0;
    for (auto& c : scene()->getChildren()) toasts += c->getTag() == g_common_ui_popbar;
    EXPECT_EQ(toasts, 1);
    advance(1.75f, 0.25f);
    EXPECT_TRUE(toast()) << "the new toast counts its own 1.86 s";
    advance(0.25f, 0.25f);
    EXPECT_FALSE(toast());
}

TEST_F(OverlayPopBar, TouchesPassThroughTheToast) {
    auto below = probe(LayerPriority::NORMAL_UI_PRIORITY);
    show(std::make_shared<UIPopBar>("提示"), g_common_ui_popbar);
    firstFrame();
    h.tapAt(frame()->getWorldCenter());
    EXPECT_EQ(below->began, 1);
}

}  // namespace
}  // namespace overlays
