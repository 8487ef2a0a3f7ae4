/*
 * Keeps the player's mail box in one file-wide state: the mail records, and two id lists, unread
 * and read, that together give the order shown. Each reply type first parses and checks the
 * server's JSON, and the handler passed to request::sendFor then applies the parsed value to the
 * state. The handlers look a mail up by its id, since the list may have been replaced while the
 * request was out.
 */
#include "game/mgr/mailManager.h"

#include <algorithm>

#include "game/base/player.h"
#include "game/base/serverRows.h"
#include "game/define/bagDefine.h"
#include "game/define/requestCodes.h"
#include "game/define/resultCodes.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/request.h"

namespace mailMgr {
namespace {

using nlohmann::json;

constexpr const request::Pair& kList = request::pairOf(g_C2G_REQ_GET_MAIL_LAIST);
constexpr const request::Pair& kRead = request::pairOf(g_C2G_REQ_READ_MAIL);
constexpr const request::Pair& kAttach = request::pairOf(g_C2G_REQ_GET_MAIL_ATTACH);

// The id lists decide what is shown and mails holds the records behind them. A collected mail
// loses its id in both lists while its record stays in mails.
struct State {
    std::vector<MailRecord> mails;
    std::vector<std::int64_t> unread, read;
    bool loaded = false;
};
State g;

// One missing or unreadable cell rejects the row, and the status must also fit the int it is
// narrowed to. [7, 1, 1700000000, 1, "Gift"] becomes unread mail 7 with an attachment.
std::optional<MailRecord> mailRow(const json& row) {
    if (!row.is_array() || row.size() < 5) return std::nullopt;
    auto id = serverRows::integer(row[0]), status = serverRows::integer(row[1]), sent = serverRows::integer(row[2]),
         attach = serverRows::integer(row[3]);
    auto title = serverRows::text(row[4]);
    if (!id || !status || !sent || !attach || !title || !serverRows::fitsInt(*status)) return std::nullopt;
    MailRecord r;
    r.id = *id;
    r.status = int(*status);
    r.sendTime = *sent;
    r.hasAttach = *attach != 0;
    r.title = std::move(*title);
    return r;
}

// The pointer leads into g.mails, so it must not be kept past the next clear or push_back.
MailRecord* mailById(std::int64_t id) {
    auto it = std::find_if(g.mails.begin(), g.mails.end(), [&](const MailRecord& m) { return m.id == id; });
    return it == g.mails.end() ? nullptr : &*it;
}

void dropFrom(std::vector<std::int64_t>& order, std::int64_t id) { std::erase(order, id); }

// The mail leaves the box with nothing left to collect.
void takeOut(std::int64_t id) {
    dropFrom(g.unread, id);
    dropFrom(g.read, id);
    if (MailRecord* m = mailById(id)) {
        m->hasAttach = false;
        m->attachList.clear();
    }
}

}  // namespace

std::optional<MailListReply> MailListReply::read(const json& reply) {
    const json* list = serverRows::listMember(reply, "data_list");
    if (!list) return std::nullopt;
    return MailListReply{serverRows::rows(*list, "mails", mailRow)};
}

std::optional<MailContentReply> MailContentReply::read(const json& reply) {
    const json* cells = serverRows::listMember(reply, "data_list");
    if (!cells) return std::nullopt;
    MailContentReply r;
    // An empty list is a valid reply without a text: content stays unset, and the handler in
    // requestReadMail then leaves the mail as it was.
    if (cells->empty()) return r;
    if (cells->size() < 5) return std::nullopt;
    auto text = serverRows::text((*cells)[1]);
    const json& rows = (*cells)[4];
    if (!text || !(rows.is_array() || rows.is_null())) return std::nullopt;
    r.content = std::move(*text);
    for (const auto& row : serverRows::integerRows(rows, 2, "mail attachments"))
        r.attachments.emplace_back(row[0], row[1]);
    return r;
}

std::optional<MailAttachReply> MailAttachReply::read(const json& reply) {
    const json& data = request::dataOf(reply);
    const json* money = serverRows::listMember(data, "money_list");
    const json* items = serverRows::listMember(data, "item_list");
    // Both lists are required, so the money of a reply whose items cannot be read is not credited
    // on its own.
    if (!money || !items) return std::nullopt;
    MailAttachReply r;
    r.money = serverRows::integerRows(*money, 2, "mail money");
    for (const auto& row : serverRows::itemRows(*items, "mail items"))
        r.items.push_back(json::array({row.pos, row.itemId, row.count}));
    return r;
}

void reload() { g = State{}; }

void requestGetMailList(Done onAccepted, request::Refused onRefused) {
    request::sendFor<MailListReply>(
        kList, json::object(),
        [](const MailListReply& r) {
            // Emptied before the refill, or a second fetch would list each mail twice.
            // ReleaseMailList leaves loaded alone, which is why it is set separately.
            ReleaseMailList();
            g.loaded = true;
            for (const auto& m : r.mails) {
                (m.status == g_Mail_Read ? g.read : g.unread).push_back(m.id);
                g.mails.push_back(m);
            }
        },
        std::move(onAccepted), std::move(onRefused));
}

void requestReadMail(std::int64_t mailId, Done onAccepted, request::Refused onRefused) {
    request::sendFor<MailContentReply>(
        kRead, {{"mail_id", mailId}},
        [mailId](const MailContentReply& r) {
            MailRecord* m = mailById(mailId);
            // A refresh may have dropped the mail from the list since the request was sent.
            if (!m || !r.content) return;
            m->bReq = true;
            m->content = r.content;
            // takeOut clears hasAttach, so a text that arrives after the collection leaves
            // attachList empty.
            if (m->hasAttach) m->attachList = r.attachments;
            if (m->status == g_Mail_Unread) {
                m->status = g_Mail_Read;
                dropFrom(g.unread, mailId);
                g.read.insert(g.read.begin(), mailId);
            }
        },
        std::move(onAccepted), std::move(onRefused));
}

void requestGetMailAttach(std::int64_t mailId, Done onAccepted, request::Refused onRefused) {
    request::sendFor<MailAttachReply>(
        kAttach, {{"mail_id", mailId}},
        [mailId](const MailAttachReply& r) {
            player::getVirtualItem(r.money);
            bagMgr::addItemToBag(g_Bag_All, r.items);
            takeOut(mailId);
        },
        std::move(onAccepted),
        [mailId, onRefused = std::move(onRefused)](int code) {
            if (code == result::kAttachmentClaimed) takeOut(mailId);
            // Called after takeOut, so the caller's handler already sees the box without the mail.
            if (onRefused) onRefused(code);
        });
}

int getMailCount() { return int(g.unread.size() + g.read.size()); }

const MailRecord* getMailDataByIndex(int position) {
    if (position < 1 || position > getMailCount()) return nullptr;
    auto p = std::size_t(position);
    // Positions count from 1 and run through unread, then read. With 2 unread and 3 read mails,
    // position 2 is unread[1] and position 3 is read[0].
    std::int64_t id = p <= g.unread.size() ? g.unread[p - 1] : g.read[p - 1 - g.unread.size()];
    return mailById(id);
}

bool getHasUnReadMail() { return !g.unread.empty(); }
bool getHasSendMailRequest() { return g.loaded; }
void setHasSendMailRequest(bool loaded) { g.loaded = loaded; }

void ReleaseMailList() {
    g.mails.clear();
    g.unread.clear();
    g.read.clear();
}

}  // namespace mailMgr
