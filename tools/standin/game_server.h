// The stand-in game server: POST /<six-digit code>, bodies ciphered as the client ciphers them (all but
// the key exchange), replies from the handler table, faults from the fault table. Control endpoints for
// tests, served only after enableControl() (the stand-in's --control flag):
//   POST /_control/fault  {"code":N,"result":..,"delayMs":..,"drop":..,"nonJson":..,"times":..}; a field of
//                         the wrong type or out of range is a 400 {"ok":false,"error":"<naming the field>"}
//   POST /_control/clear  {"code":N} or {} for every code
//   POST /_control/marquee {"text":..,"repeats":..,"interval":..,"start":..} a new announcement (start
//        defaults to now, repeats to 1, interval to 0) with a marquee notice for every character
//   GET  /_control/stats  {"requests":{"<code>":count},"maxConcurrent":n,"cipherFailures":n}
//   POST /_control/grant  {"character_id":"..","char_exp":N} adds account experience (fight results stand-in)
//   POST /_control/vip    {"character_id":"..","vip_level":N} sets the VIP level (0 to 15; recharges stand-in)
//   POST /_control/mail   {"character_id":"..","title":..,"content":..,"attachments":[[id,count],..]} a mail
//                         from the server; {"ok":true,"mail_id":N}
//   POST /_control/pay    {"character_id":"..","order_id":".."} marks the character's open recharge order paid
//                         (its latest when order_id is absent), as the channel's notice would; 400 when
//                         it has none open
//   GET  /_control/last?code=N  the last request of that code as received:
//        {"wire":"<body as sent>","plain":"<deciphered body>","userHeader":"<X-Game-User or empty>"}
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "standin/faults.h"
#include "standin/players.h"
#include "standin/service.h"
#include "standin/settings.h"

namespace httplib {
class Server;
}

namespace standin {

class GameServer : public HttpService {
public:
    // Serves the game server `serverId` of the server list, its players kept in `store`.
    GameServer(const Settings& settings, FaultTable& faults, Store& store, int serverId);
    ~GameServer() override;
    // Serves the control endpoints, through which any local process could inject faults: for tests only.
    void enableControl();

private:
    void install();

    const Settings& settings_;
    FaultTable& faults_;
    PlayerStore players_;
    std::mutex statsMutex_;
    std::map<int, int> counts_;
    struct Last {
        std::string wire, plain, userHeader;
    };
    std::map<int, Last> last_;
    std::atomic<int> concurrent_{0};
    std::atomic<int> maxConcurrent_{0};
    std::atomic<int> cipherFailures_{0};
    // Seconds added to the wall clock for every request (the control's clock, for tests of timed rules).
    std::atomic<std::int64_t> clockOffset_{0};
};

}  // namespace standin
