/*
 * Drives the scene manager through scene changes and checks what stands afterwards: the layers,
 * the stack of open screens, the current music and the next scene id. A test sets the global state
 * it depends on, such as the build configuration or the dungeon type, then names the next scene
 * and calls changeScene, or uses a direct entry for the opening battle, the account switch or the
 * login result. The opening battle starts on a later frame, so its tests step until a condition
 * holds.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "fixture.h"
#include "game/conf.h"
#include "game/define/GlobalDefine.h"
#include "game/fight/fightManager.h"
#include "game/mgr/attrManager.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/platform.h"
#include "game/ui/Login/ServerListUI.h"
#include "game/ui/Login/TxLogin.h"
#include "native/CAppSdkManager.h"

namespace {

class Scenes : public SceneTest {
protected:
    // The login test writes to conf and installs an SDK double, and both outlive the test object.
    // Undoing them here works even when an ASSERT has left the test early. conf is reloaded before
    // platform::Init, the order in which the test changes it.
    void TearDown() override {
        CAppSdkManager::getInstance().useTestDouble(nullptr);
        loadConf();
        platform::Init();
        SceneTest::TearDown();
    }
    // Frames until the condition holds (images load on later frames).
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 60 * 20) {
        // The condition is tested before each step and once more for the result, so it must bear
        // repeated calls. One that never holds ends after 60 * 20 = 1200 steps with false instead
        // of hanging, which is why callers assert the result.
        for (int i = 0; i < maxFrames && !done(); ++i) step();
        return done();
    }
};

TEST_F(Scenes, LoginSceneByBuild) {
    auto sdk = std::make_shared<SdkTestDouble>();
    CAppSdkManager::getInstance().useTestDouble(sdk);
    // At most one of the last three flags is set in a row, and the server list stands in all of
    // them. After a login the desktop row loses its account panel, but the TX partner keeps its
    // screen and game 7 its panel.
    struct Case {
        const char* target;
        int gameId;
        int partnerId;
        bool loggedIn;
        bool accountPanel, txScreen, sdkLogin;
    } cases[] = {
        {"desktop", g_Game_ID_Velmora, 9, false, true, false, false},
        {"desktop", g_Game_ID_Velmora, 9, true, false, false, false},
        {"android", g_Game_ID_Oskelt, 9, false, true, false, false},
        {"android", g_Game_ID_AppStore, 9, true, false, false, false},
        {"android", g_Game_ID_Velmora, g_PartnerId_TX, false, false, true, false},
        {"android", g_Game_ID_Velmora, g_PartnerId_TX, true, false, true, false},
        {"iphone", g_Game_ID_Velmora, 9, false, false, false, true},
        {"iphone", g_Game_ID_Velmora, 9, true, false, false, false},
        {"android", 7, 9, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " game " + std::to_string(c.gameId) + " partner " +
                     std::to_string(c.partnerId) + (c.loggedIn ? " after a login" : ""));
        sdk->partnerId = c.partnerId;
        // One double serves all rows, so the call recorded by the first iphone row would otherwise
        // count against the row after it, which expects none.
        sdk->loginCalls.clear();
        conf.targetPlatform = c.target;
        conf.gameId = c.gameId;
        platform::Init();
        netmgr::setIsSwitchAccount(c.loggedIn);
        smgr::setNextSceneId(g_scene_type_login);
        smgr::changeScene();
        EXPECT_TRUE(smgr::checkLayerExist(g_menu_ui_Server_List));
        EXPECT_EQ(smgr::checkLayerExist(g_menu_ui_count), c.accountPanel);
        EXPECT_EQ(smgr::checkLayerExist(g_menu_ui_TxCount), c.txScreen);
        EXPECT_EQ(!sdk->loginCalls.empty(), c.sdkLogin);
        EXPECT_EQ(amgr::curMusic().value_or(""), "Audio/Ostrel.mp3");
    }
}

TEST_F(Scenes, MainSceneStandsItsThreePartsHidesTheButtonsAndRunsTheTutorialStep) {
    guideMgr::setCurGuideId(20);  // a step on the main menu's line-up button
    smgr::setNextSceneId(g_scene_type_main);
    smgr::changeScene();
    EXPECT_TRUE(smgr::checkLayerExist(g_main_ui_homeLayer));
    EXPECT_TRUE(smgr::checkLayerExist(g_main_ui_menu));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_topmenu));
    EXPECT_FALSE(topMenu::getBtnShowState());
    EXPECT_TRUE(smgr::checkGuiderLayerExist());
    // Types other than 1 to 4 do nothing.
    auto* before = smgr::getCurScene();
    smgr::setNextSceneId(7);
    smgr::changeScene();
    EXPECT_EQ(smgr::getCurScene(), before);
}

TEST_F(Scenes, ABattleLaysItsLayersOverTheSceneAndLeavesTheStackAsItWas) {
    smgr::openScreen(g_common_ui_dungeon);
    smgr::openScreen(g_common_ui_dungeon_secondray);
    auto stack = stackIds();
    dungeonMgr::setDungeonType(1);
    fightMgr::InitFightInfo();
    smgr::setNextSceneId(g_scene_type_fight);
    smgr::changeScene();
    for (int id : std::initializer_list<int>{g_fight_bg_layer, g_fight_blackScreen_layer, g_fight_menu_layer,
                                             g_common_ui_loading})
        EXPECT_TRUE(smgr::checkLayerExist(id)) << id;
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_drama)) << "only the opening battle has its dialogue";

    // The next scene id is still the battle's. The single removeFightLayer below has to clear both
    // starts, along with the result screen opened on top, and announce the close once.
    smgr::changeScene();  // started again before the first one ended
    smgr::openScreen(g_fight_resultWin_layer);
    int closed = 0;
    eventmgr::registerEvent(g_Event_CloseFightLayer, &closed, [&closed](const EventArgs&) { ++closed; });
    smgr::removeFightLayer();
    for (int id : std::initializer_list<int>{g_fight_bg_layer, g_fight_blackScreen_layer, g_fight_menu_layer,
                                             g_fight_resultWin_layer})
        EXPECT_FALSE(smgr::checkLayerExist(id)) << id;
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(amgr::curMusic().value_or(""), "Audio/Pavine.mp3");
    EXPECT_EQ(stackIds(), stack);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_dungeon_secondray));
}

TEST_F(Scenes, TheOpeningBattleWaitsForTheStorysLoadingAndStartsOnce) {
    smgr::enterDramaScene();
    step();
    ASSERT_TRUE(smgr::checkLayerExist(g_common_ui_startDrama));
    auto storyLoading = smgr::getUILayerByLayerId(g_common_ui_loading);
    ASSERT_NE(storyLoading, nullptr);
    EXPECT_FALSE(storyLoading->isVisible());

    // The cut-scene ends before its loading screen has finished.
    int built = fightMgr::battlesBuilt();
    // The second call comes while the first still waits, and the two must give one battle. built
    // was read before them, so battles from other tests do not count.
    smgr::initDramaFight();
    smgr::initDramaFight();
    EXPECT_FALSE(smgr::checkLayerExist(g_fight_bg_layer));
    ASSERT_TRUE(stepUntil([] { return smgr::checkLayerExist(g_fight_bg_layer); }));
    EXPECT_EQ(countWithTag(g_fight_bg_layer), 1);
    EXPECT_EQ(fightMgr::battlesBuilt(), built + 1);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_drama));
    EXPECT_EQ(dungeonMgr::getDungeonType(), g_Dungeon_Type_Drama);

    // The battle's loading screen runs and leaves; nothing stands that swallows every touch.
    ASSERT_TRUE(stepUntil([] { return !smgr::checkLayerExist(g_common_ui_loading); }));
    // Another 60 frames give a second, late battle time to show itself before the counts are
    // checked again.
    step(60);
    EXPECT_EQ(fightMgr::battlesBuilt(), built + 1);
    EXPECT_EQ(countWithTag(g_fight_bg_layer), 1);
}

TEST_F(Scenes, ASkipWhileTheBattleWaitsGoesToTheMainSceneWithoutTheBattle) {
    smgr::enterDramaScene();
    step();
    ASSERT_TRUE(smgr::checkLayerExist(g_common_ui_loading));
    int built = fightMgr::battlesBuilt();
    smgr::initDramaFight();  // waits for the story's loading screen
    smgr::enterMainScene();  // the skip button, before that loading has finished
    ASSERT_TRUE(stepUntil([] { return smgr::checkLayerExist(g_main_ui_homeLayer); }));
    // The main scene alone does not prove that the waiting battle was dropped: it could still
    // start later, so 120 more frames pass first.
    step(120);
    EXPECT_FALSE(smgr::checkLayerExist(g_fight_bg_layer));
    EXPECT_EQ(fightMgr::battlesBuilt(), built);
}

TEST_F(Scenes, AccountSwitchDuringABattleRemovesEveryLayerWithoutEndingTheBattle) {
    smgr::setNextSceneId(g_scene_type_main);
    smgr::changeScene();
    smgr::openScreen(g_common_ui_bag);
    smgr::openScreen(g_menu_ui_Server_List);
    dungeonMgr::setDungeonType(1);
    fightMgr::InitFightInfo();
    smgr::setNextSceneId(g_scene_type_fight);
    smgr::changeScene();
    // Removing a battle with removeFightLayer changes the music, as the battle test above shows.
    // Finding this track after the switch tells that the battle was not ended that way.
    amgr::playMusic("Audio/battle.mp3", true);
    smgr::playWaveTxt(host::Layer::create());
    smgr::playWaveTxt(host::Layer::create());
    // Taken away now, so that the loading layer found after switchCount is one the switch itself
    // put up.
    smgr::removeLoadingLayer();
    int closed = 0;
    eventmgr::registerEvent(g_Event_CloseFightLayer, &closed, [&closed](const EventArgs&) { ++closed; });
    smgr::openScreen(g_common_reconnect, 1);  // the switch is started from a reconnect dialog
    ASSERT_TRUE(smgr::checkLayerExist(g_common_reconnect));

    smgr::switchCount();
    EXPECT_FALSE(smgr::checkLayerExist(g_common_reconnect));
    for (auto& child : scene()->getChildren()) {
        // Tags below g_main_ui_homeLayer may stay, which covers the server list; from that bound
        // upwards the loading layer is the one exception.
        int tag = child->getTag();
        EXPECT_TRUE(tag < g_main_ui_homeLayer || tag == g_common_ui_loading) << "layer " << tag << " stayed";
    }
    EXPECT_TRUE(smgr::checkLayerExist(g_menu_ui_Server_List)) << "login screens stay until the scene goes";
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_loading));
    EXPECT_TRUE(smgr::getUIList().empty());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(amgr::curMusic().value_or(""), "Audio/battle.mp3");
    EXPECT_EQ(smgr::getNextSceneId(), g_scene_type_login);

    // The next visit records a fresh baseline.
    auto hero = fellow::make(101);
    hero->setStarLevel(1);
    hero->setLevel(3);
    player::addFellow(101, hero);
    player::getBattleIdListByType(g_Formation_Type_Normal)->push_back(101);
    // The bag was opened before the switch too, when this hero did not exist, so a baseline kept
    // from that visit would not include its value.
    smgr::openScreen(g_common_ui_bag);
    EXPECT_EQ(smgr::getFormerFightValue(), attrMgr::getFightValueByFellow(hero));
}

TEST_F(Scenes, TxLoginResultReachesTheLoginScreens) {
    smgr::openScreen(g_menu_ui_Server_List);
    smgr::openScreen(g_menu_ui_TxCount);
    auto tx = std::dynamic_pointer_cast<txLoginLayer>(smgr::getUILayerByLayerId(g_menu_ui_TxCount));
    auto list = std::dynamic_pointer_cast<ServerListLayer>(smgr::getUILayerByLayerId(g_menu_ui_Server_List));
    ASSERT_TRUE(tx && list);
    // Both are set against what a successful login produces, so the checks see a real change. A
    // failed login gives the buttons back and leaves the list hidden; a successful one removes the
    // TX screen and shows the list.
    tx->setBtnTouchEnabled(false);
    list->setViewVisible(false);
    smgr::TxLoginSuccess(false);
    EXPECT_TRUE(smgr::checkLayerExist(g_menu_ui_TxCount));
    EXPECT_TRUE(tx->isBtnTouchEnabled());
    EXPECT_FALSE(list->isViewVisible());
    smgr::TxLoginSuccess(true);
    EXPECT_FALSE(smgr::checkLayerExist(g_menu_ui_TxCount));
    EXPECT_TRUE(list->isViewVisible());
}

}  // namespace
