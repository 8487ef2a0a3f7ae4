// Stand-in: the session requests, the account and operations services and the strength-resume and
// push-poll timers come later; the clock only advances here.
#include "game/mgr/netManager.h"

#include "game/common/http.h"
#include "game/common/replyDecoder.h"
#include "game/define/requestCodes.h"
#include "game/common/tool.h"
#include "game/mgr/sceneManager.h"
#include "native/CNetDataManager.h"

namespace netmgr {
namespace {
struct State {
    UserInfoRecord user;
    SelectedServerRecord server;
    double clock = 0;
    bool loggedIn = false;
};
State g;

std::string text(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : tool::tableToJson(v); }
}  // namespace

void init() {
    // The socket side is registered but never connected.
    CNetDataManager::getInstance().RegisterConnectScriptHandler([](int) {});
    CNetDataManager::getInstance().RegisterNetEventHandler([](int) {});
}

void update(float dt) {
    if (g.clock <= 0) return;
    g.clock += dt;
}

double getSystemTime() { return g.clock; }
void setSystemTime(double seconds) { g.clock = seconds; }
int getSystemRefreshTime() { return 5; }

UserInfoRecord& getCurUserInfo() { return g.user; }
void setUserCID(const std::string& characterId) { g.user.character_ID = characterId; }
void setUserName(const std::string& name) { g.user.character_Name = name; }
SelectedServerRecord& getSelectServerInfo() { return g.server; }

std::string getHttpRequestUrl() {
    return "http://" + text(g.server.select_ServerIp) + ":" + text(g.server.select_ServerPort) + "/";
}

bool getIsSwitchAccount() { return g.loggedIn; }
void setIsSwitchAccount(bool loggedIn) { g.loggedIn = loggedIn; }
// Stand-in: the channel login callback comes with the account services.
void RegisterThirdPartyLogin() {}

void requestReconnectGame(std::function<void(const std::string&)> callback) {
    nlohmann::json body = {{"session", g.user.game_session}, {"character_id", g.user.character_ID}};
    requesHttp(std::move(callback), getHttpRequestUrl() + g_C2G_REQ_RECONNECT_GAME, "post", tool::tableToJson(body),
               true, false);
}

bool processReconnectData(const std::string& reply) {
    nlohmann::json j = decodeReply(reply);
    int result = j["result"].get<int>();
    if (result != 0) {
        smgr::processErrorMsg(result);
        return false;
    }
    if (j.contains("session_key")) g.user.game_session = j["session_key"];
    return true;
}

}  // namespace netmgr
