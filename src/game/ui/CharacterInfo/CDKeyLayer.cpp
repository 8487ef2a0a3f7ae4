#include "game/ui/CharacterInfo/CDKeyLayer.h"

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/define/UILayerDefine.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/CharacterInfo/SysSettingView.h"
#include "game/ui/kit/Panel.h"

namespace {
// Larger than the pop-up's first design (10), so the typed code is legible at 1136 x 640.
constexpr float kInputFontSize = 22;
constexpr std::size_t kInputMaxLength = 32;
constexpr const char* kPlaceholder = "请输入兑换码";

void pressable(const host::ui::WidgetPtr& w, std::function<void()> onRelease) {
    if (!w) return;
    w->setTouchEnabled(true);
    w->addTouchEventListener([onRelease = std::move(onRelease)](host::ui::Widget* b, host::ui::TouchEventType type) {
        if (type == host::ui::TouchEventType::BEGAN) b->setScale(0.9f);
        if (type == host::ui::TouchEventType::CANCELED) b->setScale(1);
        if (type != host::ui::TouchEventType::ENDED) return;
        b->setScale(1);
        amgr::playEffect("ui_click.mp3");
        onRelease();
    });
}
}  // namespace

CDKeyLayer::CDKeyLayer() {
    setName("CDKeyLayer");
    group_ = kit::addDimmedGroup(*this, LayerPriority::NOMAL_POPUI_PRIORITY);
    root_ = kit::addCentredLayout(*group_, kLayoutFile);
    if (auto panel = host::ui::seekWidgetByTag(root_, cdKeyView::kPanelTag)) panel->setTouchEnabled(true);
    if (auto holder = host::ui::seekWidgetByTag(root_, cdKeyView::kInputHolderTag)) {
        host::Size s = holder->getContentSize();
        input_ = host::ui::TextField::create(kPlaceholder, "", kInputFontSize);
        input_->setMaxLengthEnabled(true);
        input_->setMaxLength(kInputMaxLength);
        input_->setContentSize({s.width, s.height - 15});
        input_->setPosition(s.width / 2, s.height / 2);
        input_->setTag(kInputTag);
        holder->addChild(input_);
    } else {
        Log::error("CDKeyLayer: layout lacks the code holder", kLayoutFile);
    }
    pressable(host::ui::seekWidgetByTag(root_, cdKeyView::kSubmitTag), [this] { submit(); });
    pressable(host::ui::seekWidgetByTag(root_, cdKeyView::kCloseTag), [this] {
        close();
        smgr::openScreen(g_common_ui_sys_setting);
    });
    // Touches outside the panel go nowhere: only its buttons close it.
    swallowAllTouches(LayerPriority::NOMAL_POPUI_PRIORITY);
}

void CDKeyLayer::submit() {
    if (waiting_) return;
    std::string code = input_ ? input_->getString() : "";
    auto check = cdKeyView::check(code);
    if (check != cdKeyView::Check::Send) {
        smgr::OpenPopBar(cdKeyView::toastOf(check));
        return;
    }
    waiting_ = true;
    std::weak_ptr<CDKeyLayer> weak = std::static_pointer_cast<CDKeyLayer>(shared_from_this());
    player::requestGetCDKeyReward(
        [weak](const std::string& reply) {
            // The items go to the bag and the reward dialog opens even when the pop-up has gone.
            bool ok = player::processGetCDKeyReward(reply);
            auto self = weak.lock();
            if (!self) return;
            self->waiting_ = false;
            if (ok) self->close();
        },
        code);
}

void CDKeyLayer::close() {
    if (!getParent()) return;
    auto keep = shared_from_this();
    removeFromParent();
}
