// Shared set-up of the drawing-node tests: a fresh director and caches, and a temporary directory on
// the search paths where each test writes the small files it needs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/Director.h"
#include "host/FileUtils.h"
#include "host/LabelBMFont.h"
#include "host/SpriteFrameCache.h"
#include "host/TextMeasurer.h"
#include "host/TextureCache.h"

namespace drawtest {

// The first bytes of a PNG: signature and IHDR chunk (all the host reads).
inline std::string pngHeader(std::uint32_t w, std::uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    auto be32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xFF));
    };
    be32(13);
    s += "IHDR";
    be32(w);
    be32(h);
    s += std::string("\x08\x06\x00\x00\x00", 5);  // depth, colour type, compression, filter, interlace
    be32(0);                                      // CRC (not checked)
    return s;
}

// A JPEG start: SOI, an APP0 segment, optional fill bytes, then a frame header of the given marker.
inline std::string jpegHeader(std::uint16_t w, std::uint16_t h, unsigned char sof = 0xC0, bool fill = false) {
    std::string s("\xFF\xD8", 2);
    s += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    if (fill) s += std::string("\xFF\xFF", 2);
    s += std::string("\xFF", 1);
    s.push_back(static_cast<char>(sof));
    s += std::string("\x00\x11\x08", 3);
    s.push_back(static_cast<char>(h >> 8));
    s.push_back(static_cast<char>(h & 0xFF));
    s.push_back(static_cast<char>(w >> 8));
    s.push_back(static_cast<char>(w & 0xFF));
    s += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return s;
}

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Director::getInstance().reset();
        host::TextureCache::getInstance().reset();
        host::SpriteFrameCache::getInstance().reset();
        host::BMFontConfig::clearCache();
        host::setTextMeasurer(nullptr);
        char tmpl[] = "/tmp/host_draw_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        host::FileUtils::getInstance().setWritablePath(dir_ + "/writable");
        host::FileUtils::getInstance().addSearchPath(dir_, true);
    }
    void TearDown() override {
        host::Director::getInstance().reset();
        host::TextureCache::getInstance().reset();
        host::SpriteFrameCache::getInstance().reset();
        host::setTextMeasurer(nullptr);
        host::FileUtils::getInstance().reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Writes a file under the test's directory; returns its full path.
    std::string write(const std::string& name, const std::string& data) {
        std::string full = dir_ + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        EXPECT_TRUE(host::FileUtils::writeStringToFile(data, full));
        return full;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) host::Director::getInstance().mainLoop(1 / 60.f);
    }

    std::string dir_;
};

}  // namespace drawtest
