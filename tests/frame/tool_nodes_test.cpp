// The node helpers: gray sprites, number labels, shakes and paragraph text in a scroll view.
#include <algorithm>
#include <cmath>

#include "fixture.h"
#include "game/common/toolNode.h"
#include "game/define/effectKinds.h"
#include "game/platform.h"
#include "host/Label.h"
#include "host/LabelBMFont.h"
#include "host/Sprite.h"
#include "host/TextMeasurer.h"
#include "host/ui/ScrollView.h"

namespace {
using host::Vec2;

// Runs one whole director frame of dt seconds, scheduler included, so running shakes advance by
// it.
void frame(float dt) { host::Director::getInstance().mainLoop(dt); }

// For positions reached by adding float steps; places where a node must be put back exactly are
// compared with EXPECT_EQ instead.
void expectNear(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

class ToolNodes : public FrameTest {};

using ShakeFn = void (*)(host::Node*, tool::ShakeDone);

TEST_F(ToolNodes, ShakeLegsEndExactlyAtStart) {
    struct Case {
        const char* name;
        ShakeFn shake;
        // Offset of the first leg; the later legs are multiples of it. total is the time of all
        // five legs together.
        Vec2 d;
        float total;
    } cases[] = {
        {"up-down", tool::nodeShakeUpDown, {0, -17}, 0.25f},
        {"horizontal", tool::nodeShakeHorizontal, {-18, 0}, 0.3f},
        {"slanting", tool::nodeShakeSlanting, {-18, 18}, 0.3f},
    };
    // The shake runs on real frame time: a battle at double speed does not hurry it.
    host::Director::getInstance().getScheduler().setTimeScale(2);
    for (auto& c : cases) {
        const Vec2 start(100.25f, 50.5f);
        auto node = host::Node::create();
        node->setPosition(start);
        int done = 0;
        c.shake(node.get(), [&] { ++done; });

        // Frames of 0.6 of a leg: each leg takes two frames and moves 1.2 times its offset, since the
        // overshoot of a leg is not carried into the next one.
        const float dt = c.total / 5 * 0.6f;
        // For the up-down shake a leg lasts 0.05 s and a frame 0.03 s, so the first frame covers
        // 0.6 of the leg, 10.2 of the 17 units.
        frame(dt);
        expectNear(node->getPosition(), start + c.d * 0.6f, std::string(c.name) + " first frame");
        const float walked[] = {1, -1, 0.5f, -0.5f};  // running sum of 1, -2, 1.5, -1
        for (int leg = 0; leg < 4; ++leg) {
            // The first leg has already had its first frame above, so it gets only one more here.
            if (leg > 0) frame(dt);
            frame(dt);
            // Traced for up-down: after leg 1 the node is 1.2 * 17 = 20.4 below the start, after
            // leg 2 it is 20.4 above it, and legs 3 and 4 end 10.2 below and 10.2 above.
            expectNear(node->getPosition(), start + c.d * (1.2f * walked[leg]),
                       std::string(c.name) + " after leg " + std::to_string(leg + 1));
            EXPECT_EQ(done, 0) << c.name;
        }
        frame(dt);
        frame(dt);
        // Compared without tolerance: the end has to put the node on its stored start, since a sum
        // of rounded steps could be slightly off and repeated shakes would make the node drift.
        EXPECT_EQ(node->getPosition(), start) << c.name;
        EXPECT_EQ(done, 1) << c.name;
        // One frame past the end shows that the shake has stopped: no further movement and no
        // second completion.
        frame(dt);
        EXPECT_EQ(node->getPosition(), start) << c.name << " after the end";
        EXPECT_EQ(done, 1) << c.name;
    }
}

TEST_F(ToolNodes, NewShakeStopsTheRunningOne) {
    const Vec2 startA(10, 20), startB(300, 400);
    auto a = host::Node::create();
    auto b = host::Node::create();
    a->setPosition(startA);
    b->setPosition(startB);
    int doneA = 0, doneB = 0;

    // Another node: the first goes back to its start and never completes.
    tool::nodeShakeCircle(a.get(), [&] { ++doneA; });
    frame(0.02f);
    // Makes sure the node has really left its start, otherwise the return checked below would
    // prove nothing.
    ASSERT_NE(a->getPosition(), startA);
    tool::nodeShakeHorizontal(b.get(), [&] { ++doneB; });
    // The return happens inside the call that starts the other shake, before any frame runs.
    EXPECT_EQ(a->getPosition(), startA);
    // 30 frames of 0.02 s are 0.6 s, longer than any shake here, so whatever was going to finish
    // has finished.
    for (int i = 0; i < 30; ++i) frame(0.02f);
    EXPECT_EQ(a->getPosition(), startA);
    EXPECT_EQ(b->getPosition(), startB);
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(doneB, 1);

    // The same node again mid-shake: the second shake starts from the true start, not mid-walk.
    doneA = 0;
    tool::nodeShakeUpDown(a.get(), [&] { ++doneA; });
    frame(0.03f);
    ASSERT_NE(a->getPosition(), startA);
    int doneAgain = 0;
    tool::nodeShakeSlanting(a.get(), [&] { ++doneAgain; });
    // Were the node not put back first, the second shake would take the displaced position as its
    // start and leave the node there for good.
    EXPECT_EQ(a->getPosition(), startA);
    for (int i = 0; i < 30; ++i) frame(0.02f);
    EXPECT_EQ(a->getPosition(), startA);
    EXPECT_EQ(doneA, 0);
    EXPECT_EQ(doneAgain, 1);

    // A null node starts nothing and leaves the running shake alone.
    tool::nodeShakeUpDown(b.get(), [&] { ++doneB; });
    tool::nodeShakeCircle(nullptr, [&] { ADD_FAILURE() << "no shake for a null node"; });
    for (int i = 0; i < 30; ++i) frame(0.02f);
    // 1 from the first part of the test plus 1 now: the null call in between did not cancel b's
    // shake.
    EXPECT_EQ(doneB, 2);
}

TEST_F(ToolNodes, NodeGoneMidShakeEndsTheShake) {
    int done = 0;
    auto node = host::Node::create();
    tool::nodeShakeCircle(node.get(), [&] { ++done; });
    frame(0.02f);
    // Drops the owning pointer, so the frames that follow run without the node; the shake has to
    // notice this and end without completing.
    node.reset();
    for (int i = 0; i < 30; ++i) frame(0.02f);
    EXPECT_EQ(done, 0);

    // The next shake runs normally.
    auto other = host::Node::create();
    other->setPosition({5, 5});
    // Counts into the same done, so a late completion of the dead node's shake would show up as 2.
    tool::nodeShakeUpDown(other.get(), [&] { ++done; });
    for (int i = 0; i < 30; ++i) frame(0.02f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(other->getPosition(), Vec2(5, 5));
}

TEST_F(ToolNodes, CircleWalksThreeRingsAndEndsAtStart) {
    constexpr float R = 20, T = 0.35f, dt = 0.007f;
    const Vec2 start(100, 50);
    // The rings have radii 20, 13.33 and 6.67, and each starts at its own top, straight above the
    // start point.
    const Vec2 top2 = start + Vec2(0, R * 2 / 3), top3 = start + Vec2(0, R / 3);
    auto node = host::Node::create();
    node->setPosition(start);
    int done = 0;
    tool::nodeShakeCircle(node.get(), [&] { ++done; });
    EXPECT_EQ(node->getPosition(), start + Vec2(0, R));  // the first ring starts straight above

    std::vector<Vec2> path{node->getPosition()};
    // The limit of 500 frames, about ten times the nominal 50, turns a shake that does not end
    // into a failed assertion instead of a hang.
    for (int i = 0; i < 500 && !done; ++i) {
        frame(dt);
        path.push_back(node->getPosition());
    }
    ASSERT_EQ(done, 1);
    EXPECT_EQ(path.back(), start);

    // Finds a point by exact equality, which works because a ring change places the node on the
    // new top instead of stepping there. A point not found gives path.size().
    auto at = [&](Vec2 p) { return std::find(path.begin(), path.end(), p) - path.begin(); };
    const auto ring2 = at(top2), ring3 = at(top3);
    ASSERT_LT(ring2, ring3);
    // Both frames after the jump to ring 3 are read below. The check also fails if either top was
    // not found, since the index would then be the path's length.
    ASSERT_LT(ring3 + 2, static_cast<long>(path.size()));

    // The first ring passes the left, bottom and right points of its diamond.
    const float step1 = R * 8 / T * dt;
    float minX = start.x, maxX = start.x, minY = start.y;
    // Only the frames before the jump to ring 2 count, so the smaller rings cannot affect the
    // extremes.
    for (long i = 0; i < ring2; ++i) {
        minX = std::min(minX, path[i].x);
        maxX = std::max(maxX, path[i].x);
        minY = std::min(minY, path[i].y);
    }
    // A corner is met only to within one frame's step, here 20 * 8 / 0.35 * 0.007 = 3.2 units,
    // hence the tolerance.
    EXPECT_NEAR(minX, start.x - R, step1);
    EXPECT_NEAR(maxX, start.x + R, step1);
    EXPECT_NEAR(minY, start.y - R, step1);

    // After a jump the node keeps the last direction (-1, 1) and the old ring's speed for one frame,
    // then turns down-right at the new ring's speed: 8R/T on ring 2, 4R/T on ring 3.
    const float step2 = (R * 2 / 3) * 4 / (T / 3) * dt, step3 = (R / 3) * 4 / (T / 3) * dt;
    // With these numbers step1 and step2 are both 3.2 and step3 is 1.6. The first frame on ring 3
    // therefore still moves 3.2 up and to the left, and the slower speed shows only after the
    // turn.
    expectNear(path[ring3 + 1] - path[ring3], Vec2(-step2, step2), "ring 3, frame after the jump");
    expectNear(path[ring3 + 2] - path[ring3 + 1], Vec2(step3, -step3), "ring 3, after its first turn");
    expectNear(path[ring2 + 1] - path[ring2], Vec2(-step1, step1), "ring 2, frame after the jump");

    frame(dt);
    EXPECT_EQ(node->getPosition(), start);
    EXPECT_EQ(done, 1);
}

TEST_F(ToolNodes, DrawTextInScroll) {
    host::setTextMeasurer(nullptr);  // narrow characters 12 wide at size 24, CJK 24
    // At 24 a character, 8 fit in a width of 200, so 20 characters break into lines of 8, 8 and 4.
    const std::string cjk20 = "一二三四五六七八九十一二三四五六七八九十";  // 480 wide: 3 lines in 200
    struct Case {
        const char* name;
        const char* platform;
        host::Size view;
        std::string text;
        // Expected height of the inner container. Text at least as high as the view gets its own
        // height plus 50: 84 + 28 + 28 + 50 = 190. Lower text keeps the view's height, 300 in the
        // first case.
        float inner;
        bool bounce;
        // Label heights and bottom edges, top paragraph first. The text begins 10 below the
        // container's top, so in the long desktop case the edges are 190 - 10 - 84 = 96, then 68
        // and 40.
        std::vector<float> heights, ys;
        // Text is cut at "||", and an empty piece becomes a single space so that it still takes up
        // a line: "a||" gives "a" and " ".
        std::vector<std::string> strings;
    } cases[] = {
        {"short in a tall view", "desktop", {220, 300}, "hello", 300, false, {28}, {262}, {"hello"}},
        {"long, desktop",
         "desktop",
         {220, 100},
         cjk20 + "|| ||short",
         190,
         true,
         {84, 28, 28},
         {96, 68, 40},
         {cjk20, " ", "short"}},
        {"long, Android",
         "android",
         {220, 100},
         cjk20 + "|| ||short",
         275,
         true,
         {135, 45, 45},
         {130, 85, 40},
         {cjk20, " ", "short"}},
        {"exactly the view's height", "desktop", {220, 56}, "a||", 106, true, {28, 28}, {68, 40}, {"a", " "}},
    };
    for (auto& c : cases) {
        conf.targetPlatform = c.platform;
        // Has to follow the change of conf.targetPlatform to take effect; it decides the line
        // height, 28 on desktop and 45 on Android.
        platform::Init();
        auto view = host::ui::ScrollView::create();
        view->setSize(c.view);
        // Starts from the opposite of the expected value, so the call has to set bouncing in both
        // directions and cannot pass by leaving it alone.
        view->setBounceEnabled(!c.bounce);
        tool::drawTextInScroll(view.get(), c.text, {6, 34, 41});

        EXPECT_EQ(view->getInnerContainerSize().height, c.inner) << c.name;
        EXPECT_EQ(view->isBounceEnabled(), c.bounce) << c.name;
        ASSERT_EQ(view->getChildrenCount(), c.heights.size()) << c.name;
        for (std::size_t i = 0; i < c.heights.size(); ++i) {
            // Paragraph labels carry the tags 1, 2, 3 and so on from the top down.
            auto label = std::dynamic_pointer_cast<host::Label>(view->getChildByTag(static_cast<int>(i) + 1));
            ASSERT_TRUE(label) << c.name << " paragraph " << i + 1;
            EXPECT_EQ(label->getString(), c.strings[i]) << c.name;
            EXPECT_EQ(label->getContentSize(), host::Size(200, c.heights[i])) << c.name;
            EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0)) << c.name;
            EXPECT_EQ(label->getPosition(), Vec2(5, c.ys[i])) << c.name << " paragraph " << i + 1;
            EXPECT_EQ(label->getFontSize(), 24) << c.name;
            EXPECT_EQ(label->getColor(), (host::Color3B{6, 34, 41})) << c.name;
        }
    }
    // The platform is global, so it is put back for the tests that run later.
    conf.targetPlatform = "desktop";
    platform::Init();

    auto plain = host::ui::ScrollView::create();
    plain->setSize({220, 300});
    // Without a colour argument the text is white.
    tool::drawTextInScroll(plain.get(), "x");
    auto label = std::dynamic_pointer_cast<host::Label>(plain->getChildByTag(1));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getColor(), host::Color3B::white());
}

TEST_F(ToolNodes, GrayRecursionFollowsChildSprites) {
    // root sprite -> sprite -> sprite, and root -> plain node -> sprite
    struct Tree {
        std::shared_ptr<host::Sprite> root = host::Sprite::create(), child = host::Sprite::create(),
                                      grandchild = host::Sprite::create(), underPlain = host::Sprite::create();
        host::NodePtr plain = host::Node::create();
        Tree() {
            root->addChild(child);
            child->addChild(grandchild);
            root->addChild(plain);
            // This sprite hangs under a node that is no sprite. Recursion does not pass through
            // such a node, so the fourth value stays false even with children included.
            plain->addChild(underPlain);
        }
        std::array<bool, 4> gray() const {
            return {root->isGray(), child->isGray(), grandchild->isGray(), underPlain->isGray()};
        }
    };
    struct Case {
        bool children;
        // States of root, child, grandchild and underPlain: after graying, after colouring the
        // root alone, and after graying again and colouring with children.
        std::array<bool, 4> gray, afterColorAlone, afterColor;
    } cases[] = {
        {false, {true, false, false, false}, {false, false, false, false}, {false, false, false, false}},
        {true, {true, true, true, false}, {false, true, true, false}, {false, false, false, false}},
    };
    for (auto& c : cases) {
        Tree t;
        tool::spriteToGray(t.root.get(), c.children);
        EXPECT_EQ(t.gray(), c.gray) << "children " << c.children;
        tool::spriteToColor(t.root.get(), false);
        EXPECT_EQ(t.gray(), c.afterColorAlone) << "children " << c.children;
        // Gray is applied once more because the root has just been coloured; the second colouring
        // must start from the full gray state.
        tool::spriteToGray(t.root.get(), c.children);
        tool::spriteToColor(t.root.get(), true);
        EXPECT_EQ(t.gray(), c.afterColor) << "children " << c.children;
    }
    // Both calls accept a null sprite and do nothing.
    tool::spriteToGray(nullptr, true);
    tool::spriteToColor(nullptr, true);
}

TEST_F(ToolNodes, EffectTweenFonts) {
    struct Case {
        double value;
        int kind;
        const char *font, *text;
    } cases[] = {
        {120, g_Blood_Up, "fonts/GreenNum.fnt", "120"},
        {-35, g_Blood_Down, "fonts/YellowNum.fnt", "-35"},
        {2.5, g_Blood_Crit, "fonts/OrangeNum.fnt", "2.5"},
        {7, 0, nullptr, nullptr},
        {7, 4, nullptr, nullptr},
    };
    for (auto& c : cases) {
        auto label = tool::getEffectTween(c.value, c.kind);
        // A null font in the table marks a kind with no effect, such as 0 or 4, for which the
        // function returns no label.
        if (!c.font) {
            EXPECT_FALSE(label) << "kind " << c.kind;
            continue;
        }
        ASSERT_TRUE(label) << "kind " << c.kind;
        EXPECT_EQ(label->getFntFile(), c.font);
        // The number is written in its shortest form: 120 without decimals, 2.5 with one, and the
        // minus sign of -35 is kept.
        EXPECT_EQ(label->getString(), c.text);
    }
}

}  // namespace
