#include "game/ui/UIWaiting.h"

#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/kit/Screen.h"
#include "host/Sprite.h"
#include "host/actions/Actions.h"

UIWaitingLayer::UIWaitingLayer() {
    setName("UIWaitingLayer");
    const auto [origin, vs] = kit::visibleArea();
    host::Vec2 centre(origin.x + vs.width / 2, origin.y + vs.height / 2);

    auto centred = [&](const char* frame) {
        auto sprite = host::Sprite::createWithSpriteFrameName(frame);
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setPosition(centre);
        addChild(sprite);
        return sprite;
    };
    auto ring = centred("ui_ptld_loading_01.png");
    ring->setScale(0.7f);
    ring->runAction(host::RepeatForever::create(host::RotateBy::create(1, 180)));

    centred("ui_ptld_loading_02.png");
    auto glow = centred("ui_ptld_loading_03.png");
    glow->setOpacity(0);
    glow->runAction(
        host::RepeatForever::create(host::Sequence::create(host::FadeIn::create(0.5f), host::FadeOut::create(0.5f))));

    swallowAllTouches(LayerPriority::WAIT_LAYER_PRIORITY);

    // On the layer itself: removing the spinner cancels the time-out.
    auto timeOut = host::Sequence::create(host::DelayTime::create(kTimeOut),
                                          host::CallFunc::create(std::function<void(host::Node*)>([](host::Node* self) {
                                              self->removeFromParent();
                                              if (!smgr::checkLayerExist(g_common_reconnect))
                                                  smgr::openScreen(g_common_reconnect, g_Reconnect_Normal);
                                          })));
    timeOut->setTag(kTimeOutActionTag);
    runAction(timeOut);
}
