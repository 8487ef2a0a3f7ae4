#include <gtest/gtest.h>

#include "fixture.h"
#include "host/SkeletonAnimation.h"

using namespace host;

namespace {

constexpr const char* kHero = R"({
  "size": [100, 200],
  "animations": {
    "idle":   {"duration": 1.0, "events": [{"name": "hit", "time": 0.25}, {"name": "step", "time": 0}]},
    "attack": {"duration": 0.5, "events": [{"name": "strike", "time": 0.5, "int": 3, "string": "x"}]},
    "die":    {"duration": 0.75}
  }
})";

class Skeleton : public hosttest::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        skel = SkeletonAnimation::createWithFile(file("hero.json", kHero), "hero.atlas", 0.5f);
        scene->addChild(skel);
        listen(skel.get());
    }
    void listen(SkeletonAnimation* s) {
        s->setStartListener([this](const TrackEntry& e) { log.push_back("start " + e.animation); });
        s->setEndListener([this](const TrackEntry& e) { log.push_back("end " + e.animation); });
        s->setCompleteListener([this](const TrackEntry& e) {
            log.push_back("complete " + e.animation + " " + std::to_string(e.loopCount));
        });
        s->setEventListener(
            [this](const TrackEntry& e, const SkeletonEventData& ev) { log.push_back(e.animation + ":" + ev.name); });
    }
    SkeletonAnimationPtr skel;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

struct Pace {
    float timeScale;  // scheduler
    float ownScale;   // skeleton
    int frames;       // frames of 0.125 s for 2.5 s of animation time
};
class SkeletonPace : public Skeleton, public ::testing::WithParamInterface<Pace> {};

// Events fire at their times and complete fires at each loop's end, at any pace.
TEST_P(SkeletonPace, EventsAndCompletePerLoop) {
    auto [scale, own, frames] = GetParam();
    Director::getInstance().getScheduler().setTimeScale(scale);
    skel->setTimeScale(own);
    ASSERT_TRUE(skel->isLoaded());
    EXPECT_EQ(skel->getContentSize(), Size(50, 100));
    EXPECT_FLOAT_EQ(skel->getAnimationDuration("attack"), 0.5f);
    EXPECT_FLOAT_EQ(skel->getAnimationDuration("fly"), 0.0f);
    ASSERT_TRUE(skel->setAnimation(0, "idle", true));
    step(frames, 0.125f);
    EXPECT_EQ(log, (Log{"start idle", "idle:step", "idle:hit", "complete idle 1", "idle:step", "idle:hit",
                        "complete idle 2", "idle:step", "idle:hit"}));
    EXPECT_FLOAT_EQ(skel->getCurrent()->time, 2.5f);
}

INSTANTIATE_TEST_SUITE_P(Scales, SkeletonPace,
                         ::testing::Values(Pace{1, 1, 20}, Pace{2, 1, 10}, Pace{1, 4, 5}, Pace{1, 0.5f, 40}));

TEST_F(Skeleton, QueuedAnimationsFollowInTurnWithTheirMix) {
    skel->setMix("idle", "die", 0.25f);
    skel->setAnimation(0, "attack", false);
    skel->addAnimation(0, "idle", true);  // after attack ends
    skel->addAnimation(0, "die", false);  // after idle's first loop, less the mix
    EXPECT_EQ(skel->getCurrentAnimationName(), "attack");
    step(4, 0.125f);  // 0.5 s: attack ends, idle takes over at its time 0
    EXPECT_EQ(log, (Log{"start attack", "attack:strike", "complete attack 1", "end attack", "start idle"}));
    log.clear();
    step(6, 0.125f);  // idle runs 0.75 s, then die takes over with the mix
    EXPECT_EQ(log, (Log{"idle:step", "idle:hit", "end idle", "start die"}));
    EXPECT_EQ(skel->getCurrentAnimationName(), "die");
    EXPECT_FLOAT_EQ(skel->getCurrent()->mixDuration, 0.25f);
    log.clear();
    step(20, 0.125f);  // die plays once and holds
    EXPECT_EQ(log, (Log{"complete die 1"}));
    EXPECT_EQ(skel->getCurrentAnimationName(), "die");

    // A positive delay counts from the start of the entry before; an empty track waits the delay.
    log.clear();
    skel->clearTracks();
    EXPECT_EQ(log, (Log{"end die"}));
    EXPECT_EQ(skel->getCurrent(), nullptr);
    skel->addAnimation(0, "attack", false, 0.25f);
    skel->addAnimation(0, "die", false, 0.125f);
    log.clear();
    step(2, 0.125f);
    EXPECT_EQ(log, (Log{}));
    step(2, 0.125f);
    EXPECT_EQ(log, (Log{"end attack", "start die"}));
}

TEST_F(Skeleton, MissingFileOrAnimationPlaysNothing) {
    auto missing = SkeletonAnimation::createWithFile(dir + "/none.json");
    auto damaged = SkeletonAnimation::createWithFile(file("bad.json", "{\"animations\": [1,"));
    for (auto& s : {missing, damaged}) {
        scene->addChild(s);
        listen(s.get());
        EXPECT_FALSE(s->isLoaded());
        EXPECT_FALSE(s->setAnimation(0, "idle", true));
        EXPECT_FALSE(s->addAnimation(0, "idle", true));
        EXPECT_EQ(s->getCurrentAnimationName(), "");
    }
    skel->setAnimation(0, "idle", true);
    EXPECT_FALSE(skel->setAnimation(0, "fly", true));
    EXPECT_FALSE(skel->setAnimation(-1, "idle", true));
    EXPECT_EQ(skel->getCurrentAnimationName(), "idle");  // what played goes on
    step(3, 0.125f);
    EXPECT_EQ(log, (Log{"start idle", "idle:step", "idle:hit"}));
}

// Listeners that replace the animation or remove and destroy the node cut the step short safely.
TEST_F(Skeleton, ListenersMayReplaceTheAnimationOrDestroyTheNode) {
    skel->setEventListener([this](const TrackEntry& e, const SkeletonEventData& ev) {
        log.push_back(e.animation + ":" + ev.name);
        if (ev.name == "step") skel->setAnimation(0, "attack", false);
    });
    skel->setAnimation(0, "idle", true);
    step(1, 0.5f);  // idle's hit at 0.25 is dropped: attack replaced it at 0
    EXPECT_EQ(log, (Log{"start idle", "idle:step", "end idle", "start attack"}));

    std::weak_ptr<Node> weak = skel;
    skel->setCompleteListener([this](const TrackEntry&) {
        log.push_back("complete");
        skel->removeFromParent();
        skel.reset();  // the last owner
    });
    log.clear();
    step(3, 0.25f);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(log, (Log{"attack:strike", "complete"}));

    // Destroyed from inside setAnimation, by the end listener of the entry it replaces.
    auto other = SkeletonAnimation::createWithFile(dir + "/hero.json");
    scene->addChild(other);
    other->setAnimation(0, "idle", true);
    SkeletonAnimation* raw = other.get();
    other->setEndListener([raw](const TrackEntry&) { raw->removeFromParent(); });
    weak = other;
    other.reset();  // the scene is the only owner now
    raw->setAnimation(0, "die", false);
    EXPECT_TRUE(weak.expired());
    step(2, 0.25f);
    EXPECT_TRUE(errors.empty());
}

}  // namespace

namespace {

// A damaged file whose loop is far shorter than a frame still lets each frame end.
TEST_F(Skeleton, ALoopShorterThanAFrameDoesNotStallTheFrame) {
    auto tiny = SkeletonAnimation::createWithFile(
        file("tiny.json", R"({"animations": {"blink": {"duration": 1e-12, "events": [{"name": "e", "time": 0}]}}})"),
        "tiny.atlas");
    scene->addChild(tiny);
    listen(tiny.get());
    tiny->setAnimation(0, "blink", true);
    step(3, 0.5f);
    EXPECT_GT(log.size(), 1u);
    EXPECT_LE(log.size(), 1u + 3 * 2 * 100);
    EXPECT_EQ(tiny->getCurrentAnimationName(0), "blink");
}

}  // namespace
