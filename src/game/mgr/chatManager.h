// chatMgr: the world and family chat lines as the game server last sent them, the day's count of world
// lines sent and what the next line costs, and the four chat requests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/common/replyHandlers.h"
#include "game/mgr/request.h"

// One chat line: [channel, sender id, head, name, level, text, sent at (Unix seconds)].
struct ChatRecord {
    int chatType = 0;  // 0 world; any other value is a family line
    std::int64_t playerId = 0;
    std::int64_t headId = 0;
    std::string playerName;
    int playerLvl = 0;
    std::string strMsg;
    std::int64_t sentTime = 0;
};

namespace chatMgr {

using Done = request::Done;

// The rows of a reply's data.chat_list; none when the reply does not have that shape.
struct ChatListReply {
    std::vector<ChatRecord> lines;
    static std::optional<ChatListReply> read(const nlohmann::json& reply);
};
struct ChatInfoReply {
    std::int64_t sendCount = 0;
    static std::optional<ChatInfoReply> read(const nlohmann::json& reply);
};

// Forgets every line and the count (the account switch: the next character sees none of them).
void reload();

// The cost of the next line on a channel: world 10 once more than 10 world lines were sent today, else
// 0; family 0; none for another channel. The server charges it; the client only sends it.
std::optional<std::int64_t> getChatCostByType(int channel);
// The lines of a channel, in reply order; null for another channel.
const std::vector<ChatRecord>* getChatListByType(int channel);
void setChatTimes(std::int64_t n);
void modifyChatTimes(std::int64_t delta);
std::int64_t getChatTimes();
// Whether the day's count has been fetched (160003 accepted since the last account switch).
bool isChatInfoReq();

// 160002: both lists replaced by the history, each line filed by its channel.
void requestChatHistory(Done onAccepted = {}, request::Refused onRefused = {});
// 160003: the day's count of world lines.
void requestChatInfo(Done onAccepted = {}, request::Refused onRefused = {});
// 160004: one line. The text is trimmed and cut to 256 characters; an empty one shows "请输入聊天内容"
// and text that is not UTF-8 is refused, both without a request (false). The line costs what
// getChatCostByType says; an accepted world line counts one more for the day. The caller keeps the
// text in its box until onAccepted runs.
bool requestChatStart(const std::string& message, int channel, std::int64_t reachCharId = 0, Done onAccepted = {},
                      request::Refused onRefused = {});
// 160001, without a spinner: new lines appended to their lists; a refusal is silent.
void requestChatRefrash(Done onAccepted = {});

}  // namespace chatMgr
