// friendMgr: the player's friends with today's stamina gifts, the friend requests received, the
// players recommended or found by a search, the profile of one friend and the enemy of a friend
// battle; and the friend requests 280001 to 280011.
//
// Every request changes the cache itself once the server has accepted it, whoever asked, and then runs
// the caller's onAccepted; a refusal or a reply of the wrong shape changes nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/remoteFellow.h"
#include "game/common/replyHandlers.h"
#include "game/mgr/request.h"

// Today's stamina gift between the player and a friend, as the server states it.
inline constexpr int g_Friend_Gift_CanSend = 0;         // the player may send; nothing to collect
inline constexpr int g_Friend_Gift_Sent = 1;            // sent today; nothing to collect
inline constexpr int g_Friend_Gift_CollectAndSend = 2;  // the friend's gift waits, the player has not sent
inline constexpr int g_Friend_Gift_Collect = 3;         // the friend's gift waits, the player has sent
inline constexpr int g_Friend_Gift_Collected = 4;       // collected today

// A friend [id, level, name, head, VIP level, gift state], or a request received (the first five; state 0).
struct FriendRecord {
    std::int64_t id = 0;
    int lvl = 0;
    std::string name;
    std::int64_t headId = 0;
    int vipLvl = 0;
    int status = g_Friend_Gift_CanSend;
};

// A recommended or found player [id, level, name, head, VIP level, invited, request box full].
struct FriendCandidateRecord {
    std::int64_t id = 0;
    int lvl = 0;
    std::string name;
    std::int64_t headId = 0;
    int vipLvl = 0;
    int hasInvited = 0;  // 1: the player has sent this one a request
    int inviteFull = 0;  // 1: this one takes no more requests
};

// A friend's profile and team.
struct FriendDetailRecord {
    int lvl = 0;
    std::int64_t id = 0;
    std::string name;
    std::int64_t headId = 0;
    int vipLvl = 0;
    std::vector<RemoteFellowRecord> careerList;  // the team in reply order, fates worked out
    std::int64_t fightCap = 0;                   // as the server states it
    std::int64_t rank = 0;
    std::vector<std::int64_t> encourageList;  // cheer heroes
};

namespace friendMgr {

using Done = request::Done;

// The replies, read at the boundary; none when a reply does not have its shape.
struct FriendInfoReply {
    std::vector<FriendRecord> friends, requests;
    std::int64_t collectedToday = 0;
    static std::optional<FriendInfoReply> read(const nlohmann::json& reply);
};
struct GiftReply {
    int status = 0;
    std::int64_t energyGet = 0;
    std::optional<std::int64_t> collectedToday;  // the server's count, when it sends one
    static std::optional<GiftReply> read(const nlohmann::json& reply);
};
struct CollectAllReply {
    std::vector<std::pair<std::int64_t, int>> states;  // [friend id, new state]
    std::int64_t energyGet = 0;
    std::optional<std::int64_t> collectedToday;
    static std::optional<CollectAllReply> read(const nlohmann::json& reply);
};
struct CandidatesReply {
    std::vector<FriendCandidateRecord> players;
    static std::optional<CandidatesReply> read(const nlohmann::json& reply);
};
struct DetailReply {
    FriendDetailRecord detail;
    static std::optional<DetailReply> read(const nlohmann::json& reply);
};

// Forgets everything (the account switch).
void reload();

// 280001: the friends and the requests replaced, today's collections set, the list marked loaded.
void requestFriendInfo(Done onAccepted = {}, request::Refused onRefused = {});
// 280002: the gift the friend's state offers (send, collect and send, or collect). The friend of that
// id takes the new state; the stamina granted reaches the player even when the friend is no longer
// listed; today's collections follow the server's count.
void requestGetFriendPower(std::int64_t friendId, Done onAccepted = {}, request::Refused onRefused = {});
// 280004: collects from every friend whose gift waits; each listed friend takes its new state.
void requestGetAllFriendPower(Done onAccepted = {}, request::Refused onRefused = {});
// 280005: the request accepted: it leaves the requests and joins the friends at the end.
void requestFriendAgreeInvite(std::int64_t friendId, Done onAccepted = {}, request::Refused onRefused = {});
// 280006: the request refused: it leaves the requests.
void requestFriendRefuseInvite(std::int64_t friendId, Done onAccepted = {}, request::Refused onRefused = {});
// 280007: the friend leaves the friends.
void requestFriendDelete(std::int64_t friendId, Done onAccepted = {}, request::Refused onRefused = {});
// 280008: the recommendations replaced.
void requestFriendRecommendList(Done onAccepted = {}, request::Refused onRefused = {});
// 280009: a friend request sent; the player is marked invited among the recommendations and results.
void requestFriendSendInvite(std::int64_t playerId, Done onAccepted = {}, request::Refused onRefused = {});
// 280010: players by name. The text is trimmed and cut to 32 characters; an empty one shows
// "请先输入玩家ID" and sends nothing (false). The results are emptied first; none found shows
// "没有这个玩家" and onAccepted does not run.
bool requestSearchFriend(const std::string& text, Done onAccepted = {}, request::Refused onRefused = {});
// 280011: a friend's profile in place of the last one. A refused or malformed reply leaves no
// profile, so a friend battle never fights the previous friend's team.
void requestFriendDetail(std::int64_t playerId, Done onAccepted = {}, request::Refused onRefused = {});

const std::vector<FriendRecord>& getFriendList();
const std::vector<FriendRecord>& getFriendReqList();
const std::vector<FriendCandidateRecord>& getFriendRecommendList();
const std::vector<FriendCandidateRecord>& getFriendSearchList();
int getFriendsCount();
int getFriendReqCount();
// The record at a position from 1; null below 1 or past the end.
const FriendRecord* getFriendInfoByIdx(int position);
const FriendRecord* getFriendReqInfoByIdx(int position);
const FriendCandidateRecord* getFriendAddInfoByIdx(int position);
const FriendCandidateRecord* getFriendSearchInfoByIdx(int position);
const FriendDetailRecord* getCurFriendDetail();
// Stamina gifts collected today, and today's limit (the VIP allowance friend_times).
std::int64_t getHasGetPowerCount();
int getMaxCanGetPowerCount();
// Friends whose gift waits (states 2 and 3).
int getFriendCanGetPowerCount();

void setFriendPowerStatus(std::int64_t friendId, int state);
// Appends a copy unless a friend of that id is listed already.
void addToFriendList(const FriendRecord& record);
// Removes the first friend, or request, of that id.
void removeFromFriendList(std::int64_t friendId);
void removeFromReqList(std::int64_t friendId);
void setRecommenStatus(std::int64_t playerId, int invited);
void setSearchFriendsStatus(std::int64_t playerId, int invited);

// Whether the friend list has been fetched; false makes the friend screen fetch it again.
void setIsFriendInfoReq(bool loaded);
bool getIsFriendInfoReq();
// The friend battle's enemy: the team of the profile last fetched (empty without one).
const EnemyTeam& getEnemyMonsterIdTable();

}  // namespace friendMgr
