// The stand-in account service: signed GETs, replies {"result": N, ...}, state in the store.
//
//   add_account?uname&pwd&partnerid&game_id&code&time        code = sign(uname pwd game_id time accountKey)
//   login_account?... the same                                1 parameters, 2 signature, 3 name or password
//                                                             format (register) / empty (login), 4 name
//                                                             taken (register) / no account (login),
//                                                             5 wrong password (login), 6 too many
//                                                             failed logins (login)
//   login_game?sign&time&third_uid&partnerid&session&extra&guest
//                                  sign = sign28(loginGameKey time third_uid session partnerid)
//                                  1 parameters, 2 signature, 3 refused (unknown identity or session)
//   ban_account?sign&time&third_uid&session&partnerid&old_third_uid   sign as login_game;
//                                  binds the guest old_third_uid to the own account third_uid:
//                                  1 parameters, 2 signature, 3 refused (no such guest, account already
//                                  has a game user, or a wrong session)
//   get_game_area?sign&game_id&partner_id&time&user_id  sign = sign(serverListKey game_id partner_id time)
//                                  1 parameters, 2 signature, 3 unknown partner id
// sign(x) is the (2, 30) slice of the MD5 digest of x, sign28 the (2, 28) slice; a signed `time` further
// than the settings' signatureWindow from the stand-in's clock fails as a wrong signature. Own accounts:
// names of 4 to 15 ASCII letters and digits, passwords of 1 to 32 bytes; passwords are hashed without
// the store's lock. After 5 failed logins of an account name, or 20 from one source address, within 5
// minutes, a login of that name or source is refused with 6 until the window has passed. Guests get an
// id of their own at their first game login (guest=1 with third_uid "wdvirf"), at most 20 per source
// address an hour (3 beyond); a later one names that id. Channel identities
// cannot be checked without the channel's SDK, so a game login with guest=0 must name an own account
// with its current session.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "standin/account/accounts.h"
#include "standin/faults.h"
#include "standin/limits.h"
#include "standin/service.h"
#include "standin/settings.h"
#include "standin/store.h"

namespace standin {

// A game server of the server list.
struct ServerEntry {
    int id = 1;
    std::string name;
    std::string ip;
    int port = 0;
    int state = 1;
};

// Codes under which the fault table holds faults of the account and operations services.
inline constexpr int kFaultAddAccount = 900001;
inline constexpr int kFaultLoginAccount = 900002;
inline constexpr int kFaultLoginGame = 900003;
inline constexpr int kFaultBanAccount = 900004;
inline constexpr int kFaultGameArea = 900005;
inline constexpr int kFaultResourceInfo = 900101;
inline constexpr int kFaultBroadCast = 900102;
// The fault code of a service request by its path ("login_game"), or nothing.
std::optional<int> serviceFaultCode(const std::string& path);

// Partner and game ids the services accept.
bool knownPartnerId(long long id);
bool knownGameId(long long id);

class AccountService : public HttpService {
public:
    AccountService(const Settings& settings, FaultTable& faults, Store& store, int hashIterations);
    ~AccountService();

    // The game servers the server list names.
    void setServers(std::vector<ServerEntry> servers);

private:
    void install();

    const Settings& settings_;
    FaultTable& faults_;
    Store& store_;
    Accounts accounts_;
    AttemptLimiter accountFailures_, sourceFailures_, guests_;
    std::vector<ServerEntry> servers_;
};

}  // namespace standin
