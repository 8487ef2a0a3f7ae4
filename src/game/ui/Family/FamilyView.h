// The family screens' rules apart from their widgets: the checks of founding, applying, searching,
// renaming and donating in their order, the officer actions of the member pop-up, and the texts the
// screens draw from a family, a member or a clock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace familyView {

inline constexpr const char* kCooldownText = "退出工会CD时间未到";
inline constexpr const char* kApplyLimitText = "已超过组织申请上限";
inline constexpr const char* kNoNameText = "组织名还没填呐。o(╯□╰)o";
inline constexpr const char* kNoIconText = "请选择组织头像";
inline constexpr const char* kNoSearchIdText = "搜索ID还没填呐。o(╯□╰)o";
inline constexpr const char* kNotNumberText = "请输入数字ID";
inline constexpr const char* kNoSuchFamilyText = "没有此组织";
inline constexpr const char* kOnceADayText = "每天只能捐献一次";
inline constexpr const char* kDonatedText = "捐献成功";
inline constexpr const char* kClaimedText = "当日福利已领取";
inline constexpr const char* kClaimDoneText = "福利领取成功";
inline constexpr const char* kNoticeSavedText = "修改公告成功";
inline constexpr const char* kRenamedText = "修改组织名称成功";
inline constexpr const char* kDungeonText = "组织副本尚未开启";
inline constexpr const char* kNoticePlaceholder = "请输入公告内容";
inline constexpr const char* kNamePlaceholder = "请输入组织名字";
inline constexpr const char* kIdPlaceholder = "请输入组织ID";
inline constexpr const char* kFullExpText = "经验已满";

// Whether the quit cooldown is over on the server clock: more than twelve hours after the last quit.
bool cooldownOver(double now, std::int64_t lastQuit);

// A row button of the family list: withdraw when the player has applied there, else apply.
enum class Apply { Cooldown, Limit, Apply, Withdraw };
Apply applyCheck(double now, std::int64_t lastQuit, int appliedCount, bool applied);

// The found button: cooldown, diamonds, name, emblem, then send.
enum class Found { Cooldown, NoDiamonds, NoName, NoIcon, Send };
Found foundCheck(double now, std::int64_t lastQuit, std::int64_t diamonds, const std::string& name, bool iconHasRow);

// The search button: an empty box, text that is no number, else the id to send.
struct Search {
    const char* toast = nullptr;  // null when sending
    std::int64_t id = 0;
};
Search searchCheck(const std::string& typed);

// The rename button: diamonds, name, then the question.
enum class Rename { NoDiamonds, NoName, Ask };
Rename renameCheck(std::int64_t diamonds, const std::string& name);
std::string renameQuestion(int price);

// A donate button of tier 1 (banknotes) or 2 (diamonds): once a day, the currency, then send.
enum class Donate { OnceADay, ShortOfCoin, ShortOfDiamonds, Send };
Donate donateCheck(int donatedToday, int tier, std::int64_t coin, std::int64_t diamonds, std::int64_t price);

// The welfare button: once a day.
bool mayClaim(int claimedToday);

// The officer actions of the member pop-up.
enum class Action { Handover, Title, Expel };
struct Privileges {
    bool changeMaster = false, expel = false, promote = false;
};
struct Member {
    std::string name;
    int title = 0;
};
// What an action does: a toast, or the question whose confirmation sends the title (or the expel).
struct Outcome {
    std::string toast;     // set when refused here
    std::string question;  // set when asking
    int sendTitle = -1;    // the title sent on confirmation; -1 for the expel
};
Outcome decide(Action action, const Privileges& mine, int myTitle, const std::optional<Member>& member,
               int viceLeaders);
// The toast after the server accepted the title change to that title from that title.
const char* titleDoneText(int sentTitle);

// The quit or dismiss question, by the dismiss privilege.
const char* quitQuestion(bool mayDismiss);

// "在线" for an online member, else the age of the last login ("3天前", "" under a second).
std::string lastOnline(int isOnline, std::int64_t loginTime, double now);

// "12/30"; without a capacity only the count.
std::string countText(int count, const std::optional<int>& capacity);
// The experience line and the bar's percent against the level's figure (0: the top level).
struct Exp {
    std::string text;
    float percent = 0;
};
Exp expOf(std::int64_t exp, std::int64_t levelValue);

// The two reward figures of a DB_corps_contribute reward cell ("8|150": "+150"); none when the cell's
// first entry has fewer than two fields.
std::optional<std::string> rewardFigure(const std::string& cell);
// Entries of an ItemCountList cell that have exactly two fields: item id and count.
struct Entry {
    std::int64_t itemId = 0;
    std::string count;
};
std::optional<Entry> entryOf(const std::string& cell, int index);

}  // namespace familyView
