// Whole battles headless, as the game builds them: the battle scene's layers from the scene manager
// (battlefield, black layer, controls, loading screen), the fighters' states, the controls' cut-ins,
// the result report answered by the transport and the result screen it opens.
#include "fight/field_fixture.h"
#include "game/base/player.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Fight/UIFightMenuLayer.h"
#include "host/SpriteFrameCache.h"

namespace {

constexpr const char* kFightReply = R"({"result":0,"data_list":[50,100,0,20,[]]})";

struct Outcome {
    bool won = false;
    int stars = 0;
    std::map<int, std::int64_t> hp;  // by position, the last wave's fighters
    bool operator==(const Outcome&) const = default;
};

class WholeBattleTest : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        fightMgr::setScreens(smgr::registry::fightScreens());
        for (const char* sheet : {"Image/Fight/FightMenuUI/zdks.plist", "Image/Fight/FightMenuUI/dhdt_bx.plist",
                                  "Image/Fight/FightMenuUI/dhdtccg.plist", "Image/Game/Fellow/OutputJueseUI_01.plist",
                                  "Image/Icon/Icon/OutputIconHead_02.plist", "Image/Fight/Result/OutputShengliUI.plist",
                                  "Image/Fight/Result/OutputShibaiUI.plist"})
            host::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        // A stage the player has cleared before: no opening or closing talk.
        dungeonMgr::setChallengedMaxSectionId(g_Dungeon_Difficulty_Normal, 900);
        dungeonMgr::setSelectedChapterIdx(1);
        dungeonMgr::setSectionId(1);
    }
    void TearDown() override {
        smgr::removeFightLayer();
        fightMgr::setScreens(nullptr);
        FieldTest::TearDown();
    }

    static Outcome outcome() {
        Outcome o;
        o.won = fightMgr::getIsWin();
        o.stars = fightMgr::GetFightStar();
        for (int p = 1; p <= 12; ++p)
            if (auto r = fightMgr::GetFightRoleByRolePos(p)) o.hp[p] = r->fightData.nHp;
        return o;
    }
    // The battle alone, with the null presenter and nothing on screen.
    Outcome coreAlone(const BattleSetup& setup, std::uint64_t seed) {
        auto plain = std::make_shared<NullFightPresenter>();
        fightMgr::setPresenter(plain);
        fightMgr::setScreens(nullptr);
        fightMgr::setNextBattleSeed(seed);
        EXPECT_TRUE(fightMgr::InitFightInfo(setup));
        fightMgr::startWave();
        for (int i = 0; i < 10000 && fightMgr::getSequenceState() == g_Fight_Seq_Playing; ++i) fightMgr::update(0);
        Outcome o = outcome();
        fightMgr::ReleaseFightInfo();
        eventmgr::reload();
        fightMgr::init();
        fightMgr::setPresenter(states);
        fightMgr::setScreens(smgr::registry::fightScreens());
        net.sent.clear();
        return o;
    }
    // The battle as the game enters it: built, then the fight scene's layers and the loading screen.
    void enter(const BattleSetup& setup, std::uint64_t seed) {
        dungeonMgr::setDungeonType(setup.fightKind);
        fightMgr::setNextBattleSeed(seed);
        ASSERT_TRUE(fightMgr::InitFightInfo(setup));
        smgr::setNextSceneId(g_scene_type_fight);
        smgr::changeScene();
        field = std::dynamic_pointer_cast<UIFight>(smgr::getUILayerByLayerId(g_fight_bg_layer));
        ASSERT_TRUE(field);
    }
    // Frames until the predicate holds, answering every request the battle sends: the result report
    // with the reply given, anything else as accepted.
    template <class P>
    bool play(P done, const std::string& reportReply = kFightReply, float limit = 600) {
        std::size_t answered = 0;
        return until(
            [&] {
                for (; answered < net.sent.size(); ++answered) {
                    bool report = net.sent[answered].url.ends_with("130002");
                    net.reply(answered, report ? reportReply : R"({"result":0})");
                }
                return done();
            },
            limit);
    }
    static std::shared_ptr<UIFightMenu> controls() {
        return std::dynamic_pointer_cast<UIFightMenu>(smgr::getUILayerByLayerId(g_fight_menu_layer));
    }
    static bool wayOutShows() {
        return controls() && controls()->touchGroup()->getRootWidget()->getChildByTag(UIFightMenu::kWayOutTag);
    }
};

// Through the states, the field and the controls the battle ends as the battle alone does: the same
// winner, stars and hit points, and on its result screen.
TEST_F(WholeBattleTest, ASeededStoryBattleEndsOnItsResultScreenAsTheBattleAloneEndsIt) {
    fightMgr::setGlobalAutoFight(true);
    auto weak = storyStage(701);
    for (auto& d : weak.left)
        if (d) d->attrs = {300, 50, 0, 5, 10, 0, 0};
    struct Case {
        const char* name;
        BattleSetup setup;
        int screen;
    } cases[] = {{"won", storyStage(701), g_fight_resultWin_layer}, {"lost", weak, g_fight_resultLose_layer}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome alone = coreAlone(c.setup, 20261229);
        EXPECT_EQ(alone.won, c.screen == g_fight_resultWin_layer);
        enter(c.setup, 20261229);
        ASSERT_TRUE(controls());
        ASSERT_TRUE(play([&] { return smgr::checkLayerExist(c.screen); }))
            << "wave " << fightMgr::GetCurFightWaveIndex();
        EXPECT_EQ(outcome(), alone);
        EXPECT_EQ(fightMgr::GetCurFightWaveIndex(), alone.won ? 3 : fightMgr::GetCurFightWaveIndex());
        EXPECT_EQ(states->watchdogFaults(), 0);
        EXPECT_FALSE(smgr::checkLayerExist(c.screen == g_fight_resultWin_layer ? g_fight_resultLose_layer
                                                                               : g_fight_resultWin_layer));
        EXPECT_EQ(fightMgr::getSequenceState(), g_Fight_Seq_Over);
        smgr::removeFightLayer();
        EXPECT_FALSE(fightMgr::isBattleHeld());
        EXPECT_EQ(fightMgr::getSequenceState(), g_Fight_Seq_None) << "the battle left is not over still";
        field.reset();
    }
}

// A hero of the other faction than a fallen enemy may transform; its portrait is tapped and the
// transformation plays through the cut-in and the field's close-up.
TEST_F(WholeBattleTest, ATransformationChosenOnItsPortraitPlaysAndTheBattleGoesOn) {
    watch({g_Event_ActiveTransform, g_Event_PlayTransform_Ani, g_Event_Add_Transform_Avater_UI});
    enter(storyStage(701), 7);
    auto menu = controls();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(play([&] { return count(g_Event_ActiveTransform) > 0; })) << "no hero may transform";
    int pos = eventArg<std::vector<int>>(first(g_Event_ActiveTransform)->args, 0).front();
    auto* portrait = menu->portrait(pos);
    ASSERT_TRUE(portrait && portrait->isTouchEnabled());
    h.tapAt(portrait->getWorldCenter());
    EXPECT_EQ(fightMgr::getTransformQueue(), std::vector<int>{at(pos)->getID()});
    ASSERT_TRUE(play([&] { return count(g_Event_Add_Transform_Avater_UI) == 1; }, kFightReply, 60));
    EXPECT_EQ(eventArg<int>(first(g_Event_PlayTransform_Ani)->args, 0), pos);
    EXPECT_TRUE(at(pos)->transformedForm);
    EXPECT_EQ(field->leftArmatures().at(pos), at(pos)->curRoleArmature);
    ASSERT_TRUE(play([&] { return fightMgr::getSequenceState() == g_Fight_Seq_Over; }));
    EXPECT_EQ(states->watchdogFaults(), 0);
}

// A report the server refuses leaves the player a way out of the battle, not the battlefield for good.
TEST_F(WholeBattleTest, ARefusedReportLeavesTheBattleThroughTheWayOut) {
    fightMgr::setGlobalAutoFight(true);
    enter(storyStage(701), 20261229);
    ASSERT_TRUE(play(
        [&] {
            return controls() &&
                   controls()->touchGroup()->getRootWidget()->getChildByTag(UIFightMenu::kWayOutTag) != nullptr;
        },
        R"({"result":106})"));
    EXPECT_FALSE(smgr::checkLayerExist(g_fight_resultWin_layer));
    ASSERT_TRUE(h.tap(UIFightMenu::kWayOutButtonTag));
    EXPECT_FALSE(smgr::checkLayerExist(g_fight_bg_layer));
    EXPECT_FALSE(smgr::checkLayerExist(g_fight_menu_layer));
    EXPECT_FALSE(fightMgr::isBattleHeld());
    EXPECT_EQ(fightMgr::getSequenceState(), g_Fight_Seq_None);
}

// A 103 on the report renews the session and sends the report again: the battle offers no way out
// meanwhile, and the victory opens alone.
TEST_F(WholeBattleTest, A103OnTheReportSendsItAgainWithoutOfferingTheWayOut) {
    netmgr::getCurUserInfo().character_ID = 7001;
    fightMgr::setGlobalAutoFight(true);
    enter(storyStage(701), 20261229);
    int reports = 0;
    bool wayOutSeen = false;
    std::size_t answered = 0;
    ASSERT_TRUE(until(
        [&] {
            for (; answered < net.sent.size(); ++answered) {
                std::string url = net.sent[answered].url, reply = R"({"result":0})";
                if (url.ends_with("130002"))
                    reply = ++reports == 1 ? R"({"result":103})" : kFightReply;
                else if (url.ends_with("100002"))
                    reply = R"({"result":0,"session_key":"renewed"})";
                net.reply(answered, reply);
            }
            wayOutSeen = wayOutSeen || wayOutShows();
            return smgr::checkLayerExist(g_fight_resultWin_layer);
        },
        600));
    EXPECT_EQ(reports, 2);
    EXPECT_FALSE(wayOutSeen);
    EXPECT_FALSE(wayOutShows());
}

}  // namespace
