// The logo screen's race between its timeline and the update check's reply, and the download screen's
// walk through the packages: resume position, progress, a failed package with its retry, and the
// cases where nothing is fetched.
#include <gtest/gtest.h>

#include "fixture.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/netFileManager.h"
#include "game/platform.h"
#include "game/ui/Login/DownLoadUI.h"
#include "game/ui/Login/LogoUI.h"
#include "host/FileUtils.h"
#include "host/UserDefault.h"
#include "host/ui/LoadingBar.h"
#include "host/ui/Text.h"

namespace {

constexpr const char* kThreePackages = R"({"result":0,"data":[
    {"game_version":"1.0.3","resource_version":10002,"package_size":100,"path_file":"http://p/1.zip"},
    {"game_version":"1.0.3","resource_version":10003,"package_size":100,"path_file":"http://p/2.zip"},
    {"game_version":"1.0.3","resource_version":10004,"package_size":100,"path_file":"http://p/3.zip"}]})";

class UpdateScreens : public NetLoginTest {
protected:
    void SetUp() override {
        NetLoginTest::SetUp();
        netFileMgr::reset();
        DownLoadUI::release();
        conf.targetPlatform = "android";
        platform::Init();
    }
    void TearDown() override {
        DownLoadUI::setFetcher({});
        DownLoadUI::release();
        netFileMgr::reset();
        LogoUI::setOnLogosDone({});
        conf.targetPlatform = "desktop";
        platform::Init();
        NetLoginTest::TearDown();
    }
    // A new logo screen on the current scene; it acts on its own once the logos are done.
    void showLogo() {
        LogoUI::release();
        LogoUI::setOnLogosDone({});
        scene()->addChild(LogoUI::get());
        eventmgr::update(0);  // the request queue hands the check over
    }
    // A case of a table on a scene of its own.
    void freshScene() {
        smgr::reset();
        smgr::registry::releaseModules();
        if (auto* running = host::Director::getInstance().getRunningScene()) running->removeAllChildren();
        withScene();
        netFileMgr::reset();
    }
    static bool toLogin() {
        return smgr::getNextSceneId() == g_scene_type_login && smgr::checkLayerExist(g_common_ui_loading);
    }
    static bool prompt() { return smgr::checkLayerExist(g_menu_ui_update); }
    static bool versionDialog() { return smgr::checkLayerExist(g_common_ui_dialog); }
};

TEST_F(UpdateScreens, TheLogoActsOnTheCheckOnlyOnceTheLogosAreDone) {
    enum Outcome { Nothing, Login, Prompt, Dialog };
    struct Case {
        const char* what;
        const char* reply;  // nullptr: the desktop build sends no check
        bool replyDuringLogos;
        Outcome duringLogos, atTheEnd;
    };
    const Case cases[] = {
        {"desktop build", nullptr, false, Nothing, Login},
        {"packages, reply during the logos", kThreePackages, true, Nothing, Prompt},
        {"packages, reply after the logos", kThreePackages, false, Nothing, Prompt},
        {"nothing pending", R"({"result":0,"data":[]})", true, Nothing, Login},
        {"failed check, reply after the logos", R"({"result":1})", false, Nothing, Login},
        {"unreadable reply", "<html>", true, Nothing, Login},
        {"newer game version while fading in", R"({"result":2})", true, Dialog, Dialog},
        {"newer game version after the logos", R"({"result":2})", false, Nothing, Dialog},
    };
    auto outcome = [] {
        if (versionDialog()) return Dialog;
        if (prompt()) return Prompt;
        if (toLogin()) return Login;
        return Nothing;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshScene();
        net.sent.clear();
        conf.targetPlatform = c.reply ? "android" : "desktop";
        platform::Init();
        showLogo();
        ASSERT_EQ(net.sent.size(), c.reply ? 1u : 0u);
        step(5);
        if (c.reply && c.replyDuringLogos) answer(c.reply);
        step(40);  // 0.75 s: still fading in and standing
        EXPECT_FALSE(LogoUI::logosDone());
        EXPECT_EQ(outcome(), c.duringLogos);
        step(20);
        ASSERT_TRUE(LogoUI::logosDone());
        if (c.reply && !c.replyDuringLogos) {
            EXPECT_EQ(outcome(), Nothing) << "no answer yet: the logo waits";
            answer(c.reply);
        }
        EXPECT_EQ(outcome(), c.atTheEnd);
        if (c.atTheEnd == Dialog) {
            EXPECT_FALSE(toLogin()) << "no way past a newer game version";
        }
    }
}

// The download screen with a fetch double: the requests it makes, and the handlers to answer them.
class DownloadScreen : public UpdateScreens {
protected:
    void SetUp() override {
        UpdateScreens::SetUp();
        DownLoadUI::setFetcher(
            {[this](const std::string& url, const std::string& dir, std::function<void(int)> result,
                    std::function<void(int)> progress) {
                 calls.push_back("first " + url.substr(url.rfind('/') + 1));
                 targetDir = dir;
                 onResult = std::move(result);
                 onProgress = std::move(progress);
             },
             [this](const std::string& url) { calls.push_back("next " + url.substr(url.rfind('/') + 1)); }});
    }
    void open(const std::string& reply) {
        ASSERT_EQ(netFileMgr::setDownloadInfo(reply), g_http_request_success);
        smgr::openScreen(g_menu_ui_download);
    }
    template <class T>
    std::shared_ptr<T> part(int tag) const {
        auto layer = smgr::getUILayerByLayerId(g_menu_ui_download);
        return layer ? host::ui::seekWidgetByTag<T>(layer, tag) : nullptr;
    }
    std::string label() const {
        auto t = part<host::ui::Text>(DownLoadUI::kLabelTag);
        return t ? t->getString() : "<none>";
    }
    bool retryShown() const {
        auto r = part<host::ui::Widget>(DownLoadUI::kRetryTag);
        return r && r->isVisible() && r->isTouchEnabled();
    }
    static bool installed(int n) {
        return host::UserDefault::getInstance().getIntegerForKey("http://p/" + std::to_string(n) + ".zip") == 1;
    }
    std::vector<std::string> calls;
    std::string targetDir;
    std::function<void(int)> onResult, onProgress;
};

TEST_F(DownloadScreen, PackagesOneAfterAnotherFromTheFirstNotInstalledWithARetryOfAFailedOne) {
    host::UserDefault::getInstance().setIntegerForKey("http://p/1.zip", 1);
    open(kThreePackages);
    EXPECT_EQ(calls, std::vector<std::string>{"first 2.zip"}) << "the installed first package is skipped";
    EXPECT_EQ(targetDir, host::FileUtils::getInstance().getWritablePath() + "qmCache/");
    onProgress(40);
    EXPECT_EQ(label(), "下载进度:40%");
    EXPECT_FLOAT_EQ(part<host::ui::LoadingBar>(DownLoadUI::kBarTag)->getPercent(), 40);
    onResult(g_download_success);
    EXPECT_TRUE(installed(2));
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2.zip", "next 3.zip"}));
    EXPECT_FLOAT_EQ(part<host::ui::LoadingBar>(DownLoadUI::kBarTag)->getPercent(), 0) << "the bar starts again";

    // A failed package: its error and a retry; it stays unmarked and the road waits.
    onResult(g_download_no_network);
    EXPECT_EQ(label(), DownLoadUI::errorText(g_download_no_network));
    EXPECT_TRUE(retryShown());
    EXPECT_FALSE(installed(3));
    EXPECT_FALSE(toLogin());
    h.tap(part<host::ui::Widget>(DownLoadUI::kRetryTag));
    EXPECT_EQ(calls.back(), "first 3.zip") << "the retry hands the handlers over again for the same package";
    EXPECT_FALSE(retryShown());

    // The last one done: settings and tables read again, then the login scene.
    onResult(g_download_success);
    EXPECT_TRUE(installed(3));
    EXPECT_EQ(label(), "解压完成，正在进入游戏...");
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_TRUE(toLogin());
}

TEST_F(DownloadScreen, NothingIsFetchedWhenThePackagesBringNothingNewer) {
    struct Case {
        const char* what;
        const char* reply;
        const char* label;
    };
    const Case cases[] = {
        {"an empty list", R"({"result":0,"data":[]})", "正在检查更新..."},
        {"packages of an older game version",
         R"({"result":0,"data":[{"game_version":"1.0.2","resource_version":10009,"package_size":1,"path_file":"http://p/9.zip"}]})",
         "正在检查更新..."},
        {"scripts not newer than the client's",
         R"({"result":0,"data":[{"game_version":"1.0.3","resource_version":10001,"package_size":1,"path_file":"http://p/9.zip"}]})",
         "正在进入游戏..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshScene();
        DownLoadUI::release();
        calls.clear();
        open(c.reply);
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(label(), c.label);
        EXPECT_TRUE(toLogin()) << "the game goes on with what it has";
    }
}

}  // namespace
