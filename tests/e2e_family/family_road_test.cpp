// Families over loopback HTTP against the stand-in, with three characters and a level table that
// holds two members a family: the first founds a family, the second applies, is taken in, promoted,
// donates and claims the welfare, the third is refused past the member limit; a kick without the
// privilege and a second donation the same day are refused and change nothing; a new run of the
// stand-in serves the same family.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/ClientE2E.h"

#include "game/base/player.h"
#include "game/define/GlobalDefine.h"
#include "game/define/resultCodes.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class FamilyRoad : public ClientE2E {
protected:
    void SetUp() override {
        ClientE2E::SetUp();
        // The shipped tables with two members to a family at every level.
        fs::path from = fs::path(CLIENT_TEST_DIR) / ".." / "res" / "Scripts" / "data";
        fs::create_directories(tables);
        for (const auto& e : fs::directory_iterator(from)) fs::copy_file(e.path(), tables / e.path().filename());
        std::ifstream in(from / "DB_corps_level.json");
        json level = json::parse(in);
        for (auto& row : level["rows"]) row[3] = 2;
        std::ofstream(tables / "DB_corps_level.json", std::ios::trunc) << level.dump();
        startServices({"--tables", tables.string()});
    }
    // Runs the family request and waits for its result.
    int ask(const std::function<void(familyMgr::Done)>& send) {
        std::optional<int> result;
        send([&](int r) { result = r; });
        EXPECT_TRUE(runUntil([&] { return result.has_value(); }));
        runUntil([] { return !smgr::checkLayerExist(g_common_waiting); }, 5);
        return result.value_or(-99);
    }
    void enter(const std::string& account, bool create) {
        switchTo(account, create);
        ids[account] = netmgr::getCurUserInfo().character_ID;
    }
    // What a refusal must leave, as the client sees it after asking again.
    json view() {
        EXPECT_EQ(ask(familyMgr::requestGetFamilyInfo), 0);
        json members = json::array();
        for (int i = 1; i <= familyMgr::GetMemberCount(); ++i) {
            const auto* m = familyMgr::GetMemberInfoByIndex(i);
            members.push_back({m->nCId, m->nTitleId, m->nTotalContribute});
        }
        const auto* f = familyMgr::GetMyFamilyInfo();
        return {members,
                f->nExp,
                f->nContributeCount,
                f->nGetRewardCount,
                player::getMoney(),
                player::getCoin(),
                player::getVirtualItemCount(g_Virtual_Item_FamilyCoin)};
    }

    fs::path tables = dir / "tables";
    std::map<std::string, std::int64_t> ids;
};

TEST_F(FamilyRoad, FoundApplyTakeInPromoteDonateClaimAndTheLimitAllSurviveARestart) {
    using namespace familyMgr;
    enter("fam01", true);
    ASSERT_TRUE(control("diamonds", {{"character_id", character}, {"diamonds", 1000}})["ok"].get<bool>());
    player::processCharacterBaseInfo(await(player::requestCharacterBaseInfo));
    std::int64_t diamonds = player::getMoney();
    ASSERT_EQ(ask([](Done d) { requestCreateFamily(std::move(d), 101, "守夜人", g_Create_Family_Cost); }), 0);
    EXPECT_EQ(player::getMoney(), diamonds - 500) << "the server's total";
    ASSERT_EQ(ask(requestGetFamilyInfo), 0);
    ASSERT_EQ(GetMemberCount(), 1);
    EXPECT_EQ(GetMyFamilyInfo()->nTitleId, g_Family_PrivilegeId_Leader);
    std::int64_t familyId = GetMyFamilyInfo()->nId;

    for (const char* account : {"fam02", "fam03"}) {
        enter(account, true);
        EXPECT_EQ(ask(requestGetFamilyInfo), result::kNoFamily);
        EXPECT_EQ(GetMyFamilyInfo(), nullptr);
        ASSERT_EQ(ask(requestGetFamilyList), 0);
        ASSERT_EQ(GetFamilyListCount(), 1);
        EXPECT_EQ(GetFamilyInfoByIndex(1)->nConfigMember, 30) << "the client reads its own shipped table";
        ASSERT_EQ(ask([familyId](Done d) { requestApplyFamily(std::move(d), familyId); }), 0);
        EXPECT_EQ(GetFamilyInfoByIndex(1)->nHasApply, 1);
        EXPECT_EQ(getApplyFamilyCount(), 1);
    }

    // The leader takes the second in; the third finds the family full.
    enter("fam01", false);
    ASSERT_EQ(ask(requestGetFamilyInfo), 0);
    ASSERT_EQ(ask(requestGetFamilyApplierList), 0);
    ASSERT_EQ(GetApplyCount(), 2);
    ASSERT_EQ(ask([&](Done d) { requestAgreeOrRefuseApplier(std::move(d), ids["fam02"], true); }), 0);
    EXPECT_EQ(GetMemberCount(), 2);
    EXPECT_EQ(ask([&](Done d) { requestAgreeOrRefuseApplier(std::move(d), ids["fam03"], true); }), result::kFamilyFull);
    EXPECT_EQ(GetMemberCount(), 2);
    EXPECT_EQ(GetApplyCount(), 1) << "the refused decision leaves the applicant";
    ASSERT_EQ(ask([&](Done d) {
                  requestChangeFamilyMemberTitle(std::move(d), ids["fam02"], g_Family_PrivilegeId_ViceLeader);
              }),
              0);
    EXPECT_EQ(GetViceLeaderCount(), 1);

    // The second, a vice leader now: may not kick the leader; donates once, claims the welfare once.
    enter("fam02", false);
    json before = view();
    EXPECT_EQ(GetMyFamilyInfo()->nTitleId, g_Family_PrivilegeId_ViceLeader);
    EXPECT_EQ(ask([&](Done d) { requestKickOffFamilyMember(std::move(d), ids["fam01"]); }), result::kNoPermission);
    EXPECT_EQ(view(), before);
    diamonds = player::getMoney();
    ASSERT_EQ(ask([](Done d) { requestFamilyContribute(std::move(d), 2, 150); }), 0);
    EXPECT_EQ(player::getMoney(), diamonds - 150);
    EXPECT_EQ(player::getVirtualItemCount(g_Virtual_Item_FamilyCoin), 1500);
    EXPECT_EQ(GetMemberInfoById(ids["fam02"]).first->nTotalContribute, 1500);
    before = view();
    EXPECT_EQ(before[2], 1) << "donated today";
    EXPECT_EQ(ask([](Done d) { requestFamilyContribute(std::move(d), 2, 150); }), result::kDonatedToday);
    EXPECT_EQ(view(), before);
    std::int64_t strength = player::getStrength();
    ASSERT_EQ(ask(requestGetFamilyReward), 0);
    EXPECT_EQ(player::getMoney(), diamonds - 150 + 10) << "level 1's welfare";
    EXPECT_EQ(player::getStrength(), strength + 10);
    EXPECT_EQ(ask(requestGetFamilyReward), result::kWelfareUsedUp);

    // A new run of the stand-in: the family, its titles, the contribution and the day's counts are there.
    startServices({"--tables", tables.string()});
    gmgr::restartAccountManagers();
    netmgr::reset();
    enterListedCharacter("fam02");
    guideMgr::setIsNewRole(false);
    loadCharacter();
    json after = view();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], 1500) << "the family's experience";
    EXPECT_EQ(after[2], 1);
    EXPECT_EQ(after[3], 1);
    enter("fam03", false);
    EXPECT_EQ(ask(requestGetFamilyInfo), result::kNoFamily);
    ASSERT_EQ(ask(requestGetFamilyList), 0);
    EXPECT_EQ(GetFamilyInfoByIndex(1)->nHasApply, 1) << "still waiting";
}

}  // namespace
