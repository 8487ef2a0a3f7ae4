// Taps the button of the reconnect dialog standing on the running scene.
#pragma once

#include <gtest/gtest.h>

#include "game/define/layerIds.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/UIReconnect.h"
#include "host/Director.h"
#include "host/ui/Widget.h"

inline void tapReconnectButton() {
    auto d = smgr::getUILayerByLayerId(g_common_reconnect);
    ASSERT_TRUE(d);
    auto b = host::ui::seekWidgetByTag<host::ui::Widget>(d, UIReconnectLayer::kButtonTag);
    ASSERT_TRUE(b);
    auto& touch = host::Director::getInstance().getTouchDispatcher();
    touch.touchBegan(b->getWorldCenter());
    touch.touchEnded(b->getWorldCenter());
}
