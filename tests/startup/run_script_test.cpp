// scripts/run as a new user meets it, in a copy of the repository whose setup and build steps stand
// aside (the binaries are the built ones): a writable directory that is a file, ports taken by another
// program, the account and operations services moved to free ports with the client following them,
// and one stand-in log per run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "native/net_support.h"

namespace fs = std::filesystem;

namespace {

#if defined(CLIENT_EXE) && defined(STANDIN_EXE)
class RunScript : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "runscript-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        dir = pattern;
        fs::path repo = fs::path(CLIENT_TEST_DIR).parent_path();
        fs::create_directories(dir / "repo/scripts");
        fs::create_directories(dir / "repo/build/default");
        fs::create_directories(dir / "bin");
        fs::create_directories(dir / "home");
        fs::copy_file(repo / "scripts/run", dir / "repo/scripts/run");
        fs::create_directory_symlink(repo / "res", dir / "repo/res");
        fs::create_symlink(CLIENT_EXE, dir / "repo/build/default/client");
        fs::create_symlink(STANDIN_EXE, dir / "repo/build/default/standin");
        for (const char* stub : {"repo/scripts/setup", "bin/cmake"}) {
            std::ofstream(dir / stub) << "#!/bin/sh\nexit 0\n";
            fs::permissions(dir / stub, fs::perms::owner_all);
        }
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    struct Outcome {
        int status = -1;
        std::string output;
    };
    // Runs scripts/run with the given environment assignments; the client runs two headless frames.
    Outcome run(const std::string& env) {
        std::string out = (dir / "out.txt").string();
        std::string command = "env -i HOME=" + (dir / "home").string() + " PATH=" + (dir / "bin").string() +
                              ":/usr/bin:/bin " + env + " " + (dir / "repo/scripts/run").string() + " --frames 2 >" +
                              out + " 2>&1";
        Outcome r;
        int status = std::system(command.c_str());
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(out);
        r.output.assign(std::istreambuf_iterator<char>(in), {});
        return r;
    }

    fs::path dir;
};

TEST_F(RunScript, AWritableDirectoryThatIsAFileIsOneClearMessage) {
    std::ofstream(dir / "afile") << "not a directory";
    auto r = run("CLIENT_WRITABLE=" + (dir / "afile").string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("the writable directory " + (dir / "afile").string() + " is not a directory"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("File exists"), std::string::npos) << r.output;
}

TEST_F(RunScript, TakenPortsStopTheRunAndMovedOnesAreFollowedByTheClient) {
    // A port held by another program.
    int fd = -1, port = nettest::bindLoopback(fd, true);
    ASSERT_GT(port, 0);
    std::string taken = std::to_string(port);
    std::string writable = "CLIENT_WRITABLE=" + (dir / "writable").string();

    auto refused = run(writable + " STANDIN_ACCOUNT_PORT=" + taken + " STANDIN_OPS_PORT=0");
    ::close(fd);
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.output.find("port " + taken + " on 127.0.0.1 is in use"), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find("STANDIN_ACCOUNT_PORT"), std::string::npos) << refused.output;

    auto moved = run(writable + " STANDIN_ACCOUNT_PORT=0 STANDIN_OPS_PORT=0");
    EXPECT_EQ(moved.status, 0) << moved.output;
    // The client is given the addresses the stand-in listens on.
    auto endpoint = [&](const std::string& service) -> std::string {
        auto at = moved.output.find(" " + service + "=");
        if (at == std::string::npos) return "none";
        at += service.size() + 2;
        return moved.output.substr(at, moved.output.find_first_of(" \n", at) - at);
    };
    std::string account = endpoint("account"), ops = endpoint("ops");
    EXPECT_NE(account, "127.0.0.1:9001");
    EXPECT_NE(moved.output.find("the client's account service is http://" + account +
                                "/, its operations service http://" + ops + "/"),
              std::string::npos)
        << moved.output;

    // Each run left its own log, which says when it began.
    int logs = 0;
    for (const auto& e : fs::directory_iterator(dir / "writable/standin-logs")) {
        ++logs;
        std::ifstream in(e.path());
        std::string first;
        std::getline(in, first);
        EXPECT_EQ(first.rfind("stand-in run started ", 0), 0u) << e.path();
    }
    EXPECT_EQ(logs, 2);
}
#endif

}  // namespace
