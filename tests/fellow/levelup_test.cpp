// Levelling a hero with experience books on the level-up tab: the press and the hold feed books one by
// one on every 11th frame, the batch goes as one request, a refusal puts hero and bag back, and the
// slots read their item and experience from one row.
#include <gtest/gtest.h>

#include "fellow/fixture.h"
#include "game/mgr/attrManager.h"

namespace {

constexpr int kSlot1 = fellowLayer::kExpSlotBase;

class LevelUpTest : public FellowTest {};

TEST_F(LevelUpTest, HoldingASlotFeedsOneBookAtThePressAndOnEveryEleventhFrame) {
    struct Case {
        const char* name;
        int books;
        int accountLevel, heroLevel;
        std::int64_t heroExp;
        int holdFrames;
        int used;           // books taken out of the bag
        int sentWhileHeld;  // use_num of the request sent before the release, 0 for none
        int sentAtRelease;  // use_num of the request sent by the release, 0 for none
        const char* toast;
    };
    const Case cases[] = {
        {"three books run out at the 33rd frame", 3, 30, 1, 0, 40, 3, 3, 0, fellowView::kNoExpItemToast},
        {"released after two steps", 9, 30, 1, 0, 25, 3, 0, 3, nullptr},
        {"at the cap the press takes nothing", 5, 5, 5, 100, 30, 0, 0, 0, fellowView::kHeroCapToast},
        {"the last book fills the bar, then the cap", 5, 12, 12, 400, 30, 1, 0, 1, fellowView::kHeroCapToast},
        {"no book in the bag", 0, 30, 1, 0, 20, 0, 0, 0, fellowView::kNoExpItemToast},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player::release();
        bagMgr::reload();
        smgr::closeAllUILayer();
        settleAll();
        int before = sentCount("120003");
        player::setLevel(c.accountLevel);
        auto hero = ownHero(101, 1, c.heroLevel, 1);
        hero->exp = c.heroExp;
        if (c.books)
            bagOf(nlohmann::json::array({{7, 1001, c.books}}));
        else
            bagOf(nlohmann::json::array({{7, 1002, 1}}));
        auto screen = openHeroes(1, fellowLayer::kLevelUpTab);
        ASSERT_TRUE(screen);
        press(kSlot1);
        step(c.holdFrames);
        EXPECT_EQ(sentCount("120003") - before, c.sentWhileHeld ? 1 : 0);
        if (c.sentWhileHeld) {
            EXPECT_EQ(lastBody("120003")["use_num"], c.sentWhileHeld);
        }
        release(kSlot1);
        EXPECT_EQ(sentCount("120003") - before, (c.sentWhileHeld || c.sentAtRelease) ? 1 : 0) << "one request per hold";
        if (c.sentAtRelease) {
            auto body = lastBody("120003");
            EXPECT_EQ(body["use_num"], c.sentAtRelease);
            EXPECT_EQ(body["item_id"], 1001);
            EXPECT_EQ(body["item_pos"], 7);
            EXPECT_EQ(body["career_id"], 101);
        }
        EXPECT_EQ(bagCount(1001), c.books - c.used);
        if (c.toast) {
            EXPECT_TRUE(toastShows(c.toast));
        }
        EXPECT_FALSE(screen->repeating());
        EXPECT_EQ(label(212), std::to_string(hero->level));
    }
}

TEST_F(LevelUpTest, AnAcceptedBatchRefreshesTheFightValueOnlyWhenALevelWasGained) {
    auto hero = ownHero(101, 1, 9, 1);
    hero->exp = 250;  // level 9, 18 short of level 10
    bagOf(nlohmann::json::array({{3, 1002, 5}}));
    auto screen = openHeroes(1, fellowLayer::kLevelUpTab);
    std::string before = label(55);
    press(kSlot1 + 1);  // 300 experience: 550 is level 14
    release(kSlot1 + 1);
    EXPECT_EQ(hero->level, 14) << "levels show before the reply";
    EXPECT_EQ(label(212), "14");
    EXPECT_EQ(label(55), before) << "the fight value waits for the server";
    ASSERT_TRUE(answer("120003", {{"result", 0}}));
    EXPECT_FALSE(spinner());
    EXPECT_EQ(label(55), std::to_string(attrMgr::getFightValueByFellow(hero)));
    EXPECT_NE(label(55), before);
}

TEST_F(LevelUpTest, ARefusedBatchPutsHeroAndBagBackAsTheServerHasThem) {
    auto hero = ownHero(101, 1, 1, 1);
    bagOf(nlohmann::json::array({{4, 1001, 2}}));
    auto screen = openHeroes(1, fellowLayer::kLevelUpTab);
    press(kSlot1);
    step(12);
    release(kSlot1);
    ASSERT_EQ(bagCount(1001), 0) << "both books were used on the client";
    ASSERT_GT(hero->level, 1);
    EXPECT_FALSE(bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 1001)) << "an entry at 0 leaves the bag";
    ASSERT_TRUE(answer("120003", {{"result", 200}}));
    EXPECT_EQ(hero->level, 1);
    EXPECT_EQ(hero->getExp(), 0);
    EXPECT_EQ(bagCount(1001), 2);
    EXPECT_EQ(bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 1001)->getItemBaseInfo().itemPos, 4);
    EXPECT_EQ(label(212), "1");
    EXPECT_EQ(label(53), "1");
    EXPECT_TRUE(toastShows(smgr::errorText(200)));
    EXPECT_FALSE(spinner());
}

TEST_F(LevelUpTest, ASlotShowsAndUsesTheItemOfItsOwnExperienceRow) {
    // Row 1 of the experience items names the second book: the slot shows it, takes it and gives its
    // experience, whatever the item table's first book is.
    overrideTable(DB_item_exp::module(), "DB_item_exp", [](nlohmann::json& doc) { doc["rows"][0] = {1, 1002, 300}; });
    auto hero = ownHero(101, 1, 1, 1);
    bagOf(nlohmann::json::array({{1, 1001, 5}, {2, 1002, 4}}));
    openHeroes(1, fellowLayer::kLevelUpTab);
    auto count = host::ui::seekWidgetByName(widget(g_common_ui_fellow, kSlot1), "count");
    EXPECT_EQ(testsupport::Harness::textOf(count.get()), "4");
    press(kSlot1);
    release(kSlot1);
    EXPECT_EQ(hero->getExp(), 300);
    EXPECT_EQ(bagCount(1002), 3);
    EXPECT_EQ(bagCount(1001), 5);
    EXPECT_EQ(lastBody("120003")["item_id"], 1002);
}

TEST_F(LevelUpTest, TheSlotsTakeNoTouchOnAnotherTab) {
    ownHero(101, 1, 1, 1);
    bagOf(nlohmann::json::array({{1, 1001, 5}}));
    openHeroes(1, fellowLayer::kLevelUpTab);
    press(fellowLayer::kSkillTab);
    h.touchEnded(centre(fellowLayer::kSkillTab));
    auto slot = widget(g_common_ui_fellow, kSlot1);
    ASSERT_TRUE(slot);
    h.touchBegan(slot->getWorldCenter());
    h.touchEnded(slot->getWorldCenter());
    EXPECT_EQ(bagCount(1001), 5);
    EXPECT_EQ(sentCount("120003"), 0);
}

TEST_F(LevelUpTest, ClosingTheScreenWhileHoldingStopsTheTimerAndSendsTheBatch) {
    auto hero = ownHero(101, 1, 1, 1);
    bagOf(nlohmann::json::array({{1, 1001, 10}}));
    openHeroes(1, fellowLayer::kLevelUpTab);
    press(kSlot1);
    step(12);
    smgr::closeAllUILayer();
    step(1);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_fellow));
    step(40);
    EXPECT_EQ(bagCount(1001), 8) << "no book is fed after the screen has gone";
    EXPECT_EQ(lastBody("120003")["use_num"], 2) << "what the client applied is sent";
    // The late reply settles the model and touches no screen.
    ASSERT_TRUE(answer("120003", {{"result", 200}}));
    EXPECT_EQ(bagCount(1001), 10);
    EXPECT_EQ(hero->getExp(), 0);
}

}  // namespace
