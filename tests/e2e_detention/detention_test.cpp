// The detention house over loopback HTTP against the stand-in: a level-30 character clears a room on
// each floor and opens their chests, loses a hero who then stays lost (the stand-in refuses to field
// him), finds it all again after a new run of the stand-in, resets and starts afresh, and finds the
// reset after another run.
#include <gtest/gtest.h>

#include "support/ClientE2E.h"

#include "game/base/player.h"
#include "game/common/cookie.h"
#include "game/common/toolText.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/DetentionHouseManager.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/ui/DetentionHouse/DetentionEnemy.h"
#include "game/ui/DetentionHouse/DetentionHouse.h"
#include "host/SkeletonAnimation.h"

namespace {

using detentionHouseMgr::getFloorListById;
using nlohmann::json;

class DetentionRoad : public ClientE2E {
protected:
    void loadInfo() {
        ASSERT_TRUE(detentionHouseMgr::processDetentionInfo(await(detentionHouseMgr::requestDetentionInfo)));
    }
    // The room preview's preparation and its enemy: the floor's formation with its kept battle list.
    std::vector<std::int64_t> prepare(int floor, int room) {
        detentionHouseMgr::setCurRoomInfo(floor, room);
        player::setFormationType(floor == 1 ? g_Formation_Type_DetentionF1 : g_Formation_Type_DetentionF2);
        player::initDetentionBattleIdList(floor, detentionHouseMgr::readFloorBattleList(floor));
        std::string reply =
            await([&](const netmgr::Callback& cb) { detentionHouseMgr::requestDetentionEnemyInfo(cb, floor, room); });
        EXPECT_TRUE(detentionHouseMgr::processDetentionEnemyInfo(reply)) << reply;
        return detentionHouseMgr::getEnemyMonsterIdTable().monsterIds;
    }
    static std::string ids(const std::vector<std::int64_t>& list) {
        return tool::idList2Str(std::vector<long long>(list.begin(), list.end()));
    }
    // A fight of the current room reported as the battle's end reports it; true when accepted.
    bool report(const std::vector<std::int64_t>& team, const std::vector<std::int64_t>& fallen,
                const std::vector<std::int64_t>& enemyFallen, bool won) {
        auto [floor, room] = detentionHouseMgr::getCurRoomInfo();
        player::initDetentionBattleIdList(floor, team);
        std::string reply = await([&, floor = floor, room = room](const netmgr::Callback& cb) {
            detentionHouseMgr::requestDetentionFightResultInfo(cb, floor, room, ids(team), ids(fallen),
                                                               ids(enemyFallen), won ? 1 : 0);
        });
        if (!detentionHouseMgr::processDetentionFightResultInfo(reply)) return false;
        detentionHouseMgr::fightResultProcess(fallen, enemyFallen, won);
        return true;
    }
    void openChest(int floor, int room) {
        std::string reply =
            await([&](const netmgr::Callback& cb) { detentionHouseMgr::requestDetentionGetReward(cb, floor, room); });
        ASSERT_TRUE(detentionHouseMgr::processDetentionGetReward(reply)) << reply;
        detentionHouseMgr::addFloorRewardCount(floor);
        smgr::removeLayerByTag(g_common_ui_confirm_item_dialog);
    }
    static bool isLive(const host::NodePtr& figure) {
        return std::dynamic_pointer_cast<host::SkeletonAnimation>(figure) != nullptr;
    }
    static json floors() {
        json out = json::array();
        for (int f : {1, 2}) {
            const auto* r = getFloorListById(f);
            out.push_back(r ? json{r->floor, r->roomId, r->rewardId, r->careerlist} : json());
        }
        return out;
    }
    void restartAll() {
        restartServicesAndEnter("vnjd01");
        loadCharacter();
        ASSERT_FALSE(detentionHouseMgr::isGetDetentionInfo());
        loadInfo();
    }
};

TEST_F(DetentionRoad, ClimbBothFloorsLoseAHeroResetAndFindItAllAfterRestarts) {
    createCharacter("vnjd01");
    guideMgr::setIsNewRole(false);
    // The house opens at level 30.
    loadCharacter();
    ASSERT_EQ(control("grant", {{"character_id", character}, {"char_exp", 3500}}).value("ok", false), true);
    loadCharacter();
    ASSERT_GE(player::getLevel(), 30);
    loadInfo();
    EXPECT_EQ(floors(), json::parse("[[1,0,0,[]],[2,0,0,[]]]"));
    EXPECT_EQ(detentionHouseMgr::getLeftClearTimes(), 1);

    // Floor 1, room 1: won by 102 and 105; its chest pays Skelvar fragments.
    auto robots = prepare(1, 1);
    ASSERT_EQ(robots.size(), 6u);
    EXPECT_GT(detentionHouseMgr::getSuggestFightCap(), 0);
    std::int64_t skelvar = player::getVirtualItemCount(g_Virtual_Item_Skelvar);
    ASSERT_TRUE(report({102, 105}, {}, robots, true));
    openChest(1, 1);
    EXPECT_EQ(player::getVirtualItemCount(g_Virtual_Item_Skelvar), skelvar + 100);

    // Floor 1, room 2: lost, 105 fell and two of the robots.
    robots = prepare(1, 2);
    EXPECT_EQ(player::getBattleIdListByType(g_Formation_Type_DetentionF1)->size(), 2u) << "the kept battle list";
    ASSERT_TRUE(report({102, 105}, {105}, {robots[0], robots[1]}, false));
    EXPECT_EQ(player::getFellowStatusInDetention(105), 0);
    EXPECT_EQ(tool::readCookie(character, "detentionBattleList1").value_or("?"), "102");
    // The room's robot keeps its fallen; the lost hero cannot fight again, on either floor.
    robots = prepare(1, 2);
    EXPECT_EQ(robots.size(), 4u);
    EXPECT_FALSE(report({102, 105}, {}, robots, true)) << "a fallen hero";
    EXPECT_EQ(getFloorListById(1)->roomId, 1);

    // Floor 2, room 1: won by 108, who has not fought on floor 1.
    robots = prepare(2, 1);
    ASSERT_TRUE(report({108}, {}, robots, true));
    openChest(2, 1);
    EXPECT_EQ(player::getFellowStatusInDetention(108), 2);
    json climbed = floors();
    EXPECT_EQ(climbed, json::parse("[[1,1,1,[102,105]],[2,1,1,[108]]]"));

    // A new run of the stand-in and a fresh model: the same floors, the same fallen.
    restartAll();
    EXPECT_EQ(floors(), climbed);
    EXPECT_EQ(detentionHouseMgr::getDetentionRecord().deadList, (std::vector<std::int64_t>{105}));
    EXPECT_EQ(player::getFellowStatusInDetention(105), 0);
    EXPECT_EQ(prepare(1, 2).size(), 4u) << "the robot's fallen too";
    EXPECT_EQ(*player::getBattleIdListByType(g_Formation_Type_DetentionF1), (IdList{102}));

    // The map as the player sees it: the rooms won beaten, their chests opened, the next rooms alive.
    ASSERT_TRUE(runUntil([this] { return has(g_main_ui_homeLayer) && !has(g_common_ui_loading); }));
    guideMgr::setCurGuideId(0);  // the house is reached here without the tutorial's road
    smgr::removeGuideLayer();
    smgr::openScreen(g_common_ui_detention);
    ASSERT_TRUE(runUntil([this] { return has(g_common_ui_detention); }));
    auto house = std::dynamic_pointer_cast<detentionHouseLayer>(smgr::getUILayerByLayerId(g_common_ui_detention));
    ASSERT_TRUE(house);
    ASSERT_EQ(house->figures().size(), 14u);
    EXPECT_FALSE(isLive(house->figures()[0])) << "floor 1, room 1";
    EXPECT_TRUE(isLive(house->figures()[1])) << "floor 1, room 2";
    EXPECT_FALSE(isLive(house->figures()[7])) << "floor 2, room 1";
    EXPECT_FALSE(house->roomWidget(1, 1)->getChildByTag(501)) << "its chest was opened";
    // The preview of floor 1's next room shows its whole robot, the two fallen too.
    ASSERT_TRUE(runUntil([this] { return !has(g_common_waiting); })) << "the top bar's requests";
    ASSERT_TRUE(h.tap(house->roomWidget(1, 2)));
    ASSERT_TRUE(runUntil([this] { return has(g_common_ui_detention_enemy); }));
    ASSERT_TRUE(runUntil([] {
        auto p = std::dynamic_pointer_cast<detentionEnemyLayer>(smgr::getUILayerByLayerId(g_common_ui_detention_enemy));
        return p && p->panel(detentionEnemyLayer::kTeamPanelTag)->getChildrenCount() == 6;
    }));
    smgr::closeCurUILayer();

    // The reset through its button: accepted, the map asked again shows a fresh run.
    ASSERT_TRUE(h.tap(host::ui::seekWidgetByTag(house.get(), detentionHouseLayer::kResetTag)));
    ASSERT_TRUE(runUntil([&] { return toastShows("重置成功"); }));
    EXPECT_TRUE(isLive(house->figures()[0]));
    EXPECT_EQ(tool::readCookie(character, "detentionBattleList1").value_or("?"), "");
    EXPECT_EQ(floors(), json::parse("[[1,0,0,[]],[2,0,0,[]]]"));
    EXPECT_EQ(detentionHouseMgr::getLeftClearTimes(), 0);
    EXPECT_EQ(player::getFellowStatusInDetention(105), 3);
    EXPECT_FALSE(
        detentionHouseMgr::processDetentionClearTimesInfo(await(detentionHouseMgr::requestDetentionClearTimesInfo)))
        << "one reset a day at VIP 0";
    EXPECT_EQ(prepare(1, 1).size(), 6u) << "the robots stand again";

    restartAll();
    EXPECT_EQ(floors(), json::parse("[[1,0,0,[]],[2,0,0,[]]]"));
    EXPECT_EQ(detentionHouseMgr::getDetentionRecord().times, 1);
}

}  // namespace
