// activityMgr, the summons: the draw prices, the player's free-draw state with its two cooldowns, the
// watch that relights the summon dots when a cooldown ends, and the two summon requests with what their
// replies add to the player.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/base/serverRows.h"
#include "game/common/http.h"
#include "game/data/cellEncodings.h"
#include "game/mgr/rewardReply.h"

// The price of one draw of a kind and what it is paid with (1 diamonds, 2 banknotes).
struct SummonCostEntry {
    int summon_type = 0;
    std::int64_t price = 0;
    int price_type = 0;
};
struct SummonCostRecord {
    SummonCostEntry normal{1, 10000, 2}, nice{2, 298, 1}, vip{3, 398, 1};
};

// The player's free-draw state.
struct SummonInfoRecord {
    double summonNormalTime = 0;  // the last free normal draw, seconds of the server clock; 0 none
    int freeSummonCount = 0;      // free normal draws used today
    double summonNiceTime = 0;    // the last free premium draw; 0 none
    int vipSummonCount = 0;
    std::int64_t vipSummonIcon = 0;  // career id of the hero featured on the VIP draw
};

namespace activityMgr {

// The summon state afresh (start and account switch).
void resetSummons();
// The watch, run by update: an armed watch whose cooldown has ended relights its module and works out
// the summon dot again. It reads the server clock and the stored time at every tick.
void updateSummonWatch();

const SummonCostRecord& getSummonCost();
// The state itself: a draw screen changes it in place.
SummonInfoRecord& getSummonInfo();
int getMaxNormalSummonCount();
// Seconds left until the free normal draw and the free premium draw; never below 0.
std::pair<double, double> getSummonCD();
void setSummonNormalTime(double seconds);
void setSummonNiceTime(double seconds);
void setNormalNeedUpdate(bool armed);
void setNiceNeedUpdate(bool armed);
// What the last draw gave, [kind, id, count].
const std::vector<RewardEntry>& getSummonResult();

// Whether the summon information has arrived: until then no draw counts as free.
bool isSummonInfoKnown();
// The price a draw of that kind and count is sent with: 0 for an open free single draw, the single
// price, or the ten-draw price (price x 9); none for another kind or count.
std::optional<std::int64_t> getSummonPrice(int summonType, int count);
// What an accepted draw sent with that cost does: a free draw takes its time (and its count), the
// watches and the summon modules follow, and the draws are reported to the daily tasks.
void applySummonDone(int summonType, int count, std::int64_t cost);

// The replies, read at the boundary; none when one does not have its shape.
struct SummonInfoReply {
    SummonInfoRecord info;
    double sysTime = 0;
    static std::optional<SummonInfoReply> read(const nlohmann::json& reply);
};
struct DoSummonReply {
    std::int64_t money = 0, trueMoney = 0;  // the totals after the draw
    double sysTime = 0;
    RewardReply reward;  // item_list and the new heroes of career_list
    std::vector<serverRows::ItemServerRow> extraItems;
    std::vector<RewardEntry> got;
    static std::optional<DoSummonReply> read(const nlohmann::json& reply);
};

// 150001 with the waiting spinner.
void requestSummonInfo(HttpCallback callback);
// Removes the spinner; an accepted reply of its shape replaces the state and sets the server clock.
bool processSummonInfo(const std::string& reply);
// 150002: one or ten draws of a kind at the cost charged.
void requestDoSummon(HttpCallback callback, int summonType, int count, std::int64_t cost);
// Removes the spinner; an accepted reply of its shape sets the currencies and the clock, adds the items
// and the new heroes and keeps what was drawn.
bool processDoSummon(const std::string& reply);

}  // namespace activityMgr
