// activityMgr: the activity time table and the player's state in each activity: the schedule and the
// open list (activityManager.cpp), summons and their countdown watches (activitySummon.h), the monthly check-in and the
// login reward (activityDaily.cpp), the first recharge, single and cumulative recharge rewards and the
// VIP gift boxes (activityRecharge.cpp), and the server-opening fund, the all-players welfare and the
// friend invitation (activityFund.cpp). The server is the authority: the manager keeps what its
// replies say, answers the pages' questions and sends the requests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/common/http.h"
#include "game/mgr/activityRecords.h"
#include "game/mgr/activitySummon.h"

namespace activityMgr {

// Loads the activity tables and fills the activity id list.
void init();
// The draw watches (updateSummonWatch).
void update(float dt);
// Throws the state away for the account switch; init runs after it.
void reload();

// ---- Schedule ------------------------------------------------------------------------------------

// 270003; the spinner stays for the caller.
void requestGetActivityTime(HttpCallback callback);
bool processGetActivityTime(const std::string& reply);
const std::vector<ActivityTimeRecord>& getActivityTimeTable();
// The open activities (listed, begin <= server clock <= end) in tab order.
const std::vector<int>& getActivityAvailableTable();
// Open, and the server's minute of the day lies in one of the activity's windows.
bool checkActivityAvailable(int activityId);
// The first record of the activity, shared; null when none.
ActivityTimeRecord* getTimeInfoById(int activityId);
// Sets both times of the activity's first record, or appends one with no windows.
void setActivityBeginEndTime(int activityId, double beginTime, double endTime);
// The notification module of an activity, none for the activities without a dot.
std::optional<int> getModuleIdByActivityId(int activityId);
// True when no activity of the time table has a module whose count is above 0.
bool getIsAllActivityCmp();
// Opens the reward dialog (3698) with the entries of a KindItemCountList text and, for a hero, the
// new-hero pop-up (4007) with the last one.
void createConfirmItemUI(const std::string& kindItemCountList);

// ---- Check-in ------------------------------------------------------------------------------------

int getChechInTodayIdx();
// DB_thirty_day rows with ids 1, 2, 3 ... up to the first missing id, at most 100.
int getCheckInDaysCount();
// The flag at a position (1 to 32; callers pass 33 - day); 0 outside.
int getCheckInRewardByDay(int position);
void setCheckInStatus(int day, int value);
int getReceviedRewardCount();
// Today's index minus the claimed days: what the check-in button's dot shows.
int getIsHaveRewardCount();
void requestCheckinInfo(HttpCallback callback);
bool processCheckinInfo(const std::string& reply);
void requestGetCheckInReward(HttpCallback callback, int day);
bool processGetCheckInReward(const std::string& reply);

// ---- Login reward --------------------------------------------------------------------------------

bool getLoginRewardIsReq();
int getLoginRewardTodayIdx();
int getLoginDaysCount();
int getLoginRewardByDay(int day);
void setLoginRewardStatus(int day, int value);
int getLoginRewardGetedCount();
// The days from 1 to today's index whose flag is 0.
int getCanGetRewardCount();
void requestLoginRewardInfo(HttpCallback callback);
bool processLoginRewardInfo(const std::string& reply);
void requestGetLoginReward(HttpCallback callback, int day);
bool processGetLoginReward(const std::string& reply);

// ---- Recharge activities and VIP gift boxes -------------------------------------------------------

void requestGetFirstRechargeReward(HttpCallback callback);
bool processGetFirstRechargeReward(const std::string& reply);
void requestActivityChargeSingle(HttpCallback callback);
bool processActivityChargeSingle(const std::string& reply);
bool getActivityRechargeSingle(int rowId);
void requestActivityChargeTotal(HttpCallback callback);
bool processActivityChargeTotal(const std::string& reply);
bool getIsRechargeTotalReq();
std::int64_t getActivityRechargeTotal();
// Adds a confirmed recharge's diamonds (never a negative amount) to the running total.
void modifyActivityRechargeTotal(std::int64_t amount);
// How many cumulative-recharge tiers lie above the running total.
int getAvaliableChargeTotalCount();
bool isVipBoxInfoReq();
int getVipBoxInfoCount();
int getVipBoxIsAvailable(int boxId);
void setVipBoxIsAvailable(int boxId, int value);
void requestVipBoxInfo(HttpCallback callback);
bool processVipBoxInfo(const std::string& reply);
void requestBuyVipBox(HttpCallback callback, int boxId, std::int64_t price);
bool processBuyVipBox(const std::string& reply);

// ---- Fund, welfare and invitation ----------------------------------------------------------------

bool isFundInfoReq();
bool getIsBoughtFund();
int getFundBuyVipLimit();
int getBuyFundCost();
int getFundRewardStatus(int rowId);
void setFundRewardStatus(int rowId, int value);
bool CanGetServerFundReward();
void requestFundInfo(HttpCallback callback);
bool processFundInfo(const std::string& reply);
void requestBuyFund(HttpCallback callback, std::int64_t cost);
bool processBuyFund(const std::string& reply);
void requestFundGetReward(HttpCallback callback, int rowId);
bool processFundGetReward(const std::string& reply);

bool isPeopleBounsInfoReq();
std::int64_t getBoughtFundPeopleCount();
int getPeopleBonusRewardStatus(int rowId);
void setPeopleBounsRewardStatus(int rowId, int value);
bool CanGetPeopleBonusReward();
void requestPeopleBonusInfo(HttpCallback callback);
bool processPeopleBonusInfo(const std::string& reply);
void requestPeopleBonusReward(HttpCallback callback, int rowId);
bool processPeopleBonusReward(const std::string& reply);

bool isFriendInfoReq();
bool isSentFriendInviteCode();
int getFriendInviteLimitLvl();
std::optional<std::string> getFriendMyInviteCode();
// The highest team level and the highest VIP level among the invited friends.
std::pair<int, int> getMaxLvls();
int getFriendRewardStatus(int rowId);
void setFriendRewardStatus(int rowId, int value);
bool CanGetInviteFriendReward();
int getFriendInvitedListCount();
std::optional<InvitedFriendRecord> getFriendInvitedInfoByIdx(int index);
void requestFriendInfo(HttpCallback callback);
bool processFriendInfo(const std::string& reply);
void requestFriendGetCode(HttpCallback callback);
bool processFriendGetCode(const std::string& reply);
void requestFriendSendCode(HttpCallback callback, const std::string& code);
bool processFriendSendCode(const std::string& reply);
void requestFriendGetReward(HttpCallback callback, int rowId);
bool processFriendGetReward(const std::string& reply);
void requestFriendInvitedList(HttpCallback callback);
bool processFriendInvitedList(const std::string& reply);

}  // namespace activityMgr
