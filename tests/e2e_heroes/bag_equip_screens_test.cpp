// The bag and equipment screens over loopback HTTP against the stand-in: a new character sells part of
// a stack, uses an experience book from the bag, picks a piece, evolves it, enhances it once and
// automatically; after each step the screens show what the stand-in holds, and an enhancement the
// stand-in refuses for want of banknotes changes nothing on either side.
#include <gtest/gtest.h>

#include "support/ScreensE2E.h"

#include "game/base/player.h"
#include "game/define/layerIds.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/game.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Bag/BagLayer.h"
#include "game/ui/Bag/SellItemLayer.h"
#include "game/ui/Equip/EquipGridLayer.h"
#include "game/ui/Equip/EquipLayer.h"
#include "game/ui/Fellow/FellowLayer.h"
#include "host/Director.h"
#include "host/LabelBMFont.h"
#include "support/harness.h"

namespace {

using nlohmann::json;

class BagEquipRoad : public ScreensE2E {
protected:
    static std::string node(const host::NodePtr& parent, int tag) {
        auto l = parent ? std::dynamic_pointer_cast<host::LabelBMFont>(parent->getChildByTag(tag)) : nullptr;
        return l ? l->getString() : "<none>";
    }
    std::string bagPanelCount() const {
        return node(widget(g_common_ui_bag, bagLayer::kCountHolder), bagLayer::kCountLabel);
    }
    std::string slotLevel(int slot) const {
        return node(widget(g_common_ui_equip, equipLayer::kSlotTileBase + slot), g_equipGrid_itemCount_tag);
    }
};

TEST_F(BagEquipRoad, SellUseEvolveAndEnhanceShowWhatTheStandInHolds) {
    ASSERT_NO_FATAL_FAILURE(enterLevelled("bagequip01", 900));
    ASSERT_GE(player::getLevel(), 14) << "equipment evolution opens at 14";
    // The level-up celebration and any unlock pop-up are not under test here.
    runUntil([] { return false; }, 10);
    for (int popUp : {int(g_common_ui_levelUp), int(g_common_ui_unlockFunc)}) smgr::removeLayerByTag(popUp);
    ASSERT_EQ(player::getCoin(), serverCoin());

    // Sell three of the ten evolution stones.
    ASSERT_TRUE(settled()) << "a background request's spinner would take the touches";
    smgr::openScreen(g_common_ui_bag);
    runUntil([] { return false; }, 2);
    tapOn(g_common_ui_bag, g_bagGrid_touch_base_tag + 1010);
    ASSERT_EQ(bagPanelCount(), "10");
    tapOn(g_common_ui_bag, bagLayer::kSellButton);
    ASSERT_TRUE(widget(g_common_ui_sellItem, sellItemLayer::kSell));
    tapOn(g_common_ui_sellItem, sellItemLayer::kPlus);
    tapOn(g_common_ui_sellItem, sellItemLayer::kPlus);
    tapOn(g_common_ui_sellItem, sellItemLayer::kSell);
    ASSERT_TRUE(runUntil([] { return !holder(g_common_ui_sellItem); }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(serverCount(1010), 7);
    EXPECT_EQ(bagPanelCount(), std::to_string(serverCount(1010)));
    EXPECT_EQ(player::getCoin(), serverCoin());

    // Use an experience book: the hero screen's level-up tab opens over the bag; feed one book there.
    tapOn(g_common_ui_bag, g_bagGrid_touch_base_tag + 1001);
    tapOn(g_common_ui_bag, bagLayer::kUseButton);
    ASSERT_TRUE(runUntil([] { return smgr::checkLayerExist(g_common_ui_fellow); }));
    auto heroes = std::dynamic_pointer_cast<fellowLayer>(smgr::getUILayerByLayerId(g_common_ui_fellow));
    ASSERT_TRUE(heroes);
    EXPECT_EQ(heroes->currentTab(), fellowLayer::kLevelUpTab);
    std::int64_t books = serverCount(1001);
    tapOn(g_common_ui_fellow, fellowLayer::kExpSlotBase);
    ASSERT_TRUE(settled());
    EXPECT_EQ(serverCount(1001), books - 1);
    smgr::closeUILayerByLayerId(g_common_ui_fellow);
    ASSERT_TRUE(settled());
    EXPECT_EQ(bagPanelCount(), std::to_string(serverCount(1001))) << "the bag beneath heard the level-up";

    // The equipment screen: pick the weapon of the first hero and evolve it with 2001..2004.
    smgr::closeAllUILayer();
    ASSERT_TRUE(settled());
    smgr::openScreen(g_common_ui_equip);
    runUntil([] { return false; }, 2);
    auto screen = std::dynamic_pointer_cast<equipLayer>(smgr::getUILayerByLayerId(g_common_ui_equip));
    ASSERT_TRUE(screen);
    auto hero = screen->selectedHero();
    ASSERT_TRUE(hero);
    std::int64_t careerId = hero->fellowId;
    tapOn(g_common_ui_equip, equipLayer::kSlotTileBase + 2);
    tapOn(g_common_ui_equip, equipLayer::kSlotTileBase + 1);
    EXPECT_EQ(screen->selectEquipIndex(), 1);
    touch(g_common_ui_equip, equipLayer::kEvolutionTab, true);
    touch(g_common_ui_equip, equipLayer::kEvolutionTab, false);
    ASSERT_EQ(screen->leftViewIndex(), equipLayer::kEvolutionView);
    tapOn(g_common_ui_equip, equipLayer::kEvolveButton);
    ASSERT_TRUE(settled());
    json row = serverHero(careerId);
    EXPECT_EQ(row[6][0][2], 2);
    EXPECT_EQ(hero->getEquipmentByPos(1)->evoLevel, 2);
    EXPECT_EQ(node(widget(g_common_ui_equip, 500), 504), "2");
    EXPECT_EQ(serverCount(2001), 1);
    EXPECT_EQ(bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, 2001)->getItemBaseInfo().itemCount, 1);

    // Enhance it once.
    touch(g_common_ui_equip, equipLayer::kEnhanceTab, true);
    touch(g_common_ui_equip, equipLayer::kEnhanceTab, false);
    ASSERT_EQ(screen->leftViewIndex(), equipLayer::kEnhanceView);
    tapOn(g_common_ui_equip, equipLayer::kEnhanceButton);
    ASSERT_TRUE(settled());
    row = serverHero(careerId);
    EXPECT_EQ(row[6][0][1], 1);
    EXPECT_EQ(slotLevel(1), "+" + std::to_string(row[6][0][1].get<int>()));
    EXPECT_EQ(player::getCoin(), serverCoin());

    // The stand-in's banknotes run short behind the client's back: the refused step changes nothing.
    std::int64_t coin = player::getCoin();
    ASSERT_EQ(control("coin", {{"character_id", character}, {"money", 3}}).value("ok", false), true);
    tapOn(g_common_ui_equip, equipLayer::kEnhanceButton);
    ASSERT_TRUE(settled());
    EXPECT_EQ(serverHero(careerId)[6][0][1], 1);
    EXPECT_EQ(serverCoin(), 3);
    EXPECT_EQ(slotLevel(1), "+1");
    EXPECT_EQ(player::getCoin(), coin);
    EXPECT_EQ(hero->getEquipmentByPos(1)->enhanceLevel, 1);
    ASSERT_EQ(control("coin", {{"character_id", character}, {"money", coin}}).value("ok", false), true);

    // Enhance every slot as far as the stand-in allows.
    tapOn(g_common_ui_equip, equipLayer::kAutoEnhance);
    ASSERT_TRUE(settled());
    row = serverHero(careerId);
    for (const auto& piece : row[6]) {
        int slot = piece[0];
        SCOPED_TRACE(slot);
        EXPECT_EQ(piece[1], player::getLevel()) << "up to the account level";
        EXPECT_EQ(slotLevel(slot), "+" + std::to_string(piece[1].get<int>()));
        EXPECT_EQ(hero->getEquipmentByPos(slot)->enhanceLevel, piece[1]);
    }
    EXPECT_EQ(player::getCoin(), serverCoin());
    EXPECT_EQ(node(widget(g_common_ui_equip, 402), 404), "+" + std::to_string(player::getLevel()));
}

}  // namespace
