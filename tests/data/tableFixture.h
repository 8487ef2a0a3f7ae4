// Test fixture: a temporary resource root and writable directory, so tables can be written as the
// shipped files (res/) or as a package's files (qmCache/), and the log lines a test causes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/common/log.h"
#include "host/FileUtils.h"

class TableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("tables_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "res");
        auto& fu = host::FileUtils::getInstance();
        fu.setResourceRoot((root_ / "res").string());
        fu.setWritablePath((root_ / "writable").string());
        Log::setSink([this](const std::string& line) { logLines_.push_back(line); });
    }
    void TearDown() override {
        Log::setSink(nullptr);
        host::FileUtils::getInstance().reset();
        std::filesystem::remove_all(root_);
    }

    // Writes Scripts/data/<stem>.json into the shipped resources or the package cache.
    void writeShipped(const std::string& stem, const std::string& json) { write(root_ / "res", stem, json); }
    void writePackage(const std::string& stem, const std::string& json) {
        write(root_ / "writable" / "qmCache", stem, json);
    }

    bool logged(const std::string& part) const {
        for (auto& l : logLines_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> logLines_;

private:
    static void write(const std::filesystem::path& base, const std::string& stem, const std::string& json) {
        auto p = base / "Scripts" / "data" / (stem + ".json");
        std::filesystem::create_directories(p.parent_path());
        ASSERT_TRUE(host::FileUtils::writeStringToFile(json, p.string()));
    }
    std::filesystem::path root_;
};
