// The fate tab: each rule of the hero's career with its partners as the lineup stands now, also for a
// hero outside the battle list; the attributes the screen shows take the bonuses of that moment.
#include <gtest/gtest.h>

#include "fellow/fixture.h"
#include "game/mgr/attrManager.h"
#include "game/mgr/fateManager.h"
#include "game/ui/Fellow/FateCard.h"

namespace {

class FateTest : public FellowTest {};

TEST_F(FateTest, EachRuleReadsItsPartnersInTheLineupNow) {
    ownHero(101, 1, 5, 1, {{1, 1}}, false);
    ownHero(121, 1, 5, 1, {{1, 1}}, true);  // one of the two partners of 众志一
    ownHero(103, 1, 5, 1, {{1, 1}}, false);
    player::insertToEncourageIdList(105);  // a cheer partner counts as standing in the lineup
    auto lines = fellowView::fateLines(101);
    ASSERT_EQ(lines.size(), 5u);
    struct Want {
        const char* name;
        bool active;
        std::vector<bool> partnersIn;
        const char* bonus;
    };
    const Want want[] = {
        {"同袍一", false, {false}, "生命+10%"},  // 103 owned but resting
        {"同袍二", false, {false}, "生命+13%"},
        {"同袍三", true, {true}, "攻击+15%"},  // 105 cheers
        {"同袍四", false, {false}, "速度+18%"},
        {"众志一", false, {true, false}, "生命+30%"},  // 121 fights, 122 does not
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(lines[i].name, want[i].name);
        EXPECT_EQ(lines[i].active, want[i].active);
        ASSERT_EQ(lines[i].partners.size(), want[i].partnersIn.size());
        for (std::size_t p = 0; p < want[i].partnersIn.size(); ++p)
            EXPECT_EQ(lines[i].partners[p].inLineup, want[i].partnersIn[p]);
        EXPECT_EQ(lines[i].bonus, want[i].bonus);
    }
}

TEST_F(FateTest, APartnerWithoutALookRowIsLeftOutYetStillCounts) {
    overrideTable(DB_career_resouse::module(), "DB_career_resouse", [](nlohmann::json& doc) {
        auto& rows = doc["rows"];
        for (auto it = rows.begin(); it != rows.end(); ++it)
            if ((*it)[0] == 122) {
                rows.erase(it);
                break;
            }
    });
    ownHero(101, 1, 5, 1, {{1, 1}}, false);
    for (std::int64_t id : {121, 122}) player::getBattleIdListByType(g_Formation_Type_Normal)->push_back(id);
    auto lines = fellowView::fateLines(101);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4].partners.size(), 1u);
    EXPECT_EQ(lines[4].partnerCount, 2u);
    EXPECT_TRUE(lines[4].active);
}

TEST_F(FateTest, AHeroOutsideTheBattleListShowsItsBonusesForTheLineupNow) {
    // The bonuses were derived while 105 stood in the lineup; it left since. The screen shows the hero
    // as it is now: no bonus from 105, on the fate tab and in the attributes alike.
    auto hero = ownHero(101, 1, 20, 1, {{1, 1}}, false);
    ownHero(105, 1, 5, 1, {{1, 1}}, true);
    fateMgr::initEncourageListOfFellow(hero);
    ASSERT_FALSE(hero->getEncourageList().empty());
    player::removeFellowInBattleList(105);
    player::insertFellowToRestList(105);
    openHeroes(player::getFellowIndexByFellowId(101), fellowLayer::kFateTab);
    EXPECT_TRUE(hero->getEncourageList().empty());
    auto lines = fellowView::fateLines(101);
    EXPECT_FALSE(lines[2].active);
    auto fresh = fellow::make(101);
    fresh->setStarLevel(1);
    fresh->setLevel(20);
    fresh->setEvoLevel(1, false);
    attrMgr::countFellowAttr(fresh);
    attrMgr::countFellowAttr(hero);
    EXPECT_EQ(hero->baseAttr, fresh->baseAttr) << "the attributes carry no stale bonus";
    auto view = widget(g_common_ui_fellow, fellowLayer::kFateList);
    ASSERT_TRUE(view);
    EXPECT_FALSE(std::dynamic_pointer_cast<host::ui::ScrollView>(view)->getInnerContainer()->getChildren().empty());
}

}  // namespace
