// Every kind of tile in one grid in the desktop window: item tiles of each quality with counts, an
// equipment tile with its level, selection and dot, a skill tile, and hero tiles owned, flagged, on
// offer, of a monster, grayed and with both experience bars. Each cell draws inside its own place.
#ifdef CLIENT_HAVE_SDL
#include "desktop_sdl/sdl_fixture.h"
#include "game/base/player.h"
#include "game/base/serverRows.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/bagManager.h"
#include "game/ui/Bag/BagGridLayer.h"
#include "game/ui/Equip/EquipGridLayer.h"
#include "game/ui/Fellow/FellowGridLayer.h"
#include "game/ui/Fellow/SkillGridLayer.h"
#include "game/ui/kit/TileGrid.h"
#include "host/LayerColor.h"
#include "host/SpriteFrameCache.h"
#include "host/ui/ScrollView.h"

namespace sdltest {
namespace {

// The size of a cell; seven columns and two rows make a grid of 980 by 300.
constexpr float kPitchX = 140, kPitchY = 150;

// The tiles stand in a bare scene of their own, with no game screen behind them, so whatever
// differs from the backdrop comes from a tile.
class TilesShot : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        player::release();
        bagMgr::reload();
        player::setLevel(80);
        // The sheets have to be in the cache before the tiles are made, as a tile takes its
        // pictures from them.
        if (auto main = DB_ResInfo::getResInfoWithId(2))
            for (const auto& sheet : main->ResPath)
                host::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        scene_ = host::Scene::create();
        host::Director::getInstance().runWithScene(scene_);
    }
    void TearDown() override {
        player::release();
        bagMgr::reload();
        SdlTest::TearDown();
    }
    host::ScenePtr scene_;
};

// One cell's tile, by its place in the grid.
host::ui::WidgetPtr tileFor(int i) {
    auto item = [](std::int64_t id, std::int64_t count) {
        auto t = bagGrid::create(DB_item::getDataById(id));
        // A count of 0 leaves the tile as created, so the first item shows how it looks without
        // one.
        if (count) t->SetItemCountView(count);
        return t;
    };
    switch (i) {
        case 0: return item(1, 0);
        case 1: return item(1001, 5);
        case 2: return item(1002, 12);
        case 3: return item(1003, 999);
        case 4: return item(1004, 88888);
        case 5: {
            auto t = equipGrid::create(std::make_shared<equipment>(1, 25, 3), true);
            t->SetSelectEffect();
            t->SetTipViewVisible(true);
            return t;
        }
        case 6: return skillGrid::create(tables::Cell(std::string_view("10001")), player::getFellowByFellowId(101));
        // The hero is looked up among the player's own, so 101 must have been added before the
        // grid is filled.
        case 7: {
            auto t = fellowGrid::create(101, g_Role_Type_Fellow);
            t->SetFormationFlagVisible(true);
            return t;
        }
        case 8: {
            auto t = fellowGrid::create(102, g_Role_Type_Fellow);
            t->SetEncourageFlagVisible(true);
            t->SetTipViewVisible(true);
            return t;
        }
        case 9: return fellowGrid::create(103, g_Role_Type_UnCallFellow, true);
        case 10: return fellowGrid::create(10011, g_Role_Type_Monster);
        case 11: {
            auto t = fellowGrid::create(104, g_Role_Type_UnCallFellow);
            t->grayGrid();
            return t;
        }
        case 12: {
            auto t = fellowGrid::create(101, g_Role_Type_Fellow);
            t->SetStaticExpBar();
            return t;
        }
        // This is place 13, the last. As a default it also gives a tile for any other number, so
        // the caller never gets null.
        default: {
            auto t = fellowGrid::create(102, g_Role_Type_ResultFellow);
            t->SetDynamicExpBar();
            return t;
        }
    }
}

TEST_F(TilesShot, EveryTileKindDrawsInsideItsCell) {
    auto h101 = fellow::make(101);
    h101->setStarLevel(5);
    h101->setLevel(60);
    h101->setEvoLevel(12, false);
    h101->initSkillList({{1, 10}});
    // The total lies two thirds of the way through level 60. With 9000 in row 59 and 300 per level
    // in row 60 it is 9000 + 200 = 9200. Multiplying before dividing matters, since 2 / 3 alone is
    // 0 in whole numbers.
    h101->exp = (*DB_exp_career::getDataById(59))[DB_exp_career::col::exp].integer() +
                (*DB_exp_career::getDataById(60))[DB_exp_career::col::per_exp].integer() * 2 / 3;
    player::addFellow(101, h101);
    auto h102 = fellow::make(102);
    h102->setStarLevel(2);
    h102->setLevel(3);
    h102->setEvoLevel(6, false);
    player::addFellow(102, h102);
    // The 30 points are the starting state and the 20 added next are a gain on top, which gives
    // the moving bar of the last tile something to show.
    h102->setExp(30);
    h102->modifyExp(20);

    auto backdrop = host::LayerColor::create({40, 44, 60, 255}, kDesignW, kDesignH);
    scene_->addChild(backdrop);
    auto view = host::ui::ScrollView::create();
    // The view is exactly as large as the 14 cells, so the whole grid is in sight without
    // scrolling.
    view->setContentSize({kPitchX * 7, kPitchY * 2});
    view->setPosition({(kDesignW - kPitchX * 7) / 2, 150});
    scene_->addChild(view);
    // Cells hold a tile each; a refill keeps the cell and replaces its tile.
    kit::TileGrid grid(7, kPitchY, [] {
        auto cell = host::ui::Widget::create();
        cell->setContentSize({kPitchX, kPitchY});
        return cell;
    });
    std::vector<host::ui::WidgetPtr> tiles;
    grid.show(*view, 14, [&](host::ui::Widget& cell, int i) {
        // The old tile is removed first, so a cell filled twice does not end up with two tiles on
        // top of each other.
        cell.removeAllChildren();
        auto tile = tileFor(i);
        tile->setPosition({kPitchX / 2, kPitchY / 2 + 10});
        cell.addChild(tile);
        // Each fill adds an entry, so the count of 14 below also proves that no cell was filled
        // twice.
        tiles.push_back(tile);
        return true;
    });
    ASSERT_EQ(tiles.size(), 14u);

    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    // This point lies in the corner, outside the grid, and gives the plain colour of the backdrop.
    Px back = shot.at(5, 5);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        SDL_Rect r = windowRect(*tiles[i]);
        EXPECT_GT(r.w, 60) << i;
        // Over half of the tile's rectangle must be painted: a tile of 100 by 100 px needs more
        // than 5000 pixels.
        EXPECT_GT(shot.countDiffering(r, back), r.w * r.h / 2) << "tile " << i << " draws";
        // Nothing of a tile reaches into the gap beside its cell's right neighbour.
        SDL_Point cellRight = toWindow(*tiles[i]->getParent(), {kPitchX - 2, kPitchY / 2 + 10});
        // The strip is 2 px wide and 40 high, at the height of the tile's middle and starting 2 px
        // before the cell's right edge. Not one pixel may differ, so a frame or flag that sticks
        // out there fails.
        EXPECT_EQ(shot.countDiffering({cellRight.x, cellRight.y - 20, 2, 40}, back), 0) << "tile " << i;
    }
}

}  // namespace
}  // namespace sdltest
#else
#include <gtest/gtest.h>
// Keeps the program from being empty without SDL, so the run shows a skipped test and its cause
// instead of nothing.
TEST(DesktopTiles, NotBuiltWithoutSdl) { GTEST_SKIP() << "SDL2 was not found: the desktop backend is not built"; }
#endif  // CLIENT_HAVE_SDL
