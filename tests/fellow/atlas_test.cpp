// The hero atlas: which list each hero stands in, the order and the places of the cards, the progress
// each card shows, the summon by the soul stone, and what a tap on an owned card opens.
#include <gtest/gtest.h>

#include "fellow/fixture.h"
#include "game/ui/Fellow/AtlasModel.h"
#include "game/ui/Fellow/FellowAtlasGrid.h"

namespace {

using fellowView::AtlasCardState;

class AtlasTest : public FellowTest {
protected:
    // This override hides the base set-up, so it has to call it. Without that call the account
    // level, the banknotes and the tile sheet would be missing.
    void SetUp() override {
        FellowTest::SetUp();
        player::countMinAndMaxCareerId();
    }
};

// The first half builds the lists from the bag and the owned heroes; the second lays out
// hand-written lists, so the expected coordinates don't depend on the tables.
TEST_F(AtlasTest, ListsOrdersAndPlaces) {
    // Stones: 102 (cost 10) and 105 (10) and 101 (80) summonable; 103 (30) one short; owned 108, 111.
    bagOf(nlohmann::json::array({{1, 102, 10}, {2, 105, 12}, {3, 101, 80}, {4, 103, 29}}));
    // Both heroes get the same star, level and grade, which leaves the attribute sum as the only
    // thing that can order them.
    ownHero(108, 2, 10, 1);
    ownHero(111, 2, 10, 1);
    auto lists = fellowView::buildAtlasLists();
    EXPECT_EQ(lists.summonable, (IdList{101, 105, 102})) << "higher initial star, then the larger attribute sum";
    EXPECT_EQ(lists.owned, (IdList{111, 108})) << "equal star, grade and level: the larger sum first";
    ASSERT_FALSE(lists.shortOf.empty());
    EXPECT_EQ(fellowView::atlasState(103), AtlasCardState::ShortOfStones);

    // Summonable and owned cards run on together in two columns: 3 + 2 cards fill three rows, the
    // last one half empty. The two short cards add a fourth row.
    fellowView::AtlasLists small{{101, 105, 102}, {111, 108}, {103, 104}};
    auto plan = fellowView::planAtlas(small, 506);
    // Four rows of 150 plus 80 of extra space make 680, more than the view height of 506, so the
    // list can bounce.
    EXPECT_EQ(plan.contentHeight, 4 * 150 + 20 + 60);
    EXPECT_TRUE(plan.bounce);
    ASSERT_EQ(plan.cards.size(), 7u);
    EXPECT_FLOAT_EQ(plan.cards[4].x, 191) << "the fifth card alone on the left of row 3";
    // Heights fall from the top of the content: 680 less two rows of 150 and half a card, 72.5,
    // gives 307.5.
    EXPECT_FLOAT_EQ(plan.cards[4].y, 680 - 300 - 72.5f);
    EXPECT_FLOAT_EQ(plan.cards[5].x, 191) << "the short list starts a row of its own";
    // The fourth row lies three rows down and also below the 80 of extra space, so its centre is
    // at 77.5 and the divider, 115 higher, at 192.5.
    EXPECT_FLOAT_EQ(plan.cards[5].y, 680 - 450 - 72.5f - 80);
    ASSERT_TRUE(plan.dividerY);
    EXPECT_FLOAT_EQ(*plan.dividerY, plan.cards[5].y + 115);
    // A single card needs less than the view, so the content height is held at 506 and there is
    // nothing to scroll.
    auto few = fellowView::planAtlas({{101}, {}, {}}, 506);
    EXPECT_FALSE(few.bounce);
    EXPECT_EQ(few.contentHeight, 506);
}

TEST_F(AtlasTest, EachCardShowsItsProgress) {
    bagOf(nlohmann::json::array({{1, 103, 29}, {2, 108, 70}}));
    ownHero(108, 2, 10, 1);
    ownHero(111, 5, 10, 1);
    struct Case {
        std::int64_t career;
        AtlasCardState state;
        bool full;
        std::int64_t held, needed;
        // Percentages round down and stop at 100: 29 of 30 stones is 96.67 and shows 96, while 70
        // of 50 would be 140 and shows 100. With no stones at all the bar is hidden.
        int percent;
        bool bar, plus;
    };
    const Case cases[] = {
        {103, AtlasCardState::ShortOfStones, false, 29, 30, 96, true, true},
        {104, AtlasCardState::ShortOfStones, false, 0, 80, 0, false, true},
        {108, AtlasCardState::Owned, false, 70, 50, 100, true, true},  // more than the next star needs
        {111, AtlasCardState::Owned, true, 0, 0, 100, true, false},    // top star
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.career);
        EXPECT_EQ(fellowView::atlasState(c.career), c.state);
        auto p = fellowView::atlasProgress(c.career, c.state);
        EXPECT_EQ(p.full, c.full);
        // At the top star no next cost exists, so held and needed are not compared; only the full
        // flag, the bar and the missing plus button count.
        if (!c.full) {
            EXPECT_EQ(p.held, c.held);
            EXPECT_EQ(p.needed, c.needed);
        }
        EXPECT_EQ(p.percent, c.percent);
        EXPECT_EQ(p.barShown, c.bar);
        EXPECT_EQ(p.plusButton, c.plus);
    }
}

// The stone gets an id different from the hero's, because code that used the career id as the item
// id would pass unnoticed wherever the two are equal.
TEST_F(AtlasTest, ASummonAsksWithTheHerosOwnSoulStone) {
    // Hero 102's stone is item 5555 here: the counts, the request and the spending all use it.
    overrideTable(DB_career::module(), "DB_career", [](nlohmann::json& doc) {
        for (auto& r : doc["rows"])
            if (r[0] == 102) r[5] = 5555;
    });
    overrideTable(DB_item::module(), "DB_item", [](nlohmann::json& doc) {
        auto copy = doc["rows"][0];
        for (auto& r : doc["rows"])
            if (r[0] == 102) copy = r;
        // The new item is a copy of row 102 under the new id, so its other columns stay valid. It
        // is appended after the loop, since growing the array while iterating over it could
        // invalidate the iterators.
        copy[0] = 5555;
        doc["rows"].push_back(copy);
    });
    // Ten stones are needed. Only the 12 of item 5555 are enough; the 3 of item 102 are a decoy
    // that would make the hero short of stones.
    bagOf(nlohmann::json::array({{6, 5555, 12}, {7, 102, 3}}));
    EXPECT_EQ(fellowView::atlasState(102), AtlasCardState::Summonable);
    smgr::openScreen(g_common_ui_fellowAtlas);
    step(1);
    fellowAtlasGrid::summon(102, false);
    auto body = lastBody("110009");
    EXPECT_EQ(body["item_id"], 5555);
    // The request names the bag position of the 5555 entry, not that of the decoy at position 7.
    EXPECT_EQ(body["item_pos"], 6);
    EXPECT_EQ(body["use_num"], 10);
    ASSERT_TRUE(
        answer("110009", {{"result", 0}, {"data", {102, 1, 0, 1, 1, {{1, 1}, {2, 1}}, nlohmann::json::array()}}}));
    EXPECT_TRUE(player::getFellowByFellowId(102));
    // The accepted reply takes 10 of the 12 stones and leaves the decoy stack at 3.
    EXPECT_EQ(bagCount(5555), 2);
    EXPECT_EQ(bagCount(102), 3);
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_addNewFellow));
    auto atlas = layer<fellowAtlasLayer>(g_common_ui_fellowAtlas);
    ASSERT_TRUE(atlas);
    // The atlas that stayed open must have moved the hero into its owned list, without being
    // closed and opened again.
    EXPECT_NE(std::find(atlas->lists().owned.begin(), atlas->lists().owned.end(), 102), atlas->lists().owned.end());
}

// The same tap is tried under both formations. When the hero has no place on the hero screen the
// atlas stays open; otherwise it gives way to the hero screen with that hero selected.
TEST_F(AtlasTest, AnOwnedCardClosesTheAtlasOnlyWhenTheHeroScreenCanShowTheHero) {
    ownHero(101, 1, 5, 1);
    ownHero(123, 1, 5, 1, {{1, 1}}, false);  // the other faction
    for (bool listed : {false, true}) {
        SCOPED_TRACE(listed);
        // The faction formation lists only its own heroes: hero 123 has no place on the hero screen.
        player::setFormationType(listed ? g_Formation_Type_Normal : g_Formation_Type_Grell);
        // The first pass leaves the atlas open, so the layers are closed and a frame is run before
        // the screen is opened under the new formation.
        smgr::closeAllUILayer();
        step(1);
        smgr::openScreen(g_common_ui_fellowAtlas);
        step(1);
        // A card's tag is the grid's base plus the career id, which lets the test find hero 123
        // wherever the order places it.
        auto card = widget(g_common_ui_fellowAtlas, fellowAtlasGrid::kTagBase + 123);
        ASSERT_TRUE(card);
        std::dynamic_pointer_cast<fellowAtlasGrid>(card)->CallFellow();
        step(1);
        EXPECT_EQ(smgr::checkLayerExist(g_common_ui_fellowAtlas), !listed);
        EXPECT_EQ(smgr::checkLayerExist(g_common_ui_fellow), listed);
        if (listed) {
            EXPECT_EQ(layer<fellowLayer>(g_common_ui_fellow)->selectedHero()->fellowId, 123);
        }
    }
    player::setFormationType(g_Formation_Type_Normal);
}

}  // namespace
