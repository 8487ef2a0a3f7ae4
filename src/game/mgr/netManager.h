// The network manager `netmgr`: who the player is for the length of the process (the session record and
// the chosen game server), the four session requests of the game server, the requests of the account
// and operations services, and the server clock with its strength-resume and push-poll timers.
//
// Session record values keep the JSON type the replies give them (a number stays a number); ids are
// compared as decimal text, so the number 7001 and the text "7001" name the same character.
//
// Account and operations services: signed GETs. Each query value is percent-encoded (tool::encodeURI,
// blanks as "+"), so no value can add or change a field of the query; the signature is computed over the
// values themselves. The service addresses (`address`, `updateAddress` of conf) and the selected game
// server's address are checked before each request (scheme http or https, a host, a port from 1 to
// 65535): a bad one shows a toast, removes the waiting spinner and sends nothing. Account-service codes
// have texts of their own and never reach the game server's code table.
//
// Signature digest: GetMd5String of the native net manager, the (2, 30) slice of the lowercase hex MD5
// (characters 2 to 31), or the (2, 28) slice for the game login and the guest binding.
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/define/requestCodes.h"
#include "game/define/resultCodes.h"

// The session record. An id of 0 is none yet.
struct UserInfoRecord {
    std::string third_user_id = "wdvirf";
    std::string third_session;
    std::string third_extra;
    std::string login_session;
    std::int64_t gameUserID = 0;
    std::string game_session;
    std::int64_t character_ID = 0;
    std::string character_Name;
};

struct SelectedServerRecord {
    std::int64_t select_ServerId = 0;
    std::string select_ServerIp;
    std::string select_ServerName;
    std::string select_ServerPort;
    int select_ServerState = 0;
};

// One game server of the server-list reply: [id, name, ip, port, state].
struct ServerInfoRecord {
    std::int64_t server_id = 0;
    std::string server_name;
    std::string server_ip;
    std::string server_port;
    int server_state = 0;
};

// One of the player's characters: [server id, character id, name, head (DB_head id), level].
struct CharacterInfoRecord {
    std::int64_t server_id = 0;
    std::int64_t character_id = 0;
    std::string character_name;
    std::int64_t career_id = 0;
    int level = 0;
};

// What an account-service reply parser gives: ok, or the text to show.
struct ReplyCheck {
    bool ok = false;
    std::string text;
    explicit operator bool() const { return ok; }
};

namespace netmgr {

using Callback = std::function<void(const std::string& reply)>;

// Registers the two handlers of the native socket side, which nothing opens.
void init();

// --- Session record and game-server session requests ---

UserInfoRecord& getCurUserInfo();
void setUserCID(std::int64_t characterId);
void setUserName(const std::string& name);
void setSelectServerInfo(const ServerInfoRecord& server);
SelectedServerRecord& getSelectServerInfo();
// "http://" ip ":" port "/"
std::string getHttpRequestUrl();
// Whether the selected server's address can be used (a host and a port from 1 to 65535).
bool isSelectServerAddressValid();

// The login-once flag: set after the first successful own-account or channel login of the run.
bool getIsSwitchAccount();
void setIsSwitchAccount(bool loggedIn);

void requestGetSerectKey(Callback callback);
bool processSerectKeyData(const std::string& reply);
void requestLoginInGame(Callback callback);
bool processLoginInData(const std::string& reply);
// The reconnect (100002), sent at once ahead of the queue.
void requestReconnectGame(Callback callback);
bool processReconnectData(const std::string& reply);
// After a 103: a new game session, sent at once ahead of the queue, then done(). With a character
// entered it is the reconnect; before one exists (the server has no character to reconnect) it is the
// game login again. Either way the requests waiting under the expired session go out under the new one.
// Before the key exchange has been accepted nothing ciphered can go out: the key exchange that drew the
// 103 is sent again instead, and its reply goes to its own callback (done() is not called).
void renewGameSession(const std::function<void()>& done);
void requestCreateCharacter(const std::string& name, Callback callback);
bool processCreateCharacter(const std::string& reply);
// The default character name for the game user at that time: "新手", a letter, the id (its last two
// digits when longer, so the name keeps to the game server's six characters), a letter.
std::string makeDefaultName(std::int64_t unixSeconds);

// --- Account and operations services ---

void requestRegisterWithHttp(const std::string& account, const std::string& password, Callback callback);
ReplyCheck processRegisterHttpData(const std::string& reply);
void requestLoginWithHttp(const std::string& account, const std::string& password, Callback callback);
ReplyCheck processLoginHttpData(const std::string& reply);
void requestLoginSeverInfoWithHttp(Callback callback);
ReplyCheck processLoginSeverInfoHttpData(const std::string& reply);
void requestBindUserIdWithHttp(Callback callback);
// On failure shows the binding's own text and returns false.
bool processBindUserIdData(const std::string& reply);
void requestSeverListWithHttp(Callback callback);
ReplyCheck processServerListHttpData(const std::string& reply);
int getServerCount();
int getCharacterCount();
// Position 1 to count; nullptr outside.
const ServerInfoRecord* getServerInfoByIndex(int position);
const CharacterInfoRecord* getCharacterInfoByIndex(int position);
const ServerInfoRecord* getServerInfoByServerId(std::int64_t serverId);
const CharacterInfoRecord* getCharacterInfoByServerId(std::int64_t serverId);
const CharacterInfoRecord* getCharacterInfoByCID(std::int64_t characterId);
void requestGetDownloadVersionInfo(Callback callback);
// Fetched once per process unless forced.
void requestPostInfoWithHttp(Callback callback, bool force = false);
ReplyCheck processPostInfoHttpData(const std::string& reply);
const std::vector<std::string>& getPostList();
// After an account login: the notice board, whose closing raises the login-success event. When the
// notices are refused, or were already shown in this run, the event is raised at once, so the server
// list still asks for its servers.
void showNoticeBoard();
// Installs the handler of the channel SDK's next login result.
void RegisterThirdPartyLogin();

// --- Server clock, strength resume and push poll ---

// The tick's first step.
void update(float dt);
double getSystemTime();
// Sets the server clock; 0 (the account switch) stops it and both timers and forgets a timer resume
// still outstanding, whose reply the switch drops.
void setSystemTime(double seconds);
int getSystemRefreshTime();
void setPushTime(double seconds);
void requestResumeStrength(Callback callback);
bool processResumeStrengthData(const std::string& reply);
void resumeStrength();

// Diagnostics and tests.
bool isResumeOutstanding();
double getLastResumeTime();
// Back to the start values of every field (tests; the process keeps one record).
void reset();

}  // namespace netmgr
