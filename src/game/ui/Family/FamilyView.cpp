/*
 * Decides what the family screens' buttons may do and builds their texts, from values passed in
 * and without touching a widget. Each check returns the first obstacle in a fixed order, so the
 * order of the tests decides which message the player sees. decide() returns either a toast or a
 * question, and the caller sends the request after the question is confirmed. The cell parsers
 * return nothing for input they can't use, which leaves the caller to skip it.
 */
#include "game/ui/Family/FamilyView.h"

#include <algorithm>

#include "game/common/textInput.h"
#include "game/common/toolText.h"
#include "game/common/toolTime.h"
#include "game/define/familyDefine.h"
#include "game/mgr/familyManager.h"

namespace familyView {

namespace {
bool blank(const std::string& typed) { return textInput::trimmed(typed).empty(); }
}  // namespace

// The comparison is strict: at exactly g_Family_Quit_Cooldown after the quit, the cooldown still
// holds.
bool cooldownOver(double now, std::int64_t lastQuit) { return now - double(lastQuit) > g_Family_Quit_Cooldown; }

Apply applyCheck(double now, std::int64_t lastQuit, int appliedCount, bool applied) {
    if (!cooldownOver(now, lastQuit)) return Apply::Cooldown;
    // Tested before the limit, so a player who has used up all applications can still withdraw
    // one.
    if (applied) return Apply::Withdraw;
    return appliedCount < g_Apply_Family_MaxCount ? Apply::Apply : Apply::Limit;
}

Found foundCheck(double now, std::int64_t lastQuit, std::int64_t diamonds, const std::string& name, bool iconHasRow) {
    if (!cooldownOver(now, lastQuit)) return Found::Cooldown;
    if (diamonds < g_Create_Family_Cost) return Found::NoDiamonds;
    if (blank(name)) return Found::NoName;
    if (!iconHasRow) return Found::NoIcon;
    return Found::Send;
}

Search searchCheck(const std::string& typed) {
    std::string text = textInput::trimmed(typed);
    if (text.empty()) return {kNoSearchIdText};
    // Signs, points and inner spaces are refused too: "12a" and "-5" both get the not-a-number
    // text. Plain comparisons also work on the bytes of multibyte text, which may be negative as
    // char and must not be handed to isdigit.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return {kNotNumberText};
    // Digits that name no possible family (0, or past the ids' range) find none.
    auto id = familyMgr::familyIdOf(text);
    if (!id) return {kNoSuchFamilyText};
    return {nullptr, *id};
}

Rename renameCheck(std::int64_t diamonds, const std::string& name) {
    if (diamonds < g_Reset_Family_Name_Cost) return Rename::NoDiamonds;
    if (blank(name)) return Rename::NoName;
    return Rename::Ask;
}

std::string renameQuestion(int price) { return "是否花费" + std::to_string(price) + "钻石修改组织名称"; }

Donate donateCheck(int donatedToday, int tier, std::int64_t coin, std::int64_t diamonds, std::int64_t price) {
    if (donatedToday >= 1) return Donate::OnceADay;
    // Tier 1 is paid in coin and any other tier in diamonds; only the currency in question is
    // compared. Holding exactly the price is enough.
    if (tier == 1 && coin < price) return Donate::ShortOfCoin;
    if (tier != 1 && diamonds < price) return Donate::ShortOfDiamonds;
    return Donate::Send;
}

bool mayClaim(int claimedToday) { return claimedToday == 0; }

// The right is tested before the member, so a player without it gets the no-right text even when
// the member has left.
Outcome decide(Action action, const Privileges& mine, int myTitle, const std::optional<Member>& member,
               int viceLeaders) {
    constexpr const char* kNoRight = "权限不足";
    constexpr const char* kNoMember = "组织成员不存在";
    Outcome out;
    // Every refusal comes before a question is written, so an outcome never carries both a toast
    // and a question. Callers can therefore test the toast alone.
    auto refuse = [&out](const char* text) {
        out.toast = text;
        return out;
    };
    switch (action) {
        case Action::Handover:
            if (!mine.changeMaster) return refuse(kNoRight);
            if (!member) return refuse(kNoMember);
            out.question = "是否将组织首领转让给" + member->name;
            out.sendTitle = g_Family_PrivilegeId_Leader;
            return out;
        case Action::Title:
            if (!mine.promote) return refuse(kNoRight);
            if (!member) return refuse(kNoMember);
            if (member->title == g_Family_PrivilegeId_Common) {
                // The limit matters only for a promotion; a demotion goes through whatever the
                // count is.
                if (viceLeaders >= g_Family_ViceLeader_MaxCount) return refuse("组织最多只能存在3名干部");
                out.question = "是否将" + member->name + "提升为干部";
                out.sendTitle = g_Family_PrivilegeId_ViceLeader;
                return out;
            }
            if (member->title == g_Family_PrivilegeId_ViceLeader) {
                // The promote right lets a player raise members, but taking the title away also
                // needs the leader's own title.
                if (myTitle != g_Family_PrivilegeId_Leader) return refuse("干部不能取消干部");
                out.question = "是否取消" + member->name + "的干部头衔";
                out.sendTitle = g_Family_PrivilegeId_Common;
                return out;
            }
            // A leader, or a title not known here, can be neither promoted nor demoted.
            return refuse(kNoRight);
        case Action::Expel:
            if (!mine.expel) return refuse(kNoRight);
            if (!member) return refuse(kNoMember);
            out.question = "是否将" + member->name + "踢出组织";
            // sendTitle keeps its -1, as an expel sends no title.
            return out;
    }
    return out;
}

const char* titleDoneText(int sentTitle) {
    switch (sentTitle) {
        case g_Family_PrivilegeId_Leader: return "组织首领转让成功";
        case g_Family_PrivilegeId_ViceLeader: return "提升干部成功";
        default: return "取消干部成功";
    }
}

const char* quitQuestion(bool mayDismiss) { return mayDismiss ? "你确定解散组织吗？" : "你确定退出组织吗？"; }

std::string lastOnline(int isOnline, std::int64_t loginTime, double now) {
    if (isOnline == 1) return "在线";
    return tool::getRelativeTime(double(loginTime), now);
}

std::string countText(int count, const std::optional<int>& capacity) {
    std::string text = std::to_string(count);
    if (capacity) text += "/" + std::to_string(*capacity);
    return text;
}

Exp expOf(std::int64_t exp, std::int64_t levelValue) {
    // This also keeps the division below away from zero.
    if (levelValue <= 0) return {kFullExpText, 100};
    // Only the bar is limited, not the text: 50 of 200 gives "50/200" and 25, while 250 of 200
    // gives "250/200" and 100.
    float percent = std::clamp(float(double(exp) / double(levelValue) * 100), 0.0f, 100.0f);
    return {std::to_string(exp) + "/" + std::to_string(levelValue), percent};
}

std::optional<std::string> rewardFigure(const std::string& cell) {
    auto entries = tool::split(cell, "*");
    if (entries.empty()) return std::nullopt;
    // Only the first entry counts: "8|150*9|20" gives "+150".
    auto fields = tool::split(entries.front(), "|");
    if (fields.size() < 2) return std::nullopt;
    return "+" + fields[1];
}

std::optional<Entry> entryOf(const std::string& cell, int index) {
    auto entries = tool::split(cell, "*");
    // The index is 1-based: for "5|10*7|3", index 2 gives item 7 with count "3".
    if (index < 1 || index > int(entries.size())) return std::nullopt;
    auto fields = tool::split(entries[std::size_t(index - 1)], "|");
    // Digits only and at most 12 of them, so std::stoll below can neither fail to parse nor
    // overflow and throw. The count stays text and is not checked.
    if (fields.size() != 2 || fields[0].empty() ||
        !std::all_of(fields[0].begin(), fields[0].end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        fields[0].size() > 12)
        return std::nullopt;
    return Entry{std::stoll(fields[0]), fields[1]};
}

}  // namespace familyView
