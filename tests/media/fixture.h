// Shared fixture of the media tests: a fresh headless director and caches (testsupport::Harness), a
// temporary writable directory whose "qmCache/" holds the files a test makes (searched before the
// shipped resources), the recording audio backend and captured log lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/common/log.h"
#include "game/mgr/audioManager.h"
#include "game/mgr/resourceManager.h"
#include "host/Audio.h"
#include "host/FileUtils.h"
#include "support/harness.h"

class MediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setLevel(Log::WARN);
        Log::setSink([this](const std::string& line) { lines.push_back(line); });
        amgr::init();
        rmgr::init();
    }
    void TearDown() override { Log::setSink({}); }

    // Writes a file at qmCache/<name> and returns its full path.
    std::string put(const std::string& name, const std::string& data) {
        std::filesystem::path p = std::filesystem::path(h.writableDir()) / "qmCache" / name;
        std::filesystem::create_directories(p.parent_path());
        EXPECT_TRUE(host::FileUtils::writeStringToFile(data, p.string()));
        return p.string();
    }
    // The first bytes of a PNG of that size: all the host reads of an image.
    static std::string png(std::uint32_t w, std::uint32_t h) {
        std::string s("\x89PNG\r\n\x1a\n", 8);
        auto be32 = [&](std::uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xFF));
        };
        be32(13);
        s += "IHDR";
        be32(w);
        be32(h);
        s += std::string(5, '\0');
        return s;
    }
    std::string putPng(const std::string& name, std::uint32_t w = 16, std::uint32_t h = 16) {
        return put(name, png(w, h));
    }

    host::RecordingAudioBackend& audio() {
        return dynamic_cast<host::RecordingAudioBackend&>(host::AudioEngine::getInstance().getBackend());
    }
    std::vector<std::string> audioOps() const {
        std::vector<std::string> out;
        auto& b = dynamic_cast<host::RecordingAudioBackend&>(host::AudioEngine::getInstance().getBackend());
        for (auto& c : b.calls()) out.push_back(c.op);
        return out;
    }
    bool logged(const std::string& piece) const {
        for (auto& l : lines)
            if (l.find(piece) != std::string::npos) return true;
        return false;
    }

    testsupport::Harness h;
    std::vector<std::string> lines;
};
