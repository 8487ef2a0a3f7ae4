/*
 * Loads small JSON atlases into the shared SpriteFrameCache and builds sprites and nine-slice
 * sprites from their frames. An atlas goes in by file name, its frames come out by frame name, and
 * a sprite takes its texture, rectangle, rotation and size from the frame. Art that cannot be
 * found does not give a null sprite but a placeholder that keeps the requested name. The tests
 * write their files first, and where a failure is expected they capture stderr around it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw_fixture.h"
#include "host/Scale9Sprite.h"
#include "host/Sprite.h"
#include "host/SpriteFrameCache.h"

using namespace host;
using drawtest::DrawTest;
using drawtest::pngHeader;

namespace {

// One plain frame, one stored rotated, and one whose empty border was cut off: 8 x 8 pixels are
// left of a 12 x 10 picture. The last leaves out the rotated field, which is optional.
constexpr const char* kAtlas = R"({
  "texture": "sheet.png",
  "frames": {
    "ok.png":   {"x": 0,  "y": 0, "w": 40, "h": 20, "rotated": false},
    "turn.png": {"x": 40, "y": 0, "w": 10, "h": 30, "rotated": true},
    "trim.png": {"x": 60, "y": 0, "w": 8,  "h": 8, "offsetX": 1, "offsetY": -2, "sourceW": 12, "sourceH": 10}
  }
})";

class AtlasTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        // The texture lies in the same directory as the atlas, because the atlas names it without
        // a path. 128 x 64 is the size the tests expect back from it.
        write("Image/Common/sheet.png", pngHeader(128, 64));
        write("Image/Common/sheet.plist", kAtlas);
    }
};

TEST_F(AtlasTest, FramesCarryTheirTextureRectRotationAndTrim) {
    auto& fc = SpriteFrameCache::getInstance();
    ASSERT_TRUE(fc.addSpriteFramesWithFile("Image/Common/sheet.plist"));
    EXPECT_TRUE(fc.isSpriteFramesWithFileLoaded("Image/Common/sheet.plist"));
    EXPECT_EQ(fc.getSpriteFrameCount(), 3u);

    SpriteFramePtr ok = fc.getSpriteFrameByName("ok.png");
    ASSERT_TRUE(ok);
    ASSERT_TRUE(ok->getTexture()) << "the texture is found beside the atlas";
    // The size is the whole sheet's, not that of the frame.
    EXPECT_EQ(ok->getTexture()->getContentSize(), Size(128, 64));
    EXPECT_EQ(ok->getRect(), Rect(0, 0, 40, 20));
    EXPECT_FALSE(ok->isRotated());
    EXPECT_EQ(ok->getName(), "ok.png");

    SpriteFramePtr turn = fc.getSpriteFrameByName("turn.png");
    ASSERT_TRUE(turn);
    EXPECT_TRUE(turn->isRotated());
    // Width and height are those of the upright picture, so rotation does not swap them. Without
    // source sizes in the file, the original size is the frame's own.
    EXPECT_EQ(turn->getOriginalSize(), Size(10, 30));

    SpriteFramePtr trim = fc.getSpriteFrameByName("trim.png");
    ASSERT_TRUE(trim);
    EXPECT_EQ(trim->getOffset(), Vec2(1, -2));
    // The original size comes from sourceW and sourceH, not from the 8 x 8 that were packed.
    EXPECT_EQ(trim->getOriginalSize(), Size(12, 10));

    EXPECT_EQ(fc.getSpriteFrameByName("absent.png"), nullptr);
    EXPECT_EQ(fc.getSpriteFrameByName(""), nullptr);

    // Removal has to clear the loaded mark as well as the frames, otherwise the load further down
    // would find nothing to do and the frames would stay away.
    fc.removeSpriteFramesFromFile("Image/Common/sheet.plist");
    EXPECT_EQ(fc.getSpriteFrameByName("ok.png"), nullptr);
    EXPECT_FALSE(fc.isSpriteFramesWithFileLoaded("Image/Common/sheet.plist"));
    EXPECT_TRUE(fc.addSpriteFramesWithFile("Image/Common/sheet.plist")) << "loads again after removal";
    EXPECT_TRUE(fc.getSpriteFrameByName("ok.png"));
}

TEST_F(AtlasTest, AFrameNameKeepsItsFirstAtlasAndRemovingTheOtherLeavesIt) {
    // This atlas repeats the name ok.png with another rectangle and reaches the same sheet by a
    // longer path.
    write("Image/Other/other.plist",
          R"({"texture": "../Common/sheet.png", "frames": {"ok.png": {"x": 1, "y": 1, "w": 2, "h": 2},
              "only.png": {"x": 5, "y": 5, "w": 3, "h": 3}}})");
    auto& fc = SpriteFrameCache::getInstance();
    ASSERT_TRUE(fc.addSpriteFramesWithFile("Image/Common/sheet.plist"));
    ASSERT_TRUE(fc.addSpriteFramesWithFile("Image/Other/other.plist"));
    // The first atlas keeps the name. The rectangle tells them apart: the second one's would be
    // (1, 1, 2, 2).
    EXPECT_EQ(fc.getSpriteFrameByName("ok.png")->getRect(), Rect(0, 0, 40, 20));
    ASSERT_TRUE(fc.getSpriteFrameByName("only.png"));
    // The two pointers are compared, so sheet.png and ../Common/sheet.png must end in one shared
    // texture.
    EXPECT_EQ(fc.getSpriteFrameByName("only.png")->getTexture(), fc.getSpriteFrameByName("ok.png")->getTexture())
        << "one texture for one file, however the atlas names it";

    // The second atlas names ok.png too, but the frame is not its own, so removal must go by owner
    // and not by the names listed in the file.
    fc.removeSpriteFramesFromFile("Image/Other/other.plist");
    EXPECT_EQ(fc.getSpriteFrameByName("only.png"), nullptr);
    ASSERT_TRUE(fc.getSpriteFrameByName("ok.png"));
    EXPECT_EQ(fc.getSpriteFrameByName("ok.png")->getRect(), Rect(0, 0, 40, 20));
}

TEST_F(AtlasTest, MissingOrDamagedAtlasIsLoggedOnceAndAddsNothing) {
    struct Case {
        const char* file;
        const char* body;  // null: no file
    };
    // Each row breaks one thing: the file itself, the frames table, or a field of a frame. 1e39 is
    // too large for a float, whose limit is about 3.4e38, and 1e5959 is too large even for a
    // double. A rotated field of 1 is refused because it has to be true or false.
    std::vector<Case> cases = {
        {"missing.plist", nullptr},
        {"notjson.plist", "<plist><dict/></plist>"},
        {"noframes.plist", R"({"texture": "sheet.png"})"},
        {"framesarray.plist", R"({"texture": "sheet.png", "frames": []})"},
        {"nowidth.plist", R"({"texture": "sheet.png", "frames": {"a.png": {"x": 0, "y": 0, "h": 4}}})"},
        {"negative.plist", R"({"texture": "sheet.png", "frames": {"a.png": {"x": 0, "y": 0, "w": -4, "h": 4}}})"},
        {"textw.plist", R"({"texture": "sheet.png", "frames": {"a.png": {"x": 0, "y": 0, "w": "4", "h": 4}}})"},
        {"huge.plist", R"({"texture": "sheet.png", "frames": {"a.png": {"x": 0, "y": 0, "w": 1e39, "h": 4}}})"},
        {"overflow.plist", R"({"texture": "sheet.png", "frames": {"a.png": {"x": 0, "y": 0, "w": 1e5959, "h": 4}}})"},
        {"badrot.plist",
         R"({"texture": "sheet.png", "frames": {"a.png": {"x": 0, "y": 0, "w": 4, "h": 4, "rotated": 1}}})"},
        // One good frame beside a bad one: the damaged file adds neither.
        {"half.plist", R"({"texture": "sheet.png", "frames": {"good.png": {"x": 0, "y": 0, "w": 4, "h": 4},
                           "a.png": {"x": 0, "y": 0, "w": 4}}})"},
    };
    auto& fc = SpriteFrameCache::getInstance();
    for (auto& c : cases) {
        std::string name = std::string("Image/Bad/") + c.file;
        if (c.body) write(name, c.body);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(fc.addSpriteFramesWithFile(name)) << c.file;
        // The second try must fail like the first but say nothing more, which keeps a screen that
        // asks again and again from filling the log.
        EXPECT_FALSE(fc.addSpriteFramesWithFile(name)) << c.file;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.file), std::string::npos) << c.file;
        // The first and the last place of the file name are the same, so it occurs once in the
        // output of both tries.
        EXPECT_EQ(err.find(c.file), err.rfind(c.file)) << "logged once: " << err;
        // The count must stay at zero after every row, so a partly read file leaves nothing
        // behind.
        EXPECT_EQ(fc.getSpriteFrameCount(), 0u) << c.file;
        EXPECT_FALSE(fc.isSpriteFramesWithFileLoaded(name)) << c.file;
    }
    EXPECT_EQ(fc.getSpriteFrameByName("good.png"), nullptr);
}

TEST_F(AtlasTest, AtlasWhoseTextureIsMissingStillGivesFramesThatSpritesShowAsPlaceholders) {
    // The atlas is sound and only its texture is absent, so loading succeeds and the size of the
    // frame is still known.
    write("Image/Lost/lost.plist", R"({"texture": "gone.png", "frames": {"x.png": {"x": 0, "y": 0, "w": 9, "h": 7}}})");
    auto& fc = SpriteFrameCache::getInstance();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(fc.addSpriteFramesWithFile("Image/Lost/lost.plist"));
    testing::internal::GetCapturedStderr();
    auto s = Sprite::createWithSpriteFrameName("x.png");
    EXPECT_TRUE(s->isArtMissing());
    // The name kept is the frame's, not that of the lost texture.
    EXPECT_EQ(s->getResourceName(), "x.png");
    EXPECT_EQ(s->getContentSize(), Size(9, 7)) << "the frame's size is known";
}

using SpriteTest = AtlasTest;

TEST_F(SpriteTest, MissingArtGivesANamedPlaceholderNeverNull) {
    testing::internal::CaptureStderr();
    // One row for each way of making a sprite. The last two are given a null pointer, so there is
    // no name to keep.
    std::vector<std::pair<SpritePtr, std::string>> made = {
        {Sprite::create("Image/none.png"), "Image/none.png"},
        {Sprite::createWithSpriteFrameName("nothere.png"), "nothere.png"},
        {Sprite::createWithTexture(nullptr), ""},
        {Sprite::createWithSpriteFrame(nullptr), ""},
    };
    testing::internal::GetCapturedStderr();
    for (auto& [s, name] : made) {
        ASSERT_TRUE(s) << name;
        EXPECT_TRUE(s->isArtMissing()) << name;
        EXPECT_EQ(s->getResourceName(), name);
        // Nothing is known about the size here, so the fixed placeholder size is used. A frame
        // whose texture alone is lost keeps its own size instead.
        EXPECT_EQ(s->getContentSize(), kMissingArtSize) << name;
        EXPECT_EQ(s->getTexture(), nullptr) << name;
        EXPECT_STREQ(s->kind(), "Sprite");
    }
}

TEST_F(SpriteTest, FramesAndTexturesSetRectRotationAndSize) {
    auto& fc = SpriteFrameCache::getInstance();
    ASSERT_TRUE(fc.addSpriteFramesWithFile("Image/Common/sheet.plist"));

    auto s = Sprite::create("Image/Common/sheet.png");
    EXPECT_FALSE(s->isArtMissing());
    EXPECT_EQ(s->getContentSize(), Size(128, 64));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 128, 64));
    // A sprite made from a whole texture file has no frame until one is set.
    EXPECT_EQ(s->getSpriteFrame(), nullptr);

    // Frame animations switch frames this way.
    SpriteFramePtr turn = fc.getSpriteFrameByName("turn.png");
    // Setting a frame replaces texture, rectangle, rotation and size together. The sprite goes
    // from 128 x 64 to 10 x 30.
    s->setSpriteFrame(turn);
    EXPECT_TRUE(s->isFrameDisplayed(turn));
    EXPECT_TRUE(s->isTextureRectRotated());
    EXPECT_EQ(s->getTextureRect(), Rect(40, 0, 10, 30));
    EXPECT_EQ(s->getContentSize(), Size(10, 30));
    EXPECT_EQ(s->getTexture(), turn->getTexture());

    // A missing name turns it into a placeholder of that name; a good name brings the art back.
    EXPECT_FALSE(s->setSpriteFrame("missing.png"));
    EXPECT_TRUE(s->isArtMissing());
    EXPECT_EQ(s->getResourceName(), "missing.png");
    EXPECT_TRUE(s->setSpriteFrame("ok.png"));
    EXPECT_FALSE(s->isArtMissing());
    // The frame shown before the placeholder was rotated. The flag must follow the new frame, or
    // ok.png would be drawn turned.
    EXPECT_FALSE(s->isTextureRectRotated());
    EXPECT_EQ(s->getContentSize(), Size(40, 20));

    // With a rectangle the sprite shows that part of the file, and its size is the part's, 16 x
    // 12.
    auto part = Sprite::create("Image/Common/sheet.png", Rect(8, 4, 16, 12));
    EXPECT_EQ(part->getTextureRect(), Rect(8, 4, 16, 12));
    EXPECT_EQ(part->getContentSize(), Size(16, 12));
}

TEST_F(SpriteTest, GrayAndFlipAreKeptPerSprite) {
    auto parent = Sprite::create("Image/Common/sheet.png");
    auto child = Sprite::create("Image/Common/sheet.png");
    parent->addChild(child);
    parent->setGray(true);
    parent->setFlippedX(true);
    EXPECT_TRUE(parent->isGray());
    // Gray is not handed down to children, so a child has to be set by itself.
    EXPECT_FALSE(child->isGray()) << "gray drawing belongs to the sprite alone";
    EXPECT_TRUE(parent->isFlippedX());
    EXPECT_FALSE(parent->isFlippedY());
    // The typed empty pointer picks the overload that takes a frame, not the one that takes a
    // name.
    parent->setSpriteFrame(SpriteFramePtr{});
    EXPECT_TRUE(parent->isGray()) << "survives a change of art";
    parent->setGray(false);
    EXPECT_FALSE(parent->isGray());
}

TEST_F(SpriteTest, NineSliceInsetsAndPreferredSize) {
    auto& fc = SpriteFrameCache::getInstance();
    ASSERT_TRUE(fc.addSpriteFramesWithFile("Image/Common/sheet.plist"));

    auto third = Scale9Sprite::createWithSpriteFrameName("ok.png");
    EXPECT_EQ(third->getOriginalSize(), Size(40, 20));
    EXPECT_EQ(third->getPreferredSize(), Size(40, 20));
    // Without a centre rectangle each inset is a third of the source: 40 / 3 across and 20 / 3 up
    // and down.
    EXPECT_FLOAT_EQ(third->getInsetLeft(), 40.f / 3);
    EXPECT_FLOAT_EQ(third->getInsetBottom(), 20.f / 3);

    // The rectangle is the stretched centre, measured from the top left of the 40 x 20 source.
    // What is left around it gives the insets: left 10, top 4, right 40 - 10 - 15 = 15, bottom 20
    // - 4 - 10 = 6.
    auto s = Scale9Sprite::createWithSpriteFrameName("ok.png", Rect(10, 4, 15, 10));
    EXPECT_FLOAT_EQ(s->getInsetLeft(), 10);
    EXPECT_FLOAT_EQ(s->getInsetTop(), 4);
    EXPECT_FLOAT_EQ(s->getInsetRight(), 15);
    EXPECT_FLOAT_EQ(s->getInsetBottom(), 6);
    s->setPreferredSize({200, 50});
    EXPECT_EQ(s->getContentSize(), Size(200, 50));
    // The new frame is 10 x 30 and rotated. It changes the art and the flag, but not the size that
    // was asked for.
    s->setSpriteFrame(fc.getSpriteFrameByName("turn.png"));
    EXPECT_EQ(s->getContentSize(), Size(200, 50)) << "a chosen size outlives a change of art";
    EXPECT_TRUE(s->isTextureRectRotated());

    // Insets wider than the source are clamped so the slices never overlap.
    auto wide = Scale9Sprite::createWithSpriteFrameName("ok.png", Rect(30, 0, 30, 20));
    EXPECT_FLOAT_EQ(wide->getInsetLeft(), 30);
    // The centre would end at 30 + 30 = 60 in a source 40 wide. That leaves -20 for the right
    // inset, which becomes 0.
    EXPECT_FLOAT_EQ(wide->getInsetRight(), 0);

    testing::internal::CaptureStderr();
    auto missing = Scale9Sprite::create("Image/none.png", Rect(1, 1, 1, 1));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(missing->isArtMissing());
    EXPECT_EQ(missing->getResourceName(), "Image/none.png");
    // The given rectangle has no say in the size when the art is missing.
    EXPECT_EQ(missing->getContentSize(), kMissingArtSize);
}

}  // namespace
