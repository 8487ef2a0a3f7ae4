// The duel simulator's screen: typed boxes run the duels and write their cookies on the button; a box
// that holds no number writes nothing and says so; the duel entry makes it the first scene's only layer.
#include <gtest/gtest.h>

#include "game/common/cookie.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/TestFightUI/testFightLayer.h"
#include "host/ui/TextInput.h"
#include "support/GameHarness.h"

namespace {

class DuelScreenTest : public testsupport::GameTest {
protected:
    std::shared_ptr<testFightLayer> screen;
    void SetUp() override {
        GameTest::SetUp();
        smgr::enterTestFight();
        h.step();
        auto& children = smgr::getCurScenePtr()->getChildren();
        ASSERT_EQ(children.size(), 1u);
        screen = std::dynamic_pointer_cast<testFightLayer>(children.front());
        ASSERT_TRUE(screen);
    }
    void TearDown() override {
        smgr::reset();
        GameTest::TearDown();
    }
    // Types into a box as the player does: a tap, the text, the end of the typing.
    void type(int tag, const std::string& text) {
        ASSERT_TRUE(h.tap(tag));
        host::ui::insertTextInput(text + "\n");
    }
};

TEST_F(DuelScreenTest, TypedNumbersRunTheDuelsAndTheButtonWritesTheirCookies) {
    const char* numbers[] = {"1000", "500", "0", "",  "100", "0",    "0",    "300", "0",
                             "100",  "",    "0", "0", "0",   "0.01", "0.01", "2"};
    for (int tag = 1; tag <= testFightLayer::kBoxCount; ++tag)
        if (*numbers[tag - 1]) type(tag, numbers[tag - 1]);
    EXPECT_EQ(screen->boxTexts()[16], "2");
    ASSERT_TRUE(h.tap(testFightLayer::kFightTag));
    EXPECT_EQ(tool::readCookie("战斗统计", "胜利次数:").value_or(""), "左边胜利:2..右边胜利:0");
    EXPECT_TRUE(tool::readCookie("第2次战斗:", "左边胜利"));
}

TEST_F(DuelScreenTest, ABoxWithoutANumberWritesNothingAndSaysSo) {
    type(1, "abc");
    ASSERT_TRUE(h.tap(testFightLayer::kFightTag));
    EXPECT_TRUE(toastShows(testFightLayer::kRefusedText));
    EXPECT_FALSE(tool::readCookie("战斗统计", "胜利次数:"));
    // Seventeen boxes: fourteen in labelled rows, the three factors without labels.
    for (int tag = 1; tag <= testFightLayer::kBoxCount; ++tag) {
        ASSERT_TRUE(screen->box(tag)) << tag;
        EXPECT_EQ(screen->box(tag)->getPlaceHolder(), "0");
        EXPECT_EQ(h.textOf(testFightLayer::kLabelBase + tag).empty(), tag > 14) << tag;
    }
    EXPECT_EQ(h.textOf(testFightLayer::kLabelBase + 1), "生命：");
    EXPECT_EQ(h.textOf(testFightLayer::kLabelBase + 14), "暴击：");
}

}  // namespace
