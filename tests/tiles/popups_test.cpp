// The pop-ups built on the tiles: the item tooltip's fill-ins and layout, the reward dialog's
// placement and confirm, the level-up, star-up and new-hero celebrations with their timed entrances,
// and the item gain paths with their parsing and jumps.
#include <gtest/gtest.h>

#include <cmath>

#include "game/define/GlobalDefine.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/shopManager.h"
#include "game/ui/Bag/BagGridLayer.h"
#include "game/ui/Bag/ItemGainPathLayer.h"
#include "game/ui/Bag/ItemInfoLayer.h"
#include "game/ui/Dialog/ConfirmItemDialog.h"
#include "game/ui/Fellow/FellowGridLayer.h"
#include "game/ui/PopEffect/AddNewFellowLayer.h"
#include "game/ui/PopEffect/LevelUpPopLayer.h"
#include "game/ui/PopEffect/StarUpPopLayer.h"
#include "game/ui/PopEffect/UnlockPopLayer.h"
#include "host/actions/Actions.h"
#include "host/ui/Text.h"
#include "tiles/fixture.h"

namespace {

using host::Vec2;

// Adds two ways of passing time to the tile fixture. The pop-ups' entrances are counted in 24ths
// of a second while the stage steps in 60ths, so the tests state their waits in the animation's
// own frames and convert here.
class Popups : public TileTest {
protected:
    // Seconds of frames of 1/60.
    void seconds(float s) { step(static_cast<int>(std::lround(s * 60))); }
    // The result is rounded to whole stage frames, half upwards: 16 animation frames are 40 stage
    // frames, and 27 are 67.5, stepped as 68. Waits close to a threshold have to leave room for
    // that rounding.
    void frames24(float n) { seconds(n / 24.0f); }
    void tapAt(Vec2 p) {
        h.touchBegan(p);
        h.touchEnded(p);
    }
    static Vec2 centreOf(const host::Node& n) {
        host::Size s = n.getContentSize();
        return n.convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // A point near the stage's edge, clear of the panels and buttons, for touches that must land
    // outside them.
    static constexpr Vec2 kCorner{10, 10};
};

// ---- Item tooltip ----

TEST_F(Popups, SkillTextsAreFilledInForTheHero) {
    // This hero hides the fixture's harness, also called h, for the rest of the test body.
    auto h = own(hero(101, 1, 10, 1));
    // Skills 1 and 2 get an entry and the buff skill gets none, which is what makes its text below
    // fall back to level 1.
    h->initSkillList({{1, 5}, {2, 4}});
    h->attrPrmArr[g_Attr_Attack - 1] = 2.0;
    auto normal = DB_skill::getDataById(10001);     // "造成攻击d%的伤害，额外造成d点伤害", type 1
    auto transform = DB_skill::getDataById(10002);  // "变身后造成d点伤害", type 2
    auto buff = DB_skill::getDataById(10003);       // "改变属性d点，持续两回合", buff 1006
    auto buffRow = DB_buff::getDataById((*buff)[DB_skill::col::buff]);
    ASSERT_TRUE(normal && transform && buff && buffRow);
    // Star 1: skilldamage1_grow 10100, skilldamage2_grow 8100.
    long long damage1 = static_cast<long long>(std::ceil(101.0 * 5 * 2.0 * 47 / 100));
    // Worked through: 81 * 80 * 40 / 100 is 2592; less 300 and divided by 80 it is 28.65; times 4
    // and the 2.0 set above it is 229.2; with the 300 added back 529.2, shown as 530. The first
    // damage is 101 * 5 * 2.0 * 47 / 100 = 474.7, shown as 475.
    long long damage2 = static_cast<long long>(std::ceil((81.0 * 80 * 40 / 100 - 300) / 80 * 4 * 2.0 + 300));
    // The buff's value at level 1: its start plus one step of growth, both stored as hundredths.
    double b =
        (*buffRow)[DB_buff::col::attr1_init].number() / 100 + (*buffRow)[DB_buff::col::attr1_grow].number() / 100;
    struct Case {
        const char* what;
        tables::RowPtr skill;
        fellow* hero;
        std::string text;
    };
    // The percentage comes from the skill row alone, so it is filled in even without a hero. The
    // point value needs the hero, and without one its placeholder d stays in the text.
    for (const Case& c : {
             Case{"normal", normal, h.get(), "造成攻击103%的伤害，额外造成" + std::to_string(damage1) + "点伤害"},
             Case{"normal, no hero entry", normal, nullptr, "造成攻击103%的伤害，额外造成d点伤害"},
             Case{"transformation", transform, h.get(), "变身后造成" + std::to_string(damage2) + "点伤害"},
             Case{"transformation, no hero", transform, nullptr, "变身后造成d点伤害"},
             Case{"buff at level 1 without an entry", buff, h.get(),
                  "改变属性" + std::to_string(static_cast<long long>(std::ceil(b - 1e-9))) + "点，持续两回合"},
         })
        EXPECT_EQ(itemInfoView::fillSkillValues(*c.skill, c.hero), c.text) << c.what;

    // Rounded up, but a value a rounding error above a whole number stays that number.
    auto row = std::make_shared<tables::ConfigTableRow>(*normal);
    // Set on a copy, so the row held by the table keeps its own value for later tests.
    row->set("percent_par", 12.01);
    // substr counts bytes: the four Chinese characters take 12 in UTF-8 and "13%" takes 3, hence
    // 15 here and 14 for the one-digit value below.
    EXPECT_EQ(itemInfoView::fillSkillValues(*row, nullptr).substr(0, 15), "造成攻击13%");
    row->set("percent_par", 0.07 * 100);  // 7.000000000000001
    EXPECT_EQ(itemInfoView::fillSkillValues(*row, nullptr).substr(0, 14), "造成攻击7%");
}

TEST_F(Popups, TooltipParagraphsAndPanelHeights) {
    struct Lines {
        float width;
        int lines;
    };
    // A line holds up to 300 units of width, the limit included, and a text of no width still
    // takes one line.
    for (Lines l : {Lines{0, 1}, Lines{300, 1}, Lines{301, 2}, Lines{600, 2}, Lines{601, 3}})
        EXPECT_EQ(itemInfoView::paragraphLines(l.width), l.lines) << l.width;

    // Item: two paragraphs (one of two lines) on 28-point lines under a 104 tile.
    auto item = itemInfoView::layout({200, 450}, {104, 104}, 28);
    // Width 200 is one line and 450 is two, so the text takes 3 * 28 = 84. The 104 tile and 30 of
    // margin bring the panel to 218.
    EXPECT_FLOAT_EQ(item.height, 84 + 104 + 30);
    // The picture's centre lies half a tile (52) plus 20 in from the left, and the same distance
    // above the 84 of text: (72, 156).
    EXPECT_EQ(item.picture, Vec2(72, 84 + 52 + 20));
    EXPECT_EQ(item.name, item.picture + Vec2(55, 20));
    ASSERT_EQ(item.paragraphs.size(), 2u);
    // Positions count up from the panel's bottom. The second paragraph stands at 10 and is two
    // lines (56) high, so the first one starts at 66.
    EXPECT_EQ(item.paragraphs[0], Vec2(20, 56 + 10)) << "the first paragraph on top";
    EXPECT_EQ(item.paragraphs[1], Vec2(20, 10));
    // Skill: a short text makes the panel H + 50, a longer one H + 20; Android lines are 45 high.
    EXPECT_FLOAT_EQ(itemInfoView::layout({100}, {}, 28).height, 28 + 50);
    // Four one-line paragraphs are 4 * 28 = 112 high and get the smaller margin, 132 in all,
    // against 78 for the single line above.
    EXPECT_FLOAT_EQ(itemInfoView::layout({100, 100, 100, 100}, {}, 28).height, 112 + 20);
    EXPECT_FLOAT_EQ(itemInfoView::layout({100}, {}, 45).height, 45 + 50);
    // "a||||b" is three paragraphs, the middle one a blank line.
    auto blank = itemInfoView::layout({20, 0, 20}, {}, 28);
    EXPECT_EQ(blank.paragraphs.size(), 3u);
}

TEST_F(Popups, TooltipShowsTheRowOrAnEmptyPanel) {
    smgr::openScreen(g_common_ui_itemInfo, g_ItemInfo_Type_Item, 1001, FellowPtr());
    auto tip = layer<itemInfoLayer>(g_common_ui_itemInfo);
    ASSERT_TRUE(tip);
    EXPECT_EQ(testsupport::Harness::textOf(tip->panel()->getChildByTag(itemInfoLayer::kNameTag).get()), "初级经验书");
    EXPECT_TRUE(tip->panel()->getChildByTag(itemInfoLayer::kPictureTag));
    EXPECT_GT(tip->panel()->getContentSize().height, itemInfoView::kEmptyHeight);
    // The first tooltip is taken off before the same id is opened again, so the look-up that
    // follows can find none but the hero's tooltip.
    smgr::removeLayerByTag(g_common_ui_itemInfo);
    smgr::openScreen(g_common_ui_itemInfo, g_ItemInfo_Type_Fellow, 10011, FellowPtr());
    tip = layer<itemInfoLayer>(g_common_ui_itemInfo);
    ASSERT_TRUE(tip);
    EXPECT_EQ(testsupport::Harness::textOf(tip->panel()->getChildByTag(itemInfoLayer::kLevelTag).get()),
              "Lv." + (*DB_monster_battle::getDataById(10011))[DB_monster_battle::col::level].toText());
    smgr::removeLayerByTag(g_common_ui_itemInfo);
    for (int kind : {g_ItemInfo_Type_Item, g_ItemInfo_Type_Fellow, g_ItemInfo_Type_Skill}) {
        // Built directly and never put on the scene, since the panel is laid out by the
        // constructor. No table row has this id, so each kind must fall back to the bare panel.
        auto empty = std::make_shared<itemInfoLayer>(kind, 424242, nullptr);
        EXPECT_EQ(empty->panel()->getContentSize(), host::Size(340, 130)) << kind;
        EXPECT_FALSE(empty->panel()->getChildByTag(itemInfoLayer::kNameTag)) << kind;
    }
}

// ---- Reward dialog ----

TEST_F(Popups, RewardCellsFillRowsOfFourCentredAsABlock) {
    // Cells stand 5 apart: with a 100 by 130 cell the columns are 105 apart and the rows 135, so
    // two rows lie at 67.5 above and below the centre.
    host::Size cell{100, 130};
    struct Case {
        int n;
        std::vector<Vec2> places;
    };
    // Fewer than four cells are centred as a row of their own. From five on the block is four
    // wide, so the fifth cell starts the second row at the left (-157.5) and not in the middle.
    // Ten rewards still give eight places: two full rows are the limit.
    for (const Case& c : {
             Case{0, {}},
             Case{1, {{0, 0}}},
             Case{3, {{-105, 0}, {0, 0}, {105, 0}}},
             Case{5, {{-157.5f, 67.5f}, {-52.5f, 67.5f}, {52.5f, 67.5f}, {157.5f, 67.5f}, {-157.5f, -67.5f}}},
             Case{10,
                  {{-157.5f, 67.5f},
                   {-52.5f, 67.5f},
                   {52.5f, 67.5f},
                   {157.5f, 67.5f},
                   {-157.5f, -67.5f},
                   {-52.5f, -67.5f},
                   {52.5f, -67.5f},
                   {157.5f, -67.5f}}},
         }) {
        auto p = rewardPlacement::places(c.n, cell);
        ASSERT_EQ(p.size(), c.places.size()) << c.n;
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_FLOAT_EQ(p[i].x, c.places[i].x) << c.n << " " << i;
            EXPECT_FLOAT_EQ(p[i].y, c.places[i].y) << c.n << " " << i;
        }
    }
}

TEST_F(Popups, RewardDialogDrawsItemsAndHeroesAndKeepsPlacesOfMissingOnes) {
    // An entry is a kind (0 item, 1 hero), an id and a count. The middle one has an id without a
    // row, placed between two good ones so that a closed-up gap would show in the third cell's
    // position.
    std::vector<RewardEntry> rewards{{0, 1001, 5}, {0, 424242, 1}, {1, 101, 9}};
    smgr::openScreen(g_common_ui_confirm_item_dialog, std::any(rewards), std::function<void()>());
    auto dialog = layer<confirmItemDialog>(g_common_ui_confirm_item_dialog);
    ASSERT_TRUE(dialog);
    const auto& cells = dialog->cells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_FALSE(cells[1]) << "no item row: an empty place";
    ASSERT_TRUE(cells[0] && cells[2]);
    // The expected places are worked out for all three rewards, with the size of a cell that was
    // really drawn; counting just the two drawn cells would shift both.
    auto places = rewardPlacement::places(3, cells[0]->getContentSize());
    EXPECT_EQ(cells[0]->getPosition(), places[0]);
    EXPECT_EQ(cells[2]->getPosition(), places[2]) << "the cell after the gap keeps its place";
    EXPECT_FLOAT_EQ(cells[0]->getScale(), 0.85f);
    EXPECT_EQ(testsupport::Harness::textOf(cells[0]->getChildByTag(confirmItemDialog::kNameTag).get()), "初级经验书");
    EXPECT_EQ(testsupport::Harness::textOf(cells[2]->getChildByTag(confirmItemDialog::kNameTag).get()),
              (*DB_career::getDataById(101))[DB_career::col::name].toText());
    // The tile is the first child of its cell, ahead of the name label; both casts here and below
    // rely on that order.
    auto item = std::dynamic_pointer_cast<bagGrid>(cells[0]->getChildren().front());
    ASSERT_TRUE(item && item->countLabel());
    EXPECT_EQ(item->countLabel()->getString(), "5");
    EXPECT_FALSE(item->isTouchEnabled()) << "no tooltip in the dialog";
    auto heroTile = std::dynamic_pointer_cast<fellowGrid>(cells[2]->getChildren().front());
    ASSERT_TRUE(heroTile);
    // The hero tile is drawn as one not yet called, so the reward's count of 9 appears nowhere on
    // it.
    EXPECT_EQ(heroTile->getRoleType(), g_Role_Type_UnCallFellow);
    EXPECT_TRUE(heroTile->stars().empty()) << "a hero reward shows no count, no stars";

    // A decimal-text id reads as the number; an empty list still shows the dialog and its button.
    smgr::removeLayerByTag(g_common_ui_confirm_item_dialog);
    smgr::openScreen(g_common_ui_confirm_item_dialog, std::any(std::vector<RewardEntry>{}), std::function<void()>());
    dialog = layer<confirmItemDialog>(g_common_ui_confirm_item_dialog);
    ASSERT_TRUE(dialog && dialog->confirmButton());
    EXPECT_TRUE(dialog->cells().empty());
}

TEST_F(Popups, ConfirmRunsTheCallbackOnceAndTheDialogLeavesAfterItsExit) {
    int calls = 0;
    smgr::openScreen(g_common_ui_confirm_item_dialog, std::any(std::vector<RewardEntry>{{0, 2, 100}}),
                     std::function<void()>([&] { ++calls; }));
    auto dialog = layer<confirmItemDialog>(g_common_ui_confirm_item_dialog);
    ASSERT_TRUE(dialog);
    // A third of a second passes before the first touch, so the dialog is tested as it stands and
    // not in its first frame.
    step(20);
    tapAt(kCorner);  // outside the button: nothing
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_confirm_item_dialog));
    ASSERT_TRUE(h.tap(dialog->confirmButton()));
    // No frame runs between the two taps, so the second one meets a dialog that is still on the
    // scene and already leaving. The count of 1 proves that the callback is guarded and not merely
    // out of reach.
    ASSERT_TRUE(h.tap(dialog->confirmButton()));  // a second tap during the exit does nothing more
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_confirm_item_dialog)) << "the exit animation plays first";
    seconds(0.3f);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_confirm_item_dialog));
}

// A press moves the tutorial when the current step names this dialog, and otherwise leaves it
// alone. Step 0 stands for the case with no step to match.
TEST_F(Popups, ConfirmMovesTheTutorialOnlyAtAStepThatNamesTheDialog) {
    struct Case {
        int step;
        int after;
    };
    // Step 14 names the dialog (its jump is 15); step 13 points at the stage screen's chest.
    for (Case c : {Case{14, 15}, Case{13, 13}, Case{0, 0}}) {
        // The step is set before the dialog opens, so the dialog sees it from its creation on.
        guideMgr::setCurGuideId(c.step);
        smgr::openScreen(g_common_ui_confirm_item_dialog, std::any(std::vector<RewardEntry>{{0, 2, 100}}),
                         std::function<void()>());
        auto dialog = layer<confirmItemDialog>(g_common_ui_confirm_item_dialog);
        ASSERT_TRUE(dialog);
        dialog->confirmButton()->pressFromKey();
        EXPECT_EQ(guideMgr::getCurGuideId(), c.after) << c.step;
        // The exit has to finish within these 18 frames, or the next case would look up the dialog
        // of this one.
        seconds(0.3f);
        // Moving the tutorial on may put its own layer over the scene; it is taken away so it
        // cannot cover the next case.
        smgr::removeLayerByTag(g_common_ui_guide);
    }
}

// ---- Level-up and star-up ----

TEST_F(Popups, LevelUpShowsBeforeAndAfterAndClosesOnlyOutsideOnceItsRowsHaveShown) {
    player::setLevel(7);
    player::setStrength(30);
    player::setLevel(9);  // the former level and strength are kept by the level-up road; set them here
    // A row is a pair, the value before and the value after. Row 0 is the level, and row 2 the
    // strength ceiling, which is the level plus a constant: 98 for level 9. The last two rows
    // repeat the level's pair.
    auto values = levelUpPopLayer::rowValues();
    EXPECT_EQ(values[2][1] - values[0][1], g_Init_Strength) << "the ceiling row is the level plus 89";
    EXPECT_EQ(values[3], values[0]);
    EXPECT_EQ(values[4], values[0]);

    smgr::openScreen(g_common_ui_levelUp);
    auto pop = layer<levelUpPopLayer>(g_common_ui_levelUp);
    ASSERT_TRUE(pop);
    auto after = host::ui::seekWidgetByTag<host::ui::Text>(pop->panel(), 11);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->getString(), std::to_string(player::getLevel()));
    // 68 stage frames are about 27.2 animation frames, just short of the 29 at which the pop-up
    // may be closed; the 10 frames stepped below reach about 31.2.
    frames24(27);
    tapAt(kCorner);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_levelUp)) << "not closable before frame 29";
    frames24(4);
    EXPECT_TRUE(pop->isClosable());
    // Tried once the pop-up is closable, so a refusal can come from the place of the touch alone
    // and not from the time.
    tapAt(centreOf(*pop->panel()));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_levelUp)) << "a touch inside never closes it";
    tapAt(kCorner);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_levelUp));
}

// Closing the level-up hands over to the announcement of whatever function the new level opens.
// The second half checks that an account switch sets its flag before it takes layers down, as that
// flag is how a layer leaving the stage can tell a teardown from a player's tap.
TEST_F(Popups, LeavingTheLevelUpAnnouncesANewFunctionButNotDuringAnAccountSwitch) {
    player::setLevel(3);  // the summon (function 11) opens at level 3 and is announced
    smgr::openScreen(g_common_ui_levelUp);
    frames24(30);
    tapAt(kCorner);
    auto unlock = layer<unlockLayer>(g_common_ui_unlockFunc);
    ASSERT_TRUE(unlock);
    EXPECT_EQ(unlock->getFuncId(), 11);

    // The switch's teardown is visible to the layers it removes.
    struct Spy : host::Layer {
        // Points into the test body, so the vector has to outlive the spy's time on stage; the
        // switch below takes it off before the body ends.
        std::vector<bool>* seen;
        void onExit() override {
            seen->push_back(smgr::isSwitchingAccount());
            host::Layer::onExit();
        }
    };
    std::vector<bool> seen;
    auto spy = std::make_shared<Spy>();
    spy->seen = &seen;
    // The spy stands under the level-up's id, as both its order and its tag, so the teardown
    // treats it as that pop-up.
    scene()->addChild(spy, g_common_ui_levelUp, g_common_ui_levelUp);
    smgr::switchCount();
    // Exactly one entry: the spy left the stage once, and the flag was already up at that moment.
    // It is down again when the call returns.
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_FALSE(smgr::isSwitchingAccount());
}

// The hero handed over already has its new values, so the pop-up works out the earlier state
// itself: one star less after a star-up, one evolution grade less after an evolution, with the
// other value unchanged.
TEST_F(Popups, StarUpShowsTheTilesOfBeforeAndAfter) {
    struct Case {
        const char* what;
        int mode, skill;
        const char* layout;
        int beforeStars;
        int beforeEvo;  // the evolution grade whose frame the before tile shows
        float y;
    };
    auto h = own(hero(101, 3, 20, 5));  // star 3, evolution 5 (quality 2; grade 4 is quality 1)
    // Hero 101 has star 3 and grade 5. Mode 1 therefore shows 2 stars in the frame of grade 5, and
    // mode 2 shows 3 stars in the frame of grade 4. A skill gained by evolution calls for the
    // other layout, whose tiles sit higher (63 and not 28).
    for (const Case& c : {Case{"star-up", 1, 0, starUpPopLayer::kStarLayout, 2, 5, 28},
                          Case{"evolution with a skill", 2, 10003, starUpPopLayer::kEvolutionLayout, 3, 4, 63},
                          Case{"evolution without", 2, 0, starUpPopLayer::kStarLayout, 3, 4, 28}}) {
        EXPECT_STREQ(starUpPopLayer::layoutOf(c.mode, c.skill), c.layout) << c.what;
        // Made off the stage and given no frames, so its entrance never runs and the after tile
        // can be checked while still hidden.
        auto pop = std::make_shared<starUpPopLayer>(h, c.mode, c.skill);
        ASSERT_TRUE(pop->beforeTile() && pop->afterTile()) << c.what;
        EXPECT_EQ(pop->beforeTile()->stars().size(), std::size_t(c.beforeStars)) << c.what;
        EXPECT_EQ(pop->afterTile()->stars().size(), 3u) << c.what;
        EXPECT_EQ(pop->beforeTile()->getTextureFile(),
                  "ui_txk_" + (*DB_evolution::getDataById(c.beforeEvo))[DB_evolution::col::quality].toText() + ".png")
            << c.what;
        EXPECT_EQ(pop->beforeTile()->getPosition(), Vec2(-105, c.y)) << c.what;
        EXPECT_FALSE(pop->afterTile()->isVisible()) << "the after tile pops in";
        if (c.skill) {
            EXPECT_EQ(host::ui::seekWidgetByTag<host::ui::Text>(pop->panel(), 41)->getString(),
                      (*DB_skill::getDataById(c.skill))[DB_skill::col::name].toText());
        }
        // Without a skill an evolution borrows the star-up layout, so the title picture has to be
        // exchanged or it would announce a star-up.
        if (c.mode == 2 && !c.skill) {
            EXPECT_EQ(host::ui::seekWidgetByTag<host::ui::ImageView>(pop->panel(), 50)->getTextureFile(),
                      starUpPopLayer::kEvolutionTitle);
        }
    }
    smgr::openScreen(g_common_ui_starUp, h, 1, 0);
    auto pop = layer<starUpPopLayer>(g_common_ui_starUp);
    ASSERT_TRUE(pop);
    // Frame 16 is too early to close; the 5 stage frames below bring it to 18, where the after
    // tile is out and the same touch closes the pop-up.
    frames24(16);
    tapAt(kCorner);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_starUp));
    frames24(2);
    EXPECT_TRUE(pop->afterTile()->isVisible());
    tapAt(kCorner);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_starUp));
}

// ---- New hero ----

TEST_F(Popups, NewHeroStarsStandByTheirCount) {
    struct Case {
        int stars;
        std::vector<float> x;
    };
    // Neighbours are 78 apart, so two stars sit 39 either side of the middle. The order counts
    // too: of three, the middle star comes first, then left and right. A count outside 1 to 3
    // gives no stars at all.
    for (const Case& c : {Case{1, {0}}, Case{2, {-39, 39}}, Case{3, {0, -78, 78}}, Case{4, {}}, Case{0, {}}})
        EXPECT_EQ(addNewFellowLayer::starOffsets(c.stars), c.x) << c.stars;
}

// The waits add up to animation frames 16, 18, 47 and 50, one on each side of the two thresholds,
// 17 for the figure and 49 for closing.
TEST_F(Popups, TheRevealShowsTheFigureAtFrame17AndClosesFromFrame49) {
    player::addNewFellowList(nlohmann::json::parse(R"([[102, 1, 0, 1, 0, [], []]])"));
    smgr::openScreen(g_common_ui_addNewFellow, 102);
    auto pop = layer<addNewFellowLayer>(g_common_ui_addNewFellow);
    ASSERT_TRUE(pop);
    // A second reveal asked for while one stands is dropped: the look-up must return the very same
    // object, still showing hero 102.
    smgr::openScreen(g_common_ui_addNewFellow, 103);
    EXPECT_EQ(layer<addNewFellowLayer>(g_common_ui_addNewFellow), pop) << "one reveal at a time";
    frames24(16);
    EXPECT_FALSE(pop->isFigureShown());
    frames24(2);
    EXPECT_TRUE(pop->isFigureShown());
    EXPECT_FALSE(pop->note()) << "a new hero has no soul-stone note";
    frames24(29);  // frame 47
    tapAt(kCorner);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_addNewFellow));
    frames24(3);
    EXPECT_TRUE(pop->isClosable());
    // The middle of the stage, on top of the figure: unlike the level-up, this pop-up closes
    // wherever it is touched.
    tapAt({568, 320});  // anywhere
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_addNewFellow));
}

TEST_F(Popups, ADuplicateGetsTheSoulStoneNoteAndARevealOverTheRewardDialogLeavesIt) {
    // Hero 101 is owned before the list arrives, which is what makes its entry a duplicate; in the
    // other order it would count as new.
    own(hero(101));
    player::addNewFellowList(nlohmann::json::parse(R"([[101, 1, 0, 1, 0, [], []], [102, 1, 0, 1, 0, [], []]])"));
    // The dialog opens first so the reveal lies over it. The closing touch must be used up by the
    // reveal and not reach the dialog beneath.
    smgr::openScreen(g_common_ui_confirm_item_dialog, std::any(std::vector<RewardEntry>{{1, 101, 1}}),
                     std::function<void()>());
    smgr::openScreen(g_common_ui_addNewFellow, 101);
    auto pop = layer<addNewFellowLayer>(g_common_ui_addNewFellow);
    ASSERT_TRUE(pop);
    frames24(18);
    ASSERT_TRUE(pop->note());
    EXPECT_EQ(pop->note()->getString(), addNewFellowLayer::kDuplicateNote);
    // With the 18 frames before, this is frame 52, past the 49 from which the reveal can be
    // closed.
    frames24(34);
    tapAt(kCorner);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_addNewFellow));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_confirm_item_dialog)) << "the dialog is seen once the reveal closes";
}

// These pop-ups hold all touches until their entrance is over, so an entrance that can never
// finish would lock the player out. Three ways to get there are tried: no data, no nodes, and a
// node whose action never runs.
TEST_F(Popups, ACelebrationWithoutItsArtStillGivesTheTouchBack) {
    // A career with no rows draws nothing; its steps count as done and the pop-up is closable.
    auto pop = std::make_shared<addNewFellowLayer>(424242);
    scene()->addChild(pop, g_common_ui_addNewFellow, g_common_ui_addNewFellow);
    frames24(60);
    EXPECT_TRUE(pop->isClosable());
    // A level-up whose layout is gone: no rows to wait for, the panel and light still time out.
    popSteps::Steps steps(*pop);
    // A null node with a null action adds nothing to wait for, so the steps are closable straight
    // after the seal, with no frame stepped.
    steps.run(nullptr, nullptr);
    steps.seal(1.0f);
    EXPECT_TRUE(steps.closable());
    // Steps whose actions never end (the node was taken off the stage) close by the deadline.
    auto stalled = host::Node::create();
    popSteps::Steps late(*pop);
    late.run(stalled, host::DelayTime::create(0.1f));  // never on stage: never runs
    late.seal(0.5f);
    EXPECT_FALSE(late.closable());
    // Longer than the 0.5 given to the seal, leaving a margin for whole frames. The 0.1 delay
    // never counts down, so the deadline alone can end the wait.
    seconds(0.9f);
    EXPECT_TRUE(late.closable());
}

// ---- Item gain paths ----

TEST_F(Popups, GainPathCellsParseIntoKindsAndStages) {
    using gainPath::Entry;
    struct Case {
        const char* path;
        std::vector<Entry> entries;
    };
    // Entries are split at the star and their two numbers, kind and stage, at the bar. A missing
    // stage reads as 0, and so does a number that is no number, as in "x|5". An entry with three
    // parts becomes {0, 0} but keeps its place, so the rows after it do not move up.
    for (const Case& c : {Case{"3|0*12|0*2|198", {{3, 0}, {12, 0}, {2, 198}}}, Case{"8", {{8, 0}}}, Case{"nil", {}},
                          Case{"", {}}, Case{"1|2|3*9", {{0, 0}, {9, 0}}}, Case{"x|5", {{0, 5}}}})
        EXPECT_EQ(gainPath::parse(c.path), c.entries) << c.path;
}

TEST_F(Popups, GainPathRowsStackFromTheTopAndStagesLockUntilCleared) {
    smgr::openScreen(g_common_ui_Item_Gain_Path, 103);  // path "3|0*5|0*2|335"
    auto pop = layer<itemGainPathLayer>(g_common_ui_Item_Gain_Path);
    ASSERT_TRUE(pop);
    const auto& rows = pop->rows();
    ASSERT_EQ(rows.size(), 3u);
    // Heights count from the bottom of the scrolled area, so the first row is measured down from
    // its top. Rows are 130 high and placed by their centres: 65, 195 and 325 below the top.
    float top = pop->list()->getInnerContainerSize().height;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->getTag(), 1001 + int(i));
        EXPECT_FLOAT_EQ(rows[i]->getPositionY(), top - float(i) * 130 - 65) << i;
    }
    // A way that names no stage is open from the start. Stage ways are locked until cleared, and
    // an id with no row also counts as locked, so a wrong table entry cannot open a screen.
    EXPECT_FALSE(gainPath::lookOf({3, 0}).locked);
    EXPECT_TRUE(gainPath::lookOf({2, 335}).locked) << "the elite stage is not cleared";
    EXPECT_TRUE(gainPath::lookOf({1, 424242}).locked) << "a stage without a row counts as locked";
    EXPECT_EQ(testsupport::Harness::textOf(host::ui::seekWidgetByTag(pop->panel(), 10).get()), "伙伴一零三");
}

TEST_F(Popups, GainPathJumpsOpenTheirScreensAndClose) {
    struct Case {
        const char* what;
        int kind;
        int opens;  // 0: nothing opens
        int shopType;
        const char* toast;
    };
    // The jump answers true when the pop-up should close, and here that holds for refused and
    // unknown kinds as well. The three shops share one screen and differ by the type set before it
    // opens.
    for (const Case& c :
         {Case{"summon", 3, 1030, 0, nullptr}, Case{"top summon below VIP 10", 4, 0, 0, "VIP10级开启终极召唤"},
          Case{"shop", 5, 1096, g_ShopType_Normal, nullptr}, Case{"arena shop", 6, 1096, g_ShopType_Arena, nullptr},
          Case{"detention shop", 7, 1096, g_ShopType_Detention, nullptr}, Case{"special dungeons", 8, 1013, 0, nullptr},
          Case{"check-in", 9, 1040, 0, nullptr}, Case{"activities", 10, 1055, 0, nullptr},
          Case{"VIP", 11, 0, 0, nullptr}, Case{"unknown", 42, 0, 0, nullptr}}) {
        // Screens and shop type are put back before each case; a screen left from the case before
        // would let a jump that opens nothing pass.
        smgr::closeAllUILayer();
        shopMgr::setShopType(0);
        EXPECT_TRUE(gainPath::go({c.kind, 0})) << c.what << ": the pop-up closes";
        if (c.opens) {
            EXPECT_TRUE(smgr::checkLayerExist(c.opens)) << c.what;
        }
        EXPECT_EQ(shopMgr::getShopType(), c.shopType) << c.what;
        // Tested first because toastShows takes a std::string, which must not be built from a null
        // pointer.
        if (c.toast) {
            EXPECT_TRUE(toastShows(c.toast)) << c.what;
        }
    }
    // The special dungeon screen's information request goes first; then the family shop asks for the
    // family.
    EXPECT_TRUE(answer("130006", {{"result", 0}, {"week_day", 1}, {"dungeon_list", nlohmann::json::array()}}));
    EXPECT_TRUE(gainPath::go({gainPath::kFamilyShop, 0}));
    EXPECT_EQ(sentCount("310005"), 1);
}

TEST_F(Popups, AStageRowOpensItsStageOnceClearedAskingForTheProgressFirst) {
    auto stage = DB_dungeon::getDataById(335);
    ASSERT_TRUE(stage);
    smgr::openScreen(g_common_ui_Item_Gain_Path, 103);
    auto pop = layer<itemGainPathLayer>(g_common_ui_Item_Gain_Path);
    ASSERT_TRUE(pop);
    // Rows are counted from 1 here, so 3 is the last entry of "3|0*5|0*2|335".
    pop->jumpToModule(3);  // the elite stage 335, not cleared
    EXPECT_TRUE(toastShows(itemGainPathLayer::kLockedText));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_Item_Gain_Path)) << "a locked row keeps the pop-up open";

    // Cleared, with the progress never loaded: the request goes, the pop-up closes at once and the
    // reply opens the stage screen on that stage.
    dungeonMgr::setChallengedMaxSectionId(1, static_cast<int>((*stage)[DB_dungeon::col::smallraid_id].integer()));
    // The clearing was set by hand and no progress has been loaded; without this condition the
    // jump would have no request to send and the reply below would answer nothing.
    ASSERT_FALSE(dungeonMgr::getDungeonInfoIsReq());
    EXPECT_FALSE(gainPath::lookOf({gainPath::kStageElite, 335}).locked);
    pop->jumpToModule(3);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_Item_Gain_Path));
    // Between request and reply neither layer stands: the pop-up is gone and the stage screen
    // waits for the answer.
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_dungeon_secondray));
    int section = static_cast<int>((*stage)[DB_dungeon::col::smallraid_id].integer());
    // The second row repeats the cleared section for type 1, so the stage is still open once the
    // loaded progress replaces the value set by hand.
    ASSERT_TRUE(answer("130001", {{"result", 0},
                                  {"dungeon_list",
                                   {{0, 1, nlohmann::json::array(), nlohmann::json::array()},
                                    {1, section, nlohmann::json::array(), nlohmann::json::array()}}}}));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_dungeon_secondray));
    EXPECT_EQ(dungeonMgr::getCurChapterType(), 1);
}

// At its own tutorial step the pop-up ignores which row was asked for and takes the first, so the
// lesson cannot lead elsewhere. The guide step and the two screens together show that a single
// jump was made.
TEST_F(Popups, AtTheGuidedStepTheGainPathJumpsOnceToItsFirstRow) {
    guideMgr::setCurGuideId(itemGainPathLayer::kGuideStep);
    smgr::openScreen(g_common_ui_Item_Gain_Path, 1001);  // path "8|0*9|0": special dungeons, check-in
    auto pop = layer<itemGainPathLayer>(g_common_ui_Item_Gain_Path);
    ASSERT_TRUE(pop);
    // Row 2 is the check-in, chosen because it differs from the row the tutorial wants; asking for
    // row 1 would prove nothing.
    pop->jumpToModule(2);
    EXPECT_EQ(guideMgr::getCurGuideId(), itemGainPathLayer::kGuideStep + 1) << "moved on once";
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_sdungeon_select)) << "the guided jump is row 1";
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_checkin)) << "and no second jump";
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_Item_Gain_Path));
}

}  // namespace
