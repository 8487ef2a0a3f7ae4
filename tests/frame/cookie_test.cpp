#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "fixture.h"
#include "game/common/cookie.h"
#include "game/platform.h"

namespace {

class Cookie : public FrameTest {
protected:
    std::string path() const { return (dir / "cookies.txt").string(); }
    void put(const std::string& text) { std::ofstream(path(), std::ios::binary) << text; }
    std::string file() const {
        std::ifstream in(path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    unsigned mode(const std::string& p) const {
        struct stat st {};
        ::stat(p.c_str(), &st);
        return st.st_mode & 0777;
    }
};

TEST_F(Cookie, ReadAndWriteFollowTheFileRules) {
    EXPECT_FALSE(tool::readCookie("Sound", "playMusic"));
    put("Sound\tplayMusic\t1\nwdvirf\tSelectCID\t55\nSound\tplayMusic\t1\nbad\tline\nfour\ta\tb\tc\nSound\tplayEffect\t"
        "1\n");
    EXPECT_EQ(tool::readCookie("wdvirf", "SelectCID"), "55");
    EXPECT_FALSE(tool::readCookie("bad", "line"));
    ASSERT_TRUE(tool::writeCookie("Sound", "playMusic", 0));
    EXPECT_EQ(file(), "wdvirf\tSelectCID\t55\nSound\tplayEffect\t1\nSound\tplayMusic\t0\n");
    // An empty value is an entry, not absence; numbers are written in decimal.
    ASSERT_TRUE(tool::writeCookie(42, "detentionBattleList1", ""));
    EXPECT_EQ(tool::readCookie("42", "detentionBattleList1"), "");
    ASSERT_TRUE(tool::writeCookie("x", "n", 1));
    ASSERT_TRUE(tool::writeCookie("x", "d", 2.5));
    EXPECT_EQ(tool::readCookie("x", "n"), "1");
    EXPECT_EQ(tool::readCookie("x", "d"), "2.5");
}

TEST_F(Cookie, ALaterDuplicateWinsOnReading) {
    put("Sound\tplayMusic\t1\nSound\tplayMusic\t0\n");
    EXPECT_EQ(tool::readCookie("Sound", "playMusic"), "0");
}

TEST_F(Cookie, FieldsWithTabsOrLineBreaksAreRefused) {
    put("Sound\tplayMusic\t1\n");
    const std::string before = file();
    struct Case {
        const char *section, *key, *value;
    } cases[] = {{"a\tb", "k", "v"}, {"s", "k\n", "v"}, {"s", "k", "v\r"}, {"s", "k", "1\nevil\tline\tx"}};
    for (auto& c : cases) EXPECT_FALSE(tool::writeCookie(c.section, c.key, c.value));
    EXPECT_EQ(file(), before);
    EXPECT_TRUE(logged("cookie entry refused"));
}

TEST_F(Cookie, TheFileIsOwnerOnlyAndAFailedWriteLeavesItWhole) {
    put("Sound\tplayMusic\t1\n");
    ::chmod(path().c_str(), 0644);
    ASSERT_TRUE(tool::writeCookie("Sound", "playEffect", 0));
    EXPECT_EQ(mode(path()), 0600u);
    const std::string before = file();
    // The temporary file cannot be made: the write fails and the old file stays as it was.
    std::filesystem::create_directory(path() + ".tmp." + std::to_string(::getpid()));
    EXPECT_FALSE(tool::writeCookie("Sound", "playMusic", 0));
    EXPECT_EQ(file(), before);
}

TEST_F(Cookie, AFileThatCannotBeReadIsNeverRewrittenFromNothing) {
    // A file that is there but cannot be opened: a link to itself, and (when not root) one without
    // read permission. A write from an empty reading would throw its entries away.
    struct Case {
        const char* name;
        std::function<bool()> make;
    } cases[] = {
        {"link loop",
         [&] {
             std::filesystem::create_symlink("cookies.txt", path());
             return true;
         }},
        {"no read permission",
         [&] {
             put("Sound\tplayMusic\t0\n");
             ::chmod(path().c_str(), 0200);
             return ::geteuid() != 0;  // root reads it anyway
         }},
    };
    for (auto& c : cases) {
        std::filesystem::remove(path());
        if (!c.make()) continue;
        EXPECT_FALSE(tool::writeCookie("Sound", "playEffect", 1)) << c.name;
        EXPECT_FALSE(tool::readCookie("Sound", "playMusic")) << c.name;
        EXPECT_TRUE(logged("cookie file cannot be read")) << c.name;
        std::filesystem::remove(path());
    }
    // Nor is the password key replaced when it cannot be read.
    std::filesystem::create_symlink("cookies.key", dir / "cookies.key");
    EXPECT_FALSE(tool::rememberAccount("player1", "pw"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "cookies.key"));
}

TEST_F(Cookie, ARewriteKeepsOtherLinesAsTheyStand) {
    // A file written elsewhere with CR LF line ends: its entries survive a write of another entry.
    put("Sound\tplayMusic\t1\r\nwdvirf\tSelectCID\t55\r\n");
    ASSERT_TRUE(tool::writeCookie("Sound", "playEffect", 0));
    EXPECT_EQ(file(), "Sound\tplayMusic\t1\r\nwdvirf\tSelectCID\t55\r\nSound\tplayEffect\t0\n");
}

TEST_F(Cookie, TheRememberedAccountStandsUnderItsPartnerIdWithAProtectedPassword) {
    ASSERT_TRUE(tool::rememberAccount("player1", "s3cret-pw"));
    EXPECT_EQ(tool::readCookie("nPartnerId_1", "key_account"), "player1");
    auto stored = tool::readCookie("nPartnerId_1", "key_Pwd");
    ASSERT_TRUE(stored);
    EXPECT_EQ(file().find("s3cret-pw"), std::string::npos);
    EXPECT_EQ(mode((dir / "cookies.key").string()), 0600u);
    auto back = tool::readRememberedAccount();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->account, "player1");
    EXPECT_EQ(back->password, "s3cret-pw");
    EXPECT_FALSE(logged("s3cret-pw"));

    // Another channel on the same device does not see it.
    conf.partnerId = 1002;
    EXPECT_FALSE(tool::readRememberedAccount());
    conf.partnerId = 1;

    // Without the installation key (or with a tampered entry) the password box stays empty.
    std::filesystem::remove(dir / "cookies.key");
    EXPECT_EQ(tool::readRememberedAccount()->password, "");
    EXPECT_FALSE(std::filesystem::exists(dir / "cookies.key"));
    ASSERT_TRUE(tool::rememberAccount("player1", "pw2"));
    std::string tampered = *tool::readCookie("nPartnerId_1", "key_Pwd");
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    ASSERT_TRUE(tool::writeCookie("nPartnerId_1", "key_Pwd", tampered));
    EXPECT_EQ(tool::readRememberedAccount()->password, "");
}

TEST_F(Cookie, AKillWhileRememberingAnAccountLeavesItWholeAndTheNextStartSweepsTemporaries) {
    // A child remembers accounts one after another; it is killed the moment the file shows a given
    // account, which is where a write of the account apart from its password would be caught.
    ASSERT_TRUE(tool::rememberAccount("acct0", "pw0"));
    for (int round = 0; round < 40; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 1;; ++i) {
                std::string n = std::to_string(round * 1000 + i);
                tool::rememberAccount("acct" + n, "pw" + n);
            }
        }
        // The number of the account the file shows now.
        auto shown = [&] {
            const std::string text = file(), mark = "\tkey_account\tacct";
            auto at = text.find(mark);
            return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + mark.size());
        };
        const int target = round * 1000 + 1 + round % 3;
        while (shown() < target && ::waitpid(child, nullptr, WNOHANG) == 0) {}
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        auto back = tool::readRememberedAccount();
        ASSERT_TRUE(back) << round;
        ASSERT_EQ(back->account.substr(0, 4), "acct");
        EXPECT_EQ("pw" + back->account.substr(4), back->password) << "round " << round;
    }
    std::ofstream(path() + ".tmp.4000001") << "left by a killed run";
    std::ofstream(dir / "cookies.key.tmp.4000002") << "left by a killed run";
    tool::sweepStaleTemporaries();
    std::vector<std::string> left;
    for (auto& e : std::filesystem::directory_iterator(dir)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"cookies.key", "cookies.txt"}));
}

}  // namespace
