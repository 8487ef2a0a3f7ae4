/*
 * Keeps the received chat lines in two lists, with the day's count of sent world lines, in the one
 * state g, and runs the requests that fill them. Replies pass through the read functions, which
 * check shape and types before anything is stored, and file() then sorts the lines into the world
 * or family list. A history reply replaces both lists, while a refresh reply appends to them. The
 * count feeds getChatCostByType, whose result requestChatStart sends along with a new line.
 */
#include "game/mgr/chatManager.h"

#include "game/base/serverRows.h"
#include "game/common/log.h"
#include "game/common/replyDecoder.h"
#include "game/common/textInput.h"
#include "game/define/requestCodes.h"
#include "game/define/socialLimits.h"
#include "game/mgr/gameRequest.h"
#include "game/mgr/request.h"
#include "game/mgr/sceneManager.h"

namespace chatMgr {
namespace {

using nlohmann::json;

constexpr const request::Pair& kRefrash = request::pairOf(g_C2G_REQ_CHAT_REFRASH);
constexpr const request::Pair& kHistory = request::pairOf(g_C2G_REQ_CHAT_HISTORY);
constexpr const request::Pair& kInfo = request::pairOf(g_C2G_REQ_CHAT_INFO);
constexpr const request::Pair& kStart = request::pairOf(g_C2G_REQ_CHAT_START);

// reload() assigns a fresh State, so a field added here is cleared at the account switch without
// further code.
struct State {
    std::vector<ChatRecord> world, family;
    std::int64_t sentToday = 0;
};
State g;

std::optional<ChatRecord> chatRow(const json& row) {
    // Seven positional values are needed and further ones are ignored. One missing or mistyped
    // value gives up the row as a whole, so no half-filled line is built.
    if (!row.is_array() || row.size() < 7) return std::nullopt;
    auto type = serverRows::integer(row[0]), id = serverRows::integer(row[1]), head = serverRows::integer(row[2]),
         level = serverRows::integer(row[4]), sent = serverRows::integer(row[6]);
    auto name = serverRows::text(row[3]), text = serverRows::text(row[5]);
    if (!type || !id || !head || !level || !sent || !name || !text || !serverRows::fitsInt(*level)) return std::nullopt;
    // A channel other than world is folded into the family one here, which is why file() gets by
    // with a single test.
    return ChatRecord{*type == g_ChatType_World ? g_ChatType_World : g_ChatType_Famliy,
                      *id,
                      *head,
                      std::move(*name),
                      int(*level),
                      std::move(*text),
                      *sent};
}

// Appends without looking for duplicates, so a caller that wants a replacement clears the lists
// first, as requestChatHistory does. Taking the vector by value lets requestChatRefrash move its
// lines in.
void file(std::vector<ChatRecord> lines) {
    for (auto& line : lines) (line.chatType == g_ChatType_World ? g.world : g.family).push_back(std::move(line));
}

}  // namespace

std::optional<ChatListReply> ChatListReply::read(const json& reply) {
    const json* list = serverRows::listMember(request::dataOf(reply), "chat_list");
    if (!list) return std::nullopt;
    return ChatListReply{serverRows::rows(*list, "chat lines", chatRow)};
}

std::optional<ChatInfoReply> ChatInfoReply::read(const json& reply) {
    // An absent send_count becomes a null value and so goes through the same check as a mistyped
    // one.
    auto n = serverRows::integer(request::dataOf(reply).value("send_count", json()));
    if (!n || *n < 0) return std::nullopt;
    return ChatInfoReply{*n};
}

void reload() { g = State{}; }

std::optional<std::int64_t> getChatCostByType(int channel) {
    std::int64_t cost = chatCost(channel, g.sentToday);
    // chatCost marks an unknown channel with a negative number. As nullopt it makes
    // requestChatStart refuse the line before anything is sent.
    if (cost < 0) return std::nullopt;
    return cost;
}

// The pointer leads to the live list inside g, so the caller sees later replies through it.
// References to single lines do not survive an append or a clear.
const std::vector<ChatRecord>* getChatListByType(int channel) {
    if (channel == g_ChatType_World) return &g.world;
    if (channel == g_ChatType_Famliy) return &g.family;
    return nullptr;
}

void setChatTimes(std::int64_t n) { g.sentToday = n; }
void modifyChatTimes(std::int64_t delta) { g.sentToday += delta; }
std::int64_t getChatTimes() { return g.sentToday; }
// The screen asks for the count each time it opens, so a new day's count is never missed.
bool isChatInfoReq() { return false; }

void requestChatHistory(Done onAccepted, request::Refused onRefused) {
    request::sendFor<ChatListReply>(
        kHistory, gameRequest::withUserId(),
        [](const ChatListReply& r) {
            g.world.clear();
            g.family.clear();
            file(r.lines);
        },
        std::move(onAccepted), std::move(onRefused));
}

void requestChatInfo(Done onAccepted, request::Refused onRefused) {
    request::sendFor<ChatInfoReply>(
        kInfo, gameRequest::withUserId(), [](const ChatInfoReply& r) { g.sentToday = r.sendCount; },
        std::move(onAccepted), std::move(onRefused));
}

bool requestChatStart(const std::string& message, int channel, std::int64_t reachCharId, Done onAccepted,
                      request::Refused onRefused) {
    auto cost = getChatCostByType(channel);
    if (!cost) return false;
    auto typed = textInput::check(message, g_Chat_MaxChars);
    if (typed.problem == textInput::Problem::empty) {
        smgr::OpenPopBar("请输入聊天内容");
        return false;
    }
    if (typed.problem == textInput::Problem::notText) {
        Log::warn("chat: the line is not UTF-8 text; not sent");
        return false;
    }
    json body = gameRequest::withUserId({{"message", textInput::prefix(typed.text, g_Chat_MaxChars)},
                                         {"chat_type", channel},
                                         {"cost", *cost},
                                         {"reach_char_id", reachCharId}});
    request::sendFor(
        kStart, std::move(body),
        [channel] {
            // Counted on acceptance, so a refused line leaves the day's count as it was. The
            // channel is captured by value because the handler can run after this call has
            // returned.
            if (channel == g_ChatType_World) ++g.sentToday;
        },
        std::move(onAccepted), std::move(onRefused));
    // True says that the request was handed on, not that the server took the line; onAccepted
    // tells that.
    return true;
}

void requestChatRefrash(Done onAccepted) {
    request::post(
        kRefrash,
        [onAccepted = std::move(onAccepted)](const std::string& text) {
            json reply = decodeReply(text);
            // A refusal leaves both lists untouched and onAccepted is not called. A malformed
            // reply, in contrast, is reported below.
            if (reply["result"].get<int>() != 0) return;
            auto r = ChatListReply::read(reply);
            if (!r) {
                request::malformed(kRefrash.code);
                return;
            }
            file(std::move(r->lines));
            if (onAccepted) onAccepted();
        },
        gameRequest::withUserId());
}

}  // namespace chatMgr
