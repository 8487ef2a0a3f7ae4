// The request pairs of the game server: one row per request code, read by the client's request helper
// and by the stand-in game server alike.
//
//   spinner       the waiting spinner opens with the request and goes with its reply (stays: it stays
//                 for whoever goes on, the next request of a chain or the screen that asked)
//   state         the request changes the character's state on the server: it carries a request id
//                 (`kRequestIdKey`), kept when it is sent again after a lost reply, and the server
//                 answers a repeated id with its first reply instead of applying the request twice
//   reply         what the reply handler is given: the reply's `data` object, its `data_list` array,
//                 or the whole reply (fields beside `result`)
//
// A screen names its request by code, `request::pairOf(g_C2G_REQ_SELL_BAG_ITEM)`, and the compiler
// finds its row; a code without a row does not compile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "game/define/requestCodes.h"

namespace request {

// The body key of a state-changing request's id.
inline constexpr const char* kRequestIdKey = "request_id";

enum class Reply : std::uint8_t { data, list, whole };

struct Pair {
    const char* code = "";
    bool spinner = false;  // the waiting spinner opens with the request and goes with its reply
    // The reply leaves the spinner open for whoever goes on: the next request of its chain, whose
    // reply removes it, or the screen that asked, once it has read the reply.
    bool spinnerStays = false;
    bool changesState = false;
    Reply reply = Reply::data;
};

namespace rows {

enum class Spinner : std::uint8_t { quiet, opens, stays };
enum class State : std::uint8_t { reads, changes };

constexpr Pair row(const char* code, Spinner spinner, State state, Reply reply) {
    return Pair{code, spinner != Spinner::quiet, spinner == Spinner::stays, state == State::changes, reply};
}

inline constexpr Spinner quiet = Spinner::quiet, opens = Spinner::opens, stays = Spinner::stays;
inline constexpr State reads = State::reads, changes = State::changes;
inline constexpr Reply data = Reply::data, list = Reply::list, whole = Reply::whole;

// The session requests are answered with a fresh key or session each time: sending one again is
// harmless, so none of them counts as a change. The login road holds its own spinner over them.
inline constexpr Pair kTable[] = {
    // Session.
    row(g_C2G_REQ_GET_ENCRPTY_KEY, quiet, reads, whole),
    row(g_C2G_REQ_LOGININ_GAME, quiet, reads, whole),
    row(g_C2G_REQ_RECONNECT_GAME, quiet, reads, whole),
    // Character and bag.
    row(g_C2G_REQ_CREATE_CHARACTER, quiet, changes, whole),
    row(g_C2G_REQ_GET_CHARACTER_BASE_INFO, quiet, reads, data),
    row(g_C2G_REQ_GET_BAG_INFO, quiet, reads, list),
    row(g_C2G_REQ_SELL_BAG_ITEM, opens, changes, whole),
    row(g_C2G_REQ_MERGE_ITEM, opens, changes, whole),
    row(g_C2G_REQ_GET_TIPS_INFO, quiet, reads, list),
    row(g_C2G_REQ_RESET_HEAD, opens, changes, whole),
    row(g_C2G_REQ_RESET_NAME, opens, changes, whole),
    row(g_C2G_REQ_CALL_FELLOW, opens, changes, data),
    // Account level and heroes.
    row(g_C2G_REQ_CHARACTER_LEVEL_UP, quiet, changes, data),
    row(g_C2G_REQ_GET_FELLOW_LIST, quiet, reads, whole),
    row(g_C2G_REQ_FELLOW_LEVEL_UP, opens, changes, whole),
    row(g_C2G_REQ_FELLOW_STAR_UP, opens, changes, whole),
    row(g_C2G_REQ_FELLOW_EVOLUTION, opens, changes, whole),
    row(g_C2G_REQ_FELLOW_SKILL_LEVEL_UP, opens, changes, data),
    row(g_C2G_REQ_FELLOW_EQUIP_LEVEL_UP, opens, changes, whole),
    row(g_C2G_REQ_FELLOW_EQUIP_AUTO_LEVEL_UP, opens, changes, data),
    row(g_C2G_REQ_FELLOW_EQUIP_EVOLUTION, opens, changes, whole),
    // Dungeons and strength.
    row(g_C2G_REQ_DUNGEON_INFO, opens, reads, whole),
    row(g_C2G_REQ_DUNGEON_FIGHT_RESULT, opens, changes, whole),
    row(g_C2G_REQ_DUNGEON_SWEEP, opens, changes, whole),
    row(g_C2G_REQ_DUNGEON_GET_REWARD, opens, changes, whole),
    row(g_C2G_REQ_DUNGEON_BUY_FIGHT_COUNT, opens, changes, whole),
    row(g_C2G_REQ_SPECIAL_DUNGEON_INFO, opens, reads, whole),
    row(g_C2G_REQ_SPECIAL_DUNGEON_RESULT, opens, changes, whole),
    // Strength is worked out from the clock: asking again gives the same answer.
    row(g_C2G_REQ_RESUME_STRENGTH, quiet, reads, data),
    // Tasks.
    row(g_C2G_REQ_GET_TASK_INFO, stays, reads, whole),
    row(g_C2G_REQ_FINISH_MAIN_TASK, opens, changes, whole),
    row(g_C2G_REQ_FINISH_DAILY_TASK, opens, changes, whole),
    // Summons.
    row(g_C2G_REQ_SUMMON_INFO, opens, reads, whole),
    row(g_C2G_REQ_DO_SUMMON, opens, changes, whole),
    // Chat.
    row(g_C2G_REQ_CHAT_REFRASH, quiet, reads, whole),
    row(g_C2G_REQ_CHAT_HISTORY, opens, reads, whole),
    row(g_C2G_REQ_CHAT_INFO, opens, reads, whole),
    row(g_C2G_REQ_CHAT_START, opens, changes, whole),
    // Arena.
    row(g_C2G_REQ_ARENA_INFO, opens, reads, data),
    row(g_C2G_REQ_ARENA_ADJUST_TEAM, opens, changes, whole),
    row(g_C2G_REQ_ARENA_REFRESH_ENEMY, opens, changes, list),
    row(g_C2G_REQ_ARENA_FIGHT_RESULT, opens, changes, data),
    row(g_C2G_REQ_ARENA_CLEAR_CD, opens, changes, whole),
    row(g_C2G_REQ_ARENA_RANK, opens, reads, whole),
    row(g_C2G_REQ_ARENA_FIGHT_HISTORY, opens, reads, list),
    // Mail.
    row(g_C2G_REQ_NEW_MAIL_NOTICE, quiet, reads, whole),
    row(g_C2G_REQ_GET_MAIL_LAIST, opens, reads, whole),
    row(g_C2G_REQ_READ_MAIL, opens, changes, whole),
    row(g_C2G_REQ_GET_MAIL_ATTACH, opens, changes, whole),
    // VIP and recharge.
    row(g_C2G_REQ_GET_VIP_INFO, opens, reads, whole),
    row(g_C2G_REQ_GET_RECHARGE_INFO, opens, reads, whole),
    row(g_C2G_REQ_GET_RECHARGE_ORDER, opens, changes, whole),
    row(g_C2G_REQ_GET_RECHARGE_RESULT, opens, changes, whole),
    // Shop.
    row(g_C2G_REQ_SHOP_INFO, opens, reads, whole),
    row(g_C2G_REQ_SHOPPING, opens, changes, whole),
    row(g_C2G_REQ_SHOP_REFRESH, opens, changes, whole),
    // Gift items.
    row(g_C2G_REQ_USE_GIFT_ITEM, opens, changes, data),
    // Check-in, login rewards, VIP gift boxes.
    row(g_C2G_REQ_CHECKIN_INFO, opens, reads, whole),
    row(g_C2G_REQ_CHECKIN_GETREWARD, opens, changes, whole),
    row(g_C2G_REQ_LOGINREWARD_INFO, opens, reads, whole),
    row(g_C2G_REQ_LOGINREWARD_GETREWARD, opens, changes, whole),
    row(g_C2G_REQ_VIPBOX_INFO, opens, reads, whole),
    row(g_C2G_REQ_VIPBOX_BUY, opens, changes, whole),
    // Exchanges.
    row(g_C2G_REQ_EXCHANGE_INFO, opens, reads, whole),
    row(g_C2G_REQ_EXCHANGE_CASH, opens, changes, whole),
    row(g_C2G_REQ_EXCHANGE_POWER, opens, changes, whole),
    row(g_C2G_REQ_COFFEE_TO_MONEY, quiet, changes, data),
    // Tutorial record and marquee.
    row(g_C2G_REQ_SET_GUIDE_ID, quiet, changes, whole),
    row(g_C2G_REQ_SCROLL_TEXT_INFO, quiet, reads, list),
    // Push poll.
    row(g_C2G_REQ_GET_PUSH_INFO, quiet, reads, list),
    // Detention house.
    row(g_C2G_REQ_DETENTION_INFO, opens, reads, data),
    row(g_C2G_REQ_DETENTION_ENEMY_INFO, opens, reads, data),
    row(g_C2G_REQ_DETENTION_FIGHT_RESULT, opens, changes, whole),
    row(g_C2G_REQ_DETENTION_REWARD, opens, changes, data),
    row(g_C2G_REQ_DETENTION_CLEAR_TIMES, opens, changes, whole),
    // Activities.
    row(g_C2G_REQ_GET_CDKEY_REWARD, opens, changes, whole),
    row(g_C2G_REQ_GET_FIRSTRECHARGE_REWARD, opens, changes, whole),
    row(g_C2G_REQ_GET_ACTIVITY_AVAILABLE, stays, reads, list),
    row(g_C2G_REQ_GET_ACTIVITY_CHARGE_TOTLE, opens, reads, whole),
    row(g_C2G_REQ_GET_ACTIVITY_CHARGE_SINGLE, opens, reads, whole),
    row(g_C2G_REQ_GET_ACTIVITY_FRIEND_INFO, opens, reads, whole),
    row(g_C2G_REQ_GET_ACTIVITY_FRIEND_GETCODE, opens, changes, whole),
    row(g_C2G_REQ_GET_ACTIVITY_FRIEND_SENDCODE, opens, changes, whole),
    row(g_C2G_REQ_GET_ACTIVITY_FRIEND_GETREWARD, opens, changes, whole),
    row(g_C2G_REQ_GET_ACTIVITY_FRIEND_INVITEDLIST, opens, reads, whole),
    row(g_C2G_REQ_GET_ACTIVITY_FUND_INFO, opens, reads, whole),
    row(g_C2G_REQ_GET_ACTIVITY_BUY_FUND, opens, changes, whole),
    row(g_C2G_REQ_GET_ACTIVITY_FUND_GETREWARD, opens, changes, whole),
    row(g_C2G_REQ_GET_ACTIVITY_BONUS_INFO, opens, reads, whole),
    row(g_C2G_REQ_GET_ACTIVITY_BONUS_REWARD, opens, changes, whole),
    // Friends.
    row(g_C2G_REQ_FIREND_LIST, opens, reads, whole),
    row(g_C2G_REQ_FIREND_GET_AND_SEND, opens, changes, whole),
    row(g_C2G_REQ_FIREND_SEND_TO_ALL, opens, changes, whole),
    row(g_C2G_REQ_FIREND_GET_ALL, opens, changes, whole),
    row(g_C2G_REQ_FIREND_ADD, opens, changes, whole),
    row(g_C2G_REQ_FIREND_REJECT, opens, changes, whole),
    row(g_C2G_REQ_FIREND_DELETE, opens, changes, whole),
    row(g_C2G_REQ_FIREND_RECOMMEND_LIST, opens, reads, whole),
    row(g_C2G_REQ_FIREND_INVITE, opens, changes, whole),
    row(g_C2G_REQ_FIREND_SEARCH, opens, reads, whole),
    row(g_C2G_REQ_FIREND_VIEW_INFO, opens, reads, whole),
    // Star-mark track: the screen that asked removes the spinner once it has read the reply.
    row(g_C2G_REQ_GET_STAR_MARK_INFO, stays, reads, whole),
    row(g_C2G_REQ_ADD_STAR_MARK_LEVEL, stays, changes, whole),
    // Leaderboards.
    row(g_C2G_REQ_GET_DAILY_ARENA_RANK, opens, reads, whole),
    row(g_C2G_REQ_GET_FIGHT_VALUE_RANK, opens, reads, whole),
    row(g_C2G_REQ_GET_DUNGEON_STAR_RANK, opens, reads, whole),
    row(g_C2G_REQ_GET_PLAYER_LEVEL_RANK, opens, reads, whole),
    row(g_C2G_REQ_GET_FAMILY_CONTRIBUTE_RANK, opens, reads, whole),
    // Family guilds.
    row(g_C2G_REQ_GET_FAMILY_LIST, opens, reads, whole),
    row(g_C2G_REQ_APPLY_FAMILY, opens, changes, whole),
    row(g_C2G_REQ_CANCEL_APPLY_FAMILY, opens, changes, whole),
    row(g_C2G_REQ_CREATE_FAMILY, opens, changes, whole),
    row(g_C2G_REQ_GET_FAMILY_INFO, opens, reads, whole),
    row(g_C2G_REQ_EXIT_FAMILY, opens, changes, whole),
    row(g_C2G_REQ_CHANGE_FAMILY_MEMBER_TITLE, opens, changes, whole),
    row(g_C2G_REQ_GET_FAMILY_APPLIER_LIST, opens, reads, whole),
    row(g_C2G_REQ_AGREE_OR_REFUSE_APPLIER, opens, changes, whole),
    row(g_C2G_REQ_KICKOFF_FAMILY_MEMBER, opens, changes, whole),
    row(g_C2G_REQ_RESET_FAMILY_NOTICE, opens, changes, whole),
    row(g_C2G_REQ_RESET_FAMILY_ICON, opens, changes, whole),
    row(g_C2G_REQ_RESET_FAMILY_NAME, opens, changes, whole),
    row(g_C2G_REQ_FAMILY_CONTRIBUTE, opens, changes, whole),
    row(g_C2G_REQ_SEARCH_FAMILY, opens, reads, whole),
    row(g_C2G_REQ_GET_FAMILY_REWARD, opens, changes, whole),
};

}  // namespace rows

// Every row, in code order.
inline constexpr auto& kPairs = rows::kTable;

// The place of a code's row, or the number of rows when it has none. Found by index rather than by
// pointer, so that it stays a constant expression under the sanitizers' pointer checks.
constexpr std::size_t rowIndex(std::string_view code) {
    std::size_t i = 0;
    while (i < std::size(kPairs) && code != kPairs[i].code) ++i;
    return i;
}

// The row of a code, or null.
constexpr const Pair* findPair(std::string_view code) {
    std::size_t i = rowIndex(code);
    return i < std::size(kPairs) ? &kPairs[i] : nullptr;
}

// The row of a code known when the code compiles.
consteval const Pair& pairOf(std::string_view code) {
    std::size_t i = rowIndex(code);
    if (i == std::size(kPairs)) throw "a request code without a row";  // stops the compilation
    return kPairs[i];
}

// Whether a request of this code changes the character's state (false for a code without a row).
constexpr bool changesState(std::string_view code) {
    const Pair* p = findPair(code);
    return p != nullptr && p->changesState;
}

// The number a row's code reads as (the stand-in reads codes off the URL as numbers).
constexpr int codeNumber(const Pair& p) {
    int n = 0;
    for (const char* c = p.code; *c != '\0'; ++c) n = n * 10 + (*c - '0');
    return n;
}

// The row of a numeric code, or null.
constexpr const Pair* findPair(int code) {
    for (const Pair& p : kPairs)
        if (codeNumber(p) == code) return &p;
    return nullptr;
}

// The number of a code that has a row, known when the code compiles (the stand-in's handlers are keyed
// by it).
consteval int codeOf(std::string_view code) { return codeNumber(pairOf(code)); }

// Whether a request of this numeric code changes the character's state (false for a code without a row).
constexpr bool changesState(int code) {
    const Pair* p = findPair(code);
    return p != nullptr && p->changesState;
}

namespace rows {
// Six digits each, in code order, each code once.
constexpr bool wellFormed() {
    int last = 0;
    for (const Pair& p : kTable) {
        if (std::string_view(p.code).size() != 6) return false;
        for (char c : std::string_view(p.code))
            if (c < '0' || c > '9') return false;
        if (codeNumber(p) <= last) return false;
        last = codeNumber(p);
    }
    return true;
}
static_assert(wellFormed(), "request rows are six-digit codes in order, each once");
}  // namespace rows

}  // namespace request
