// mailBoxLayer: the mail box (layer 1054), a stacked screen listing the player's mail as mailMgr orders
// it (unread first), each row with its icon, title and date; a row opens the mail reader. It fetches
// the list only when the manager's is not loaded, and redraws on g_Event_Refresh_MailBox.
#pragma once

#include <memory>

#include "game/ui/kit/ScreenBase.h"
#include "host/ui/ScrollView.h"

class mailBoxLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/MailBox/MailBoxUI.ExportJson";
    static constexpr int kListTag = 1, kRowBase = 10000, kIconFrameTag = 1, kTitlePlateTag = 2, kTitleTag = 3,
                         kDateTag = 4;
    static constexpr float kRowPressed = 0.9f;

    mailBoxLayer();
    void onEnter() override;
    void onExit() override;

    // Draws the manager's list (initMailView).
    void initMailView();
    // Opens the reader on the mail at that position.
    void ReadMail(int index);

private:
    std::shared_ptr<host::ui::ScrollView> list_;
};
