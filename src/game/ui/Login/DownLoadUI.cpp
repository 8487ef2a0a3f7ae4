/*
 * Downloads the pending packages one at a time, driven by callbacks rather than a loop. get()
 * builds the layer and calls start(), which either goes straight on to the login scene or calls
 * fetchNext(). Each success marks the package and calls fetchNext() again until no package is
 * left; a failure stops the chain until the retry button restarts it. The handlers are plain
 * functions, so they share their state through the file-level g.
 */
#include "game/ui/Login/DownLoadUI.h"

#include "game/common/log.h"
#include "game/common/toolText.h"
#include "game/conf.h"
#include "game/define/UILayerDefine.h"
#include "game/define/sceneTypes.h"
#include "game/mgr/netFileManager.h"
#include "game/mgr/sceneManager.h"
#include "game/platform.h"
#include "game/reloadModules.h"
#include "game/ui/kit/Caption.h"
#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Press.h"
#include "host/FileUtils.h"
#include "host/ui/LoadingBar.h"
#include "host/ui/Text.h"
#include "host/ui/TouchGroup.h"
#include "native/CNetDataManager.h"

namespace DownLoadUI {
namespace {

// The label, bar and retry helpers use group without a null check, so get() must fill it before
// start() runs.
struct State {
    host::LayerPtr layer;
    host::ui::TouchGroupPtr group;
    bool started = false;  // the native side has the handlers
};
State g;
// Kept outside State, so release() forgets the layer but leaves a fetcher that was set.
Fetcher g_fetcher;

void setLabel(const std::string& text) {
    if (auto t = std::dynamic_pointer_cast<host::ui::Text>(g.group->getWidgetByTag(kLabelTag))) t->setString(text);
}
void setBar(float percent) {
    if (auto b = std::dynamic_pointer_cast<host::ui::LoadingBar>(g.group->getWidgetByTag(kBarTag)))
        b->setPercent(percent);
}
void showRetry(bool shown) { kit::setShown(g.group->getWidgetByTag(kRetryTag), shown); }

void enterLogin() {
    smgr::setNextSceneId(g_scene_type_login);
    smgr::addLoadingLayer();
}

// Declared ahead because fetchNext and onResult lead to each other.
void onResult(int code);
void onProgress(int percent) {
    setBar(static_cast<float>(percent));
    setLabel("下载进度:" + std::to_string(percent) + "%");
}

// Fetches the package at the resume position: the first one not yet installed.
void fetchNext() {
    // The position is asked for on each call, so the screen keeps no counter of its own.
    int position = netFileMgr::getNetDownLoadIndex();
    auto package = netFileMgr::getDownLoadInfoByIndex(position);
    if (!package) {
        setLabel("解压完成，正在进入游戏...");
        // Settings and tables are read again before the login scene is entered, so that it starts
        // with what the packages brought.
        tool::reloadModule("Scripts/conf");
        tool::reload();
        if (platform::getTargetPlatform() != TargetPlatform::Desktop) platform::Init();
        enterLogin();
        return;
    }
    setBar(0);
    showRetry(false);
    Log::info("download: package", position, "of", netFileMgr::getDownLoadSize(), package->path_file);
    auto& net = CNetDataManager::getInstance();
    if (!g.started) {
        // Set before the call: a fetcher that reports its result at once re-enters fetchNext
        // through onResult and must already find the handlers handed over.
        g.started = true;
        std::string dir = host::FileUtils::getInstance().getWritablePath() + "qmCache/";
        if (g_fetcher.first)
            g_fetcher.first(package->path_file, dir, onResult, onProgress);
        else
            net.InitAssetsMgrInfo(package->path_file, dir, onResult, onProgress);
    } else if (g_fetcher.next) {
        g_fetcher.next(package->path_file);
    } else {
        net.DownloadNextAssetsFile(package->path_file);
    }
}

void onResult(int code) {
    if (code == g_download_success) {
        setLabel("下载完成，正在解压...");
        // Marking must come before fetchNext, which looks up the first package not yet installed
        // and would otherwise fetch this one again.
        netFileMgr::updateCurPackStatus();
        fetchNext();
        return;
    }
    // The package stays unmarked; the retry fetches it again.
    Log::warn("download: package failed with code", code);
    setLabel(errorText(code));
    showRetry(true);
}

void start() {
    if (netFileMgr::getDownLoadSize() == 0) return enterLogin();
    // Packages of an older game package, or no newer scripts: nothing to fetch, the game goes on.
    if (tool::cmpVersion1(netFileMgr::getNetGameVersion(), g_game_public_version)) {
        Log::warn("download: the packages belong to an older game version; none is fetched");
        return enterLogin();
    }
    long long net = 0, mine = 0;
    // std::stoll throws on text that is not a number. If the net version cannot be read, both
    // values stay 0 and 0 <= 0 skips the download; if only the local one fails, it counts as 0, so
    // a net version of 5 is still fetched.
    try {
        net = std::stoll(netFileMgr::getNetScriptVersion());
        mine = std::stoll(g_script_res_version);
    } catch (...) {}
    if (net <= mine) {
        setLabel("正在进入游戏...");
        return enterLogin();
    }
    fetchNext();
}

}  // namespace

std::string errorText(int code) {
    switch (code) {
        case g_download_success: return "";
        case g_download_no_create_file: return "下载失败：无法写入文件，请检查存储空间后重试";
        case g_download_no_network: return "下载失败：网络连接异常，请检查网络后重试";
        case g_download_no_new_version: return "下载失败：资源包不存在，请稍后重试";
        case g_download_uncompress_error: return "解压失败：资源包已损坏，请重试";
        default: return "下载失败，请重试";
    }
}

host::LayerPtr get() {
    // The layer is stored before start() runs, so a get() reached during the start returns it
    // instead of building a second one.
    if (g.layer) return g.layer;
    g.layer = host::Layer::create();
    g.layer->setName("DownLoadUI");
    g.group = host::ui::TouchGroup::create(LayerPriority::NORMAL_UI_PRIORITY);
    g.layer->addChild(g.group);
    kit::readableCaptions(kit::addCentredLayout(*g.group, kLayoutFile));
    if (auto retry = g.group->getWidgetByTag(kRetryTag))
        retry->addTouchEventListener([](host::ui::Widget* w, host::ui::TouchEventType type) {
            if (kit::pressed(w, type)) {
                g.started = false;  // a new start hands the handlers over again
                fetchNext();
            }
        });
    // Hidden before start(), since a fetch that fails at once shows the button and hiding it later
    // would undo that.
    showRetry(false);
    start();
    return g.layer;
}

void setFetcher(Fetcher fetcher) { g_fetcher = std::move(fetcher); }
// Also clears started, so the next get() builds a new layer and hands the handlers over again.
void release() { g = State{}; }

}  // namespace DownLoadUI
