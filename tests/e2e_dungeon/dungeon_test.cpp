// The campaign over loopback HTTP against the stand-in: a new character clears the stages of chapter 1,
// claims its chests, sweeps a three-star stage, buys an attempt and turns a star-mark card; a forged
// result is refused; a new
// run of the stand-in on the same data directory serves the same progress.
#include <gtest/gtest.h>

#include "support/ClientE2E.h"

#include "game/base/player.h"
#include "game/define/layerIds.h"
#include "game/fight/fightManager.h"
#include "game/fight/fightReport.h"
#include "game/fight/fightScreens.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneRegistry.h"

namespace {

using nlohmann::json;

class CampaignRoad : public ClientE2E {
protected:
    void loadProgress() { ASSERT_TRUE(dungeonMgr::processDungeonInfo(await(dungeonMgr::requestDungeonInfo))); }
    // The result screens the battle asks for, recorded: an account level-up that unlocks a function
    // closes the victory screen when its reply comes, which may be within the frame that opened it.
    struct ResultWatch : FightScreens {
        std::shared_ptr<FightScreens> real = smgr::registry::fightScreens();
        int wins = 0;
        std::int64_t strengthAtWin = 0;  // as the accepted report left it, before any level-up reply
        DramaScriptScreen* dramaScript() override { return real->dramaScript(); }
        bool showClosingTalk(int storyId) override { return real->showClosingTalk(storyId); }
        void showResult(bool won) override {
            if (won) {
                ++wins;
                strengthAtWin = player::getStrength();
            }
            real->showResult(won);
        }
    };
    std::shared_ptr<ResultWatch> results = std::make_shared<ResultWatch>();
    void SetUp() override {
        ClientE2E::SetUp();
        fightMgr::setScreens(results);
    }
    void TearDown() override {
        fightMgr::setScreens(smgr::registry::fightScreens());
        ClientE2E::TearDown();
    }
    // A won stage reported as the battle's end reports it; true once the victory screen is asked for.
    bool win(int stage, int stars, int difficulty = g_Dungeon_Difficulty_Normal) {
        dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
        dungeonMgr::setCurChapterType(difficulty);
        dungeonMgr::setSelectedChapterIdx(1);
        dungeonMgr::setSectionId(stage);
        smgr::removeLayerByTag(g_fight_resultWin_layer);
        int before = results->wins;
        fightReport::report(g_Dungeon_Type_Normal, true, stars);
        return runUntil([&] { return results->wins > before; });
    }
    // Runs until no account level-up is out: its reply adds strength.
    void settle() {
        ASSERT_TRUE(runUntil([] { return player::getLevelUpTargetInFlight() == 0; }));
        runUntil([] { return false; }, 10);
    }
    json progress() {
        json out = json::array();
        for (int d : {0, 1}) {
            const auto& r = dungeonMgr::getProgressRecord(d);
            json stages = json::array(), chests = json::array();
            for (const auto& s : r.sectionList)
                stages.push_back({s.SectionId, s.SectionStar, s.challenge_times, s.buy_times});
            for (const auto& b : r.rewardList) chests.push_back({b.ChapterId, b.getRewardCount});
            out.push_back({r.maxSctionId, stages, chests});
        }
        return out;
    }
};

TEST_F(CampaignRoad, ClearSweepBuyAndClaimThenFindTheProgressAfterARestart) {
    using namespace netmgr;
    createCharacter("camp01");
    guideMgr::setIsNewRole(false);
    loadCharacter();
    loadProgress();
    EXPECT_EQ(dungeonMgr::getAvailableSectionId(), 101);

    // Stages 1 and 2: the stand-in takes the strength and pays the first clear.
    std::int64_t strength = player::getStrength(), coin = player::getCoin();
    ASSERT_TRUE(win(1, 3));
    EXPECT_EQ(results->strengthAtWin, strength - 6);
    EXPECT_EQ(player::getCoin(), coin + 100);
    EXPECT_EQ(dungeonMgr::getPlayerExpReward(), 6);
    EXPECT_GT(dungeonMgr::getItemRewardCount(), 0) << "the first clear's drops";
    dungeonMgr::releaseReward();
    settle();
    strength = player::getStrength();
    ASSERT_TRUE(win(2, 2));
    EXPECT_EQ(results->strengthAtWin, strength - 6);
    EXPECT_EQ(dungeonMgr::getMaxSectionIdByChapterType(g_Dungeon_Difficulty_Normal), 102);
    EXPECT_EQ(dungeonMgr::getSectionStarCountByIdx(2), 2);
    EXPECT_EQ(dungeonMgr::getLeftDungeonStar(), 5);

    // A forged result: a hero not owned, four stars. Refused, nothing changed.
    settle();
    json before = progress();
    std::int64_t strengthBefore = player::getStrength(), coinBefore = player::getCoin();
    for (auto [team, stars] : std::vector<std::pair<std::string, int>>{{"102,999", 3}, {"102", 4}}) {
        std::string reply = await([&, team = team, stars = stars](const Callback& cb) {
            dungeonMgr::requestDungeonFightResult(cb, 0, 103, team, 1, stars, "x");
        });
        EXPECT_FALSE(dungeonMgr::processDungeonFightResult(reply)) << reply;
    }
    EXPECT_EQ(progress(), before);
    settle();
    EXPECT_EQ(player::getStrength(), strengthBefore);
    EXPECT_EQ(player::getCoin(), coinBefore);

    // The rest of chapter 1 with three stars each: 15 stars, both chests.
    ASSERT_TRUE(win(2, 3));
    for (int stage = 3; stage <= 5; ++stage) ASSERT_TRUE(win(stage, 3)) << stage;
    EXPECT_EQ(dungeonMgr::getChapterCurStar(1), 15);
    for (int chest = 1; chest <= 2; ++chest) {
        ASSERT_TRUE(dungeonMgr::getBoxIsCanGet()) << chest;
        int taken = dungeonMgr::getChapterGetRewardCountById(101);
        ASSERT_TRUE(dungeonMgr::processDungeonGetReward(await([&](const Callback& cb) {
            dungeonMgr::requestDungeonGetReward(cb, 0, dungeonMgr::getCurChapterId(), taken + 1);
        })));
    }
    EXPECT_EQ(dungeonMgr::getChapterGetRewardCountById(101), 2);
    EXPECT_TRUE(player::getFellowByFellowId(107)) << "the first chest's hero";
    EXPECT_EQ(bagCount(g_Dungeon_Sweep_Card_Id), 10) << "the second chest's sweep cards";

    // The sweep opens at level 14, the hard stages at 8 and the star-mark track at 18: the stand-in grants
    // 800 experience (level 18), the character is loaded again.
    settle();
    ASSERT_EQ(control("grant", {{"character_id", character}, {"char_exp", 800}}).value("ok", false), true);
    gmgr::restartAccountManagers();
    fightMgr::setScreens(results);
    loadCharacter();
    loadProgress();
    settle();

    // Sweep stage 1 three times with the cards.
    dungeonMgr::setSectionId(1);
    settle();
    strength = player::getStrength();
    auto cards = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, g_Dungeon_Sweep_Card_Id);
    ASSERT_TRUE(cards);
    ASSERT_TRUE(dungeonMgr::processDungeonSweep(await([&](Callback cb) {
        dungeonMgr::requestDungeonSweep(std::move(cb), 0, 101, 3, cards->getItemBaseInfo().itemPos,
                                        g_Dungeon_Sweep_Card_Id);
    })));
    bagMgr::consumeItem(g_Dungeon_Sweep_Card_Id, 3);
    dungeonMgr::modifySectionChallengeTimesById(101, 3);
    EXPECT_EQ(player::getStrength(), strength - 18);
    EXPECT_EQ(dungeonMgr::getSweepResult().itemList.size(), 3u);
    EXPECT_DOUBLE_EQ(dungeonMgr::getSweepResult().vList[0].count, 100);

    // Buy the attempts of hard stage 1 back once its three are used: VIP 1 allows one reset a day, for
    // 20 diamonds.
    for (int attempt = 1; attempt <= 3; ++attempt) ASSERT_TRUE(win(1, 3, g_Dungeon_Difficulty_Hard)) << attempt;
    dungeonMgr::releaseReward();
    settle();
    ASSERT_EQ(dungeonMgr::getCurSectionLeftChallengeTimes(), 0);
    ASSERT_EQ(control("vip", {{"character_id", character}, {"vip_level", 1}}).value("ok", false), true);
    std::int64_t diamonds = player::getMoney();
    int cost = dungeonMgr::getSectionBuyTimesCost(dungeonMgr::getCurSectionDungeonBuyTimes() + 1);
    EXPECT_EQ(cost, 20);
    ASSERT_TRUE(dungeonMgr::processDungeonBuyFightCount(
        await([&](Callback cb) { dungeonMgr::requestDungeonBuyFightCount(std::move(cb), 1, 101, cost); })));
    dungeonMgr::modifyCurSectionDungeonBuyTimes(1);
    player::modifyMoney(-cost);
    EXPECT_FALSE(dungeonMgr::processDungeonBuyFightCount(await([&](Callback cb) {
        dungeonMgr::requestDungeonBuyFightCount(std::move(cb), 1, 101, 30);
    }))) << "the attempts are back";
    EXPECT_EQ(dungeonMgr::getCurSectionLeftChallengeTimes(), 3);
    // Turn the first star-mark card with the stars the campaign earned: 6 stars and 1000 coin.
    std::int64_t stars = dungeonMgr::getLeftDungeonStar();
    std::string info = await(dungeonMgr::getDungeonStarMarkInfo);
    smgr::removeWaitingLayer();
    ASSERT_TRUE(dungeonMgr::processStarMarkInfoData(info));
    EXPECT_EQ(dungeonMgr::getLeftDungeonStar(), stars);
    std::string turned = await([](Callback cb) { dungeonMgr::addDungeonStarMarkLevel(std::move(cb), 4); });
    smgr::removeWaitingLayer();
    ASSERT_TRUE(dungeonMgr::processAddStarMarkLevelData(turned)) << turned;
    EXPECT_EQ(dungeonMgr::getCurDungeonStarLevel(), 1);
    EXPECT_EQ(dungeonMgr::getLeftDungeonStar(), stars - 6);
    EXPECT_EQ(dungeonMgr::getCardIsOpenByIndex(4), 1);

    json state = progress();
    std::int64_t spare = dungeonMgr::getLeftDungeonStar();

    // A new run of the stand-in on the same data directory, a fresh model and a new login.
    restartServicesAndEnter("camp01");
    loadCharacter();
    EXPECT_EQ(player::getMoney(), diamonds - 20);
    EXPECT_EQ(dungeonMgr::getMaxSectionIdByChapterType(g_Dungeon_Difficulty_Normal), 105)
        << "seeded by the base information";
    EXPECT_EQ(dungeonMgr::getLeftDungeonStar(), spare);
    EXPECT_EQ(dungeonMgr::getCurDungeonStarLevel(), 1);
    loadProgress();
    EXPECT_EQ(progress(), state);
    EXPECT_EQ(dungeonMgr::getAvailableChapterIdx(g_Dungeon_Difficulty_Normal), 2);
    EXPECT_EQ(dungeonMgr::getAvailableChapterIdx(g_Dungeon_Difficulty_Hard), 1);
}

}  // namespace
