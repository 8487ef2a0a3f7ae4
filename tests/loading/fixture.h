// Fixture of the loading-screen tests: the screen-layer fixture (frame managers, a current scene), a
// fresh texture cache, images written under the writable directory's "qmCache/", and a count of the
// fighters' entrance event.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/fight/fightManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/resourceManager.h"
#include "game/ui/Loading/LoadingLayer.h"
#include "host/FileUtils.h"
#include "host/SpriteFrameCache.h"
#include "host/TextureCache.h"
#include "scenes/fixture.h"

class LoadingTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene()->removeAllChildren();  // the logo would turn the road to the login scene after a second
        host::TextureCache::getInstance().reset();
        host::SpriteFrameCache::getInstance().reset();
        rmgr::init();
        fightMgr::setGlobalAutoFight(false);
        fightMgr::ReleaseFightNeedRes();
        eventmgr::registerEvent(g_Event_FightRole_Enter, this, [this](const EventArgs&) { ++entrances; });
    }

    // Opens the loading screen the way the scene manager does, for that next scene type.
    std::shared_ptr<loadingLayer> open(int nextSceneType, bool hidden = false) {
        smgr::setNextSceneId(nextSceneType);
        smgr::openScreen(g_common_ui_loading, hidden);
        return shown();
    }
    static std::shared_ptr<loadingLayer> shown() {
        return std::dynamic_pointer_cast<loadingLayer>(smgr::getUILayerByLayerId(g_common_ui_loading));
    }

    // Steps frame by frame until the screen holds (or leaves), recording each percentage it shows.
    std::vector<int> runToHold(const std::shared_ptr<loadingLayer>& layer, int maxFrames = 400) {
        std::vector<int> seen;
        std::optional<std::string> last;
        for (int i = 0; i < maxFrames && layer->getParent(); ++i) {
            if (layer->getText() != last) {
                last = layer->getText();
                seen.push_back(static_cast<int>(layer->getPercent()));
            }
            if (layer->isHolding()) break;
            step();
        }
        return seen;
    }

    // The first bytes of a PNG of that size (all the host reads of an image) at qmCache/<name>.
    std::string putPng(const std::string& name, std::uint32_t w = 16, std::uint32_t h = 16) {
        std::string png("\x89PNG\r\n\x1a\n", 8);
        auto be32 = [&](std::uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 0xFF));
        };
        be32(13);
        png += "IHDR";
        be32(w);
        be32(h);
        png += std::string(5, '\0');
        std::filesystem::path p = dir / "qmCache" / name;
        std::filesystem::create_directories(p.parent_path());
        EXPECT_TRUE(host::FileUtils::writeStringToFile(png, p.string()));
        return p.string();
    }

    int entrances = 0;
};
