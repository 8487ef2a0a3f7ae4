// The detention house's screens in the desktop window: the map with enemies alive and beaten and a
// waiting chest, the room preview with its team, value and rewards, and the rules. SDL_TEST_SHOTS=DIR
// keeps the pictures.
#ifdef CLIENT_HAVE_SDL
#include <nlohmann/json.hpp>

#include "desktop_sdl/game_screen_fixture.h"
#include "game/base/player.h"
#include "game/define/layerIds.h"
#include "game/mgr/DetentionHouseManager.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/DetentionHouse/DetentionEnemy.h"
#include "game/ui/DetentionHouse/DetentionHouse.h"
#include "game/ui/DetentionHouse/DetentionRule.h"
#include "support/FakeNet.h"

namespace sdltest {
namespace {

using nlohmann::json;

// The tests hand the detention manager canned server replies as JSON strings, open a screen
// through the scene manager, run frames, and then count in the captured picture how much of each
// widget stands out from its surroundings. The manager's state is shared by the map and the
// preview, so SetUp fills it with the floors before a test opens anything. The preview needs a
// second reply for its enemy team, given once the screen is open. Widgets are found by tag.
class DetentionShot : public GameScreenShot {
protected:
    // The detention state is global and would otherwise carry over from the test before.
    void beforeEntering() override {
        detentionHouseMgr::reload();
        netmgr::getCurUserInfo().game_session = "s";
    }
    void SetUp() override {
        GameScreenShot::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the game is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        loadMainSceneSheets();
        player::setLevel(30);
        // Floor 1: two rooms won, the second's chest waiting; floor 2: one room won and opened.
        ASSERT_TRUE(detentionHouseMgr::processDetentionInfo(
            R"({"result":0,"data":{"times":0,"dead_list":[],"floor_list":[[1,2,1,[101]],[2,1,1,[102]]]}})"));
    }
};

TEST_F(DetentionShot, TheMapDrawsBothFloorsRoomsTheChestAndTheButtons) {
    smgr::openScreen(g_common_ui_detention);
    auto house = std::dynamic_pointer_cast<detentionHouseLayer>(smgr::getUILayerByLayerId(g_common_ui_detention));
    ASSERT_TRUE(house);
    // Thirty steps of 1/60 give the map half a second of game time before the picture.
    for (int i = 0; i < 30; ++i) host::Director::getInstance().mainLoop(1.0f / 60);
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    // With two rooms won on floor 1 and one on floor 2, these are the beaten rooms plus the next
    // one on each floor: 1-3 and 2-2.
    for (auto [floor, room] : {std::pair{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2}}) {
        SCOPED_TRACE(floor * 10 + room);
        auto* w = house->roomWidget(floor, room);
        ASSERT_TRUE(w);
        // The figure carries the same tag as the room widget that holds it, hence the lookup by
        // the widget's own tag.
        auto figure = w->getChildByTag(w->getTag());
        ASSERT_TRUE(figure);
        EXPECT_GT(standsOut(shot, *figure), 200);
    }
    // The reply's row [1,2,1,...] has two rooms won on floor 1 but one chest opened, so room 2 is
    // where a chest still waits.
    auto chest = house->roomWidget(1, 2)->getChildByTag(501);
    ASSERT_TRUE(chest);
    EXPECT_GT(standsOut(shot, *chest), 200);
    for (int tag : {detentionHouseLayer::kRulesTag, detentionHouseLayer::kShopTag, detentionHouseLayer::kResetTag,
                    detentionHouseLayer::kPlateTag}) {
        auto w = host::ui::seekWidgetByTag(house.get(), tag);
        ASSERT_TRUE(w) << tag;
        EXPECT_GT(standsOut(shot, *w), 20) << tag;
    }
}

TEST_F(DetentionShot, ThePreviewDrawsTheEnemyTeamItsValueTheRewardsAndTheChallenge) {
    smgr::openScreen(g_common_ui_detention);
    smgr::openScreen(g_common_ui_detention_enemy, 1, 3);
    host::Director::getInstance().mainLoop(1.0f / 60);
    // The team has six monsters, and 60025 is also in the dead list; the six tiles expected below
    // mean that a beaten monster keeps its tile.
    ASSERT_TRUE(detentionHouseMgr::processDetentionEnemyInfo(
        R"({"result":0,"data":{"is_robot":1,"fight_values":48213,"monster_list":[60025,61025,62025,63025,64025,60105],
            "dead_list":[60025],"partner_list":[],"career_list":[]}})"));
    auto preview =
        std::dynamic_pointer_cast<detentionEnemyLayer>(smgr::getUILayerByLayerId(g_common_ui_detention_enemy));
    ASSERT_TRUE(preview);
    // The reply went straight into the manager after the screen had opened, so the test asks for
    // the drawing itself.
    preview->drawEnemy();
    Shot shot = shoot(3);
    ASSERT_TRUE(shot.ok());
    auto* team = preview->panel(detentionEnemyLayer::kTeamPanelTag);
    ASSERT_EQ(team->getChildrenCount(), 6u);
    for (const auto& tile : team->getChildren()) EXPECT_GT(standsOut(shot, *tile), 200);
    auto* rewards = preview->panel(detentionEnemyLayer::kRewardPanelTag);
    ASSERT_EQ(rewards->getChildrenCount(), 2u);
    for (const auto& tile : rewards->getChildren()) EXPECT_GT(standsOut(shot, *tile), 200);
    auto cap = preview->panel(detentionEnemyLayer::kFightCapPanelTag)->getChildByTag(detentionEnemyLayer::kFightCapTag);
    ASSERT_TRUE(cap);
    EXPECT_GT(standsOut(shot, *cap), 20);
    auto challenge = host::ui::seekWidgetByTag(preview.get(), detentionEnemyLayer::kChallengeTag);
    ASSERT_TRUE(challenge);
    EXPECT_GT(standsOut(shot, *challenge), 20);
}

TEST_F(DetentionShot, TheRulesShowTheirTextAndCloseButton) {
    // The rules are opened on top of the map, as the preview is, so the map stays behind them in
    // the picture.
    smgr::openScreen(g_common_ui_detention);
    smgr::openScreen(g_common_ui_detention_rule);
    auto rules = smgr::getUILayerByLayerId(g_common_ui_detention_rule);
    ASSERT_TRUE(rules);
    Shot shot = shoot(3);
    ASSERT_TRUE(shot.ok());
    for (int tag : {detentionRuleLayer::kScrollTag, detentionRuleLayer::kCloseTag}) {
        auto w = host::ui::seekWidgetByTag(rules.get(), tag);
        ASSERT_TRUE(w) << tag;
        EXPECT_GT(standsOut(shot, *w), 20) << tag;
    }
}

}  // namespace
}  // namespace sdltest
#endif
