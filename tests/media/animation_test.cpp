#include <string>
#include <vector>

#include "fixture.h"
#include "game/mgr/animationManager.h"
#include "game/mgr/resourceManager.h"
#include "host/SpriteFrameCache.h"

namespace {

// Rows of the shipped animation table: 1002 and 1003 each list one sheet and name a shipped
// description of eight frames under Ani/effect/<name>/.
inline constexpr int kA = 1002;
inline constexpr int kB = 1003;

class AnimationTest : public MediaTest {
protected:
    // The art of a shipped row: its sheet and its eight frame images (widths 10, 11, ...).
    void putArt(const std::string& name) {
        put("Ani/effect/" + name + ".plist", R"({"texture": ")" + name + R"(.png", "frames": {")" + name +
                                                 R"(_sheet.png": {"x": 0, "y": 0, "w": 4, "h": 4}}})");
        for (int k = 1; k <= 8; ++k)
            putPng("Ani/effect/" + name + "/" + name + "_0" + std::to_string(k) + ".png", 9 + k, 20);
    }
    // Overrides the shipped description of row 1003.
    void describeB(const std::string& json) { put("Ani/effect/effect1003_config.plist", json); }
};

TEST_F(AnimationTest, BuildsTheRowsAnimationFromItsDescription) {
    putArt("effect1002");
    auto sprite = animgr::getAnimationById(kA);
    ASSERT_TRUE(sprite);
    EXPECT_FALSE(sprite->isArtMissing());
    EXPECT_EQ(sprite->getContentSize().width, 10);  // the first frame's image
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

    auto ani = animgr::getCurAni();
    ASSERT_TRUE(ani);
    ASSERT_EQ(ani->getFrames().size(), 8u);
    EXPECT_FLOAT_EQ(ani->getDelayPerUnit(), 0.1f);
    // Each frame covers its whole texture, in playing order.
    for (std::size_t i = 0; i < 8; ++i) {
        auto rect = ani->getFrames()[i].frame->getRect();
        EXPECT_EQ(rect.size.width, 10 + static_cast<float>(i));
        EXPECT_EQ(rect.size.height, 20);
    }
    // The row's sheet went to the frame cache and the module record.
    EXPECT_TRUE(host::SpriteFrameCache::getInstance().getSpriteFrameByName("effect1002_sheet.png"));
    EXPECT_EQ(rmgr::res().size(), 1u);
}

TEST_F(AnimationTest, LoopingSpritePlaysForEver) {
    putArt("effect1002");
    auto scene = h.runScene();
    auto sprite = animgr::getAnimationById(kA, true);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(animgr::getCurAni(), nullptr);
    scene->addChild(sprite);
    ASSERT_EQ(sprite->getNumberOfRunningActions(), 1u);

    h.stepSeconds(0.05f);
    auto early = sprite->getSpriteFrame();
    h.stepSeconds(0.2f);
    EXPECT_NE(sprite->getSpriteFrame(), early);
    h.stepSeconds(2.0f);  // well past the 0.8 s of one round
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(AnimationTest, CurrentAnimationIsTheLastNonLoopingOne) {
    putArt("effect1002");
    putArt("effect1003");
    ASSERT_TRUE(animgr::getAnimationById(kA));
    auto first = animgr::getCurAni();
    ASSERT_TRUE(animgr::getAnimationById(kB));
    auto second = animgr::getCurAni();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);

    // Preloading builds nothing and keeps the current animation.
    animgr::loadAnimationResById(kA);
    EXPECT_EQ(animgr::getCurAni(), second);

    ASSERT_TRUE(animgr::getAnimationById(kA, true));
    EXPECT_EQ(animgr::getCurAni(), nullptr);

    ASSERT_TRUE(animgr::getAnimationById(kA));
    EXPECT_EQ(animgr::getAnimationById(99999), nullptr);
    EXPECT_EQ(animgr::getCurAni(), nullptr);
}

TEST_F(AnimationTest, FramesThatCannotLoadAreLeftOut) {
    putArt("effect1003");
    describeB(R"({"effect1003": ["0.05", "Ani/effect/effect1003/effect1003_01.png", "Ani/gone.png",
                                 "Ani/effect/effect1003/effect1003_03.png", 7]})");
    ASSERT_TRUE(animgr::getAnimationById(kB));
    auto ani = animgr::getCurAni();
    ASSERT_TRUE(ani);
    ASSERT_EQ(ani->getFrames().size(), 2u);
    EXPECT_EQ(ani->getFrames()[1].frame->getRect().size.width, 12);
    EXPECT_FLOAT_EQ(ani->getDelayPerUnit(), 0.05f);
}

TEST_F(AnimationTest, GivesNothingWithoutRowDescriptionOrFirstFrame) {
    putArt("effect1002");
    putArt("effect1003");
    const std::string frame2 = R"("Ani/effect/effect1003/effect1003_02.png")";
    struct Case {
        const char* what;
        std::string description;  // empty: keep the shipped one
        int id;
    } cases[] = {
        {"no row", "", 99999},
        {"damaged description", "{\"effect1003\": [", kB},
        {"no entry under the row's name", R"({"effect1002": ["0.1", )" + frame2 + "]}", kB},
        {"entry without frames", R"({"effect1003": ["0.1"]})", kB},
        {"delay that is no number", R"({"effect1003": ["fast", )" + frame2 + "]}", kB},
        {"first frame missing", R"({"effect1003": ["0.1", "Ani/gone.png", )" + frame2 + "]}", kB},
        {"no frame loads", R"({"effect1003": ["0.1", "Ani/gone.png", "Ani/gone2.png"]})", kB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.description.empty()) describeB(c.description);
        ASSERT_TRUE(animgr::getAnimationById(kA));  // a current animation to forget
        EXPECT_EQ(animgr::getAnimationById(c.id), nullptr);
        EXPECT_EQ(animgr::getCurAni(), nullptr);
    }
}

TEST_F(AnimationTest, ShippedDescriptionsNameTheirFrames) {
    // Each row plays the shipped frames its description names.
    struct Case {
        int id;
        int frames;
    } cases[] = {
        {1000, 12},  // three sheets, frames in a folder beside them
        {1001, 26},  // the row lists its frame images
        {1220, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(animgr::getAnimationById(c.id));
        ASSERT_TRUE(animgr::getCurAni());
        EXPECT_EQ(animgr::getCurAni()->getFrames().size(), static_cast<std::size_t>(c.frames));
    }
}

}  // namespace
