/*
 * Shows one mail, found by its position when the reader opens and by its id from then on. If the
 * mail was requested before, it is drawn in the constructor; otherwise the layout stands unfilled
 * until requestReadMail answers. initMailView then decides what the single button does by changing
 * its tag, and btnCallBack acts on that tag. Claiming and leaving both tell the mail box to redraw
 * through g_Event_Refresh_MailBox.
 */
#include "game/ui/Mail/MailLayer.h"

#include "game/common/toolNode.h"
#include "game/data/DBModules.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/define/resultCodes.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Bag/BagGridLayer.h"
#include "game/ui/Mail/MailView.h"
#include "game/ui/kit/Press.h"
#include "host/ui/ImageView.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"

namespace {
constexpr float kTileSize = 104;
}

mailLayer::mailLayer(int mailIndex) {
    setName("mailLayer");
    // The reader's sheet and the item tiles' frames and icons.
    for (const char* sheet : {"Image/Game/MailBox/OutputYoujianUI.plist", "Image/Game/Bag/OutputBeibaoUI.plist",
                              "Image/Icon/Icon/OutputIconItem_01.plist", "Image/Icon/Icon/OutputIconItem_02.plist",
                              "Image/Icon/Icon/OutputIconEquip_01.plist", "Image/Icon/Icon/OutputIconHead_02.plist"})
        rmgr::loadSpriteFramesWithFile(sheet, false);
    showPopUp(kLayoutFile, LayerPriority::NOMAL_POPUI_PRIORITY);
    button_ = widget(kClaimTag);
    // The tag is read at the tap, not here, because initMailView may turn the claim button into
    // the close button later. The raw pointer keeps the button's own handler from holding a
    // reference to the button.
    if (button_)
        kit::pressable(button_, guarded([this, b = button_.get()] { btnCallBack(b->getTag()); }), kit::kClickSound,
                       kPressed);
    // A touch that begins outside the layout's root closes the reader.
    closeOnAnyTap(LayerPriority::NOMAL_POPUI_PRIORITY, true,
                  [this](host::Vec2 at) { return root_ && !root_->hitTest(at); });
    // Without a mail at that position the reader shows the bare layout, and mailId_ stays 0.
    const MailRecord* mail = mailMgr::getMailDataByIndex(mailIndex);
    if (!mail) return;
    mailId_ = mail->id;
    // Noted before the request, which turns an unread mail into a read one; onExit needs the
    // earlier state.
    wasUnread_ = mail->status == g_Mail_Unread;
    if (mail->bReq) {
        initMailView(*mail);
        return;
    }
    std::int64_t id = mailId_;
    mailMgr::requestReadMail(id, guarded([this] {
                                 // Found again by id: the read mail has moved in the order.
                                 for (int i = 1; i <= mailMgr::getMailCount(); ++i)
                                     if (const MailRecord* m = mailMgr::getMailDataByIndex(i); m && m->id == mailId_)
                                         initMailView(*m);
                             }));
}

// The menu's dot is set from whatever unread mail is left, whether or not this mail was unread.
void mailLayer::onExit() {
    mainLayerMgr::setMainMenuNotify(g_EMAIL_TAG, mailMgr::getHasUnReadMail() ? 1 : 0, g_Tips_Type_Btn);
    // The box redraws the mail as read, in its new place.
    if (wasUnread_) eventmgr::dispatchEvent(g_Event_Refresh_MailBox, 0);
    retire();
    host::Layer::onExit();
}

// Until this has run, withAttachments_ is false and the button still has the claim tag, so a tap
// on it does nothing.
void mailLayer::initMailView(const MailRecord& mail) {
    withAttachments_ = mail.hasAttach;
    auto panel = widget(kAttachTag);
    auto text = widget(kTextTag);
    if (!mail.hasAttach) {
        if (panel) panel->setVisible(false);
        // From here on widget(kClaimTag) no longer stands for this button; button_ does.
        if (button_) button_->setTag(kCloseTag);
        if (auto caption = std::dynamic_pointer_cast<host::ui::ImageView>(widget(kCaptionTag)))
            caption->loadTexture(kCloseCaption, host::ui::TextureResType::PLIST);
        // The text takes the attachments' room.
        if (text && panel) {
            // The text keeps its top edge and grows down to the panel's bottom edge. Example with
            // both anchors at 0.5: a panel at y 100, 80 high, has its bottom at 60; a text at y
            // 300, 200 high, has its top at 400. The text becomes 340 high and moves to y 230.
            // Both edges are taken before the size changes.
            float bottom = panel->getPositionY() - panel->getAnchorPoint().y * panel->getContentSize().height;
            float top = text->getPositionY() + (1 - text->getAnchorPoint().y) * text->getContentSize().height;
            text->setContentSize({text->getContentSize().width, top - bottom});
            text->setPositionY(bottom + text->getAnchorPoint().y * (top - bottom));
        }
    } else if (panel) {
        panel->removeAllChildren();
        // A tile of 104 scaled by 0.8 is 83.2 wide, so with the gap of 12 the centres lie at 41.6,
        // 136.8 and so on.
        float x = 0, h = panel->getContentSize().height, w = kTileSize * kTileScale;
        int j = 0;
        for (const auto& [itemId, count] : mail.attachList) {
            auto row = DB_item::getDataById(itemId);
            // An item absent from the table is left out without a gap, since x and the tag advance
            // only for a drawn tile.
            if (!row) continue;
            auto tile = bagGrid::create(row);
            tile->SetItemCountView(count);
            tile->setScale(kTileScale);
            tile->setPosition(x + w / 2, h / 2);
            tile->setTag(++j);
            panel->addChild(tile);
            x += w + kTileGap;
        }
    }
    if (auto title = std::dynamic_pointer_cast<host::ui::Text>(widget(kTitleTag))) title->setString(mail.title);
    // Drawn last, when the text's view has its final height.
    drawContent(mail);
}

// Old paragraphs are removed first, so a second draw does not pile up on them; a mail without
// content gives an empty text.
void mailLayer::drawContent(const MailRecord& mail) {
    auto view = std::dynamic_pointer_cast<host::ui::ScrollView>(widget(kTextTag));
    if (!view) return;
    view->removeAllChildren();
    tool::drawTextInScroll(view.get(), mail.content.value_or(""), mailView::kTextColour);
}

void mailLayer::btnCallBack(int tag) {
    if (tag == kClaimTag && withAttachments_)
        getRewardClick();
    else if (tag == kCloseTag)
        close();
}

// On success the toast appears, the box redraws and the reader closes. After an error other than
// kAttachmentClaimed the reader stays open, with its claim button still in place.
void mailLayer::getRewardClick() {
    mailMgr::requestGetMailAttach(mailId_, guarded([this] {
                                      smgr::OpenPopBar(mailView::kClaimedToast);
                                      eventmgr::dispatchEvent(g_Event_Refresh_MailBox, 0);
                                      close();
                                  }),
                                  guarded<int>([this](int code) {
                                      // Collected already (another device): the mail has left the box, so has the
                                      // reader.
                                      if (code != result::kAttachmentClaimed) return;
                                      eventmgr::dispatchEvent(g_Event_Refresh_MailBox, 0);
                                      close();
                                  }));
}
