// The login scene in the desktop window. The real client, started as scripts/run starts it (stand-in
// services first), shows the logo, then the own-account panel over the server list; in the window a
// player who has played before logs in and reaches the main scene.
#ifdef CLIENT_HAVE_SDL
#include <fstream>
#include <sstream>
#include <utility>

#include "../../tools/standin/launcher.h"
#include "desktop_sdl/run_client.h"
#include "desktop_sdl/sdl_fixture.h"
#include "e2e_login/road.h"
#include "game/mgr/game.h"
#include "game/mgr/netFileManager.h"
#include "game/mgr/netManager.h"
#include "host/ui/TextField.h"
#include "native/CNetDataManager.h"
#include "support/ClientStart.h"

namespace sdltest {
namespace {

// The stand-in on free ports, and the writable directory's settings pointing the client at it.
void startStandin(standin::Launcher& standin, const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "writable");
    ASSERT_TRUE(standin.start(STANDIN_EXE, {"--settings", std::string(CLIENT_TEST_DIR) + "/../res/settings.json",
                                            "--data", (dir / "standin").string(), "--account-port", "0", "--ops-port",
                                            "0", "--hash-iterations", "1000"}));
    nlohmann::json settings = {{"address", standin.url("account")}, {"updateAddress", standin.url("ops")}};
    std::ofstream(dir / "writable/settings.json") << settings.dump();
}

// Pixels of a window rectangle near a colour.
int countNear(const Shot& shot, SDL_Rect r, Px c, int tol = 14) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) n += near(shot.at(x, y), c, tol);
    return n;
}

// A window rectangle around a design point (the window is the design size, y downwards).
SDL_Rect around(int x, int y, int w, int h) { return {x - w / 2, (640 - y) - h / 2, w, h}; }

const Px kButtonArt{196, 120, 44, 255};  // the face of a button in the stand-in art

#ifdef CLIENT_EXE
TEST(LoginShot, TheClientShowsTheLogoThenTheAccountPanelOverTheServerList) {
    if (!serverProblem().empty()) GTEST_SKIP() << serverProblem();
    auto dir = std::filesystem::temp_directory_path() / ("login_shot_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    standin::Launcher standin;
    startStandin(standin, dir);
    if (HasFatalFailure()) return;
    std::string writable = (dir / "writable").string(), out = (dir / "out.txt").string();
    auto run = [&](int frames, const std::string& png) {
        int rc = runClient({"--writable", writable, "--screenshot", png, "--frames", std::to_string(frames)}, out);
        std::stringstream log;
        log << std::ifstream(out).rdbuf();
        EXPECT_EQ(rc, 0) << log.str();
        return log.str();
    };

    // The logo fades in at the centre of an otherwise empty screen.
    std::string png = (dir / "logo.png").string();
    std::string log = run(20, png);
    EXPECT_NE(log.find("name=LogoUI"), std::string::npos) << log;
    Shot logo(IMG_Load(png.c_str()));
    ASSERT_TRUE(logo.ok()) << log;
    EXPECT_GT(logo.countDiffering(around(568, 320, 50, 50), clearPx()), 50 * 50 / 2);
    EXPECT_EQ(logo.countDiffering({0, 0, 1136, 200}, clearPx()), 0);

    // After the logo: the server list with the account panel over it, its words readable.
    png = (dir / "login.png").string();
    log = run(240, png);
    EXPECT_NE(log.find("tag=101 kind=Layer name=ServerListLayer"), std::string::npos) << log;
    EXPECT_NE(log.find("tag=4999 kind=Layer name=accountLayer"), std::string::npos) << log;
    Shot login(IMG_Load(png.c_str()));
    ASSERT_TRUE(login.ok()) << log;
    // The register and login buttons at the bottom of the panel: their faces with their words.
    for (int x : {368, 768}) {
        SDL_Rect r = around(x, 170, 130, 40);
        EXPECT_GT(countNear(login, r, kButtonArt), r.w * r.h / 3) << x;
        EXPECT_GT(login.countDiffering(r, kButtonArt, 40), r.w * r.h / 50) << "the words on the button at " << x;
    }
    // The account and password rows are plain dark fields with their labels and placeholders.
    for (int y : {435, 360}) {
        SDL_Rect field = around(568, y, 500, 40);
        EXPECT_GT(countNear(login, field, {18, 22, 30, 255}, 10), field.w * field.h / 2) << y;
        EXPECT_GT(login.countDiffering(field, {18, 22, 30, 255}, 40), 100) << "texts in the row at " << y;
    }
    // The server list's version label at the bottom right, dimmed under the panel's black layer.
    EXPECT_GT(login.countDiffering({1016, 605, 115, 30}, login.at(1010, 600), 16), 20);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
#endif

// The game in this process on the test's window, against the stand-in.
class LoginWindow : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        startStandin(standin_, dir_);
        if (HasFatalFailure()) return;
        host::FileUtils::getInstance().setWritablePath((dir_ / "writable").string());
        setHttpTransport(nullptr);
        smgr::reset();
        gmgr::stopScheduler();
        gmgr::restartAccountManagers();
        netmgr::reset();
        netFileMgr::reset();
        ASSERT_TRUE(testsupport::startClient());
    }
    void TearDown() override {
        gmgr::stopScheduler();
        testsupport::stopClient();
        smgr::reset();
        CNetDataManager::getInstance().reset();
        standin_.stop();
        SdlTest::TearDown();
    }
    bool runUntil(const std::function<bool()>& done, int maxFrames = 60 * 20) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            backend_->pollEvents();
            host::Director::getInstance().mainLoop(1.0f / 60);
            CNetDataManager::getInstance().pumpWait(1);
        }
        return done();
    }
    // A player's click on a widget of a screen.
    void clickOn(int layerId, int tag) {
        auto w = road::widget(layerId, tag);
        ASSERT_TRUE(w) << layerId << "/" << tag;
        host::Size s = w->getContentSize();
        click(toWindow(*w, {s.width / 2, s.height / 2}));
    }
    // Shoots the window; SDL_TEST_SHOTS=DIR keeps the picture there under the name, for looking at by eye.
    Shot shootAs(const std::string& name) {
        Shot shot = shoot(2);
        keep(name);
        return shot;
    }
    standin::Launcher standin_;
};

TEST_F(LoginWindow, APlayerLogsInEntersAndReachesTheMainScene) {
    using namespace road;
    ASSERT_TRUE(runUntil([] { return loginSceneShown() && shows(g_menu_ui_count); }));
    // A character on the server first: this account has played before.
    std::optional<std::string> reply;
    auto await = [&](const std::function<void(netmgr::Callback)>& send) {
        reply.reset();
        send([&](const std::string& r) { reply = r; });
        EXPECT_TRUE(runUntil([&] { return reply.has_value(); }));
        return reply.value_or("");
    };
    using namespace netmgr;
    ASSERT_TRUE(
        processRegisterHttpData(await([](Callback cb) { requestRegisterWithHttp("win01", "pw", std::move(cb)); })));
    ASSERT_TRUE(processLoginSeverInfoHttpData(await(requestLoginSeverInfoWithHttp)));
    ASSERT_TRUE(processServerListHttpData(await(requestSeverListWithHttp)));
    setSelectServerInfo(*getServerInfoByIndex(1));
    ASSERT_TRUE(processSerectKeyData(await(requestGetSerectKey)));
    ASSERT_TRUE(processLoginInData(await(requestLoginInGame)));
    ASSERT_TRUE(processCreateCharacter(
        await([](Callback cb) { requestCreateCharacter(makeDefaultName(1700000000), std::move(cb)); })));

    // In the window, as at a desktop: a click into the account box, the name typed, Tab to the
    // password, typed, the caret standing after it, Return to log in; then the board closed and enter
    // clicked.
    clickOn(g_menu_ui_count, accountLayer::kAccountBoxTag);
    typeText("win01");
    pressKey(SDLK_TAB);
    typeText("pw");
    auto password =
        std::dynamic_pointer_cast<host::ui::TextField>(road::widget(g_menu_ui_count, accountLayer::kPasswordBoxTag));
    ASSERT_TRUE(password);
    EXPECT_EQ(password->getString(), "pw");
    ASSERT_TRUE(password->isCaretShown());
    Shot typing = shootAs("account_typing");
    ASSERT_TRUE(typing.ok());
    SDL_Rect caret = windowRect(*password->getCaret());
    caret.x -= 1;
    caret.w += 2;
    EXPECT_GT(countNear(typing, caret, {255, 255, 255, 255}, 40), 8) << "the caret after the masked password";
    pressKey(SDLK_RETURN);
    ASSERT_TRUE(runUntil([] { return shows(g_common_ui_post) && !shows(g_common_waiting); }));

    // The notice board: the stand-in's one notice is its heading, in yellow.
    Shot board = shootAs("notice_board");
    ASSERT_TRUE(board.ok());
    auto scroll = road::widget(g_common_ui_post, postLayer::kScrollTag);
    ASSERT_TRUE(scroll);
    SDL_Rect sr = windowRect(*scroll);
    EXPECT_GT(countNear(board, sr, {245, 240, 0, 255}, 40), 30) << "the heading";
    clickOn(g_common_ui_post, postLayer::kCloseTag);
    ASSERT_TRUE(runUntil([] { return enterable(); }));

    // The selection panel: the last server on top, "我的角色" and the character card.
    clickOn(g_menu_ui_Server_List, ServerListLayer::kChangeTag);
    auto panel = road::widget(g_menu_ui_Server_List, ServerListLayer::kPanelTag);
    ASSERT_TRUE(panel && panel->isVisible());
    Shot list = shootAs("server_panel");
    ASSERT_TRUE(list.ok());
    for (int tag : {ServerListLayer::kLastServerTag, ServerListLayer::kLeftTag, ServerListLayer::kRightTag}) {
        auto part = road::widget(g_menu_ui_Server_List, tag);
        ASSERT_TRUE(part) << tag;
        SDL_Rect r = windowRect(*part);
        EXPECT_GT(list.countDiffering(r, list.at(r.x + 1, r.y + 1), 30), r.w * r.h / 50) << tag;
    }
    auto card = road::widget(g_menu_ui_Server_List, ServerListLayer::kEntryBase + 1);
    ASSERT_TRUE(card) << "the card of the character on server 1";
    clickOn(g_menu_ui_Server_List, ServerListLayer::kEntryBase + 1);
    EXPECT_FALSE(panel->isVisible());

    clickOn(g_menu_ui_Server_List, ServerListLayer::kEnterTag);
    ASSERT_TRUE(runUntil([] { return shows(g_main_ui_homeLayer) && !shows(g_common_ui_loading); }));
    Shot shot = shootAs("main_scene");
    ASSERT_TRUE(shot.ok());
    EXPECT_FALSE(shows(g_menu_ui_Server_List));
    EXPECT_FALSE(shows(g_menu_ui_count));
    EXPECT_TRUE(shows(g_main_ui_menu) && shows(g_common_ui_topmenu));
    // The top bar's plates and the menu's rows of words are drawn; the login buttons are gone.
    EXPECT_GT(shot.countDiffering({318, 0, 584, 62}, clearPx()), 584 * 62 / 3);
    EXPECT_GT(shot.countDiffering({100, 585, 1000, 30}, clearPx()), 1000);
    for (int x : {368, 768}) EXPECT_EQ(countNear(shot, around(x, 170, 130, 40), kButtonArt), 0) << x;
}

}  // namespace
}  // namespace sdltest
#endif
