// The shared tiles: what each shows built from the model and the tables, how its parts change, the
// experience bar's arithmetic and animation, the press-and-hold tooltip, and refilling in a grid that
// reuses its tiles.
#include <gtest/gtest.h>

#include "game/define/GlobalDefine.h"
#include "game/ui/Bag/BagGridLayer.h"
#include "game/ui/Bag/ItemInfoLayer.h"
#include "game/ui/Equip/EquipGridLayer.h"
#include "game/ui/Fellow/FellowGridLayer.h"
#include "game/ui/Fellow/SkillGridLayer.h"
#include "game/ui/kit/TileGrid.h"
#include "host/Label.h"
#include "host/ui/ScrollView.h"
#include "host/ui/Text.h"
#include "tiles/fixture.h"

namespace {

// The suite classes in this file are empty. gtest names a suite after its fixture class, so this
// gives bag tiles a suite of their own on top of what TileTest sets up.
class BagTile : public TileTest {};

TEST_F(BagTile, FrameOfTheQualityIconAndTagFromTheRow) {
    struct Case {
        std::int64_t id;
        int quality;  // written into a private copy of the row
        const char* frame;
    };
    // Quality picks the frame number directly, and 5 still has a frame of its own, while 7 falls
    // back to frame 0 instead of naming ui_bagk_7.png.
    for (Case c : {Case{1001, 0, "ui_bagk_0.png"}, Case{1001, 1, "ui_bagk_1.png"}, Case{1001, 4, "ui_bagk_4.png"},
                   Case{1001, 7, "ui_bagk_0.png"}, Case{1001, 5, "ui_bagk_5.png"}}) {
        // The row is copied before its quality changes, so the one DB_item hands out keeps its own
        // value for whoever reads it next.
        auto row = std::make_shared<tables::ConfigTableRow>(*DB_item::getDataById(c.id));
        row->set("quality", c.quality);
        auto tile = bagGrid::create(row);
        EXPECT_EQ(frameOf(*tile), c.frame) << c.quality;
        // The tag carries the item id offset by 10000, so item 1001 gives 11001. The quality has
        // no part in it.
        EXPECT_EQ(tile->getTag(), 10000 + c.id);
        auto icon = std::dynamic_pointer_cast<host::ui::ImageView>(tile->getChildByTag(g_bagGrid_itemIcon_tag));
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->getTextureFile(), "iconitems_1001.png");
        EXPECT_EQ(icon->getPosition(), host::Vec2(tile->getContentSize().width / 2, tile->getContentSize().height / 2));
    }
    // A null row is accepted: the tile exists but has no tag, no frame and no icon child, so
    // callers can hold an empty slot.
    auto bare = bagGrid::create(nullptr);
    EXPECT_EQ(bare->getTag(), host::kInvalidTag);
    EXPECT_TRUE(frameOf(*bare).empty());
    EXPECT_FALSE(bare->getChildByTag(g_bagGrid_itemIcon_tag));
}

TEST_F(BagTile, CountShowsOnlyWhenHeldOrSetAndSitsInTheCorner) {
    // This entry gives item 1002 a count of 5. Item 1003 is left out, which makes it the "not
    // held" case further down.
    bagOf({{1, 1002, 5}});
    auto held = bagGrid::create(DB_item::getDataById(1002), true);
    ASSERT_TRUE(held->countLabel());
    EXPECT_EQ(held->countLabel()->getString(), "5");
    // In the lower right corner inside the frame, clear of its border, at 0.9 while it fits.
    EXPECT_EQ(held->countLabel()->getAnchorPoint(), host::Vec2(1, 0));
    // With the anchor at (1, 0) the position is the label's own lower right corner, so a longer
    // number grows to the left and the inset from the border stays the same.
    EXPECT_FLOAT_EQ(held->countLabel()->getPositionX(), held->getContentSize().width - bagGrid::kCountInset);
    EXPECT_FLOAT_EQ(held->countLabel()->getPositionY(), bagGrid::kCountInset);
    EXPECT_FLOAT_EQ(held->countLabel()->getScale(), 0.9f);
    held->SetItemCountView(12);  // the mail attachments' pattern: the given number wins
    EXPECT_EQ(held->countLabel()->getString(), "12");

    auto notHeld = bagGrid::create(DB_item::getDataById(1003), true);
    EXPECT_FALSE(notHeld->countLabel());
    notHeld->setItemCount(3);
    EXPECT_FALSE(notHeld->countLabel()) << "setItemCount never makes the label";
    // SetItemCountView makes the missing label, even for an item that is not in the bag. A caller
    // with a count of its own has to use it first; setItemCount alone would show nothing.
    notHeld->SetItemCountView(3);
    ASSERT_TRUE(notHeld->countLabel());
    EXPECT_EQ(notHeld->countLabel()->getString(), "3");
}

TEST_F(BagTile, NameAndDescriptionGoOnlyIntoChildrenTheCallerAdded) {
    auto row = DB_item::getDataById(1001);
    auto tile = bagGrid::create(row);
    // With no name child present the call must neither fail nor add one, which the next check
    // confirms.
    tile->setGridBaseInfo(row);
    EXPECT_FALSE(tile->getChildByTag(g_bagGrid_itemName_tag));
    auto name = host::ui::Text::create();
    tile->addChild(name, 0, g_bagGrid_itemName_tag);
    // The child is found by its tag and filled during this call, so a caller adds the text first
    // and then calls setGridBaseInfo again.
    tile->setGridBaseInfo(row);
    EXPECT_EQ(name->getString(), "初级经验书");
}

TEST_F(BagTile, HoldingShowsTheTooltipAtTheTileUntilReleaseOrCancel) {
    auto first = put(bagGrid::create(DB_item::getDataById(1001)), {200, 200});
    auto second = put(bagGrid::create(DB_item::getDataById(1002)), {500, 300});
    first->addClickEvent();
    second->addClickEvent();

    press(*first);
    // The tooltip is a screen of its own, not a child of the tile, so it is looked up by its
    // screen name. The lookup gives null when it is not open, hence the assertion before it is
    // used.
    auto tip = layer<itemInfoLayer>(g_common_ui_itemInfo);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->getType(), g_ItemInfo_Type_Item);
    EXPECT_EQ(tip->getId(), 1001);
    EXPECT_EQ(tip->getPosition(), host::Vec2(200, 200)) << "the panel's corner at the tile";
    release(*first);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_itemInfo));

    // A press while a tooltip shows keeps that tooltip and moves it to the new tile.
    smgr::openScreen(g_common_ui_itemInfo, g_ItemInfo_Type_Item, 1001, FellowPtr());
    // The second tile shows item 1002 but the open tooltip is for 1001, so the id checked below
    // tells a kept tooltip from a reopened one, and the position shows that it moved.
    press(*second);
    tip = layer<itemInfoLayer>(g_common_ui_itemInfo);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->getId(), 1001);
    EXPECT_EQ(tip->getPosition(), host::Vec2(500, 300));
    // A finger that slides off and lifts elsewhere cancels: the tooltip goes too.
    h.touchMoved({900, 600});
    // The touch ends far from the tile at (500, 300), so the tile gets a cancel instead of a
    // release. If only a release closed the tooltip, it would stay open here.
    h.touchEnded({900, 600});
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_itemInfo));

    // A tile near the right edge keeps its tooltip on the screen.
    auto edge = put(bagGrid::create(DB_item::getDataById(1001)), {1100, 100});
    edge->addClickEvent();
    press(*edge);
    tip = layer<itemInfoLayer>(g_common_ui_itemInfo);
    ASSERT_TRUE(tip);
    // From x = 1100 there are 36 units left before 1136. A panel wider than that cannot have its
    // corner at the tile, as in the first case, and has to be shifted left.
    EXPECT_LE(tip->getPositionX() + tip->panel()->getContentSize().width, 1136);
    release(*edge);
}

TEST_F(BagTile, AGridRefillsItsTilesInsteadOfMakingNewOnes) {
    // Both fill callbacks index this list by tile index, so the table must supply 30 rows for the
    // first show to stay in range.
    std::vector<std::int64_t> ids;
    for (const auto& r : DB_item::module().rows())
        if (ids.size() < 30) ids.push_back(r->id());
    auto view = host::ui::ScrollView::create();
    view->setContentSize({570, 400});
    // The factory makes blank tiles and the callback given to show puts the item in. That split is
    // what lets a tile be reused for another item. The static_casts in the callbacks rely on this
    // factory making nothing but bagGrid.
    kit::TileGrid grid(5, 113, [] { return bagGrid::create(); });
    auto fill = [&](host::ui::Widget& w, int i) {
        static_cast<bagGrid&>(w).initGridView(DB_item::getDataById(ids[std::size_t(i)]), false);
        return true;
    };
    // One item is held, the one at index 0, so the first show gives tile 0 a count label that the
    // refill then has to remove.
    bagOf({{1, ids[0], 7}});
    grid.show(*view, 30, [&](host::ui::Widget& w, int i) {
        static_cast<bagGrid&>(w).initGridView(DB_item::getDataById(ids[std::size_t(i)]), true);
        return true;
    });
    ASSERT_TRUE(static_cast<bagGrid*>(grid.tile(0))->countLabel());
    // Reversing gives index 0 the item that was at index 29, so a tile that kept its old content
    // would fail the tag check. The callback fill captures the list by reference and therefore
    // sees the new order.
    std::reverse(ids.begin(), ids.end());
    grid.show(*view, 10, fill);
    // The count stays at 30 after a show of 10: nothing new was made, and the 20 surplus tiles
    // still count as made.
    EXPECT_EQ(grid.made(), 30);
    for (int i = 0; i < 10; ++i) {
        auto* t = static_cast<bagGrid*>(grid.tile(i));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->getTag(), 10000 + ids[std::size_t(i)]);
        EXPECT_FALSE(t->countLabel()) << "a refill without count drops the old count";
    }
    // Index 10 lies past the last show, so it yields null even though a tile was made for it
    // earlier.
    EXPECT_FALSE(grid.tile(10));
}

class HeroTile : public TileTest {};

TEST_F(HeroTile, EachKindBuildsFromItsSource) {
    auto owned = own(hero(101, 4, 12, 6));  // evolution 6: quality 2
    // A result tile shows the level from before the gain, level minus levelGap: 12 - 2 = 10 in the
    // "after a battle" case. The plain owned tile ignores the gap and shows 12.
    owned->levelGap = 2;
    own(hero(102, 2, 3, 1));
    auto monster = DB_monster_battle::getDataById(10011);
    struct Case {
        const char* what;
        std::int64_t id;
        int kind;
        bool hide;
        std::string frame;
        std::string level;  // "" for no plate
        int stars;
    };
    // Hero 101 is owned with 4 stars and frame 2, yet on offer it shows 3 stars, frame 1 and no
    // level, so that kind does not read the owned hero. Hiding drops the plate and the stars but
    // keeps the frame. A source that cannot be found leaves the whole tile empty.
    for (const Case& c : {
             Case{"owned", 101, g_Role_Type_Fellow, false, "ui_txk_2.png", "12", 4},
             Case{"owned, hidden", 101, g_Role_Type_Fellow, true, "ui_txk_2.png", "", 0},
             Case{"after a battle", 101, g_Role_Type_ResultFellow, false, "ui_txk_2.png", "10", 4},
             Case{"on offer", 101, g_Role_Type_UnCallFellow, false, "ui_txk_1.png", "", 3},
             Case{"on offer, hidden", 102, g_Role_Type_UnCallFellow, true, "ui_txk_1.png", "", 0},
             Case{"monster", 10011, g_Role_Type_Monster, false,
                  "ui_txk_" +
                      std::to_string((*DB_evolution::getDataById(
                          (*monster)[DB_monster_battle::col::evo_level]))[DB_evolution::col::quality]
                                         .integer()) +
                      ".png",
                  (*monster)[DB_monster_battle::col::level].toText(),
                  static_cast<int>((*monster)[DB_monster_battle::col::star].integer())},
             Case{"not owned", 103, g_Role_Type_Fellow, false, "", "", 0},
             Case{"no such monster", 9, g_Role_Type_Monster, false, "", "", 0},
         }) {
        auto tile = fellowGrid::create(c.id, c.kind, c.hide);
        EXPECT_EQ(frameOf(*tile), c.frame) << c.what;
        // Frame and icon come and go together: a tile whose source is missing has neither.
        EXPECT_EQ(tile->getChildByTag(g_Fellow_Grid_IconSpTag) != nullptr, !c.frame.empty()) << c.what;
        auto plate = tile->getChildByTag(g_Fellow_Grid_LevelBg_Tag);
        EXPECT_EQ(plate != nullptr, !c.level.empty()) << c.what;
        if (plate) {
            EXPECT_EQ(testsupport::Harness::textOf(plate->getChildByTag(g_Fellow_Grid_Level_Tag).get()), c.level)
                << c.what;
        }
        EXPECT_EQ(tile->stars().size(), std::size_t(c.stars)) << c.what;
    }
}

TEST_F(HeroTile, PartsAreMadeOnceAndPlacedInTheirCorners) {
    own(hero(101, 3, 5, 1));
    auto tile = fellowGrid::create(101, g_Role_Type_Fellow);
    host::Size s = tile->getContentSize();
    // Creating the tile already made a plate showing 5. This call has to rewrite that text, not
    // add a second plate over the first, so the plates are counted by tag below.
    tile->SetLevelView(9);
    int plates = 0;
    for (auto& c : tile->getChildren()) plates += c->getTag() == g_Fellow_Grid_LevelBg_Tag;
    EXPECT_EQ(plates, 1);
    auto plate = tile->getChildByTag(g_Fellow_Grid_LevelBg_Tag);
    EXPECT_EQ(testsupport::Harness::textOf(plate->getChildByTag(g_Fellow_Grid_Level_Tag).get()), "9");
    EXPECT_EQ(plate->getBoundingBox().origin, host::Vec2(2, 3));

    // A count of 0 changes nothing: the three stars from creation stay. It is not a way to clear
    // them.
    tile->SetStarView(0);
    ASSERT_EQ(tile->stars().size(), 3u);
    // Setting the same count again must leave three stars, not add three more to the existing
    // ones.
    tile->SetStarView(3);
    auto stars = tile->stars();
    ASSERT_EQ(stars.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        host::Rect r = stars[std::size_t(i)]->getBoundingBox();
        // The row runs from right to left in steps of 10: the right edges lie 2, 12 and 22 units
        // in from the tile's right side. The drawing order falls 2, 1, 0 along the row, so where
        // stars overlap the rightmost one covers its neighbour.
        EXPECT_FLOAT_EQ(r.origin.x + r.size.width, s.width - 2 - 10.0f * float(i)) << i;
        EXPECT_FLOAT_EQ(r.origin.y, 5) << i;
        EXPECT_EQ(stars[std::size_t(i)]->getLocalZOrder(), 3 - (i + 1)) << "star 1 on top";
    }

    tile->SetFormationFlagVisible(true);
    tile->SetEncourageFlagVisible(false);
    auto flag = tile->getChildByTag(g_Fellow_Grid_BattleView_Tag);
    auto cheer = tile->getChildByTag(g_Fellow_Grid_Encourage_Tag);
    // Asking for the encourage flag to be hidden still leaves the child in place, so it can be
    // looked up and its position compared.
    ASSERT_TRUE(flag && cheer);
    EXPECT_EQ(flag->getBoundingBox().origin.x, 1);
    EXPECT_EQ(flag->getBoundingBox().origin.y + flag->getBoundingBox().size.height, s.height - 1);
    EXPECT_EQ(flag->getPosition(), cheer->getPosition()) << "the two flags share the corner";
    EXPECT_FALSE(cheer->isVisible());
    // SetBattleViewVisible acts on the same child that SetFormationFlagVisible showed above, so
    // either call changes what the other set.
    tile->SetBattleViewVisible(false);
    EXPECT_FALSE(flag->isVisible());
    tile->SetTipViewVisible(false);
    tile->SetTipViewVisible(true);
    auto dot = tile->getChildByTag(g_Fellow_Grid_TipView_Tag);
    ASSERT_TRUE(dot);
    EXPECT_TRUE(dot->isVisible());
    // The dot's upper right corner coincides with the tile's, with no inset, unlike the flags and
    // stars.
    EXPECT_EQ(dot->getBoundingBox().origin + host::Vec2(dot->getContentSize().width, dot->getContentSize().height),
              host::Vec2(s.width, s.height));

    // Graying covers the frame, the icon and the stars that exist at the time of the call.
    tile->grayGrid();
    EXPECT_TRUE(static_cast<host::Sprite*>(tile->getRenderer())->isGray());
    EXPECT_TRUE(std::static_pointer_cast<host::Sprite>(tile->getChildByTag(g_Fellow_Grid_IconSpTag))->isGray());
    for (auto* star : tile->stars()) EXPECT_TRUE(star->isGray());
    EXPECT_FALSE(std::static_pointer_cast<host::Sprite>(plate)->isGray()) << "the plate keeps its colour";
}

TEST_F(HeroTile, ExperienceFillIsTheProgressWithinTheLevel) {
    // DB_exp_career: level 1 takes 10 (per 10), level 2 ends at 25 (per 15), level 3 at 45 (per 20).
    struct Case {
        int level;
        std::int64_t exp;
        std::optional<double> fill;
    };
    // Experience is a running total, so the end of the previous level is subtracted first: level 2
    // at 16 gives (16 - 10) / 15 = 0.4, and level 3 at 35 gives (35 - 25) / 20 = 0.5. Levels 0 and
    // 81 give no value at all, which is distinct from an empty bar.
    for (Case c : {Case{1, 0, 0.0}, Case{1, 5, 0.5}, Case{2, 10, 0.0}, Case{2, 16, 0.4}, Case{3, 35, 0.5},
                   Case{0, 3, std::nullopt}, Case{81, 0, std::nullopt}}) {
        auto f = fellowGridExp::fill(c.level, c.exp);
        ASSERT_EQ(f.has_value(), c.fill.has_value()) << c.level << " " << c.exp;
        if (f) {
            EXPECT_NEAR(*f, *c.fill, 1e-9) << c.level << " " << c.exp;
        }
    }
}

TEST_F(HeroTile, LevelUpLegsFillToFullPerLevelThenToTheNewProgress) {
    using Leg = fellowGridExp::Leg;
    // No level gained: one leg from the old to the new fill, half a second times the difference.
    auto none = fellowGridExp::legs(2, 19, 0, 13);
    // The arguments are the new level, the new total, the levels gained and the old total. Here 13
    // gives (13 - 10) / 15 = 0.2 and 19 gives (19 - 10) / 15 = 0.6, so the leg lasts 0.5 * 0.4 =
    // 0.2 s.
    ASSERT_TRUE(none);
    ASSERT_EQ(none->size(), 1u);
    EXPECT_NEAR((*none)[0].from, 0.2, 1e-9);
    EXPECT_NEAR((*none)[0].to, 0.6, 1e-9);
    EXPECT_NEAR((*none)[0].seconds, 0.2, 1e-9);
    EXPECT_FALSE((*none)[0].levelShown);
    // Two levels (1 at 5 of 10, to 3 at 35): fill 0.5 -> 1, count to 2; 0 -> 1, count to 3; 0 -> 0.5.
    auto two = fellowGridExp::legs(3, 35, 2, 5);
    ASSERT_TRUE(two);
    ASSERT_EQ(two->size(), 3u);
    // Fields are from, to, seconds and the level to show once the leg is done. The start level is
    // 3 - 2 = 1. The last leg names no level because the label already reads 3 by then.
    std::vector<Leg> want{{0.5, 1, 0.25, 2}, {0, 1, 0.5, 3}, {0, 0.5, 0.25, std::nullopt}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR((*two)[i].from, want[i].from, 1e-9) << i;
        EXPECT_NEAR((*two)[i].to, want[i].to, 1e-9) << i;
        EXPECT_NEAR((*two)[i].seconds, want[i].seconds, 1e-9) << i;
        EXPECT_EQ((*two)[i].levelShown, want[i].levelShown) << i;
    }
    EXPECT_FALSE(fellowGridExp::legs(90, 0, 1, 0)) << "a level without its row prepares nothing";
}

TEST_F(HeroTile, TheDynamicBarAnimatesTheLastGainOnTheTile) {
    player::setLevel(80);
    auto h = own(hero(101, 1, 1, 1));
    h->setExp(5);
    h->modifyExp(30);  // 5 -> 35: level 1 -> 3
    // A total of 35 lies between 25 and 45, hence level 3. The leg timings used below hold for
    // exactly this gain, so the test stops here if the level differs.
    ASSERT_EQ(h->level, 3);
    auto tile = put(fellowGrid::create(101, g_Role_Type_ResultFellow));
    auto label = [&] {
        return testsupport::Harness::textOf(
            tile->getChildByTag(g_Fellow_Grid_LevelBg_Tag)->getChildByTag(g_Fellow_Grid_Level_Tag).get());
    };
    EXPECT_EQ(label(), "1");
    // This prepares the legs and puts the bar at the old progress, 5 of 10. It has to come before
    // playLevelUpAni, which does nothing on a tile without prepared legs.
    tile->SetDynamicExpBar();
    EXPECT_NEAR(tile->expFill(), 0.5, 1e-6);
    tile->playLevelUpAni();
    // The second leg runs from 0.25 s to 0.75 s, so at 0.33 s the first level has been counted and
    // the next has not.
    step(20);  // 0.33 s: past the first leg (0.25 s)
    EXPECT_EQ(label(), "2");
    // That makes 80 frames, about 1.33 s, against a total of 1 s for the three legs.
    step(60);  // past the second (0.5 s) and the last (0.25 s)
    EXPECT_EQ(label(), "3");
    // The end value equals the start value by coincidence of the numbers, (35 - 25) / 20 against 5
    // / 10, so it is the label that proves the animation ran.
    EXPECT_NEAR(tile->expFill(), 0.5, 1e-6);

    auto plain = fellowGrid::create(101, g_Role_Type_Fellow);
    plain->playLevelUpAni();  // nothing prepared: nothing happens
    // A fill of -1 means that the tile has no bar, which keeps it apart from an empty bar at 0.
    EXPECT_FLOAT_EQ(plain->expFill(), -1);
    auto stranger = fellowGrid::create(104, g_Role_Type_Fellow);
    stranger->SetDynamicExpBar();
    EXPECT_FALSE(stranger->getChildByTag(g_Fellow_Grid_ExpView_Tag)) << "no bar for a hero not owned";
}

TEST_F(HeroTile, AMonsterTileShowsItsTooltipWhileHeld) {
    auto tile = put(fellowGrid::create(10011, g_Role_Type_Monster));
    tile->addClickEvent();
    press(*tile);
    auto tip = layer<itemInfoLayer>(g_common_ui_itemInfo);
    ASSERT_TRUE(tip);
    // A monster shares the tooltip type used for heroes, and the id passed on is the monster's
    // own.
    EXPECT_EQ(tip->getType(), g_ItemInfo_Type_Fellow);
    EXPECT_EQ(tip->getId(), 10011);
    release(*tile);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_itemInfo));
}

class EquipTile : public TileTest {};

TEST_F(EquipTile, ShowsThePieceAndItsMarks) {
    auto piece = std::make_shared<equipment>(2, 0, 1);
    auto tile = equipGrid::create(piece, true);
    // The tag follows the same rule as bag tiles, 10000 plus the id, here 2.
    EXPECT_EQ(tile->getTag(), 10002);
    EXPECT_EQ(
        frameOf(*tile),
        "ui_bagk_" + std::to_string((*piece->evolutionData)[DB_equip_evolution::col::quality].integer()) + ".png");
    auto icon = std::dynamic_pointer_cast<host::ui::ImageView>(tile->getChildByTag(g_equipGrid_itemIcon_tag));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->getTextureFile(), (*piece->evolutionData)[DB_equip_evolution::col::icon].toText());
    EXPECT_EQ(testsupport::Harness::textOf(tile->getChildByTag(g_equipGrid_itemCount_tag).get()), "+0");
    piece->SetEnhanceLevel(7);
    // The call takes no level: the tile reads it from the piece it was created with. Whoever
    // changes the piece then calls this to bring the label up to date.
    tile->SetEnhanceLvlView();
    EXPECT_EQ(testsupport::Harness::textOf(tile->getChildByTag(g_equipGrid_itemCount_tag).get()), "+7");

    tile->removeSelectEffect();  // none yet: nothing
    tile->SetSelectEffect();
    // Selecting twice must not stack two frames, since a single removeSelectEffect has to clear
    // the mark.
    tile->SetSelectEffect();
    int frames = 0;
    for (auto& c : tile->getChildren()) frames += c->getTag() == g_equipGrid_Select_Tag;
    EXPECT_EQ(frames, 1);
    tile->removeSelectEffect();
    EXPECT_FALSE(tile->getChildByTag(g_equipGrid_Select_Tag));

    // Setting the mark to hidden still leaves the child in place, so later calls just switch its
    // visibility.
    tile->SetTipViewVisible(false);
    ASSERT_TRUE(tile->getChildByTag(g_equipGrid_TipView_Tag));
    EXPECT_FALSE(tile->getChildByTag(g_equipGrid_TipView_Tag)->isVisible());
    tile->SetTipViewVisible(true);
    EXPECT_TRUE(tile->getChildByTag(g_equipGrid_TipView_Tag)->isVisible());

    // After an evolution the owner redraws: the new row's frame and icon.
    piece->SetEvolutionLevel(6);
    tile->SetGridView();
    // The expected name is read from evolutionData again after the change, so it follows the new
    // row, and a tile that kept the old frame fails if the two rows differ in quality.
    EXPECT_EQ(
        frameOf(*tile),
        "ui_bagk_" + std::to_string((*piece->evolutionData)[DB_equip_evolution::col::quality].integer()) + ".png");

    auto empty = equipGrid::create(std::make_shared<equipment>(9, 0, 1), true);
    EXPECT_EQ(empty->getTag(), host::kInvalidTag) << "a piece without an evolution row leaves the tile empty";
    EXPECT_FALSE(empty->getChildByTag(g_equipGrid_itemIcon_tag));
}

class SkillTile : public TileTest {};

TEST_F(SkillTile, HoldingShowsTheSkillTooltipForTheHeroOnlyWhileClickable) {
    auto h = own(hero(101, 2, 10, 1));
    const auto& ids = h->skillIds();
    ASSERT_FALSE(ids.empty());
    auto tile = put(skillGrid::create(ids[0], h));
    EXPECT_EQ(frameOf(*tile), "ui_bagk_0.png");
    tile->addClickEvent();
    press(*tile);
    auto tip = layer<itemInfoLayer>(g_common_ui_itemInfo);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->getType(), g_ItemInfo_Type_Skill);
    EXPECT_EQ(tip->getId(), 10001);
    release(*tile);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_itemInfo));
    // The tooltip was confirmed closed just above, so if one is found after the next press, that
    // press opened it. Removing the click event has to stop the hold as well.
    tile->removeClickEvent();
    press(*tile);
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_itemInfo));
    release(*tile);

    // An id with no skill row still yields a usable tile object, so callers get an empty picture
    // instead of a null tile.
    auto none = skillGrid::create(tables::Cell(std::string_view("999")), h);
    EXPECT_TRUE(frameOf(*none).empty()) << "no skill row: an empty image";
}

}  // namespace
