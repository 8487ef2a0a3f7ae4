// The hero screens over loopback HTTP against the stand-in: a new character levels a hero by holding an
// experience book, evolves it, raises its star and a skill, and summons a hero from soul stones in the
// atlas; after each step the screen shows what the stand-in holds, and after a restart of both the same
// numbers show again.
#include <gtest/gtest.h>

#include "support/ScreensE2E.h"

#include "game/base/player.h"
#include "game/define/layerIds.h"
#include "game/mgr/attrManager.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/fateManager.h"
#include "game/mgr/game.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Dialog/CommonDialog.h"
#include "game/ui/Fellow/FellowAtlasGrid.h"
#include "game/ui/Fellow/FellowAtlasLayer.h"
#include "game/ui/Fellow/FellowLayer.h"
#include "host/Director.h"
#include "support/harness.h"

namespace {

using nlohmann::json;

class HeroScreensRoad : public ScreensE2E {
protected:
    std::shared_ptr<fellowLayer> openHero(std::int64_t careerId, int tab) {
        EXPECT_TRUE(settled());
        smgr::closeAllUILayer();
        runUntil([] { return false; }, 2);
        smgr::openScreen(g_common_ui_fellow, player::getFellowIndexByFellowId(careerId), tab);
        runUntil([] { return false; }, 2);
        EXPECT_TRUE(settled()) << "a background request's spinner would take the touches";
        return std::dynamic_pointer_cast<fellowLayer>(smgr::getUILayerByLayerId(g_common_ui_fellow));
    }
    std::string label(int tag) const { return testsupport::Harness::textOf(widget(g_common_ui_fellow, tag).get()); }
    std::string countOn(int tag) const {
        auto slot = widget(g_common_ui_fellow, tag);
        return slot ? testsupport::Harness::textOf(host::ui::seekWidgetByName(slot, "count").get()) : "<none>";
    }
    // What the hero screen shows of hero 102 on its header and detail tab.
    json shown() {
        auto screen = openHero(102, fellowLayer::kDetailTab);
        json out = {label(53), label(55), label(22)};
        for (int k = 0; k < 7; ++k) out.push_back(label(24 + k));
        return out;
    }
};

TEST_F(HeroScreensRoad, DevelopOnTheScreensAndFindTheSameNumbersAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(enterLevelled("screens01", 200));
    ASSERT_EQ(player::getLevel(), 11);
    auto hero = player::getFellowByFellowId(102);
    ASSERT_TRUE(hero);

    // Level-up: hold book 1 for 25 frames (three books), release; one request.
    openHero(102, fellowLayer::kLevelUpTab);
    touch(g_common_ui_fellow, fellowLayer::kExpSlotBase, true);
    runUntil([] { return false; }, 25, 1.0f / 60);
    touch(g_common_ui_fellow, fellowLayer::kExpSlotBase, false);
    ASSERT_TRUE(settled());
    json row = serverHero(102);
    EXPECT_EQ(row[2], hero->getExp());
    EXPECT_EQ(row[3], hero->level);
    EXPECT_EQ(hero->getExp(), 300);
    EXPECT_EQ(label(212), std::to_string(row[3].get<int>()));
    EXPECT_EQ(countOn(fellowLayer::kExpSlotBase), std::to_string(serverCount(1001)));
    EXPECT_EQ(serverCount(1001), 17);

    // Evolution to grade 2 with three evolution stones.
    openHero(102, fellowLayer::kEvolutionTab);
    tapOn(g_common_ui_fellow, fellowLayer::kEvolveButton);
    ASSERT_TRUE(settled());
    row = serverHero(102);
    EXPECT_EQ(row[4], 2);
    EXPECT_EQ(hero->evoLevel, 2);
    EXPECT_EQ(serverCount(1010), bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 1010)->getItemBaseInfo().itemCount);
    EXPECT_EQ(countOn(100), std::to_string(serverCount(1010)) + "/4") << "grade 3 wants four";
    smgr::removeLayerByTag(g_common_ui_starUp);

    // Star-up with 20 of the 30 soul stones.
    openHero(102, fellowLayer::kStarUpTab);
    tapOn(g_common_ui_fellow, fellowLayer::kStarUpButton);
    ASSERT_TRUE(settled());
    EXPECT_EQ(serverHero(102)[1], 2);
    EXPECT_EQ(hero->starLevel, 2);
    EXPECT_EQ(countOn(fellowLayer::kStoneSlot), std::to_string(serverCount(102)) + "/50");
    smgr::removeLayerByTag(g_common_ui_starUp);

    // A skill level: position 1 from 1 to 2 for 10 banknotes.
    openHero(102, fellowLayer::kSkillTab);
    tapOn(g_common_ui_fellow, fellowLayer::kSkillButtonBase);
    ASSERT_TRUE(settled());
    EXPECT_EQ(serverHero(102)[5][0], json::parse("[1,2]"));
    EXPECT_EQ(label(fellowLayer::kSkillLevelBase), "Lv2");
    EXPECT_EQ(player::getCoin(), serverCoin());

    // Summon hero 111 from its ten soul stones in the atlas.
    smgr::closeAllUILayer();
    smgr::openScreen(g_common_ui_fellowAtlas);
    runUntil([] { return false; }, 2);
    auto card =
        std::dynamic_pointer_cast<fellowAtlasGrid>(widget(g_common_ui_fellowAtlas, fellowAtlasGrid::kTagBase + 111));
    ASSERT_TRUE(card);
    ASSERT_EQ(card->type(), fellowView::AtlasCardState::Summonable);
    card->CallFellow();
    runUntil([] { return smgr::checkLayerExist(g_common_ui_dialog); });
    tapOn(g_common_ui_dialog, commonDialog::kConfirmTag);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(player::getFellowByFellowId(111));
    EXPECT_FALSE(serverHero(111).is_null());
    EXPECT_EQ(serverCount(111), 0);
    auto atlas = std::dynamic_pointer_cast<fellowAtlasLayer>(smgr::getUILayerByLayerId(g_common_ui_fellowAtlas));
    ASSERT_TRUE(atlas);
    const auto& owned = atlas->lists().owned;
    EXPECT_NE(std::find(owned.begin(), owned.end(), 111), owned.end());
    smgr::closeAllUILayer();
    smgr::removeLayerByTag(g_common_ui_addNewFellow);

    json before = shown();
    EXPECT_EQ(before[1], std::to_string(attrMgr::getFightValueByFellow(hero)));

    // Both programs start again on their data; the same numbers show.
    bootClient();
    startServices();
    enterListedCharacter("screens01");
    guideMgr::setIsNewRole(false);
    loadIntoTheHomeScene();
    EXPECT_EQ(shown(), before);
    EXPECT_TRUE(player::getFellowByFellowId(111));
}

}  // namespace
