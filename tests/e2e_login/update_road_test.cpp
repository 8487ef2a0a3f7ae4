// The update road of the builds that ask for resource packages (here the own-account Android build),
// over loopback HTTP against the stand-in's operations service and package hosting: the logo, the
// update prompt with its size, the download screen fetching the packages one after another, the tables
// read again from the updated files, then the login scene and the play. A hostile package fails with
// its error and a retry; a later run resumes at the first package not yet installed and never fetches
// an installed one again.
#include <archive.h>
#include <archive_entry.h>

#include <filesystem>

#include "e2e_login/road.h"
#include "game/data/DBModules.h"
#include "game/mgr/netFileManager.h"
#include "game/ui/Login/DownLoadUI.h"
#include "game/ui/Login/UpdateConfirmLayer.h"
#include "host/UserDefault.h"
#include "host/ui/Text.h"

namespace fs = std::filesystem;

namespace {

using namespace road;

// A zip of (name, content) entries.
void writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    fs::create_directories(fs::path(path).parent_path());
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    ASSERT_EQ(archive_write_open_filename(a, path.c_str()), ARCHIVE_OK);
    for (const auto& [name, data] : entries) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, name.c_str());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, la_int64_t(data.size()));
        ASSERT_EQ(archive_write_header(a, e), ARCHIVE_OK) << name;
        archive_write_data(a, data.data(), data.size());
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
}

const char* kMonthCardTable = "{\"keys\":[\"id\",\"type\",\"daily_get\"],\n\"rows\":[\n[1,1,300],\n[2,2,200]\n]}";

class UpdateRoad : public road::ScreensRoad {
protected:
    void SetUp() override {}
    // The packages the operations service lists (each newer than the client's scripts), hosted from files/.
    void offer(const nlohmann::json& packages) {
        std::ofstream(dir / "packages.json") << packages.dump();
        fs::create_directories(dir / "files");
    }
    // A package's installed marker is keyed by its URL: every run hosts the files on the same port.
    void bootUpdatingBuild() {
        std::vector<std::string> args = {"--packages", dir / "packages.json", "--files", dir / "files"};
        if (!filesPort.empty()) args.insert(args.end(), {"--files-port", filesPort});
        bootAs({"android", g_Game_ID_Oskelt, 1}, args);
        std::string files = standin.endpoint("files");
        filesPort = files.substr(files.rfind(':') + 1);
        Log::setLevel(Log::INFO);  // the download screen names each package it fetches
    }
    // The packages fetched in this run, by file name, in order.
    std::vector<std::string> fetched() const {
        std::vector<std::string> names;
        std::size_t at = 0;
        while ((at = logged.find("download: package\t", at)) != std::string::npos) {
            std::size_t end = logged.find('\n', at);
            std::string line = logged.substr(at, end - at);
            names.push_back(line.substr(line.rfind('/') + 1));
            at = end;
        }
        return names;
    }
    std::string downloadLabel() const {
        auto layer = smgr::getUILayerByLayerId(g_menu_ui_download);
        auto t =
            layer ? std::dynamic_pointer_cast<host::ui::Text>(host::ui::seekWidgetByTag(layer, DownLoadUI::kLabelTag))
                  : nullptr;
        return t ? t->getString() : "<none>";
    }
    bool retryShown() const {
        auto layer = smgr::getUILayerByLayerId(g_menu_ui_download);
        auto r = layer ? host::ui::seekWidgetByTag(layer, DownLoadUI::kRetryTag) : nullptr;
        return r && r->isVisible() && r->isTouchEnabled();
    }
    static bool installed(const std::string& name) {
        for (int i = 1; i <= netFileMgr::getDownLoadSize(); ++i)
            if (auto p = netFileMgr::getDownLoadInfoByIndex(i); p && p->path_file.ends_with("/" + name))
                return netFileMgr::isInstalled(*p);
        return false;
    }
    std::string promptLine() const {
        auto layer = smgr::getUILayerByLayerId(g_menu_ui_update);
        auto t = layer ? std::dynamic_pointer_cast<host::ui::Text>(
                             host::ui::seekWidgetByTag(layer, updateConfirmLayer::kSizeLineTag))
                       : nullptr;
        return t ? t->getString() : "<none>";
    }
    // From the login scene: a new account, the board, a new character, the play.
    void registerAndPlay(const std::string& account) {
        ASSERT_TRUE(runUntil([&] { return loginSceneShown() && has(g_menu_ui_count); })) << sentText() << logged;
        registerInPanel(account, "pw");
        closeBoardAndEnter();
        ASSERT_TRUE(runUntil([&] { return playing(); })) << sentText() << logged;
        EXPECT_EQ(upTo(transport.sent, "110002"),
                  (std::vector<std::string>{"get_resource_info", "add_account", "login_game", "get_broad_cast",
                                            "get_game_area", "100000", "100001", "110001", "110002"}));
    }
    std::string cache() const { return dir / "writable/qmCache/"; }

    std::string filesPort;
    fs::path escaped() const { return fs::path(dir / "writable") / "escaped.txt"; }
};

TEST_F(UpdateRoad, OnePackageIsPromptedFetchedAndNeverFetchedAgain) {
    offer({{{"game_version", "1.0.3"}, {"resource_version", 10002}, {"package_size", 12}, {"path_file", "one.zip"}}});
    writeZip(dir / "files/one.zip", {{"Image/update_note.txt", "from the package"}});
    bootUpdatingBuild();
    ASSERT_TRUE(runUntil([&] { return has(g_menu_ui_update); })) << sentText() << logged;
    EXPECT_EQ(promptLine(), "有12kb的资源包需要更新，是否立即开始更新");
    EXPECT_FALSE(has(g_menu_ui_Server_List));
    tap(g_menu_ui_update, updateConfirmLayer::kUpdateTag);
    EXPECT_FALSE(has(g_menu_ui_update));
    EXPECT_TRUE(has(g_menu_ui_download));
    registerAndPlay("upd01");
    EXPECT_EQ(fetched(), std::vector<std::string>{"one.zip"});
    EXPECT_TRUE(fs::exists(cache() + "Image/update_note.txt"));
    EXPECT_TRUE(installed("one.zip"));
    EXPECT_EQ(g_script_res_version, "10002") << "the scripts are those of the package now";

    // The next run finds the package installed: no prompt, nothing fetched; the remembered account plays on.
    bootUpdatingBuild();
    ASSERT_TRUE(runUntil([&] { return loginSceneShown() && has(g_menu_ui_count); })) << sentText() << logged;
    EXPECT_EQ(transport.sent, std::vector<std::string>{"get_resource_info"});
    auto version =
        std::dynamic_pointer_cast<host::ui::Text>(widget(g_menu_ui_Server_List, ServerListLayer::kVersionTag));
    EXPECT_EQ(version ? version->getString() : "<none>", "1.0.3.10002") << "the label reads the installed version";
    EXPECT_TRUE(fetched().empty());
    tap(g_menu_ui_count, accountLayer::kLoginTag);
    closeBoardAndEnter();
    ASSERT_TRUE(runUntil([&] { return inMainScene(); })) << sentText() << logged;
    EXPECT_EQ(upTo(transport.sent, "110002"), enteredAfter({"get_resource_info", "login_account", "login_game"}));
}

TEST_F(UpdateRoad, ThreePackagesWithAHostileOneResumeAtTheFirstNotInstalled) {
    offer({{{"game_version", "1.0.3"}, {"resource_version", 10002}, {"package_size", 512}, {"path_file", "p1.zip"}},
           {{"game_version", "1.0.3"}, {"resource_version", 10003}, {"package_size", 512}, {"path_file", "p2.zip"}},
           {{"game_version", "1.0.3"}, {"resource_version", 10004}, {"package_size", 512}, {"path_file", "p3.zip"}}});
    writeZip(dir / "files/p1.zip", {{"Image/p1.txt", "one"}});
    writeZip(dir / "files/p2.zip", {{"Image/p2.txt", "two"}, {"../escaped.txt", "out of the cache"}});
    writeZip(dir / "files/p3.zip", {{"Scripts/data/DB_month_card.json", kMonthCardTable}});
    bootUpdatingBuild();
    prepareAccountWithCharacter("upd03", "pw");  // while the logo shows
    ASSERT_TRUE(runUntil([&] { return has(g_menu_ui_update); })) << sentText() << logged;
    EXPECT_EQ(promptLine(), "有1.50M的资源包需要更新，是否立即开始更新");
    ASSERT_TRUE(DB_month_card::load());
    EXPECT_EQ((*DB_month_card::getDataById(1))[DB_month_card::col::daily_get].integer(), 100);
    tap(g_menu_ui_update, updateConfirmLayer::kUpdateTag);

    // The hostile package fails whole: its error and a retry, nothing written, the first one kept.
    ASSERT_TRUE(runUntil([&] { return retryShown(); })) << logged;
    EXPECT_EQ(downloadLabel(), DownLoadUI::errorText(g_download_uncompress_error));
    EXPECT_EQ(fetched(), (std::vector<std::string>{"p1.zip", "p2.zip"}));
    EXPECT_TRUE(installed("p1.zip"));
    EXPECT_FALSE(installed("p2.zip"));
    EXPECT_FALSE(fs::exists(cache() + "Image/p2.txt"));
    EXPECT_FALSE(fs::exists(escaped()));
    // A retry fetches the same package again, and fails again.
    tap(g_menu_ui_download, DownLoadUI::kRetryTag);
    ASSERT_TRUE(runUntil([&] { return retryShown(); })) << logged;
    EXPECT_EQ(fetched(), (std::vector<std::string>{"p1.zip", "p2.zip", "p2.zip"}));
    EXPECT_FALSE(has(g_menu_ui_Server_List)) << "no road on past a package that failed";

    // The package is mended on the server; the player starts again: the prompt, and the download
    // resumes at the second package.
    writeZip(dir / "files/p2.zip", {{"Image/p2.txt", "two"}});
    bootUpdatingBuild();
    ASSERT_TRUE(runUntil([&] { return has(g_menu_ui_update); })) << sentText() << logged;
    ASSERT_TRUE(DB_month_card::load());
    EXPECT_EQ((*DB_month_card::getDataById(1))[DB_month_card::col::daily_get].integer(), 100);
    tap(g_menu_ui_update, updateConfirmLayer::kUpdateTag);
    ASSERT_TRUE(runUntil([&] { return loginSceneShown() && has(g_menu_ui_count); })) << sentText() << logged;
    type(accountLayer::kAccountBoxTag, "upd03");
    type(accountLayer::kPasswordBoxTag, "pw");
    tap(g_menu_ui_count, accountLayer::kLoginTag);
    closeBoardAndEnter();
    ASSERT_TRUE(runUntil([&] { return inMainScene(); })) << sentText() << logged;
    EXPECT_EQ(upTo(transport.sent, "110002"), enteredAfter({"get_resource_info", "login_account", "login_game"}));
    EXPECT_EQ(fetched(), (std::vector<std::string>{"p2.zip", "p3.zip"}));
    // The check of this run sent the version of the first package: it listed the two after it.
    EXPECT_EQ(netFileMgr::getDownLoadSize(), 2);
    EXPECT_TRUE(installed("p2.zip") && installed("p3.zip"));
    EXPECT_EQ(g_script_res_version, "10004");
    EXPECT_TRUE(fs::exists(cache() + "Image/p2.txt"));
    EXPECT_EQ((*DB_month_card::getDataById(1))[DB_month_card::col::daily_get].integer(), 300)
        << "the tables are read again";
    EXPECT_FALSE(fs::exists(escaped()));
}

}  // namespace
