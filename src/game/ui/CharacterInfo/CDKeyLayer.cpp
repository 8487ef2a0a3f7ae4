#include "game/ui/CharacterInfo/CDKeyLayer.h"

#include "game/base/player.h"
#include "game/define/UILayerDefine.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/CharacterInfo/SysSettingView.h"
#include "game/ui/kit/PopUp.h"

namespace {
// Larger than the pop-up's first design (10), so the typed code is legible at 1136 x 640.
constexpr float kInputFontSize = 22;
constexpr std::size_t kInputMaxLength = 32;
constexpr const char* kPlaceholder = "请输入兑换码";

}  // namespace

CDKeyLayer::CDKeyLayer() {
    setName("CDKeyLayer");
    showPopUp(kLayoutFile, LayerPriority::NOMAL_POPUI_PRIORITY, cdKeyView::kPanelTag);
    input_ = kit::addTextInput(widget(cdKeyView::kInputHolderTag),
                               {kPlaceholder, "", kInputFontSize, kInputMaxLength, kInputTag}, kLayoutFile);
    onTap(cdKeyView::kSubmitTag, [this] { submit(); });
    onTap(cdKeyView::kCloseTag, [this] {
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
    auto weak = weakSelf<CDKeyLayer>();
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
