/*
 * Shows the spinner and starts its countdown, all from the constructor. If nothing removes the
 * layer within kTimeOut seconds, it removes itself and opens the reconnect dialog of the normal
 * kind, unless one already stands.
 */
#include "game/ui/UIWaiting.h"

#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/kit/Panel.h"
#include "host/actions/Actions.h"
#include "host/ui/LayoutReader.h"

UIWaitingLayer::UIWaitingLayer() {
    setName("UIWaitingLayer");
    auto spinner = host::ui::LayoutReader::load(kLayoutFile);
    kit::placeCentred(*spinner);
    addChild(spinner);
    // The ring turns and the glow breathes; a layout without them shows the rest.
    if (auto ring = host::ui::seekWidgetByTag(spinner, kRingTag))
        ring->runAction(host::RepeatForever::create(host::RotateBy::create(1, 180)));
    // Half a second in and half a second out make a one-second cycle, while the ring needs two
    // seconds for a full turn.
    if (auto glow = host::ui::seekWidgetByTag(spinner, kGlowTag))
        glow->runAction(host::RepeatForever::create(
            host::Sequence::create(host::FadeIn::create(0.5f), host::FadeOut::create(0.5f))));

    swallowAllTouches(LayerPriority::WAIT_LAYER_PRIORITY);

    // On the layer itself: removing the spinner cancels the time-out.
    auto timeOut = host::Sequence::create(host::DelayTime::create(kTimeOut),
                                          host::CallFunc::create(std::function<void(host::Node*)>([](host::Node* self) {
                                              // The spinner goes first, since it swallows touches
                                              // at the same priority the reconnect dialog uses for
                                              // its own.
                                              self->removeFromParent();
                                              if (!smgr::checkLayerExist(g_common_reconnect))
                                                  smgr::openScreen(g_common_reconnect, g_Reconnect_Normal);
                                          })));
    timeOut->setTag(kTimeOutActionTag);
    runAction(timeOut);
}
