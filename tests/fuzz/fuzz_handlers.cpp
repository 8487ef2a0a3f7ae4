// The managers' reply handlers: the account and operations services' replies, the game-server session,
// the player's base info, hero list and bag, tips, push notices, the marquee schedule, the coffee
// reward, tasks, activities, fights and the rest. The first byte picks the handler, the rest is the
// reply; the game runs headless with its scene, every manager fresh for each input, and one frame is
// drawn after the handler so what it opened runs too.
// Invariants: a reply whose decoded result is not 0 is never taken; the marquee schedule keeps to its
// limit; a marquee segment never holds the separator; every owned hero is there once, under its id.
#include <functional>
#include <set>

#include "fuzz_game.h"
#include "game/base/player.h"
#include "game/common/http.h"
#include "game/common/log.h"
#include "game/common/replyDecoder.h"
#include "game/conf.h"
#include "game/mgr/DetentionHouseManager.h"
#include "game/mgr/activityManager.h"
#include "game/mgr/arenaManager.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/game.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netFileManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/shopManager.h"
#include "game/mgr/taskManager.h"
#include "game/mgr/vipManager.h"
#include "host/Director.h"
#include "host/render/null/NullBackend.h"

namespace {

// A handler that accepts or refuses; one that only applies the reply counts as accepting nothing.
using Handler = std::function<bool(const std::string&)>;
template <class F>
Handler taking(F f) {
    return [f](const std::string& r) { return bool(f(r)); };
}
template <class F>
Handler applying(F f) {
    return [f](const std::string& r) { return f(r), false; };
}

const std::vector<Handler>& handlers() {
    static const std::vector<Handler> all = {
        taking(netmgr::processSerectKeyData),
        taking(netmgr::processLoginInData),
        taking(netmgr::processReconnectData),
        taking(netmgr::processCreateCharacter),
        taking(netmgr::processRegisterHttpData),
        taking(netmgr::processLoginHttpData),
        taking(netmgr::processLoginSeverInfoHttpData),
        taking(netmgr::processBindUserIdData),
        taking(netmgr::processServerListHttpData),
        taking(netmgr::processPostInfoHttpData),
        taking(netmgr::processResumeStrengthData),
        taking(mainLayerMgr::processTipsInfoData),
        taking(mainLayerMgr::processPushInfo),
        taking(mainLayerMgr::processScrollTextInfo),
        taking(mainLayerMgr::processCoffeeToMoneyInfo),
        taking(activityMgr::processGetActivityTime),
        taking(vipMgr::processRechargeResult),
        taking([](const std::string& r) { return netFileMgr::setDownloadInfo(r) == g_http_request_success; }),
        taking(taskMgr::processTaskInfoData),
        taking(dungeonMgr::processDungeonFightResult),
        taking(dungeonMgr::processSpecialDungeonResult),
        applying(bagMgr::processBagInfo),
        taking(bagMgr::processUseGiftItemData),
        taking(detentionHouseMgr::processDetentionFightResultInfo),
        taking(detentionHouseMgr::processDetentionInfo),
        taking(detentionHouseMgr::processDetentionEnemyInfo),
        taking(detentionHouseMgr::processDetentionGetReward),
        taking(detentionHouseMgr::processDetentionClearTimesInfo),
        taking(guideMgr::processUpdateGuideId),
        taking(arenaMgr::processArenaFightResult),
        taking(arenaMgr::processArenaInfo),
        taking(arenaMgr::processRefreshEnemy),
        taking(arenaMgr::processArenaClearCD),
        taking(arenaMgr::processArenaFightHistory),
        applying(player::processCharacterBaseInfo),
        applying(player::processFellowList),
        taking(player::processAddNewFellow),
        taking(player::processResetName),
        taking(player::processGetCDKeyReward),
        taking(player::processAdjustTeam),
        taking(dungeonMgr::processDungeonInfo),
        taking(dungeonMgr::processDungeonSweep),
        taking(dungeonMgr::processDungeonGetReward),
        taking(dungeonMgr::processDungeonBuyFightCount),
        taking(dungeonMgr::processSpecialDungeonInfo),
        taking(dungeonMgr::processStarMarkInfoData),
        taking(dungeonMgr::processAddStarMarkLevelData),
        taking(vipMgr::processVipInfo),
        taking([](const std::string& r) { return vipMgr::processRechargeOrder(r).has_value(); }),
        taking(activityMgr::processSummonInfo),
        taking(activityMgr::processDoSummon),
        taking(shopMgr::processShopInfo),
        taking(shopMgr::processShopping),
        taking(shopMgr::processShopRefresh),
        taking(shopMgr::processExchangeInfo),
        taking(shopMgr::processExchangeCash),
        taking(shopMgr::processExchangePower),
    };
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::freshGame();
    host::Director::getInstance().mainLoop(0);

    const auto& all = handlers();
    const std::string reply = fuzz::text(data + 1, size - 1);
    bool accepted = all[data[0] % all.size()](reply);
    if (accepted) FUZZ_CHECK(decodeReply(reply)["result"] == 0);
    host::Director::getInstance().mainLoop(1.0f / 60);
    eventmgr::update(0);

    FUZZ_CHECK(mainLayerMgr::getScrollTextList().size() <= g_Marquee_Max_Showings);
    for (const auto& showing : mainLayerMgr::getScrollTextList())
        for (const auto& segment : mainLayerMgr::parseMarqueeText(showing.text))
            FUZZ_CHECK(segment.text.find("∮") == std::string::npos);
    for (const auto& segment : mainLayerMgr::parseMarqueeText(reply))
        FUZZ_CHECK(segment.text.find("∮") == std::string::npos);
    std::set<std::int64_t> owned;
    for (std::int64_t id : player::getOwnedFellowIds()) {
        FUZZ_CHECK(owned.insert(id).second);
        auto hero = player::getFellowByFellowId(id);
        FUZZ_CHECK(hero && hero->fellowId == id);
    }
    return 0;
}
