// The family screens' rules: the checks of founding, applying, searching, renaming and donating in
// their order, the officer actions with their refusals, and the texts drawn from a clock or a family.
#include <gtest/gtest.h>

#include "game/define/familyDefine.h"
#include "game/ui/Family/FamilyView.h"

namespace {

using namespace familyView;

// The clock is fixed, so each elapsed time below is exact. A double holds this whole number of
// seconds without rounding, so casting it to std::int64_t loses nothing.
constexpr double kNow = 1'800'000'000;

// Rows that fail several checks at once prove the order: with 499 diamonds, no name and no emblem,
// only the diamonds are reported.
TEST(FamilyView, FoundingChecksCooldownThenDiamondsThenNameThenEmblem) {
    struct Case {
        const char* what;
        double now;
        // A lastQuit of 0 means no quit yet, but it gets no exemption from the cooldown: the
        // elapsed time is still now minus 0. A clock at 43200 is therefore refused and one at
        // 43201 passes.
        std::int64_t lastQuit, diamonds;
        const char* name;
        bool icon;
        Found expected;
    };
    // The cooldown ends only when more than 43200 seconds have passed. The row called a second
    // later quits at kNow - 43199 - 2, which is 43201 seconds ago, so it passes. The name of
    // blanks has a multi-byte blank, written as UTF-8 escapes, between two ASCII spaces, so
    // trimming ASCII spaces alone would leave a name behind.
    const Case cases[] = {
        {"no quit yet, the clock past twelve hours", 43201, 0, 500, "守夜人", true, Found::Send},
        {"no quit yet, the clock at twelve hours", 43200, 0, 500, "守夜人", true, Found::Cooldown},
        {"exactly twelve hours after the quit", kNow, std::int64_t(kNow) - 43200, 9999, "守夜人", true,
         Found::Cooldown},
        {"a second later", kNow, std::int64_t(kNow) - 43199 - 2, 9999, "守夜人", true, Found::Send},
        {"the cooldown before the diamonds", kNow, std::int64_t(kNow) - 10, 0, "", false, Found::Cooldown},
        {"499 diamonds, no name, no emblem", kNow, 0, 499, "", false, Found::NoDiamonds},
        {"500 diamonds, no name", kNow, 0, 500, "", false, Found::NoName},
        {"a name of blanks is no name", kNow, 0, 500, " \xE3\x80\x80 ", true, Found::NoName},
        {"a name, no emblem", kNow, 0, 500, "守夜人", false, Found::NoIcon},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(foundCheck(c.now, c.lastQuit, c.diamonds, c.name, c.icon), c.expected);
    }
}

// Both directions obey the cooldown, but the limit of three applications holds back only a new
// one. Were withdrawing limited as well, a player with three out could never free a slot.
TEST(FamilyView, ApplyingAndWithdrawingWaitForTheCooldownAndApplyingForAFreeSlot) {
    struct Case {
        const char* what;
        // The row that quit 43200 seconds before kNow is still refused, the same inclusive
        // boundary as in founding.
        std::int64_t lastQuit;
        int applied;
        bool withdraw;
        Apply expected;
    };
    const Case cases[] = {
        {"apply with a slot free", 0, 2, false, Apply::Apply},
        {"apply with three out", 0, 3, false, Apply::Limit},
        {"withdraw with three out", 0, 3, true, Apply::Withdraw},
        {"withdraw within the cooldown", std::int64_t(kNow) - 100, 1, true, Apply::Cooldown},
        {"apply within the cooldown", std::int64_t(kNow) - 43200, 0, false, Apply::Cooldown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(applyCheck(kNow, c.lastQuit, c.applied, c.withdraw), c.expected);
    }
}

// Blanks around the number are trimmed before it is judged, so " 123 " gives 123 while blanks
// alone count as nothing typed. A sign, a letter or a full-width digit makes the text no number.
TEST(FamilyView, ASearchNeedsDigitsThatNameAPossibleFamily) {
    struct Case {
        const char* typed;
        const char* toast;
        // The id is 0 in each refused row. Digits can still name no possible family: 0 is too low
        // and 99999999999 lies above 2147483647, the largest signed 32-bit value, which is itself
        // accepted.
        std::int64_t id;
    };
    const Case cases[] = {
        {"", kNoSearchIdText, 0},    {"   ", kNoSearchIdText, 0},
        {"abc", kNotNumberText, 0},  {"12a", kNotNumberText, 0},
        {"-5", kNotNumberText, 0},   {"１２", kNotNumberText, 0},
        {"0", kNoSuchFamilyText, 0}, {"99999999999", kNoSuchFamilyText, 0},
        {" 123 ", nullptr, 123},     {"2147483647", nullptr, 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto s = searchCheck(c.typed);
        // A null toast means the search may go ahead. Both sides turn null into an empty string,
        // so the id compared next is what confirms an accepted search.
        EXPECT_STREQ(s.toast ? s.toast : "", c.toast ? c.toast : "");
        EXPECT_EQ(s.id, c.id);
    }
}

// The prices are passed in or built into the checks, so the rows sit on each side of them: 499
// against 500 for a rename, 49999 against 50000 for banknotes, 149 against 150 for diamonds.
TEST(FamilyView, RenamingAndDonatingCheckTheirOrder) {
    EXPECT_EQ(renameCheck(499, ""), Rename::NoDiamonds) << "the diamonds before the name";
    EXPECT_EQ(renameCheck(500, " "), Rename::NoName);
    EXPECT_EQ(renameCheck(500, "新名"), Rename::Ask);
    EXPECT_EQ(renameQuestion(500), "是否花费500钻石修改组织名称");

    struct Case {
        const char* what;
        // The tier selects the currency that is compared with the price: tier 1 reads coin and
        // tier 2 reads diamonds. The short rows hold plenty of the other currency, so checking the
        // wrong one would let them through.
        int donated, tier;
        std::int64_t coin, diamonds, price;
        Donate expected;
    };
    const Case cases[] = {
        {"once a day, whatever the currencies", 1, 2, 0, 0, 150, Donate::OnceADay},
        {"banknotes one short", 0, 1, 49999, 99999, 50000, Donate::ShortOfCoin},
        {"banknotes exact", 0, 1, 50000, 0, 50000, Donate::Send},
        {"diamonds one short", 0, 2, 999999, 149, 150, Donate::ShortOfDiamonds},
        {"diamonds exact", 0, 2, 0, 150, 150, Donate::Send},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(donateCheck(c.donated, c.tier, c.coin, c.diamonds, c.price), c.expected);
    }
    EXPECT_TRUE(mayClaim(0));
    EXPECT_FALSE(mayClaim(1));
}

// A refusal fills the toast and leaves the question empty; an accepted action does the reverse.
// Each row compares both texts, so an outcome carrying the two together would fail.
TEST(FamilyView, OfficerActionsAskOrRefuseByPrivilegeTitleAndViceLeaderCount) {
    // The flags stand in the order handover, expel, change title. The vice with only the second
    // may expel but neither hand over nor promote; promotingVice adds the third to get past the
    // privilege check and reach the later refusal about demoting.
    const Privileges leader{true, true, true}, vice{false, true, false}, common{}, promotingVice{false, true, true};
    const std::optional<Member> plain = Member{"阿卡姆", g_Family_PrivilegeId_Common};
    const std::optional<Member> officer = Member{"阿卡姆", g_Family_PrivilegeId_ViceLeader};
    const std::optional<Member> head = Member{"阿卡姆", g_Family_PrivilegeId_Leader};
    struct Case {
        const char* what;
        Action action;
        Privileges mine;
        int myTitle;
        std::optional<Member> member;
        // The count of vice leaders matters only when promoting: with 3 of them a promotion is
        // refused, while a demotion at 3 still goes through because it lowers the number.
        int vices;
        const char* toast;
        const char* question;
        // The title id the request would carry: 60 for a handover, 50 for a promotion, 0 for a
        // demotion. Expelling sends no title and expects -1.
        int sent;
    };
    // The Title action reads its direction from the member's present title: a common member is
    // promoted, a vice leader demoted, and the leader refused even to someone holding every
    // privilege. A missing member is reported only after the privilege check has passed.
    const Case cases[] = {
        {"leader hands over", Action::Handover, leader, 60, plain, 0, "", "是否将组织首领转让给阿卡姆", 60},
        {"vice may not hand over", Action::Handover, vice, 50, plain, 0, "权限不足", "", -1},
        {"privilege before the member", Action::Handover, common, 0, std::nullopt, 0, "权限不足", "", -1},
        {"a member gone", Action::Expel, leader, 60, std::nullopt, 0, "组织成员不存在", "", -1},
        {"promote under the limit", Action::Title, leader, 60, plain, 2, "", "是否将阿卡姆提升为干部", 50},
        {"promote at the limit", Action::Title, leader, 60, plain, 3, "组织最多只能存在3名干部", "", -1},
        {"vice may not promote", Action::Title, vice, 50, plain, 0, "权限不足", "", -1},
        {"leader demotes", Action::Title, leader, 60, officer, 3, "", "是否取消阿卡姆的干部头衔", 0},
        {"a vice who may promote still may not demote", Action::Title, promotingVice, 50, officer, 1,
         "干部不能取消干部", "", -1},
        {"the leader's title is no one's to change", Action::Title, leader, 60, head, 0, "权限不足", "", -1},
        {"vice expels", Action::Expel, vice, 50, officer, 0, "", "是否将阿卡姆踢出组织", -1},
        {"member may not expel", Action::Expel, common, 0, plain, 0, "权限不足", "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto out = decide(c.action, c.mine, c.myTitle, c.member, c.vices);
        EXPECT_EQ(out.toast, c.toast);
        EXPECT_EQ(out.question, c.question);
        // In refused rows the -1 is only a filler, so the title is compared only when there is no
        // toast.
        if (out.toast.empty()) {
            EXPECT_EQ(out.sendTitle, c.sent);
        }
    }
    // The success text is chosen by the title id that was sent, so these arguments match the sent
    // values of the table above.
    EXPECT_STREQ(titleDoneText(60), "组织首领转让成功");
    EXPECT_STREQ(titleDoneText(50), "提升干部成功");
    EXPECT_STREQ(titleDoneText(0), "取消干部成功");
    EXPECT_STREQ(quitQuestion(true), "你确定解散组织吗？");
    EXPECT_STREQ(quitQuestion(false), "你确定退出组织吗？");
}

// The largest whole unit wins and the remainder is dropped: 30 hours show as 1 day and 5400
// seconds as 1 hour. Days stop at 7, so 10 days read as 7, while one second under 7 days still
// reads as 6. The online flag overrides the elapsed time, and zero seconds give an empty text.
TEST(FamilyView, TextsOfTheLastLoginTheExperienceAndTheRewards) {
    struct Case {
        int online;
        double ago;
        const char* text;
    };
    const Case cases[] = {
        {1, 99999, "在线"},      {0, 30 * 3600, "1天前"},       {0, 10 * 86400, "7天前"}, {0, 7 * 86400 - 1, "6天前"},
        {0, 90 * 60, "1小时前"}, {0, 59 * 60 + 59, "59分钟前"}, {0, 42, "42秒前"},        {0, 0, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lastOnline(c.online, std::int64_t(kNow - c.ago), kNow), c.text);
    }
    // A needed amount of 0 means there is no further level, so the bar is full. Dividing by it
    // would have no meaningful result.
    EXPECT_EQ(expOf(0, 0).text, kFullExpText);
    EXPECT_EQ(expOf(0, 0).percent, 100);
    EXPECT_EQ(expOf(26100, 52200).text, "26100/52200");
    EXPECT_FLOAT_EQ(expOf(26100, 52200).percent, 50);
    EXPECT_EQ(expOf(99999, 52200).percent, 100) << "the bar stops full";
    EXPECT_EQ(countText(12, 30), "12/30");
    EXPECT_EQ(countText(12, std::nullopt), "12");

    // A reward string holds id|count entries joined by an asterisk. The figure is the count of the
    // first entry only, so "8|1500*1|5" gives +1500, and an entry without a count gives nothing.
    EXPECT_EQ(rewardFigure("8|150"), "+150");
    EXPECT_EQ(rewardFigure("8|1500*1|5"), "+1500");
    EXPECT_EQ(rewardFigure("8"), std::nullopt);
    EXPECT_EQ(rewardFigure(""), std::nullopt);
    // Positions count from 1, so 2 picks "3|10" and 3 is past the end. The id is parsed as a
    // number, which is why "x|10" yields nothing, while the count stays text.
    auto second = entryOf("1|10*3|10", 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->itemId, 3);
    EXPECT_EQ(second->count, "10");
    EXPECT_EQ(entryOf("1|10*3|10", 3), std::nullopt);
    EXPECT_EQ(entryOf("1|10|7", 1), std::nullopt) << "an entry of three fields";
    EXPECT_EQ(entryOf("x|10", 1), std::nullopt);
}

}  // namespace
