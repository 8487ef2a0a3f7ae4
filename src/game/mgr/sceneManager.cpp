#include "game/mgr/sceneManager.h"

#include <algorithm>

#include "game/base/player.h"
#include "game/common/http.h"
#include "game/common/log.h"
#include "game/conf.h"
#include "game/define/GlobalDefine.h"
#include "game/fight/fightManager.h"
#include "game/mgr/attrManager.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/fateManager.h"
#include "game/mgr/game.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneRegistry.h"
#include "game/mgr/waveTextManager.h"
#include "game/platform.h"
#include "game/ui/Fight/UIFightLayer.h"
#include "game/ui/Fight/UIFightMenuLayer.h"
#include "game/ui/GameMain/MainMenu.h"
#include "game/ui/GameMain/TopMenu.h"
#include "game/ui/Home/HomeLayer.h"
#include "game/ui/Login/LogoUI.h"
#include "game/ui/Login/ServerListUI.h"
#include "game/ui/Login/TxLogin.h"
#include "game/ui/UIPopBar.h"
#include "game/ui/UIReconnect.h"
#include "host/Director.h"
#include "host/LayerColor.h"
#include "native/CAppSdkManager.h"

namespace smgr {
namespace {

constexpr int kTaskLayerId = g_common_ui_task;
constexpr int kDramaBattleBackground = 123;
constexpr const char* kLoginMusic = "Audio/Ostrel.mp3";
constexpr const char* kMainMusic = "Audio/Pavine.mp3";
constexpr const char* kWaitForLoadingKey = "smgr.dramaFightAfterLoading";

struct State {
    std::shared_ptr<host::Scene> scene;
    int nextSceneType = 0;
    std::vector<StackEntry> uiList;
    int nFormerFightValue = 0;
    int nCurFightValue = 0;
    // The scene on which the opening battle was started: it starts once per opening story.
    std::weak_ptr<host::Scene> dramaFightScene;
};
State g;

// The summed fight value of the normal formation.
int countFormationFightValue() {
    int sum = 0;
    int count = player::getBattleListCountByType(g_Formation_Type_Normal);
    for (int i = 1; i <= count; ++i) {
        auto hero = player::getNormalFellowByIndex(i);
        if (!hero) continue;
        attrMgr::countFellowAttr(hero);
        attrMgr::CountFightValue(hero);
        sum += attrMgr::getFormerFightValue();
    }
    return sum;
}

// Compares the formation with the visit's baseline and floats the difference; the baseline stays.
void recountFightValue() {
    fateMgr::resetMyBattleListEncourage();
    g.nCurFightValue = countFormationFightValue();
    if (g.nCurFightValue == g.nFormerFightValue) return;
    auto host = waveTextMgr::setFightValue(g.nCurFightValue - g.nFormerFightValue);
    if (host && g.scene) g.scene->addChild(host, g_common_ui_fvWaveTxt, g_common_ui_fvWaveTxt);
}

void endOfVisit() {
    recountFightValue();
    player::CheckFellowCanEvolution();
}

void eraseEntries(int layerId) {
    std::erase_if(g.uiList, [layerId](const StackEntry& e) { return e.layerId == layerId; });
}

// A reconnect dialog for a lost session takes the place of a retry dialog, so the player is never
// left retrying a session that is gone.
bool replacesShowingLayer(int layerId, const EventArgs& args, const host::NodePtr& showing) {
    if (layerId != g_common_reconnect) return false;
    auto dialog = std::dynamic_pointer_cast<UIReconnectLayer>(showing);
    int kind = eventArg<int>(args, 0, g_Reconnect_Normal);
    return dialog && dialog->getType() == g_Reconnect_Normal && kind != g_Reconnect_Normal;
}

// OpenUILayer's body; `push` is false when the back button rebuilds the entry already on top.
void openLayer(int layerId, const EventArgs& args, bool push) {
    if (!g.scene) return;
    if (auto showing = g.scene->getChildByTag(layerId)) {
        if (!replacesShowingLayer(layerId, args, showing)) return;
        g.scene->removeChild(showing.get());
    }
    bool stacked = isStackedLayerId(layerId);
    if (stacked) setTopMenuVisible(true);

    if (layerId == g_common_ui_exchange) {
        int itemId = eventArg<int>(args, 0);
        if (itemId == g_Virtual_Item_Coin && !guideMgr::checkIsUnlock(g_Func_JewelExchangeMoney_Id, true)) {
            OpenPopBar("钞票不足");
            return;
        }
        if (itemId == g_Virtual_Item_Strength && !guideMgr::checkIsUnlock(g_Func_JewelExchangeStrength_Id, true)) {
            OpenPopBar("体力不足");
            return;
        }
    }
    host::NodePtr layer = registry::build(layerId, args);
    if (!layer) return;
    if (layerId == g_common_ui_loading && eventArg<bool>(args, 0)) layer->setVisible(false);
    // The constructor may have replaced the scene or removed the id (a screen that closes at once).
    if (!g.scene || g.scene->getChildByTag(layerId)) return;

    if (stacked && push) {
        if (g.uiList.empty()) g.nFormerFightValue = countFormationFightValue();
        if (!(layerId == kTaskLayerId && !g.uiList.empty() && g.uiList.back().layerId == kTaskLayerId))
            g.uiList.push_back({layerId, args});
    }
    g.scene->addChild(layer, layerId, layerId);
}

// Removes every child with the tag, not only the first.
void removeAllWithTag(int tag) {
    if (!g.scene) return;
    while (auto child = g.scene->getChildByTag(tag)) g.scene->removeChild(child.get());
}

void buildBattle() {
    fightMgr::LoadFightNeedRes();
    int background = dungeonMgr::getDungeonType() == g_Dungeon_Type_Drama ? kDramaBattleBackground
                                                                           : dungeonMgr::getCurDungeonSceneId();
    g.scene->addChild(std::make_shared<UIFight>(background), g_fight_bg_layer, g_fight_bg_layer);
    host::Size vs = host::Director::getInstance().getVisibleSize();
    auto black = host::LayerColor::create({0, 0, 0, 0}, vs.width, vs.height);
    g.scene->addChild(black, g_fight_blackScreen_layer, g_fight_blackScreen_layer);
    g.scene->addChild(std::make_shared<UIFightMenu>(), g_fight_menu_layer, g_fight_menu_layer);
    if (dungeonMgr::getDungeonType() == g_Dungeon_Type_Drama) OpenUILayer(g_common_ui_drama);
    addLoadingLayer();
}

void buildMainScene() {
    homeLayer::initLayer();
    homeLayer::addRoleView();
    if (auto fore = homeLayer::getForeLayer()) g.scene->addChild(fore, g_main_ui_homeLayer, g_main_ui_homeLayer);
    g.scene->addChild(mainmenuLayer::get(), g_main_ui_menu, g_main_ui_menu);
    OpenUILayer(g_common_ui_topmenu);
    setTopMenuVisible(false);
    guideMgr::doLayerGuide(guideMgr::getCurGuideId());
}

void buildLoginScene() {
    amgr::playMusic(kLoginMusic, true);
    OpenUILayer(g_menu_ui_Server_List);
    bool loggedIn = netmgr::getIsSwitchAccount();
    if (platform::getTargetPlatform() == TargetPlatform::Desktop || conf.gameId == g_Game_ID_Oskelt ||
        conf.gameId == g_Game_ID_AppStore) {
        if (!loggedIn) OpenUILayer(g_menu_ui_count);
    } else if (conf.gameId == g_Game_ID_Velmora && platform::getPartnerId() == g_PartnerId_TX) {
        OpenUILayer(g_menu_ui_TxCount);
    } else if (conf.gameId == g_Game_ID_Velmora) {
        if (!loggedIn) {
            netmgr::RegisterThirdPartyLogin();
            CAppSdkManager::getInstance().doSdkLogin(1);
        }
    } else {
        OpenUILayer(g_menu_ui_count);
    }
}

void buildDramaScene() {
    OpenUILayer(g_common_ui_startDrama);
    OpenUILayer(g_common_ui_loading, {true});
}

void startDramaFight() {
    g.dramaFightScene = g.scene;
    dungeonMgr::setDungeonType(g_Dungeon_Type_Drama);
    fightMgr::initDramInfo();
    setNextSceneId(g_scene_type_fight);
    changeScene();
}

}  // namespace

void init() {}

// --- Screen layers and the back stack ---

void OpenUILayer(int layerId, EventArgs args) { openLayer(layerId, args, true); }

void closeCurUILayer() {
    if (!g.scene || g.uiList.empty()) return;
    int top = g.uiList.back().layerId;
    auto layer = g.scene->getChildByTag(top);
    if (!layer) return;
    g.scene->removeChild(layer.get());
    eraseEntries(top);
    if (g.uiList.empty()) endOfVisit();
}

void openLastLayer() {
    if (!g.scene) return;
    if (!g.uiList.empty()) {
        int top = g.uiList.back().layerId;
        removeLayerByTag(top);
        // The removed screen's exit handling may have changed the stack already.
        if (!g.uiList.empty() && g.uiList.back().layerId == top) g.uiList.pop_back();
    }
    if (!g.uiList.empty()) {
        StackEntry top = g.uiList.back();
        if (!checkLayerExist(top.layerId)) openLayer(top.layerId, top.args, false);
    } else {
        setTopMenuVisible(false);
        endOfVisit();
    }
}

void closeAllUILayer() {
    // From a copy: a removed screen's exit handling may change the stack.
    const auto entries = g.uiList;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) removeLayerByTag(it->layerId);
    g.uiList.clear();
    setTopMenuVisible(false);
    endOfVisit();
}

void clearUIList() { g.uiList.clear(); }

void closeUILayerByLayerId(int layerId) {
    eraseEntries(layerId);
    removeLayerByTag(layerId);
}

host::NodePtr getUILayerByLayerId(int layerId) { return g.scene ? g.scene->getChildByTag(layerId) : nullptr; }
bool checkLayerExist(int layerId) { return getUILayerByLayerId(layerId) != nullptr; }
void removeLayerByTag(int layerId) {
    if (g.scene) g.scene->removeChildByTag(layerId);
}

void setTopMenuVisible(bool visible) {
    if (topMenu::isLoaded()) topMenu::SetTopMenuVisible(visible);
}

void refrashRoleData() {
    if (topMenu::isLoaded()) topMenu::RefrashRoleData();
}

void OpenLevelUpLayer() {
    if (checkLayerExist(g_common_ui_dungeon_secondray)) return;
    player::setLevelUpStart(false);
    OpenUILayer(g_common_ui_levelUp);
}

const std::vector<StackEntry>& getUIList() { return g.uiList; }
int getFormerFightValue() { return g.nFormerFightValue; }
int getCurFightValue() { return g.nCurFightValue; }

// --- Overlays ---

void OpenPopBar(const std::string& text) {
    if (!g.scene) return;
    if (auto showing = std::dynamic_pointer_cast<UIPopBar>(getUILayerByLayerId(g_common_ui_popbar))) {
        if (showing->checkSameText(text)) return;
        removeLayerByTag(g_common_ui_popbar);
    }
    OpenUILayer(g_common_ui_popbar, {text});
}

void removeWaitingLayer() { removeLayerByTag(g_common_waiting); }

// --- Scenes ---

void enterGame() {
    auto& d = host::Director::getInstance();
    if (auto running = d.getRunningScenePtr()) {
        g.scene = running;
        return;
    }
    g.scene = host::Scene::create();
    d.runWithScene(g.scene);
    g.scene->addChild(LogoUI::get());
}

void setNextSceneId(int sceneType) { g.nextSceneType = sceneType; }
int getNextSceneId() { return g.nextSceneType; }

void changeScene() {
    int type = g.nextSceneType;
    if (type == g_scene_type_fight) {
        if (g.scene) buildBattle();
        return;
    }
    if (type != g_scene_type_login && type != g_scene_type_main && type != g_scene_type_drama) return;
    g.scene = host::Scene::create();
    host::Director::getInstance().replaceScene(g.scene);
    if (type == g_scene_type_main)
        buildMainScene();
    else if (type == g_scene_type_login)
        buildLoginScene();
    else
        buildDramaScene();
}

host::Scene* getCurScene() { return g.scene.get(); }
std::shared_ptr<host::Scene> getCurScenePtr() { return g.scene; }

void addLoadingLayer() { OpenUILayer(g_common_ui_loading); }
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
                if (story != g.scene) {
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
    for (int id : {g_fight_bg_layer, g_fight_blackScreen_layer, g_fight_menu_layer, g_fight_resultWin_layer,
                   g_fight_resultLose_layer})
        removeAllWithTag(id);  // a battle started twice over (a double tap) leaves nothing behind
    amgr::playMusic(kMainMusic, true);
    eventmgr::dispatchEvent(g_Event_CloseFightLayer, 0);
}

void switchCount() {
    for (int id = g_main_ui_homeLayer; id <= g_common_reconnect; ++id) removeAllWithTag(id);
    clearUIList();
    // Replies still out belong to the account that is leaving.
    dropRepliesInFlight();
    gmgr::restartAccountManagers();
    host::Director::getInstance().getScheduler().setTimeScale(1);
    netmgr::setSystemTime(0);
    setNextSceneId(g_scene_type_login);
    addLoadingLayer();
}

void TxLoginSuccess(bool success) {
    if (auto tx = std::dynamic_pointer_cast<txLoginLayer>(getUILayerByLayerId(g_menu_ui_TxCount))) {
        if (success)
            removeLayerByTag(g_menu_ui_TxCount);
        else
            tx->setBtnTouchEnabled(true);
    }
    if (success) {
        if (auto list = std::dynamic_pointer_cast<ServerListLayer>(getUILayerByLayerId(g_menu_ui_Server_List)))
            list->setViewVisible(true);
    }
}

void addGuideLayer(const host::NodePtr& overlay) {
    removeGuideLayer();
    if (g.scene && overlay) g.scene->addChild(overlay, g_common_ui_guide, g_common_ui_guide);
}

void removeGuideLayer() { removeLayerByTag(g_common_ui_guide); }
bool checkGuiderLayerExist() { return checkLayerExist(g_common_ui_guide); }

void playWaveTxt(const host::NodePtr& node) {
    if (node && g.scene) g.scene->addChild(node, g_common_ui_waveTxt, g_common_ui_waveTxt);
}

// --- Server result codes ---

std::string errorText(int code) {
    switch (code) {
        case 103: case 104: case 107: case 110: return "";
        case 101: return "签名错误";
        case 102: return "参数错误";
        case 105: return "名字不合法";
        case 106: return "非法请求,可能是跳过了某些条件";
        case 111: return "名字长度必须在1-6字之间";
        case 112: return "组织宣言太长";
        case 120: return "用户已有角色";
        case 121: return "名字已被用";
        case 140: return "头像id不存在";
        case 141: return "平台id不存在";
        case 142: return "角色不存在";
        case 143: return "伙伴不存在";
        case 144: return "技能不存在";
        case 145: return "装备不存在";
        case 146: return "礼包不存在";
        case 147: return "领取签到奖励天数不存在";
        case 148: return "伙伴存在";
        case 149: return "充值档次不存在";
        case 150: return "订单已存在";
        case 160: return "角色账号被封";
        case 180: return "经验不足";
        case 181: return "钞票不足";
        case 182: return "钻石不足";
        case 183: return "体力不足";
        case 184: return "竞技点不足";
        case 185: return "副本购买次数不足";
        case 186: return "钞票购买次数不足";
        case 187: return "体力购买次数不足";
        case 188: return "Skelvar碎片不足";
        case 189: return "伙伴星数不足";
        case 200: return "材料错误";
        case 201: return "钞票消耗不对";
        case 202: return "钻石消耗不对";
        case 203: return "竞技点消耗不对";
        case 204: return "花费不对";
        case 205: return "消耗材料数量不对";
        case 220: return "等级上限";
        case 221: return "品阶上限";
        case 222: return "vip等级不够";
        case 240: return "伙伴等级限制";
        case 241: return "队伍等级限制";
        case 260: return "背包已满";
        case 280: return "副本星数不够";
        case 281: return "副本战斗次数不足";
        case 300: return "任务id错误";
        case 301: return "任务没完成";
        case 302: return "任务不存在";
        case 303: return "任务奖励已领取";
        case 304: return "附件已经领取";
        case 320: return "十连抽免费次数用完";
        case 321: return "十连抽CD免费时间未到";
        case 322: return "修改名字时间未到";
        case 340: return "免费聊天次数不足";
        case 360: return "竞技场对手排名发生变化";
        case 361: return "竞技场阵容不能为空";
        case 362: return "当天挑战次数已用完";
        case 363: return "竞技场商店物品购买次数不足";
        case 364: return "竞技场挑战cd未到";
        case 380: return "签到奖励已领取";
        case 381: return "定时领钱已领取";
        case 382: return "定时领钱时间未到";
        case 400: return "伙伴不能上阵";
        case 401: return "收容所房间错误";
        case 402: return "领取奖励错误";
        case 420: return "兑换码不存在";
        case 421: return "兑换码已经被使用过";
        case 422: return "兑换码已过期";
        case 423: return "兑换码渠道不符";
        case 424: return "相同类型礼包只能使用一次";
        case 430: return "你还没有充值呐";
        case 460: return "你们还不是好友";
        case 461: return "不在好友请求列表";
        case 462: return "好友申请已达上限";
        case 463: return "你的好友数量已满";
        case 464: return "对方好友数量已满";
        case 465: return "领取赠送体力次数已用完";
        case 480: return "已经翻过此牌";
        case 481: return "没有牌可以翻了";
        case 500: return "没有组织";
        case 501: return "申请组织上限";
        case 502: return "已经申请过该组织";
        case 503: return "组织申请数量已满";
        case 504: return "组织不存在";
        case 505: return "不在申请列表中";
        case 506: return "组织名字为空";
        case 507: return "组织名字不合法";
        case 508: return "组织名字已存在";
        case 509: return "不是组织成员";
        case 510: return "没有权限";
        case 511: return "头衔没有改变";
        case 512: return "干部人员上限";
        case 513: return "成员已满";
        case 514: return "当日已经捐献过";
        case 515: return "当日领取福利次数用完";
        case 516: return "退出组织CD时间未到";
        case 517: return "组织宣言不合法";
        case 540: return "条件不满足";
        case 541: return "奖励已经领取过";
        case 542: return "已经输入过邀请码了";
        case 543: return "不存在的邀请码";
        case 544: return "邀请人数已满";
        case 545: return "已经购买过开服基金";
        case 546: return "没有购买过开服基金";
        case 547: return "不能提交自己的邀请码";
        case 999: return "未知错误";
        default: return "未知错误! errorCode:" + std::to_string(code);
    }
}

void processErrorMsg(int code) {
    if (code == 103 && eventmgr::hasCurrentRequest() && !eventmgr::canReconnectCurrent()) {
        // The reconnect itself, or a request already sent again after one, drew 103: the session
        // cannot be restored, as when the reconnect fails.
        Log::warn("reconnect drew 103 again; treated as a failed reconnect");
        code = 107;
    }
    switch (code) {
        case -1:
            // A request that failed in transport while nobody waits for it: it is tried again at its
            // next turn, and the player is not told.
            Log::info("request failed in transport; nothing shown");
            return;
        case 103:
            OpenUILayer(g_common_waiting);
            netmgr::requestReconnectGame([](const std::string& reply) {
                removeWaitingLayer();
                netmgr::processReconnectData(reply);
            });
            return;
        case 104:
        case 107:
        case 110: {
            eventmgr::SetReconnectFlag(false);
            int kind = code == 104 ? g_Reconnect_OffLine : code == 107 ? g_Reconnect_Failed : g_Reconnect_Kicfoff;
            OpenUILayer(g_common_reconnect, {kind});
            return;
        }
        case 500:
            OpenPopBar(errorText(code));
            familyMgr::Release();
            closeAllUILayer();
            return;
        default:
            OpenPopBar(errorText(code));
    }
}

void reset() { g = State{}; }

}  // namespace smgr
