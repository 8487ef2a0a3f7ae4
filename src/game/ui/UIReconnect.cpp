#include "game/ui/UIReconnect.h"

#include "game/common/log.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "host/ui/TouchGroup.h"

std::string UIReconnectLayer::messageOf(int kind) {
    switch (kind) {
        case g_Reconnect_Normal: return "网络连接失败";
        case g_Reconnect_OffLine: return "角色掉线";
        case g_Reconnect_Failed: return "重新连接失败";
        case g_Reconnect_Kicfoff: return "您的账号已经在其他设备登录";
        default: return "";
    }
}

UIReconnectLayer::UIReconnectLayer(int kind) : nType(kind) {
    setName("UIReconnectLayer");
    auto frame = showLayout(kLayoutFile, LayerPriority::WAIT_LAYER_PRIORITY);
    group_->setSwallowTouches(true);
    bool unreadable = kind == g_Reconnect_Normal && eventmgr::lastFailure() == ReplyFailure::Unreadable;
    if (auto message = std::dynamic_pointer_cast<host::ui::Text>(host::ui::seekWidgetByName(frame, "message")))
        message->setString(unreadable ? kUnreadableMessage : messageOf(kind));
    // The button lives inside this layer, so while its listener runs the layer is owned and alive.
    // The button takes taps without a sound.
    button_ = std::dynamic_pointer_cast<host::ui::Button>(onTap(
        kButtonTag, [this] { onButton(); }, nullptr));
    if (!button_) {
        // A layout without the button still lets the player on: a tap anywhere does what it would.
        Log::warn("UIReconnectLayer: no button in", kLayoutFile);
        registerScriptTouchHandler(
            [this](host::TouchPhase phase, host::Vec2) {
                if (phase == host::TouchPhase::Ended) onButton();
                return true;
            },
            LayerPriority::WAIT_LAYER_PRIORITY, true);
        setTouchEnabled(true);
        return;
    }

    // Return presses the one button; Escape goes back to the login when that is offered.
    if (kind == g_Reconnect_Normal && eventmgr::retriesExhausted()) offerBackToLogin(frame);
    host::ui::setKeyButtons(*this, button_, backToLogin_);
    swallowAllTouches(LayerPriority::WAIT_LAYER_PRIORITY);
}

void UIReconnectLayer::offerBackToLogin(const host::ui::WidgetPtr& frame) {
    auto back = host::ui::seekWidgetByTag(frame, kBackToLoginTag);
    if (!back) {
        Log::warn("UIReconnectLayer: no way back to the login in", kLayoutFile);
        return;
    }
    // The two buttons stand side by side, the retry where the way back stands mirrored.
    back->setVisible(true);
    back->setTouchEnabled(true);
    button_->setScale(back->getScaleX());
    button_->setPosition({frame->getSize().width - back->getPosition().x, back->getPosition().y});
    back->addTouchEventListener([](host::ui::Widget* b, host::ui::TouchEventType type) {
        // The account switch removes this dialog with every other layer.
        if (kit::pressed(b, type, nullptr)) smgr::switchCount();
    });
    backToLogin_ = back;
}

void UIReconnectLayer::onButton() {
    auto keep = shared_from_this();
    // A lost session leaves nothing to retry: the one road out is the account switch back to the login
    // scene, which removes this dialog with every other layer.
    if (nType != g_Reconnect_Normal) {
        smgr::switchCount();
        return;
    }
    eventmgr::noteRetry();
    if (eventmgr::GetReconnectFlag()) {
        // Sends the last request again and shows the spinner; with no earlier request it does nothing.
        eventmgr::sendCurNetEvent();
        close();
    } else {
        // The queue is stopped: the spinner's time-out brings this dialog back.
        close();
        smgr::openScreen(g_common_waiting);
    }
}
