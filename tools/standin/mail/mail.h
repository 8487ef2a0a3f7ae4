// The game server's mail: each character's mails with their attachments, kept in the store (schema
// feature "mail"), and the requests 180001 to 180004. Mails are sent by the server itself (the test
// control endpoint sends them); a character reads and claims only its own.
//
// Tables:
//   mails (id, character_id, title, content, sent, attachments, status, claimed): attachments a JSON
//         list of [item or currency id, count]; status 1 unread, 2 read; claimed 1 once they have
//         been credited. A claimed mail with attachments leaves the list.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "standin/heroes/heroes.h"
#include "standin/store.h"

namespace standin {
struct Feature;
}

namespace standin::mail {

bool migrate(Store& store, std::string& error);
const Feature& feature();
nlohmann::json handle(int code, Store& store, heroes::Character& character, const nlohmann::json& body,
                      std::int64_t now);

// A mail to a character of this server, with a mail notice for its next push poll: its id, or 0 when there is no such
// character or an attachment is not a known item or currency with a count above 0.
std::int64_t send(Store& store, const std::string& characterId, const std::string& title, const std::string& content,
                  const std::vector<std::pair<std::int64_t, std::int64_t>>& attachments, std::int64_t now);

// The mail entry of the notification tips: the mails unread or with attachments still to claim.
std::int64_t tipsValue(Store& store, const std::string& characterId);

}  // namespace standin::mail
