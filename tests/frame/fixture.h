// Shared fixture of the frame tests: a fresh director, a temporary writable directory, a hand-driven
// clock, a fake net manager and captured log lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/common/http.h"
#include "support/FakeNet.h"
#include "game/common/log.h"
#include "game/conf.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/game.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "host/Clock.h"
#include "host/Director.h"
#include "host/FileUtils.h"

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("frame_test_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        host::Director::getInstance().reset();
        host::FileUtils::getInstance().reset();
        host::FileUtils::getInstance().setWritablePath(dir.string());
        setConfBaseFile("");
        loadConf();
        setHttpTransport(&net);
        Log::setLevel(Log::WARN);
        Log::setSink([this](const std::string& line) { lines.push_back(line); });
        smgr::reset();
        gmgr::setTickProbe({});
        gmgr::restartAccountManagers();
        netmgr::reset();
        // A game server to address (the requests of these tests go to the fake transport).
        netmgr::getSelectServerInfo().select_ServerIp = "127.0.0.1";
        netmgr::getSelectServerInfo().select_ServerPort = "1";
        gmgr::stopScheduler();
    }
    void TearDown() override {
        Log::setSink({});
        setHttpTransport(nullptr);
        gmgr::stopScheduler();
        host::Director::getInstance().reset();
        std::filesystem::remove_all(dir);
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

    std::filesystem::path dir;
    host::clock::ManualClock clock;
    FakeNet net;
    std::vector<std::string> lines;
};
