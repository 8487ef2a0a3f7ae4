// Evolution and star-up on their tabs: the checks in the order the player is told, the request, and
// what an accepted reply changes; a refusal changes nothing. The fight value before a step travels with
// its request.
#include <gtest/gtest.h>

#include "fellow/fixture.h"
#include "game/mgr/attrManager.h"
#include "game/ui/PlaceholderLayer.h"
#include "game/ui/PopEffect/StarUpPopLayer.h"

namespace {

class DevelopTest : public FellowTest {};

// The checks run top grade, then level, then materials. The row at level 24 is short of materials
// too, yet only the level is reported.
TEST_F(DevelopTest, EvolutionChecksComeInTheirOrder) {
    struct Case {
        const char* name;
        int evo, level;
        nlohmann::json bag;
        std::string toast;  // empty: the request goes
    };
    const Case cases[] = {
        {"the top grade", 15, 80, nlohmann::json::array({{1, 1013, 99}}), fellowView::kEvoTopToast},
        {"below the level, materials short too", 4, 24, nlohmann::json::array({{1, 1010, 1}}),
         fellowView::evoLevelToast(25)},
        {"a material short", 4, 25, nlohmann::json::array({{1, 1010, 6}, {2, 1011, 4}}), fellowView::kEvoMaterialToast},
        {"a material missing", 4, 25, nlohmann::json::array({{1, 1010, 6}}), fellowView::kEvoMaterialToast},
        {"everything there", 4, 25, nlohmann::json::array({{12, 1010, 6}, {13, 1011, 5}}), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Heroes and bag outlive a single row, so both are cleared; otherwise a row would start
        // with the hero and materials of the one before.
        player::release();
        bagMgr::reload();
        auto hero = ownHero(101, 1, c.level, c.evo);
        bagOf(c.bag);
        // The check returns either the toast to show or the request to send, so each branch first
        // asserts which of the two it holds before reading it.
        auto check = fellowView::checkEvolution(hero);
        if (c.toast.empty()) {
            ASSERT_TRUE(std::holds_alternative<fellowView::EvolutionAsk>(check));
            // Each material is written as bag position, item id and count, joined by a bar. The
            // count is what the step costs.
            EXPECT_EQ(std::get<fellowView::EvolutionAsk>(check).itemUse, "12,1010,6|13,1011,5");
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(check));
            EXPECT_EQ(std::get<std::string>(check), c.toast);
        }
    }
}

// Unlike the experience books, which the client uses up at once, evolution waits for the server:
// hero and bag change only when the reply says 0.
TEST_F(DevelopTest, AnAcceptedEvolutionTakesTheMaterialsUnlocksTheSkillAndCelebrates) {
    // The hero starts with skills at positions 1 and 2 only, so a skill found at position 3
    // afterwards can only come from the new grade.
    auto hero = ownHero(101, 1, 25, 4, {{1, 5}, {2, 3}});
    bagOf(nlohmann::json::array({{12, 1010, 8}, {13, 1011, 5}}));
    openHeroes(1, fellowLayer::kEvolutionTab);
    ASSERT_EQ(label(114), "lv25");
    auto slot = widget(g_common_ui_fellow, 100);
    EXPECT_EQ(testsupport::Harness::textOf(host::ui::seekWidgetByName(slot, "count").get()), "8/6");
    // The value has to be read before the tap, because the reply changes this same hero object and
    // the old value could not be worked out from it later.
    int before = attrMgr::getFightValueByFellow(hero);
    tapWidget(fellowLayer::kEvolveButton);
    EXPECT_EQ(lastBody("120005")["item_use"], "12,1010,6|13,1011,5");
    EXPECT_EQ(hero->evoLevel, 4) << "nothing changes before the reply";
    ASSERT_TRUE(answer("120005", {{"result", 0}}));
    EXPECT_EQ(hero->evoLevel, 5);
    // The step costs 6 and 5, so 8 - 6 leaves 2 of the first material and none of the second.
    EXPECT_EQ(bagCount(1010), 2);
    EXPECT_EQ(bagCount(1011), 0);
    ASSERT_TRUE(hero->getSkillDataByPos(3));
    EXPECT_EQ(hero->getSkillDataByPos(3)->level, 1);
    auto pop = layer<starUpPopLayer>(g_common_ui_starUp);
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->getMode(), 2);
    EXPECT_EQ(pop->getSkillId(), 10003);
    int after = attrMgr::getFightValueByFellow(hero);
    EXPECT_GT(after, before);
    EXPECT_EQ(label(55), std::to_string(after));
    EXPECT_EQ(label(114), "lv30") << "the tab shows the next grade";
}

// The bag holds exactly the cost, so the check passes and the request really goes out. It is the
// non-zero result that must leave grade, materials and skills alone while still removing the
// spinner.
TEST_F(DevelopTest, ARefusedEvolutionChangesNothing) {
    auto hero = ownHero(101, 1, 25, 4);
    bagOf(nlohmann::json::array({{12, 1010, 6}, {13, 1011, 5}}));
    openHeroes(1, fellowLayer::kEvolutionTab);
    tapWidget(fellowLayer::kEvolveButton);
    ASSERT_TRUE(answer("120005", {{"result", 200}}));
    EXPECT_EQ(hero->evoLevel, 4);
    EXPECT_EQ(bagCount(1010), 6);
    EXPECT_FALSE(hero->getSkillDataByPos(3));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_starUp));
    EXPECT_FALSE(spinner());
}

TEST_F(DevelopTest, StarUpChecksAndTheStonesItTakes) {
    struct Case {
        const char* name;
        int star;
        std::int64_t stones;  // of the hero's own stone; -1 for none in the bag
        std::string toast;
    };
    // The top star is refused even with 500 stones, so that check comes before the stones. Having
    // no stone and having too few give different toasts, and 50 against a cost of 50 is enough.
    const Case cases[] = {
        {"the top star", 5, 500, fellowView::kStarTopToast},
        {"no stone in the bag", 2, -1, fellowView::kNoStoneToast},
        {"one stone short", 2, 49, fellowView::kFewStonesToast},
        {"exactly enough", 2, 50, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player::release();
        bagMgr::reload();
        auto hero = ownHero(101, c.star, 10, 1);
        // For the row without stones the bag still holds another item, so the toast depends on the
        // missing stone and not on an empty bag.
        bagOf(c.stones < 0 ? nlohmann::json::array({{1, 1001, 1}}) : nlohmann::json::array({{9, 101, c.stones}}));
        auto check = fellowView::checkStarUp(hero);
        if (c.toast.empty()) {
            ASSERT_TRUE(std::holds_alternative<fellowView::StarUpAsk>(check));
            EXPECT_EQ(std::get<fellowView::StarUpAsk>(check).count, 50);
        } else {
            ASSERT_TRUE(std::holds_alternative<std::string>(check));
            EXPECT_EQ(std::get<std::string>(check), c.toast);
        }
    }
}

// With 49 of 50 stones the button is refused on the client: the toast shows and no request leaves.
TEST_F(DevelopTest, TheStarUpTabShowsTheNextStarsGainsAndItsStones) {
    auto hero = ownHero(101, 2, 10, 1);  // attack factor 1.175
    bagOf(nlohmann::json::array({{9, 101, 49}}));
    openHeroes(1, fellowLayer::kStarUpTab);
    EXPECT_EQ(label(342), "191");
    auto slot = widget(g_common_ui_fellow, fellowLayer::kStoneSlot);
    EXPECT_EQ(testsupport::Harness::textOf(host::ui::seekWidgetByName(slot, "count").get()), "49/50");
    tapWidget(fellowLayer::kStarUpButton);
    EXPECT_TRUE(toastShows(fellowView::kFewStonesToast));
    EXPECT_EQ(sentCount("120004"), 0);
    // Tags 320 to 324 are the lit stars and 310 to 314 the unlit ones. At star 2 the tab shows 320
    // and 321 lit and 312 to 314 unlit, so exactly one of each pair is visible.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(widget(g_common_ui_fellow, 319 + i)->isVisible(), i <= 2) << i;
        EXPECT_EQ(widget(g_common_ui_fellow, 309 + i)->isVisible(), i > 2) << i;
    }
    (void)hero;
}

TEST_F(DevelopTest, TheValueBeforeAStarUpTravelsWithItsRequest) {
    auto hero = ownHero(101, 2, 10, 1);
    bagOf(nlohmann::json::array({{9, 101, 50}}));
    int before = attrMgr::getFightValueByFellow(hero);
    auto ask = std::get<fellowView::StarUpAsk>(fellowView::checkStarUp(hero));
    EXPECT_EQ(ask.fightBefore, before);
    // The callback writes here by reference, so this variable has to outlive the reply. Being
    // optional, it also shows whether the callback ran at all.
    std::optional<fellowView::StepDone> done;
    auto owner = std::make_shared<int>(0);
    fellowView::sendStarUp(hero, ask, owner, [&](const fellowView::StepDone& d) { done = d; });
    // The fight value is calculated again while the request is out. The result must still report
    // the value stored in the ask, not one picked up when the reply arrives.
    attrMgr::getFightValueByFellow(player::getFellowByFellowId(101));  // other work between request and reply
    EXPECT_EQ(lastBody("120004")["use_num"], 50);
    ASSERT_TRUE(answer("120004", {{"result", 0}}));
    ASSERT_TRUE(done);
    EXPECT_EQ(done->fightBefore, before);
    EXPECT_EQ(done->fightAfter, attrMgr::getFightValueByFellow(hero));
    EXPECT_EQ(hero->starLevel, 3);
    // Spending 50 of 50 removes the entry itself, so the lookup finds nothing instead of an entry
    // with count 0.
    EXPECT_FALSE(bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 101)) << "all 50 stones spent";
    ASSERT_TRUE(done->gains);
    EXPECT_EQ((*done->gains)[1][1], 191) << "the attack gain of the star";
}

// The request belongs to the account, not to the screen. The server has accepted the step, so the
// star and the 50 stones must be booked even with no layer left to show them, or the client would
// disagree with the server.
TEST_F(DevelopTest, AStepAcceptedAfterTheScreenHasGoneChangesTheModelOnly) {
    auto hero = ownHero(101, 2, 10, 1);
    bagOf(nlohmann::json::array({{9, 101, 60}}));
    openHeroes(1, fellowLayer::kStarUpTab);
    tapWidget(fellowLayer::kStarUpButton);
    smgr::closeAllUILayer();
    // One frame is run so the closing is finished before the reply arrives.
    step(1);
    ASSERT_TRUE(answer("120004", {{"result", 0}}));
    EXPECT_EQ(hero->starLevel, 3);
    EXPECT_EQ(bagCount(101), 10);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_starUp)) << "no pop-up without its screen";
}

}  // namespace
