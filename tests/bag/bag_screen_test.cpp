// The bag screen and its sell pop-up: the pages and their grid, the selected item's panel, the use
// button's two roads, what a refresh redraws, the sale's count and its one request at a time, and the
// replies that arrive after their screen has gone.
#include <gtest/gtest.h>

#include "game/common/cookie.h"
#include "game/define/bagDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/ui/Bag/BagGridLayer.h"
#include "game/ui/Bag/BagLayer.h"
#include "game/ui/Bag/BagView.h"
#include "game/ui/Bag/SellItemLayer.h"
#include "game/ui/Fellow/FellowLayer.h"
#include "heroes/fixture.h"
#include "host/LabelBMFont.h"
#include "native/wire/transport.h"
#include "support/harness.h"

namespace {

using nlohmann::json;

// 1001 consumable (quality 1, is_use), 5001 gift (quality 2), 102 soul stone (quality 0), 1011 consumable
// (quality 2, not usable); the bag shows the higher qualities first.
const json kBag = json::array({{1, 1001, 5}, {2, 5001, 2}, {3, 102, 30}, {4, 1011, 3}});

class BagScreenTest : public HeroTest {
protected:
    // The base set-up runs first, so the values written here stand on top of its state. Later
    // balances are counted from the 1000: a gift paying 50 makes 1050, a sale credited with 123
    // makes 1123.
    void SetUp() override {
        HeroTest::SetUp();
        tool::writeCookie("10001", fellowLayer::kGuideCookie, 1);
        player::getPlayerData().virtual_coin = 1000;
    }
    std::shared_ptr<bagLayer> openBag() {
        smgr::openScreen(g_common_ui_bag);
        step(1);
        return layer<bagLayer>(g_common_ui_bag);
    }
    host::ui::WidgetPtr widget(int tag) const {
        auto l = smgr::getUILayerByLayerId(g_common_ui_bag);
        return l ? host::ui::seekWidgetByTag(l, tag) : nullptr;
    }
    // The pop-up hangs on the scene itself under its own tag, not among the bag's widgets, so it
    // is found apart from the bag. Null means it is closed, and several tests rely on that.
    std::shared_ptr<sellItemLayer> pop() const {
        return std::dynamic_pointer_cast<sellItemLayer>(scene()->getChildByTag(g_common_ui_sellItem));
    }
    host::ui::WidgetPtr popWidget(int tag) const {
        auto p = pop();
        return p ? host::ui::seekWidgetByTag(p, tag) : nullptr;
    }
    // The tap goes to the widget's place on the screen and not to its handler, so a layer standing
    // above can take it. The assertion leaves only this helper: after a null widget the test is
    // marked failed but its next lines still run.
    void tap(const host::ui::WidgetPtr& w) {
        ASSERT_TRUE(w);
        h.tapAt(w->getWorldCenter());
    }
    static std::string holderText(const host::ui::WidgetPtr& holder, int labelTag) {
        if (!holder) return "<none>";
        auto label = std::dynamic_pointer_cast<host::LabelBMFont>(holder->getChildByTag(labelTag));
        return label ? label->getString() : "<none>";
    }
    std::string panelCount() const { return holderText(widget(bagLayer::kCountHolder), bagLayer::kCountLabel); }
    // A tile's tag is the base tag plus its item id, so an item is addressed without knowing its
    // place in the grid.
    std::string tileCount(std::int64_t itemId) const {
        auto tile = std::dynamic_pointer_cast<bagGrid>(widget(g_bagGrid_touch_base_tag + int(itemId)));
        return tile && tile->countLabel() ? tile->countLabel()->getString() : "<none>";
    }
    // The item ids of the tiles that show, in grid order.
    std::vector<std::int64_t> tileIds() const {
        // Tiles that a page does not need may stay in the container hidden, so only visible
        // children count, and those tagged below the base are no tiles. The bag must be open, as
        // the list is used without a check.
        std::vector<std::pair<host::Vec2, std::int64_t>> found;
        auto list = widget(bagLayer::kList);
        for (const auto& c : std::dynamic_pointer_cast<host::ui::ScrollView>(list)->getInnerContainer()->getChildren())
            if (c->isVisible() && c->getTag() >= g_bagGrid_touch_base_tag)
                found.push_back({c->getPosition(), c->getTag() - g_bagGrid_touch_base_tag});
        // The order of the children need not be that of the grid, so it is rebuilt from positions.
        // The y axis points up: the larger y is the higher row, and within a row the smaller x
        // comes first.
        std::sort(found.begin(), found.end(), [](auto& a, auto& b) {
            return a.first.y != b.first.y ? a.first.y > b.first.y : a.first.x < b.first.x;
        });
        std::vector<std::int64_t> ids;
        ids.reserve(found.size());
        for (auto& f : found) ids.push_back(f.second);
        return ids;
    }
    // An item with no entry counts as 0, so a stack sold or used up entirely can be compared like
    // any other count.
    static std::int64_t bagCount(std::int64_t itemId) {
        auto e = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, itemId);
        return e ? e->getItemBaseInfo().itemCount : 0;
    }
    bool panelShown() const { return widget(bagLayer::kPanel) && widget(bagLayer::kPanel)->isVisible(); }
};

TEST_F(BagScreenTest, EachPageShowsItsItemsInTheBagsOrderAndSelectsTheFirst) {
    bagOf(kBag);
    auto bag = openBag();
    ASSERT_TRUE(bag);
    struct Case {
        int tab;
        std::vector<std::int64_t> ids;
    };
    // Tab tags run from 10 to 13 and the page index is the tag less 10. 5001 and 1011 share
    // quality 2, and the expected order fixes 5001 as the first of them.
    const Case cases[] = {
        {10, {5001, 1011, 1001, 102}},
        {11, {5001}},
        {12, {1011, 1001}},
        {13, {102}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        tap(widget(c.tab));
        EXPECT_EQ(bag->pageIndex(), c.tab - 10);
        EXPECT_EQ(tileIds(), c.ids);
        EXPECT_EQ(bag->selectedItemId(), c.ids.front());
        EXPECT_TRUE(panelShown());
        // Captions in pairs 20/21 .. 26/27: the page's second shows, the other pages' first.
        for (int caption = 20; caption <= 27; ++caption) {
            // Integer division pairs the captions: 24 and 25 both give 2, the page of tab 12. On
            // that page 25 shows and 24 is hidden, while 20 shows and 21 is hidden.
            bool ofPage = (caption - 20) / 2 == c.tab - 10;
            EXPECT_EQ(widget(caption)->isVisible(), (caption % 2 == 1) == ofPage) << caption;
        }
    }
    EXPECT_EQ(bag->tilesMade(), 4) << "the tiles of the first page serve every page";
}

TEST_F(BagScreenTest, TheGridStandsFourAcrossFromTheTop) {
    const host::Size tile{104, 104};
    // Columns stand 114 apart after a margin of 2, and rows 113 apart down from the inner height.
    // Index 9 is column 1 of row 2: x = 2 + 114 + 52 = 168 and y = 904 - 339 + 52 = 617.
    const struct {
        int index;
        float innerHeight;
        host::Vec2 centre;
    } cases[] = {
        {0, 476, {54, 476 - 113 + 52}},
        {3, 476, {2 + 3 * 114 + 52, 476 - 113 + 52}},
        {4, 476, {54, 476 - 226 + 52}},
        {9, 904, {2 + 114 + 52, 904 - 339 + 52}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        auto at = bagView::tileCentre(c.index, c.innerHeight, tile);
        EXPECT_FLOAT_EQ(at.x, c.centre.x);
        EXPECT_FLOAT_EQ(at.y, c.centre.y);
    }
    // Sixteen items make four rows, 4 * 113 = 452, which fits in 476. The seventeenth starts a
    // fifth row, 5 * 113 = 565, so the inner height grows and the list begins to bounce.
    EXPECT_EQ(bagView::listSize(16, 476).height, 476) << "four rows fit: the list keeps its height";
    EXPECT_FALSE(bagView::listSize(16, 476).bounce);
    EXPECT_EQ(bagView::listSize(17, 476).height, 565);
    EXPECT_TRUE(bagView::listSize(17, 476).bounce);
}

TEST_F(BagScreenTest, ThePanelShowsTheSelectedItemAndItsButtons) {
    bagOf(kBag);
    auto bag = openBag();
    // The order matters: the bag opens with 5001 selected and each tap picks another item than the
    // one before, while the use button alternates between shown and hidden. A panel that kept its
    // previous state would fail at every row.
    const struct {
        std::int64_t itemId;
        bool use;
        std::string count, price;
    } cases[] = {
        {1001, true, "5", "100"}, {1011, false, "3", "400"}, {5001, true, "2", "0"}, {102, false, "30", "999"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itemId);
        tap(widget(g_bagGrid_touch_base_tag + int(c.itemId)));
        EXPECT_EQ(bag->selectedItemId(), c.itemId);
        EXPECT_EQ(panelCount(), c.count);
        EXPECT_EQ(holderText(widget(bagLayer::kPriceHolder), bagLayer::kPriceLabel), c.price);
        EXPECT_EQ(widget(bagLayer::kUseButton)->isVisible(), c.use);
        EXPECT_FALSE(widget(bagLayer::kComposeButton)->isVisible());
        auto row = DB_item::getDataById(c.itemId);
        EXPECT_EQ(testsupport::Harness::textOf(widget(bagLayer::kName).get()), (*row)[DB_item::col::name].toText());
    }
}

TEST_F(BagScreenTest, AnEmptyBagOrPageHidesThePanelAndItsButtonsDoNothing) {
    bagOf(json::array({{1, 1001, 5}}));
    auto bag = openBag();
    tap(widget(11));
    EXPECT_FALSE(panelShown());
    // With nothing to select the id is 0, not the item of the page shown before.
    EXPECT_EQ(bag->selectedItemId(), 0);
    EXPECT_TRUE(tileIds().empty());
    tap(widget(12));
    EXPECT_TRUE(panelShown()) << "a page with items shows the panel again";
    EXPECT_EQ(bag->selectedItemId(), 1001);

    // The model outlives the screen, so it is reloaded and filled with an empty list before the
    // bag opens again.
    smgr::closeAllUILayer();
    bagMgr::reload();
    bagOf(json::array());
    bag = openBag();
    for (int tab = 10; tab <= 13; ++tab) {
        tap(widget(tab));
        EXPECT_FALSE(panelShown()) << tab;
    }
    // The hidden buttons cannot be tapped, so their actions are called directly. With no item
    // selected they must neither open the pop-up nor send anything: the count of sent requests
    // still equals the count of answered ones.
    bag->sellItem();
    bag->useItem(true);
    EXPECT_FALSE(pop());
    EXPECT_EQ(net.sent.size(), answered);
}

TEST_F(BagScreenTest, UsingAConsumableOpensTheHeroLevelUpTabAndAGiftOpensThroughTheServer) {
    own(hero(101, 1, 10, 1), true);
    bagOf(kBag);
    auto bag = openBag();
    tap(widget(g_bagGrid_touch_base_tag + 1001));
    tap(widget(bagLayer::kUseButton));
    auto heroes = layer<fellowLayer>(g_common_ui_fellow);
    ASSERT_TRUE(heroes) << "a consumable goes to the hero screen";
    EXPECT_EQ(heroes->currentTab(), fellowLayer::kLevelUpTab);
    // The consumable takes the local road: it opens the hero screen without sending the use
    // request that a gift needs.
    EXPECT_EQ(sentCount("210001"), 0);
    smgr::closeUILayerByLayerId(g_common_ui_fellow);
    step(1);

    tap(widget(g_bagGrid_touch_base_tag + 5001));
    tap(widget(bagLayer::kUseButton));
    // The position is the gift's slot in the bag, the first number of its row in kBag, and not its
    // place in the grid, where it stands first.
    EXPECT_EQ(testsupport::ownKeys(lastBody("210001")),
              json({{"session", "sess"}, {"character_id", 10001}, {"item_pos", 2}, {"item_id", 5001}, {"use_num", 1}}));
    ASSERT_TRUE(
        answer("210001", {{"result", 0}, {"data", {{"money_list", {{2, 50}}}, {"item_list", {{9, 1010, 4}}}}}}));
    // The entry {2, 50} credits 50 banknotes: 1000 + 50 = 1050.
    EXPECT_EQ(player::getCoin(), 1050);
    EXPECT_EQ(panelCount(), "1") << "one of the two opened";
    EXPECT_EQ(tileCount(5001), "1");
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_confirm_item_dialog));
    EXPECT_EQ(tileIds().size(), 4u) << "received items show when the page is next built";
    // The dialog of received items is taken away so that it cannot catch the next tap on the use
    // button.
    smgr::removeLayerByTag(g_common_ui_confirm_item_dialog);

    // This opens the second and last gift. The stack is now gone, so the page is built again, and
    // item 1010 from the first reply gets its tile only here.
    tap(widget(bagLayer::kUseButton));
    ASSERT_TRUE(
        answer("210001", {{"result", 0}, {"data", {{"money_list", json::array()}, {"item_list", json::array()}}}}));
    EXPECT_EQ(bagCount(5001), 0);
    EXPECT_EQ(tileIds(), (std::vector<std::int64_t>{1011, 1001, 102, 1010}))
        << "the last unit rebuilds the page; arrivals come last";
    EXPECT_EQ(bag->selectedItemId(), 1011);

    // Another item is selected first. 1011 was already selected, so without this tap the check
    // below would pass even if pressing the tab did nothing.
    tap(widget(g_bagGrid_touch_base_tag + 1001));
    tap(widget(10));
    EXPECT_EQ(bag->selectedItemId(), 1011) << "pressing the shown tab selects its first item again";
}

TEST_F(BagScreenTest, ARefusedGiftChangesNothingAndALateOneChangesOnlyTheModel) {
    bagOf(kBag);
    openBag();
    tap(widget(g_bagGrid_touch_base_tag + 5001));
    tap(widget(bagLayer::kUseButton));
    ASSERT_TRUE(answer("210001", {{"result", 146}}));
    EXPECT_EQ(bagCount(5001), 2);
    EXPECT_EQ(panelCount(), "2");

    // The request has to be out before the screen closes, so that its reply finds no bag layer.
    // The model must still take it: one of the two gifts goes and the coin rises by 5.
    tap(widget(bagLayer::kUseButton));
    pumpAll();
    smgr::closeAllUILayer();
    step(1);
    ASSERT_FALSE(smgr::checkLayerExist(g_common_ui_bag));
    ASSERT_TRUE(answer("210001", {{"result", 0}, {"data", {{"money_list", {{2, 5}}}, {"item_list", json::array()}}}}));
    EXPECT_EQ(bagCount(5001), 1) << "the server opened it: the unit leaves the bag";
    EXPECT_EQ(player::getCoin(), 1005);
}

TEST_F(BagScreenTest, SellCountStaysBetweenOneAndTheNumberHeld) {
    const struct {
        int op;
        // The last two rows start out of range. Reducing 4 with 2 held gives 3, which is cut to 2.
        // The maximum with none held would be 0 and is raised to 1, so the lower bound wins over
        // the upper.
        std::int64_t count, held, after;
    } cases[] = {
        {bagView::sell_Item_Reduce_Count, 1, 5, 1}, {bagView::sell_Item_Add_Count, 5, 5, 5},
        {bagView::sell_Item_Add_Count, 2, 5, 3},    {bagView::sell_Item_Max_Count, 1, 5, 5},
        {bagView::sell_Item_Add_Count, 1, 1, 1},    {bagView::sell_Item_Max_Count, 1, 1, 1},
        {bagView::sell_Item_Reduce_Count, 4, 2, 2}, {bagView::sell_Item_Max_Count, 3, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bagView::applyCount(c.op, c.count, c.held), c.after) << c.op << " " << c.count << "/" << c.held;
}

TEST_F(BagScreenTest, TheSellPopUpSendsOneSaleAtATimeAndTakesWhatItSent) {
    bagOf(kBag);
    openBag();
    tap(widget(g_bagGrid_touch_base_tag + 1001));
    tap(widget(bagLayer::kSellButton));
    ASSERT_TRUE(pop());
    EXPECT_EQ(holderText(popWidget(sellItemLayer::kHeldHolder), sellItemLayer::kHeldLabel), "5");
    EXPECT_EQ(holderText(popWidget(sellItemLayer::kCountHolder), sellItemLayer::kCountLabel), "1/5");
    // The count starts at 1, so two taps make 3, and at a unit price of 100 the total reads 300.
    tap(popWidget(sellItemLayer::kPlus));
    tap(popWidget(sellItemLayer::kPlus));
    EXPECT_EQ(holderText(popWidget(sellItemLayer::kCountHolder), sellItemLayer::kCountLabel), "3/5");
    EXPECT_EQ(holderText(popWidget(sellItemLayer::kTotalHolder), sellItemLayer::kTotalLabel), "300");

    tap(popWidget(sellItemLayer::kSell));
    tap(popWidget(sellItemLayer::kSell));
    EXPECT_EQ(sentCount("110004"), 1) << "the button is off while the sale is out";
    EXPECT_EQ(lastBody("110004")["item_num"], 3);
    EXPECT_EQ(lastBody("110004")["item_pos"], 1);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_waiting)) << "the spinner stands while the sale is out";
    // This tap falls while the spinner stands and must be lost. Had it been taken, the count would
    // read 5 after the refusal instead of 3.
    tap(popWidget(sellItemLayer::kAll));
    ASSERT_TRUE(answer("110004", {{"result", 201}}));
    ASSERT_TRUE(pop()) << "a refusal leaves the pop-up open";
    EXPECT_FALSE(smgr::checkLayerExist(g_common_waiting));
    EXPECT_EQ(bagCount(1001), 5);
    EXPECT_EQ(player::getCoin(), 1000);
    EXPECT_EQ(pop()->sellCount(), 3) << "the pop-up took no tap under the spinner";

    // All gives 5 and minus gives 4, which also shows that the buttons work again after the
    // refusal.
    tap(popWidget(sellItemLayer::kAll));
    tap(popWidget(sellItemLayer::kMinus));
    EXPECT_EQ(pop()->sellCount(), 4);
    tap(popWidget(sellItemLayer::kSell));
    EXPECT_EQ(lastBody("110004")["item_num"], 4);
    // The credit of 123 differs from the shown total of 4 * 100 = 400, so the coin check can tell
    // which of the two the pop-up added.
    ASSERT_TRUE(answer("110004", {{"result", 0}, {"get_money", 123}}));
    EXPECT_EQ(player::getCoin(), 1123) << "the server's credit, not the shown total";
    EXPECT_EQ(bagCount(1001), 1) << "the units this sale sent";
    EXPECT_FALSE(pop());
    EXPECT_TRUE(toastShows(bagView::kSoldToast));
    // The grid and the panel are read only after a step, which gives the bag time to redraw its
    // counts.
    step(1);
    EXPECT_EQ(panelCount(), "1");
    EXPECT_EQ(tileCount(1001), "1");
    EXPECT_EQ(tileIds().size(), 4u) << "part of a stack: only its counts change";
}

TEST_F(BagScreenTest, CountsStandCentredInTheirBoxesAndPricesFromTheLeft) {
    bagOf(kBag);
    openBag();
    tap(widget(g_bagGrid_touch_base_tag + 1001));
    tap(widget(bagLayer::kSellButton));
    ASSERT_TRUE(pop());
    struct Case {
        const char* what;
        host::ui::WidgetPtr holder;
        int label;
        float left;  // < 0: centred
    };
    const Case cases[] = {
        {"bag count", widget(bagLayer::kCountHolder), bagLayer::kCountLabel, -1},
        {"bag price", widget(bagLayer::kPriceHolder), bagLayer::kPriceLabel, 20},
        {"held", popWidget(sellItemLayer::kHeldHolder), sellItemLayer::kHeldLabel, -1},
        {"selling", popWidget(sellItemLayer::kCountHolder), sellItemLayer::kCountLabel, -1},
        {"unit price", popWidget(sellItemLayer::kUnitHolder), sellItemLayer::kUnitLabel, 25},
        {"total", popWidget(sellItemLayer::kTotalHolder), sellItemLayer::kTotalLabel, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.holder);
        auto label = c.holder->getChildByTag(c.label);
        ASSERT_TRUE(label);
        host::Rect box = label->getBoundingBox();
        // An empty label would have no width and could still pass the edge checks, so it must have
        // one first.
        ASSERT_GT(box.size.width, 0);
        // The label's box is in the coordinates of its holder, so half of the holder's width is
        // the middle to compare with, wherever the holder stands on the screen.
        if (c.left < 0)
            EXPECT_FLOAT_EQ(box.getMidX(), c.holder->getContentSize().width / 2);
        else
            EXPECT_FLOAT_EQ(box.getMinX(), c.left);
    }
}

TEST_F(BagScreenTest, SellingAWholeStackRebuildsThePageAndALateSaleStillCounts) {
    bagOf(kBag);
    auto bag = openBag();
    // The consumable page holds just 1011 and 1001, so the two whole sales below empty it one item
    // at a time.
    tap(widget(12));
    tap(widget(g_bagGrid_touch_base_tag + 1001));
    tap(widget(bagLayer::kSellButton));
    tap(popWidget(sellItemLayer::kAll));
    tap(popWidget(sellItemLayer::kSell));
    ASSERT_TRUE(answer("110004", {{"result", 0}, {"get_money", 500}}));
    step(1);
    EXPECT_EQ(tileIds(), (std::vector<std::int64_t>{1011}));
    EXPECT_EQ(bag->selectedItemId(), 1011);

    tap(widget(bagLayer::kSellButton));
    tap(popWidget(sellItemLayer::kAll));
    tap(popWidget(sellItemLayer::kSell));
    // The sale is sent before the pop-up closes, so the reply comes with its sender gone. It must
    // still credit the coin, 1000 + 500 + 1200 = 2700, and take all 3 units from the bag.
    pumpAll();
    pop()->close();
    ASSERT_TRUE(answer("110004", {{"result", 0}, {"get_money", 1200}}));
    EXPECT_EQ(player::getCoin(), 2700);
    EXPECT_EQ(bagCount(1011), 0);
    step(1);
    EXPECT_FALSE(panelShown()) << "the page has no item left";
    EXPECT_TRUE(tileIds().empty());
}

// A lost reply under the sale's spinner is held for the retry dialog, which sends the sale again under
// its request id. One that reaches the sale (its spinner already gone) says nothing of whether the
// server sold: the bag and the banknotes are read again.
TEST_F(BagScreenTest, ASaleWhoseLostReplyReachesItReadsTheBagAndTheBanknotesAgain) {
    bagOf(kBag);
    openBag();
    tap(widget(g_bagGrid_touch_base_tag + 1001));
    tap(widget(bagLayer::kSellButton));
    tap(popWidget(sellItemLayer::kAll));
    tap(popWidget(sellItemLayer::kSell));
    // The spinner is removed by hand to bring about the second case: the failure then goes to the
    // sale itself and no retry dialog appears.
    smgr::removeWaitingLayer();
    ASSERT_TRUE(answerText("110004", wire::transportFailure("timeout")));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_reconnect));
    EXPECT_EQ(bagCount(1001), 5) << "nothing is taken for sold";
    // The bag read back has no slot 1, which is how the test learns that the sale went through.
    // The sale makes both reads itself, and the coin is set to 1500 from the second one.
    ASSERT_TRUE(answer("110003", {{"result", 0}, {"item_list", {{2, 5001, 2}, {3, 102, 30}, {4, 1011, 3}}}}));
    ASSERT_TRUE(answer("110002", {{"result", 0}, {"data", {{"money", 1500}}}}));
    EXPECT_EQ(bagCount(1001), 0) << "the server had sold";
    EXPECT_EQ(player::getCoin(), 1500);
    step(1);
    EXPECT_EQ(tileIds(), (std::vector<std::int64_t>{5001, 1011, 102})) << "the grid shows the bag read";
}

TEST_F(BagScreenTest, TheTopBarsBackButtonStaysReachableOverTheBagAndTheHeroScreen) {
    own(hero(101, 1, 10, 1), true);
    bagOf(kBag);
    smgr::openScreen(g_common_ui_topmenu);
    step(1);
    openBag();
    smgr::openScreen(g_common_ui_fellow, 1, 35);
    step(1);
    // Each press closes one screen, the newest first: the hero screen goes and the bag under it
    // stays, then the second press closes the bag.
    ASSERT_TRUE(h.tap(topMenu::kBackButtonTag));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_fellow));
    ASSERT_TRUE(smgr::checkLayerExist(g_common_ui_bag));
    ASSERT_TRUE(h.tap(topMenu::kBackButtonTag));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_bag));
}

TEST_F(BagScreenTest, TheTutorialStepsTakeTheGiftPageAndUseItsItem) {
    bagOf(kBag);
    auto bag = openBag();
    // Each call acts on the current step and moves it on: 131 turns to the gift page and selects
    // its item, 132 uses that item and so sends one request, and 133 is left as it is.
    guideMgr::setCurGuideId(131);
    bag->guideCallback();
    EXPECT_EQ(bag->pageIndex(), 1);
    EXPECT_EQ(bag->selectedItemId(), 5001);
    EXPECT_EQ(guideMgr::getCurGuideId(), 132);
    bag->guideCallback();
    EXPECT_EQ(sentCount("210001"), 1);
    EXPECT_EQ(guideMgr::getCurGuideId(), 133);
    bag->guideCallback();
    EXPECT_EQ(guideMgr::getCurGuideId(), 133) << "other steps do nothing";
}

}  // namespace
