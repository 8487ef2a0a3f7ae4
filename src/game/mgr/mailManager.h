// mailMgr: the player's mail, the order the mail box shows it in (unread mails first, then read ones),
// and the mail requests: the list (180002), reading one (180003) and collecting its attachments
// (180004). Each request changes the cache once the server has accepted it, whoever asked; a refusal
// or a reply of the wrong shape changes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/common/replyHandlers.h"
#include "game/mgr/request.h"

inline constexpr int g_Mail_Unread = 1;
inline constexpr int g_Mail_Read = 2;

// One mail, from a list row [id, status, sent at, attachment flag, title].
struct MailRecord {
    std::int64_t id = 0;
    int status = g_Mail_Unread;
    std::int64_t sendTime = 0;  // Unix seconds
    bool hasAttach = false;
    std::string title;
    bool bReq = false;                                              // content and attachments fetched
    std::vector<std::pair<std::int64_t, std::int64_t>> attachList;  // [item id, count]
    std::optional<std::string> content;                             // paragraphs joined by "||"
};

namespace mailMgr {

using Done = request::Done;

struct MailListReply {
    std::vector<MailRecord> mails;
    static std::optional<MailListReply> read(const nlohmann::json& reply);
};
// data_list: one list whose cell 2 is the text and cell 5 the attachment rows; none: nothing to apply.
struct MailContentReply {
    std::optional<std::string> content;
    std::vector<std::pair<std::int64_t, std::int64_t>> attachments;
    static std::optional<MailContentReply> read(const nlohmann::json& reply);
};
struct MailAttachReply {
    std::vector<std::vector<std::int64_t>> money;    // [kind, amount]
    nlohmann::json items = nlohmann::json::array();  // item rows for the bag
    static std::optional<MailAttachReply> read(const nlohmann::json& reply);
};

// Forgets everything (the account switch).
void reload();

// 180002: every mail replaced; status 2 mails are read, any other status unread; the list is loaded.
void requestGetMailList(Done onAccepted = {}, request::Refused onRefused = {});
// 180003: the mail's text and attachments; an unread mail becomes read and heads the read mails.
void requestReadMail(std::int64_t mailId, Done onAccepted = {}, request::Refused onRefused = {});
// 180004: the attachments credited and the mail taken out of the box, read or not. Refused with 304
// (already collected, say from another device), the mail leaves the box as well, crediting nothing.
void requestGetMailAttach(std::int64_t mailId, Done onAccepted = {}, request::Refused onRefused = {});

// Mails shown: unread then read.
int getMailCount();
// The mail shown at a position from 1; null outside 1..count.
const MailRecord* getMailDataByIndex(int position);
bool getHasUnReadMail();
// Whether the list has been fetched; false makes the mail box fetch it again.
bool getHasSendMailRequest();
void setHasSendMailRequest(bool loaded);
// Empties the mails and both orders.
void ReleaseMailList();

}  // namespace mailMgr
