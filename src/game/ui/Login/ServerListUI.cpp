/*
 * Runs the server screen from the list request to the player's load. Both buttons stay dead until
 * a list reply is accepted; SetServerView then picks a server and fills the left column, whose
 * entries choose what the right view shows. Taps go through listen to btnCallback, which tells
 * entries apart by name and tag. The selection is kept in netmgr, where EnterGame reads it before
 * its chain of requests. Replies can outlive the screen, so their handlers hold it weakly and lock
 * it before touching it.
 */
#include "game/ui/Login/ServerListUI.h"
#include "game/base/serverRows.h"

#include <algorithm>
#include <cmath>

#include "game/base/player.h"
#include "game/common/cookie.h"
#include "game/common/log.h"
#include "game/common/replyDecoder.h"
#include "game/conf.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/timeUtils.h"
#include "game/platform.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "game/ui/kit/Screen.h"
#include "host/ui/ImageView.h"
#include "host/ui/LayoutReader.h"

namespace {

using host::ui::TextureResType;
constexpr const char* kCookieSection = "wdvirf";
constexpr const char* kCookieKey = "SelectCID";
constexpr const char* kListName = "Server_List_Name";
constexpr const char* kServerName = "Server_Name";
constexpr const char* kCharacterName = "Character_Name";

host::ui::ButtonPtr frameButton(const std::string& frame, host::Size size) {
    auto b = host::ui::Button::create(frame, "", "", TextureResType::PLIST);
    b->setScale9Enabled(true);
    b->setContentSize(size);
    return b;
}

// The two kinds of dialog differ only in whether confirm holds a callable: an empty lambda still
// makes the std::function non-empty, while the default-constructed one stays empty.
void openDialog(const std::string& title, bool closes) {
    std::function<void()> confirm;
    if (closes) confirm = [] {};  // the dialog leaves before running it
    smgr::openScreen(g_common_ui_dialog, title, std::string(), confirm, true);
}

}  // namespace

// The grids get factories for their tiles, two servers or three cards to a row. The factories
// capture this, which holds because the grids are members and go with the layer.
ServerListLayer::ServerListLayer()
    : servers_(
          2, kServerRowHeight, [this] { return serverEntry(kServerName); }, kServerFirstRow),
      cards_(3, kCardRowHeight, [this] { return characterCard(); }) {
    setName("ServerListLayer");
    initView();
    swallowAllTouches(LayerPriority::NORMAL_UI_PRIORITY);
}

// Wires a button to btnCallback. The enter button reacts on what kit::pressed reports and plays no
// click here; the others react on ENDED and play the click first.
void ServerListLayer::listen(const host::ui::ButtonPtr& b) {
    b->addTouchEventListener([this](host::ui::Widget* w, host::ui::TouchEventType type) {
        bool isEnter = w == enter_.get();
        bool done = isEnter ? kit::pressed(w, type) : type == host::ui::TouchEventType::ENDED;
        if (!done) return;
        if (!isEnter) amgr::playEffect("ui_click.mp3");
        btnCallback(w);
    });
}

void ServerListLayer::initView() {
    auto root = showLayout(kLayoutFile, LayerPriority::NORMAL_UI_PRIORITY);
    enter_ = host::ui::seekWidgetByTag<host::ui::Button>(root, kEnterTag);
    change_ = host::ui::seekWidgetByTag<host::ui::Button>(root, kChangeTag);
    serverName_ = host::ui::seekWidgetByTag<host::ui::Text>(root, kServerNameTag);
    panel_ = host::ui::seekWidgetByTag(root, kPanelTag);
    left_ = host::ui::seekWidgetByTag<host::ui::ScrollView>(root, kLeftTag);
    right_ = host::ui::seekWidgetByTag<host::ui::ScrollView>(root, kRightTag);
    lastServer_ = host::ui::seekWidgetByTag(root, kLastServerTag);
    // These four are used without a null check later on, so each missing one gets a stand-alone
    // widget that is on no parent and never seen. left_, right_ and lastServer_ may stay null and
    // are checked where they are used.
    if (!enter_ || !change_ || !serverName_ || !panel_) {
        // A damaged layout: the screen stands without those parts rather than failing.
        Log::error("ServerListLayer: layout lacks its buttons or panel", kLayoutFile);
        if (!enter_) enter_ = host::ui::Button::create();
        if (!change_) change_ = host::ui::Button::create();
        if (!serverName_) serverName_ = host::ui::Text::create();
        if (!panel_) panel_ = host::ui::Widget::create();
    }
    if (auto version = host::ui::seekWidgetByTag<host::ui::Text>(root, kVersionTag)) {
        version->setString(std::string(g_game_public_version) + "." + g_script_res_version);
        // In the lower right corner of what the window shows, whatever its shape: the layout's corner
        // lies outside a window narrower than the layout.
        if (auto* parent = version->getParent()) {
            auto area = kit::visibleArea();
            // Anchor (1, 0) is the text's own lower right corner, so a longer version string grows
            // to the left and stays inside the margin.
            version->setAnchorPoint({1, 0});
            version->setPosition(parent->convertToNodeSpace(
                {area.origin.x + area.size.width - kVersionMargin, area.origin.y + kVersionMargin}));
        }
    }

    listen(enter_);
    listen(change_);
    // No taps before a server list has arrived; with the channel login the buttons wait for it too.
    enter_->setTouchEnabled(false);
    change_->setTouchEnabled(false);
    // Must follow the lookups above, since it works on enter_ and change_.
    if (platform::getPartnerId() == g_PartnerId_TX) setViewVisible(false);
    // Return enters the chosen server, once the enter button takes taps.
    host::ui::setKeyButtons(*this, enter_, nullptr);
}

void ServerListLayer::onEnter() {
    host::Layer::onEnter();
    // When the account is being switched the list is asked for at once; otherwise the request
    // waits for the login event, which postLayer raises when it leaves.
    if (netmgr::getIsSwitchAccount()) {
        requestServerList();
    } else {
        eventmgr::registerEvent(g_Event_LoginIn_Success, this, [this](const EventArgs&) { requestServerList(); });
    }
}

void ServerListLayer::onExit() {
    // The handler captures this, so it must not stay registered once the layer has left.
    eventmgr::unregisterEvent(g_Event_LoginIn_Success, this);
    host::Layer::onExit();
}

// The flag is remembered because switchLayer also shows and hides the two buttons: coming back
// from the list must not reveal them while the view is meant to be hidden.
void ServerListLayer::setViewVisible(bool visible) {
    viewVisible_ = visible;
    enter_->setVisible(visible);
    change_->setVisible(visible);
}

// Can run more than once: offerToAskAgain calls it again after a failed reply.
void ServerListLayer::requestServerList() {
    smgr::openScreen(g_common_waiting);
    auto weak = weakSelf<ServerListLayer>();
    netmgr::requestSeverListWithHttp([weak](const std::string& reply) {
        smgr::removeWaitingLayer();
        // The reply is handed to netmgr before the layer is looked at, so it is processed even if
        // the screen has gone. A failure is then reported in a pop bar; with the screen still
        // there it becomes the dialog that asks again.
        auto check = netmgr::processServerListHttpData(reply);
        auto self = weak.lock();
        if (!self) {
            if (!check) smgr::OpenPopBar(check.text);
            return;
        }
        if (!check) return self->offerToAskAgain(check.text);
        // Set with the touch flags because switchLayer recomputes them from listed_; without it,
        // returning from the list would leave both buttons dead.
        self->listed_ = true;
        self->enter_->setTouchEnabled(true);
        self->change_->setTouchEnabled(true);
        self->SetServerView();
        // Only the first server's state is looked at here, and indices start at 1, so the empty
        // list has to be ruled out first.
        if (netmgr::getServerCount() == 0) {
            openDialog("系统维护中", false);
        } else if (netmgr::getServerInfoByIndex(1)->server_state == g_Server_State_UnOpen) {
            openDialog("尚未开服，请耐心等待^_^", false);
        }
    });
}

void ServerListLayer::offerToAskAgain(const std::string& why) {
    // Without a list both buttons stay dead: the dialog's one button asks again.
    std::function<void()> again = guarded([this] { requestServerList(); });
    smgr::openScreen(g_common_ui_dialog, why, std::string(kAskAgainText), again, true);
}

const char* ServerListLayer::badgeOf(int state) {
    switch (state) {
        case g_Server_State_New: return "ui_dl_fwqwz_xf.png";
        case g_Server_State_FULL: return "ui_dl_fwqwz_bm.png";
        // Every state other than the two above shares this badge, unknown values included.
        default: return "ui_dl_fwqwz_wh.png";
    }
}

// Goes from the head row to its career's look row, where is_change picks the column: 0 takes
// icon_path, anything else change_icon_path. A missing row or an empty path ends at the default
// icon, so the result is never empty.
std::string ServerListLayer::headIconOf(std::int64_t headId) {
    auto head = DB_head::getDataById(headId);
    if (head) {
        auto look = DB_career_resouse::getDataById((*head)[DB_head::col::career_id].integer());
        if (look) {
            const auto& icon = (*head)[DB_head::col::is_change].integer() == 0
                                   ? (*look)[DB_career_resouse::col::icon_path]
                                   : (*look)[DB_career_resouse::col::change_icon_path];
            if (!icon.text().empty()) return std::string(icon.text());
        }
    }
    return "icon_head_dorin_01.png";
}

// The name given here decides how btnCallback reads the entry's tag: under kServerName the number
// is a position in the list, under kCharacterName it is a server id.
host::ui::ButtonPtr ServerListLayer::serverEntry(const std::string& name) {
    auto b = frameButton("ui_dl_fwqk_01.png", {280, 64});
    b->setName(name);
    b->setTitleFontSize(24);
    auto badge = host::ui::ImageView::create();
    badge->setTag(kBadgeTag);
    badge->setPosition(245, 32);
    b->addChild(badge);
    listen(b);
    return b;
}

// Sets all that differs between servers: tag, title and badge. The tag must suit the name the
// entry was built with.
void ServerListLayer::fillServerEntry(host::ui::Button& entry, const ServerInfoRecord& server, int tag) {
    entry.setTag(tag);
    entry.setTitleText(server.server_name);
    if (auto badge = std::dynamic_pointer_cast<host::ui::ImageView>(entry.getChildByTag(kBadgeTag)))
        kit::loadCaption(*badge, badgeOf(server.server_state));
    // shared_from_this needs the entry to be owned by a shared_ptr already, as those from
    // serverEntry are.
    kit::readableCaptions(std::static_pointer_cast<host::ui::Widget>(entry.shared_from_this()));
}

// Chooses the server to start with: the one of the character last entered, as remembered in the
// cookie, or else the last server of the list. With no servers, nothing is selected and the
// last-server box is left empty.
void ServerListLayer::SetServerView() {
    const ServerInfoRecord* shown = nullptr;
    if (netmgr::getCharacterCount() > 0) {
        if (auto cid = tool::readCookie(kCookieSection, kCookieKey)) {
            // A cookie that does not read as a number becomes id 0; if no character is found, the
            // choice falls through to the last server.
            if (auto c = netmgr::getCharacterInfoByCID(serverRows::integer(nlohmann::json(*cid)).value_or(0))) {
                setSelectedServer(c->server_id);
                // Null when the character's server is not listed. setSelectedServer has then
                // changed nothing, and the fallback below makes the selection.
                shown = netmgr::getServerInfoByServerId(c->server_id);
            }
        }
    }
    if (!shown && netmgr::getServerCount() > 0) {
        shown = netmgr::getServerInfoByIndex(netmgr::getServerCount());
        selectServer(*shown);
    }
    if (lastServer_) {
        lastServer_->removeAllChildren();
        if (shown) {
            auto caption = kit::createCaption("ui_dl_wzbt_zjdl.png");
            caption->setPosition(90, 40);
            lastServer_->addChild(caption);
            auto entry = serverEntry(kCharacterName);
            // Built under kCharacterName, so the tag carries the server id: id 7 gives 10007, and
            // a tap selects server 7 by id.
            fillServerEntry(*entry, *shown, kEntryBase + int(shown->server_id));
            entry->setPosition({380, 40});
            lastServer_->addChild(entry);
        }
    }
    SetSimpleServerListView();
}

// Clears the mark from every left-hand entry before adding the new one, so at most one entry
// carries it. Null only clears.
void ServerListLayer::moveHighlight(host::ui::Widget* onto) {
    if (!left_) return;
    for (auto& child : left_->getChildren()) child->removeChildByTag(kHighlightTag);
    if (!onto) return;
    auto hl = host::ui::ImageView::create("ui_dl_wzdb_01_fg.png", TextureResType::PLIST);
    hl->setTag(kHighlightTag);
    host::Size s = onto->getContentSize();
    hl->setContentSize(s);
    hl->setPosition(s.width / 2, s.height / 2);
    kit::readableCaptions(hl);
    onto->addChild(hl, -1);
}

void ServerListLayer::SetSimpleServerListView() {
    if (!left_) return;
    left_->removeAllChildren();
    int count = netmgr::getServerCount();
    // Rounds up: 23 servers give (23 + 9) / 10 = 3 ranges, and none give 0.
    int ranges = (count + kRangeSize - 1) / kRangeSize;
    bool characters = netmgr::getCharacterCount() > 0;
    int rows = ranges + (characters ? 1 : 0);
    host::Size view = left_->getContentSize();
    // At least the height of the view, so that a few rows still start at its top. Four rows need
    // 332.
    float height = std::max(view.height, rows * kRowHeight);
    left_->setInnerContainerSize({view.width, height});
    auto make = [&](int tag, const std::string& caption, int row) {
        auto b = frameButton("ui_dl_wzdb_01.png", {view.width - 20, kRowHeight - 13});
        b->setName(kListName);
        b->setTag(tag);
        b->setTitleText(caption);
        b->setTitleFontSize(24);
        // y counts from the bottom, so rows are measured down from the full height: at height 332,
        // row 0 is centred at 290.5 and row 1 at 207.5.
        b->setPosition({view.width / 2, height - kRowHeight * (row + 0.5f)});
        kit::readableCaptions(b);
        left_->addChild(b);
        listen(b);
        return b;
    };
    host::ui::ButtonPtr first;
    int row = 0;
    if (characters) first = make(kEntryBase, "我的角色", row++);
    // The last range at the top, range 1 at the bottom.
    for (int k = ranges; k >= 1; --k) {
        // The top range may be short: with 23 servers, k = 3 gives 21 to 23 and k = 2 gives 11 to
        // 20.
        int lo = (k - 1) * kRangeSize + 1, hi = std::min(k * kRangeSize, count);
        auto b = make(kEntryBase + k, std::to_string(lo) + "-" + std::to_string(hi) + "区", row++);
        if (!first) first = b;
    }
    left_->jumpToTop();
    // The topmost entry is highlighted, and the right view is filled to match it: the cards if
    // there are characters, otherwise the last range. With neither, the grid is shown with no
    // tiles.
    moveHighlight(first.get());
    if (characters)
        SetCharacterView();
    else if (ranges > 0)
        SetServerListView((ranges - 1) * kRangeSize + 1, count);
    else if (right_)
        servers_.show(
            *right_, 0, [](host::ui::Widget&, int) { return false; }, false);
}

// Both bounds are list positions counted from 1, and both are included. For 21 to 23 the tiles
// show 23, 22, 21 and carry the tags 10023, 10022, 10021.
void ServerListLayer::SetServerListView(int first, int last) {
    if (!right_) return;
    // The last server of the range first, two to a row.
    servers_.show(
        *right_, last - first + 1,
        [&](host::ui::Widget& tile, int i) {
            auto server = netmgr::getServerInfoByIndex(last - i);
            if (!server) return false;
            // The cast holds because the servers_ factory builds its tiles with serverEntry, which
            // returns buttons.
            fillServerEntry(static_cast<host::ui::Button&>(tile), *server, kEntryBase + last - i);
            return true;
        },
        false);
}

// Builds an empty card; SetCharacterView fills in the head and the three texts, finding them by
// tag. The card shares its name with the last-server entry, so a tap on either selects by server
// id.
host::ui::ButtonPtr ServerListLayer::characterCard() {
    auto card = frameButton("ui_dl_js_ddb.png", {180, 200});
    card->setName(kCharacterName);
    auto head = host::ui::ImageView::create();
    head->setTag(kCardHeadTag);
    head->setPosition(90, 125);
    card->addChild(head);
    auto levelFrame = host::ui::ImageView::create("Image/Game/Menu/ui_zcj_zs_tk.png", TextureResType::LOCAL);
    levelFrame->setContentSize({44, 44});
    levelFrame->setPosition(40, 165);
    card->addChild(levelFrame);
    auto level = host::ui::Text::create("", "", 20);
    level->setTag(kCardLevelTag);
    level->setPosition(40, 165);
    card->addChild(level);
    auto plate = host::ui::ImageView::create("ui_dl_zsmz_db.png", TextureResType::PLIST);
    plate->setContentSize({160, 34});
    plate->setPosition(90, 58);
    card->addChild(plate);
    auto name = host::ui::Text::create("", "", 22);
    name->setTag(kCardNameTag);
    name->setPosition(90, 58);
    card->addChild(name);
    auto serverName = host::ui::Text::create("", "", 20);
    serverName->setTag(kCardServerTag);
    serverName->setPosition(90, 22);
    card->addChild(serverName);
    kit::readableCaptions(card);
    listen(card);
    return card;
}

void ServerListLayer::SetCharacterView() {
    if (!right_) return;
    // Three cards to a row; a character whose server is not listed leaves its place empty.
    cards_.show(*right_, netmgr::getCharacterCount(), [](host::ui::Widget& card, int i) {
        // Grid places count from 0, netmgr's characters from 1.
        auto c = netmgr::getCharacterInfoByIndex(i + 1);
        if (!c) return false;
        auto server = netmgr::getServerInfoByServerId(c->server_id);
        if (!server) return false;
        card.setTag(kEntryBase + int(c->server_id));
        if (auto head = std::dynamic_pointer_cast<host::ui::ImageView>(card.getChildByTag(kCardHeadTag))) {
            head->loadTexture(headIconOf(c->career_id), TextureResType::PLIST);
            // Set after the texture is loaded, so the icon is given 90 by 90 whatever image was
            // picked.
            head->setContentSize({90, 90});
        }
        auto text = [&card](int tag, const std::string& value) {
            if (auto t = std::dynamic_pointer_cast<host::ui::Text>(card.getChildByTag(tag))) t->setString(value);
        };
        text(kCardLevelTag, std::to_string(c->level));
        text(kCardNameTag, c->character_name);
        text(kCardServerTag, server->server_name);
        return true;
    });
}

// Keeps the two places that tell the selection in step: netmgr's record, which EnterGame reads,
// and the name on the screen. Changing one alone would show a server other than the one entered.
void ServerListLayer::selectServer(const ServerInfoRecord& server) {
    netmgr::setSelectServerInfo(server);
    serverName_->setString(server.server_name);
}

void ServerListLayer::setSelectedServer(std::int64_t serverId) {
    // An id that is not in the list leaves the earlier selection as it was.
    if (auto server = netmgr::getServerInfoByServerId(serverId)) selectServer(*server);
}

// Mode 2 opens the selection panel; any other value returns to the enter and change buttons.
// Visibility depends on viewVisible_ and taps on listed_, so returning restores each as it should
// stand.
void ServerListLayer::switchLayer(int mode) {
    bool list = mode == 2;
    enter_->setVisible(!list && viewVisible_);
    change_->setVisible(!list && viewVisible_);
    enter_->setTouchEnabled(!list && listed_);
    change_->setTouchEnabled(!list && listed_);
    panel_->setVisible(list);
}

void ServerListLayer::btnCallback(host::ui::Widget* w) {
    if (w == enter_.get()) return EnterGame();
    if (w == change_.get()) return switchLayer(2);
    // Only meaningful for list entries and cards, whose tags start at kEntryBase; the two fixed
    // buttons have been dealt with above.
    int number = w->getTag() - kEntryBase;
    const std::string& name = w->getName();
    if (name == kListName) {
        if (number == 0) {
            SetCharacterView();
        } else {
            // Same bounds as in the captions: with 23 servers, tag 10003 gives number 3 and the
            // range 21 to 23, the upper end cut from 30.
            int count = netmgr::getServerCount();
            SetServerListView((number - 1) * kRangeSize + 1, std::min(number * kRangeSize, count));
        }
        // w is still there at this point, since the two calls above refill only the right view.
        moveHighlight(w);
    } else if (name == kCharacterName) {
        setSelectedServer(number);
        switchLayer(1);
    } else if (name == kServerName) {
        if (auto server = netmgr::getServerInfoByIndex(number)) selectServer(*server);
        switchLayer(1);
    }
}

void ServerListLayer::EnterGame() {
    // This is the state recorded when the server was selected; it is not asked for again here.
    int state = netmgr::getSelectServerInfo().select_ServerState;
    if (state == g_Server_State_Maintain || state == g_Server_State_Close)
        return openDialog("系统维护中,请重新选区进行游戏", true);
    if (state == g_Server_State_UnOpen) return openDialog("尚未开服，请耐心等待", true);
    smgr::openScreen(g_common_waiting);
    auto weak = weakSelf<ServerListLayer>();
    // The login is sent only after the key reply has been accepted, and the character is looked up
    // only after the login reply has. A refused reply ends the chain.
    netmgr::requestGetSerectKey([weak](const std::string& reply) {
        if (!netmgr::processSerectKeyData(reply)) return;
        netmgr::requestLoginInGame([weak](const std::string& r) {
            if (!netmgr::processLoginInData(r)) return;
            auto self = weak.lock();
            if (!self) return;
            // Read when the reply arrives, and it decides the branch: a character on this server
            // is entered, otherwise one is created.
            auto selected = netmgr::getSelectServerInfo().select_ServerId;
            if (auto c = netmgr::getCharacterInfoByServerId(selected))
                self->enterCharacter(c->character_id, false);
            else
                self->createCharacter();
        });
    });
}

void ServerListLayer::enterCharacter(std::int64_t characterId, bool created) {
    netmgr::setUserCID(characterId);
    // SetServerView reads this cookie to preselect the character's server the next time a list
    // arrives.
    tool::writeCookie(kCookieSection, kCookieKey, std::to_string(characterId));
    if (created) guideMgr::setIsNewRole(true);
    player::load();
}

void ServerListLayer::createCharacter() {
    std::string name = netmgr::makeDefaultName(timeUtils::getLocalTimeStamp());
    auto weak = weakSelf<ServerListLayer>();
    netmgr::requestCreateCharacter(name, [weak](const std::string& reply) {
        // The character exists: an earlier creation whose reply was lost made it.
        if (decodeReply(reply)["result"] == netmgr::g_Result_Has_Character) {
            // The waiting layer stays up on this path, as enterExistingCharacter sends another
            // request and removes it on failure. If the screen has gone, the reply is handled like
            // any other below.
            if (auto self = weak.lock()) return self->enterExistingCharacter();
        }
        smgr::removeWaitingLayer();
        if (!netmgr::processCreateCharacter(reply)) return;
        // The new character's id is taken from netmgr, so this must come after
        // processCreateCharacter has accepted the reply.
        if (auto self = weak.lock()) self->enterCharacter(netmgr::getCurUserInfo().character_ID, true);
    });
}

void ServerListLayer::enterExistingCharacter() {
    // The server list carries the player's characters: the one on the selected server is entered.
    auto weak = weakSelf<ServerListLayer>();
    netmgr::requestSeverListWithHttp([weak](const std::string& reply) {
        auto check = netmgr::processServerListHttpData(reply);
        auto self = weak.lock();
        // Stays null if the list was refused or holds no character on the selected server; the old
        // lists are not consulted after a refusal.
        const CharacterInfoRecord* c =
            check ? netmgr::getCharacterInfoByServerId(netmgr::getSelectServerInfo().select_ServerId) : nullptr;
        if (self && c) return self->enterCharacter(c->character_id, false);
        smgr::removeWaitingLayer();
        // A refused list reports its own text. A good list that did not lead into the game reports
        // the has-character error that began this path.
        smgr::OpenPopBar(check ? smgr::errorText(netmgr::g_Result_Has_Character) : check.text);
    });
}
