/*
 * Loads small armature exports from temporary files, plays their movements and compares the log of
 * movement events with the expected order. Frames are stepped by hand, so the event counts follow
 * from duration and elapsed time. Further cases play or destroy the armature from inside its own
 * callback, and feed it bad indexes, a missing export and an extremely short loop.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "host/Armature.h"

using namespace host;

namespace {

// The array order gives the indexes used by playWithIndex. "attack" has no loop flag and is
// expected to play once.
constexpr const char* kExport = R"({
  "animations": [
    {"name": "stand", "duration": 0.5, "loop": true},
    {"name": "attack", "duration": 0.75},
    {"name": "win", "duration": 1.0, "loop": false}
  ]
})";

const char* name(MovementEventType t) {
    switch (t) {
        case MovementEventType::START: return "start";
        case MovementEventType::COMPLETE: return "complete";
        case MovementEventType::LOOP_COMPLETE: return "loop";
    }
    return "?";
}

class ArmatureTest : public hosttest::HostFixture {
protected:
    void SetUp() override {
        // Must come first: it creates the directory that file() writes to and the scene that takes
        // the armature.
        HostFixture::SetUp();
        ArmatureDataManager::getInstance().reset();
        ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(file("hero01.ExportJson", kExport)));
        // Looked up by the file's name without directory and extension.
        arm = Armature::create("hero01");
        scene->addChild(arm);
        arm->getAnimation()->setMovementEventCallFunc([this](Armature*, MovementEventType t, const std::string& id) {
            log.push_back(std::string(name(t)) + " " + id);
        });
    }
    ArmaturePtr arm;
    std::vector<std::string> log;
};
using Log = std::vector<std::string>;

struct Play {
    int index;
    int loop;      // -1: the export's flag
    Log expected;  // after 1.6 s
};
class ArmaturePlay : public ArmatureTest, public ::testing::WithParamInterface<Play> {};

TEST_P(ArmaturePlay, PlaysByIndexWithItsLoopMode) {
    auto& p = GetParam();
    arm->getAnimation()->playWithIndex(p.index, p.loop);
    EXPECT_TRUE(log.empty());  // start comes with the next update, not inside play
    // The first update already counts its time, unlike with actions: "stand" loops at 0.5, 1.0 and
    // 1.5 s. Had the first frame been spent on starting, only 1.4 s would pass and the third loop
    // would be missing.
    step(8, 0.2f);
    EXPECT_EQ(log, p.expected);
}

// An explicit 0 or 1 overrides the export: "stand" stops after one round although flagged to loop,
// and "attack" loops at 0.75 and 1.5 s without a flag.
INSTANTIATE_TEST_SUITE_P(Modes, ArmaturePlay,
                         ::testing::Values(Play{0, -1, {"start stand", "loop stand", "loop stand", "loop stand"}},
                                           Play{0, 0, {"start stand", "complete stand"}},
                                           Play{1, -1, {"start attack", "complete attack"}},
                                           Play{1, 1, {"start attack", "loop attack", "loop attack"}},
                                           Play{2, -1, {"start win", "complete win"}}));

TEST_F(ArmatureTest, CallbacksMayPlayOnOrDestroyAndBadIndexesPlayNothing) {
    auto* anim = arm->getAnimation();
    EXPECT_EQ(anim->getMovementCount(), 3);
    // An index past the end, a negative one and an unknown name must leave the armature idle and
    // raise no event.
    anim->playWithIndex(7);
    anim->playWithIndex(-1);
    anim->play("fly");
    step(2, 0.2f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(anim->isPlaying());

    anim->setMovementEventCallFunc([this](Armature* a, MovementEventType t, const std::string& id) {
        log.push_back(std::string(name(t)) + " " + id);
        if (t == MovementEventType::COMPLETE && id == "attack") a->getAnimation()->play("stand");
        if (t == MovementEventType::LOOP_COMPLETE) {
            a->removeFromParent();
            // Drops the last owner while the armature is still calling this lambda, so nothing may
            // touch it afterwards.
            arm.reset();
        }
    });
    std::weak_ptr<Node> weak = arm;
    anim->playWithIndex(1);
    // "attack" ends at 0.75 s and the first "stand" loop 0.5 s later; the rest of the 3 s runs
    // with the armature gone.
    step(12, 0.25f);
    EXPECT_EQ(log, (Log{"start attack", "complete attack", "start stand", "loop stand"}));
    EXPECT_TRUE(weak.expired());

    auto missing = Armature::create(dir + "/none.ExportJson");
    scene->addChild(missing);
    missing->getAnimation()->playWithIndex(0);
    step(2, 0.2f);
    EXPECT_EQ(missing->getAnimation()->getMovementCount(), 0);
    EXPECT_TRUE(errors.empty());
}

}  // namespace

namespace {

// A damaged export whose loop is far shorter than a frame still lets each frame end.
TEST_F(ArmatureTest, ALoopShorterThanAFrameDoesNotStallTheFrame) {
    ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(
        file("tiny.ExportJson", R"({"animations": [{"name": "blink", "duration": 1e-12, "loop": true}]})")));
    auto tiny = Armature::create("tiny");
    scene->addChild(tiny);
    int loops = 0;
    tiny->getAnimation()->setMovementEventCallFunc(
        [&](Armature*, MovementEventType t, const std::string&) { loops += t == MovementEventType::LOOP_COMPLETE; });
    tiny->getAnimation()->playWithIndex(0);
    step(3, 0.5f);
    EXPECT_GT(loops, 0);
    // A 0.5 s frame holds about 5 * 10^11 such loops. At most 100 may be reported per frame, and
    // the movement still counts as playing.
    EXPECT_LE(loops, 3 * 100);
    EXPECT_TRUE(tiny->getAnimation()->isPlaying());
}

}  // namespace
