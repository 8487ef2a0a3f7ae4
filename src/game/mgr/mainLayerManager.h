// mainLayerMgr: the main screen's manager. It keeps the tips table (one count per feature module that
// says whether the feature holds something new) and carries every feature's red dots to the main menu
// (button dots, g_Event_MainMenu_Notify) and the home scene (NPC dots, g_Event_HomeLayer_Npc_Notify);
// it handles the push poll's notices, plays the marquee schedule through the strip (layer 4009), and
// keeps the hourly coffee reward and the daily activity dots.
//
// Entries of the tips table come only from the tips reply (which replaces the table) and from the
// daily activity dots (which append); setting a count changes an existing entry and never makes one.
// A look-up takes the first entry with the module id; a module without an entry reads as 0.
//
// Replies are checked at the boundary: a row that does not fit is skipped and logged, numbers may come
// as JSON numbers or decimal text and anything else is no number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/common/http.h"
#include "game/define/homeLimits.h"
#include "game/define/tipsDefine.h"
#include "host/Geometry.h"

struct TipsEntry {
    int moduleId = 0;
    std::int64_t count = 0;
    bool operator==(const TipsEntry&) const = default;
};

// One showing of the marquee: when it is due (server seconds) and its text.
struct MarqueeShowing {
    double time = 0;
    std::string text;
    bool operator==(const MarqueeShowing&) const = default;
};

// One coloured segment of a marquee text.
struct MarqueeSegment {
    host::Color3B color;
    std::string text;
};

namespace mainLayerMgr {

// Loads the avatar table DB_head; the manager's state is not touched.
void init();
// The manager's tick: once a second the coffee rule, then the marquee step.
void update(float dt);
// The module's fresh load (start and account switch): empty table and schedule, idle strip, coffee
// rule unarmed.
void reload();

// --- Notification dots ---

// Button kind: g_Event_MainMenu_Notify (tag, count); NPC kind: g_Event_HomeLayer_Npc_Notify (tag,
// count); any other kind nothing. The tips table is not touched.
void setMainMenuNotify(int tag, std::int64_t count, int tipsType);
// g_Event_MainMenu_BtnVisible (tag, status).
void setMainMenuBtnStatus(int tag, std::int64_t status);
std::int64_t getTipsCountByType(int moduleId);
// After a confirmed recharge: unless it was claimed, the first-recharge reward becomes claimable and
// its button shows with its dot.
void markFirstRechargeClaimable();
// Sets the module's count; a module without an entry gets one.
void setTipsCountByType(int moduleId, std::int64_t count);
const std::vector<TipsEntry>& getTipsList();
// 110006, no spinner of its own.
void requestGetTipsInfo(HttpCallback callback);
bool processTipsInfoData(const std::string& reply);
// The combined NPC dots of the special dungeons, the summons and the family.
void getIsAllSDCmp();
void getIsAllSummonCmp();
void getIsAllFamilyCmp();
// After a function unlock: raises again the dots the function gates.
void refreshTipsView(int funcId);

// --- Push poll ---

// One poll: 250001, its reply to processPushInfo.
void sendPushInfo();
void requestGetPushInfo(HttpCallback callback);
// True on result 0. The poll runs in the background: of the failed replies only the session and
// reconnect codes reach the player.
bool processPushInfo(const std::string& reply);

// --- Marquee ---

// 240002, no spinner.
void requestScrollTextInfo(HttpCallback callback);
// On result 0 replaces the schedule with the reply's rows expanded into showings.
bool processScrollTextInfo(const std::string& reply);
void setScrollTextStatus(bool idle);
bool getScrollTextStatus();
const std::vector<MarqueeShowing>& getScrollTextList();
// A marquee text cut into its segments: fields separated by "∮", taken in pairs of colour code and
// text; a text without the separator is one white segment; an unknown colour code shows white.
std::vector<MarqueeSegment> parseMarqueeText(const std::string& text);

// --- Coffee reward and daily activity dots ---

// The coffee rule: once armed, an hour change of the server clock into 8 o'clock or later lights the
// cup.
void OclockRefresh();
bool isCoffeeArmed();
// 230004, no spinner. Nothing is sent while a claim is out.
void requestCoffeeToMoneyInfo(HttpCallback callback);
bool isCoffeeClaimOut();
bool processCoffeeToMoneyInfo(const std::string& reply);
// The daily "new" dot of an informational activity page (cookies per character and module).
void updateActivityTipsInfo(int moduleId);

}  // namespace mainLayerMgr
