/*
 * Keeps the player's friends, friend requests, recommended players, search results and the last
 * viewed player's detail, and sends the requests that change them. A reply with data is first
 * turned into a typed value by its read function, which gives none when a required part is missing
 * or malformed; the apply step then writes that value into the shared state g, which the accessors
 * read. Requests without reply data edit the lists directly for the id they were sent with. Record
 * pointers from the accessors point into the lists, so they must not be kept across a later reply
 * or local change.
 */
#include "game/mgr/friendManager.h"

#include <algorithm>

#include "game/base/player.h"
#include "game/base/serverRows.h"
#include "game/common/textInput.h"
#include "game/data/DBModules.h"
#include "game/define/requestCodes.h"
#include "game/define/socialLimits.h"
#include "game/mgr/gameRequest.h"
#include "game/mgr/request.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/vipManager.h"

namespace friendMgr {
namespace {

using nlohmann::json;

// The lookups run at compile time, so a code that pairOf cannot resolve in a constant expression
// breaks the build instead of failing when the request is sent.
constexpr const request::Pair& kList = request::pairOf(g_C2G_REQ_FIREND_LIST);
constexpr const request::Pair& kGift = request::pairOf(g_C2G_REQ_FIREND_GET_AND_SEND);
constexpr const request::Pair& kCollectAll = request::pairOf(g_C2G_REQ_FIREND_GET_ALL);
constexpr const request::Pair& kAgree = request::pairOf(g_C2G_REQ_FIREND_ADD);
constexpr const request::Pair& kRefuse = request::pairOf(g_C2G_REQ_FIREND_REJECT);
constexpr const request::Pair& kDelete = request::pairOf(g_C2G_REQ_FIREND_DELETE);
constexpr const request::Pair& kRecommend = request::pairOf(g_C2G_REQ_FIREND_RECOMMEND_LIST);
constexpr const request::Pair& kInvite = request::pairOf(g_C2G_REQ_FIREND_INVITE);
constexpr const request::Pair& kSearch = request::pairOf(g_C2G_REQ_FIREND_SEARCH);
constexpr const request::Pair& kDetail = request::pairOf(g_C2G_REQ_FIREND_VIEW_INFO);

// reload replaces the whole struct, so a new field with a default initialiser is reset at that
// point without further code.
struct State {
    std::vector<FriendRecord> friends, requests;
    std::vector<FriendCandidateRecord> recommended, found;
    std::int64_t collectedToday = 0;
    bool loaded = false;
    std::optional<FriendDetailRecord> detail;
    EnemyTeam team{false, {}, {}};
};
State g;

std::optional<int> smallInt(const json& v) {
    auto n = serverRows::integer(v);
    // The range is checked before narrowing, so a whole number too large for int gives none
    // instead of a changed value.
    if (!n || !serverRows::fitsInt(*n)) return std::nullopt;
    return int(*n);
}

// The five cells a friend, a request and a candidate begin with: [id, level, name, head, VIP level].
template <class Record>
bool readPerson(const json& row, std::size_t width, Record& r) {
    // The callers pass the number of cells they index themselves, so this check also covers their
    // row[5] and row[6]. Longer rows are accepted and the extra cells ignored.
    if (!row.is_array() || row.size() < width) return false;
    auto id = serverRows::integer(row[0]), head = serverRows::integer(row[3]);
    auto level = smallInt(row[1]), vip = smallInt(row[4]);
    auto name = serverRows::text(row[2]);
    // The record is written only after all five cells have been read, so a failed row leaves it
    // untouched.
    if (!id || !head || !level || !vip || !name) return false;
    r.id = *id;
    r.lvl = *level;
    r.name = std::move(*name);
    r.headId = *head;
    r.vipLvl = *vip;
    return true;
}

std::optional<FriendRecord> friendRow(const json& row) {
    FriendRecord r;
    if (!readPerson(row, 6, r)) return std::nullopt;
    auto state = smallInt(row[5]);
    // The gift states are compared as one continuous range from CanSend to Collected, so a new
    // state has to lie between these two or the bounds must change here, in stateRow and in
    // GiftReply::read.
    if (!state || *state < g_Friend_Gift_CanSend || *state > g_Friend_Gift_Collected) return std::nullopt;
    r.status = *state;
    return r;
}

// A request row carries no gift state; the status is given when the request is agreed to and the
// record moves to the friend list.
std::optional<FriendRecord> requestRow(const json& row) {
    FriendRecord r;
    if (!readPerson(row, 5, r)) return std::nullopt;
    return r;
}

std::optional<FriendCandidateRecord> candidateRow(const json& row) {
    FriendCandidateRecord r;
    if (!readPerson(row, 7, r)) return std::nullopt;
    auto invited = smallInt(row[5]), full = smallInt(row[6]);
    if (!invited || !full) return std::nullopt;
    // Both flags are reduced to 0 or 1: a cell of 2 is stored as 0, while a cell that is no whole
    // number has already failed the row.
    r.hasInvited = *invited == 1 ? 1 : 0;
    r.inviteFull = *full == 1 ? 1 : 0;
    return r;
}

// Reads an [id, gift state] pair, the short row of the collect-all reply, with the same state
// range as friendRow.
std::optional<std::pair<std::int64_t, int>> stateRow(const json& row) {
    if (!row.is_array() || row.size() < 2) return std::nullopt;
    auto id = serverRows::integer(row[0]);
    auto state = smallInt(row[1]);
    if (!id || !state || *state < g_Friend_Gift_CanSend || *state > g_Friend_Gift_Collected) return std::nullopt;
    return std::pair{*id, *state};
}

// An optional whole number of an object: absent or null is fine (def), anything else but a whole
// number is not.
bool optionalNumber(const json& obj, const char* key, std::optional<std::int64_t>& out) {
    auto it = obj.find(key);
    // True with out left unset lets the caller tell a missing number from a sent 0; the gift
    // replies need that difference for the day's count.
    if (it == obj.end() || it->is_null()) return true;
    out = serverRows::integer(*it);
    return out.has_value();
}

json body(json extra = json::object()) { return gameRequest::withUserId(std::move(extra)); }

// Yields an iterator into the caller's own list, so the result can be used to edit or erase the
// record; end() means no match.
template <class List, class Match>
auto findIn(List& list, Match match) {
    return std::find_if(list.begin(), list.end(), match);
}

// An id that is not in the list changes nothing, so callers need not know which list holds the
// player.
void markInvited(std::vector<FriendCandidateRecord>& list, std::int64_t id, int invited) {
    for (auto& c : list)
        if (c.id == id) c.hasInvited = invited;
}

template <class Record>
const Record* at(const std::vector<Record>& list, int position) {
    // Positions are 1-based: in a list of three, 3 gives the last record, while 0 and 4 give null.
    // Testing for less than 1 first keeps a negative position out of the unsigned cast.
    if (position < 1 || std::size_t(position) > list.size()) return nullptr;
    return &list[std::size_t(position) - 1];
}

void setDetail(std::optional<FriendDetailRecord> detail) {
    g.detail = std::move(detail);
    // Built from g.detail because the parameter has just been moved from. Detail and team change
    // together, so clearing the detail also empties the team's hero list.
    g.team = EnemyTeam{false, {}, g.detail ? g.detail->careerList : std::vector<RemoteFellowRecord>{}};
}

}  // namespace

// ---- Replies ----------------------------------------------------------------------------------------

std::optional<FriendInfoReply> FriendInfoReply::read(const json& reply) {
    const json& data = request::dataOf(reply);
    const json* friends = serverRows::listMember(data, "friend_list");
    const json* requests = serverRows::listMember(data, "request_list");
    std::optional<std::int64_t> count;
    // Both lists are required, and a missing one rejects the reply; the count may be absent and
    // then becomes 0, as does a negative one.
    if (!friends || !requests || !optionalNumber(data, "energy_count", count)) return std::nullopt;
    return FriendInfoReply{serverRows::rows(*friends, "friends", friendRow),
                           serverRows::rows(*requests, "friend requests", requestRow),
                           std::max<std::int64_t>(0, count.value_or(0))};
}

std::optional<GiftReply> GiftReply::read(const json& reply) {
    const json& data = request::dataOf(reply);
    // A missing status becomes a null value, which is not a whole number, so the reply is
    // rejected.
    auto state = smallInt(data.value("status", json()));
    std::optional<std::int64_t> energy, count;
    if (!state || *state < g_Friend_Gift_CanSend || *state > g_Friend_Gift_Collected ||
        !optionalNumber(data, "energy_get", energy) || !optionalNumber(data, "energy_count", count))
        return std::nullopt;
    // The count stays optional, unlike the energy, so that the apply step can work it out itself
    // when the server sent none.
    return GiftReply{*state, energy.value_or(0), count};
}

std::optional<CollectAllReply> CollectAllReply::read(const json& reply) {
    const json& data = request::dataOf(reply);
    const json* list = serverRows::listMember(data, "friend_list");
    std::optional<std::int64_t> energy, count;
    if (!list || !optionalNumber(data, "energy_get", energy) || !optionalNumber(data, "energy_count", count))
        return std::nullopt;
    return CollectAllReply{serverRows::rows(*list, "collected gifts", stateRow), energy.value_or(0), count};
}

std::optional<CandidatesReply> CandidatesReply::read(const json& reply) {
    // The list is looked up on the reply itself, not on the part dataOf picks out as in the other
    // read functions. Recommendations and search results share this shape.
    const json* list = serverRows::listMember(reply, "data_list");
    if (!list) return std::nullopt;
    return CandidatesReply{serverRows::rows(*list, "friend candidates", candidateRow)};
}

std::optional<DetailReply> DetailReply::read(const json& reply) {
    const json& data = request::dataOf(reply);
    auto id = serverRows::integer(data.value("char_id", json()));
    // Only the VIP level has a usable default here: without it the player counts as VIP 0, whereas
    // a missing character level rejects the reply.
    auto level = smallInt(data.value("char_level", json())), vip = smallInt(data.value("vip_level", json(0)));
    auto head = serverRows::integer(data.value("icon_id", json()));
    auto name = serverRows::text(data.value("char_name", json()));
    std::optional<std::int64_t> fight, rank;
    const json* heroes = serverRows::listMember(data, "career_list");
    const json* cheer = serverRows::listMember(data, "partner_list");
    if (!id || !level || !vip || !head || !name || !heroes || !cheer || !optionalNumber(data, "fight_values", fight) ||
        !optionalNumber(data, "rank", rank))
        return std::nullopt;
    DetailReply r;
    FriendDetailRecord& d = r.detail;
    d.lvl = *level;
    d.id = *id;
    d.name = std::move(*name);
    d.headId = *head;
    d.vipLvl = *vip;
    d.careerList = serverRows::remoteFellowRows(*heroes, "friend heroes");
    d.encourageList = serverRows::idList(*cheer, "friend cheer heroes");
    d.fightCap = fight.value_or(0);
    d.rank = rank.value_or(0);
    // Runs last because it takes both the heroes and the cheer list, which must be filled by then.
    remoteFellow::workOutFates(d.careerList, d.encourageList);
    return r;
}

// ---- Requests ---------------------------------------------------------------------------------------

void reload() { g = State{}; }

void requestFriendInfo(Done onAccepted, request::Refused onRefused) {
    request::sendFor<FriendInfoReply>(
        kList, body(),
        [](const FriendInfoReply& r) {
            // Both lists are replaced, not merged, so local edits made since the last load give
            // way to the server's rows.
            g.friends = r.friends;
            g.requests = r.requests;
            g.collectedToday = r.collectedToday;
            g.loaded = true;
        },
        std::move(onAccepted), std::move(onRefused));
}

void requestGetFriendPower(std::int64_t friendId, Done onAccepted, request::Refused onRefused) {
    request::sendFor<GiftReply>(
        kGift, body({{"friend_id", friendId}}),
        [friendId](const GiftReply& r) {
            auto it = findIn(g.friends, [&](const FriendRecord& f) { return f.id == friendId; });
            // The friend may have left the list while the request was under way; the day's count
            // and the strength below are still applied.
            if (it != g.friends.end()) it->status = r.status;
            // The server's count wins. Without one, a count of 4 becomes 5 if the new state is
            // Collected and stays 4 for any other state.
            if (r.collectedToday)
                g.collectedToday = *r.collectedToday;
            else if (r.status == g_Friend_Gift_Collected)
                ++g.collectedToday;
            if (r.energyGet != 0) player::modifyStrength(r.energyGet);
        },
        std::move(onAccepted), std::move(onRefused));
}

void requestGetAllFriendPower(Done onAccepted, request::Refused onRefused) {
    request::sendFor<CollectAllReply>(
        kCollectAll, body(),
        [](const CollectAllReply& r) {
            std::int64_t collected = 0;
            for (const auto& [id, state] : r.states) {
                // Ids that are not in the friend list are passed over here, but a Collected row
                // still counts below.
                setFriendPowerStatus(id, state);
                if (state == g_Friend_Gift_Collected) ++collected;
            }
            // The fallback replaces the old count: three rows of which two are Collected give 2,
            // whatever the count was before.
            g.collectedToday = r.collectedToday.value_or(collected);
            if (r.energyGet != 0) player::modifyStrength(r.energyGet);
        },
        std::move(onAccepted), std::move(onRefused));
}

void requestFriendAgreeInvite(std::int64_t friendId, Done onAccepted, request::Refused onRefused) {
    request::sendFor(
        kAgree, body({{"friend_id", friendId}}),
        [friendId] {
            auto it = findIn(g.requests, [&](const FriendRecord& f) { return f.id == friendId; });
            if (it != g.requests.end()) {
                // A copy is taken because its status is changed and the original is erased just
                // below. If the request is no longer in the list, no friend is added locally.
                FriendRecord added = *it;
                // The request row had no gift state, so the new friend starts as one who can be
                // sent a gift.
                added.status = g_Friend_Gift_CanSend;
                addToFriendList(added);
            }
            removeFromReqList(friendId);
        },
        std::move(onAccepted), std::move(onRefused));
}

void requestFriendRefuseInvite(std::int64_t friendId, Done onAccepted, request::Refused onRefused) {
    request::sendFor(
        kRefuse, body({{"friend_id", friendId}}), [friendId] { removeFromReqList(friendId); }, std::move(onAccepted),
        std::move(onRefused));
}

void requestFriendDelete(std::int64_t friendId, Done onAccepted, request::Refused onRefused) {
    request::sendFor(
        kDelete, body({{"friend_id", friendId}}), [friendId] { removeFromFriendList(friendId); }, std::move(onAccepted),
        std::move(onRefused));
}

void requestFriendRecommendList(Done onAccepted, request::Refused onRefused) {
    request::sendFor<CandidatesReply>(
        kRecommend, body(), [](const CandidatesReply& r) { g.recommended = r.players; }, std::move(onAccepted),
        std::move(onRefused));
}

void requestFriendSendInvite(std::int64_t playerId, Done onAccepted, request::Refused onRefused) {
    request::sendFor(
        kInvite, body({{"friend_id", playerId}}),
        [playerId] {
            // The same player can be among the recommendations and the search results, so both
            // lists are marked.
            setRecommenStatus(playerId, 1);
            setSearchFriendsStatus(playerId, 1);
        },
        std::move(onAccepted), std::move(onRefused));
}

// The return value tells only whether the search was sent: false after the local refusal, true
// otherwise, whatever the server answers later.
bool requestSearchFriend(const std::string& text, Done onAccepted, request::Refused onRefused) {
    auto typed = textInput::check(text, g_Friend_SearchMaxChars);
    // Only empty input and input that is not text stop here. For any other problem the search goes
    // on with the text limited by prefix to g_Friend_SearchMaxChars.
    if (typed.problem == textInput::Problem::empty || typed.problem == textInput::Problem::notText) {
        smgr::OpenPopBar("请先输入玩家ID");
        return false;
    }
    // None found: the toast, and the caller has nothing to draw.
    request::sendFor<CandidatesReply>(
        kSearch, body({{"find_name", textInput::prefix(typed.text, g_Friend_SearchMaxChars)}}),
        [](const CandidatesReply& r) {
            g.found = r.players;
            if (g.found.empty()) smgr::OpenPopBar("没有这个玩家");
        },
        [onAccepted = std::move(onAccepted)] {
            // Reads g.found, so it depends on the apply step above having stored the new results
            // first.
            if (!g.found.empty() && onAccepted) onAccepted();
        },
        std::move(onRefused));
    return true;
}

void requestFriendDetail(std::int64_t playerId, Done onAccepted, request::Refused onRefused) {
    request::sendFor<DetailReply>(
        kDetail, body({{"friend_id", playerId}}), [](const DetailReply& r) { setDetail(r.detail); },
        std::move(onAccepted),
        [onRefused = std::move(onRefused)](int code) {
            // Drops the previously viewed player and the team built from that detail, so that a
            // screen does not go on showing them after a failed request. This happens even when
            // the caller passed no refusal callback.
            setDetail(std::nullopt);
            if (onRefused) onRefused(code);
        });
}

// ---- Accessors and local changes --------------------------------------------------------------------

const std::vector<FriendRecord>& getFriendList() { return g.friends; }
const std::vector<FriendRecord>& getFriendReqList() { return g.requests; }
const std::vector<FriendCandidateRecord>& getFriendRecommendList() { return g.recommended; }
const std::vector<FriendCandidateRecord>& getFriendSearchList() { return g.found; }
int getFriendsCount() { return int(g.friends.size()); }
int getFriendReqCount() { return int(g.requests.size()); }
const FriendRecord* getFriendInfoByIdx(int position) { return at(g.friends, position); }
const FriendRecord* getFriendReqInfoByIdx(int position) { return at(g.requests, position); }
const FriendCandidateRecord* getFriendAddInfoByIdx(int position) { return at(g.recommended, position); }
const FriendCandidateRecord* getFriendSearchInfoByIdx(int position) { return at(g.found, position); }
// Null until a detail reply has been applied, and again after a refused one or a reload.
const FriendDetailRecord* getCurFriendDetail() { return g.detail ? &*g.detail : nullptr; }
std::int64_t getHasGetPowerCount() { return g.collectedToday; }
int getMaxCanGetPowerCount() { return vipMgr::getMyPrivilegeCount(DB_vip::col::friend_times); }

// Counts the friends in either of the two states with a gift left to collect; CanSend and
// Collected do not count.
int getFriendCanGetPowerCount() {
    return int(std::count_if(g.friends.begin(), g.friends.end(), [](const FriendRecord& f) {
        return f.status == g_Friend_Gift_CollectAndSend || f.status == g_Friend_Gift_Collect;
    }));
}

void setFriendPowerStatus(std::int64_t friendId, int state) {
    for (auto& f : g.friends)
        if (f.id == friendId) f.status = state;
}

void addToFriendList(const FriendRecord& record) {
    // An id already present keeps its existing record, gift state included, so agreeing twice does
    // not produce a duplicate.
    if (findIn(g.friends, [&](const FriendRecord& f) { return f.id == record.id; }) == g.friends.end())
        g.friends.push_back(record);
}

void removeFromFriendList(std::int64_t friendId) {
    auto it = findIn(g.friends, [&](const FriendRecord& f) { return f.id == friendId; });
    // Erasing moves later friends up by one position, so a position or record pointer taken
    // earlier may now mean someone else.
    if (it != g.friends.end()) g.friends.erase(it);
}

void removeFromReqList(std::int64_t friendId) {
    auto it = findIn(g.requests, [&](const FriendRecord& f) { return f.id == friendId; });
    if (it != g.requests.end()) g.requests.erase(it);
}

void setRecommenStatus(std::int64_t playerId, int invited) { markInvited(g.recommended, playerId, invited); }
void setSearchFriendsStatus(std::int64_t playerId, int invited) { markInvited(g.found, playerId, invited); }

// Passing false only lowers the flag; the lists keep their contents until the next information
// reply replaces them.
void setIsFriendInfoReq(bool loaded) { g.loaded = loaded; }
bool getIsFriendInfoReq() { return g.loaded; }
const EnemyTeam& getEnemyMonsterIdTable() { return g.team; }

}  // namespace friendMgr
