// The equipment screen: the checks of enhancement, auto-enhancement and evolution in the order the
// player is told, what an accepted reply changes (and that a refusal changes nothing), the numbers of
// the three views, the dots, the tabs, the hero list, the replies after the screen has gone, the
// introduction and the tutorial hooks.
#include <gtest/gtest.h>

#include "fellow/fixture.h"
#include "game/define/eventIds.h"
#include "game/mgr/taskManager.h"
#include "game/ui/Equip/EquipGridLayer.h"
#include "game/ui/Equip/EquipLayer.h"
#include "game/ui/Equip/EquipView.h"
#include "host/LabelBMFont.h"

namespace {

using nlohmann::json;

// Fixture for the equipment screen. The helpers drive the real screen by widget tags, and answer()
// feeds it server replies, so a test can compare the hero, the purse and the drawn labels before
// and after a reply.
class EquipScreenTest : public FellowTest {
protected:
    void SetUp() override {
        FellowTest::SetUp();
        // Marks the introduction as already seen by character 10001. Without it the tutorial would
        // start when the screen opens and move its own steps during the tests. The introduction
        // test gets round this by switching to character 20002.
        tool::writeCookie("10001", equipLayer::kGuideCookie, 1);
    }
    // A battle-list hero with six pieces at the enhance levels and grades given, and known multipliers.
    FellowPtr armed(std::int64_t careerId, const std::array<int, 6>& enhance, const std::array<int, 6>& grade,
                    bool inBattle = true) {
        auto h = ownHero(careerId, 1, 30, 1, {{1, 1}}, inBattle);
        // Slots are numbered from 1 and the arrays from 0, hence the minus one. All six pieces are
        // put on, even at level 0, so a test that wants an empty slot has to remove the piece
        // afterwards.
        for (int slot = 1; slot <= 6; ++slot)
            h->addEquipmentWithPos(slot, enhance[std::size_t(slot - 1)], grade[std::size_t(slot - 1)]);
        // Replaces the hero's own multipliers so the expected numbers can be worked out by hand.
        // Attribute n sits at index n - 1: hit points (1) take 2.0, attack (2) takes 1.5 and
        // attribute 5 takes 2.5.
        h->attrPrmArr = {2.0, 1.5, 1.0, 1.0, 2.5, 1.0, 1.0};
        return h;
    }
    std::shared_ptr<equipLayer> openEquip() {
        smgr::openScreen(g_common_ui_equip);
        step(1);
        return layer<equipLayer>(g_common_ui_equip);
    }
    // Searches below one panel, because the views are separate panels (200 enhance, 201 evolution,
    // 202 attributes). A missing panel gives null, which node() then reports as text.
    host::ui::WidgetPtr in(int panel, int tag) const {
        auto p = widget(g_common_ui_equip, panel);
        return p ? host::ui::seekWidgetByTag(p, tag) : nullptr;
    }
    // The text of a bitmap label made under a widget.
    static std::string node(const host::ui::WidgetPtr& parent, int tag) {
        // The marker strings keep a missing widget from crashing the test, and the failed
        // comparison then tells whether the parent or the label was absent.
        if (!parent) return "<no parent>";
        auto l = std::dynamic_pointer_cast<host::LabelBMFont>(parent->getChildByTag(tag));
        return l ? l->getString() : "<none>";
    }
    // Reads what the slot's tile draws, not the model, so it proves that the tile was redrawn
    // after a reply.
    std::string slotLevel(int slot) const {
        auto tile = std::dynamic_pointer_cast<equipGrid>(widget(g_common_ui_equip, equipLayer::kSlotTileBase + slot));
        return tile ? node(tile, g_equipGrid_itemCount_tag) : "<no tile>";
    }
    void tapEquip(int tag) { tapWidget(tag, g_common_ui_equip); }
    // Has to return void, because a fatal ASSERT can only leave a void function. It leaves this
    // helper alone, so the calling test carries on after a missing widget.
    void tapIn(int panel, int tag) {
        auto w = in(panel, tag);
        ASSERT_TRUE(w) << tag;
        h.tapAt(w->getWorldCenter());
    }
    // Folds both outcomes of the check into one string, so a table row can expect either a toast
    // or "cost 70" in the same field.
    static std::string toastOf(const std::variant<std::string, equipView::EnhanceAsk>& v) {
        return std::holds_alternative<std::string>(v) ? std::get<std::string>(v)
                                                      : "cost " + std::to_string(std::get<1>(v).cost);
    }
};

constexpr std::array<int, 6> kGrade1{1, 1, 1, 1, 1, 1};

TEST_F(EquipScreenTest, EnhanceChecksComeInTheirOrder) {
    // Rows where two refusals apply at once fix the order. Level 80 at account level 80 is both
    // the top and the account limit, and the top toast wins; level 10 at account level 10 with no
    // coin gets the coin toast. The last row holds exactly 70 and passes, so the price is compared
    // inclusively.
    const struct {
        const char* what;
        int level, accountLevel;
        std::int64_t coin;
        bool piece;
        std::string outcome;
    } cases[] = {
        {"no piece in the slot", 0, 30, 100000, false, equipView::kNoEquipToast},
        {"at the top level", 80, 80, 100000, true, equipView::kEnhanceTopToast},
        {"poor and at the account level: coin first", 10, 10, 0, true, equipView::kNoCoinToast},
        {"at the account level", 10, 10, 100000, true, equipView::kTeamLevelToast},
        {"one below the account level", 9, 10, 100000, true, "cost 70"},
        {"exactly the cost", 9, 10, 70, true, "cost 70"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before the level, the coin and the hero are set, so that every case starts without
        // the hero 101 of the case before.
        player::release();
        player::setLevel(c.accountLevel);
        player::getPlayerData().virtual_coin = c.coin;
        auto h = armed(101, {c.level, 0, 0, 0, 0, 0}, kGrade1);
        // armed() fills every slot, so the empty-slot case is made by taking the piece off again.
        if (!c.piece) h->removeEquipmentWithPos(1);
        EXPECT_EQ(toastOf(equipView::checkEnhance(*h, 1)), c.outcome);
    }
}

TEST_F(EquipScreenTest, AutoEnhanceChecksTheAccountLevelBeforeTheCoin) {
    // The account level is 10 throughout. With 10 coins the first piece's step at level 10, priced
    // 86, is out of reach, yet the request goes because slot 2 at level 1 can be paid. With no
    // pieces there is nothing at the account level and nothing to pay for, so even 100000 coins
    // end in the coin toast.
    const struct {
        const char* what;
        std::array<int, 6> levels;
        int pieces;
        std::int64_t coin;
        std::string toast;  // empty: the request goes
    } cases[] = {
        {"every slot at the account level, rich", {10, 10, 10, 10, 10, 10}, 6, 100000, equipView::kTeamLevelToast},
        {"one below, no coin", {10, 10, 10, 10, 10, 3}, 6, 0, equipView::kNoCoinToast},
        {"the first piece at the account level, its next step paid", {10, 10, 10, 10, 10, 3}, 6, 86, ""},
        {"the first piece too dear, the next one cheap", {10, 1, 10, 10, 10, 10}, 6, 10, ""},
        {"no pieces", {0, 0, 0, 0, 0, 0}, 0, 100000, equipView::kNoCoinToast},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player::release();
        player::setLevel(10);
        player::getPlayerData().virtual_coin = c.coin;
        auto h = armed(101, c.levels, kGrade1);
        // Removes the slots after the first c.pieces. Six pieces leave the loop empty; zero pieces
        // strip all six slots.
        for (int slot = c.pieces + 1; slot <= 6; ++slot) h->removeEquipmentWithPos(slot);
        auto check = equipView::checkAutoEnhance(*h);
        // A check that lets the request go is reduced to the empty string, so what it carries is
        // not compared here.
        EXPECT_EQ(std::holds_alternative<std::string>(check) ? std::get<std::string>(check) : "", c.toast);
    }
}

// Runs one step twice, first refused and then accepted, so that the same starting numbers show
// what each reply may change.
TEST_F(EquipScreenTest, TheEnhanceViewShowsTheLevelsTotalsAndCostAndAStepChangesThemOnTheReply) {
    auto hero = armed(101, {9, 0, 0, 0, 0, 0}, kGrade1);
    player::getPlayerData().virtual_coin = 1000;
    auto screen = openEquip();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->leftViewIndex(), equipLayer::kAttrView);
    tapEquip(equipLayer::kEnhanceTab);
    ASSERT_EQ(screen->leftViewIndex(), equipLayer::kEnhanceView);
    // Slot 1 raises attack (multiplier 1.5) by 1037 thousandths a step: level 9 holds 45 steps.
    EXPECT_EQ(node(in(200, 402), 404), "+9");
    EXPECT_EQ(node(in(200, 402), 405), "+10");
    // Step n of a slot counts n times, so level 9 holds 1 + 2 + ... + 9 = 45 steps. 1037 x 45 /
    // 1000 x 1.5 = 69.9975, rounded up to 70.
    EXPECT_EQ(node(in(200, 410), 440), "70") << "ceil(1037 x 45 / 1000 x 1.5)";
    // The gain of the next step is rounded by itself: 15.555 becomes 16. Sums of rounded steps
    // need not match the rounded total, although 70 + 16 = 86 does here.
    EXPECT_EQ(node(in(200, 410), 450), "16") << "ceil(1037 x 10 / 1000 x 1.5)";
    // This is the price, a separate number that happens to equal the total at level 9. At level 3
    // the price is 20, as the late-reply test shows, while the total would be 10.
    EXPECT_EQ(node(in(200, 460), 464), "70");
    EXPECT_EQ(slotLevel(1), "+9");

    tapIn(200, equipLayer::kEnhanceButton);
    // Compares the whole body, so an added or missing field fails. The slot goes out as
    // equip_type, counted from 1, and the price goes with it as money.
    EXPECT_EQ(
        testsupport::ownKeys(lastBody("120007")),
        json({{"session", "sess"}, {"character_id", 10001}, {"career_id", 101}, {"equip_type", 1}, {"money", 70}}));
    EXPECT_TRUE(spinner());
    EXPECT_EQ(hero->getEquipmentByPos(1)->enhanceLevel, 9) << "nothing changes before the reply";
    // Any nonzero result is a refusal here: the level and the coins stay as they were and the
    // spinner goes away.
    ASSERT_TRUE(answer("120007", {{"result", 181}}));
    EXPECT_EQ(hero->getEquipmentByPos(1)->enhanceLevel, 9);
    EXPECT_EQ(player::getCoin(), 1000);
    EXPECT_FALSE(spinner());

    // The refusal left the model alone, so the second request starts from level 9 again at the
    // same price of 70.
    tapIn(200, equipLayer::kEnhanceButton);
    // The money_left of 1 is a decoy. If the single step took its balance from the reply, the
    // purse would hold 1 instead of 1000 - 70 = 930.
    ASSERT_TRUE(answer("120007", {{"result", 0}, {"data", {{"money_left", 1}}}}));
    EXPECT_EQ(hero->getEquipmentByPos(1)->enhanceLevel, 10);
    EXPECT_EQ(player::getCoin(), 930) << "exactly the cost sent; no other field is read";
    EXPECT_EQ(slotLevel(1), "+10");
    EXPECT_EQ(node(in(200, 402), 404), "+10");
    EXPECT_EQ(node(in(200, 410), 440), "86") << "ceil(1037 x 55 / 1000 x 1.5)";
    EXPECT_EQ(node(in(200, 460), 464), "86");
    EXPECT_FALSE(spinner());
}

TEST_F(EquipScreenTest, AutoEnhancementFloatsOneGainPerAttributeWithoutTheHerosMultiplier) {
    auto hero = armed(101, {2, 2, 0, 1, 5, 0}, kGrade1);
    // Slots 1 and 5 raise attack, 2 and 4 hit points; this hero's multipliers are 1.5 and 2, which
    // the floating gains leave out: each slot's steps rounded up, then summed per attribute.
    json data = {{"money_left", 777}, {"equip_list", {{1, 4}, {2, 3}, {5, 5}, {4, 3}, {3, 1}, {6, 1}}}};
    // Slot 1 goes from 2 to 4, which is steps 3 + 4 = 7 and 7.259 rounded up to 8. Slot 2 gains 3
    // steps, 9.333 to 10; slot 4 gains 2 + 3 = 5 steps, 10.37 to 11; together 21 hit points. Slots
    // 3 and 6 rise from 0 to 1.
    auto done = equipView::applyAutoEnhance(hero, data);
    ASSERT_TRUE(done.gains);
    EXPECT_EQ(*done.gains, (AttrGainList{{2, 8 + 0},    // ceil(1037 x 7 / 1000); slot 5 did not rise
                                         {1, 10 + 11},  // ceil(3111 x 3 / 1000) + ceil(2074 x 5 / 1000)
                                         {3, 1},
                                         {4, 1}}));
    // Levels risen, in the order of the reply's list: slots 1, 2, 5, 4, 3 and 6. Slot 5 is listed
    // at the level it already had and adds nothing.
    EXPECT_EQ(done.levels, 2 + 1 + 0 + 2 + 1 + 1);
    // Here money_left replaces the purse, unlike the single step, which subtracts the price it
    // sent.
    EXPECT_EQ(player::getCoin(), 777) << "the balance is the server's";
    EXPECT_EQ(hero->getEquipmentByPos(4)->enhanceLevel, 3);

    // A single step floats its gain with the multiplier; the same step raised automatically without.
    auto single = armed(105, {6, 0, 0, 0, 0, 0}, kGrade1);
    // A second hero is needed because applying the step to the first one changes its level. Both
    // have slot 1 at level 6 and the same multipliers, so the two results differ by the path taken
    // alone.
    auto twin = armed(108, {6, 0, 0, 0, 0, 0}, kGrade1);
    auto one = equipView::applyEnhance(single, 1, 0);
    auto autoOne = equipView::applyAutoEnhance(twin, {{"money_left", 777}, {"equip_list", {{1, 7}}}});
    // The multiplier goes in before rounding: 7.259 x 1.5 = 10.8885 gives 11, while multiplying
    // the rounded 8 would give 12.
    EXPECT_EQ(one.gains, (AttrGainList{{2, 11}})) << "ceil(1037 x 7 / 1000 x 1.5)";
    EXPECT_EQ(autoOne.gains, (AttrGainList{{2, 8}})) << "ceil(1037 x 7 / 1000)";
}

TEST_F(EquipScreenTest, AutoEnhanceOnTheScreenRedrawsEveryRaisedSlot) {
    player::setLevel(10);
    auto hero = armed(101, {9, 2, 0, 0, 0, 0}, kGrade1);
    openEquip();
    // The attribute view is still open, so the reply has to refresh that view as well as the slot
    // tiles.
    tapEquip(equipLayer::kAutoEnhance);
    EXPECT_EQ(lastBody("120008")["career_id"], 101);
    ASSERT_TRUE(
        answer("120008", {{"result", 0}, {"data", {{"money_left", 4321}, {"equip_list", {{1, 10}, {2, 10}}}}}}));
    EXPECT_EQ(slotLevel(1), "+10");
    EXPECT_EQ(slotLevel(2), "+10");
    EXPECT_EQ(player::getCoin(), 4321);
    // From 0 to 10 is 55 steps, so this comes to 86, the same total the enhance view shows for
    // slot 1 at level 10.
    EXPECT_EQ(node(in(202, 312), 332), std::to_string(equipment::enhanceStepsGain(1037, 0, 10, 1.5)))
        << "the attribute view shows the new enhance total";

    // Slots 3 to 6 are still at level 0, below the account level, so a second request can go out
    // and be refused.
    tapEquip(equipLayer::kAutoEnhance);
    ASSERT_TRUE(answer("120008", {{"result", 181}}));
    EXPECT_EQ(player::getCoin(), 4321);
    EXPECT_EQ(slotLevel(1), "+10");
}

TEST_F(EquipScreenTest, EvolutionChecksComeInTheirOrder) {
    // Bag rows are cell id, item id and count. A row with count 0 is as good as no row. In the
    // last case the cells lie in reverse, and the request still lists items 2001 to 2004, each
    // with the cell id that holds it, so 2001 is taken from cell 10.
    const struct {
        const char* what;
        int grade;
        json bag;
        std::string outcome;
    } cases[] = {
        {"the top grade, materials missing too", 9, json::array(), equipView::kEvoTopToast},
        {"the second material short", 1, json::array({{1, 2001, 1}, {2, 2002, 0}, {3, 2003, 1}, {4, 2004, 1}}),
         equipView::kEvoMaterialToast},
        {"the last material missing", 1, json::array({{1, 2001, 1}, {2, 2002, 1}, {3, 2003, 1}}),
         equipView::kEvoMaterialToast},
        {"exactly held, in the cell's order", 1, json::array({{7, 2004, 1}, {8, 2003, 1}, {9, 2002, 1}, {10, 2001, 1}}),
         "10,2001,1|9,2002,1|8,2003,1|7,2004,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player::release();
        // The bag is emptied separately from the player, before the case's own rows go in;
        // leftovers could satisfy a case that expects a shortage.
        bagMgr::reload();
        bagOf(c.bag);
        auto h = armed(101, {0, 0, 0, 0, 0, 0}, {c.grade, 1, 1, 1, 1, 1});
        auto check = equipView::checkEvolution(*h, 1);
        EXPECT_EQ(std::holds_alternative<std::string>(check) ? std::get<std::string>(check)
                                                             : std::get<equipView::EvolutionAsk>(check).itemUse,
                  c.outcome);
    }
}

TEST_F(EquipScreenTest, AnEvolutionSpendsItsMaterialsOnTheReplyAndARefusalKeepsThem) {
    // Item 2002 is held twice and the others once, which tells apart a stack that shrinks from one
    // that disappears.
    bagOf(json::array({{1, 2001, 1}, {2, 2002, 2}, {3, 2003, 1}, {4, 2004, 1}}));
    auto hero = armed(101, {3, 0, 0, 0, 0, 0}, kGrade1);
    auto screen = openEquip();
    EXPECT_TRUE(widget(g_common_ui_equip, equipLayer::kEvolutionDot)->isVisible()) << "slot 1 can evolve";
    auto tile = std::dynamic_pointer_cast<equipGrid>(widget(g_common_ui_equip, 11));
    ASSERT_TRUE(tile);
    auto dot = tile->getChildByTag(g_equipGrid_TipView_Tag);
    // The dot may be missing or hidden at this point. Once the evolution view opens it must exist
    // and be visible.
    EXPECT_TRUE(!dot || !dot->isVisible()) << "slot dots wait for the evolution view";
    tapEquip(equipLayer::kEvolutionTab);
    ASSERT_EQ(screen->leftViewIndex(), equipLayer::kEvolutionView);
    EXPECT_TRUE(tile->getChildByTag(g_equipGrid_TipView_Tag)->isVisible());
    EXPECT_EQ(node(in(201, 500), 504), "1");
    EXPECT_EQ(node(in(201, 500), 505), "2");
    auto count = std::dynamic_pointer_cast<host::LabelBMFont>(widget(g_common_ui_equip, 201)->getChildByTag(571));
    ASSERT_TRUE(count);
    // Held over needed. The font carries the verdict as well: green when there is enough, red when
    // short.
    EXPECT_EQ(count->getString(), "2/1");
    EXPECT_EQ(count->getFntFile(), "fonts/fellowGreenNum.fnt");

    tapIn(201, equipLayer::kEvolveButton);
    // Asks for one of item 2002 although two are held: the amount needed is sent, not the stack.
    EXPECT_EQ(lastBody("120009")["item_use"], "1,2001,1|2,2002,1|3,2003,1|4,2004,1");
    ASSERT_TRUE(answer("120009", {{"result", 200}}));
    EXPECT_EQ(hero->getEquipmentByPos(1)->evoLevel, 1);
    EXPECT_EQ(bagCount(2001), 1);

    tapIn(201, equipLayer::kEvolveButton);
    // The reply names no materials, so what leaves the bag comes from the request that was sent.
    ASSERT_TRUE(answer("120009", {{"result", 0}}));
    EXPECT_EQ(hero->getEquipmentByPos(1)->evoLevel, 2);
    EXPECT_EQ(bagCount(2001), 0) << "a material held exactly leaves the bag";
    EXPECT_EQ(bagCount(2002), 1);
    EXPECT_EQ(node(in(201, 500), 504), "2");
    EXPECT_EQ(slotLevel(1), "+3") << "the enhance level stays";
    // The label is fetched again, now under tag 570, the first material cell, since the next grade
    // asks for other items.
    count = std::dynamic_pointer_cast<host::LabelBMFont>(widget(g_common_ui_equip, 201)->getChildByTag(570));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->getString(), "0/2") << "grade 3 needs two of 2025";
    EXPECT_EQ(count->getFntFile(), "fonts/fellowRedNum.fnt");
    EXPECT_FALSE(widget(g_common_ui_equip, equipLayer::kEvolutionDot)->isVisible());
    EXPECT_FALSE(tile->getChildByTag(g_equipGrid_TipView_Tag)->isVisible());

    tapIn(201, equipLayer::kMaterialBase);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_Item_Gain_Path)) << "a material slot opens its gain paths";
}

TEST_F(EquipScreenTest, TheAttributeViewShowsTheSlotsOwnGradeRow) {
    auto hero = armed(101, {0, 4, 0, 0, 0, 0}, kGrade1);
    auto screen = openEquip();
    tapEquip(12);
    EXPECT_EQ(screen->selectEquipIndex(), 2);
    EXPECT_EQ(label(301, g_common_ui_equip), "帽子甲");
    EXPECT_EQ(label(302, g_common_ui_equip), "一阶");
    // Grade values round down, 597.34 to 597 and 22.225 to 22, whereas the enhance total below
    // rounds up, 62.22 to 63. Level 4 holds 1 + 2 + 3 + 4 = 10 steps.
    EXPECT_EQ(node(in(202, 310), 330), "597") << "floor(29867 / 100 x 2.0)";
    EXPECT_EQ(node(in(202, 311), 331), "22") << "floor(889 / 100 x 2.5)";
    EXPECT_EQ(node(in(202, 312), 332), "63") << "ceil(3111 x 10 / 1000 x 2.0)";
}

TEST_F(EquipScreenTest, TabsHeroesAndDotsFollowTheRules) {
    bagOf(json::array({{1, 2001, 1}, {2, 2002, 1}, {3, 2003, 1}, {4, 2004, 1}}));
    armed(101, {0, 0, 0, 0, 0, 0}, kGrade1);
    auto rest = armed(105, {0, 0, 0, 0, 0, 0}, kGrade1, false);
    auto screen = openEquip();
    // The later taps rely on this order: list place 2 is the hero who is not in the battle list.
    ASSERT_EQ(player::getFellowByIndex(2), rest);
    tapEquip(12);
    tapEquip(equipLayer::kEnhanceTab);
    tapWidget(equipLayer::kHeroTileBase + 2, g_common_ui_equip);
    EXPECT_EQ(screen->selectFellowIndex(), 2);
    EXPECT_EQ(screen->selectEquipIndex(), 2) << "the slot and the view stay";
    EXPECT_EQ(screen->leftViewIndex(), equipLayer::kEnhanceView);
    // The bag holds everything slot 1 needs at grade 1, so being outside the battle list is the
    // reason there is no dot.
    EXPECT_FALSE(widget(g_common_ui_equip, equipLayer::kEvolutionDot)->isVisible())
        << "a hero outside the battle list shows no dot";

    player::setLevel(10);
    tapEquip(equipLayer::kEvolutionTab);
    EXPECT_TRUE(toastShows("14级解锁"));
    EXPECT_EQ(screen->leftViewIndex(), equipLayer::kEnhanceView) << "a locked tab changes nothing";
    // Goes back to the battle-list hero, who has the materials too. What keeps the dot away now is
    // account level 10, below the unlock at 14.
    tapWidget(equipLayer::kHeroTileBase + 1, g_common_ui_equip);
    EXPECT_FALSE(widget(g_common_ui_equip, equipLayer::kEvolutionDot)->isVisible()) << "below the unlock no dot";
}

TEST_F(EquipScreenTest, ALateReplyChangesTheModelOnly) {
    auto hero = armed(101, {3, 0, 0, 0, 0, 0}, kGrade1);
    player::getPlayerData().virtual_coin = 1000;
    openEquip();
    tapEquip(equipLayer::kEnhanceTab);
    tapIn(200, equipLayer::kEnhanceButton);
    // Lets the request go out before the screen closes, so that the reply finds no screen to draw
    // on.
    pumpAll();
    smgr::closeAllUILayer();
    step(1);
    ASSERT_FALSE(smgr::checkLayerExist(g_common_ui_equip));
    ASSERT_TRUE(answer("120007", {{"result", 0}}));
    EXPECT_EQ(hero->getEquipmentByPos(1)->enhanceLevel, 4);
    // 1000 less the price of 20 for the step from level 3 to 4.
    EXPECT_EQ(player::getCoin(), 980);
}

TEST_F(EquipScreenTest, TheIntroductionStartsOnceAndTheTutorialStepsAct) {
    armed(101, {0, 0, 0, 0, 0, 0}, kGrade1);
    // Set after SetUp wrote its cookie for 10001, so this character has none.
    netmgr::getCurUserInfo().character_ID = 20002;  // a character that has not seen the screen
    guideMgr::setCurGuideId(180);                   // another tutorial under way
    auto screen = openEquip();
    EXPECT_EQ(guideMgr::getCurGuideId(), 180);
    EXPECT_FALSE(tool::readCookie("20002", equipLayer::kGuideCookie)) << "left for a later visit";
    smgr::closeAllUILayer();
    step(1);
    // Id 0 means that no tutorial is under way, which the introduction needs before it may start
    // and write its cookie.
    guideMgr::setCurGuideId(0);
    screen = openEquip();
    EXPECT_EQ(guideMgr::getCurGuideId(), 320) << "the introduction starts with no step under way";
    EXPECT_TRUE(tool::readCookie("20002", equipLayer::kGuideCookie));
    screen->guideCallback();
    EXPECT_EQ(guideMgr::getCurGuideId(), 321);
    screen->guideCallback();
    EXPECT_EQ(guideMgr::getCurGuideId(), 322);

    // From here each id is set by hand to reach one hook: the callback performs that step's action
    // and then moves the id on by one.
    guideMgr::setCurGuideId(251);
    screen->guideCallback();
    EXPECT_EQ(screen->leftViewIndex(), equipLayer::kEvolutionView);
    EXPECT_EQ(guideMgr::getCurGuideId(), 252);
    guideMgr::setCurGuideId(185);
    screen->guideCallback();
    // answer() succeeds when a request is waiting, so this proves that the callback sent one. The
    // tutorial moves on to 186 although the reply is a refusal.
    EXPECT_TRUE(answer("120008", {{"result", 181}})) << "the step enhances as the button does";
    EXPECT_EQ(guideMgr::getCurGuideId(), 186);
}

}  // namespace
