// The shared tiles: a bag page of 200 item tiles built into a grid that reuses its tiles and drawn
// one frame headless (goal: under 8 ms), and the same page refilled with other items (the grid keeps
// its tiles).
#include <benchmark/benchmark.h>

#include <vector>

#include "game/common/log.h"
#include "game/data/DBModules.h"
#include "game/mgr/bagManager.h"
#include "game/ui/Bag/BagGridLayer.h"
#include "game/ui/kit/TileGrid.h"
#include "host/Director.h"
#include "host/SpriteFrameCache.h"
#include "host/render/null/NullBackend.h"
#include "host/ui/ScrollView.h"

namespace {

constexpr int kTiles = 200;

struct Page {
    host::ScenePtr scene = host::Scene::create();
    std::shared_ptr<host::ui::ScrollView> view;
    std::vector<tables::RowPtr> rows;

    Page() {
        Log::setLevel(Log::OFF);
        auto& d = host::Director::getInstance();
        d.reset();
        d.setDesignResolutionSize(1136, 640);
        d.setBackend(std::make_unique<host::NullBackend>());
        if (auto main = DB_ResInfo::getResInfoWithId(2))
            for (const auto& sheet : main->ResPath)
                host::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        for (const auto& r : DB_item::module().rows())
            if (r->id() > 8) rows.push_back(r);
        newView();
        d.runWithScene(scene);
        d.mainLoop(0);
    }
    // A fresh, empty bag view in place of the last one.
    void newView() {
        if (view) view->removeFromParent();
        view = host::ui::ScrollView::create();
        view->setContentSize({570, 452});
        view->setPosition({283, 94});
        scene->addChild(view);
    }
    void fill(kit::TileGrid& grid, std::size_t offset) {
        grid.show(*view, kTiles, [&](host::ui::Widget& w, int i) {
            static_cast<bagGrid&>(w).initGridView(rows[(offset + std::size_t(i)) % rows.size()], true);
            return true;
        });
    }
};

void BM_BagPageOf200TilesBuiltAndDrawn(benchmark::State& state) {
    Page page;
    for (auto _ : state) {
        kit::TileGrid grid(5, 113, [] { return bagGrid::create(); });
        page.fill(grid, 0);
        host::Director::getInstance().mainLoop(1.0f / 60);
        state.PauseTiming();
        page.newView();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BagPageOf200TilesBuiltAndDrawn)->Unit(benchmark::kMillisecond);

void BM_BagPageOf200TilesRefilled(benchmark::State& state) {
    Page page;
    kit::TileGrid grid(5, 113, [] { return bagGrid::create(); });
    page.fill(grid, 0);
    std::size_t offset = 0;
    for (auto _ : state) {
        page.fill(grid, offset += 7);
        host::Director::getInstance().mainLoop(1.0f / 60);
    }
    state.counters["tilesMade"] = grid.made();
}
BENCHMARK(BM_BagPageOf200TilesRefilled)->Unit(benchmark::kMillisecond);

}  // namespace
