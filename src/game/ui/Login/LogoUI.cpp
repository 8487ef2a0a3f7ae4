#include "game/ui/Login/LogoUI.h"

#include <optional>

#include "game/define/layerIds.h"
#include "game/mgr/netFileManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/platform.h"
#include "game/ui/kit/Screen.h"
#include "host/Sprite.h"
#include "host/actions/Actions.h"

namespace LogoUI {
namespace {
struct State {
    host::LayerPtr layer;
    std::function<void()> onDone;
    bool done = false;
    std::optional<int> code;  // the update check's result, once its reply has come
};
State g;

void enterLogin() {
    smgr::setNextSceneId(g_scene_type_login);
    smgr::addLoadingLayer();
}

bool desktop() { return platform::getTargetPlatform() == TargetPlatform::Desktop; }

void versionDialog() {
    smgr::openScreen(g_common_ui_dialog, "更新版本", "游戏版本已更新，请下载最新版游戏包，才能正常游戏",
                     std::function<void()>(), true);
}

// Whether a package of the list is still to be installed.
bool packagesPending() {
    for (int i = 1; i <= netFileMgr::getDownLoadSize(); ++i)
        if (auto p = netFileMgr::getDownLoadInfoByIndex(i); p && !netFileMgr::isInstalled(*p)) return true;
    return false;
}

// The road once both the logos and the check's answer are there. A failed check goes on to the login
// scene: the client plays on with what it has.
void act() {
    if (desktop()) return enterLogin();
    if (!g.code) return;
    switch (*g.code) {
        case g_http_request_success:
            if (packagesPending())
                smgr::openScreen(g_menu_ui_update);
            else
                enterLogin();
            break;
        case g_http_request_gameVersion_update: break;  // the dialog is already up
        default: enterLogin(); break;
    }
}

void onCheckReply(const std::string& reply) {
    g.code = netFileMgr::setDownloadInfo(reply);
    if (*g.code == g_http_request_gameVersion_update) return versionDialog();
    if (g.done) act();
}

// The single logo fades in over 0.5 s and stays 0.5 s (the last logo of the list never fades out).
void showLogo(const host::LayerPtr& layer) {
    auto logo = host::Sprite::create(kLogoImage);
    logo->setAnchorPoint({0.5f, 0.5f});
    logo->setPosition(kit::visibleArea().centre());
    logo->setOpacity(0);
    layer->addChild(logo);
    logo->runAction(
        host::Sequence::create({host::FadeIn::create(0.5f), host::DelayTime::create(0.5f), host::CallFunc::create([] {
                                    g.done = true;
                                    if (g.onDone)
                                        g.onDone();
                                    else
                                        act();
                                })}));
}
}  // namespace

host::LayerPtr get() {
    if (!g.layer) {
        g.layer = host::Layer::create();
        g.layer->setName("LogoUI");
        rmgr::loadSpriteFramesWithFile("Image/Common/OutputCommon_01.plist");
        rmgr::loadSpriteFramesWithFile("Image/Login/OutputDengluUI.plist");
        showLogo(g.layer);
        if (!desktop()) netmgr::requestGetDownloadVersionInfo(onCheckReply);
    }
    return g.layer;
}

void setOnLogosDone(std::function<void()> fn) { g.onDone = std::move(fn); }
bool logosDone() { return g.done; }
void release() { g = State{}; }

}  // namespace LogoUI
