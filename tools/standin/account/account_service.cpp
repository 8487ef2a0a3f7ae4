/*
 * Answers the signed GET requests for registering, logging in, starting a game, binding a guest
 * and listing servers. Each route goes through one wrapper that tries configured faults first,
 * takes the store's lock where asked, and turns a store failure into a 999 reply. A handler then
 * checks the parameters, the signature and finally the identity, so a request with a wrong
 * signature does not reach the accounts. Identities and sessions are kept by `Accounts`, while the
 * failure and guest limits live in members of the service.
 */
#include "standin/account/account_service.h"

#include <httplib.h>
#include <openssl/crypto.h>

#include <cstdio>
#include <set>

#include "native/wire/digest.h"
#include "standin/players.h"
#include "standin/service.h"

namespace standin {

namespace {

using nlohmann::json;

// A refusal travels in the JSON body and leaves the HTTP status alone. The same code differs by
// route: 4 is a taken name in add_account and an unknown name in login_account.
json fail(int code) { return json{{"result", code}}; }

// Refusal of an own-account login while its account or its source has too many failures.
constexpr int kTooManyFailures = 6;
// Failed own-account logins allowed per account name and per source address within the window.
constexpr int kFailuresPerAccount = 5;
constexpr int kFailuresPerSource = 20;
// In seconds: 300 is five minutes.
constexpr std::int64_t kFailureWindow = 300;
// New guests per source address within an hour.
constexpr int kGuestsPerSource = 20;
constexpr std::int64_t kGuestWindow = 3600;

// A decimal number of at most 18 digits, optionally negative.
std::optional<long long> number(const std::string& s) {
    // The sign is not counted as a digit. For "-" alone start is 1 and equals the size, so it is
    // refused like an empty string.
    size_t start = !s.empty() && s[0] == '-' ? 1 : 0;
    if (s.size() <= start || s.size() > 18 + start || s.find_first_not_of("0123456789", start) != std::string::npos)
        return std::nullopt;
    // Eighteen digits always fit a long long, so the conversion cannot throw after the checks
    // above.
    return std::stoll(s);
}

// Lengths are in bytes. The loop takes unsigned char because std::isalnum is undefined for
// negative values, which bytes above 127 would give where char is signed.
bool validName(const std::string& name) {
    if (name.size() < 4 || name.size() > 15) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c)) return false;
    return true;
}

}  // namespace

// Every path given to `route` in `install` must have an entry here, as the result is dereferenced
// there without a check.
std::optional<int> serviceFaultCode(const std::string& path) {
    static const std::map<std::string, int> codes = {
        {"add_account", kFaultAddAccount},   {"login_account", kFaultLoginAccount},
        {"login_game", kFaultLoginGame},     {"ban_account", kFaultBanAccount},
        {"get_game_area", kFaultGameArea},   {"get_resource_info", kFaultResourceInfo},
        {"get_broad_cast", kFaultBroadCast},
    };
    auto it = codes.find(path);
    if (it == codes.end()) return std::nullopt;
    return it->second;
}

bool knownPartnerId(long long id) {
    static const std::set<long long> ids = {0, 1, 2, 8, 9, 11, 12, 13, 15, 21, 26, 1002, 1027, 1028, 1029, 1030, 1040};
    return ids.count(id) > 0;
}

bool knownGameId(long long id) { return id >= 0 && id <= 2; }

// The parameters of a request, each present or not, and its signature check.
struct Query {
    // A reference into the running request, so a Query must not outlive its handler.
    const httplib::Request& req;
    std::int64_t window;  // of the signed time
    // Tests presence alone: a parameter sent empty still counts, so handlers check content
    // themselves.
    bool has(std::initializer_list<const char*> names) const {
        for (auto n : names)
            if (!req.has_param(n)) return false;
        return true;
    }
    // An absent parameter reads as an empty string, which is why login_game can echo `extra`
    // without requiring it.
    std::string operator[](const char* name) const { return req.get_param_value(name); }
    // The sent signature against the slice of the digest of `plain`, and the signed time fresh.
    bool signedBy(const char* field, const std::string& plain, int length) const {
        // The order in which callers join `plain` is part of the protocol. Sizes are compared
        // first because CRYPTO_memcmp reads the same number of bytes from both sides; it takes
        // equal time wherever they differ.
        std::string want = wire::md5Slice(plain, 2, length), got = req.get_param_value(field);
        return want.size() == got.size() && CRYPTO_memcmp(want.data(), got.data(), want.size()) == 0 &&
               freshTime(req.get_param_value("time"), window, unixNow());
    }
};

AccountService::AccountService(const Settings& settings, FaultTable& faults, Store& store, int hashIterations)
    : HttpService("account service"),
      settings_(settings),
      faults_(faults),
      store_(store),
      accounts_(store, hashIterations),
      accountFailures_(kFailuresPerAccount, kFailureWindow),
      sourceFailures_(kFailuresPerSource, kFailureWindow),
      guests_(kGuestsPerSource, kGuestWindow) {
    // Runs last because the handlers capture `this` and use the members initialised above. The
    // settings, faults and store are held by reference and must outlive the service.
    install();
}

AccountService::~AccountService() = default;

// Replaces the whole list; get_game_area sends it in the order given here.
void AccountService::setServers(std::vector<ServerEntry> servers) { servers_ = std::move(servers); }

void AccountService::install() {
    // A handler runs with the store locked, unless it hashes passwords and locks only around its
    // statements (`locked` false).
    auto route = [this](const std::string& path, const std::function<json(const Query&)>& handler, bool locked = true) {
        int faultCode = *serviceFaultCode(path);
        server_->Get("/" + path,
                     [this, path, faultCode, handler, locked](const httplib::Request& req, httplib::Response& res) {
                         auto answer = [&](const std::string& text) { res.set_content(text, "application/json"); };
                         // A fault that answers ends the request before the lock, the signature
                         // check and any change to the store.
                         if (applyFault(faults_, faultCode, res, answer)) return;
                         // Declared outside the try block, so a lock taken here is held until the
                         // reply is set. The mutex is recursive, which lets a locked handler call
                         // `Accounts` methods that lock the store again.
                         std::unique_lock<std::recursive_mutex> lock;
                         if (locked) lock = store_.lock();
                         try {
                             answer(handler(Query{req, settings_.signatureWindow}).dump());
                         } catch (const StoreError& e) {
                             std::fprintf(stderr, "standin: %s failed in the store: %s\n", path.c_str(), e.what());
                             res.status = 500;
                             answer(R"({"result":999})");
                         }
                     });
    };

    // Registration and own-account login share their query and signature.
    auto ownAccount = [this](const Query& q, bool registering) -> json {
        if (!q.has({"uname", "pwd", "partnerid", "game_id", "code", "time"}) || !number(q["partnerid"]) ||
            !number(q["game_id"]))
            return fail(1);
        if (!q.signedBy("code", q["uname"] + q["pwd"] + q["game_id"] + q["time"] + settings_.accountKey, 30))
            return fail(2);
        std::string name = q["uname"], password = q["pwd"], uid, session;
        if (registering) {
            if (!validName(name) || password.empty() || password.size() > 32) return fail(3);
            if (accounts_.registerAccount(name, password, uid, session, unixNow()) == Accounts::Register::NameTaken)
                return fail(4);
        } else {
            if (name.empty() || password.empty()) return fail(3);
            // Failures are limited per account and per source; a refused attempt is not even hashed.
            std::int64_t now = unixNow();
            const std::string& source = q.req.remote_addr;
            // Each `begin` that succeeds must be paired with one `end` on every way out. If the
            // source is refused after the name was admitted, the name's attempt is closed as not
            // failed, so it does not count against the account.
            if (!accountFailures_.begin(name, now)) return fail(kTooManyFailures);
            if (!sourceFailures_.begin(source, now)) {
                accountFailures_.end(name, false, now);
                return fail(kTooManyFailures);
            }
            Accounts::Login result = Accounts::Login::BadPassword;
            try {
                result = accounts_.login(name, password, uid, session);
            } catch (...) {
                // An error in the store or the hash says nothing about the password, so neither
                // limiter counts it. The rethrow lets the route wrapper answer a StoreError.
                accountFailures_.end(name, false, now);
                sourceFailures_.end(source, false, now);
                throw;
            }
            // An unknown name counts as a failure too, so trying many names from one address uses
            // up the source's allowance.
            bool failed = result != Accounts::Login::Ok;
            // The clock is read again because the hash may have taken noticeable time since `now`.
            accountFailures_.end(name, failed, unixNow());
            sourceFailures_.end(source, failed, unixNow());
            switch (result) {
                case Accounts::Login::NoAccount: return fail(4);
                case Accounts::Login::BadPassword: return fail(5);
                case Accounts::Login::Ok: break;
            }
        }
        return json{{"result", 0}, {"data", {{"uid", std::stoll(uid)}, {"session_key", session}}}};
    };
    // The false leaves the store unlocked around the handler; otherwise the slow password hash
    // would hold up every other request that needs the store.
    route(
        "add_account", [ownAccount](const Query& q) { return ownAccount(q, true); }, false);
    route(
        "login_account", [ownAccount](const Query& q) { return ownAccount(q, false); }, false);

    // There are three ways in: guest=1 with the fixed id makes a new guest, guest=1 with another
    // id must name an existing guest, and any other guest value needs an own account's current
    // session. Failures of all three end in code 3.
    route("login_game", [this](const Query& q) -> json {
        if (!q.has({"sign", "time", "third_uid", "partnerid", "session", "guest"}) || !number(q["partnerid"]))
            return fail(1);
        std::string uid = q["third_uid"], session = q["session"], partner = q["partnerid"];
        if (!q.signedBy("sign", settings_.loginGameKey + q["time"] + uid + session + partner, 28)) return fail(2);
        int partnerId = int(*number(partner));
        if (!knownPartnerId(partnerId)) return fail(3);
        std::optional<GameUser> user;
        if (q["guest"] == "1") {
            if (uid == "wdvirf") {
                if (!guests_.take(q.req.remote_addr, unixNow())) return fail(3);
                user = accounts_.newGuest(partnerId, unixNow());
            } else {
                user = accounts_.gameUserOf(partnerId, uid, true, unixNow());
            }
        } else if (accounts_.sessionMatches(uid, session)) {
            user = accounts_.gameUserOf(partnerId, uid, false, unixNow());
        }
        if (!user) return fail(3);
        std::string login = accounts_.newLoginSession(user->userId);
        // A guest's id is text such as "guest_..." and std::stoll would throw on it, so it goes
        // out as a string, while an own account's uid goes out as a number.
        json thirdUid = user->guest ? json(user->thirdUid) : json(std::stoll(user->thirdUid));
        return json{{"result", 0},
                    {"session_key", login},
                    {"user_id", std::stoll(user->userId)},
                    {"third_uid", thirdUid},
                    {"extra", q["extra"]}};
    });

    // Despite its path, this bans nobody: it hands a guest's game user to an own account. The
    // user_id stays the same, so characters stored under it are kept.
    route("ban_account", [this](const Query& q) -> json {
        if (!q.has({"sign", "time", "third_uid", "session", "partnerid", "old_third_uid"}) || !number(q["partnerid"]))
            return fail(1);
        std::string uid = q["third_uid"], session = q["session"], partner = q["partnerid"];
        if (!q.signedBy("sign", settings_.loginGameKey + q["time"] + uid + session + partner, 28)) return fail(2);
        if (!accounts_.sessionMatches(uid, session)) return fail(3);
        auto user = accounts_.bindGuest(int(*number(partner)), q["old_third_uid"], uid);
        if (!user) return fail(3);
        std::string login = accounts_.newLoginSession(user->userId);
        // std::stoll is fine on the sent uid because `sessionMatches` has already found it equal
        // to the text of an integer key.
        return json{{"result", 0},
                    {"session_key", login},
                    {"user_id", std::stoll(user->userId)},
                    {"third_uid", std::stoll(uid)}};
    });

    route("get_game_area", [this](const Query& q) -> json {
        if (!q.has({"sign", "game_id", "partner_id", "time", "user_id"}) || !number(q["partner_id"])) return fail(1);
        if (!q.signedBy("sign", settings_.serverListKey + q["game_id"] + q["partner_id"] + q["time"], 30))
            return fail(2);
        if (!knownPartnerId(*number(q["partner_id"]))) return fail(3);
        json servers = json::array(), characters = json::array();
        // Servers and characters go out as arrays without field names, so the order of the values
        // is part of the reply format.
        for (const auto& s : servers_) servers.push_back({s.id, s.name, s.ip, s.port, s.state});
        // A user_id that is not a number gives an empty character list, not a refusal.
        if (auto user = number(q["user_id"])) {
            for (const auto& r : store_.query("SELECT server_id, character_id, name, career_id, level FROM characters "
                                              "WHERE user_id = ?1 ORDER BY server_id",
                                              {std::int64_t(*user)}))
                characters.push_back({r.integer(0), r.integer(1), r.text(2), r.integer(3), r.integer(4)});
        }
        return json{{"result", 0}, {"server_list", servers}, {"character_list", characters}};
    });
}

}  // namespace standin
