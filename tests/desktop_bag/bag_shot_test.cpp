// The bag screen, its sell pop-up and the equipment screen's three views in the desktop window: the
// grid, the panel and the pop-up draw their parts with their numbers, and not one image is missing.
#ifdef CLIENT_HAVE_SDL
#include "desktop_sdl/game_screen_fixture.h"
#include "game/base/player.h"
#include "game/common/cookie.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Bag/BagLayer.h"
#include "game/ui/Bag/SellItemLayer.h"
#include "game/ui/Equip/EquipLayer.h"
#include "host/TextureCache.h"

namespace sdltest {
namespace {

class BagShot : public GameScreenShot {
protected:
    BagShot() : GameScreenShot(Reset::EveryManager) {}
    void SetUp() override {
        GameScreenShot::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        loadMainSceneSheets();
        netmgr::getCurUserInfo().character_ID = 10001;
        player::setLevel(30);
        player::getPlayerData().virtual_coin = 50000;
        host::TextureCache::getInstance().reset();
    }
};

TEST_F(BagShot, TheBagDrawsItsGridPanelAndSellPopUp) {
    nlohmann::json rows = nlohmann::json::array();
    int pos = 1;
    for (int id : {1001, 1002, 1010, 1011, 2001, 2002, 2003, 2004, 5001, 5002, 101, 102, 103, 105, 108})
        rows.push_back({pos++, id, 3 * pos});
    bagMgr::createNewBag(serverRows::itemRows(rows, "shot"));
    smgr::openScreen(g_common_ui_bag);
    auto bag = std::dynamic_pointer_cast<bagLayer>(smgr::getUILayerByLayerId(g_common_ui_bag));
    ASSERT_TRUE(bag);
    Shot shot = shoot(3);
    ASSERT_TRUE(shot.ok());
    keep("BagScreen");
    for (int tag : {bagLayer::kList, bagLayer::kFrame, bagLayer::kName, bagLayer::kSellButton, bagLayer::kUseButton,
                    bagLayer::kTitle, 10, 11, 12, 13})
        expectDrawn(shot, host::ui::seekWidgetByTag(bag, tag), "bag widget");
    expectDrawn(shot, host::ui::seekWidgetByTag(bag, 10000 + int(bag->selectedItemId())), "first tile");

    bag->sellItem();
    auto pop = std::dynamic_pointer_cast<sellItemLayer>(smgr::getCurScene()->getChildByTag(g_common_ui_sellItem));
    ASSERT_TRUE(pop);
    pop->updateSellCount(1, 100);
    shot = shoot(3);
    ASSERT_TRUE(shot.ok());
    keep("SellPopUp");
    for (int tag : {sellItemLayer::kIconHolder, sellItemLayer::kName, sellItemLayer::kCountHolder, sellItemLayer::kPlus,
                    sellItemLayer::kMinus, sellItemLayer::kAll, sellItemLayer::kSell, sellItemLayer::kClose})
        expectDrawn(shot, host::ui::seekWidgetByTag(pop, tag), "pop-up widget");
    expectNothingMissing();
}

TEST_F(BagShot, TheEquipmentScreenDrawsItsThreeViews) {
    tool::writeCookie("10001", equipLayer::kGuideCookie, 1);
    bagMgr::createNewBag(serverRows::itemRows(
        nlohmann::json::array({{1, 2001, 3}, {2, 2002, 1}, {3, 2003, 2}, {4, 2004, 1}, {5, 2005, 1}}), "shot"));
    for (auto [id, level, inBattle] : {std::tuple{101, 26, true}, {105, 12, true}, {108, 20, false}}) {
        auto h = fellow::make(id);
        h->setLevel(level);
        h->setStarLevel(2);
        h->setEvoLevel(2, false);
        for (int slot = 1; slot <= 6; ++slot) h->addEquipmentWithPos(slot, slot * 3, slot == 1 ? 1 : 2);
        player::addFellow(id, h);
        if (inBattle) {
            player::removeFellowIdFromRestFellowIdList(id);
            player::getBattleIdListByType(g_Formation_Type_Normal)->push_back(id);
        }
    }
    smgr::openScreen(g_common_ui_equip);
    auto screen = std::dynamic_pointer_cast<equipLayer>(smgr::getUILayerByLayerId(g_common_ui_equip));
    ASSERT_TRUE(screen);
    const std::pair<int, std::vector<int>> views[] = {
        {equipLayer::kAttrTab, {301, 310, 311, 312}},
        {equipLayer::kEnhanceTab, {400, 410, equipLayer::kEnhanceButton}},
        {equipLayer::kEvolutionTab, {500, 560, 561, 562, 563, equipLayer::kEvolveButton}},
    };
    for (const auto& [tab, tags] : views) {
        SCOPED_TRACE(tab);
        screen->ResetViewByViewTag(tab);
        Shot shot = shoot(3);
        ASSERT_TRUE(shot.ok());
        keep("EquipScreen" + std::to_string(tab));
        for (int tag : {equipLayer::kHeroList, equipLayer::kSlots, equipLayer::kAutoEnhance, equipLayer::kHeroButton,
                        equipLayer::kEnhanceTab, equipLayer::kEvolutionTab, equipLayer::kAttrTab, 11, 16})
            expectDrawn(shot, host::ui::seekWidgetByTag(screen, tag), "frame");
        auto panel = host::ui::seekWidgetByTag(screen, tab - 40 + 200);
        for (int tag : tags) expectDrawn(shot, host::ui::seekWidgetByTag(panel, tag), "view widget");
    }
    expectNothingMissing();
}

}  // namespace
}  // namespace sdltest
#endif
