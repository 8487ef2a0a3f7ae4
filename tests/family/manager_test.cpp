// The family manager: replies read at the boundary and applied to the target their request named, the
// member order, the privileges, what forgetting the family leaves, the entrance and the typed texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/define/requestCodes.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/shopManager.h"
#include "heroes/fixture.h"

namespace {

using nlohmann::json;
using Ids = std::vector<std::int64_t>;

constexpr std::int64_t kMe = 10001;  // the session's character

// [character id, name, level, head, contribution, title, online, last login]
json member(std::int64_t id, int title, int online = 0, std::int64_t login = 0, std::int64_t contribution = 0) {
    // Level 20 and head 101 are the same for everyone, so rows differ in the id and in the four
    // values that decide the order. The cells are read by position and must keep the order given
    // above.
    return {id, "成员" + std::to_string(id), 20, 101, contribution, title, online, login};
}

// A complete, well-formed reply. Tests that expect nothing to change compare with its defaults,
// level 2 and experience 300, and the malformed cases start from it and spoil one field.
json infoData(const json& members, int level = 2) {
    return {{"family_id", 9},          {"family_level", level}, {"family_exp", 300},
            {"family_name", "守夜人"}, {"icon_id", 101},        {"broadcast", "公告"},
            {"devote_times", 0},       {"reward_times", 0},     {"member_list", members}};
}

// The helpers are public because the table in the leaving test calls ask() through a FamilyManager
// reference, which protected access from a derived test class would not allow.
class FamilyManager : public HeroTest {
public:
    void SetUp() override {
        HeroTest::SetUp();
        // The family is kept in the manager and not in the fixture, so it has to be reset for each
        // test.
        familyMgr::init();
        withScene();
    }
    void TearDown() override {
        // Resets the manager before the base fixture is torn down, so no family is left for tests
        // of other fixtures.
        familyMgr::init();
        HeroTest::TearDown();
    }
    // Sends through the request and answers it; the callback's result, none when it never ran.
    std::optional<int> ask(const std::function<void(familyMgr::Done)>& send, const std::string& code,
                           const json& reply) {
        // Stays empty until the callback runs, which keeps "never called" apart from every code,
        // including 0 for success and -1 for an unreadable reply.
        std::optional<int> result;
        // The callback writes to a local by reference, so it must not run after ask() has
        // returned; the reply is therefore given right below.
        send([&](int r) { result = r; });
        // An EXPECT, because a fatal ASSERT cannot be used in a function that returns a value.
        // Without a waiting request the empty result goes back to the caller.
        EXPECT_TRUE(answer(code, reply)) << code;
        return result;
    }
    std::optional<int> info(const json& members, int level = 2) {
        return ask(familyMgr::requestGetFamilyInfo, g_C2G_REQ_GET_FAMILY_INFO,
                   {{"result", 0}, {"data", infoData(members, level)}});
    }
    // Members are counted from 1, and the ids come back in the order the manager keeps them.
    static Ids memberIds() {
        Ids ids;
        for (int i = 1; i <= familyMgr::GetMemberCount(); ++i) ids.push_back(familyMgr::GetMemberInfoByIndex(i)->nCId);
        return ids;
    }
    // Two of the three rows are marked as applied, so the applied count starts at 2. Family 32 is
    // the one not yet applied to.
    static json listRows() {
        // [family id, level, name, icon, members, applied]
        return json::array({{31, 3, "甲", 101, 5, 1}, {32, 1, "乙", 102, 30, 0}, {33, 2, "丙", 101, 7, 1}});
    }
};

TEST_F(FamilyManager, MembersComeInTitleOnlineLaterLoginAndContributionOrder) {
    struct Case {
        const char* what;
        json members;
        Ids order;
    };
    // Each case gives the later keys the opposite tendency, so that a wrong priority shows. In the
    // first, member 1 is online but has no title and comes last, behind the offline member 4 with
    // title 50. In the third, member 3 is online with the earliest login and no contribution and
    // still leads.
    const Case cases[] = {
        {"higher title first, then online",
         {member(1, 0, 1), member(2, 60, 0), member(3, 50, 1), member(4, 50, 0)},
         {2, 3, 4, 1}},
        {"offline of equal title: the later login first",
         {member(1, 0, 0, 100), member(2, 0, 0, 300), member(3, 0, 0, 200)},
         {2, 3, 1}},
        {"equal login: the larger contribution first",
         {member(1, 0, 0, 100, 5), member(2, 0, 0, 100, 50), member(3, 0, 1, 50, 0)},
         {3, 2, 1}},
        {"online outranks a later login", {member(1, 50, 0, 900), member(2, 50, 1, 10)}, {2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each reply replaces the whole member list, so the cases need no reset between them.
        ASSERT_EQ(info(c.members), 0);
        EXPECT_EQ(memberIds(), c.order);
    }
}

TEST_F(FamilyManager, PrivilegesFollowThePlayersTitleInThePrivilegeTable) {
    // Privileges 1..6: hand over, notice, applicants, expel, promote, dissolve; 0 and 7 name none.
    struct Case {
        int title;
        std::vector<bool> grants;  // privileges 0 to 7
    };
    // The position in the list is the privilege id. Title 50 gets 2, 3 and 4; title 60 gets 1 to
    // 6. Ids 0 and 7 are refused even for title 60, and a title without a row in the table grants
    // nothing.
    const Case cases[] = {
        {0, {false, false, false, false, false, false, false, false}},
        {50, {false, false, true, true, true, false, false, false}},
        {60, {false, true, true, true, true, true, true, false}},
        {99, {false, false, false, false, false, false, false, false}},  // a title without a row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The row with the session's own id supplies the player's title; the other member is there
        // so that the wrong row could be picked.
        ASSERT_EQ(info({member(kMe, c.title), member(2, 0)}), 0);
        EXPECT_EQ(familyMgr::GetMyFamilyInfo()->nTitleId, c.title);
        for (int id = 0; id <= 7; ++id) EXPECT_EQ(familyMgr::CheckPrivilegeById(id), c.grants[id]) << id;
    }
    // Rows that do not name the player: a plain member.
    ASSERT_EQ(info({member(2, 60), member(3, 50)}), 0);
    // The last case left the title at 99, so 0 proves that it is set afresh and not kept when the
    // player's row is missing.
    EXPECT_EQ(familyMgr::GetMyFamilyInfo()->nTitleId, 0);
    for (int id = 1; id <= 6; ++id) EXPECT_FALSE(familyMgr::CheckPrivilegeById(id)) << id;
}

TEST_F(FamilyManager, TheInformationReplyRebuildsTheSameRecordAndCountsTheViceLeadersAfresh) {
    // Before the first reply there is no record at all, and the level and the privileges must
    // still answer: 0 and false.
    EXPECT_EQ(familyMgr::GetMyFamilyInfo(), nullptr);
    EXPECT_EQ(familyMgr::GetMyFamilyLevel(), 0);
    EXPECT_FALSE(familyMgr::CheckPrivilegeById(g_FamilyPrivilege_expel_mambers)) << "no family";
    json members = {member(kMe, 60), member(2, 50), member(3, 50), member(4, 0)};
    ASSERT_EQ(info(members), 0);
    // Keeps the raw pointer across the second reply. Screens may do the same, so a refresh has to
    // fill this record in place and not allocate another.
    MyFamilyRecord* record = familyMgr::GetMyFamilyInfo();
    ASSERT_TRUE(record);
    ASSERT_EQ(info(members, 4), 0);
    EXPECT_EQ(familyMgr::GetMyFamilyInfo(), record) << "a screen holding the record sees the new reply";
    EXPECT_EQ(record->nLevel, 4);
    EXPECT_EQ(record->StrName, "守夜人");
    EXPECT_EQ(record->strNotice, "公告");
    // Two replies with the same two vice leaders have been read; a counter that was not reset
    // would stand at 4.
    EXPECT_EQ(familyMgr::GetViceLeaderCount(), 2);
    // The lookup gives the member together with its place counted from 1, which can be passed
    // straight to GetMemberInfoByIndex. For an unknown id the place is 0, which is never a valid
    // one.
    auto [found, at] = familyMgr::GetMemberInfoById(3);
    ASSERT_TRUE(found);
    EXPECT_EQ(familyMgr::GetMemberInfoByIndex(at), found);
    EXPECT_EQ(familyMgr::GetMemberInfoById(77).second, 0);
    // There are four members, so 5 lies just past the end and 0 just before the start; both give
    // null instead of reading outside the list.
    EXPECT_EQ(familyMgr::GetMemberInfoByIndex(5), nullptr);
    EXPECT_EQ(familyMgr::GetMemberInfoByIndex(0), nullptr);
}

TEST_F(FamilyManager, MalformedRepliesChangeNothingAndShortOrMistypedRowsAreSkipped) {
    // Sets the state that every malformed reply below must leave alone: two members, level 2,
    // experience 300, then three listed families, quit time 5 and a known purse.
    ASSERT_EQ(info({member(kMe, 60), member(2, 0)}), 0);
    ASSERT_EQ(ask(familyMgr::requestGetFamilyList, g_C2G_REQ_GET_FAMILY_LIST,
                  {{"result", 0}, {"exit_time", 5}, {"data_list", listRows()}}),
              0);
    player::setMoney(1000);
    player::setCoin(60000);
    struct Case {
        const char* what;
        std::function<void(familyMgr::Done)> send;
        const char* code;
        json reply;
    };
    using namespace familyMgr;
    // Each reply reports success but lacks a field or has one of the wrong type. Several also
    // carry good values that differ from the state, such as the donation's 150 family coins and
    // experience 1, so applying part of a reply before finding the fault would be noticed.
    const Case cases[] = {
        {"information without data", requestGetFamilyInfo, g_C2G_REQ_GET_FAMILY_INFO, {{"result", 0}}},
        {"information with a text level",
         requestGetFamilyInfo,
         g_C2G_REQ_GET_FAMILY_INFO,
         {{"result", 0},
          {"data",
           [] {
               // Starts from valid data and spoils the level alone. The member list is empty, so
               // if the members were stored before the level was read, the two known members would
               // vanish.
               json d = infoData(json::array());
               d["family_level"] = "two";
               return d;
           }()}}},
        {"members not a list",
         requestGetFamilyInfo,
         g_C2G_REQ_GET_FAMILY_INFO,
         {{"result", 0},
          {"data",
           [] {
               // The other way round: everything but the member list is in order, so a reader that
               // stops there must not have emptied the list already.
               json d = infoData(json::array());
               d["member_list"] = "none";
               return d;
           }()}}},
        {"list without its quit time",
         requestGetFamilyList,
         g_C2G_REQ_GET_FAMILY_LIST,
         {{"result", 0}, {"data_list", json::array()}}},
        {"donation without the money",
         [](Done d) { requestFamilyContribute(std::move(d), 1, 50000); },
         g_C2G_REQ_FAMILY_CONTRIBUTE,
         {{"result", 0},
          {"data", {{"coin_list", {{8, 150}}}, {"true_money", 1}, {"family_level", 2}, {"family_exp", 1}}}}},
        {"welfare with gains not a list",
         requestGetFamilyReward,
         g_C2G_REQ_GET_FAMILY_REWARD,
         {{"result", 0}, {"coin_list", 5}}},
        {"an accepted applicant without the member's fields",
         [](Done d) { requestAgreeOrRefuseApplier(std::move(d), 2, true); },
         g_C2G_REQ_AGREE_OR_REFUSE_APPLIER,
         {{"result", 0}}},
        {"a kick without the family's experience",
         [](Done d) { requestKickOffFamilyMember(std::move(d), 2); },
         g_C2G_REQ_KICKOFF_FAMILY_MEMBER,
         {{"result", 0}, {"data", {{"family_exp", json::array()}}}}},
    };
    // The state is not rebuilt between cases. Each case has to leave it whole for the next, and
    // damage would go on failing in the cases after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The callback still runs, with -1, so a waiting screen learns of the failure although the
        // server's result was 0.
        EXPECT_EQ(ask(c.send, c.code, c.reply), -1);
        EXPECT_EQ(memberIds(), (Ids{kMe, 2}));
        EXPECT_EQ(familyMgr::GetMyFamilyLevel(), 2);
        EXPECT_EQ(familyMgr::GetMyFamilyInfo()->nExp, 300);
        EXPECT_EQ(familyMgr::GetFamilyListCount(), 3);
        EXPECT_EQ(familyMgr::GetLastQuitTime(), 5);
        EXPECT_EQ(player::getMoney(), 1000);
        EXPECT_EQ(player::getCoin(), 60000);
        EXPECT_EQ(player::getVirtualItemCount(g_Virtual_Item_FamilyCoin), 0);
    }

    // Rows: a short one and a mistyped one are skipped and logged, the others kept in reply order.
    ASSERT_EQ(info({member(3, 0), {4, "短"}, member(kMe, 60), {5, "错", "lv", 1, 0, 0, 0, 0}}), 0);
    // The sort also applies to the rows that were kept: the reply had member 3 first, but the
    // player's title 60 goes ahead.
    EXPECT_EQ(memberIds(), (Ids{kMe, 3}));
    // Row numbers in the log count from 1 through the reply, skipped rows included. Row 2 has two
    // cells instead of eight, and row 4 has text where the level belongs.
    EXPECT_TRUE(logged("family members: row 2 skipped"));
    EXPECT_TRUE(logged("family members: row 4 skipped"));
    ASSERT_EQ(
        ask(familyMgr::requestGetFamilyList, g_C2G_REQ_GET_FAMILY_LIST,
            {{"result", 0}, {"exit_time", 7}, {"data_list", {{41, 1, "丁", 101, 2, 1}, {42, 1, "戊", 101, 2, 2}}}}),
        0);
    EXPECT_EQ(familyMgr::GetFamilyListCount(), 1) << "an applied cell of 2 does not fit";
    // The row says that the family has 2 members and names no limit, so the 30 is not read from
    // the reply.
    EXPECT_EQ(familyMgr::GetFamilyInfoByIndex(1)->nConfigMember, 30);
}

TEST_F(FamilyManager, ApplicationsMarkTheFamilyInTheListAndTheSearchAndKeepTheAppliedCount) {
    ASSERT_EQ(ask(familyMgr::requestGetFamilyList, g_C2G_REQ_GET_FAMILY_LIST,
                  {{"result", 0}, {"exit_time", 0}, {"data_list", listRows()}}),
              0);
    EXPECT_EQ(familyMgr::getApplyFamilyCount(), 2);
    // Search results are kept apart from the family list, so family 32 is now held twice, second
    // in the list and first in the search.
    ASSERT_EQ(ask([](familyMgr::Done d) { familyMgr::requestSearchFamily(std::move(d), 32); }, g_C2G_REQ_SEARCH_FAMILY,
                  {{"result", 0}, {"data_list", {{32, 1, "乙", 102, 30, 0}}}}),
              0);
    EXPECT_EQ(lastBody(g_C2G_REQ_SEARCH_FAMILY)["family_id"], 32) << "sent as a number";
    EXPECT_EQ(familyMgr::getApplyFamilyCount(), 2) << "a search leaves the count";

    ASSERT_EQ(ask([](familyMgr::Done d) { familyMgr::requestApplyFamily(std::move(d), 32); }, g_C2G_REQ_APPLY_FAMILY,
                  {{"result", 0}}),
              0);
    EXPECT_EQ(familyMgr::GetFamilyInfoByIndex(2)->nHasApply, 1);
    EXPECT_EQ(familyMgr::GetSearchFamilyInfoByIndex(1)->nHasApply, 1);
    // Both copies of family 32 were marked, yet the count rises by one, from 2 to 3: it counts
    // applications and not marked rows.
    EXPECT_EQ(familyMgr::getApplyFamilyCount(), 3);
    ASSERT_EQ(ask([](familyMgr::Done d) { familyMgr::requestCancelApplyFamily(std::move(d), 31); },
                  g_C2G_REQ_CANCEL_APPLY_FAMILY, {{"result", 0}}),
              0);
    // The cancelled family is found by the id in the request, since the reply carries nothing but
    // its result.
    EXPECT_EQ(familyMgr::GetFamilyInfoByIndex(1)->nHasApply, 0);
    EXPECT_EQ(familyMgr::getApplyFamilyCount(), 2);
    // A refusal changes nothing.
    EXPECT_EQ(ask([](familyMgr::Done d) { familyMgr::requestApplyFamily(std::move(d), 31); }, g_C2G_REQ_APPLY_FAMILY,
                  {{"result", 501}}),
              501);
    // Family 31 was cancelled just before, so its mark is 0 and would turn to 1 if the refusal
    // were taken for an acceptance.
    EXPECT_EQ(familyMgr::GetFamilyInfoByIndex(1)->nHasApply, 0);
    EXPECT_TRUE(toastShows("申请组织上限"));
}

TEST_F(FamilyManager, DecisionsAndKicksTakeTheCharacterIdTheirRequestNamed) {
    // Member 2 is a vice leader, so the kick below has to lower that count. Member 3 is online
    // without a title, which lets the new member's place show whether the list was sorted again.
    ASSERT_EQ(info({member(kMe, 60), member(2, 50, 1), member(3, 0, 1)}), 0);
    // Applicant rows are shorter than member rows: id, name, level and head.
    json appliers = {{7, "申请甲", 12, 101}, {8, "申请乙", 15, 102}};
    ASSERT_EQ(ask(familyMgr::requestGetFamilyApplierList, g_C2G_REQ_GET_FAMILY_APPLIER_LIST,
                  {{"result", 0}, {"data", {{"member_list", appliers}}}}),
              0);
    ASSERT_EQ(familyMgr::GetApplyCount(), 2);

    // Refused: the applicant goes, the members stay.
    ASSERT_EQ(ask([](familyMgr::Done d) { familyMgr::requestAgreeOrRefuseApplier(std::move(d), 7, false); },
                  g_C2G_REQ_AGREE_OR_REFUSE_APPLIER, {{"result", 0}}),
              0);
    // The decision goes out as a number, 0 for a refusal.
    EXPECT_EQ(lastBody(g_C2G_REQ_AGREE_OR_REFUSE_APPLIER)["agree_flag"], 0);
    EXPECT_EQ(familyMgr::GetApplyCount(), 1);
    EXPECT_EQ(memberIds(), (Ids{kMe, 2, 3}));
    // Accepted: appended last, unsorted, with the reply's fields.
    ASSERT_EQ(ask([](familyMgr::Done d) { familyMgr::requestAgreeOrRefuseApplier(std::move(d), 8, true); },
                  g_C2G_REQ_AGREE_OR_REFUSE_APPLIER,
                  {{"result", 0},
                   {"data", {{"total_contribution", 4}, {"family_exp", 333}, {"is_online", 1}, {"login_time", 99}}}}),
              0);
    // By the usual order member 8, online with login time 99, would stand before member 3, whose
    // login time is 0. Staying last shows that accepting does not sort.
    EXPECT_EQ(memberIds(), (Ids{kMe, 2, 3, 8}));
    const auto* joined = familyMgr::GetMemberInfoByIndex(4);
    // The reply does not name the new member; the name and level are carried over from the
    // applicant's row, and the title starts at 0.
    EXPECT_EQ(joined->strName, "申请乙");
    EXPECT_EQ(joined->nLevel, 15);
    EXPECT_EQ(joined->nTitleId, 0);
    EXPECT_EQ(familyMgr::GetMyFamilyInfo()->nExp, 333);
    EXPECT_EQ(familyMgr::GetApplyCount(), 0);

    // The kick names member 2 by its id: the member after it stays.
    ASSERT_EQ(ask([](familyMgr::Done d) { familyMgr::requestKickOffFamilyMember(std::move(d), 2); },
                  g_C2G_REQ_KICKOFF_FAMILY_MEMBER, {{"result", 0}, {"data", {{"family_exp", 320}}}}),
              0);
    EXPECT_EQ(lastBody(g_C2G_REQ_KICKOFF_FAMILY_MEMBER)["member_id"], 2);
    EXPECT_EQ(memberIds(), (Ids{kMe, 3, 8}));
    EXPECT_EQ(familyMgr::GetViceLeaderCount(), 0) << "the kicked vice leader no longer counts";
    EXPECT_EQ(familyMgr::GetMyFamilyInfo()->nExp, 320);
    // The kick's reply gives experience but no level, so the level stays.
    EXPECT_EQ(familyMgr::GetMyFamilyLevel(), 2);
}

TEST_F(FamilyManager, TitleChangesAreWrittenAndAHandoverMakesThePlayerAMemberAndIsAnnounced) {
    ASSERT_EQ(info({member(kMe, 60), member(2, 0), member(3, 0)}), 0);
    int refreshed = 0;
    // The handler writes to a local variable, so it is taken off again at the end of the test. The
    // fixture serves as the key under which it is removed.
    eventmgr::registerEvent(g_Event_Refresh_MyFamily_Member, this, [&](const EventArgs&) { ++refreshed; });
    ASSERT_EQ(ask([](familyMgr::Done d) { familyMgr::requestChangeFamilyMemberTitle(std::move(d), 3, 50); },
                  g_C2G_REQ_CHANGE_FAMILY_MEMBER_TITLE, {{"result", 0}}),
              0);
    EXPECT_EQ(familyMgr::GetMemberInfoById(3).first->nTitleId, 50);
    EXPECT_EQ(familyMgr::GetViceLeaderCount(), 1);
    // An ordinary promotion is written to the member without the event; the count is checked here
    // so that the handover's event can be told apart.
    EXPECT_EQ(refreshed, 0);
    ASSERT_EQ(ask([](familyMgr::Done d) { familyMgr::requestChangeFamilyMemberTitle(std::move(d), 2, 60); },
                  g_C2G_REQ_CHANGE_FAMILY_MEMBER_TITLE, {{"result", 0}}),
              0);
    EXPECT_EQ(familyMgr::GetMemberInfoById(2).first->nTitleId, 60);
    // The request named member 2 alone. The old leader's step down to 0 is done by the client, in
    // the member row and in the player's own title, because privileges are read from the latter.
    EXPECT_EQ(familyMgr::GetMemberInfoById(kMe).first->nTitleId, 0);
    EXPECT_EQ(familyMgr::GetMyFamilyInfo()->nTitleId, 0);
    EXPECT_FALSE(familyMgr::CheckPrivilegeById(g_FamilyPrivilege_change_master));
    EXPECT_EQ(refreshed, 1);
    eventmgr::unregisterEvent(g_Event_Refresh_MyFamily_Member, this);
}

TEST_F(FamilyManager, LeavingReleaseAndAnAccountSwitchLeaveNoFamilyBehind) {
    struct Case {
        const char* what;
        std::function<void(FamilyManager&)> forget;
    };
    // Three ways to lose a family, each followed by the same checks. The cases get the fixture as
    // an argument because two of them have to send a request and answer it.
    const Case cases[] = {
        {"a successful leave",
         [](FamilyManager& t) {
             EXPECT_EQ(t.ask(familyMgr::requestExitFamily, g_C2G_REQ_EXIT_FAMILY, {{"result", 0}}), 0);
         }},
        {"a kick answered with 500",
         [](FamilyManager& t) {
             // A screen has to be open for this case, so that its closing can be seen.
             smgr::openScreen(g_common_ui_myFamily);
             EXPECT_EQ(t.ask([](familyMgr::Done d) { familyMgr::requestKickOffFamilyMember(std::move(d), 2); },
                             g_C2G_REQ_KICKOFF_FAMILY_MEMBER, {{"result", 500}}),
                       500);
             EXPECT_TRUE(toastShows("没有组织"));
             EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_myFamily)) << "every stacked screen closes";
         }},
        {"the account switch", [](FamilyManager&) { gmgr::restartAccountManagers(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts with a family again, at level 3 and with the player as leader, so the
        // checks below cannot pass on what the previous round left.
        ASSERT_EQ(info({member(kMe, 60), member(2, 0)}, 3), 0);
        ASSERT_TRUE(familyMgr::CheckPrivilegeById(g_FamilyPrivilege_dismiss));
        c.forget(*this);
        EXPECT_EQ(familyMgr::GetMyFamilyInfo(), nullptr);
        EXPECT_EQ(familyMgr::GetMyFamilyLevel(), 0);
        EXPECT_EQ(familyMgr::GetMemberCount(), 0);
        EXPECT_FALSE(familyMgr::CheckPrivilegeById(g_FamilyPrivilege_dismiss));
    }
    // Forgetting the family clears the player's state and not the loaded configuration, which the
    // next family needs.
    EXPECT_EQ(g_Family_Max_Level, 10) << "the tables stay loaded";
}

TEST_F(FamilyManager, TheEntranceOpensTheFamilyTheListOrSaysThereIsNone) {
    // Begins with a known family, so that the null record further down shows the reply's effect
    // and not an untouched start.
    ASSERT_EQ(info({member(kMe, 0)}), 0);
    smgr::openScreen(g_common_ui_activity);
    familyMgr::OpenFamilyUI(true);
    // The same 500 that closes all screens after a kick is handled by the entrance itself: with
    // true it offers the family list and shows no toast.
    ASSERT_TRUE(answer(g_C2G_REQ_GET_FAMILY_INFO, {{"result", 500}}));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_familyList));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_activity)) << "no screen closes";
    EXPECT_FALSE(toastShows("没有组织"));
    EXPECT_EQ(familyMgr::GetMyFamilyInfo(), nullptr) << "the server says there is none";
    smgr::closeAllUILayer();

    // With false there is no list to fall back on, so the player is told in a toast. This comes
    // after the first case, which expects that toast to be absent.
    familyMgr::OpenFamilyUI(false);
    ASSERT_TRUE(answer(g_C2G_REQ_GET_FAMILY_INFO, {{"result", 500}}));
    EXPECT_TRUE(toastShows("没有组织"));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_familyList));

    familyMgr::OpenFamilyUI(true);
    ASSERT_TRUE(answer(g_C2G_REQ_GET_FAMILY_INFO, {{"result", 0}, {"data", infoData({member(kMe, 0)})}}));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_myFamily));
    smgr::closeAllUILayer();

    // The shop asks for the family information first as well, and opens when the reply brings a
    // family.
    familyMgr::OpenFamilyShop();
    ASSERT_TRUE(answer(g_C2G_REQ_GET_FAMILY_INFO, {{"result", 0}, {"data", infoData({member(kMe, 0)})}}));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_shop));
    EXPECT_EQ(shopMgr::getShopType(), g_ShopType_Family);
}

TEST_F(FamilyManager, DonationWelfareAndRenameApplyTheServersTotals) {
    // The player is the second row here and holds 40, while member 2 holds 10, so adding the
    // donation to the wrong member would show.
    ASSERT_EQ(info({member(2, 0, 0, 0, 10), member(kMe, 0, 1, 0, 40)}), 0);
    player::setMoney(900);
    // Mixes a gain with totals: the 150 of kind 8 is added to the family coins, while money and
    // true_money are new balances for coins and diamonds.
    json donated = {
        {"coin_list", {{8, 150}}}, {"money", 100}, {"true_money", 900}, {"family_level", 3}, {"family_exp", 50}};
    ASSERT_EQ(ask([](familyMgr::Done d) { familyMgr::requestFamilyContribute(std::move(d), 1, 50000); },
                  g_C2G_REQ_FAMILY_CONTRIBUTE, {{"result", 0}, {"data", donated}}),
              0);
    EXPECT_EQ(lastBody(g_C2G_REQ_FAMILY_CONTRIBUTE)["level"], 1);
    EXPECT_EQ(player::getVirtualItemCount(g_Virtual_Item_FamilyCoin), 150);
    // The 150 family coins earned also count as contribution: 40 + 150 = 190.
    EXPECT_EQ(familyMgr::GetMemberInfoById(kMe).first->nTotalContribute, 190);
    EXPECT_EQ(familyMgr::GetMemberInfoById(2).first->nTotalContribute, 10);
    EXPECT_EQ(player::getCoin(), 100);
    EXPECT_EQ(familyMgr::GetMyFamilyLevel(), 3);
    EXPECT_EQ(familyMgr::GetMyFamilyInfo()->nContributeCount, 1);

    std::vector<int> tips;
    eventmgr::registerEvent(g_Event_Refresh_FamilyTips, this,
                            [&](const EventArgs& a) { tips.push_back(eventArg<int>(a, 0)); });
    // One open reminder, so that taking the welfare has something to clear.
    mainLayerMgr::setTipsCountByType(g_MODULE_FAMILY_REWARD, 1);
    // Remembered first because the starting strength belongs to the fixture; the check below is on
    // the difference.
    std::int64_t strength = player::getStrength();
    ASSERT_EQ(ask(familyMgr::requestGetFamilyReward, g_C2G_REQ_GET_FAMILY_REWARD,
                  {{"result", 0}, {"coin_list", {{1, 30}, {3, 20}}}, {"item_list", json::array()}}),
              0);
    // Welfare amounts are gains and not balances: kind 1 adds 30 diamonds to 900, and kind 3 adds
    // 20 strength.
    EXPECT_EQ(player::getMoney(), 930);
    EXPECT_EQ(player::getStrength(), strength + 20);
    EXPECT_EQ(familyMgr::GetMyFamilyInfo()->nGetRewardCount, 1);
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MODULE_FAMILY_REWARD), 0);
    // Compares the whole list, so the event must come exactly once and name the welfare reminder.
    EXPECT_EQ(tips, std::vector<int>{g_MODULE_FAMILY_REWARD});
    eventmgr::unregisterEvent(g_Event_Refresh_FamilyTips, this);

    // The rename costs its diamonds: the server's total, or the price when the reply names none.
    ASSERT_EQ(ask([](familyMgr::Done d) { familyMgr::requestResetFamilyName(std::move(d), " 新名 ", 500); },
                  g_C2G_REQ_RESET_FAMILY_NAME, {{"result", 0}, {"data", {{"true_money", 430}}}}),
              0);
    // The name is trimmed before it is sent, and the trimmed form is what the record keeps after
    // the reply.
    EXPECT_EQ(lastBody(g_C2G_REQ_RESET_FAMILY_NAME)["family_name"], "新名");
    EXPECT_EQ(familyMgr::GetMyFamilyInfo()->StrName, "新名");
    EXPECT_EQ(player::getMoney(), 430);
    player::setMoney(600);
    ASSERT_EQ(ask([](familyMgr::Done d) { familyMgr::requestResetFamilyName(std::move(d), "又名", 500); },
                  g_C2G_REQ_RESET_FAMILY_NAME, {{"result", 0}}),
              0);
    // Without a total in the reply the price passed to the request is subtracted: 600 - 500 = 100.
    EXPECT_EQ(player::getMoney(), 100);
}

TEST_F(FamilyManager, TypedNamesNoticesAndIdsAreCheckedBeforeAnythingIsSent) {
    struct Case {
        std::string typed;
        std::optional<std::string> text;
    };
    // Each of these characters takes three bytes, so 32 of them are 96 bytes. Accepting them and
    // refusing 33 shows that the limit counts characters.
    std::string wide32, wide33;
    for (int i = 0; i < 32; ++i) wide32 += "组";
    wide33 = wide32 + "织";
    // Blanks at the ends are cut off, the full-width space included, and text with nothing left is
    // refused. A line break inside the text is refused and not removed, and so is a character
    // whose last byte is missing.
    const Case cases[] = {
        {"守夜人", "守夜人"},
        {"  守夜人\t", "守夜人"},
        {"\xE3\x80\x80守夜人\xE3\x80\x80", "守夜人"},  // full-width spaces
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"\xE3\x80\x80", std::nullopt},
        {wide32, wide32},  // 32 characters of three bytes each
        {wide33, std::nullopt},
        {"守\xE5\xA4", std::nullopt},  // a character cut short
        {"a\nb", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(familyMgr::familyText(c.typed), c.text) << c.typed;

    // The whole text must be digits: a sign, a letter or even a leading blank refuses it, so ids
    // are not trimmed as names are. The range runs from 1 to 2147483647, the largest signed 32-bit
    // number.
    const std::pair<const char*, std::optional<std::int64_t>> ids[] = {
        {"10001", 10001},      {"2147483647", 2147483647}, {"2147483648", std::nullopt}, {"0", std::nullopt},
        {"12a", std::nullopt}, {"-5", std::nullopt},       {" 12", std::nullopt},        {"", std::nullopt},
    };
    for (const auto& [typed, id] : ids) EXPECT_EQ(familyMgr::familyIdOf(typed), id) << typed;

    // Refused here, with the code's toast and nothing sent.
    struct Refusal {
        std::function<void(familyMgr::Done)> send;
        int code;
    };
    // Two codes tell a blank name (506) from one that is too long (507). The id is checked again
    // in the request itself, where 0 and 1LL << 31, one past the largest accepted id, both give
    // 504.
    const Refusal refusals[] = {
        {[](familyMgr::Done d) { familyMgr::requestCreateFamily(std::move(d), 101, "  ", 500); }, 506},
        {[wide33](familyMgr::Done d) { familyMgr::requestCreateFamily(std::move(d), 101, wide33, 500); }, 507},
        {[](familyMgr::Done d) { familyMgr::requestResetFamilyName(std::move(d), "", 500); }, 506},
        {[](familyMgr::Done d) { familyMgr::requestResetFamilyNotice(std::move(d), " \t "); }, 517},
        {[](familyMgr::Done d) { familyMgr::requestSearchFamily(std::move(d), 0); }, 504},
        {[](familyMgr::Done d) { familyMgr::requestSearchFamily(std::move(d), 1LL << 31); }, 504},
    };
    for (const auto& r : refusals) {
        std::optional<int> result;
        // No answer is given here, so the result checked next must come from the callback running
        // inside the call itself.
        r.send([&](int code) { result = code; });
        EXPECT_EQ(result, r.code);
        EXPECT_TRUE(toastShows(smgr::errorText(r.code)));
    }
    // Gives anything queued the chance to go out first; otherwise an empty list could just mean
    // that it had not been sent yet.
    pumpAll();
    EXPECT_TRUE(net.sent.empty());
}

}  // namespace
