// The figure a skeleton is drawn as follows what it plays: each motion's pose at the start, middle and
// end of its animation, and the pose of a playing skeleton taken from its current entry.
#include <gtest/gtest.h>

#include <cmath>

#include "fixture.h"
#include "host/SkeletonAnimation.h"
#include "host/SkeletonPose.h"

using namespace host;

namespace {

struct NameCase {
    const char* animation;
    SkeletonMotion motion;
};

TEST(SkeletonPose, AnimationNamesPickTheirMotion) {
    const NameCase cases[] = {
        {"daiji", SkeletonMotion::Breathe},
        {"paobu", SkeletonMotion::Run},
        {"gongji", SkeletonMotion::Lunge},
        {"xiaojineng_02", SkeletonMotion::Lunge},
        {"dajineng", SkeletonMotion::Lunge},
        {"jineng_buff", SkeletonMotion::Lunge},
        {"aida", SkeletonMotion::Recoil},
        {"aida_fei", SkeletonMotion::Thrown},
        {"aida_jifeixialuo", SkeletonMotion::Thrown},
        {"aida_zhuidi", SkeletonMotion::Fall},
        {"siwang", SkeletonMotion::Fall},
        {"tiao", SkeletonMotion::Jump},
        {"chiren", SkeletonMotion::Eat},
        {"", SkeletonMotion::Still},
        {"wave", SkeletonMotion::Still},
    };
    for (auto& c : cases) EXPECT_EQ(motionOf(c.animation), c.motion) << c.animation;
}

struct PoseCase {
    SkeletonMotion motion;
    float share;
    float x, y, rotation;
};

// Forward is +x in the node's space: an attack goes out and comes back, a hit pushes back, a death
// lies on its back at the end.
TEST(SkeletonPose, EachMotionMovesTheFigureItsWay) {
    const PoseCase cases[] = {
        {SkeletonMotion::Lunge, 0, 0, 0, 0},          {SkeletonMotion::Lunge, 0.5f, 48, 0, 8},
        {SkeletonMotion::Lunge, 1, 0, 0, 0},          {SkeletonMotion::Recoil, 0.5f, -20, 0, -8},
        {SkeletonMotion::Fall, 0, 0, 0, 0},           {SkeletonMotion::Fall, 1, -10, 0, -90},
        {SkeletonMotion::Jump, 0.5f, 0, 60, 0},       {SkeletonMotion::Run, 0.25f, 0, 8, 5},
        {SkeletonMotion::Thrown, 0.5f, -18, 50, -25}, {SkeletonMotion::Still, 0.5f, 0, 0, 0},
    };
    for (auto& c : cases) {
        SkeletonPose p = poseOf(c.motion, c.share);
        EXPECT_NEAR(p.offset.x, c.x, 1e-3) << int(c.motion) << " at " << c.share;
        EXPECT_NEAR(p.offset.y, c.y, 1e-3) << int(c.motion) << " at " << c.share;
        EXPECT_NEAR(p.rotation, c.rotation, 1e-3) << int(c.motion) << " at " << c.share;
    }
    EXPECT_LT(poseOf(SkeletonMotion::Recoil, 0.5f).tint.g, 200) << "a hit flashes red";
    EXPECT_GT(poseOf(SkeletonMotion::Breathe, 0.25f).scaleY, 1.02f);
    EXPECT_LT(poseOf(SkeletonMotion::Breathe, 0.75f).scaleY, 0.98f);
}

// The transform turns about the feet: they stay where the offset puts them, and a figure that has
// fallen backwards has its head behind it.
TEST(SkeletonPose, TheTransformTurnsAboutTheFeet) {
    Vec2 feet{50, 0};
    SkeletonPose fallen = poseOf(SkeletonMotion::Fall, 1);
    AffineTransform t = fallen.transform(feet);
    Vec2 f = t.apply(feet), head = t.apply({50, 200});
    EXPECT_NEAR(f.x, 40, 1e-3);
    EXPECT_NEAR(f.y, 0, 1e-3);
    EXPECT_NEAR(head.x, 40 - 200, 1e-2);
    EXPECT_NEAR(head.y, 0, 1e-2);
    AffineTransform still = SkeletonPose{}.transform(feet);
    EXPECT_NEAR(still.apply({10, 20}).x, 10, 1e-4);
    EXPECT_NEAR(still.apply({10, 20}).y, 20, 1e-4);
}

constexpr const char* kFighter = R"({"size": [100, 200], "animations": {
  "daiji": {"duration": 1.0}, "gongji": {"duration": 0.5}, "siwang": {"duration": 0.5}}})";

class PlayingPose : public hosttest::HostFixture {};

// A playing skeleton's pose comes from its current entry: a loop goes round, a finished entry holds
// its last pose, and drawing it changes nothing of the node.
TEST_F(PlayingPose, FollowsTheCurrentEntry) {
    auto skel = SkeletonAnimation::createWithFile(file("role1.json", kFighter), "Ani/Role/role1/role1.atlas");
    scene->addChild(skel);
    EXPECT_EQ(textureOf(*skel), "Ani/Role/role1/role1.png");
    EXPECT_EQ(poseOf(*skel).rotation, 0) << "nothing played: standing still";

    skel->setAnimation(0, "gongji", false);
    step(2, 0.125f);
    EXPECT_NEAR(poseOf(*skel).offset.x, 48, 1e-3) << "half way through the lunge";
    skel->setAnimation(0, "siwang", false);
    step(8, 0.125f);
    EXPECT_NEAR(poseOf(*skel).rotation, -90, 1e-3) << "the fall holds once it is over";
    EXPECT_EQ(skel->getCurrentAnimationName(), "siwang");
    EXPECT_EQ(skel->getRotation(), 0) << "the node itself is not turned";

    auto bare = SkeletonAnimation::createWithFile(file("bare.json", kFighter));
    EXPECT_EQ(textureOf(*bare), dir + "/bare.png") << "without an atlas, beside the description";
}

}  // namespace
