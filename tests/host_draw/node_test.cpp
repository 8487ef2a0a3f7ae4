/*
 * Runs particle systems, clipping nodes and render textures on a bare stage and checks their life
 * cycle and records, not their pixels. The stage fixture puts an empty scene on the director, and
 * tests move time on in frames of 1/60 s, so expected counts follow from frame numbers. Particle
 * systems and stencils run once they are attached to that scene, and weak pointers show when the
 * scene has let a node go. Config parsing is tested on its own, without a stage.
 */
#include <gtest/gtest.h>

#include <memory>

#include "draw_fixture.h"
#include "host/ClippingNode.h"
#include "host/ParticleSystem.h"
#include "host/RenderTexture.h"
#include "host/Sprite.h"

using namespace host;
using drawtest::DrawTest;

namespace {

class StageTest : public DrawTest {
protected:
    void SetUp() override {
        // The base set-up resets the director, so it has to come before runWithScene, or the reset
        // would hit the new scene.
        DrawTest::SetUp();
        scene_ = Scene::create();
        Director::getInstance().runWithScene(scene_);
        frames(1);
    }
    ScenePtr scene_;
};

using ParticleTest = StageTest;

// Emits for 0.5 s; particles live 0.25 s, so the last ones die 0.75 s after the start.
constexpr const char* kEffect = R"({"texture": "star.png", "duration": 0.5, "emissionRate": 40,
                                    "totalParticles": 100, "life": 0.25, "positionType": "grouped"})";

TEST_F(ParticleTest, StopsWhenItsDurationPassesAndRemovesItselfOnceItsParticlesHaveDied) {
    write("Ani/PopEffect/star.png", drawtest::pngHeader(4, 4));
    write("Ani/PopEffect/fx.plist", kEffect);
    auto fx = ParticleSystem::create("Ani/PopEffect/fx.plist");
    ASSERT_FALSE(fx->isFileMissing());
    EXPECT_TRUE(fx->getTexture()) << "the texture is found beside the description";
    EXPECT_EQ(fx->getPositionType(), ParticlePositionType::Grouped);
    fx->setAutoRemoveOnFinish(true);
    std::weak_ptr<Node> weak = fx;
    scene_->addChild(fx);
    // From here the scene holds the owning reference. The live pointers below are reset before
    // more frames run for the same reason: a copy kept here would stop the weak pointer from
    // expiring.
    fx.reset();

    frames(24);  // 0.4 s
    auto live = std::static_pointer_cast<ParticleSystem>(weak.lock());
    ASSERT_TRUE(live);
    EXPECT_TRUE(live->isActive());
    EXPECT_EQ(live->getParticleCount(), 10);  // 40 per second for a life of 0.25 s
    live.reset();

    // Emission ended at 0.5 s, but a particle born just before that lives until about 0.75 s, so a
    // system can be inactive and not yet finished.
    frames(12);  // 0.6 s: stopped, particles still alive
    live = std::static_pointer_cast<ParticleSystem>(weak.lock());
    ASSERT_TRUE(live);
    EXPECT_FALSE(live->isActive());
    EXPECT_FALSE(live->isFinished());
    EXPECT_EQ(live->getParent(), scene_.get());
    live.reset();

    frames(24);  // 1.0 s
    EXPECT_TRUE(weak.expired()) << "removed from its parent and gone";
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, WithoutAutoRemoveItFinishesInPlaceAndResetStartsItAgain) {
    write("fx.plist", kEffect);
    testing::internal::CaptureStderr();  // its texture is missing
    auto fx = ParticleSystem::create("fx.plist");
    testing::internal::GetCapturedStderr();
    scene_->addChild(fx);
    frames(60);
    EXPECT_TRUE(fx->isFinished());
    EXPECT_EQ(fx->getParent(), scene_.get());
    fx->resetSystem();
    // Six frames are 0.1 s, time for about 4 particles at 40 per second, none of them old enough
    // to die.
    frames(6);
    EXPECT_TRUE(fx->isActive());
    EXPECT_GT(fx->getParticleCount(), 0);
}

TEST_F(ParticleTest, OffStageItDoesNotRunAndAMissingFileFinishesAtOnce) {
    write("fx.plist", kEffect);
    testing::internal::CaptureStderr();
    auto idle = ParticleSystem::create("fx.plist");
    auto missing = ParticleSystem::create("Ani/none.plist");
    auto missingAgain = ParticleSystem::create("Ani/none.plist");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("none.plist"), err.rfind("none.plist")) << "logged once: " << err;
    frames(60);
    EXPECT_FLOAT_EQ(idle->getElapsed(), 0) << "a system off stage does not advance";

    // A missing file still gives an object, which counts as finished from the start; with
    // auto-remove two frames are enough for it to go.
    ASSERT_TRUE(missing->isFileMissing());
    missing->setAutoRemoveOnFinish(true);
    std::weak_ptr<Node> weak = missing;
    scene_->addChild(missing);
    missing.reset();
    frames(2);
    EXPECT_TRUE(weak.expired());
}

TEST(ParticleConfigParse, RejectsWrongTypesAndKeepsDefaultsForAbsentFields) {
    ParticleConfig c;
    ASSERT_TRUE(ParticleSystem::parseConfig(R"({"emissionRate": 5, "gravity": [1, -2], "endColor": [1, 2, 3, 4]})", c));
    EXPECT_FLOAT_EQ(c.emissionRate, 5);
    EXPECT_EQ(c.gravity, Vec2(1, -2));
    EXPECT_EQ(c.endColor, (Color4B{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(c.duration, kParticleDurationInfinity);
    for (const char* bad : {"", "[]", R"({"life": "1"})", R"({"gravity": [1]})", R"({"startColor": [1, 2, 3]})",
                            R"({"positionType": "sideways"})", R"({"emissionRate": -1})"}) {
        // A fresh config per case keeps values read from one refused input out of the next.
        ParticleConfig d;
        EXPECT_FALSE(ParticleSystem::parseConfig(bad, d)) << bad;
    }
}

using ClippingTest = StageTest;

TEST_F(ClippingTest, TheStencilEntersAndLeavesWithTheClippingNode) {
    auto stencil = Node::create();
    int ticks = 0;
    stencil->schedule([&](float) { ++ticks; }, 0, "tick");
    auto clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.05f);
    scene_->addChild(clip);
    // The stencil is no child, so the clipping node itself has to pass on entering and leaving;
    // otherwise the stencil's schedule would not tick.
    EXPECT_TRUE(stencil->isRunning());
    frames(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(clip->isInverted());
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.05f);
    EXPECT_EQ(clip->getChildrenCount(), 0u) << "the stencil is not a child";

    auto other = Node::create();
    // Swapping the stencil on a running node must stop the old one and start the new one at once.
    clip->setStencil(other);
    EXPECT_FALSE(stencil->isRunning());
    EXPECT_TRUE(other->isRunning());
    clip->removeFromParent();
    EXPECT_FALSE(other->isRunning());
}

using RenderTextureTest = StageTest;

TEST_F(RenderTextureTest, RecordsWhatIsVisitedBetweenBeginAndEndAndCannotSaveHeadless) {
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    auto rt = RenderTexture::create(64, 32);
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->getContentSize(), Size(64, 32));
    ASSERT_TRUE(rt->getSprite());
    EXPECT_EQ(rt->getSprite()->getTexture(), rt->getTexture());
    EXPECT_EQ(rt->getSprite()->getContentSize(), Size(64, 32));

    auto a = Node::create();
    rt->visit(a);
    EXPECT_EQ(rt->getDrawCount(), 0u) << "outside begin/end nothing is drawn";
    rt->beginWithClear(1, 0, 0, 1);
    EXPECT_EQ(rt->getClearColor(), (Color4B{255, 0, 0, 255}));
    rt->visit(a);
    rt->visit(nullptr);
    rt->end();
    EXPECT_EQ(rt->getDrawCount(), 1u);
    // The null visit was ignored, so the record has one entry. It is a weak pointer and does not
    // keep the drawn node alive.
    EXPECT_EQ(rt->getDrawnNodes()[0].lock(), a);
    rt->clear(0, 0, 0, 0);
    EXPECT_EQ(rt->getDrawCount(), 0u);
    EXPECT_FALSE(rt->saveToFile("shot.png"));
}

}  // namespace
