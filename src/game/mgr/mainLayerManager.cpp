/*
 * Feeds the main screen with what changes while the player does nothing: notification dots, the
 * marquee, the push poll and the coffee reward. Replies are parsed into one file-wide state, and
 * the dots reach the screen as events. update drives the timed part about once a second. A push
 * row carries just a flag, so it lights a dot, marks another manager's data as stale or sends the
 * request that fetches the real data. Dots shared by several modules are worked out from the
 * stored counts, so a count has to be stored before its dot is combined.
 */
#include "game/mgr/mainLayerManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "game/base/player.h"
#include "game/base/serverRows.h"
#include "game/common/cookie.h"
#include "game/common/log.h"
#include "game/common/replyDecoder.h"
#include "game/common/toolTime.h"
#include "game/conf.h"
#include "game/data/DBModules.h"
#include "game/data/cellEncodings.h"
#include "game/define/GlobalDefine.h"
#include "game/define/funcIds.h"
#include "game/define/layerIds.h"
#include "game/define/requestCodes.h"
#include "game/mgr/activityManager.h"
#include "game/mgr/arenaManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/friendManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/mailManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/request.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/taskManager.h"
#include "game/mgr/vipManager.h"
#include "game/platform.h"

namespace mainLayerMgr {
namespace {

using nlohmann::json;

// idle means that the strip can take the next text: marqueeStep clears it, and setScrollTextStatus
// has to set it again before another showing plays. hour is the last local hour seen and counts
// once coffeeArmed is set. coffeeOut is true while a claim awaits its reply, and second adds up
// the frame times.
struct State {
    std::vector<TipsEntry> tips;
    std::vector<MarqueeShowing> marquee;
    bool idle = true;
    int hour = 0;
    bool coffeeArmed = false;
    bool coffeeOut = false;
    float second = 0;
};
State g;

// The dot a row of the tips reply feeds: its tag and kind.
struct DotOf {
    int tag;
    int kind;
};
// Several modules may share one dot. For a module without a dot the result is empty, and
// processTipsInfoData then skips the row without storing its count.
std::optional<DotOf> dotOfModule(int moduleId) {
    switch (moduleId) {
        case g_MODULE_MAIL: return DotOf{g_EMAIL_TAG, g_Tips_Type_Btn};
        case g_MODULE_CHECKIN: return DotOf{g_CHECKIN_TAG, g_Tips_Type_Btn};
        case g_MODULE_FRIEND: return DotOf{g_FRIEND_TAG, g_Tips_Type_Btn};
        case g_MODULE_STAR: return DotOf{g_STAR_TAG, g_Tips_Type_Btn};
        case g_MODULE_FIRST_RECHARGE: return DotOf{g_FIRST_RECHARGE_TAG, g_Tips_Type_Btn};
        case g_MODULE_APPLY_FAMILY:
        case g_MODULE_FAMILY_REWARD: return DotOf{g_FAMILY_TAG, g_Tips_Type_Npc};
        case g_MODULE_NORMAL_SUMMON:
        case g_MOUDLE_SUMMON: return DotOf{g_SUMMON_TAG, g_Tips_Type_Npc};
        case g_MOUDLE_COFFEE: return DotOf{g_COFFEE_TAG, g_Tips_Type_Npc};
        case g_MOUDLE_TRIAL:
        case g_MOUDLE_ARENA:
        case g_MOUDLE_DETENTION: return DotOf{g_SPECIAL_DUNGEON_TAG, g_Tips_Type_Npc};
        case g_MOUDLE_LOGININ:
        case g_MOUDLE_CHARGE_TOTAL:
        case g_MODULE_INVITE_FRIEND:
        case g_MODULE_SERVICE_FUND:
        case g_MODULE_PEOPLE_BONUS: return DotOf{g_ACTIVITY_TAG, g_Tips_Type_Npc};
        default: return std::nullopt;
    }
}

// The pointer leads into g.tips and is good until the next push_back or clear. If a module stands
// there twice, the first entry is the one found.
TipsEntry* entryOf(int moduleId) {
    for (auto& e : g.tips)
        if (e.moduleId == moduleId) return &e;
    return nullptr;
}

// Cell 3 of the date table is the hour; cells 0 to 2 are the year, month and day that isLaterDay
// compares.
int localHour(double serverTime) { return tool::getCurDateTimeTable(serverTime)[3]; }

// A count that is the time of the last use when it is neither 0 nor 1: lit once the cooldown is over,
// otherwise 0 with the watch armed.
std::int64_t countFromTime(std::int64_t value, double secondsLeft, void (*arm)(bool)) {
    // 0 and 1 are plain counts and pass through. A value of 1700000000 with 120 seconds left arms
    // the watch and gives 0; with no seconds left it gives 1.
    if (value == 0 || value == 1) return value;
    if (secondsLeft > 0) {
        arm(true);
        return 0;
    }
    return 1;
}

// One module is enough to light the dot, but it counts only when its function is unlocked. The
// lock check runs silently, since a refresh of the dots must not raise the pop-up that names the
// required level.
void combinedDot(std::initializer_list<std::pair<int, int>> modules, int npcTag) {
    bool lit = false;
    for (auto [moduleId, funcId] : modules)
        if (guideMgr::checkIsUnlock(funcId, true) && getTipsCountByType(moduleId) > 0) lit = true;
    setMainMenuNotify(npcTag, lit ? 1 : 0, g_Tips_Type_Npc);
}

// --- Marquee ---

void marqueeStep() {
    // Plays at most one showing per call. The first due entry in list order is taken, which need
    // not be the one with the earliest time; the others wait until the strip is idle again.
    double now = netmgr::getSystemTime();
    auto due =
        std::find_if(g.marquee.begin(), g.marquee.end(), [now](const MarqueeShowing& s) { return s.time < now; });
    if (due != g.marquee.end() && g.idle) {
        if (!smgr::checkLayerExist(g_common_ui_scrollText)) smgr::openScreen(g_common_ui_scrollText);
        // Without a strip to play it (no scene) the showing waits for the next second.
        if (!smgr::checkLayerExist(g_common_ui_scrollText)) return;
        // The text is copied out first because erase invalidates due. idle is cleared before the
        // event goes out, so a listener that sets it again at once is not overruled.
        std::string text = due->text;
        g.marquee.erase(due);
        g.idle = false;
        eventmgr::dispatchEvent(g_Event_ScrollText_doScroll, 0, text);
    }
    // While a text is playing idle is false, so the strip stays. It goes when nothing is playing
    // and no showing was due.
    if (g.idle && smgr::checkLayerExist(g_common_ui_scrollText)) smgr::removeLayerByTag(g_common_ui_scrollText);
}

// One schedule row [start time, repeat count, interval, text]; none when it does not fit.
struct ScheduleRow {
    std::int64_t start, repeats, interval;
    std::string text;
};
// A negative start, repeat count or interval rejects the row. The repeat count is capped here,
// which bounds the loop in processScrollTextInfo.
std::optional<ScheduleRow> scheduleRow(const json& row) {
    if (!row.is_array() || row.size() < 4 || !row[3].is_string()) return std::nullopt;
    auto start = serverRows::integer(row[0]), repeats = serverRows::integer(row[1]),
         interval = serverRows::integer(row[2]);
    if (!start || !repeats || !interval || *start < 0 || *repeats < 0 || *interval < 0) return std::nullopt;
    return ScheduleRow{*start, std::min(*repeats, g_Marquee_Max_Repeats), *interval, row[3].get<std::string>()};
}

// --- Daily activity dots ---

std::string characterId() { return std::to_string(netmgr::getCurUserInfo().character_ID); }

// A stored server time: its whole seconds; none when it is no number.
std::optional<double> storedTime(const std::optional<std::string>& text) {
    // strtod has to use up the whole text: "12.7" gives 12, while "12x", "nan", "-3" and an empty
    // text give none.
    if (!text || text->empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text->c_str(), &end);
    if (end == text->c_str() || *end != '\0' || !std::isfinite(v) || v < 0) return std::nullopt;
    return std::floor(v);
}

// The recharge-activity total grows by the diamonds the server counts as recharged: the growth of the
// VIP experience when the earlier one is known; otherwise the server's total is asked for again.
void addRechargedToTotal(std::optional<std::int64_t> before, std::int64_t after) {
    // If the VIP experience goes from 100 to 160, the total grows by 60.
    if (before)
        activityMgr::modifyActivityRechargeTotal(after - *before);
    else
        request::quietly([] {
            activityMgr::requestActivityChargeTotal(
                [](const std::string& reply) { activityMgr::processActivityChargeTotal(reply); });
        });
}

// Compares year, month and day in that order, so 1 January follows 31 December although its month
// and day are smaller. Two times on the same date, or a clock that went back, give false.
bool isLaterDay(double before, double now) {
    auto a = tool::getCurDateTimeTable(before), b = tool::getCurDateTimeTable(now);
    return std::array{a[0], a[1], a[2]} < std::array{b[0], b[1], b[2]};
}

// Declared ahead because init registers it before its definition further down.
void onAppStorePurchase(int code);

}  // namespace

void init() {
    DB_head::load();
    vipMgr::setAppStorePurchaseHandler(onAppStorePurchase);
}

void update(float dt) {
    g.second += dt;
    // The time beyond a full second is dropped rather than carried over: one frame of 2.5 seconds
    // leads to a single step, not two.
    if (g.second < 1) return;
    g.second = 0;
    OclockRefresh();
    // marqueeStep runs only while showings are left, so the strip of the last one is removed here
    // once its text has finished.
    if (!g.marquee.empty())
        marqueeStep();
    else if (g.idle && smgr::checkLayerExist(g_common_ui_scrollText))
        smgr::removeLayerByTag(g_common_ui_scrollText);
}

// The coffee watch is unarmed again until a tips reply with a known module arrives.
void reload() { g = State{}; }

// --- Notification dots ---

void setMainMenuNotify(int tag, std::int64_t count, int tipsType) {
    // Clamped while still 64 bits wide: 5000000000 arrives as 1000000 instead of wrapping round in
    // the int. A tipsType other than the two below sends no event.
    int n = int(std::clamp<std::int64_t>(count, -1, 1'000'000));
    if (tipsType == g_Tips_Type_Btn)
        eventmgr::dispatchEvent(g_Event_MainMenu_Notify, 0, tag, n);
    else if (tipsType == g_Tips_Type_Npc)
        eventmgr::dispatchEvent(g_Event_HomeLayer_Npc_Notify, 0, tag, n);
}

void setMainMenuBtnStatus(int tag, std::int64_t status) {
    eventmgr::dispatchEvent(g_Event_MainMenu_BtnVisible, 0, tag, int(std::clamp<std::int64_t>(status, -1, 1'000'000)));
}

std::int64_t getTipsCountByType(int moduleId) {
    const TipsEntry* e = entryOf(moduleId);
    // A module without an entry reads as 0, which callers treat as nothing to announce.
    return e ? e->count : 0;
}

void setTipsCountByType(int moduleId, std::int64_t count) {
    // A module the tips reply left out gets its entry now, so its count is not lost.
    if (TipsEntry* e = entryOf(moduleId))
        e->count = count;
    else
        g.tips.push_back({moduleId, count});
}

const std::vector<TipsEntry>& getTipsList() { return g.tips; }

void requestGetTipsInfo(HttpCallback callback) {
    request::post(request::pairOf(g_C2G_REQ_GET_TIPS_INFO), std::move(callback));
}

bool processTipsInfoData(const std::string& reply) {
    auto accepted = request::accepted(request::pairOf(g_C2G_REQ_GET_TIPS_INFO), reply);
    if (!accepted) return false;
    const json& j = *accepted;
    auto list = j.find("data_list");
    // An accepted reply without a list keeps the old entries and dots; they are cleared only when
    // new rows can replace them.
    if (list == j.end() || !list->is_array()) return true;
    g.tips.clear();
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& row = (*list)[i];
        std::optional<std::int64_t> moduleId, value;
        if (row.is_array() && row.size() >= 2) {
            moduleId = serverRows::integer(row[0]);
            value = serverRows::integer(row[1]);
        }
        if (!moduleId || !value) {
            Log::warn("tips reply: row", i, "is not [module id, value], skipped");
            continue;
        }
        // Clamped before the cast, so that a huge id cannot wrap round to the number of a known
        // module.
        auto dot = dotOfModule(int(std::clamp<std::int64_t>(*moduleId, 0, 1000)));
        if (!dot) continue;
        int module = int(*moduleId);
        std::int64_t count = *value;
        // For the arena and the two summon modules, a value other than 0 or 1 is the time of the
        // last use. Each branch hands that time to its manager before asking for the cooldown, so
        // the answer can take the new time into account. The stored count then becomes 0 or 1.
        if (module == g_MOUDLE_ARENA && count != 0 && count != 1) {
            arenaMgr::setLastFightTime(double(count));
            count = countFromTime(count, arenaMgr::getCurFightLeftCD(true), arenaMgr::setNeedUpdate);
        } else if (module == g_MODULE_NORMAL_SUMMON && count != 0 && count != 1) {
            activityMgr::setSummonNormalTime(double(count));
            count = countFromTime(count, activityMgr::getSummonCD().first, activityMgr::setNormalNeedUpdate);
        } else if (module == g_MOUDLE_SUMMON && count != 0 && count != 1) {
            activityMgr::setSummonNiceTime(double(count));
            count = countFromTime(count, activityMgr::getSummonCD().second, activityMgr::setNiceNeedUpdate);
        }
        g.tips.push_back({module, count});
        // The button receives the raw value from the server, not the count reduced to 0 or 1
        // above.
        setMainMenuBtnStatus(dot->tag, *value);
        // The first-recharge dot goes out at 2 and is lit at other values, 0 included. The special
        // dungeon and summon dots are left out of the second branch because a single row cannot
        // decide them; they follow after the loop. The activity dot gets no event here at all.
        if (dot->tag == g_FIRST_RECHARGE_TAG && dot->kind == g_Tips_Type_Btn)
            setMainMenuNotify(dot->tag, *value == 2 ? 0 : 1, dot->kind);
        else if (!(dot->kind == g_Tips_Type_Npc &&
                   (dot->tag == g_ACTIVITY_TAG || dot->tag == g_SPECIAL_DUNGEON_TAG || dot->tag == g_SUMMON_TAG)))
            setMainMenuNotify(dot->tag, *value, dot->kind);
        // The cached list lacks the mail just announced, so it is marked as not fetched.
        if (module == g_MODULE_MAIL && *value > 0) mailMgr::setHasSendMailRequest(false);
        // This hour is the starting point for OclockRefresh, which acts when the clock shows a
        // different one.
        g.hour = localHour(netmgr::getSystemTime());
        g.coffeeArmed = true;
    }
    // These need the counts of several rows, so they run after the whole list is stored. The
    // family dot may have been set by a single row in the loop, and the combined result replaces
    // it.
    getIsAllSDCmp();
    getIsAllSummonCmp();
    getIsAllFamilyCmp();
    return true;
}

void getIsAllSDCmp() {
    combinedDot({{g_MOUDLE_TRIAL, g_Func_SpecialDungeon_Id},
                 {g_MOUDLE_ARENA, g_Func_Arena_Id},
                 {g_MOUDLE_DETENTION, g_Func_Detention_Id}},
                g_SPECIAL_DUNGEON_TAG);
}

void getIsAllSummonCmp() {
    combinedDot({{g_MODULE_NORMAL_SUMMON, g_Func_Summon_Id}, {g_MOUDLE_SUMMON, g_Func_Summon_Id}}, g_SUMMON_TAG);
}

void getIsAllFamilyCmp() {
    combinedDot({{g_MODULE_APPLY_FAMILY, g_Func_Family_Id}, {g_MODULE_FAMILY_REWARD, g_Func_Family_Id}}, g_FAMILY_TAG);
}

// guideMgr::checkUnlock calls this right after a function is unlocked. combinedDot passes over
// locked functions, so a count stored earlier can light its dot now without a new tips reply.
// Functions without a case here change nothing.
void refreshTipsView(int funcId) {
    switch (funcId) {
        case g_Func_Library_Id: player::CheckCanCallFellow(); break;
        case g_Func_Friend_Id:
            setMainMenuNotify(g_FRIEND_TAG, getTipsCountByType(g_MODULE_FRIEND) > 0 ? 1 : 0, g_Tips_Type_Btn);
            break;
        // Both summon modules light the summon dot, as the tips reply's combined rule has it.
        case g_Func_Summon_Id: getIsAllSummonCmp(); break;
        case g_Func_Task_Id:
            setMainMenuNotify(g_MISSION_TOP_TAG, taskMgr::GetTaskIsCmp() ? 1 : 0, g_Tips_Type_Btn);
            break;
        case g_Func_SpecialDungeon_Id:
        case g_Func_Arena_Id:
        case g_Func_Detention_Id: getIsAllSDCmp(); break;
        case g_Func_Star_Id: dungeonMgr::getIsStarCanLevelUp(); break;
        default: break;
    }
}

// --- Push poll ---

void sendPushInfo() {
    requestGetPushInfo([](const std::string& reply) { processPushInfo(reply); });
}

void requestGetPushInfo(HttpCallback callback) {
    request::post(request::pairOf(g_C2G_REQ_GET_PUSH_INFO), std::move(callback));
}

namespace {
// The follow-up of an accepted recharge result: the VIP information again, then the tasks, whose
// reply sets the mission dot.
void rechargeFollowUp() {
    vipMgr::requestVipInfo([](const std::string& reply) {
        // A VIP reply that is not accepted ends the chain: no refresh event goes out and the tasks
        // are not requested.
        if (!vipMgr::processVipInfo(reply)) return;
        eventmgr::dispatchEvent(g_Event_Refresh_Recharge_UI, 0);
        taskMgr::requestGetTaskInfo([](const std::string& tasks) {
            smgr::removeWaitingLayer();
            if (taskMgr::processTaskInfoData(tasks))
                setMainMenuNotify(g_MISSION_TOP_TAG, taskMgr::GetTaskIsCmp() ? 1 : 0, g_Tips_Type_Btn);
        });
    });
}

// A recharge result reply: applied, then the follow-up, the head plates, the first recharge made
// claimable and, after a push, the total-recharge dot.
void onRechargeResult(const std::string& reply, bool fromPush) {
    // Must be read before processRechargeResult applies the reply, because addRechargedToTotal
    // works with the difference between the two values.
    std::optional<std::int64_t> before = vipMgr::getCurVipExp();
    if (!vipMgr::processRechargeResult(reply)) return;
    rechargeFollowUp();
    addRechargedToTotal(before, vipMgr::getCurVipExp().value_or(0));
    eventmgr::dispatchEvent(g_Event_MainMenu_PlayerLvl, 0);
    markFirstRechargeClaimable();
    if (!fromPush) return;
    // The count is stored before the event goes out, so a listener that asks for it gets the new
    // one.
    setTipsCountByType(g_MOUDLE_CHARGE_TOTAL, activityMgr::getAvaliableChargeTotalCount() > 0 ? 1 : 0);
    eventmgr::dispatchEvent(g_Event_Activity_Notify, 0, g_ACTIVITY_ID_RECHARGE_TOTAL);
}

// The app-store channel's purchase result: 0 a completed purchase.
void onAppStorePurchase(int code) {
    if (code != 0) {
        smgr::OpenPopBar("充值失败");
        return;
    }
    smgr::OpenPopBar("充值成功");
    vipMgr::requestGetRechargeResult([](const std::string& reply) { onRechargeResult(reply, false); });
}
}  // namespace

void markFirstRechargeClaimable() {
    // A value of 2 is final here: a further recharge neither lights the dot again nor resets the
    // count to 1.
    if (getTipsCountByType(g_MODULE_FIRST_RECHARGE) == 2) return;
    setTipsCountByType(g_MODULE_FIRST_RECHARGE, 1);
    setMainMenuNotify(g_FIRST_RECHARGE_TAG, 1, g_Tips_Type_Btn);
    setMainMenuBtnStatus(g_FIRST_RECHARGE_TAG, 1);
}

bool processPushInfo(const std::string& reply) {
    json j = decodeReply(reply);
    int result = j["result"].get<int>();
    if (result != 0) {
        // A poll the player did not ask for: only a lost session or connection is worth telling.
        if (result == 103 || result == 104 || result == 107 || result == 110)
            smgr::processErrorMsg(result);
        else
            Log::warn("push poll failed with result", result);
        return false;
    }
    auto list = j.find("data_list");
    // An accepted poll without a list simply has no news, so it counts as handled.
    if (list == j.end() || !list->is_array()) return true;
    for (const json& row : *list) {
        std::optional<std::int64_t> type, flag;
        if (row.is_array() && row.size() >= 2) {
            type = serverRows::integer(row[0]);
            flag = serverRows::integer(row[1]);
        }
        if (!type || !flag) {
            Log::warn("push reply: a row is not [type, flag], skipped");
            continue;
        }
        // A flag other than 1 is passed over, so it does not put out a dot that is already lit.
        if (*flag != 1) continue;
        switch (*type) {
            case 1:
                setMainMenuNotify(g_EMAIL_TAG, 1, g_Tips_Type_Btn);
                mailMgr::setHasSendMailRequest(false);
                break;
            case 2: requestScrollTextInfo([](const std::string& r) { processScrollTextInfo(r); }); break;
            case 3:
                // On the iOS partner this push is ignored; onAppStorePurchase is the other road to
                // the same result request.
                if (platform::getPartnerId() == g_PartnerId_IOS) break;
                smgr::OpenPopBar("充值成功");
                netmgr::setPushTime(30);
                vipMgr::requestGetRechargeResult([](const std::string& r) { onRechargeResult(r, true); });
                break;
            case 4:
                setMainMenuNotify(g_FRIEND_TAG, 1, g_Tips_Type_Btn);
                // Makes the friend data count as not yet requested, as the mail case above does
                // for the mail list.
                friendMgr::setIsFriendInfoReq(false);
                break;
            case 5:
                // Acts only when the count was 0, so repeated pushes do not light the dot anew.
                // The count is stored first because getIsAllFamilyCmp reads it.
                if (getTipsCountByType(g_MODULE_APPLY_FAMILY) == 0) {
                    setTipsCountByType(g_MODULE_APPLY_FAMILY, 1);
                    getIsAllFamilyCmp();
                }
                break;
            default: break;
        }
    }
    return true;
}

// --- Marquee ---

void requestScrollTextInfo(HttpCallback callback) {
    request::post(request::pairOf(g_C2G_REQ_SCROLL_TEXT_INFO), std::move(callback));
}

bool processScrollTextInfo(const std::string& reply) {
    auto accepted = request::accepted(request::pairOf(g_C2G_REQ_SCROLL_TEXT_INFO), reply);
    if (!accepted) return false;
    const json& j = *accepted;
    // Cleared before the list is looked for, so an accepted reply without one empties the marquee,
    // whereas the tips reply keeps its entries in that case.
    g.marquee.clear();
    auto list = j.find("data_list");
    if (list == j.end() || !list->is_array()) return true;
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto row = scheduleRow((*list)[i]);
        if (!row) {
            Log::warn("marquee schedule: row", i, "does not fit, skipped");
            continue;
        }
        for (std::int64_t k = 0; k < row->repeats; ++k) {
            // The limit covers all rows together, so reaching it ends the whole parse. The result
            // is still true, since the showings stored so far remain in use.
            if (g.marquee.size() >= g_Marquee_Max_Showings) {
                Log::warn("marquee schedule: more than", g_Marquee_Max_Showings, "showings, the rest dropped");
                return true;
            }
            // Showing k starts at start + k * interval: [1000, 3, 60, text] plays at 1000, 1060
            // and 1120. The product is taken in double, so large values cannot overflow an
            // integer.
            g.marquee.push_back({double(row->start) + double(row->interval) * double(k), row->text});
        }
    }
    return true;
}

void setScrollTextStatus(bool idle) { g.idle = idle; }
bool getScrollTextStatus() { return g.idle; }
const std::vector<MarqueeShowing>& getScrollTextList() { return g.marquee; }

std::vector<MarqueeSegment> parseMarqueeText(const std::string& text) {
    static const std::string separator = "∮";
    static const host::Color3B white{255, 255, 255};
    // Plain text without a separator becomes one white segment.
    if (text.find(separator) == std::string::npos) return {{white, text}};
    std::vector<std::string> fields;
    for (std::size_t from = 0;;) {
        std::size_t at = text.find(separator, from);
        fields.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        // Moves on by the separator's length in bytes, as the sign takes more than one byte in
        // UTF-8.
        from = at + separator.size();
    }
    std::vector<MarqueeSegment> out;
    // The fields alternate between colour code and text: "2∮Hello∮3∮World" gives Hello in (83,
    // 253, 255) and World in (252, 0, 255). Other codes stay white, and a last field without a
    // partner is dropped.
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        host::Color3B color = white;
        if (fields[i] == "2")
            color = {83, 253, 255};
        else if (fields[i] == "3")
            color = {252, 0, 255};
        out.push_back({color, fields[i + 1]});
    }
    return out;
}

// --- Coffee reward and daily activity dots ---

void OclockRefresh() {
    if (!g.coffeeArmed) return;
    int hour = localHour(netmgr::getSystemTime());
    // update calls this every second, but only a change of hour goes further. Armed at 12:40, the
    // cup is lit at 13:00, provided that g_Coffee_First_Hour is not later than 13.
    if (hour == g.hour) return;
    g.hour = hour;
    if (hour >= g_Coffee_First_Hour) setMainMenuNotify(g_COFFEE_TAG, 1, g_Tips_Type_Npc);
}

bool isCoffeeArmed() { return g.coffeeArmed; }

void requestCoffeeToMoneyInfo(HttpCallback callback) {
    // A second claim while one is out is dropped, and its callback is not called.
    if (g.coffeeOut) return;
    g.coffeeOut = true;
    // The cup takes no touch while its claim is out.
    setMainMenuNotify(g_COFFEE_TAG, 0, g_Tips_Type_Npc);
    request::post(request::pairOf(g_C2G_REQ_COFFEE_TO_MONEY),
                  [callback = std::move(callback)](const std::string& reply) {
                      // Released before the callback runs, so the callback may start a new claim.
                      g.coffeeOut = false;
                      if (callback) callback(reply);
                  });
}

bool isCoffeeClaimOut() { return g.coffeeOut; }

bool processCoffeeToMoneyInfo(const std::string& reply) {
    json j = decodeReply(reply);
    int result = j["result"].get<int>();
    std::optional<std::int64_t> times, money;
    if (result == 0) {
        auto data = j.find("data");
        if (data != j.end() && data->is_object()) {
            times = serverRows::integer(data->value("times", json()));
            money = serverRows::integer(data->value("money_get", json()));
        }
        // One claim pays at most one reward for each hour of a day.
        if (!times || !money || *times < 1 || *times > 24 || *money < 0) {
            Log::warn("coffee claim: the reply carries no sensible times and money_get");
            // Sends a success without usable numbers down the failure path below: an error
            // message, the cup lit again and no coins credited.
            result = -1;
        }
    }
    if (result != 0) {
        smgr::processErrorMsg(result);
        // requestCoffeeToMoneyInfo put the dot out when the claim was sent, so a failed claim has
        // to light it again.
        setMainMenuNotify(g_COFFEE_TAG, 1, g_Tips_Type_Npc);
        return false;
    }
    // Both values are present here, because a missing one has turned the result into -1 and
    // returned above.
    player::modifyCoin(*money);
    // The dialog draws at most g_Coffee_Max_Rewards entries: the gain is split over the entries it
    // draws, and what does not divide evenly goes to the first, so the entries add up to the gain.
    std::int64_t shown = std::min(*times, g_Coffee_Max_Rewards);
    // For a gain of 100 shown in 3 entries, each gets 33 and the first also takes the remaining 1,
    // so it shows 34.
    std::int64_t each = *money / shown;
    std::vector<RewardEntry> rewards(std::size_t(shown), {0, g_Virtual_Item_Coin, each});
    rewards.front().count += *money - each * shown;
    smgr::openScreen(g_common_ui_confirm_item_dialog, rewards, std::function<void()>());
    setMainMenuNotify(g_COFFEE_TAG, 0, g_Tips_Type_Npc);
    return true;
}

void updateActivityTipsInfo(int moduleId) {
    // The named modules have their counts set from the tips reply, so a page visit must not
    // overwrite them. Ids of 0 or below are ignored as well.
    if (moduleId <= 0 || moduleId == g_MOUDLE_LOGININ ||
        (moduleId >= g_MOUDLE_CHARGE_TOTAL && moduleId <= g_MODULE_PEOPLE_BONUS))
        return;
    // For character 42 and module 7, the time of the last visit is kept in section 42 and the
    // count in section 427, both under key 7.
    std::string section = characterId();
    std::string key = std::to_string(moduleId);
    std::string countSection = section + key;
    double now = netmgr::getSystemTime();
    auto visit = storedTime(tool::readCookie(section, key));
    // Without a readable visit time the page counts as new: it gets the count 1, and both cookies
    // are written for the next call.
    if (!visit) {
        g.tips.push_back({moduleId, 1});
        tool::writeCookie(section, key, now);
        tool::writeCookie(countSection, key, 1);
        return;
    }
    // A damaged file that kept the visit but lost its count reads as a page not yet seen today.
    std::int64_t stored = 1;
    if (auto s = tool::readCookie(countSection, key)) stored = serverRows::integer(json(*s)).value_or(1) > 0 ? 1 : 0;
    // Decided from the previous visit, before the end of the method overwrites it with the current
    // time. A visit at 23:50 followed by one at 00:10 is a new day, although 20 minutes have
    // passed.
    bool newDay = isLaterDay(*visit, now);
    std::int64_t count = newDay ? 1 : stored;
    if (TipsEntry* e = entryOf(moduleId)) {
        // The first call of a later day gives 1, and a repeat on the same day gives 0, as the page
        // has then been seen.
        count = newDay ? 1 : 0;
        e->count = count;
    } else {
        // Without an entry, as after reload, a call on the same day takes over the stored count
        // instead of setting it to 0.
        g.tips.push_back({moduleId, count});
    }
    tool::writeCookie(countSection, key, count);
    tool::writeCookie(section, key, now);
}

}  // namespace mainLayerMgr
