// Stand-in: the screen registry, the back stack, scene switching, the code table's messages and the
// real toast, spinner and reconnect screens come later; layers are placeholders named by their id.
#include "game/mgr/sceneManager.h"

#include "game/common/log.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/netManager.h"
#include "game/ui/Login/LogoUI.h"
#include "host/Director.h"

namespace smgr {
namespace {
struct State {
    std::shared_ptr<host::Scene> scene;
    std::string toastText;
};
State g;

void addPlaceholder(int layerId, const std::string& name) {
    auto layer = host::Layer::create();
    layer->setName(name);
    g.scene->addChild(layer, layerId, layerId);
}
}  // namespace

void init() {}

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

host::Scene* getCurScene() { return g.scene.get(); }
std::shared_ptr<host::Scene> getCurScenePtr() { return g.scene; }

void OpenUILayer(int layerId, EventArgs) {
    if (!g.scene || g.scene->getChildByTag(layerId)) return;
    addPlaceholder(layerId, "layer " + std::to_string(layerId));
}

host::NodePtr getUILayerByLayerId(int layerId) { return g.scene ? g.scene->getChildByTag(layerId) : nullptr; }
bool checkLayerExist(int layerId) { return getUILayerByLayerId(layerId) != nullptr; }
void removeLayerByTag(int layerId) {
    if (g.scene) g.scene->removeChildByTag(layerId);
}
void removeWaitingLayer() { removeLayerByTag(g_common_waiting); }

void OpenPopBar(const std::string& text) {
    if (!g.scene) return;
    if (checkLayerExist(g_common_ui_popbar)) {
        if (g.toastText == text) return;
        removeLayerByTag(g_common_ui_popbar);
    }
    g.toastText = text;
    addPlaceholder(g_common_ui_popbar, text);
}

void processErrorMsg(int code) {
    if (code == 103 && !eventmgr::canReconnectCurrent()) {
        // The reconnect itself, or a request already sent again after one, drew 103: the session
        // cannot be restored, as when the reconnect fails.
        Log::warn("reconnect drew 103 again; treated as a failed reconnect");
        code = 107;
    }
    switch (code) {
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
            OpenPopBar("没有组织");
            familyMgr::Release();
            return;
        default:
            OpenPopBar("未知错误! errorCode:" + std::to_string(code));
    }
}

void reset() { g = State{}; }

}  // namespace smgr
