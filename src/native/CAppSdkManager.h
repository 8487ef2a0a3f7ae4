// The link to the distribution channel's SDK: partner id, channel login, the SDK's user id, session and
// extra text, enter-game and level-up reports, payment and the app-store purchase result.
//
// The desktop build has no channel SDK: the manager is absent, the partner id stays 1, the texts are ""
// and every report or payment call is logged and does nothing. Tests select a scriptable double at run
// time (useTestDouble) to drive the other builds; its login and purchase results are delivered by pump(),
// which the application frame calls once a frame beside the net manager's, so handlers always run on the
// game thread and never inside the call that started the login.
//
// Texts are fields joined by "|", numbers in decimal: doEnterGame gets
// "server id|server name|game user id|character name|account level", doSdkPay the payment text.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What a test scripts and then reads back.
struct SdkTestDouble {
    // Scripted answers.
    bool present = true;
    int partnerId = 1;
    std::deque<int> loginCodes;     // one per doSdkLogin, front first; 0 is success; none left: no answer
    std::deque<int> appStoreCodes;  // one per doSdkPay, to the purchase handler registered at the pump
    std::string userId, session, extraInfo;
    // Recorded calls.
    std::vector<int> loginCalls;              // the kind of each doSdkLogin (1 or 2)
    std::vector<std::string> thirdPartyUids;  // setThirdPartyUID texts
    std::vector<std::string> enterGameReports;
    std::vector<int> levelUps;
    std::vector<std::string> payments;  // doSdkPay texts
    int logouts = 0;
};

class CAppSdkManager {
public:
    using CodeHandler = std::function<void(int code)>;

    static CAppSdkManager& getInstance();

    // Whether a channel SDK is there (false on the desktop build).
    bool isSdkPresent() const;

    int getPartnerID() const;
    void RegisterThirdPartyLogin(CodeHandler handler);
    void doSdkLogin(int kind);
    std::string getSdkUserID() const;
    std::string getSdkSession() const;
    std::string getSdkExtraInfo() const;
    void setThirdPartyUID(const std::string& extra);
    void doEnterGame(const std::string& info);
    void doPlayerLevelUp(int level);
    void doSdkPay(const std::string& payText);
    void RegisterAppStorePurchase(CodeHandler handler);
    void doSdkLogout();

    // Delivers the SDK's pending results to the handlers registered last.
    void pump();

    // Tests: script the SDK with a double (shared, so the test reads what was recorded); nullptr
    // returns to the absent SDK. Pending results and handlers are dropped either way.
    void useTestDouble(std::shared_ptr<SdkTestDouble> sdk);

private:
    CAppSdkManager();
    ~CAppSdkManager();
    CAppSdkManager(const CAppSdkManager&) = delete;
    CAppSdkManager& operator=(const CAppSdkManager&) = delete;

    struct State;
    std::unique_ptr<State> s_;
};
