// accountLayer: the own-account panel (layer 4999). Logs in to an own account or registers one, then
// runs the account service's game login, remembers the account on the device and hands over to the
// notice board (or, for partner id 0, straight to the server list). Partner id 1002 also offers a
// guest start and the later binding of that guest to a new account.
#pragma once

#include <string>

#include "game/ui/kit/ScreenBase.h"
#include "host/Node.h"
#include "host/ui/TextField.h"

class accountLayer : public kit::ScreenBase {
public:
    static constexpr const char* kLayoutFile = "Image/Login/AccountUI.ExportJson";
    // Widget tags of the layout.
    static constexpr int kPanelTag = 1;
    static constexpr int kRegisterTag = 2;
    static constexpr int kLoginTag = 3;
    static constexpr int kGuestTag = 4;
    static constexpr int kAccountRowTag = 11, kPasswordRowTag = 12, kConfirmRowTag = 13;
    static constexpr int kAccountLabelTag = 21, kPasswordLabelTag = 22, kConfirmLabelTag = 23;
    static constexpr int kAccountBoxTag = 31, kPasswordBoxTag = 32, kConfirmBoxTag = 33;
    static constexpr int kGuestNameTag = 40;
    static constexpr int kCaptionTag = 50;  // the caption image inside each button

    accountLayer();

    void createAccountLayer();
    void setRegisterStatus(bool registerMode);
    void doLogin(const std::string& account, const std::string& password);
    void doRegister(const std::string& account, const std::string& password, const std::string& confirm);
    void doGusetLogin();
    void enterServerList(const std::string& account, const std::string& password);

    bool isRegisterMode() const { return registerMode_; }
    bool isBinding() const { return binding_; }

    // The account check: the toast text, or empty when the name passes.
    static std::string checkAccount(const std::string& account);

private:
    void btnCallback(int tag);
    void gameLogin(bool loggedInBefore);
    void sendGuestGameLogin();
    void showGuestDisplay(bool guestIdentity);
    void showFullForm();
    std::string boxText(int tag) const;

    bool registerMode_ = false;
    bool guestBindingNeed_ = false;
    bool binding_ = false;
};
