// ServerListLayer: the server list (layer 101), the login scene's first screen and the gate into play.
// It asks the account service for the servers and the player's characters once the account has
// logged in, shows them in ranges of ten, keeps one server selected and runs the road into the game:
// key exchange, game login, character creation when the player has none on that server, then the
// player model's load, which changes the scene. The lists belong to netmgr, the selection to the
// session record.
#pragma once

#include <cstdint>
#include <string>

#include "game/ui/kit/ScreenBase.h"
#include "game/ui/kit/TileGrid.h"
#include "host/Node.h"
#include "host/ui/Button.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"

struct ServerInfoRecord;

class ServerListLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Login/SeverListUI.ExportJson";
    static constexpr int kEnterTag = 1;
    static constexpr int kChangeTag = 2;
    static constexpr int kServerNameTag = 3;  // the selected server's name on the change button
    static constexpr int kVersionTag = 5;
    static constexpr float kVersionMargin = 8;
    static constexpr int kPanelTag = 9;  // the selection panel (layout root)
    static constexpr int kLeftTag = 10, kRightTag = 11, kLastServerTag = 12;
    static constexpr int kEntryBase = 10000;  // entries: 10000 + range, position or server id
    static constexpr int kHighlightTag = 20;
    static constexpr int kBadgeTag = 21;
    static constexpr int kRangeSize = 10;
    static constexpr float kRowHeight = 83;
    static constexpr float kCardRowHeight = 220;
    static constexpr float kServerRowHeight = 80, kServerFirstRow = 42;  // the first row's centre below the top
    static constexpr int kCardHeadTag = 31, kCardLevelTag = 32, kCardNameTag = 33, kCardServerTag = 34;
    static constexpr const char* kAskAgainText = "点击确定重新获取服务器列表";

    ServerListLayer();

    void onEnter() override;
    void onExit() override;

    void setViewVisible(bool visible);
    bool isViewVisible() const { return viewVisible_; }
    void requestServerList();
    void SetServerView();
    void SetSimpleServerListView();
    void SetServerListView(int first, int last);
    void SetCharacterView();
    void setSelectedServer(std::int64_t serverId);
    void switchLayer(int mode);
    void EnterGame();

    // The state badge's frame of a server state.
    static const char* badgeOf(int state);
    // The head icon of a character's head id, through the head and look tables.
    static std::string headIconOf(std::int64_t headId);

private:
    void initView();
    void btnCallback(host::ui::Widget* w);
    void selectServer(const ServerInfoRecord& server);
    void moveHighlight(host::ui::Widget* onto);
    host::ui::ButtonPtr serverEntry(const std::string& name);
    void fillServerEntry(host::ui::Button& entry, const ServerInfoRecord& server, int tag);
    host::ui::ButtonPtr characterCard();
    void listen(const host::ui::ButtonPtr& b);
    void offerToAskAgain(const std::string& why);
    void createCharacter();
    void enterExistingCharacter();
    void enterCharacter(std::int64_t characterId, bool created);

    host::ui::ButtonPtr enter_, change_;
    host::ui::TextPtr serverName_;
    host::ui::WidgetPtr panel_;
    std::shared_ptr<host::ui::ScrollView> left_, right_;
    // The right-hand view shows the servers of a range or the character cards.
    kit::TileGrid servers_, cards_;
    host::ui::WidgetPtr lastServer_;
    bool viewVisible_ = true;
    bool listed_ = false;
};
