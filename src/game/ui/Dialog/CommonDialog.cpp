#include "game/ui/Dialog/CommonDialog.h"

#include "game/common/log.h"
#include "game/data/tableColumns.h"
#include "game/define/UILayerDefine.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "host/ui/Button.h"
#include "host/ui/LayoutReader.h"
#include "host/ui/Text.h"
#include "host/ui/TouchGroup.h"

namespace {

// The guide's tap action. It names no dialog: the overlay may outlive the dialog that placed it.
void moveGuideOn() {
    int step = guideMgr::getCurGuideId();
    if (!guideMgr::getGuideInfoById(step)) {
        if (smgr::checkGuiderLayerExist()) smgr::removeGuideLayer();
        return;
    }
    guideMgr::doGuideIdJump(step);
    guideMgr::doLayerGuide(guideMgr::getCurGuideId());
}

}  // namespace

commonDialog::commonDialog(const std::string& title, const std::string& text, std::function<void()> confirm,
                           bool singleButton)
    : confirm_(std::move(confirm)) {
    setName("commonDialog");
    showPopUp(kLayoutFile, LayerPriority::NOMAL_POPUI_PRIORITY);

    if (auto t = widget<host::ui::Text>(kTitleTag)) t->setString(title);
    if (auto t = widget<host::ui::Text>(kTextTag)) t->setString(text);
    // The buttons live inside this layer, so while a listener runs the layer is owned and alive.
    confirmButton_ = std::dynamic_pointer_cast<host::ui::Button>(onTap(kConfirmTag, [this] { onConfirm(); }));
    cancelButton_ = std::dynamic_pointer_cast<host::ui::Button>(onTap(kCancelTag, [this] { close(); }));
    if (!confirmButton_ || !cancelButton_) Log::warn("commonDialog: layout lacks a button", kLayoutFile);
    if (singleButton && confirmButton_ && cancelButton_) {
        // The buttons stand symmetric about the middle, so the sum of their positions is the middle.
        confirmButton_->setPositionX(confirmButton_->getPositionX() + cancelButton_->getPositionX());
        cancelButton_->setVisible(false);
        cancelButton_->setEnabled(false);
    }
    // Return confirms; Escape cancels where there is a cancel button.
    host::ui::setKeyButtons(*this, confirmButton_, cancelButton_);

    swallowAllTouches(LayerPriority::NOMAL_POPUI_PRIORITY);
    doGuide();
}

void commonDialog::onConfirm() {
    auto keep = shared_from_this();
    if (auto callback = confirm_) {
        // Leave first, so that a callback opening another dialog sees it show.
        close();
        callback();
    }
    guideCallback();
}

void commonDialog::onExit() {
    host::Layer::onExit();
    confirm_ = nullptr;
}

void commonDialog::doGuide() {
    int step = guideMgr::getCurGuideId();
    auto row = guideMgr::getGuideInfoById(step);
    if (!row) return;
    if (cancelButton_) {
        cancelButton_->setEnabled(false);
        cancelButton_->setBright(false);
    }
    host::Rect target = kit::visibleArea().rect();
    auto tag = static_cast<int>((*row)[DB_guide::col::widget_tag].integer());
    if (auto w = host::ui::seekWidgetByTag(group_->getRootWidget(), tag)) target = guideMgr::widgetRect(w.get(), row);
    guideMgr::showMaskLayer(step, target, moveGuideOn);
}

void commonDialog::guideCallback() { moveGuideOn(); }
