/*
 * Plays frame animations on sprites and records which frame shows after each fixed step. The
 * parameter says whether the sprite gets its earlier frame back at the end. The second case checks
 * targets that cannot show frames or that die midway.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "host/Animation.h"
#include "host/Sprite.h"
#include "host/actions/Actions.h"

using namespace host;

namespace {

class AnimateTest : public hosttest::HostFixture, public ::testing::WithParamInterface<bool> {
protected:
    std::vector<SpriteFramePtr> frames{SpriteFrame::create("a.png", nullptr, {{0, 0}, {10, 10}}),
                                       SpriteFrame::create("a.png", nullptr, {{10, 0}, {10, 10}}),
                                       SpriteFrame::create("a.png", nullptr, {{20, 0}, {10, 10}})};
    int indexOf(const SpriteFramePtr& f) const {
        // Compares pointers, so the sprite must hold the very frame object of the animation. A
        // frame from elsewhere gives -1, as the original does.
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (frames[i] == f) return int(i);
        return -1;
    }
};

// Frames show for their delay units, every loop; the end shows the last frame or, when asked,
// the frame of before.
TEST_P(AnimateTest, ShowsEachFrameForItsUnitsEveryLoop) {
    bool restore = GetParam();
    auto original = SpriteFrame::create("b.png", nullptr, {{0, 0}, {5, 5}});
    auto sprite = Sprite::createWithSpriteFrame(original);
    scene->addChild(sprite);
    auto anim = Animation::create({{frames[0], 1}, {nullptr, 1}, {frames[1], 2}, {frames[2], 1}}, 0.125f, 2);
    anim->setRestoreOriginalFrame(restore);
    EXPECT_FLOAT_EQ(anim->getDuration(), 0.5f);  // the null frame is left out
    AnimationCache::getInstance().addAnimation(anim, "walk");
    auto action = Animate::create(AnimationCache::getInstance().getAnimation("walk"));
    // Units 1 + 2 + 1 at 0.125 s make 0.5 s, played twice.
    EXPECT_FLOAT_EQ(action->getDuration(), 1.0f);
    sprite->runAction(action);

    std::vector<int> shown;
    for (int i = 0; i < 12; ++i) {
        step(1, 0.125f);
        shown.push_back(indexOf(sprite->getSpriteFrame()));
    }
    // start frame, then 0.125 s a frame unit: 0 | 1 1 | 2 | 0 | 1 1 | 2 ends at 1 s
    int last = restore ? -1 : 2;
    // The ninth entry is taken at exactly 1 s, where the end state already replaces the last
    // frame.
    std::vector<int> expect{0, 1, 1, 2, 0, 1, 1, 2, last, last, last, last};
    EXPECT_EQ(shown, expect);
    if (restore) {
        EXPECT_EQ(sprite->getSpriteFrame(), original);
    }
    // The cache is a singleton that the fixture does not reset, so "walk" would otherwise reach
    // the next case.
    AnimationCache::getInstance().reset();
}

INSTANTIATE_TEST_SUITE_P(Restore, AnimateTest, ::testing::Bool());

// A plain TEST_F on a parameterized fixture: GetParam() has no value here.
TEST_F(AnimateTest, HarmlessOnPlainNodesAndOnSpritesDestroyedMidway) {
    auto node = Node::create();
    scene->addChild(node);
    auto anim = Animation::createWithSpriteFrames(frames, 0.1f);
    node->runAction(Animate::create(anim));
    anim->setRestoreOriginalFrame(true);
    auto sprite = Sprite::createWithSpriteFrame(frames[2]);
    scene->addChild(sprite);
    // FAIL() returns only from the lambda, but it still marks the case as failed if the callback
    // runs.
    sprite->runAction(Sequence::create(Animate::create(anim), CallFunc::create([] { FAIL(); })));
    step(2, 0.1f);
    scene->removeChild(sprite.get(), false);  // actions still pending when it dies
    sprite.reset();
    // Long enough for the 0.3 s animation on the plain node to finish as well.
    step(10, 0.1f);
    // The error boundary catches exceptions, so a failed action would show only here.
    EXPECT_TRUE(errors.empty());
}

}  // namespace
