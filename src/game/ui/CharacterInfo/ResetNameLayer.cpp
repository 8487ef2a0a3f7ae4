/*
 * Runs one rename from the typed text to the server's answer. The constructor fixes the price and
 * shows it, confirm passes the text through resetNameView::check and sends it, and the reply
 * updates the user name, the other screens and the diamonds. The reply may come after the pop-up
 * has gone, so only what concerns the layer itself depends on it being alive.
 */
#include "game/ui/CharacterInfo/ResetNameLayer.h"

#include "game/base/player.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/CharacterInfo/ResetNameView.h"
#include "game/ui/kit/PopUp.h"
#include "host/ui/Text.h"

namespace {
constexpr const char* kInputFont = "fonts/arial.ttf";
constexpr float kInputFontSize = 22;
constexpr std::size_t kInputMaxLength = 32;
}  // namespace

// The label, the placeholder, the check and the request all read this one price_, so the player is
// charged what was shown.
resetNameLayer::resetNameLayer() : price_(resetNameView::priceFor(player::getResetNameTime())) {
    setName("resetNameLayer");
    showPopUp(kLayoutFile, LayerPriority::NOMAL_POPUI_PRIORITY);
    if (auto plate = widget(kPricePlateTag)) {
        if (auto label = host::ui::seekWidgetByTag<host::ui::Text>(plate, kPriceLabelTag))
            label->setString(std::to_string(price_));
        plate->setVisible(price_ != 0);
    }
    input_ = kit::addTextInput(
        widget(kHolderTag),
        {resetNameView::placeholderFor(price_), kInputFont, kInputFontSize, kInputMaxLength, kInputTag}, kLayoutFile);
    onTap(kConfirmTag, [this] { confirm(); });
    closeOnTapOutside(widget(kPanelTag), LayerPriority::NOMAL_POPUI_PRIORITY);
    // Return confirms the typed name; Escape closes the pop-up as a tap outside does.
    onKeys([this] { confirm(); }, [this] { close(); });
}

void resetNameLayer::confirm() {
    // One rename at a time: a second confirm while the first is out sends nothing.
    if (waiting_) return;
    // A missing input field reads as an empty name, which the check refuses.
    std::string name = input_ ? input_->getString() : "";
    auto check =
        resetNameView::check(name, netmgr::getSystemTime(), player::getResetNameTime(), player::getMoney(), price_);
    if (check != resetNameView::Check::Send) {
        smgr::OpenPopBar(resetNameView::toastOf(check));
        return;
    }
    // The reply works on copies of the name and price and a weak reference, so it needs nothing
    // from a closed layer.
    auto weak = weakSelf<resetNameLayer>();
    std::int64_t price = price_;
    bool sent = player::requestResetName(
        [weak, name, price](const std::string& reply) {
            bool ok = player::processResetName(reply);
            auto self = weak.lock();
            if (self) self->waiting_ = false;
            if (!ok) return;
            // The server has renamed the character: the model follows even when the pop-up has gone.
            netmgr::setUserName(name);
            if (self) self->close();
            eventmgr::dispatchEvent(g_Event_SysSetting_ResetName, 0);
            // Reached only after an accepted rename; a free one takes 0.
            player::modifyMoney(-price);
        },
        name, price);
    if (!sent) {
        smgr::OpenPopBar(resetNameView::kClockUnknownText);
        return;
    }
    // Set only once the request is out, so one that could not be sent leaves the button usable.
    waiting_ = true;
}
