// smgr: the scenes and the roads between them, the end of a battle, the account switch, and the hosts
// of the guide overlay and the floating texts.
#include <initializer_list>

#include "game/conf.h"
#include "game/define/GlobalDefine.h"
#include "game/fight/fightManager.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/game.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/sceneRegistry.h"
#include "game/mgr/sceneState.h"
#include "game/platform.h"
#include "host/Director.h"
#include "host/LayerColor.h"
#include "native/CAppSdkManager.h"

namespace smgr {
namespace {

using detail::removeAllWithTag;
using detail::state;

constexpr int kDramaBattleBackground = 123;
constexpr const char* kLoginMusic = "Audio/Ostrel.mp3";
constexpr const char* kMainMusic = "Audio/Pavine.mp3";
constexpr const char* kWaitForLoadingKey = "smgr.dramaFightAfterLoading";

// Adds the part its builder places at the id (tag and z-order equal to the id).
void place(int layerId, const EventArgs& args = {}) {
    auto& scene = state().scene;
    if (auto layer = registry::build(layerId, args)) scene->addChild(layer, layerId, layerId);
}

void buildBattle() {
    auto& g = state();
    fightMgr::LoadFightNeedRes();
    int background = dungeonMgr::getDungeonType() == g_Dungeon_Type_Drama ? kDramaBattleBackground
                                                                          : dungeonMgr::getCurDungeonSceneId();
    place(g_fight_bg_layer, {background});
    host::Size vs = host::Director::getInstance().getVisibleSize();
    auto black = host::LayerColor::create({0, 0, 0, 0}, vs.width, vs.height);
    g.scene->addChild(black, g_fight_blackScreen_layer, g_fight_blackScreen_layer);
    place(g_fight_menu_layer);
    if (dungeonMgr::getDungeonType() == g_Dungeon_Type_Drama) openScreen(g_common_ui_drama);
    addLoadingLayer();
}

void buildMainScene() {
    place(g_main_ui_homeLayer);
    place(g_main_ui_menu);
    openScreen(g_common_ui_topmenu);
    setTopMenuVisible(false);
    guideMgr::doLayerGuide(guideMgr::getCurGuideId());
}

void buildLoginScene() {
    amgr::playMusic(kLoginMusic, true);
    openScreen(g_menu_ui_Server_List);
    bool loggedIn = netmgr::getIsSwitchAccount();
    if (platform::getTargetPlatform() == TargetPlatform::Desktop || conf.gameId == g_Game_ID_Oskelt ||
        conf.gameId == g_Game_ID_AppStore) {
        if (!loggedIn) openScreen(g_menu_ui_count);
    } else if (conf.gameId == g_Game_ID_Velmora && platform::getPartnerId() == g_PartnerId_TX) {
        openScreen(g_menu_ui_TxCount);
    } else if (conf.gameId == g_Game_ID_Velmora) {
        if (!loggedIn) {
            netmgr::RegisterThirdPartyLogin();
            CAppSdkManager::getInstance().doSdkLogin(1);
        }
    } else {
        openScreen(g_menu_ui_count);
    }
}

void buildDramaScene() {
    openScreen(g_common_ui_startDrama);
    openScreen(g_common_ui_loading, true);
}

void startDramaFight() {
    state().dramaFightScene = state().scene;
    dungeonMgr::setDungeonType(g_Dungeon_Type_Drama);
    fightMgr::initDramInfo();
    setNextSceneId(g_scene_type_fight);
    changeScene();
}

}  // namespace

void enterGame() {
    auto& g = state();
    auto& d = host::Director::getInstance();
    installKeyRoad();
    if (auto running = d.getRunningScenePtr()) {
        g.scene = running;
        return;
    }
    g.scene = host::Scene::create();
    d.runWithScene(g.scene);
    // The logo screen has no layer id.
    if (auto logo = registry::build(g_menu_ui_logo, {})) g.scene->addChild(logo);
}

void enterTestFight() {
    auto& g = state();
    g.scene = host::Scene::create();
    host::Director::getInstance().runWithScene(g.scene);
    if (auto duel = registry::build(g_test_fight_layer, {})) g.scene->addChild(duel);
}

void setNextSceneId(int sceneType) { state().nextSceneType = sceneType; }
int getNextSceneId() { return state().nextSceneType; }

void changeScene() {
    auto& g = state();
    int type = g.nextSceneType;
    if (type == g_scene_type_fight) {
        if (g.scene) buildBattle();
        return;
    }
    if (type != g_scene_type_login && type != g_scene_type_main && type != g_scene_type_drama) return;
    // A reconnect dialog belongs to the session, not to the scene: one that stands, or a stopped queue
    // (whose dialog a reply during the loading screen may have opened on the leaving scene), shows
    // again on the new scene, or the player would sit in a scene where nothing answers.
    int reconnectKind = !eventmgr::GetReconnectFlag()         ? g.stoppedKind
                        : checkLayerExist(g_common_reconnect) ? g_Reconnect_Normal
                                                              : 0;
    g.scene = host::Scene::create();
    host::Director::getInstance().replaceScene(g.scene);
    if (type == g_scene_type_main)
        buildMainScene();
    else if (type == g_scene_type_login)
        buildLoginScene();
    else
        buildDramaScene();
    if (reconnectKind && !checkLayerExist(g_common_reconnect)) openScreen(g_common_reconnect, reconnectKind);
}

host::Scene* getCurScene() { return state().scene.get(); }
std::shared_ptr<host::Scene> getCurScenePtr() { return state().scene; }

void addLoadingLayer() { openScreen(g_common_ui_loading); }
void removeLoadingLayer() { removeLayerByTag(g_common_ui_loading); }

void enterMainScene() {
    removeWaitingLayer();
    setNextSceneId(g_scene_type_main);
    addLoadingLayer();
}

void enterDramaScene() {
    removeWaitingLayer();
    setNextSceneId(g_scene_type_drama);
    changeScene();
}

void initDramaFight() {
    auto& g = state();
    if (g.scene && g.dramaFightScene.lock() == g.scene) return;
    // The opening story's invisible loading screen holds the loading id until it has finished; the
    // battle's own loading screen cannot open before that, so the battle waits for it (once).
    if (g.scene && checkLayerExist(g_common_ui_loading)) {
        if (g.scene->isScheduled(kWaitForLoadingKey)) return;
        // Skipped to the main scene meanwhile: the story's scene is no longer current and no battle starts.
        std::weak_ptr<host::Scene> waiting = g.scene;
        g.scene->schedule(
            [waiting](float) {
                auto story = waiting.lock();
                if (!story) return;
                if (story != state().scene) {
                    story->unschedule(kWaitForLoadingKey);
                    return;
                }
                if (checkLayerExist(g_common_ui_loading)) return;
                story->unschedule(kWaitForLoadingKey);
                startDramaFight();
            },
            0, kWaitForLoadingKey);
        return;
    }
    startDramaFight();
}

void removeFightLayer() {
    for (int id : std::initializer_list<int>{g_fight_bg_layer, g_fight_blackScreen_layer, g_fight_menu_layer,
                                             g_fight_resultWin_layer, g_fight_resultLose_layer})
        removeAllWithTag(id);  // a battle started twice over (a double tap) leaves nothing behind
    amgr::playMusic(kMainMusic, true);
    eventmgr::dispatchEvent(g_Event_CloseFightLayer, 0);
}

namespace {
bool g_switchingAccount = false;
}  // namespace

bool isSwitchingAccount() { return g_switchingAccount; }

void switchCount() {
    // Layers that leave during the teardown see it, so their exit starts nothing on the old account.
    g_switchingAccount = true;
    for (int id = g_main_ui_homeLayer; id <= g_common_reconnect; ++id) removeAllWithTag(id);
    g_switchingAccount = false;
    clearUIList();
    // Replies still out belong to the account that is leaving.
    dropRepliesInFlight();
    // The standing parts, the player model and the account's managers start afresh.
    gmgr::restartAccountManagers();
    host::Director::getInstance().getScheduler().setTimeScale(1);
    netmgr::setSystemTime(0);
    state().stoppedKind = 0;
    setNextSceneId(g_scene_type_login);
    addLoadingLayer();
}

void TxLoginSuccess(bool success) { registry::txLoginResult(success); }

void addGuideLayer(const host::NodePtr& overlay) {
    removeGuideLayer();
    // Drawn above the pop-ups that may open after it (the level-up pop-up over the victory screen), so its
    // pointer stays in sight; below the account panel, the toast, the stories and the waiting layers.
    constexpr int kGuideDrawOrder = g_menu_ui_count - 1;
    if (auto& scene = state().scene; scene && overlay) scene->addChild(overlay, kGuideDrawOrder, g_common_ui_guide);
}

void removeGuideLayer() { removeLayerByTag(g_common_ui_guide); }
bool checkGuiderLayerExist() { return checkLayerExist(g_common_ui_guide); }

void playWaveTxt(const host::NodePtr& node) {
    if (auto& scene = state().scene; node && scene) scene->addChild(node, g_common_ui_waveTxt, g_common_ui_waveTxt);
}

}  // namespace smgr
