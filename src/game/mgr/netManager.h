// The network manager: the session record, the game-server address, the reconnect request and the
// server clock.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

struct UserInfoRecord {
    nlohmann::json third_user_id = "wdvirf";
    nlohmann::json third_session = "";
    nlohmann::json third_extra = "";
    nlohmann::json login_session = "";
    nlohmann::json gameUserID = "";
    nlohmann::json game_session = "";
    nlohmann::json character_ID = "";
    nlohmann::json character_Name = "";
};

struct SelectedServerRecord {
    nlohmann::json select_ServerId = 0;
    nlohmann::json select_ServerIp = "";
    nlohmann::json select_ServerName = "";
    nlohmann::json select_ServerPort = "";
    nlohmann::json select_ServerState = 0;
};

namespace netmgr {

void init();
// The tick's first step: advances the server clock once it is known.
void update(float dt);
double getSystemTime();
void setSystemTime(double seconds);
int getSystemRefreshTime();

UserInfoRecord& getCurUserInfo();
// Set character_ID and character_Name of the session record.
void setUserCID(const std::string& characterId);
void setUserName(const std::string& name);
SelectedServerRecord& getSelectServerInfo();
// "http://" ip ":" port "/"
std::string getHttpRequestUrl();

// The reconnect (100002), sent at once ahead of the queue.
// The login-once flag: set after the first successful own-account or channel login of the run.
bool getIsSwitchAccount();
void setIsSwitchAccount(bool loggedIn);
// Registers the channel login callback with the channel SDK.
void RegisterThirdPartyLogin();

void requestReconnectGame(std::function<void(const std::string&)> callback);
bool processReconnectData(const std::string& reply);

}  // namespace netmgr
