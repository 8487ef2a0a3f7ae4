// mailLayer: the mail reader (layer 3602), a pop-up over the mail box: the mail's title, its text in
// paragraphs and its attachments with the claim button, or the close button for a mail without
// attachments. The text is fetched the first time a mail is opened, which makes an unread mail read;
// leaving sets the main menu's mail dot and has the box redraw a mail that was unread.
#pragma once

#include <cstdint>

#include "game/mgr/mailManager.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/ui/Widget.h"

class mailLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/MailBox/MailUI.ExportJson";
    static constexpr int kRootTag = 100, kClaimTag = 1, kTitleTag = 2, kTextTag = 3, kAttachTag = 4, kCloseTag = 6,
                         kCaptionTag = 7;
    static constexpr float kTileScale = 0.8f, kTileGap = 12, kPressed = 0.9f;
    static constexpr const char* kCloseCaption = "ui_cmbtwz_gb.png";

    explicit mailLayer(int mailIndex);
    void onExit() override;

    void initMailView(const MailRecord& mail);
    void getRewardClick();
    std::int64_t mailId() const { return mailId_; }
    // The claim or close button (its tag tells which; the text's paragraphs are tagged from 1 too).
    const host::ui::WidgetPtr& button() const { return button_; }

private:
    void btnCallBack(int tag);
    void drawContent(const MailRecord& mail);

    host::ui::WidgetPtr button_;
    std::int64_t mailId_ = 0;
    bool wasUnread_ = false;
    bool withAttachments_ = false;
};
