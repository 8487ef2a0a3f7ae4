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
#include "game/ui/Bag/BagGridLayer.h"
#include "game/ui/Bag/BagLayer.h"
#include "game/ui/Bag/SellItemLayer.h"
#include "game/ui/Equip/EquipLayer.h"
#include "game/ui/Equip/EquipView.h"
#include "game/ui/kit/FitLabel.h"
#include "host/TextureCache.h"

namespace sdltest {
namespace {

// Fixture for the bag and equipment tests. It has the base class reset every manager, then sets a
// known character, level and coin count. The tests fill the bag or the hero list first and open
// the screen afterwards, so that the screen is built from that data; they then compare the drawn
// pixels with the widgets' rectangles.
class BagShot : public GameScreenShot {
protected:
    BagShot() : GameScreenShot(Reset::EveryManager) {}
    void SetUp() override {
        GameScreenShot::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        loadMainSceneSheets();
        // The equipment tests write their cookie under this same number as text, so the two must
        // be changed together.
        netmgr::getCurUserInfo().character_ID = 10001;
        player::setLevel(30);
        player::getPlayerData().virtual_coin = 50000;
        host::TextureCache::getInstance().reset();
    }
};

TEST_F(BagShot, TheBagDrawsItsGridPanelAndSellPopUp) {
    nlohmann::json rows = nlohmann::json::array();
    int pos = 1;
    // Values in braces are evaluated from left to right, so pos++ takes effect before 3 * pos is
    // worked out: the first row is 1, 1001, 6, the second 2, 1002, 9, and the fifteenth 15, 108,
    // 48.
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
    // A tile's tag is 10000 plus its item id, so item 1001 has tag 11001. Nothing has been tapped
    // yet: the selected id is the one the screen chose when it opened.
    expectDrawn(shot, host::ui::seekWidgetByTag(bag, 10000 + int(bag->selectedItemId())), "first tile");

    bag->sellItem();
    // The pop-up is looked up as a direct child of the current scene, not through the list of UI
    // layers as the bag is.
    auto pop = std::dynamic_pointer_cast<sellItemLayer>(smgr::getCurScene()->getChildByTag(g_common_ui_sellItem));
    ASSERT_TRUE(pop);
    pop->updateSellCount(1, 100);
    shot = shoot(3);
    ASSERT_TRUE(shot.ok());
    keep("SellPopUp");
    for (int tag : {sellItemLayer::kIconHolder, sellItemLayer::kName, sellItemLayer::kCountHolder, sellItemLayer::kPlus,
                    sellItemLayer::kMinus, sellItemLayer::kAll, sellItemLayer::kSell, sellItemLayer::kClose})
        expectDrawn(shot, host::ui::seekWidgetByTag(pop, tag), "pop-up widget");
    // Comes last so that it covers the images of both the bag and the pop-up.
    expectNothingMissing();
}

TEST_F(BagShot, NothingOfTheBagLiesUnderTheTopBar) {
    bagMgr::createNewBag(serverRows::itemRows(nlohmann::json::array({{1, 1001, 3}, {2, 1002, 5}}), "shot"));
    smgr::openScreen(g_common_ui_bag);
    auto bag = smgr::getUILayerByLayerId(g_common_ui_bag);
    ASSERT_TRUE(bag);
    expectClearOfTopBar(*bag);
}

// The bag holds at most 999999 of an item: that count stands inside its holder on the panel, clear
// of the captions beside it, and inside its tile's frame: between a shot of one item and one of
// 999999, nothing of the tile changes outside its frame.
TEST_F(BagShot, TheWidestHeldCountStaysInsideItsHolderAndItsTile) {
    // Shows a bag with a single item. The layer and the old bag are dropped first, so both shots
    // are built alike and differ just in the count; the item id must stay the same for that.
    auto shotHolding = [&](int count) {
        smgr::removeLayerByTag(g_common_ui_bag);
        bagMgr::reload();
        bagMgr::createNewBag(serverRows::itemRows(nlohmann::json::array({{1, 1001, count}}), "shot"));
        smgr::openScreen(g_common_ui_bag);
        return shoot(3);
    };
    Shot one = shotHolding(1);
    // The wide count is shot last, because the widgets found below belong to the layer still open,
    // and their rectangles must fit this shot.
    Shot most = shotHolding(999999);
    ASSERT_TRUE(one.ok() && most.ok());
    auto bag = std::dynamic_pointer_cast<bagLayer>(smgr::getUILayerByLayerId(g_common_ui_bag));
    ASSERT_TRUE(bag);
    auto holder = host::ui::seekWidgetByTag(bag, bagLayer::kCountHolder);
    auto panel = host::ui::seekWidgetByTag(bag, bagLayer::kPanel);
    auto tile = std::dynamic_pointer_cast<bagGrid>(host::ui::seekWidgetByTag(bag, 10000 + 1001));
    ASSERT_TRUE(holder && panel && tile && tile->countLabel());
    // Counts the pixels that changed in area but not in hole, by taking the changes in their
    // overlap from the changes in the whole area. With 34 changes in the tile and 30 inside its
    // frame, 4 lie on the frame. Without an overlap nothing is taken off.
    auto changedOutside = [&](SDL_Rect area, SDL_Rect hole) {
        SDL_Rect inside{};
        int within = SDL_IntersectRect(&area, &hole, &inside) ? most.countChangedFrom(one, inside) : 0;
        return most.countChangedFrom(one, area) - within;
    };
    SDL_Rect holderRect = windowRect(*holder), tileRect = windowRect(*tile);
    EXPECT_GT(most.countChangedFrom(one, holderRect), 20) << "the count's digits are drawn";
    auto held = holder->getChildByTag(bagLayer::kCountLabel);
    ASSERT_TRUE(held);
    SDL_Rect heldRect = windowRect(*held), within{};
    // If the holder cuts off part of the label, the overlap is smaller than the label's own
    // rectangle and the comparison below fails.
    SDL_IntersectRect(&holderRect, &heldRect, &within);
    EXPECT_TRUE(SDL_RectEquals(&within, &heldRect)) << "the count runs out of its holder";
    // Six pixels on each side are taken as the tile's frame: a tile 100 wide leaves an inner part
    // 88 wide.
    SDL_Rect inner{tileRect.x + 6, tileRect.y + 6, tileRect.w - 12, tileRect.h - 12};
    EXPECT_EQ(changedOutside(tileRect, inner), 0) << "the tile's count lies on its frame";
    SDL_Rect countRect = windowRect(*tile->countLabel()), shown{};
    // The pixel check above looks no further than the tile's own rectangle; comparing rectangles
    // also catches a label that reaches beyond the tile.
    SDL_IntersectRect(&inner, &countRect, &shown);
    EXPECT_TRUE(SDL_RectEquals(&shown, &countRect)) << "the tile's count stands inside the frame";
}

// The enhancement row says what a piece gives so far and what the next level adds ("下级+"), never an
// arrow from the total to the gain. A piece one level short of the account's highest (80) of a hero at
// its highest grade has the widest numbers: each stands in the row between its neighbours.
TEST_F(BagShot, TheEnhancementRowShowsTheTotalAndTheGainInsideTheRow) {
    tool::writeCookie("10001", equipLayer::kGuideCookie, 1);
    // Replaces the level 30 from SetUp, so that the hero's level 80 and the pieces' 79 fit the
    // account.
    player::setLevel(80);
    auto h = fellow::make(101);
    h->setLevel(80);
    h->setStarLevel(5);
    h->setEvoLevel(15, false);
    // Level 79 leaves one step below 80, so there is still a gain to show; a piece with no next
    // level would not give the widest pair of numbers.
    for (int slot = 1; slot <= 6; ++slot) h->addEquipmentWithPos(slot, 79, 1);
    player::addFellow(101, h);
    // The hero moves from the resting list to the normal formation. Both steps belong together,
    // otherwise the same id would stand in both lists.
    player::removeFellowIdFromRestFellowIdList(101);
    player::getBattleIdListByType(g_Formation_Type_Normal)->push_back(101);
    smgr::openScreen(g_common_ui_equip);
    auto screen = std::dynamic_pointer_cast<equipLayer>(smgr::getUILayerByLayerId(g_common_ui_equip));
    ASSERT_TRUE(screen);
    // Row 410 belongs to the enhancement view, so that view has to be chosen before the shot and
    // the search.
    screen->ResetViewByViewTag(equipLayer::kEnhanceTab);
    Shot shot = shoot(3);
    ASSERT_TRUE(shot.ok());
    auto row = host::ui::seekWidgetByTag(screen, 410);
    ASSERT_TRUE(row);
    auto total = row->getChildByTag(440), gain = row->getChildByTag(450), icon = row->getChildByTag(420);
    auto between = host::ui::seekWidgetByTag(row, 430);
    ASSERT_TRUE(total && gain && icon && between);
    auto piece = h->getEquipmentByPos(1);
    ASSERT_TRUE(piece);
    // The expected figures come from the same calculation the view uses, for the piece in slot 1,
    // so a change in the game's tables does not break the test. The screen must therefore show the
    // first hero's first slot without a tap.
    auto v = equipView::enhanceView(*h, *piece);
    ASSERT_TRUE(v);
    EXPECT_GT(v->gain, 0);
    EXPECT_EQ(kit::labelString(*total), std::to_string(v->total));
    EXPECT_EQ(kit::labelString(*gain), std::to_string(v->gain));
    EXPECT_EQ(kit::labelString(*between), "下级+");
    SDL_Rect rowRect = windowRect(*row), betweenRect = windowRect(*between), iconRect = windowRect(*icon);
    // The plain pointers stay valid because total and gain hold the labels through the loop. A
    // label must lie whole within the row and touch neither the caption nor the icon.
    for (auto* label : {total.get(), gain.get()}) {
        SDL_Rect r = windowRect(*label), in{};
        SDL_IntersectRect(&rowRect, &r, &in);
        EXPECT_TRUE(SDL_RectEquals(&in, &r)) << kit::labelString(*label) << " runs out of the row";
        EXPECT_FALSE(SDL_HasIntersection(&r, &betweenRect)) << kit::labelString(*label);
        EXPECT_FALSE(SDL_HasIntersection(&r, &iconRect)) << kit::labelString(*label);
        // The background colour is read four pixels from the row's right edge at half its height,
        // so no digit or ornament may reach that spot.
        EXPECT_GT(shot.countDiffering(r, shot.at(rowRect.x + rowRect.w - 4, rowRect.y + rowRect.h / 2), 40), 20)
            << "the digits are drawn";
    }
}

TEST_F(BagShot, TheEquipmentScreenDrawsItsThreeViews) {
    tool::writeCookie("10001", equipLayer::kGuideCookie, 1);
    bagMgr::createNewBag(serverRows::itemRows(
        nlohmann::json::array({{1, 2001, 3}, {2, 2002, 1}, {3, 2003, 2}, {4, 2004, 1}, {5, 2005, 1}}), "shot"));
    // The first entry names std::tuple and so fixes the type for the two after it. Heroes 101 and
    // 105 join the formation while 108 stays at rest, which gives the hero list both kinds.
    for (auto [id, level, inBattle] : {std::tuple{101, 26, true}, {105, 12, true}, {108, 20, false}}) {
        auto h = fellow::make(id);
        h->setLevel(level);
        h->setStarLevel(2);
        h->setEvoLevel(2, false);
        // The slots get levels 3, 6, 9 and so on up to 18, and slot 1 differs from the rest in its
        // last value too, so the six pieces do not look alike by chance.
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
    // Pairs a tab with the widgets its view must draw; a new view needs a row here to be tested.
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
        // A view's panel is tagged 160 above its tab: a tab tagged 41 would have panel 201. The
        // widgets are sought inside that panel, so one with the same tag in another view cannot
        // pass for them.
        auto panel = host::ui::seekWidgetByTag(screen, tab - 40 + 200);
        for (int tag : tags) expectDrawn(shot, host::ui::seekWidgetByTag(panel, tag), "view widget");
    }
    expectNothingMissing();
}

}  // namespace
}  // namespace sdltest
#endif
