// What the login screens compute: the package list and its resume position, the update prompt's size
// text, the notice board's paragraphs, the account check and the default character name.
#include <gtest/gtest.h>

#include "fixture.h"
#include "game/mgr/netFileManager.h"
#include "game/ui/Login/AccountUI.h"
#include "game/ui/Login/PostUI.h"
#include "game/ui/Login/UpdateConfirmLayer.h"
#include "host/Label.h"
#include "host/UserDefault.h"
#include "host/ui/ScrollView.h"

namespace {

// Calls the login logic directly with literal inputs and compares the results, so no request goes
// out in these tests. The package tests share state kept behind netFileMgr: setDownloadInfo fills
// the list, the installed marks sit in host::UserDefault under each package's URL, and the resume
// position follows from both. That state would otherwise pass from one test to the next, so the
// fixture resets it on both sides of each test. The notice, account and name tests do not use the
// list; the name test sets gameUserID in the shared user record before it asks for a name.
class LoginScreens : public NetLoginTest {
protected:
    // The base fixture is set up first and torn down last, so both resets run while its settings
    // are in place.
    void SetUp() override {
        NetLoginTest::SetUp();
        netFileMgr::reset();
    }
    void TearDown() override {
        netFileMgr::reset();
        NetLoginTest::TearDown();
    }
};

TEST_F(LoginScreens, UpdateCheckReplies) {
    struct Case {
        const char* reply;
        int code;
        int packages;
    };
    // Results 0 and 2 have outcomes of their own; codes 1 and 9 end in the same failure as text
    // that is not JSON. An empty data array under result 0 is a success with nothing to download,
    // not an error.
    const Case cases[] = {
        {"not json", g_http_request_failed, 0},
        {R"({"result":1})", g_http_request_failed, 0},
        {R"({"result":2})", g_http_request_gameVersion_update, 0},
        {R"({"result":9})", g_http_request_failed, 0},
        {R"({"result":0,"data":[]})", g_http_request_success, 0},
    };
    for (const auto& c : cases) {
        netFileMgr::reset();
        EXPECT_EQ(netFileMgr::setDownloadInfo(c.reply), c.code) << c.reply;
        EXPECT_EQ(netFileMgr::getDownLoadSize(), c.packages) << c.reply;
    }

    // Versions and size come from the elements that have a resource version; every element counts.
    EXPECT_EQ(netFileMgr::setDownloadInfo(R"({"result":0,"data":[
        {"game_version":"1.0.3","resource_version":"10002","package_size":512,"path_file":"http://p/a.zip"},
        {"game_version":"1.0.10","resource_version":10010,"package_size":1024,"path_file":"http://p/b.zip"},
        {"game_version":"9.9.9","package_size":4096,"path_file":"http://p/c.zip"},
        "not an element"]})"),
              g_http_request_success);
    // The three objects count and the bare string does not. The third object has no
    // resource_version, so its 4096 stays out of the size (512 + 1024 = 1536) and its 9.9.9 out of
    // the version. 1.0.10 is expected although it sorts before 1.0.3 as plain text.
    EXPECT_EQ(netFileMgr::getDownLoadSize(), 3);
    EXPECT_EQ(netFileMgr::getNetGameVersion(), "1.0.10");
    // resource_version may arrive as text or as a number; here the number 10010 is read back as
    // text.
    EXPECT_EQ(netFileMgr::getNetScriptVersion(), "10010");
    EXPECT_EQ(netFileMgr::getDownloadFileSize(), 1536);
    EXPECT_FALSE(netFileMgr::getDownLoadInfoByIndex(4));
}

TEST_F(LoginScreens, ResumePositionIsTheFirstPackageNotInstalled) {
    ASSERT_EQ(netFileMgr::setDownloadInfo(R"({"result":0,"data":[
        {"resource_version":10002,"package_size":1,"path_file":"http://p/1.zip"},
        {"resource_version":10003,"package_size":1,"path_file":"http://p/2.zip"},
        {"resource_version":10004,"package_size":1,"path_file":"http://p/3.zip"}]})"),
              g_http_request_success);
    // Positions count from 1, and with no package marked the first one is next.
    EXPECT_EQ(netFileMgr::getNetDownLoadIndex(), 1);
    // The first installed in an earlier run is skipped, never fetched again.
    host::UserDefault::getInstance().setIntegerForKey("http://p/1.zip", 1);
    EXPECT_EQ(netFileMgr::getNetDownLoadIndex(), 2);
    // Marks the package at the resume position, 2.zip, by storing 1 under its URL, the same form
    // of mark the test wrote by hand for 1.zip, and moves the position from 2 to 3.
    netFileMgr::updateCurPackStatus();
    EXPECT_EQ(host::UserDefault::getInstance().getIntegerForKey("http://p/2.zip"), 1);
    EXPECT_EQ(netFileMgr::getDownLoadIndex(), 3);
    EXPECT_EQ(netFileMgr::getNetDownLoadIndex(), 3) << "the third is not installed and is not skipped";
    netFileMgr::updateCurPackStatus();
    EXPECT_EQ(netFileMgr::getNetDownLoadIndex(), 4) << "all installed";
    // Position 4 of three packages means that everything is installed. A further call must leave
    // it there rather than run on to 5.
    netFileMgr::updateCurPackStatus();
    EXPECT_EQ(netFileMgr::getDownLoadIndex(), 4) << "nothing stands past the end";
}

TEST_F(LoginScreens, UpdatePromptSizeText) {
    // 1024 itself still reads in kb, while 1536 is divided by 1024 and shown with two decimals as
    // 1.50M.
    const std::pair<double, const char*> cases[] = {{1024, "1024kb"}, {1536, "1.50M"}, {2048, "2.00M"}, {12, "12kb"}};
    for (auto [kb, text] : cases) EXPECT_EQ(updateConfirmLayer::sizeText(kb), text) << kb;
}

TEST_F(LoginScreens, NoticeParagraphs) {
    using V = std::vector<std::string>;
    // Entries at even places are shown and those at odd places are dropped. Each full group of
    // four is followed by two blanks, and one blank closes the list: eight entries give 2, 4, two
    // blanks, 6, 8, two blanks and the last one, nine in all. An empty list still gives that
    // closing blank.
    const std::pair<V, V> cases[] = {
        {{"A", "B", "C", "D"}, {"B", "D", "", "", ""}},
        {{"1", "2", "3", "4", "5", "6", "7", "8"}, {"2", "4", "", "", "6", "8", "", "", ""}},
        {{"A", "B"}, {"B", ""}},
        {{"A"}, {""}},
        {{}, {""}},
    };
    for (const auto& [notices, paragraphs] : cases) {
        // The board draws one label per paragraph into its scroll view, the first as the heading.
        auto board = std::make_shared<postLayer>(notices);
        auto scroll = host::ui::seekWidgetByTag<host::ui::ScrollView>(board, postLayer::kScrollTag);
        ASSERT_TRUE(scroll);
        V shown;
        // Labels carry the tags 1, 2, 3 and so on without a gap, so the first missing tag ends the
        // walk. A blank paragraph is drawn as a single space and is turned back into an empty
        // string for the comparison.
        for (int tag = 1;
             auto* label = dynamic_cast<host::Label*>(scroll->getInnerContainer()->getChildByTag(tag).get()); ++tag)
            shown.push_back(label->getString() == " " ? "" : label->getString());
        EXPECT_EQ(shown, paragraphs) << notices.size();
        auto* heading = dynamic_cast<host::Label*>(scroll->getInnerContainer()->getChildByTag(1).get());
        ASSERT_TRUE(heading);
        EXPECT_EQ(heading->getColor(), (host::Color3B{245, 240, 0}));
        EXPECT_EQ(heading->getFontSize(), 28);
        EXPECT_EQ(heading->getHorizontalAlignment(), host::TextHAlignment::Center);
        // Lists of no or one notice have a single paragraph, so a second label may be absent and
        // its colour is checked just when it exists.
        auto* body = dynamic_cast<host::Label*>(scroll->getInnerContainer()->getChildByTag(2).get());
        if (body) {
            EXPECT_EQ(body->getColor(), (host::Color3B{214, 214, 189}));
        }
    }
}

TEST_F(LoginScreens, AccountCheck) {
    // The character check comes before the length check: a_b is also too short, yet it is reported
    // for its underscore. Both limits are inclusive, so 4 and 15 characters pass while 3 and 16
    // fail. An empty text means the account is accepted.
    const std::pair<const char*, const char*> cases[] = {
        {"ab1", "账号长度应该在4到15个字符之间"},
        {"a_b", "账号应使用英文字母或数字组合"},
        {"abcdefghijklmnop", "账号长度应该在4到15个字符之间"},
        {"ab12", ""},
        {"ABCdef123456789", ""},
        {"账号abcd", "账号应使用英文字母或数字组合"},
    };
    for (auto [account, text] : cases) EXPECT_EQ(accountLayer::checkAccount(account), text) << account;
}

TEST_F(LoginScreens, DefaultNameKeepsToSixCharacters) {
    // Counts characters rather than bytes by skipping UTF-8 continuation bytes (10xxxxxx). The
    // prefix 新手 is six bytes long but two characters, so a byte count would use up the whole limit
    // on it.
    auto length = [](const std::string& s) {
        std::size_t n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    // The ids run from one digit to nine. The prefix plus nine digits would be 11 characters, so
    // long ids have to be shortened to fit.
    for (std::int64_t id : {7, 77, 10001, 123456789}) {
        netmgr::getCurUserInfo().gameUserID = id;
        std::string name = netmgr::makeDefaultName(kNow);
        EXPECT_LE(length(name), 6u) << name;
        EXPECT_EQ(name.rfind("新手", 0), 0u) << name;
    }
    netmgr::getCurUserInfo().gameUserID = 77;
    std::string name = netmgr::makeDefaultName(kNow);
    // Steps over the prefix and one more byte, whose value the test leaves open, and expects the
    // short id whole right after it.
    EXPECT_EQ(name.substr(std::string("新手").size() + 1, 2), "77") << name;
}

}  // namespace
