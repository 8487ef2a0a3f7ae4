/*
 * Fills a scroll view with one row per mail, built anew from mailMgr on each draw, so no row
 * outlives a change in the list. The first draw happens in the constructor if the manager has
 * already asked for its list, else when the answer to the request arrives. Later draws come from
 * the refresh event, which the layer hears between onEnter and onExit. Rows carry a position in
 * the manager's order, not a mail id, and a tap hands that position to the reader.
 */
#include "game/ui/Mail/MailBoxLayer.h"

#include <string>

#include "game/common/log.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/mailManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Dungeon/StackedTouch.h"
#include "game/ui/Mail/MailView.h"
#include "game/ui/kit/FitLabel.h"
#include "game/ui/kit/Press.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace {

using host::ui::ImageView;
using host::ui::TextureResType;

constexpr const char* kSheet = "Image/Game/MailBox/OutputYoujianUI.plist";
constexpr const char* kIconFrame = "ui_bagk_0.png";
constexpr const char* kMailIcon = "ui_yx_icon_yj.png";
constexpr float kRowInset = 10, kTitleSize = 24, kDateSize = 20, kDateRoom = 110;
constexpr host::Color3B kTitleColour{70, 44, 24};

// Adapting to the texture is switched off before the size is set, so the given size holds whatever
// the picture measures.
std::shared_ptr<ImageView> image(const std::string& name, host::Size size) {
    auto v = ImageView::create(name, TextureResType::PLIST);
    v->ignoreContentAdaptWithSize(false);
    v->setContentSize(size);
    return v;
}

}  // namespace

mailBoxLayer::mailBoxLayer() {
    setName("mailBoxLayer");
    // Both sheets are loaded before any row is drawn, since image() finds its pictures by frame
    // name.
    rmgr::loadSpriteFramesWithFile(kSheet, false);
    rmgr::loadSpriteFramesWithFile("Image/Game/Bag/OutputBeibaoUI.plist", false);
    showFullScreen(kLayoutFile);
    list_ = std::dynamic_pointer_cast<host::ui::ScrollView>(widget(kListTag));
    if (!list_) Log::error("mailBoxLayer: layout lacks its list", kLayoutFile);
    // Every touch stops here but those on the top bar's back and close buttons, which stand above.
    stackedTouch::swallowBelowTopBar(*this, LayerPriority::NORMAL_UI_PRIORITY);
    smgr::setTopMenuVisible(true);
    if (mailMgr::getHasSendMailRequest()) {
        initMailView();
        return;
    }
    mailMgr::requestGetMailList(guarded([this] { initMailView(); }));
}

void mailBoxLayer::onEnter() {
    host::Layer::onEnter();
    eventmgr::registerEvent(g_Event_Refresh_MailBox, this, [this](const EventArgs&) { initMailView(); });
}

// The refresh handler captures this, so it is taken off under the same event and owner that
// onEnter used.
void mailBoxLayer::onExit() {
    eventmgr::unregisterEvent(g_Event_Refresh_MailBox, this);
    retire();
    host::Layer::onExit();
}

// Draws from scratch and may run repeatedly: the old rows go first, and without a list it does
// nothing.
void mailBoxLayer::initMailView() {
    if (!list_) return;
    list_->removeAllChildren();
    int n = mailMgr::getMailCount();
    auto viewSize = list_->getContentSize();
    // With a view 600 high, three mails need 405 and the inner height stays 600 without bounce;
    // five need 675 and it becomes 675 with bounce.
    auto inner = mailView::inner(n, viewSize.height);
    list_->setInnerContainerSize({viewSize.width, inner.height});
    list_->setBounceEnabled(inner.bounces);
    float rowW = viewSize.width - 2 * kRowInset, rowH = mailView::kRowHeight - kRowInset;
    // Positions in the manager's list count from 1. A null record is skipped but keeps its slot,
    // as the row's place and tag come from i.
    for (int i = 1; i <= n; ++i) {
        const MailRecord* mail = mailMgr::getMailDataByIndex(i);
        if (!mail) continue;
        auto look = mailView::rowLook(mail->status);
        auto row = image(look.background, {rowW, rowH});
        row->setScale9Enabled(true);
        row->setTag(kRowBase + i);
        // Heights count from the bottom, so the first row is the highest. At an inner height of
        // 675 row 1 has its centre at 607.5 and row 5 at 67.5.
        row->setPosition(viewSize.width / 2, inner.height - (float(i) - 0.5f) * mailView::kRowHeight);
        int index = i;
        kit::pressable(row, guarded([this, index] { ReadMail(index); }), kit::kClickSound, kRowPressed);

        auto frame = image(kIconFrame, {96, 96});
        frame->setTag(kIconFrameTag);
        frame->setPosition(24 + 48, rowH / 2);
        auto icon = image(kMailIcon, {72, 72});
        icon->setPosition(48, 48);
        frame->addChild(icon);
        row->addChild(frame);

        // The title plate is light: the title and the date stand on it in dark ink.
        auto plate = image(look.titlePlate, {rowW - 180, 64});
        plate->setScale9Enabled(true);
        plate->setTag(kTitlePlateTag);
        plate->setAnchorPoint({0, 0.5f});
        plate->setPosition(140, rowH / 2);
        float plateW = plate->getContentSize().width;
        auto title = host::ui::Text::create("", "", kTitleSize);
        title->setColor(kTitleColour);
        title->setAnchorPoint({0, 0.5f});
        title->setPosition(18, 32);
        title->setTag(kTitleTag);
        // The title starts at 18 and may run to plateW - 128; the date, right-aligned at plateW -
        // 18, has the 110 between.
        kit::setFittingText(*title, mail->title, {plateW - kDateRoom - 36, 0});
        plate->addChild(title);
        auto date = host::ui::Text::create(mailView::dateText(mail->sendTime), "", kDateSize);
        date->setColor(look.dateColour);
        date->setAnchorPoint({1, 0.5f});
        date->setPosition(plateW - 18, 32);
        date->setTag(kDateTag);
        plate->addChild(date);
        row->addChild(plate);
        list_->addChild(row, 0);
    }
    list_->jumpToTop();
}

void mailBoxLayer::ReadMail(int index) { smgr::openScreen(g_common_ui_mail, index); }
