/*
 * Keeps the summon state in one file-local object and derives prices, cooldowns and dots from it
 * and the server clock. An accepted information reply replaces the record and lets draws count as
 * free. A draw is priced by getSummonPrice, sent with that cost, and its reply sets currencies,
 * clock and rewards. applySummonDone then has to be called separately with the same kind, count
 * and cost, since the reply handler does not know them. The per-frame watch relights a dot once a
 * cooldown has run out.
 */
#include "game/mgr/activitySummon.h"

#include <algorithm>

#include "game/base/player.h"
#include "game/common/log.h"
#include "game/define/GlobalDefine.h"
#include "game/define/bagDefine.h"
#include "game/define/cooldowns.h"
#include "game/define/requestCodes.h"
#include "game/define/taskTypes.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/gameRequest.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/request.h"
#include "game/mgr/taskManager.h"

namespace activityMgr {
namespace {

using nlohmann::json;

// Free normal draws are limited by this count as well as by the cooldown; the premium draw has
// only its cooldown.
constexpr int kMaxFreeNormalDraws = 5;
constexpr std::int64_t kTenDrawFactor = 9;  // ten draws at a tenth off: price x 10 x 0.9

struct State {
    SummonInfoRecord info;
    bool known = false;
    bool normalWatch = false, niceWatch = false;
    std::vector<RewardEntry> result;
};
State g;
// A const object without an initializer compiles here only because every member has a default
// value; a new price field needs one too.
const SummonCostRecord kCost;

constexpr const request::Pair& kSummonInfo = request::pairOf(g_C2G_REQ_SUMMON_INFO);
constexpr const request::Pair& kDoSummon = request::pairOf(g_C2G_REQ_DO_SUMMON);

// With a last draw at 1000 and a cooldown of 300, a clock of 1100 gives 200 and a clock of 1400
// gives 0. A last time of 0 normally gives 0 as well, so "never drawn" reads as ready.
double left(double last, double cd) { return std::max(0.0, last + cd - netmgr::getSystemTime()); }

// The pointer leads into the constant price record, so it stays valid; null means an unknown kind.
const SummonCostEntry* costOf(int summonType) {
    for (const SummonCostEntry* e : {&kCost.normal, &kCost.nice, &kCost.vip})
        if (e->summon_type == summonType) return e;
    return nullptr;
}

// Reads a non-negative count. The range is tested before the cast, so 3000000000 is refused
// instead of being cut down to a wrong int.
std::optional<int> count(const json& obj, const char* key) {
    auto n = serverRows::integer(obj.value(key, json()));
    if (!n || *n < 0 || !serverRows::fitsInt(*n)) return std::nullopt;
    return int(*n);
}

// The watch of one cooldown: fired once the cooldown of a real draw time has ended.
void watch(bool& armed, double last, double cd, int module) {
    // The test for 0 is needed because left reports no wait for a player who has never drawn,
    // which would fire the watch at once.
    if (!armed || last == 0 || left(last, cd) > 0) return;
    // Disarming makes the watch fire once per arming; otherwise it would relight the dot at every
    // tick after the cooldown.
    armed = false;
    // Only a count of 0 is raised, so a higher count already set is kept.
    if (mainLayerMgr::getTipsCountByType(module) == 0) mainLayerMgr::setTipsCountByType(module, 1);
    mainLayerMgr::getIsAllSummonCmp();
}

}  // namespace

// Also disarms both watches and clears the known mark, so no draw is free until new information
// arrives.
void resetSummons() { g = State{}; }

void updateSummonWatch() {
    watch(g.normalWatch, g.info.summonNormalTime, g_Summon_Normal_CD, g_MODULE_NORMAL_SUMMON);
    watch(g.niceWatch, g.info.summonNiceTime, g_Summon_Nice_CD, g_MOUDLE_SUMMON);
}

const SummonCostRecord& getSummonCost() { return kCost; }
// Replies and resets assign into the same object, so a held reference stays valid but its values
// can change underneath.
SummonInfoRecord& getSummonInfo() { return g.info; }
int getMaxNormalSummonCount() { return kMaxFreeNormalDraws; }

std::pair<double, double> getSummonCD() {
    return {left(g.info.summonNormalTime, g_Summon_Normal_CD), left(g.info.summonNiceTime, g_Summon_Nice_CD)};
}

void setSummonNormalTime(double seconds) { g.info.summonNormalTime = seconds; }
void setSummonNiceTime(double seconds) { g.info.summonNiceTime = seconds; }
void setNormalNeedUpdate(bool armed) { g.normalWatch = armed; }
void setNiceNeedUpdate(bool armed) { g.niceWatch = armed; }
const std::vector<RewardEntry>& getSummonResult() { return g.result; }
bool isSummonInfoKnown() { return g.known; }

std::optional<std::int64_t> getSummonPrice(int summonType, int count) {
    const SummonCostEntry* cost = costOf(summonType);
    if (!cost || (count != 1 && count != 10)) return std::nullopt;
    // Ten draws are never free, even with a free draw open: the normal kind costs 10000 x 9 =
    // 90000, the premium kind 298 x 9 = 2682.
    if (count == 10) return cost->price * kTenDrawFactor;
    auto [normal, nice] = getSummonCD();
    // The normal kind needs both an ended cooldown and fewer than five free draws used: at 4 used
    // the price is 0, at 5 it is 10000. The VIP kind matches neither branch and always costs its
    // price.
    bool free =
        g.known &&
        ((summonType == kCost.normal.summon_type && normal <= 0 && g.info.freeSummonCount < kMaxFreeNormalDraws) ||
         (summonType == kCost.nice.summon_type && nice <= 0));
    return free ? 0 : cost->price;
}

void applySummonDone(int summonType, int count, std::int64_t cost) {
    double now = netmgr::getSystemTime();
    // Cost 0 with count 1 is what marks a free draw, so the caller must pass the cost that was
    // sent. A paid draw leaves times and count as they are.
    if (cost == 0 && count == 1) {
        if (summonType == kCost.normal.summon_type) {
            g.info.summonNormalTime = now;
            ++g.info.freeSummonCount;
        } else if (summonType == kCost.nice.summon_type) {
            g.info.summonNiceTime = now;
        }
    }
    // Read after the times are stored, so a free draw just made already shows its full cooldown.
    auto [normal, nice] = getSummonCD();
    if (normal > 0) {
        // After the fifth free draw (count 4 to 5) the end of the cooldown opens nothing, so the
        // watch is switched off. Up to the fourth it is armed to relight the dot.
        if (g.info.freeSummonCount >= kMaxFreeNormalDraws) {
            g.normalWatch = false;
            if (mainLayerMgr::getTipsCountByType(g_MODULE_NORMAL_SUMMON) == 1)
                mainLayerMgr::setTipsCountByType(g_MODULE_NORMAL_SUMMON, 0);
        } else {
            g.normalWatch = true;
            mainLayerMgr::setTipsCountByType(g_MODULE_NORMAL_SUMMON, 0);
        }
    }
    if (nice > 0) {
        g.niceWatch = true;
        mainLayerMgr::setTipsCountByType(g_MOUDLE_SUMMON, 0);
    }
    // Runs after both modules are settled, because the summon dot is worked out from them.
    mainLayerMgr::getIsAllSummonCmp();
    const SummonCostEntry* paid = costOf(summonType);
    // The task follows the currency the kind is priced in, even when the draw was free; an unknown
    // kind falls to the coin task. Progress grows by the draws, 1 or 10.
    taskMgr::modifyDailyTaskProgress(paid && paid->price_type == g_Virtual_Item_Money
                                         ? g_DailyTask_Type_ChouJiang_ByMoney
                                         : g_DailyTask_Type_ChouJiang_ByCoin,
                                     count);
}

std::optional<SummonInfoReply> SummonInfoReply::read(const json& reply) {
    const json& data = request::dataOf(reply);
    auto normalAt = serverRows::integer(data.value("money_call_time", json()));
    auto niceAt = serverRows::integer(data.value("true_money_time", json()));
    auto sys = serverRows::integer(data.value("sys_time", json()));
    auto icon = serverRows::integer(data.value("vip_icon", json()));
    auto used = count(data, "money_free_num"), vip = count(data, "vip_times");
    // A time of 0 is valid and means no free draw yet; one bad field refuses the whole reply, so
    // no half-filled record gets out.
    if (!normalAt || !niceAt || !sys || !icon || !used || !vip || *normalAt < 0 || *niceAt < 0) return std::nullopt;
    return SummonInfoReply{SummonInfoRecord{double(*normalAt), *used, double(*niceAt), *vip, *icon}, double(*sys)};
}

std::optional<DoSummonReply> DoSummonReply::read(const json& reply) {
    // json's value() throws on anything but an object, so this test has to come before the reads
    // below.
    if (!reply.is_object()) return std::nullopt;
    auto money = serverRows::integer(reply.value("money", json()));
    auto trueMoney = serverRows::integer(reply.value("true_money", json()));
    auto sys = serverRows::integer(reply.value("sys_time", json()));
    auto reward = RewardReply::read(reply);
    const json* extra = serverRows::listMember(reply, "exra_item_list");
    const json* got = serverRows::listMember(reply, "get_list");
    if (!money || !trueMoney || !sys || !reward || !extra || !got || *money < 0 || *trueMoney < 0) return std::nullopt;
    return DoSummonReply{*money,
                         *trueMoney,
                         double(*sys),
                         std::move(*reward),
                         serverRows::itemRows(*extra, "summon soul stones"),
                         serverRows::rewardRows(*got, "summon result")};
}

void requestSummonInfo(HttpCallback callback) {
    request::post(kSummonInfo, std::move(callback), gameRequest::withUserId({}));
}

bool processSummonInfo(const std::string& reply) {
    auto r = request::acceptedAs<SummonInfoReply>(kSummonInfo, reply);
    if (!r) return false;
    // Replaces the whole record, including times set locally. The watches are not armed here; that
    // is left to the two setters and applySummonDone.
    g.info = r->info;
    g.known = true;
    netmgr::setSystemTime(r->sysTime);
    return true;
}

void requestDoSummon(HttpCallback callback, int summonType, int count, std::int64_t cost) {
    request::post(kDoSummon, std::move(callback),
                  gameRequest::withUserId({{"call_type", summonType}, {"call_count", count}, {"cost", cost}}));
}

bool processDoSummon(const std::string& reply) {
    auto r = request::acceptedAs<DoSummonReply>(kDoSummon, reply);
    if (!r) return false;
    // The reply's names are shifted against the player's: "money" sets the coins and "true_money"
    // the money. Both are totals, so they are set, not added.
    player::setCoin(r->money);
    player::setMoney(r->trueMoney);
    netmgr::setSystemTime(r->sysTime);
    rewardReply::apply(r->reward);  // the items, then the new-hero flag cleared and the new heroes
    bagMgr::addItemToBag(g_Bag_All, r->extraItems);
    // Replaces the previous draw's result, which a reference from getSummonResult then shows.
    g.result = std::move(r->got);
    return true;
}

}  // namespace activityMgr
