// Shared fixture of the host action tests: a fresh director with a running scene, fixed-step frames,
// a temporary directory for description files, and the errors reported by the error boundary.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/Director.h"
#include "host/ErrorBoundary.h"

namespace hosttest {

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        host::Director::getInstance().reset();
        scene = host::Scene::create();
        host::Director::getInstance().runWithScene(scene);
        host::Director::getInstance().mainLoop(0);
        host::setErrorHandler([this](const std::string& m, const std::string&) { errors.push_back(m); });
        char tmpl[] = "/tmp/host_actions_XXXXXX";
        dir = mkdtemp(tmpl);
    }
    void TearDown() override {
        host::setErrorHandler(nullptr);
        host::Director::getInstance().reset();
        std::filesystem::remove_all(dir);
    }
    static void step(int frames, float dt) {
        for (int i = 0; i < frames; ++i) host::Director::getInstance().mainLoop(dt);
    }
    // Writes a file into the temporary directory and returns its absolute path.
    std::string file(const std::string& name, const std::string& text) {
        std::string path = dir + "/" + name;
        std::ofstream(path) << text;
        return path;
    }

    host::ScenePtr scene;
    std::string dir;
    std::vector<std::string> errors;
};

}  // namespace hosttest
