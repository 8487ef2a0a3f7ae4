// Fixture of the tile and pop-up tests: the hero model fixture with the main scene's sprite sheets
// loaded (the tiles pick their frames from them) and a touch group standing on the scene to hold
// tiles, so presses reach them through the real touch dispatcher.
#pragma once

#include "game/data/DBModules.h"
#include "game/define/layerIds.h"
#include "game/mgr/sceneManager.h"
#include "heroes/fixture.h"
#include "host/SpriteFrameCache.h"
#include "host/ui/ImageView.h"
#include "host/ui/TouchGroup.h"

class TileTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        if (auto main = DB_ResInfo::getResInfoWithId(2))
            for (const auto& sheet : main->ResPath)
                host::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        board = host::ui::TouchGroup::create(0);
        scene()->addChild(board, 1);
    }
    // Adds the tile to the board at the design point.
    template <class T>
    std::shared_ptr<T> put(std::shared_ptr<T> tile, host::Vec2 at = {300, 300}) {
        tile->setPosition(at);
        board->addChild(tile);
        return tile;
    }
    static std::string frameOf(const host::ui::ImageView& w) { return w.getTextureFile(); }
    void press(const host::ui::Widget& w) { h.touchBegan(w.getWorldCenter()); }
    void release(const host::ui::Widget& w) { h.touchEnded(w.getWorldCenter()); }

    host::ui::TouchGroupPtr board;
};
