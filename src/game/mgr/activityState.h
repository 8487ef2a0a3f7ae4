// activityMgr's one state, shared by its source files. Nothing outside the manager includes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/common/flagSet32.h"
#include "game/common/http.h"
#include "game/common/serverDay.h"
#include "game/data/ConfigTableRow.h"
#include "game/mgr/activityRecords.h"
#include "game/mgr/request.h"

namespace activityMgr::detail {

struct State {
    // Schedule.
    std::vector<int> ids;  // the activities that can be open, 1 to g_ACTIVITY_COUNT
    std::vector<ActivityTimeRecord> table;
    std::vector<int> open;
    // Check-in and login reward.
    int checkInToday = 0;
    FlagSet32 checkIn;
    int loginToday = 0;
    FlagSet32 login;
    bool loginLoaded = false;
    serverDay::DailyMark loginDay;
    // Recharge activities and VIP boxes.
    std::vector<std::int64_t> singleEarned;
    bool singleLoaded = false;
    std::int64_t chargeTotal = 0;
    bool totalLoaded = false;
    FlagSet32 vipBoxes;
    bool vipBoxLoaded = false;
    // Fund, welfare and invitation.
    bool fundLoaded = false, fundBought = false;
    FlagSet32 fund;
    bool bonusLoaded = false;
    std::int64_t buyers = 0;
    FlagSet32 bonus;
    bool friendLoaded = false, invited = false;
    std::optional<std::string> myCode;
    int maxLevel = 0, maxVip = 0;
    FlagSet32 friendFlags;
    std::vector<InvitedFriendRecord> invitedList;
};
State& st();

// The `data` object of an accepted reply of the pair; none for a refusal (its message shown) or a
// reply whose data is no object (logged, the unknown-error message shown).
std::optional<nlohmann::json> acceptedData(const request::Pair& pair, const std::string& reply);
// The reward of an accepted claim reply applied; false when refused or unreadable, nothing changed.
bool applyRewardReply(const request::Pair& pair, const std::string& reply, const char* moneyKey, bool heroes);
// Sends the pair with the user id beside the session and character.
void post(const request::Pair& pair, HttpCallback callback, nlohmann::json body = nlohmann::json::object());
// The rows of a table with ids 1, 2, 3 ... up to the first missing id, at most `limit`.
using RowLookup = tables::RowPtr (*)(const tables::Cell&);
inline int countFromOne(RowLookup lookup, int limit) {
    int n = 0;
    while (n < limit && lookup(n + 1)) ++n;
    return n;
}

}  // namespace activityMgr::detail
