/*
 * Carries the player from account login to a running game session and keeps the server clock that
 * times the strength resume and the push poll. Requests come in pairs: a request function builds
 * and sends, and its process function checks the reply and writes the shared state g, which later
 * requests read. Account and operations calls are signed GETs, game calls are POSTs to the
 * selected server. The account login yields the third-party identity, the game login the user id
 * and login session, and the selected server then its key, the game session and a character. The
 * clock stands still until a server time arrives.
 */
#include "game/mgr/netManager.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "game/base/player.h"
#include "game/base/serverRows.h"
#include "game/common/cookie.h"
#include "game/common/http.h"
#include "game/common/log.h"
#include "game/common/replyDecoder.h"
#include "game/common/requestId.h"
#include "game/common/toolJson.h"
#include "game/common/toolText.h"
#include "game/conf.h"
#include "game/define/UILayerDefine.h"
#include "game/define/eventIds.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/timeUtils.h"
#include "native/CAppSdkManager.h"
#include "native/CNetDataManager.h"

namespace netmgr {

namespace {

using nlohmann::json;

inline constexpr double kResumePeriod = 301;
inline constexpr double kPushInterval = 30;
// Number of polls made at a shortened interval before update returns to kPushInterval.
inline constexpr int kShortPollLimit = 10;
inline constexpr int kRefreshHour = 5;
// Sent as the user id by a guest device that has no stored identity of its own.
inline constexpr const char* kGuestId = "wdvirf";

struct State {
    UserInfoRecord user;
    SelectedServerRecord server;
    bool loggedIn = false;
    std::vector<ServerInfoRecord> servers;
    std::vector<CharacterInfoRecord> characters;
    std::vector<std::string> posts;
    bool postsFetched = false;
    // Server clock and timers.
    double clock = 0;
    // Server time of the last strength step; update fires the next resume kResumePeriod seconds
    // after it.
    double lastResume = 0;
    double pushInterval = kPushInterval;
    int shortPolls = 0;
    double lastPush = 0;
    // Set while a resume request is out; update holds back the push poll as long as it is.
    bool resumeOutstanding = false;
    // From a key exchange sent until one is accepted: there is no key for ciphered requests yet.
    bool keyPending = false;
};
State g;

// A reply value as text: a text as it is, a whole number in decimal, anything else empty.
std::string text(const json& v) { return serverRows::text(v).value_or(""); }

// An id of a reply: a whole number or its decimal text; 0 (none) for anything else.
std::int64_t idOf(const json& v) { return serverRows::integer(v).value_or(0); }

// Five characters at most keep std::stoi in range; 99999 still parses and is then refused by the
// range check.
bool isDecimalPort(const std::string& s) {
    if (s.empty() || s.size() > 5 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    int port = std::stoi(s);
    return port >= 1 && port <= 65535;
}

// A host name or IPv4 address: letters, digits, "." and "-".
bool isHost(const std::string& s) {
    if (s.empty() || s.size() > 253) return false;
    // The parameter is an unsigned char because std::isalnum is undefined for negative values,
    // which plain char can give for non-ASCII bytes.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; });
}

// A service base address: http or https, a host, an optional port from 1 to 65535, then "/" and a path.
bool isServiceBase(const std::string& url) {
    size_t start = 0;
    if (url.rfind("http://", 0) == 0)
        start = 7;
    else if (url.rfind("https://", 0) == 0)
        start = 8;
    else
        return false;
    size_t slash = url.find('/', start);
    std::string authority = url.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // The request path is appended straight to the base, so a base without any slash would run the
    // path into the host name. A "?" or "#" is refused because Query adds its own "?" after the
    // path.
    if (slash == std::string::npos || url.find_first_of("?#", start) != std::string::npos) return false;
    auto colon = authority.rfind(':');
    if (colon != std::string::npos && !isDecimalPort(authority.substr(colon + 1))) return false;
    return isHost(authority.substr(0, colon));
}

// Query of a signed GET: every value percent-encoded.
class Query {
public:
    explicit Query(std::string path) : text_(std::move(path)) {}
    // The first value is joined with "?" and later ones with "&": path "a" with x=1 and y=2 gives
    // "a?x=1&y=2". Names are written as they are, so they must need no encoding.
    Query& add(const char* name, const std::string& value) {
        text_ += first_ ? "?" : "&";
        first_ = false;
        text_ += name;
        text_ += "=";
        text_ += tool::encodeURI(value);
        return *this;
    }
    const std::string& str() const { return text_; }

private:
    std::string text_;
    bool first_ = true;
};

// The caller joins the values without separators, so their order is part of the signature. The
// time joined in must be the same string that goes into the query.
std::string sign(const std::string& plain, int length) {
    return CNetDataManager::getInstance().GetMd5String(plain, 2, length);
}

std::string now() { return std::to_string(timeUtils::getLocalTimeStamp()); }
std::string partnerId() { return std::to_string(conf.partnerId); }
std::string gameId() { return std::to_string(conf.gameId); }

// A bad address is an error on the screen, never a request.
bool refuseAddress(const char* what) {
    // The waiting layer is taken down here because no request leaves and so no reply can do it.
    // The result is always false, which lets gamePost return it directly.
    Log::warn("address not usable:", what);
    smgr::removeWaitingLayer();
    smgr::OpenPopBar(std::string(what) + "地址有误，请检查设置");
    return false;
}

// On a bad address the callback is dropped without being called, so a caller must not count on it
// to finish its work. With emptyBody the request carries an empty body instead of none.
void accountGet(const Query& q, Callback callback, bool emptyBody = false) {
    if (!isServiceBase(conf.address)) {
        refuseAddress("账号服务");
        return;
    }
    requesHttp(std::move(callback), conf.address + q.str(), "get",
               emptyBody ? std::optional<std::string>("") : std::nullopt, true);
}

void operationsGet(const Query& q, Callback callback) {
    if (!isServiceBase(conf.updateAddress)) {
        refuseAddress("运营服务");
        return;
    }
    requesHttp(std::move(callback), conf.updateAddress + "game_qx/" + q.str(), "get", std::nullopt, true);
}

// Game-server request to the selected server; false (nothing sent) when its address is bad.
bool gamePost(const char* code, const std::string& body, bool cipher, Callback callback, bool queued = true) {
    // The address is checked at each send, since the selected server can change between requests.
    // A refusal means that the callback will not run.
    if (!isSelectServerAddressValid()) return refuseAddress("服务器");
    requesHttp(std::move(callback), getHttpRequestUrl() + code, "post", body, cipher, queued);
    return true;
}

// Texts of an account-service reply's codes 1 to 5; nullptr falls to the text for any other code.
struct CodeTexts {
    // Entry 0 belongs to code 1; a nullptr entry falls through to the general text.
    const char* byCode[5];
    const char* other;
    bool otherWithCode;
};

inline constexpr CodeTexts kRegisterTexts{
    {"程序内部参数错误", "程序内部签名错误", "账号密码格式错误", "账号已经存在", nullptr},
    "注册出错，我也不知道是什么错误",
    false};
inline constexpr CodeTexts kLoginTexts{
    {"程序内部参数错误", "程序内部签名错误", "账号或密码为空", "账号不存在", "密码错误"},
    "登陆出错，我也不知道是什么错误, 错误代码",
    true};
inline constexpr CodeTexts kGameLoginTexts{{"程序内部参数错误", "校验码错误", "登录失败，请重新登录", nullptr, nullptr},
                                           "登陆校验出错，我也不知道是什么错误, 错误代码",
                                           true};
inline constexpr CodeTexts kServerListTexts{{"程序内部参数错误", "校验码错误", "平台id错误", nullptr, nullptr},
                                            "获取服务器列表出错，我也不知道是什么错误, 错误代码",
                                            true};
inline constexpr CodeTexts kNoticeTexts{
    {"参数错误", "校验码错误", "平台id错误", nullptr, nullptr}, "获取公告出错，我也不知道是什么错误, 错误代码", true};
// The binding's own texts (the game server's table does not know these codes).
inline constexpr CodeTexts kBindTexts{
    {"程序内部参数错误", "校验码错误", "绑定失败，游客账号不存在或已绑定", nullptr, nullptr},
    "绑定出错，我也不知道是什么错误, 错误代码",
    true};

std::string codeText(const CodeTexts& t, int code) {
    // With kGameLoginTexts, code 2 gives the second entry, while code 4 meets a nullptr and gives
    // the general text followed by "4". The range check comes first, so kMalformed (-1) never
    // indexes the array.
    if (code >= 1 && code <= 5 && t.byCode[code - 1]) return t.byCode[code - 1];
    return t.otherWithCode ? t.other + std::to_string(code) : t.other;
}

ReplyCheck failed(const CodeTexts& t, int code) { return {false, codeText(t, code)}; }

// A reply that says 0 but lacks what success carries counts as malformed.
inline constexpr int kMalformed = -1;

// Each partner id has its own cookie section, so the guest data of different channels do not mix.
std::string guestSection() { return "nPartnerId_" + partnerId(); }

// A missing, empty or non-decimal cookie reads as nothing, which callers can tell from a stored 0.
// A leading "-" is accepted but not alone, and the 18-character cap keeps std::stoll in range.
std::optional<long long> cookieNumber(const std::string& key) {
    auto v = tool::readCookie(guestSection(), key);
    if (!v || v->empty() || v->size() > 18) return std::nullopt;
    size_t start = (*v)[0] == '-' ? 1 : 0;
    if (v->size() == start || v->find_first_not_of("0123456789", start) != std::string::npos) return std::nullopt;
    return std::stoll(*v);
}

bool hasFields(const json& j, std::initializer_list<const char*> names) {
    // The contains check must come first: on a const json, operator[] with a missing key is
    // undefined behaviour. An empty text still counts as present.
    for (auto n : names)
        if (!j.contains(n) || !(j[n].is_string() || j[n].is_number())) return false;
    return true;
}

// Declared ahead because RegisterThirdPartyLogin passes it on, while its body below calls
// RegisterThirdPartyLogin again.
void onChannelLogin(int code);

// The reply and its result, which is kMalformed when a 0 lacks one of the fields success carries or
// one of its ids is no whole number.
std::pair<json, int> readReply(const std::string& reply, std::initializer_list<const char*> fields,
                               std::initializer_list<const char*> ids = {}) {
    json j = decodeReply(reply);
    int result = j["result"].get<int>();
    bool idsFit = std::all_of(ids.begin(), ids.end(),
                              [&j](const char* n) { return j.contains(n) && serverRows::integer(j[n]).has_value(); });
    // Only a 0 is turned into kMalformed; a failure code passes unchanged even when fields are
    // missing, so its own text can still be chosen.
    if (result == 0 && !(hasFields(j, fields) && idsFit)) result = kMalformed;
    return {std::move(j), result};
}

// A game-server reply: the object on success; otherwise the code goes to the result-code road.
std::optional<json> acceptGameReply(const std::string& reply, std::initializer_list<const char*> fields,
                                    std::initializer_list<const char*> ids = {}) {
    auto [j, result] = readReply(reply, fields, ids);
    // A structured binding is not moved implicitly on return, so without std::move the whole
    // object would be copied.
    if (result == 0) return std::move(j);
    smgr::processErrorMsg(result);
    return std::nullopt;
}

}  // namespace

void init() {
    CNetDataManager::getInstance().RegisterConnectScriptHandler([](int) {});
    CNetDataManager::getInstance().RegisterNetEventHandler([](int) {});
}

// --- Session record ---

UserInfoRecord& getCurUserInfo() { return g.user; }
void setUserCID(std::int64_t characterId) { g.user.character_ID = characterId; }
void setUserName(const std::string& name) { g.user.character_Name = name; }

void setSelectServerInfo(const ServerInfoRecord& s) {
    g.server.select_ServerId = s.server_id;
    g.server.select_ServerIp = s.server_ip;
    g.server.select_ServerPort = s.server_port;
    g.server.select_ServerName = s.server_name;
    g.server.select_ServerState = s.server_state;
}

// Returns the live record, so a write through the reference changes the address that the next game
// request uses.
SelectedServerRecord& getSelectServerInfo() { return g.server; }

std::string getHttpRequestUrl() {
    return "http://" + g.server.select_ServerIp + ":" + g.server.select_ServerPort + "/";
}

bool isSelectServerAddressValid() {
    return isHost(g.server.select_ServerIp) && isDecimalPort(g.server.select_ServerPort);
}

// Despite its name, this tells whether a login has been accepted: onChannelLogin sets the flag
// after the game login succeeds and reads it to tell a first login from an account switch.
bool getIsSwitchAccount() { return g.loggedIn; }
void setIsSwitchAccount(bool loggedIn) { g.loggedIn = loggedIn; }

void requestGetSerectKey(Callback callback) {
    // Set before the send and cleared only by processSerectKeyData on an accepted reply, so a
    // refused or unsent exchange leaves it set. The request itself goes out unciphered, as there
    // is no key yet.
    g.keyPending = true;
    gamePost(g_C2G_REQ_GET_ENCRPTY_KEY, "user_id=" + std::to_string(g.user.gameUserID), false, std::move(callback));
}

bool processSerectKeyData(const std::string& reply) {
    auto j = acceptGameReply(reply, {"name"});
    if (!j) return false;
    // The key is installed together with the user id, so gameUserID must already be known from the
    // game login. The pending flag drops only after the key is in place.
    CNetDataManager::getInstance().SetEncrptyKey(text((*j)["name"]), std::to_string(g.user.gameUserID));
    g.keyPending = false;
    return true;
}

void requestLoginInGame(Callback callback) {
    json body = {{"user_id", g.user.gameUserID}, {"session", g.user.login_session}};
    gamePost(g_C2G_REQ_LOGININ_GAME, tool::tableToJson(body), true, std::move(callback));
}

bool processLoginInData(const std::string& reply) {
    auto j = acceptGameReply(reply, {"session_key"});
    if (!j) return false;
    g.user.game_session = text((*j)["session_key"]);
    // A new game session has no character until one is entered or created.
    g.user.character_ID = 0;
    return true;
}

void requestReconnectGame(Callback callback) {
    json body = {{"session", g.user.game_session}, {"character_id", g.user.character_ID}};
    // The last argument turns queued off, as in the game login that renewGameSession sends; the
    // other game requests keep the default.
    gamePost(g_C2G_REQ_RECONNECT_GAME, tool::tableToJson(body), true, std::move(callback), false);
}

bool processReconnectData(const std::string& reply) {
    auto j = acceptGameReply(reply, {"session_key"});
    if (!j) return false;
    // The old session must be saved before it is overwritten, because replaceQueuedSession needs
    // it to find what to replace.
    std::string expired = g.user.game_session;
    g.user.game_session = text((*j)["session_key"]);
    // The request put back, and any other built under the expired session, goes out under the new one.
    eventmgr::replaceQueuedSession(expired, g.user.game_session);
    return true;
}

// Chooses one of three ways: renew only the current request while no key is accepted, reconnect
// when a character is in play, or log in to the game again when there is none. The reconnect and
// login callbacks run done before they look at the reply, so it is called for a refused renewal
// too.
void renewGameSession(const std::function<void()>& done) {
    if (g.keyPending) {
        // A renewal would go out ciphered with no key and be refused before it left.
        eventmgr::renewCurrentRequest();
        return;
    }
    if (g.user.character_ID != 0) {
        requestReconnectGame([done](const std::string& reply) {
            done();
            processReconnectData(reply);
        });
        return;
    }
    // No character yet: the server has none to reconnect, and the game login opens the session again.
    json body = {{"user_id", g.user.gameUserID}, {"session", g.user.login_session}};
    gamePost(
        g_C2G_REQ_LOGININ_GAME, tool::tableToJson(body), true,
        [done](const std::string& reply) {
            done();
            // Taken before processLoginInData overwrites the session; queued requests are
            // rewritten only if that login was accepted, otherwise they keep the session they
            // have.
            std::string expired = g.user.game_session;
            if (processLoginInData(reply)) eventmgr::replaceQueuedSession(expired, g.user.game_session);
        },
        false);
}

void requestCreateCharacter(const std::string& name, Callback callback) {
    json body = {{"session", g.user.game_session},
                 {"character_name", name},
                 {"partner_id", conf.partnerId},
                 {"user_id", g.user.gameUserID}};
    // Stamped while the body is still an object, since the next line turns it into the text that
    // is sent.
    requestId::stamp(g_C2G_REQ_CREATE_CHARACTER, body);
    gamePost(g_C2G_REQ_CREATE_CHARACTER, tool::tableToJson(body), true, std::move(callback));
}

bool processCreateCharacter(const std::string& reply) {
    // The id is listed twice on purpose: the second list demands a whole number, so idOf below
    // cannot fall back to 0 for an unreadable one.
    auto j = acceptGameReply(reply, {"character_id"}, {"character_id"});
    if (!j) return false;
    g.user.character_ID = idOf((*j)["character_id"]);
    return true;
}

constexpr std::size_t kDefaultNameDigits = 2;

// Reversing puts the fastest-changing digits first: 1700000123 becomes 3210000071 and the seed is
// 321000, while one second later it is 421000. Within the same second the letters are the same,
// and only the digits of the user id can tell two names apart.
std::string makeDefaultName(std::int64_t unixSeconds) {
    std::string digits = std::to_string(unixSeconds);
    std::reverse(digits.begin(), digits.end());
    unsigned long seed = std::stoul(digits.substr(0, 6));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> letter(1, 26);
    char first = char('a' + letter(rng) - 1);
    char second = char('a' + letter(rng) - 1);
    // The game server takes names of 1 to 6 characters: "新手" and the two letters leave room for two
    // digits, so a longer id gives its last two.
    std::string id = std::to_string(g.user.gameUserID);
    // User id 12345 gives "45"; an id of one or two digits is used whole.
    if (id.size() > kDefaultNameDigits) id = id.substr(id.size() - kDefaultNameDigits);
    return std::string("新手") + first + id + second;
}

// --- Account and operations services ---

namespace {

void ownAccountRequest(const char* path, const std::string& account, const std::string& password, Callback callback) {
    // Read once and used in both the signature and the query, since a second reading could fall in
    // the next second. The signature covers the raw account and password, while the query carries
    // them encoded.
    std::string t = now();
    std::string code = sign(account + password + gameId() + t + conf.accountKey, 30);
    Query q(path);
    q.add("uname", account).add("pwd", password).add("partnerid", partnerId()).add("game_id", gameId());
    q.add("code", code).add("time", t);
    accountGet(q, std::move(callback));
}

ReplyCheck ownAccountReply(const std::string& reply, const CodeTexts& texts) {
    json j = decodeReply(reply);
    int result = j["result"].get<int>();
    // This reply nests its fields in "data", so readReply, which looks at the top level, does not
    // serve here.
    if (result == 0 && !(j.contains("data") && j["data"].is_object() && hasFields(j["data"], {"uid", "session_key"})))
        result = kMalformed;
    if (result != 0) return failed(texts, result);
    // Written only after the checks, so a refused reply leaves the earlier identity in place.
    // requestLoginSeverInfoWithHttp sends these two values next.
    g.user.third_user_id = text(j["data"]["uid"]);
    g.user.third_session = text(j["data"]["session_key"]);
    return {true, ""};
}

}  // namespace

void requestRegisterWithHttp(const std::string& account, const std::string& password, Callback callback) {
    ownAccountRequest("add_account", account, password, std::move(callback));
}
ReplyCheck processRegisterHttpData(const std::string& reply) { return ownAccountReply(reply, kRegisterTexts); }

void requestLoginWithHttp(const std::string& account, const std::string& password, Callback callback) {
    ownAccountRequest("login_account", account, password, std::move(callback));
}
ReplyCheck processLoginHttpData(const std::string& reply) { return ownAccountReply(reply, kLoginTexts); }

void requestLoginSeverInfoWithHttp(Callback callback) {
    std::string id = g.user.third_user_id;
    std::string session = g.user.third_session;
    std::string extra = CAppSdkManager::getInstance().getSdkExtraInfo();
    int guest = 0;
    if (conf.partnerId == g_PartnerId_IOS) {
        auto isGuest = cookieNumber("isGuest");
        auto stored = tool::readCookie(guestSection(), "third_user_id");
        // Without the cookie this is the device's first login: it enters as a new guest and is
        // marked as one. A later run finds 1 and uses the identity saved by
        // processLoginSeverInfoHttpData. Any other number, such as 0, keeps the third-party id set
        // above.
        if (!isGuest) {
            id = kGuestId;
            guest = 1;
            tool::writeCookie(guestSection(), "isGuest", 1);
        } else if (*isGuest == 1) {
            // Without a stored guest identity the device starts as a new guest.
            id = stored && !stored->empty() ? *stored : kGuestId;
            guest = 1;
        }
    }
    std::string t = now();
    // Signed only after the guest branch has settled the id, because the signature must cover the
    // id that is actually sent.
    std::string s = sign(conf.loginGameKey + t + id + session + partnerId(), 28);
    Query q("login_game");
    q.add("sign", s).add("time", t).add("third_uid", id).add("partnerid", partnerId()).add("session", session);
    q.add("extra", extra).add("guest", std::to_string(guest));
    accountGet(q, std::move(callback));
}

ReplyCheck processLoginSeverInfoHttpData(const std::string& reply) {
    auto [j, result] = readReply(reply, {"session_key", "user_id", "third_uid"}, {"user_id"});
    if (result != 0) return failed(kGameLoginTexts, result);
    g.user.login_session = text(j["session_key"]);
    g.user.gameUserID = idOf(j["user_id"]);
    // The id in the reply replaces the one that was sent; for a guest on the iOS partner it is the
    // identity stored below and sent again at the next login.
    g.user.third_user_id = text(j["third_uid"]);
    // "extra" is optional and reads as empty text when absent, so a reply without it is still
    // accepted.
    g.user.third_extra = text(j.value("extra", json("")));
    if (conf.partnerId == g_PartnerId_IOS) {
        tool::writeCookie(guestSection(), "third_user_id", g.user.third_user_id);
        tool::writeCookie(guestSection(), "gameUserID", std::to_string(g.user.gameUserID));
    }
    return {true, ""};
}

void requestBindUserIdWithHttp(Callback callback) {
    // The guest identity comes from the cookie, because g.user already holds the account it is to
    // be bound to. It is sent empty when none was stored.
    std::string old = tool::readCookie(guestSection(), "third_user_id").value_or("");
    std::string id = g.user.third_user_id, session = g.user.third_session, t = now();
    std::string s = sign(conf.loginGameKey + t + id + session + partnerId(), 28);
    Query q("ban_account");
    q.add("sign", s).add("time", t).add("third_uid", id).add("session", session).add("partnerid", partnerId());
    q.add("old_third_uid", old);
    accountGet(q, std::move(callback), true);
}

bool processBindUserIdData(const std::string& reply) {
    auto [j, result] = readReply(reply, {"session_key", "user_id", "third_uid"}, {"user_id"});
    if (result != 0) {
        // Unlike the login replies, which hand their text back to the caller, this one shows the
        // text itself and returns only the outcome.
        smgr::OpenPopBar(codeText(kBindTexts, result));
        return false;
    }
    g.user.login_session = text(j["session_key"]);
    g.user.gameUserID = idOf(j["user_id"]);
    g.user.third_user_id = text(j["third_uid"]);
    return true;
}

void requestSeverListWithHttp(Callback callback) {
    std::string t = now();
    std::string s = sign(conf.serverListKey + gameId() + partnerId() + t, 30);
    Query q("get_game_area");
    q.add("sign", s).add("game_id", gameId()).add("partner_id", partnerId()).add("time", t);
    q.add("user_id", std::to_string(g.user.gameUserID));
    accountGet(q, std::move(callback));
}

ReplyCheck processServerListHttpData(const std::string& reply) {
    json j = decodeReply(reply);
    int result = j["result"].get<int>();
    auto list = [&](const char* name) { return j.contains(name) && j[name].is_array(); };
    // Both lists must be arrays, but either may be empty, as for an account that has no character
    // yet.
    if (result == 0 && !(list("server_list") && list("character_list"))) result = kMalformed;
    if (result != 0) return failed(kServerListTexts, result);
    // Cleared only once the reply is accepted, so a failed refresh keeps the old lists. Pointers
    // handed out by the look-ups below become invalid here.
    g.servers.clear();
    g.characters.clear();
    for (auto& r : serverRows::rows(j["server_list"], "server_list", serverRows::gameServerRow))
        g.servers.push_back({r.id, std::move(r.name), std::move(r.ip), std::move(r.port), r.state});
    for (auto& r : serverRows::rows(j["character_list"], "character_list", serverRows::characterRow))
        g.characters.push_back({r.serverId, r.characterId, std::move(r.name), r.head, r.level});
    return {true, ""};
}

int getServerCount() { return int(g.servers.size()); }
int getCharacterCount() { return int(g.characters.size()); }

// Positions count from 1, so position 1 reads element 0, and 0 or a position past the end gives
// nullptr. The pointer refers into the list and must not be kept across a new server list or a
// reset.
const ServerInfoRecord* getServerInfoByIndex(int position) {
    return position >= 1 && position <= getServerCount() ? &g.servers[size_t(position - 1)] : nullptr;
}
const CharacterInfoRecord* getCharacterInfoByIndex(int position) {
    return position >= 1 && position <= getCharacterCount() ? &g.characters[size_t(position - 1)] : nullptr;
}
// Lookups by id; 0 is no id and finds nothing.
const ServerInfoRecord* getServerInfoByServerId(std::int64_t serverId) {
    for (const auto& s : g.servers)
        if (serverId != 0 && s.server_id == serverId) return &s;
    return nullptr;
}
// Gives the first character listed for the server, in the order of the reply.
const CharacterInfoRecord* getCharacterInfoByServerId(std::int64_t serverId) {
    for (const auto& c : g.characters)
        if (serverId != 0 && c.server_id == serverId) return &c;
    return nullptr;
}
const CharacterInfoRecord* getCharacterInfoByCID(std::int64_t characterId) {
    for (const auto& c : g.characters)
        if (characterId != 0 && c.character_id == characterId) return &c;
    return nullptr;
}

void requestGetDownloadVersionInfo(Callback callback) {
    std::string t = now();
    std::string s = sign(conf.resourceKey + partnerId() + g_game_public_version + g_script_res_version + t, 30);
    Query q("get_resource_info");
    q.add("sign", s).add("resource_version", g_script_res_version).add("time", t).add("partner_id", partnerId());
    q.add("game_version", g_game_public_version);
    operationsGet(q, std::move(callback));
}

void requestPostInfoWithHttp(Callback callback, bool force) {
    // Returns without calling the callback, so a caller that must go on in any case checks for
    // this first, as showNoticeBoard does.
    if (g.postsFetched && !force) return;
    smgr::openScreen(g_common_waiting);
    std::string t = now();
    std::string s = sign(conf.resourceKey + gameId() + partnerId() + t, 30);
    Query q("get_broad_cast");
    q.add("sign", s).add("game_id", gameId()).add("partner_id", partnerId()).add("time", t);
    operationsGet(q, std::move(callback));
}

ReplyCheck processPostInfoHttpData(const std::string& reply) {
    // Closes the layer opened by requestPostInfoWithHttp before anything is read, so it goes away
    // for a failed reply too.
    smgr::removeWaitingLayer();
    json j = decodeReply(reply);
    // The list is emptied and refilled before the result is looked at. The nested lists are
    // flattened and entries of another type passed over: [["A","B"],["C"],"D"] gives A, B, C.
    g.posts.clear();
    if (j.contains("broad_list") && j["broad_list"].is_array()) {
        for (const auto& notice : j["broad_list"]) {
            if (!notice.is_array()) continue;
            for (const auto& t : notice)
                if (t.is_string()) g.posts.push_back(t.get<std::string>());
        }
    }
    int result = j["result"].get<int>();
    if (result != 0) return failed(kNoticeTexts, result);
    // Set only on result 0, so a failed fetch can be tried again without force.
    g.postsFetched = true;
    return {true, ""};
}

const std::vector<std::string>& getPostList() { return g.posts; }

void showNoticeBoard() {
    // Fetched already in this run: the board is not shown twice, the road goes on.
    if (g.postsFetched) {
        eventmgr::dispatchEvent(g_Event_LoginIn_Success, 0);
        return;
    }
    requestPostInfoWithHttp([](const std::string& reply) {
        if (processPostInfoHttpData(reply))
            smgr::openScreen(g_common_ui_post);
        else
            // Without the board the road still goes on: the server list asks for its servers.
            eventmgr::dispatchEvent(g_Event_LoginIn_Success, 0);
    });
}

void RegisterThirdPartyLogin() { CAppSdkManager::getInstance().RegisterThirdPartyLogin(onChannelLogin); }

namespace {

void onChannelLogin(int code) {
    auto& sdk = CAppSdkManager::getInstance();
    if (code != 0) {
        if (conf.partnerId == g_PartnerId_TX) smgr::TxLoginSuccess(false);
        smgr::OpenPopBar("第三方登录失败!");
        return;
    }
    // The first channel login of the run goes on to the notice board; a later one switches the account.
    // The flag itself is set only once the game login has been accepted.
    bool first = !g.loggedIn;
    g.user.third_user_id = sdk.getSdkUserID();
    g.user.third_session = sdk.getSdkSession();
    if (conf.partnerId == g_PartnerId_TX) smgr::TxLoginSuccess(true);
    smgr::openScreen(g_common_waiting);
    // first is captured by value because the callback sets loggedIn before it chooses the road;
    // reading the flag there would make each login look like a switch. A refused game login leaves
    // the flag as it was, so the next attempt after a failed first one still counts as first.
    requestLoginSeverInfoWithHttp([first](const std::string& reply) {
        auto check = processLoginSeverInfoHttpData(reply);
        if (!check) {
            smgr::OpenPopBar(check.text);
            return;
        }
        g.loggedIn = true;
        CAppSdkManager::getInstance().setThirdPartyUID(g.user.third_extra);
        if (!first) {
            smgr::switchCount();
            return;
        }
        showNoticeBoard();
    });
    RegisterThirdPartyLogin();
}

}  // namespace

// --- Server clock, strength resume and push poll ---

void update(float dt) {
    // A clock of 0 or less means that the server time is not known, and no timer runs until
    // setSystemTime or a resume reply sets it.
    if (g.clock <= 0) return;
    g.clock += dt;
    // With the last step at 1000 the resume fires once the clock reaches 1301. lastResume is moved
    // before the call, so the next tick does not fire again while the reply is awaited.
    if (g.clock - g.lastResume >= kResumePeriod) {
        g.lastResume = g.clock;
        resumeStrength();
    }
    // A resume fired just above already holds back the poll in this same tick; the poll stays due
    // and goes out on the first tick after the flag clears.
    if (g.clock - g.lastPush >= g.pushInterval && !g.resumeOutstanding) {
        g.lastPush = g.clock;
        mainLayerMgr::sendPushInfo();
        // After setPushTime(5) ten polls go out at 5 seconds; the tenth brings the count to the
        // limit and restores 30. The first condition keeps polls at the normal interval from being
        // counted.
        if (g.pushInterval < kPushInterval && ++g.shortPolls >= kShortPollLimit) g.pushInterval = kPushInterval;
    }
}

double getSystemTime() { return g.clock; }

void setSystemTime(double seconds) {
    g.clock = seconds;
    // Stopping the clock also drops the flag, so a resume whose reply never arrives cannot block
    // the polls once the clock runs again.
    if (seconds <= 0) g.resumeOutstanding = false;
}

int getSystemRefreshTime() { return kRefreshHour; }

void setPushTime(double seconds) {
    g.pushInterval = seconds;
    // Each request for a shorter interval starts a new count, so it gets its full number of polls
    // even if an earlier one was still running.
    if (seconds < kPushInterval) g.shortPolls = 0;
}

void requestResumeStrength(Callback callback) {
    json body = {{"session", g.user.game_session}, {"character_id", g.user.character_ID}};
    gamePost(g_C2G_REQ_RESUME_STRENGTH, tool::tableToJson(body), true, std::move(callback));
}

bool processResumeStrengthData(const std::string& reply) {
    json j = decodeReply(reply);
    int result = j["result"].get<int>();
    if (result != 0) {
        smgr::processErrorMsg(result);
        return false;
    }
    // A result 0 without data counts as success and leaves the clock and the strength alone.
    if (!j.contains("data") || !j["data"].is_object()) return true;
    const json& d = j["data"];
    // All three values are checked before the first is stored, so the clock, the step time and the
    // strength change together or not at all.
    if (!(d.value("time", json()).is_number() && d.value("sys_time", json()).is_number() &&
          d.value("energy", json()).is_number())) {
        Log::warn("strength resume: data without numeric time, sys_time and energy, ignored");
        return true;
    }
    g.lastResume = d["time"].get<double>();
    g.clock = d["sys_time"].get<double>();
    player::setStrength(d["energy"].get<std::int64_t>());
    return true;
}

void resumeStrength() {
    g.resumeOutstanding = true;
    // Kept for the callback, because the clock moves on with the ticks and the reply may set it
    // anew.
    double firedAt = g.clock;
    requestResumeStrength([firedAt](const std::string& reply) {
        g.resumeOutstanding = false;
        processResumeStrengthData(reply);
        // A server step time far behind its clock would fire the timer again at once, and again after
        // that reply: the next resume is due a full period after this firing at the earliest.
        g.lastResume = std::max(g.lastResume, firedAt);
        smgr::refrashRoleData();
    });
    // Nothing was sent (no usable server address): no reply will clear the flag.
    if (!isSelectServerAddressValid()) g.resumeOutstanding = false;
}

bool isResumeOutstanding() { return g.resumeOutstanding; }
double getLastResumeTime() { return g.lastResume; }

// Also stops the timers, since the clock returns to 0, and drops the servers and characters to
// which look-up pointers may still refer.
void reset() { g = State{}; }

}  // namespace netmgr
