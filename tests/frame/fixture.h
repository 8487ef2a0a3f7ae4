// Shared fixture of the frame tests: a fresh director, a temporary writable directory, a hand-driven
// clock, a fake net manager and captured log lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/common/http.h"
#include "game/common/log.h"
#include "game/conf.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/game.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "host/Clock.h"
#include "host/Director.h"
#include "host/FileUtils.h"

// Records every hand-over; a test answers them by index. Like the native side, it clears the
// in-flight flag just before it calls the callback.
class FakeNet : public HttpTransport {
public:
    struct Sent {
        HttpCallback cb;
        std::string url, method, body;
        bool encrypt;
    };
    void send(HttpCallback cb, const std::string& url, const std::string& method, const std::string& body,
              bool encrypt) override {
        sent.push_back({std::move(cb), url, method, body, encrypt});
    }
    bool inFlight() const override { return flag; }
    void setInFlight(bool f) override { flag = f; }
    void reply(std::size_t i, const std::string& text) {
        flag = false;
        auto cb = sent.at(i).cb;
        cb(text);
    }
    std::vector<std::string> urls() const {
        std::vector<std::string> out;
        for (auto& s : sent) out.push_back(s.url);
        return out;
    }
    std::vector<Sent> sent;
    bool flag = false;
};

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
        netmgr::setSystemTime(0);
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
