// The team configuration: seats and cheer slots by account level, the tap rules of the two panels, the
// fate bonds it announces, the detention marks, the guide's targets, saving, and the draft that back
// and close drop.
#include <gtest/gtest.h>

#include "fixture.h"
#include "game/define/eventIds.h"
#include "game/mgr/DetentionHouseManager.h"
#include "game/mgr/fateManager.h"
#include "game/ui/Dungeon/TeamConfig.h"
#include "game/ui/Dungeon/TeamConfigView.h"

namespace {

using teamConfig::CheerSlot;
using teamConfig::CheerTap;
using teamConfig::FormationTap;

class TeamConfig : public CampaignTest {
protected:
    IdList& battle(int type = g_Formation_Type_Normal) { return *player::getBattleIdListByType(type); }
    IdList& rest(int type = g_Formation_Type_Normal) { return *player::getRestIdListByType(type); }
    IdList& cheer(int type = g_Formation_Type_Normal) { return player::getEncourageIdListByType(type); }
    // Heroes 101 (monster faction) and 102 in battle, 103, 105 and 123 (an investigator) at rest.
    void ownTeam() {
        own(hero(101), true);
        own(hero(102), true);
        for (std::int64_t id : {103, 105, 123}) own(hero(id));
    }
    std::shared_ptr<teamConfigLayer> open(int fightKind) {
        dungeonMgr::setDungeonType(fightKind);
        smgr::openScreen(g_common_ui_team_config);
        step(2);
        eventmgr::update(0);  // the delayed guide event is due
        return layer<teamConfigLayer>(g_common_ui_team_config);
    }
    bool tapHero(std::int64_t id) {
        auto screen = layer<teamConfigLayer>(g_common_ui_team_config);
        return screen && h.tap(screen->tileOf(id));
    }
};

TEST_F(TeamConfig, SeatsAndCheerSlotsOpenWithTheAccountLevel) {
    struct Case {
        int level, seats, cheerOpen;
    };
    for (auto c : {Case{1, 1, 0}, Case{2, 2, 0}, Case{9, 4, 0}, Case{20, 5, 1}, Case{30, 6, 2}, Case{60, 6, 6}}) {
        SCOPED_TRACE(c.level);
        player::setLevel(c.level);
        EXPECT_EQ(dungeonMgr::getCurTeamconfigEmptySeatCount(), c.seats);
        EXPECT_EQ(teamConfig::openCheerSlots(c.level), c.cheerOpen);
    }
    // Closed seats show the level that opens them; locked cheer slots theirs.
    EXPECT_EQ(teamConfig::seatLockImage(2), "ui_zhuwei_ztkpwz_2.png");
    EXPECT_EQ(teamConfig::seatLockImage(6), "ui_zhuwei_ztkpwz_25.png");
    auto slots = teamConfig::cheerSlots(30, IdList{105});
    ASSERT_EQ(slots.size(), 6u);
    EXPECT_EQ(slots[0].kind, CheerSlot::Hero);
    EXPECT_EQ(slots[0].heroId, 105);
    EXPECT_EQ(slots[1].kind, CheerSlot::Open);
    for (int i = 2; i < 6; ++i) EXPECT_EQ(slots[std::size_t(i)].kind, CheerSlot::Locked) << i;
    EXPECT_EQ(slots[2].level, 40);
    EXPECT_EQ(slots[5].level, 60);
}

TEST_F(TeamConfig, FormationPanelPutsInTakesOutAndRefusesByTheRules) {
    ownTeam();
    cheer().push_back(105);
    player::removeFellowIdFromRestFellowIdList(105);
    // A hero that cheers cannot join; a full line-up takes nobody, silently.
    EXPECT_EQ(teamConfig::tapOnFormation(105, 3), FormationTap::Cheering);
    EXPECT_EQ(teamConfig::messageOf(FormationTap::Cheering), "该角色已助威，不能参与上阵");
    EXPECT_EQ(teamConfig::tapOnFormation(103, 2), FormationTap::Full);
    EXPECT_EQ(battle(), (IdList{101, 102}));
    // Put in: ordered by career position (103 stands behind 101 and 102); it leaves the rest list.
    EXPECT_EQ(teamConfig::tapOnFormation(103, 3), FormationTap::PutIn);
    EXPECT_EQ(battle(), (IdList{101, 102, 103}));
    EXPECT_EQ(rest(), (IdList{123}));
    // Taken out: back into the rest list in rest order.
    EXPECT_EQ(teamConfig::tapOnFormation(101, 3), FormationTap::TakenOut);
    EXPECT_EQ(battle(), (IdList{102, 103}));
    EXPECT_EQ(rest().size(), 2u);
    EXPECT_EQ(teamConfig::tapOnFormation(101, 3), FormationTap::PutIn);
    EXPECT_EQ(battle().front(), 101) << "the highest position takes seat 1";
}

TEST_F(TeamConfig, CheerPanelJoinsLeavesAndRefusesByTheRules) {
    ownTeam();
    struct Case {
        int level;
        std::int64_t hero;
        CheerTap expected;
    };
    const Case cases[] = {
        {30, 101, CheerTap::InBattle},    // in battle
        {10, 103, CheerTap::SlotLocked},  // slot 1 opens at 20
        {30, 103, CheerTap::Joined},     {30, 105, CheerTap::Joined},
        {30, 123, CheerTap::SlotLocked},  // slot 3 opens at 40
        {30, 103, CheerTap::Left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hero);
        EXPECT_EQ(teamConfig::tapOnCheer(c.hero, c.level), c.expected);
    }
    EXPECT_EQ(cheer(), (IdList{105}));
    EXPECT_FALSE(player::checkFellowIsInRest(105)) << "a cheer hero leaves the rest list";
    EXPECT_TRUE(player::checkFellowIsInRest(103));
    EXPECT_EQ(teamConfig::messageOf(CheerTap::InBattle), "该角色已上阵，不能参与助威");
    EXPECT_EQ(teamConfig::messageOf(CheerTap::Full), "不能再加入助威伙伴了");
    EXPECT_EQ(teamConfig::messageOf(CheerTap::SlotLocked), "");
}

TEST_F(TeamConfig, FormationTypeFollowsTheFightKindAndTheStageRestriction) {
    // The special stage's restriction names the faction type; one row with a restriction of 2 is monster only.
    int grell = 0, kaltor = 0;
    for (std::int64_t id = 1; id <= 80 && !(grell && kaltor); ++id)
        if (auto row = DB_dungeon_special::getDataById(id)) {
            int sid = int((*row)[DB_dungeon_special::col::smallraid_id].integer());
            if (DB_dungeon_special::getArrDataByField(DB_dungeon_special::col::smallraid_id, sid).size() != 1) continue;
            int limit = int((*row)[DB_dungeon_special::col::raid_limit].integer());
            if (limit == g_Dungeon_Special_Grell && !grell) grell = sid;
            if (limit == g_Dungeon_Special_Kaltor && !kaltor) kaltor = sid;
        }
    ASSERT_TRUE(grell && kaltor);
    struct Case {
        int kind, current, section, expected;
    };
    for (auto c : {Case{g_Dungeon_Type_Normal, 5, 0, g_Formation_Type_Normal},
                   Case{g_Dungeon_Type_Arena, 1, 0, g_Formation_Type_Arena},
                   Case{g_Dungeon_Type_Special, 1, grell, g_Formation_Type_Grell},
                   Case{g_Dungeon_Type_Special, 1, kaltor, g_Formation_Type_Kaltor},
                   Case{g_Dungeon_Type_Special, 1, 99999, 1}, Case{g_Dungeon_Type_Detention, 6, 0, 6}}) {
        EXPECT_EQ(teamConfig::formationTypeFor(c.kind, c.current, c.section), c.expected) << c.kind << " " << c.section;
    }
}

TEST_F(TeamConfig, MonsterOnlyStageListsItsFactionWhileTheCheerPanelOffersEveryHero) {
    ownTeam();
    player::setFormationType(g_Formation_Type_Grell);
    auto formation = teamConfig::formationTiles();
    for (const auto& t : formation) EXPECT_NE(t.heroId, 123) << "the investigator is not offered for battle";
    auto cheerList = teamConfig::cheerTiles();
    EXPECT_EQ(cheerList.size(), 5u);
    EXPECT_TRUE(std::any_of(cheerList.begin(), cheerList.end(), [](const auto& t) { return t.heroId == 123; }));
}

TEST_F(TeamConfig, DetentionMarksOnTheFormationPanel) {
    struct Case {
        int status, type;
        std::string image;
        bool dark, touchable;
    };
    const Case cases[] = {
        {0, g_Formation_Type_DetentionF1, "ui_vnjd_wz_sw.png", true, false},
        {1, g_Formation_Type_DetentionF1, "ui_vnjd_wz_xp.png", false, true},
        {1, g_Formation_Type_DetentionF2, "ui_vnjd_wz_xp.png", false, false},
        {2, g_Formation_Type_DetentionF2, "ui_vnjd_wz_sp.png", false, true},
        {3, g_Formation_Type_DetentionF2, "", false, true},
    };
    for (const auto& c : cases) {
        auto m = teamConfig::detentionMark(c.status, c.type);
        EXPECT_EQ(m.image, c.image) << c.status;
        EXPECT_EQ(m.dark, c.dark) << c.status;
        EXPECT_EQ(m.touchable, c.touchable) << c.status << " " << c.type;
    }

    // On the screen: the fallen hero cannot be put in, but may cheer.
    ownTeam();
    player::setLevel(30);
    player::initDetentionBattleIdList(1, {});
    player::initDetentionDeadIdList({103});
    player::setFormationType(g_Formation_Type_DetentionF1);
    auto screen = open(g_Dungeon_Type_Detention);
    ASSERT_TRUE(screen);
    // The fallen are in no detention list: the formation panel does not offer 103 at all.
    EXPECT_FALSE(screen->tileOf(103)->isVisible());
    h.tap(host::ui::seekWidgetByTag(screen.get(), teamConfigLayer::kCheerTabTag));
    ASSERT_EQ(screen->currentPanel(), teamConfigLayer::kCheerPanelTag);
    EXPECT_TRUE(screen->tileOf(103)->isVisible());
    EXPECT_TRUE(screen->tileOf(103)->isTouchEnabled());
    ASSERT_TRUE(tapHero(103));
    EXPECT_EQ(cheer(g_Formation_Type_DetentionF1), (IdList{103}));
}

TEST_F(TeamConfig, BondsAreRecordedOnOpeningAndAnnouncedWhenACheerHeroCompletesOne) {
    // 101's bond 同袍一 wants 103 beside it.
    own(hero(101), true);
    own(hero(103));
    own(hero(104));
    player::setLevel(30);
    auto cards = teamConfig::fateCards();
    ASSERT_FALSE(cards.empty());
    EXPECT_EQ(cards[0].heroId, 101);
    EXPECT_EQ(cards[0].bonds[0].attrText, "生命+10%");
    EXPECT_TRUE(teamConfig::announceBonds(cards, true).empty()) << "opening announces nothing";
    ASSERT_EQ(teamConfig::tapOnCheer(103, 30), CheerTap::Joined);
    EXPECT_EQ(teamConfig::announceBonds(teamConfig::fateCards(), false), (std::vector<std::string>{"同袍一"}));
    EXPECT_TRUE(teamConfig::announceBonds(teamConfig::fateCards(), false).empty()) << "once";
    ASSERT_EQ(teamConfig::tapOnCheer(103, 30), CheerTap::Left);
    teamConfig::announceBonds(teamConfig::fateCards(), false);
    ASSERT_EQ(teamConfig::tapOnCheer(103, 30), CheerTap::Joined);
    EXPECT_EQ(teamConfig::announceBonds(teamConfig::fateCards(), false), (std::vector<std::string>{"同袍一"}))
        << "out and in again floats it again";
}

TEST_F(TeamConfig, GuideTagsNameRestHeroesTilesOrWidgets) {
    ownTeam();
    std::int64_t firstAtRest = rest().front();
    auto t = teamConfig::guideTarget(20001);
    EXPECT_EQ(t.heroId, firstAtRest);
    EXPECT_EQ(t.tag, teamConfig::kTileTagBase + int(firstAtRest));
    // A rest position the list does not have: the whole screen, nobody put in.
    t = teamConfig::guideTarget(20009);
    EXPECT_EQ(t.tag, 0);
    EXPECT_EQ(t.heroId, 0);
    t = teamConfig::guideTarget(10105);
    EXPECT_EQ(t.heroId, 105);
    t = teamConfig::guideTarget(205);
    EXPECT_EQ(t.tag, 205);
    EXPECT_EQ(t.heroId, 0);
}

TEST_F(TeamConfig, OpeningShowsTheLineUpWithLockPlatesAndFightValue) {
    ownTeam();
    player::setLevel(1);
    auto screen = open(g_Dungeon_Type_Normal);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->openSeats(), 1);
    EXPECT_EQ(player::getFormationType(), g_Formation_Type_Normal);
    auto seats = host::ui::seekWidgetByTag(screen.get(), teamConfigLayer::kSeatAreaTag);
    ASSERT_TRUE(seats);
    for (int k = 2; k <= 6; ++k) EXPECT_TRUE(seats->getChildByTag(teamConfigLayer::kSeatLockBase + k)) << k;
    EXPECT_FALSE(seats->getChildByTag(teamConfigLayer::kSeatLockBase + 1));
    // The save button for the normal kind, the fight button hidden.
    EXPECT_TRUE(host::ui::seekWidgetByTag(screen.get(), teamConfigLayer::kSaveTag)->isVisible());
    EXPECT_FALSE(host::ui::seekWidgetByTag(screen.get(), teamConfigLayer::kFightTag)->isVisible());
    EXPECT_EQ(textIn(screen, teamConfigLayer::kFightValueLabelTag), std::to_string(teamConfig::fightValue()));
    EXPECT_GT(teamConfig::fightValue(), 0);
    // Tapping a second hero at level 1 does nothing (the line-up is already over its one seat).
    ASSERT_TRUE(tapHero(103));
    EXPECT_EQ(battle(), (IdList{101, 102}));
    // Taking one out recounts the fight value.
    int before = teamConfig::fightValue();
    ASSERT_TRUE(tapHero(102));
    EXPECT_EQ(battle(), (IdList{101}));
    EXPECT_LT(teamConfig::fightValue(), before);
    EXPECT_EQ(textIn(screen, teamConfigLayer::kFightValueLabelTag), std::to_string(teamConfig::fightValue()));
}

TEST_F(TeamConfig, BackDropsTheEditAndASaveKeepsIt) {
    ownTeam();
    player::setLevel(9);
    auto screen = open(g_Dungeon_Type_Normal);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(tapHero(103));
    ASSERT_TRUE(tapHero(101));
    EXPECT_EQ(battle(), (IdList{102, 103}));
    // Back: the line-up later battles use is the one from before.
    smgr::closeCurUILayer();
    step();
    EXPECT_EQ(battle(), (IdList{101, 102}));
    EXPECT_EQ(rest().size(), 3u);
    EXPECT_EQ(sentCount("170002"), 0);

    // A saved edit stays once the server has accepted it.
    screen = open(g_Dungeon_Type_Normal);
    ASSERT_TRUE(tapHero(103));
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(screen.get(), teamConfigLayer::kSaveTag)));
    auto body = lastBody("170002");
    EXPECT_EQ(body["team_flag"], 1);
    EXPECT_EQ(body["team_list"], "101,102,103");
    EXPECT_EQ(body["partner_list"], "");
    // A refusal leaves the screen open with the edit; back then drops it.
    ASSERT_TRUE(answer("170002", {{"result", 143}}));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_team_config));
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(screen.get(), teamConfigLayer::kSaveTag)));
    ASSERT_TRUE(answer("170002", {{"result", 0}}));
    step();
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_team_config));
    EXPECT_EQ(battle(), (IdList{101, 102, 103}));
}

TEST_F(TeamConfig, SavingOrFightingWithNobodyInBattleIsRefused) {
    ownTeam();
    player::setLevel(9);
    auto screen = open(g_Dungeon_Type_Normal);
    ASSERT_TRUE(tapHero(101));
    ASSERT_TRUE(tapHero(102));
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(screen.get(), teamConfigLayer::kSaveTag)));
    EXPECT_TRUE(toastShows("不能没有人上阵"));
    EXPECT_EQ(sentCount("170002"), 0);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_team_config));
    // The player is not stuck: back leaves and the saved team stands again.
    smgr::closeCurUILayer();
    EXPECT_EQ(battle(), (IdList{101, 102}));

    // The detention kind fights instead of saving; an empty line-up does not start a battle.
    player::initDetentionBattleIdList(2, {});
    player::setFormationType(g_Formation_Type_DetentionF2);
    screen = open(g_Dungeon_Type_Detention);
    ASSERT_TRUE(screen);
    EXPECT_FALSE(host::ui::seekWidgetByTag(screen.get(), teamConfigLayer::kSaveTag)->isVisible());
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(screen.get(), teamConfigLayer::kFightTag)));
    EXPECT_TRUE(toastShows("不能没有人上阵"));
    EXPECT_NE(smgr::getNextSceneId(), g_scene_type_fight);
}

TEST_F(TeamConfig, ArenaSaveHandsTheLineUpToTheArenaScreen) {
    ownTeam();
    player::setLevel(9);
    int heard = 0;
    eventmgr::registerEvent(g_Event_Refresh_Arena_TeamHead, this, [&](const EventArgs&) { ++heard; });
    auto screen = open(g_Dungeon_Type_Arena);
    ASSERT_TRUE(screen);
    EXPECT_EQ(player::getFormationType(), g_Formation_Type_Arena);
    ASSERT_TRUE(tapHero(103));
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(screen.get(), teamConfigLayer::kSaveTag)));
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_team_config));
    EXPECT_EQ(battle(g_Formation_Type_Arena), (IdList{103})) << "kept for the arena screen to send";
    eventmgr::unregisterEvent(g_Event_Refresh_Arena_TeamHead, this);
}

TEST_F(TeamConfig, GuideStepsPutTheRestHeroInAndSaveThenJump) {
    ownTeam();
    player::setLevel(9);
    guideMgr::setCurGuideId(21);
    auto screen = open(g_Dungeon_Type_Normal);
    ASSERT_TRUE(screen);
    // The delayed guide event has placed the mask over the first hero at rest.
    ASSERT_TRUE(smgr::checkGuiderLayerExist());
    std::int64_t first = rest().front();
    h.tapAt(guideMgr::getFingerPoint());
    EXPECT_TRUE(player::checkFellowIsInFormation(first));
    EXPECT_EQ(guideMgr::getCurGuideId(), 22);
    h.tapAt(guideMgr::getFingerPoint());
    EXPECT_EQ(guideMgr::getCurGuideId(), 30) << "22 jumps to its guide_jump without waiting for the reply";
    // The step's record goes first; the save follows it.
    ASSERT_TRUE(answer("170002", {{"result", 0}}));
    EXPECT_EQ(lastBody("170002")["team_flag"], 1);
    step();
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_team_config));

    // A step naming a rest position beyond the list: the whole screen, nobody put in, no failure.
    guideMgr::setCurGuideId(215);
    player::setFormationType(g_Formation_Type_Special_All);
    dungeonMgr::setDungeonType(g_Dungeon_Type_Detention);
    battle(g_Formation_Type_Special_All).clear();
    rest(g_Formation_Type_Special_All).clear();
    screen = open(g_Dungeon_Type_Detention);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(smgr::checkGuiderLayerExist());
    h.tapAt(guideMgr::getFingerPoint());
    EXPECT_TRUE(battle(g_Formation_Type_Special_All).empty());
    EXPECT_EQ(guideMgr::getCurGuideId(), 216);
}

}  // namespace
