// Game test harness (#include "support/GameHarness.h"): the host harness (headless director, fixed-step
// frames, taps, a temporary writable directory) plus the game's side: the default settings, the fake
// transport (or, for the end-to-end tests, the native net manager), captured log lines, a hand-driven
// clock, every manager made afresh by the managers' own reset, and look-ups of the layers the scene
// manager opened.
//
//   class MyTest : public testsupport::GameTest {};
//   TEST_F(MyTest, Opens) {
//       withScene();                                   // the game scene, current and running
//       smgr::openScreen(g_common_ui_popbar, std::string("hi"));
//       EXPECT_TRUE(toastShows("hi"));
//       auto bar = layer<UIPopBar>(g_common_ui_popbar);
//   }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/common/http.h"
#include "game/common/log.h"
#include "game/conf.h"
#include "game/define/layerIds.h"
#include "game/define/requestPairs.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/game.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/UIPopBar.h"
#include "host/Clock.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "host/ui/LayoutReader.h"
#include "support/FakeNet.h"
#include "support/harness.h"

namespace testsupport {

// The keys of a state-changing request's body besides its request id, which it is checked to carry.
inline nlohmann::json ownKeys(nlohmann::json body) {
    EXPECT_TRUE(body.contains(request::kRequestIdKey)) << "a state-changing request carries its request id";
    body.erase(request::kRequestIdKey);
    return body;
}

class GameTest : public ::testing::Test {
protected:
    // Where requests go: the fake transport, or the native net manager (real HTTP over loopback).
    enum class Net { Fake, Native };
    explicit GameTest(Net mode = Net::Fake) : mode_(mode) {}

    void SetUp() override {
        setConfBaseFile("");
        loadConf();
        setHttpTransport(mode_ == Net::Fake ? &net : nullptr);
        Log::setLevel(Log::WARN);
        Log::setSink([this](const std::string& line) { lines.push_back(line); });
        gmgr::stopScheduler();
        gmgr::setTickProbe({});
        gmgr::resetAllManagers();
        if (mode_ == Net::Fake) {
            // A game server to address (the requests of these tests go to the fake transport).
            netmgr::getSelectServerInfo().select_ServerIp = "127.0.0.1";
            netmgr::getSelectServerInfo().select_ServerPort = "1";
        }
    }
    void TearDown() override {
        Log::setSink({});
        setHttpTransport(nullptr);
        gmgr::stopScheduler();
        host::Director::getInstance().reset();
    }

    // A tree without any of a screen's widgets, as a damaged or foreign layout file may hold.
    static constexpr const char* kLayoutWithoutWidgets =
        R"({"version": 1, "root": {"type": "Panel", "children": [{"type": "Text", "tag": 7}]}})";
    // The layout file at path replaced for this test: the text written under the writable directory's
    // "qmCache/", which the search finds before the shipped file, and the reader's cache cleared (the
    // harness clears it again when it goes).
    void replaceLayout(const std::string& path, const std::string& text = kLayoutWithoutWidgets) {
        auto file = dir / "qmCache" / path;
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(host::FileUtils::writeStringToFile(text, file.string()));
        host::ui::LayoutReader::clearCache();
    }

    // A current scene for the layers the frame opens.
    void withScene() {
        smgr::enterGame();
        host::Director::getInstance().mainLoop(0);
    }
    bool logged(const std::string& piece) const {
        for (auto& l : lines)
            if (l.find(piece) != std::string::npos) return true;
        return false;
    }
    // The layer the scene manager holds at that id, as a T (null when none or another type).
    template <class T>
    static std::shared_ptr<T> layer(int id) {
        return std::dynamic_pointer_cast<T>(smgr::getUILayerByLayerId(id));
    }
    // The toast standing now, if it shows that text.
    static bool toastShows(const std::string& text) {
        auto bar = layer<UIPopBar>(g_common_ui_popbar);
        return bar && bar->checkSameText(text);
    }

    Net mode_;
    Harness h;
    // The harness's temporary directory (the writable directory), removed with it.
    std::filesystem::path dir{std::filesystem::path(h.writableDir()).parent_path()};
    host::clock::ManualClock clock;
    FakeNet net;
    std::vector<std::string> lines;
};

}  // namespace testsupport
