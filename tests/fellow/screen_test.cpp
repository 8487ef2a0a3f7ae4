// The hero screen's frame: what an opening selects, tab switching, selecting a hero, what the header
// and the detail tab show, the equipment button, the tutorial steps that must not hang, and the hero
// list and bag asked again by their screens after a failed load.
#include <gtest/gtest.h>

#include "fellow/fixture.h"
#include "game/define/bagDefine.h"
#include "game/mgr/attrManager.h"
#include "game/mgr/fateManager.h"
#include "game/mgr/guideManager.h"
#include "native/wire/transport.h"

namespace {

// Drives the hero screen through the fixture: a test gives the player heroes, opens the screen,
// presses widgets by tag or calls the tutorial callback, then reads back visibility, labels and
// the guide id. Layers, player data and the guide id are state shared by the whole process, so a
// test that opens the screen more than once closes every UI layer and steps a frame in between.
// Replies are handed in by the test itself, which lets it choose failures and their order.
class HeroScreenTest : public FellowTest {};

TEST_F(HeroScreenTest, OpeningSelectsTheGivenHeroAndTab) {
    ownHero(101, 1, 5, 1);
    ownHero(102, 1, 5, 1);
    struct Case {
        int index, tab;
        int selected, shownPanel;  // 0: none
    };
    const Case cases[] = {
        {0, 0, 1, 71},                         // no arguments: hero 1, detail
        {1, fellowLayer::kLevelUpTab, 1, 75},  // the bag's experience item
        {2, fellowLayer::kFateTab, 2, 76},
        {5, 0, 0, 0},  // beyond the list: nothing selected
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // The screen of the row before has to be gone first, so that each row is judged on a fresh
        // opening with its own index and tab.
        smgr::closeAllUILayer();
        step(1);
        auto screen = openHeroes(c.index, c.tab);
        ASSERT_TRUE(screen);
        // At most one of the six panels may show. For the fate tab 76 must be visible and 71 to 75
        // hidden; with shownPanel 0 no number matches, so all six must be hidden.
        for (int panel = 71; panel <= 76; ++panel)
            EXPECT_EQ(widget(g_common_ui_fellow, panel)->isVisible(), panel == c.shownPanel) << panel;
        // The row with index 5 on a list of two has no hero whose id could be compared, so only
        // its hidden panels are checked.
        if (c.selected) {
            EXPECT_EQ(screen->selectedHero()->fellowId, player::getFellowByIndex(c.selected)->fellowId);
        }
    }
}

// The hero list and the bag lost on the way into the main scene: their screens, opened later, ask for
// them again and show them when they come.
TEST_F(HeroScreenTest, AHeroListAndABagLostOnTheWayInAreAskedAgainAndShownByTheirScreens) {
    player::processCharacterBaseInfo(nlohmann::json{{"result", 0}, {"data", {{"char_level", 30}}}}.dump());
    smgr::removeLoadingLayer();  // the main scene is not needed here
    // The two loads fail in different ways, the bag in the transport and the hero list by a
    // refusal code, and both must leave the screens free to ask again.
    ASSERT_TRUE(answerText(g_C2G_REQ_GET_BAG_INFO, wire::transportFailure("refused")));
    ASSERT_TRUE(answerText(g_C2G_REQ_GET_FELLOW_LIST, R"({"result":999})"));
    smgr::removeLayerByTag(g_common_ui_popbar);

    auto heroes = openHeroes();
    ASSERT_TRUE(heroes);
    EXPECT_FALSE(heroes->selectedHero()) << "nothing to show yet";
    // The reply comes while the screen is already open and nothing reopens it, so the screen
    // itself has to select hero 1 and build its tiles.
    ASSERT_TRUE(answer(
        g_C2G_REQ_GET_FELLOW_LIST,
        {{"result", 0}, {"career_list", nlohmann::json::parse("[[101,1,0,5,1,[],[],0],[102,2,0,6,1,[],[],0]]")}}));
    ASSERT_TRUE(heroes->selectedHero());
    EXPECT_EQ(heroes->selectedHero(), player::getFellowByIndex(1));
    auto second = widget(g_common_ui_fellow, fellowLayer::kTileBase + 2);
    EXPECT_TRUE(second && second->isVisible()) << "a tile for each hero";
    // One request from the way in and one from the screen; a third would mean that the screen asks
    // more than once.
    EXPECT_EQ(sentCount(g_C2G_REQ_GET_FELLOW_LIST), 2);

    smgr::closeAllUILayer();
    step(1);
    smgr::openScreen(g_common_ui_bag);
    step(1);
    ASSERT_TRUE(answer(g_C2G_REQ_GET_BAG_INFO, {{"result", 0}, {"item_list", nlohmann::json::array({{1, 1001, 5}})}}));
    // The tag is the base plus 1001, the second number of the item row, so the tile is found by
    // its item and not by its place in the grid.
    auto tile = widget(g_common_ui_bag, g_bagGrid_touch_base_tag + 1001);
    EXPECT_TRUE(tile && tile->isVisible()) << "the bag shows what came";
    EXPECT_EQ(sentCount(g_C2G_REQ_GET_BAG_INFO), 2);
}

TEST_F(HeroScreenTest, TabsSwitchOnPressAndTheLockedEvolutionTabRefuses) {
    ownHero(101, 1, 5, 1);
    player::setLevel(9);  // evolution opens at 10
    auto screen = openHeroes();
    // Press and release are both sent, so the refusal is checked over a complete tap.
    press(fellowLayer::kEvolutionTab);
    release(fellowLayer::kEvolutionTab);
    EXPECT_EQ(screen->currentTab(), fellowLayer::kDetailTab);
    EXPECT_TRUE(toastShows("10级解锁"));
    press(fellowLayer::kStarUpTab);
    EXPECT_EQ(screen->currentTab(), fellowLayer::kStarUpTab) << "a tab switches on the press";
    release(fellowLayer::kStarUpTab);
    EXPECT_TRUE(widget(g_common_ui_fellow, 73)->isVisible());
    EXPECT_FALSE(widget(g_common_ui_fellow, 71)->isVisible());
    EXPECT_TRUE(widget(g_common_ui_fellow, 45)->isVisible()) << "the selected caption of the star-up tab";
    EXPECT_FALSE(widget(g_common_ui_fellow, 44)->isVisible());
}

TEST_F(HeroScreenTest, TheHeaderAndTheDetailTabShowTheModelsNumbers) {
    // The two heroes differ in level, 12 and 7, so a label left over from the first one fails the
    // second check.
    auto a = ownHero(101, 2, 12, 3);
    auto b = ownHero(105, 1, 7, 1, {{1, 1}}, false);
    auto screen = openHeroes();
    auto check = [&](const FellowPtr& hero) {
        // The encourage list is set up before the fight value is asked for, so the expected number
        // is taken from a hero in that state.
        fateMgr::initEncourageListOfFellow(hero);
        int fight = attrMgr::getFightValueByFellow(hero);
        EXPECT_EQ(label(55), std::to_string(fight));
        EXPECT_EQ(label(53), std::to_string(hero->level));
        EXPECT_EQ(label(22), std::to_string(hero->level));
        // Labels 24 to 30 show the seven base attributes cut to whole numbers, not rounded: 12.9
        // would read 12.
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(label(24 + k), std::to_string(std::int64_t(hero->baseAttr[std::size_t(k)]))) << k;
    };
    check(a);
    // The index is looked up because the list's order is not assumed. It must be above 1, or the
    // tap would land on the hero already selected and prove nothing.
    int index = player::getFellowIndexByFellowId(105);
    ASSERT_GT(index, 1);
    tapWidget(fellowLayer::kTileBase + index);
    EXPECT_EQ(screen->fellowIndex(), index);
    check(b);
}

TEST_F(HeroScreenTest, TheEquipmentButtonPutsTheEquipmentScreenInItsPlace) {
    ownHero(101, 1, 5, 1);
    openHeroes();
    tapWidget(fellowLayer::kEquipButton);
    step(1);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_equip));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_fellow));
    // Calling back() on an empty list is undefined, so the test stops here if no screen is listed.
    ASSERT_FALSE(smgr::getUIList().empty());
    EXPECT_EQ(smgr::getUIList().back().layerId, int(g_common_ui_equip));
    for (const auto& e : smgr::getUIList())
        EXPECT_NE(e.layerId, int(g_common_ui_fellow)) << "back does not return here";
}

TEST_F(HeroScreenTest, TheSkillTutorialStepsEndWhenTheirTapsCanNoLongerCount) {
    struct Case {
        const char* name;
        int step;
        int heroLevel;
        std::vector<fellow::SkillRow> skills;
        bool switched;  // the step before it ran in this process (81 or 101)
        int taps;       // taps until the step moves on
    };
    // In the first row the skill goes from 3 to 4 to 5, the hero's level, so two taps end the
    // step. In the other rows a single tap has to be enough, even where it can raise nothing.
    const Case cases[] = {
        {"two levels short: two taps", 83, 5, {{1, 3}, {2, 1}}, true, 2},
        {"the skill at the hero's level", 83, 5, {{1, 5}, {2, 1}}, true, 1},
        {"the switch never ran", 83, 5, {{1, 3}, {2, 1}}, false, 1},
        {"no skill at position 2", 103, 5, {{1, 3}}, true, 1},
        {"position 2 one short", 103, 5, {{1, 3}, {2, 4}}, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player::release();
        smgr::closeAllUILayer();
        smgr::removeGuideLayer();
        settleAll();
        step(1);
        fellowView::guideTaps() = {};
        player::setLevel(30);
        player::getPlayerData().virtual_coin = 100000;
        auto hero = ownHero(101, 1, c.heroLevel, 1, c.skills);
        // A switched row starts two steps early: 81 leads over 82 to 83, and 101 over 102 to 103.
        // Otherwise the step is entered directly, with no tap target set by the switch.
        guideMgr::setCurGuideId(c.switched ? c.step - 2 : c.step);
        auto screen = openHeroes();
        if (c.switched) {
            screen->guideCallback();  // switch to the skills tab, set the tap target
            screen->guideCallback();  // 82 / 102
        }
        ASSERT_EQ(guideMgr::getCurGuideId(), c.step);
        int taps = 0;
        // The limit of ten turns a step that never ends into a wrong tap count instead of a
        // hanging test.
        while (guideMgr::getCurGuideId() == c.step && taps < 10) {
            screen->guideCallback();
            ++taps;
            // The reply repeats the level and banknotes the client already holds, so it settles
            // the batch without changing them. A missing skill gives level 0. The result of answer
            // is not asserted, since a tap that raises nothing may have sent no request.
            auto* skill = hero->getSkillDataByPos(c.step == 83 ? 1 : 2);
            answer("120006",
                   {{"result", 0},
                    {"data", {{"skill_level", skill ? skill->level : 0}, {"money_left", player::getCoin()}}}});
        }
        EXPECT_EQ(taps, c.taps);
        EXPECT_EQ(guideMgr::getCurGuideId(), c.step + 1);
    }
}

TEST_F(HeroScreenTest, TheIntroductionRunsOncePerCharacter) {
    ownHero(101, 1, 5, 1);
    netmgr::getCurUserInfo().character_ID = 20002;
    guideMgr::setCurGuideId(0);
    openHeroes();
    EXPECT_EQ(guideMgr::getCurGuideId(), 310);
    // The mark is stored under the character's id as soon as the introduction starts, not when it
    // ends.
    EXPECT_EQ(tool::readCookie("20002", fellowLayer::kGuideCookie).value_or(""), "1");
    layer<fellowLayer>(g_common_ui_fellow)->guideCallback();
    EXPECT_EQ(guideMgr::getCurGuideId(), 311);
    smgr::closeAllUILayer();
    step(1);
    // Back to 0, so that a second start would show as 310 instead of hiding behind the 311 left by
    // the first visit.
    guideMgr::setCurGuideId(0);
    openHeroes();
    EXPECT_EQ(guideMgr::getCurGuideId(), 0) << "the second visit starts nothing";
}

TEST_F(HeroScreenTest, ClosingTheScreenTakesItsTutorialOverlayAlong) {
    ownHero(101, 1, 5, 1);
    guideMgr::setCurGuideId(81);
    openHeroes();
    // Without an overlay here the last check would pass without testing anything.
    ASSERT_TRUE(smgr::checkGuiderLayerExist());
    smgr::closeAllUILayer();
    step(1);
    EXPECT_FALSE(smgr::checkGuiderLayerExist()) << "no overlay over the screen below, aimed at widgets that have gone";
}

}  // namespace
