// chatLayer: the world and family chat (layer 3613), a pop-up outside the back stack. One channel's
// lines at a time behind two tabs, the oldest at the top and the newest at the bottom, as the server's
// history had them when the screen opened; a line typed into the field goes to the channel shown, a
// paid world line once the player has agreed to its cost.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/define/GlobalDefine.h"
#include "game/mgr/chatManager.h"
#include "game/ui/kit/ScreenBase.h"
#include "host/ui/TextField.h"
#include "host/ui/Widget.h"

class chatLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Game/Chat/ChatUI.ExportJson";
    static constexpr int kSendTag = 200, kCloseTag = 201, kWorldTabTag = 203, kFamilyTabTag = 204, kTabInnerTag = 250;
    static constexpr int kWorldPanelTag = 300, kFamilyPanelTag = 301, kLineTemplateTag = 400, kInputFrameTag = 500;
    // The parts of a line.
    static constexpr int kNameTag = 402, kLevelTag = 403, kMessageTag = 404, kTimeTag = 405, kHeadFrameTag = 406,
                         kHeadTag = 407;
    static constexpr int kInputTag = 501;

    chatLayer();
    void onExit() override;

    // Shows the channel of the panel tagged so (300 world, 301 family) and its tab.
    void switchPanel(int panelTag);
    // Adds the line at the bottom of the current panel.
    void postOneChatItem(const ChatRecord& record);
    // Fills both panels from the chat manager's lists.
    void initChatScroll();
    // Sends the typed line to the current channel.
    void doSendMyText();

    int channel() const { return channel_; }
    int panel() const { return panel_; }
    const std::shared_ptr<host::ui::TextField>& input() const { return input_; }
    const std::vector<host::ui::WidgetPtr>& lines(int channel) const;

private:
    void send(const std::string& text);

    int channel_ = g_ChatType_World, panel_ = kWorldPanelTag;
    host::ui::WidgetPtr template_;
    std::array<host::ui::WidgetPtr, 2> panels_;
    std::array<host::Vec2, 2> homes_{};
    std::array<std::vector<host::ui::WidgetPtr>, 2> lines_;
    std::array<float, 2> linesTotal_{};
    std::shared_ptr<host::ui::TextField> input_;
};
