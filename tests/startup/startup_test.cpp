// The client binary at start, as a new user meets it: settings files and writable directories that
// cannot be used stop it with one message (exit status 1), a second client on one writable directory is
// refused, and a run given its own writable directory creates nothing in the home directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/start.h"
#include "host/FileUtils.h"

namespace fs = std::filesystem;

namespace {

#ifdef CLIENT_EXE
// Runs the built client as a child process in a temporary directory and judges it from outside, by
// exit status and printed text. Startup::client turns a list of flags into an Outcome, and the
// tests count its errors() to prove that a failure is reported once, not repeated by several
// layers. Settings and directories are prepared on disk before each run, since the child shares no
// memory with the test. One test also takes the writable directory in its own process, to stand
// for a client already running. Without CLIENT_EXE none of this is compiled.
struct Outcome {
    int status = -1;
    std::string output;  // standard output and error together
    // Picks the lines that report a failure: those starting with "client: " and those holding
    // "[ERROR]" anywhere. A line that matches both ways is still counted once, which the tests for
    // exactly one error rely on.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("client: ", 0) == 0 || line.find("[ERROR]") != std::string::npos) out.push_back(line);
        return out;
    }
};

// Gives each test its own tree with an empty home and an existing writable directory, so runs of
// different tests cannot see each other's settings or locks.
class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "startup-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        dir = pattern;
        fs::create_directories(dir / "home");
        fs::create_directories(dir / "writable");
    }
    void TearDown() override {
        std::error_code ec;
        // One test takes write permission from this directory; it is given back so that anything
        // inside can be deleted. In the other tests the directory does not exist, and the error
        // goes into ec instead of being thrown.
        fs::permissions(dir / "locked", fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    // The temporary stream is flushed and closed at the end of the statement, so a client started
    // next reads the whole text. An existing file is replaced.
    void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

    // Runs the client headless for two frames; HOME is a directory of the test, the display unset.
    Outcome client(std::vector<std::string> args, bool headless = true) {
        std::vector<std::string> all = {CLIENT_EXE};
        if (headless) all.push_back("--headless");
        // The test's own flags come last. The usage case {"--frames"} therefore becomes "--frames
        // 2 --frames", whose final flag has no value.
        all.insert(all.end(), {"--frames", "2"});
        all.insert(all.end(), args.begin(), args.end());
        // These pointers lead into the strings of `all`, which must not change or go away before
        // the spawn. posix_spawn finds the end of the list by the null pointer.
        std::vector<char*> argv;
        argv.reserve(all.size() + 1);
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        // This is the child's whole environment: nothing is inherited, so a display set for the
        // person running the tests does not reach the client.
        std::vector<std::string> env = {"HOME=" + (dir / "home").string(), "PATH=/usr/bin:/bin"};
        std::vector<char*> envp;
        envp.reserve(env.size() + 1);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string out = (dir / "out.txt").string();
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // The order matters: descriptor 1 is opened on the file first and 2 is then made a copy of
        // it. The other way round, errors would go to the test's own output. Truncating keeps an
        // earlier run's text out of this result.
        posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        pid_t pid = -1;
        Outcome r;
        if (posix_spawn(&pid, CLIENT_EXE, &fa, nullptr, argv.data(), envp.data()) == 0) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            // The status stays -1 when the client cannot be spawned or is ended by a signal, so a
            // crash is never taken for exit status 1.
            r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&fa);
        std::ifstream in(out);
        r.output.assign(std::istreambuf_iterator<char>(in), {});
        return r;
    }
    std::string writable() const { return (dir / "writable").string(); }

    fs::path dir;
};

TEST_F(Startup, ASettingsFileThatCannotBeUsedStopsTheClientWithOneMessageNamingItAndThePlace) {
    struct Case {
        const char* label;
        std::string text;  // of the base settings file
        std::string says;
    } cases[] = {
        {"damaged", "{\n  \"backend\": \"null\",\n  \"partnerId\": 1,,\n}\n", "parse error at line 3, column"},
        {"empty", "", "is empty"},
        {"a number beyond a double", R"({"connectTime": 1e5959})", "number overflow"},
        {"not an object", "[1, 2, 3]", "is not a JSON object"},
        {"unknown backend", R"({"backend": "vulkan"})", "unknown backend \"vulkan\""},
        {"unknown renderer", R"({"renderer": "opengl"})", "unknown renderer \"opengl\""},
        {"a renderer of the wrong type", R"({"renderer": true})", "\"renderer\" must be a text"},
        {"a list of the wrong type", R"({"backend": "null", "frameSize": "big"})", "\"frameSize\" must be a list"},
        {"a number written as text", R"({"partnerId": "9"})", "\"partnerId\" must be a whole number"},
        {"a flag written as a number", R"({"release": 1})", "\"release\" must be true or false"},
    };
    const std::string base = (dir / "settings.json").string();
    for (const auto& c : cases) {
        write(base, c.text);
        Outcome r = client({"--writable", writable(), "--settings", base});
        EXPECT_EQ(r.status, 1) << c.label << "\n" << r.output;
        // Must be an ASSERT: the lines below index errors()[0], which does not exist when nothing
        // was reported.
        ASSERT_EQ(r.errors().size(), 1u) << c.label << "\n" << r.output;
        EXPECT_NE(r.errors()[0].find(c.says), std::string::npos) << r.errors()[0];
        // The label decides the check here: for labels starting with "unknown " the message need
        // not name the file. A new case with such a label skips the path check.
        if (std::string(c.label).rfind("unknown ", 0) != 0) {
            EXPECT_NE(r.errors()[0].find(base), std::string::npos) << r.errors()[0];
        }
    }
    // The writable directory's own file is held to the same rules; a missing base file is named too.
    for (const char* text : {"{\"font\": ", "{\"font\": 12}"}) {
        // One text is cut off and the other has a wrong type. No --settings is given, so the
        // client has to find this file by itself.
        write(dir / "writable" / "settings.json", text);
        Outcome own = client({"--writable", writable()});
        EXPECT_EQ(own.status, 1) << text;
        ASSERT_EQ(own.errors().size(), 1u) << own.output;
        EXPECT_NE(own.errors()[0].find((dir / "writable" / "settings.json").string()), std::string::npos);
    }
    // Left in place, this broken file could be the one reported in the runs below.
    fs::remove(dir / "writable" / "settings.json");
    Outcome missing = client({"--writable", writable(), "--settings", (dir / "absent.json").string()});
    EXPECT_EQ(missing.status, 1);
    ASSERT_EQ(missing.errors().size(), 1u) << missing.output;
    EXPECT_NE(missing.errors()[0].find("absent.json: missing"), std::string::npos);

    if (::geteuid() != 0) {  // root reads it anyway
        // The content is valid, so the missing read permission is the only thing left to complain
        // about.
        write(base, "{}");
        ::chmod(base.c_str(), 0200);
        Outcome unreadable = client({"--writable", writable(), "--settings", base});
        EXPECT_EQ(unreadable.status, 1);
        ASSERT_EQ(unreadable.errors().size(), 1u) << unreadable.output;
        EXPECT_NE(unreadable.errors()[0].find("cannot be read"), std::string::npos);
    }
}

TEST_F(Startup, HelpPrintsTheUsageAndSucceedsWhileAWrongFlagIsAUsageError) {
    struct Case {
        std::vector<std::string> args;
        int status;
        bool explained;  // the flags are listed one by one
    };
    const Case cases[] = {
        {{"--help"}, 0, true},  {{"-h"}, 0, true},        {{"--writable", writable(), "--help"}, 0, true},
        {{"--halp"}, 2, false}, {{"--frames"}, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        Outcome o = client(c.args, false);
        EXPECT_EQ(o.status, c.status) << o.output;
        EXPECT_NE(o.output.find("usage: client"), std::string::npos) << o.output;
        // The trailing spaces match the padded column of the flag list, not a mention of the flag
        // elsewhere. For a wrong flag the list must be absent.
        EXPECT_EQ(o.output.find("--writable DIR     ") != std::string::npos, c.explained) << o.output;
        // Help starts nothing: no window, no log of a start-up.
        if (c.status == 0) {
            EXPECT_EQ(o.output.find("backend"), std::string::npos) << o.output;
        }
    }
}

TEST_F(Startup, AWritableDirectoryThatCannotBeUsedIsOneClearError) {
    write(dir / "a-file", "not a directory");
    Outcome file = client({"--writable", (dir / "a-file").string()});
    EXPECT_EQ(file.status, 1);
    ASSERT_EQ(file.errors().size(), 1u) << file.output;
    EXPECT_NE(file.errors()[0].find("is not a directory"), std::string::npos) << file.output;

    if (::geteuid() != 0) {  // root writes anywhere
        fs::create_directories(dir / "locked");
        // Read and enter, but not write: the directory exists and can be opened, so only writing
        // fails.
        fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        Outcome ro = client({"--writable", (dir / "locked").string()});
        EXPECT_EQ(ro.status, 1);
        ASSERT_EQ(ro.errors().size(), 1u) << ro.output;
        EXPECT_NE(ro.errors()[0].find("cannot be written"), std::string::npos) << ro.output;
    }
}

TEST_F(Startup, ASecondClientOnOneWritableDirectoryIsRefusedAndAGivenDirectoryLeavesHomeAlone) {
    Outcome first = client({"--writable", writable()});
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_TRUE(fs::is_empty(dir / "home")) << "a run with --writable created something in home";

    // This process holds the directory as a running client does.
    host::FileUtils::getInstance().setWritablePath(writable());
    std::string why;
    // Taken only after the first run has ended, which also shows that a finished client leaves the
    // directory free. If this failed, the second client would have nothing to be refused for.
    ASSERT_TRUE(start::prepareWritable(&why)) << why;
    Outcome second = client({"--writable", writable()});
    EXPECT_EQ(second.status, 1);
    ASSERT_EQ(second.errors().size(), 1u) << second.output;
    EXPECT_NE(second.errors()[0].find("in use by another client"), std::string::npos) << second.output;
    // FileUtils is one instance for the whole test process, so the path set above must not stay
    // for later tests.
    host::FileUtils::getInstance().reset();

    // Without --writable the client uses its default under home, and says nothing of it.
    Outcome byDefault = client({});
    EXPECT_EQ(byDefault.status, 0) << byDefault.output;
    EXPECT_TRUE(fs::is_directory(dir / "home/.local/share/horrorclient"));
}

TEST_F(Startup, AWindowWithoutADisplaySaysSoAndRunsHeadless) {
    for (const std::vector<std::string>& flags :
         {std::vector<std::string>{"--window"}, std::vector<std::string>{"--screenshot", (dir / "x.png").string()}}) {
        std::vector<std::string> args = {"--writable", writable()};
        args.insert(args.end(), flags.begin(), flags.end());
        Outcome r = client(args, false);
        EXPECT_NE(r.output.find("running headless"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("null backend"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("2 frames"), std::string::npos) << r.output;
        // A window that cannot open falls back to a normal headless run, status 0; a screenshot
        // that cannot be taken is a failure, status 1, though both frames still run.
        EXPECT_EQ(r.status, flags[0] == "--window" ? 0 : 1) << r.output;
    }
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}
#endif

}  // namespace
