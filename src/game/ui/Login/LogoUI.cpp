#include "game/ui/Login/LogoUI.h"

#include "game/mgr/sceneManager.h"
#include "host/Director.h"
#include "host/Sprite.h"
#include "host/actions/Actions.h"

namespace LogoUI {
namespace {
struct State {
    host::LayerPtr layer;
    std::function<void()> onDone;
    bool done = false;
};
State g;

// The desktop build checks for no update: after the logos the login scene loads.
void enterLogin() {
    smgr::setNextSceneId(g_scene_type_login);
    smgr::addLoadingLayer();
}

// The single logo fades in over 0.5 s and stays 0.5 s (the last logo of the list never fades out).
void showLogo(const host::LayerPtr& layer) {
    auto& d = host::Director::getInstance();
    host::Size vs = d.getVisibleSize();
    host::Vec2 origin = d.getVisibleOrigin();
    auto logo = host::Sprite::create(kLogoImage);
    logo->setAnchorPoint({0.5f, 0.5f});
    logo->setPosition(origin.x + vs.width / 2, origin.y + vs.height / 2);
    logo->setOpacity(0);
    layer->addChild(logo);
    logo->runAction(host::Sequence::create({host::FadeIn::create(0.5f), host::DelayTime::create(0.5f),
                                            host::CallFunc::create([] {
                                                g.done = true;
                                                if (g.onDone)
                                                    g.onDone();
                                                else
                                                    enterLogin();
                                            })}));
}
}  // namespace

host::LayerPtr get() {
    if (!g.layer) {
        g.layer = host::Layer::create();
        g.layer->setName("LogoUI");
        showLogo(g.layer);
    }
    return g.layer;
}

void setOnLogosDone(std::function<void()> fn) { g.onDone = std::move(fn); }
bool logosDone() { return g.done; }
void release() { g = State{}; }

}  // namespace LogoUI
