// The task and activity replies: task lists and claims, the time table, check-in and login days,
// recharge rewards, VIP boxes, fund, welfare and invitations, and the shared readers under them (the
// 32-flag set, the reward reply, reward rows). The first byte picks the reader, the rest is the reply.
// Invariants: a reply whose decoded result is not 0 is never taken; a flag set holds at most 32 flags
// and reads 0 outside them; the task display lists name only listed records; the open list is a subset
// of the time table's known ids.
#include <functional>

#include <nlohmann/json.hpp>

#include "fuzz_game.h"
#include "game/base/serverRows.h"
#include "game/common/flagSet32.h"
#include "game/common/http.h"
#include "game/common/log.h"
#include "game/common/replyDecoder.h"
#include "game/conf.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/activityManager.h"
#include "game/mgr/game.h"
#include "game/mgr/netManager.h"
#include "game/mgr/rewardReply.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/taskManager.h"
#include "host/Director.h"
#include "host/render/null/NullBackend.h"

namespace {

using Reader = bool (*)(const std::string&);
constexpr Reader kReaders[] = {
    taskMgr::processTaskInfoData,
    taskMgr::processFinishTaskInfoData,
    taskMgr::processDailyTaskReward,
    activityMgr::processGetActivityTime,
    activityMgr::processCheckinInfo,
    activityMgr::processGetCheckInReward,
    activityMgr::processLoginRewardInfo,
    activityMgr::processGetLoginReward,
    activityMgr::processGetFirstRechargeReward,
    activityMgr::processActivityChargeSingle,
    activityMgr::processActivityChargeTotal,
    activityMgr::processVipBoxInfo,
    activityMgr::processBuyVipBox,
    activityMgr::processFundInfo,
    activityMgr::processBuyFund,
    activityMgr::processFundGetReward,
    activityMgr::processPeopleBonusInfo,
    activityMgr::processPeopleBonusReward,
    activityMgr::processFriendInfo,
    activityMgr::processFriendGetCode,
    activityMgr::processFriendSendCode,
    activityMgr::processFriendGetReward,
    activityMgr::processFriendInvitedList,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::freshGame();
    netmgr::setSystemTime(1798588800);

    const std::string reply = fuzz::text(data + 1, size - 1);
    constexpr std::size_t n = sizeof(kReaders) / sizeof(kReaders[0]);
    if (kReaders[data[0] % n](reply)) FUZZ_CHECK(decodeReply(reply)["result"] == 0);

    // The shared readers on the reply's data, whatever the result.
    nlohmann::json j = nlohmann::json::parse(reply, nullptr, false);
    if (!j.is_discarded() && j.is_object()) {
        const nlohmann::json& d = j.contains("data") ? j["data"] : j;
        if (auto f = FlagSet32::parse(d.is_object() ? d.value("day_info", nlohmann::json()) : d)) {
            FUZZ_CHECK(f->count() <= 32 && f->at(0) == 0 && f->at(33) == 0);
            FUZZ_CHECK(f->unclaimedUpTo(1000) == 32 - f->count());
        }
        if (auto r = RewardReply::read(d))
            FUZZ_CHECK(r->entries().size() == r->money.size() + r->items.size() + r->heroes.size());
        for (const auto& e : serverRows::rewardRows(d.is_object() ? d.value("get_list", nlohmann::json()) : d, "fuzz"))
            FUZZ_CHECK(e.kind == 0 || e.kind == 1);
    }
    for (int i = 1; i <= taskMgr::getMainTaskTypeListLen(); ++i) {
        const TaskRecord* r = taskMgr::getMainTaskInfoByIndex(i);
        FUZZ_CHECK(r && !r->bHasGet);
    }
    for (int i = 1; i <= taskMgr::getDailyTaskIdListLen(); ++i) {
        const TaskRecord* r = taskMgr::getDailyTaskInfoByIndex(i);
        FUZZ_CHECK(r && !r->bHasGet);
    }
    for (int id : activityMgr::getActivityAvailableTable()) FUZZ_CHECK(id >= 1 && id <= g_ACTIVITY_COUNT);
    for (int day = -2; day <= 40; ++day) FUZZ_CHECK(activityMgr::getLoginRewardByDay(day) <= 1);
    return 0;
}
