// Fixture of the overlay tests: a headless director with a running scene that the scene manager
// adopts, the shared fake transport (it records every request and answers none by itself), and probe
// layers that report the touches they are offered.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/common/http.h"
#include "game/common/log.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "host/Director.h"
#include "support/FakeNet.h"
#include "support/GameHarness.h"

namespace overlays {

using testsupport::TouchProbe;

class OverlayTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eventmgr::reload();
        guideMgr::reload();
        h.runScene();
        smgr::enterGame();
    }
    void TearDown() override {
        smgr::reset();
        eventmgr::reload();
        guideMgr::reload();
        GameTest::TearDown();
    }

    host::Scene* scene() const { return h.scene(); }
    host::NodePtr layerAt(int id) const { return scene()->getChildByTag(id); }
    template <class T>
    std::shared_ptr<T> layerAt(int id) const {
        return std::dynamic_pointer_cast<T>(layerAt(id));
    }
    // Adds a layer as the scene manager does: tag and z-order equal to its id.
    template <class T>
    std::shared_ptr<T> show(std::shared_ptr<T> layer, int id) {
        scene()->addChild(layer, id, id);
        return layer;
    }
    // The frame an overlay appears in: its actions start, no time passes for them yet.
    void firstFrame() { h.step(1, 0); }
    // Whole steps of dt; use binary-exact steps where a boundary is tested.
    void advance(float seconds, float dt) {
        for (float t = 0; t + dt / 2 < seconds; t += dt) h.step(1, dt);
    }

    // A full-screen probe at that priority, on the scene.
    std::shared_ptr<TouchProbe> probe(int priority, bool swallow = true) {
        auto p = std::make_shared<TouchProbe>(priority, swallow);
        scene()->addChild(p);
        return p;
    }

    // Sends one request through the real queue and leaves it unanswered: it is the current request.
    void sendUnansweredRequest(const std::string& url = "http://game.test/p?code=120001") {
        requesHttp([](const std::string&) {}, url, "post", std::string("{\"a\":1}"), false);
        eventmgr::update(0);
    }
};

}  // namespace overlays
