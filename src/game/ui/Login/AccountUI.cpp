/*
 * Runs the account panel, where a player logs in, registers, starts as a guest or binds that guest
 * to a new account. The constructor builds the widgets, and button taps go through btnCallback,
 * which picks the path from registerMode_, the partner id and the guest cookies. Each path is a
 * chain of network requests that ends in enterServerList, except a login on a device already
 * logged in, which ends in switchCount. The callbacks hold the panel weakly, so cookies and
 * session state are still updated after it is gone. The isGuest cookie ties the paths together and
 * must be written before the steps that read it.
 */
#include "game/ui/Login/AccountUI.h"

#include <optional>

#include "game/common/cookie.h"
#include "game/conf.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/platform.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "host/Director.h"
#include "host/LayerColor.h"
#include "host/ui/ImageView.h"
#include "host/ui/Text.h"

namespace {

// The boxes take more than the 15 characters checkAccount allows, so an overlong account name
// reaches that check and gets its message.
constexpr std::size_t kMaxBoxLength = 32;

// The section name carries the partner id, so guest state is kept apart for each partner: id 1002
// reads and writes "nPartnerId_1002".
std::string guestSection() { return "nPartnerId_" + std::to_string(platform::getPartnerId()); }

// The guest flag: 1 playing as guest, 0 with an own account, nothing before the first login here.
std::optional<int> guestFlag() {
    // A stored value other than "0" or "1" counts as absent, so the device is then treated as one
    // before its first login.
    auto v = tool::readCookie(guestSection(), "isGuest");
    if (!v) return std::nullopt;
    if (*v == "0") return 0;
    if (*v == "1") return 1;
    return std::nullopt;
}
// An absent flag is grouped with 1 because a device without an own account may still start as a
// guest; only a stored 0 rules that out.
bool guestFlagAbsentOrOne() {
    auto f = guestFlag();
    return !f || *f == 1;
}
// Written 0 before the game login of an own account, which reads it to choose the identity it sends.
void markOwnAccount() {
    // With 0 already stored the write is skipped.
    if (guestFlagAbsentOrOne()) tool::writeCookie(guestSection(), "isGuest", 0);
}
// Only the presence of the cookie counts; its value is not looked at.
bool hasGuestIdentity() { return tool::readCookie(guestSection(), "third_user_id").has_value(); }
bool isGuestPartner() { return platform::getPartnerId() == g_PartnerId_IOS; }

void openSpinner() { smgr::openScreen(g_common_waiting); }

}  // namespace

// The flags are reset before createAccountLayer because that call may set guestBindingNeed_;
// resetting afterwards would lose it.
accountLayer::accountLayer() {
    setName("accountLayer");
    registerMode_ = false;
    guestBindingNeed_ = false;
    binding_ = false;
    createAccountLayer();
}

// A missing widget, or one that is not a text field, gives an empty string, which doLogin and
// doRegister answer with their "not filled in" message.
std::string accountLayer::boxText(int tag) const {
    auto box = std::dynamic_pointer_cast<host::ui::TextField>(widget(tag));
    return box ? box->getString() : std::string();
}

// The panel opens in one of two states. For the guest partner with the flag absent or 1, the guest
// button stays and its caption depends on whether a guest identity is stored. Otherwise the guest
// button is hidden and the remembered account fills the boxes. Both states start in login mode
// with the confirm row hidden.
void accountLayer::createAccountLayer() {
    kit::readableCaptions(showPopUp(kLayoutFile, LayerPriority::NORMAL_UI_PRIORITY));

    for (int tag : {kAccountBoxTag, kPasswordBoxTag, kConfirmBoxTag}) {
        if (auto box = std::dynamic_pointer_cast<host::ui::TextField>(widget(tag))) {
            box->setMaxLength(kMaxBoxLength);
            if (tag != kAccountBoxTag) box->setPasswordEnabled(true);
        }
    }
    for (int tag : {kRegisterTag, kLoginTag, kGuestTag}) onTap(tag, [this, tag] { btnCallback(tag); });
    kit::setShown(widget(kConfirmRowTag), false);
    kit::setShown(widget(kGuestNameTag), false);

    bool guestPartner = isGuestPartner();
    if (!guestPartner) kit::setShown(widget(kGuestTag), false);
    if (guestPartner && guestFlagAbsentOrOne()) {
        // Stays set for the life of the panel and tells setRegisterStatus that it must also
        // rearrange the guest widgets.
        guestBindingNeed_ = true;
        bool identity = hasGuestIdentity();
        if (auto caption = std::dynamic_pointer_cast<host::ui::ImageView>(
                host::ui::seekWidgetByTag(widget(kGuestTag), kCaptionTag)))
            kit::loadCaption(*caption, identity ? "ui_dl_bottonwz_bdzh.png" : "ui_dl_bottonwz_ksdl.png");
        if (identity) showGuestDisplay(true);
    } else {
        if (guestPartner) kit::setShown(widget(kGuestTag), false);
        if (auto remembered = tool::readRememberedAccount()) {
            auto account = std::dynamic_pointer_cast<host::ui::TextField>(widget(kAccountBoxTag));
            auto password = std::dynamic_pointer_cast<host::ui::TextField>(widget(kPasswordBoxTag));
            // An empty remembered value is skipped, which leaves the box as the layout made it.
            if (account && !remembered->account.empty()) account->setString(remembered->account);
            if (password && !remembered->password.empty()) password->setString(remembered->password);
        }
    }
    // Return presses the login button: log in, or confirm the registration in register mode.
    host::ui::setKeyButtons(*this, widget(kLoginTag), nullptr);
    // Touches that begin on a text box go to the box; every other touch stops at the panel.
    swallowAllTouches(LayerPriority::NORMAL_UI_PRIORITY);
}

// Swaps the account form for the guest's name: with a stored gameUserID of 123 the label reads
// "游客123", and without one just "游客". kAccountRowTag is not in the hidden list, so that row stays
// up.
void accountLayer::showGuestDisplay(bool guestIdentity) {
    if (!guestIdentity) return;
    if (auto label = std::dynamic_pointer_cast<host::ui::Text>(widget(kAccountLabelTag))) label->setString("游客账户:");
    if (auto name = std::dynamic_pointer_cast<host::ui::Text>(widget(kGuestNameTag))) {
        name->setString("游客" + tool::readCookie(guestSection(), "gameUserID").value_or(""));
        name->setVisible(true);
    }
    for (int tag : {kAccountBoxTag, kPasswordBoxTag, kConfirmBoxTag, kPasswordRowTag, kConfirmRowTag})
        kit::setShown(widget(tag), false);
}

// Undoes showGuestDisplay and shows the confirm row as well. A caller that wants the login form
// must therefore hide kConfirmRowTag afterwards, as setRegisterStatus does.
void accountLayer::showFullForm() {
    kit::setShown(widget(kGuestNameTag), false);
    static const std::pair<int, const char*> placeholders[] = {
        {kAccountBoxTag, "请输入账户名"}, {kPasswordBoxTag, "请输入密码"}, {kConfirmBoxTag, "再次输入密码"}};
    for (auto [tag, text] : placeholders)
        if (auto box = std::dynamic_pointer_cast<host::ui::TextField>(widget(tag))) box->setPlaceHolder(text);
    for (int tag : {kAccountBoxTag, kPasswordBoxTag, kConfirmBoxTag, kAccountRowTag, kPasswordRowTag, kConfirmRowTag,
                    kAccountLabelTag, kPasswordLabelTag, kConfirmLabelTag})
        kit::setShown(widget(tag), true);
    if (auto label = std::dynamic_pointer_cast<host::ui::Text>(widget(kAccountLabelTag))) label->setString("账号:");
}

void accountLayer::btnCallback(int tag) {
    switch (tag) {
        // Passes the current mode, which setRegisterStatus inverts; the same button thus opens the
        // registration and cancels it.
        case kRegisterTag: setRegisterStatus(registerMode_); break;
        case kLoginTag:
            // Register mode is tested first. A guest who is binding still has a guest identity, so
            // with the tests swapped the confirm button would start a guest login instead of
            // registering.
            if (registerMode_)
                doRegister(boxText(kAccountBoxTag), boxText(kPasswordBoxTag), boxText(kConfirmBoxTag));
            else if (isGuestPartner() && guestFlagAbsentOrOne() && hasGuestIdentity())
                doGusetLogin();
            else
                doLogin(boxText(kAccountBoxTag), boxText(kPasswordBoxTag));
            break;
        case kGuestTag:
            if (hasGuestIdentity()) {
                // Set before the form opens, because doRegister copies it to decide whether the
                // new account is bound to the guest.
                binding_ = true;
                setRegisterStatus(registerMode_);
            } else {
                doGusetLogin();
            }
            break;
    }
}

// Takes the mode the panel is in now, not the wanted one: passing false enters register mode,
// passing true leaves it. The captions and the confirm row follow the new mode; the rest runs only
// for a panel that opened in the guest state.
void accountLayer::setRegisterStatus(bool registerMode) {
    registerMode_ = !registerMode;
    auto caption = [this](int buttonTag, const char* frame) {
        if (auto c = std::dynamic_pointer_cast<host::ui::ImageView>(
                host::ui::seekWidgetByTag(widget(buttonTag), kCaptionTag)))
            kit::loadCaption(*c, frame);
    };
    kit::setShown(widget(kConfirmRowTag), registerMode_);
    if (registerMode_) {
        caption(kRegisterTag, "ui_cmbtwz_qx.png");
        caption(kLoginTag, "ui_cmbtwz_qr.png");
    } else {
        caption(kRegisterTag, "ui_dl_bottonwz_zc.png");
        caption(kLoginTag, "ui_dl_bottonwz_dl.png");
    }
    if (!guestBindingNeed_) return;
    if (registerMode_) {
        showFullForm();
        kit::setShown(widget(kGuestTag), false);
    } else {
        // The cookie is read afresh here, since guestBindingNeed_ only tells how things stood when
        // the panel was built.
        if (guestFlagAbsentOrOne()) {
            kit::setShown(widget(kConfirmRowTag), false);
            if (hasGuestIdentity()) {
                showGuestDisplay(true);
            } else {
                showFullForm();
                // showFullForm has just shown the confirm row, which login mode does not use.
                kit::setShown(widget(kConfirmRowTag), false);
            }
        }
        kit::setShown(widget(kGuestTag), true);
    }
}

// The character test comes first, so the length test counts plain one-byte letters and digits.
// "abc" fails with 3, "abcd" passes, and a name of 16 fails. An empty name passes the loop and
// fails on length. The bytes of a Chinese character lie outside the three ranges and get the first
// message.
std::string accountLayer::checkAccount(const std::string& account) {
    for (unsigned char c : account) {
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!ok) return "账号应使用英文字母或数字组合";
    }
    if (account.size() < 4 || account.size() > 15) return "账号长度应该在4到15个字符之间";
    return "";
}

// Works in two steps: the account request checks the name and password, then the server info
// request performs the game login. The first failed check shows its text and ends the chain.
void accountLayer::doLogin(const std::string& account, const std::string& password) {
    if (account.empty()) return smgr::OpenPopBar("账号还没填呐。o(╯□╰)o");
    if (password.empty()) return smgr::OpenPopBar("密码都没填，还想登陆？ (╯﹏╰)b ");
    if (auto text = checkAccount(account); !text.empty()) return smgr::OpenPopBar(text);
    // Read before the request because the callback sets this state to true; read later, a first
    // login would look like a switch of accounts.
    bool loggedInBefore = netmgr::getIsSwitchAccount();
    openSpinner();
    auto weak = weakSelf<accountLayer>();
    netmgr::requestLoginWithHttp(
        account, password, [weak, account, password, loggedInBefore](const std::string& reply) {
            // Removed before the reply is examined, so the spinner goes on success and on failure
            // alike.
            smgr::removeWaitingLayer();
            auto check = netmgr::processLoginHttpData(reply);
            if (!check) return smgr::OpenPopBar(check.text);
            if (!loggedInBefore) netmgr::setIsSwitchAccount(true);
            markOwnAccount();
            netmgr::requestLoginSeverInfoWithHttp([weak, account, password, loggedInBefore](const std::string& r) {
                auto ok = netmgr::processLoginSeverInfoHttpData(r);
                if (!ok) return smgr::OpenPopBar(ok.text);
                // A device that was already logged in leaves through switchCount, so this path
                // does not reach enterServerList and does not remember the account there.
                if (loggedInBefore) return smgr::switchCount();
                if (auto panel = weak.lock()) panel->enterServerList(account, password);
            });
        });
}

// Tests run from empty fields to mismatched passwords to the form of the name; the first failure
// shows its message and no request is sent.
void accountLayer::doRegister(const std::string& account, const std::string& password, const std::string& confirm) {
    if (account.empty()) return smgr::OpenPopBar("账号还没填呐。o(╯□╰)o");
    if (password.empty()) return smgr::OpenPopBar("密码都没填，还想注册？ (╯﹏╰)b ");
    if (confirm.empty()) return smgr::OpenPopBar("确认一遍啊，万一注册完你就忘了。。(⊙_⊙) ");
    if (confirm != password) return smgr::OpenPopBar("两遍密码不一致。。智商啊。。");
    if (auto text = checkAccount(account); !text.empty()) return smgr::OpenPopBar(text);
    openSpinner();
    auto weak = weakSelf<accountLayer>();
    // Copied now so that the reply can be handled without the panel.
    bool binding = binding_;
    netmgr::requestRegisterWithHttp(account, password, [weak, account, password, binding](const std::string& reply) {
        auto check = netmgr::processRegisterHttpData(reply);
        if (!check) {
            smgr::removeWaitingLayer();
            return smgr::OpenPopBar(check.text);
        }
        // Binding adds a second request, and the spinner stays up across both. The guest flag
        // turns to 0 only once the bind has succeeded; after a failed bind the device still counts
        // as a guest.
        if (binding) {
            netmgr::requestBindUserIdWithHttp([weak, account, password](const std::string& r) {
                smgr::removeWaitingLayer();
                if (!netmgr::processBindUserIdData(r)) return;
                markOwnAccount();
                if (auto panel = weak.lock()) panel->enterServerList(account, password);
            });
            return;
        }
        markOwnAccount();
        smgr::removeWaitingLayer();
        netmgr::requestLoginSeverInfoWithHttp([weak, account, password](const std::string& r) {
            auto ok = netmgr::processLoginSeverInfoHttpData(r);
            if (!ok) return smgr::OpenPopBar(ok.text);
            if (auto panel = weak.lock()) panel->enterServerList(account, password);
        });
    });
}

// The flag is stored as 1 only after the server info reply passes, so a failed first guest start
// leaves it absent and the next try shows the binding reminder again.
void accountLayer::sendGuestGameLogin() {
    auto weak = weakSelf<accountLayer>();
    netmgr::requestLoginSeverInfoWithHttp([weak](const std::string& r) {
        auto ok = netmgr::processLoginSeverInfoHttpData(r);
        if (!ok) return smgr::OpenPopBar(ok.text);
        tool::writeCookie(guestSection(), "isGuest", 1);
        // The empty account tells enterServerList that there is nothing to remember.
        if (auto panel = weak.lock()) panel->enterServerList("", "");
    });
}

void accountLayer::doGusetLogin() {
    // Without a stored flag this is the first start here, so a dialog first urges the player to
    // bind an account, and the login is sent from its confirm callback. With a flag the login goes
    // out at once.
    if (!guestFlag()) {
        std::function<void()> confirm = guarded([this] { sendGuestGameLogin(); });
        smgr::openScreen(g_common_ui_dialog, "提示", "选择快速开始登陆后,请尽快绑定账号,以防游戏记录丢失!", confirm,
                         false);
        return;
    }
    sendGuestGameLogin();
}

void accountLayer::enterServerList(const std::string& account, const std::string& password) {
    // A guest start has no account and remembers nothing.
    bool remember = !account.empty() && (!isGuestPartner() || guestFlag() == 0);
    // For the guest partner the flag must be 0, which is why markOwnAccount has to run earlier in
    // the chain; with other partners a non-empty account is enough.
    if (remember) tool::rememberAccount(account, password);
    if (platform::getPartnerId() != g_PartnerId_Origin)
        netmgr::showNoticeBoard();
    else
        eventmgr::dispatchEvent(g_Event_LoginIn_Success, 0);
    // Closing comes last, after either branch has handed over.
    close();
}
