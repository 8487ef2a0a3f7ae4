// Every image the road asks for exists: the logo, the account panel, the notice board, the server list,
// the loading screen, the main scene and each screen its menus open, over loopback HTTP against the
// stand-in services, with not one placeholder shown for missing art.
#include <set>
#include <sstream>

#include "e2e_login/road.h"
#include "game/define/GlobalDefine.h"
#include "game/define/tipsDefine.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/GameMain/MainMenu.h"
#include "game/ui/GameMain/TopMenu.h"
#include "host/TextureCache.h"

namespace {

using namespace road;

std::string listed(const std::set<std::string>& names) {
    std::ostringstream out;
    for (auto& n : names) out << "  " << n << "\n";
    return out.str();
}

// Taps a widget of a layer by tag (when it can be tapped) and lets the screen it opens build.
bool tapIn(const host::NodePtr& layer, int tag) {
    auto w = layer ? host::ui::seekWidgetByTag(layer, tag) : nullptr;
    if (!w || !w->isVisibleInTree() || !w->isTouchEnabled()) return false;
    auto& touch = host::Director::getInstance().getTouchDispatcher();
    touch.touchBegan(w->getWorldCenter());
    touch.touchEnded(w->getWorldCenter());
    return true;
}

TEST_F(ScreensRoad, NoImageIsMissingFromTheLogoToEveryScreenOfTheMainScene) {
    const std::string account = "art01", password = "pw-art";
    prepareAccountWithCharacter(account, password);
    boot();
    auto& cache = host::TextureCache::getInstance();
    cache.reset();

    ASSERT_TRUE(runUntil([&] { return loginSceneShown() && has(g_menu_ui_count); })) << logged;
    type(accountLayer::kAccountBoxTag, account);
    type(accountLayer::kPasswordBoxTag, password);
    tap(g_menu_ui_count, accountLayer::kLoginTag);
    closeBoardAndEnter();
    ASSERT_TRUE(runUntil([&] { return inMainScene() && topMenu::isLoaded(); }, 60 * 40)) << sentText() << logged;
    EXPECT_TRUE(cache.getMissingImages().empty()) << "missing on the way in:\n" << listed(cache.getMissingImages());
    // The new character's tutorial would hold every tap on its step; this road visits the menus.
    guideMgr::setCurGuideId(0);
    smgr::removeGuideLayer();

    // Each button of the menus opens its screen; the screen goes again before the next tap.
    const int menuTags[] = {300, 301, 302, 303, 400, 401, 501, 502, 503, 504, 505, 506, 507};
    const int barTags[] = {g_ADD_MONEY_TAG, g_ADD_JEWEL_TAG, g_ADD_POWER_TAG, 100, 101, 102};
    int opened = 0;
    auto visit = [&](const host::NodePtr& layer, int tag) {
        std::size_t before = smgr::getUIList().size();
        if (!tapIn(layer, tag)) return;
        runUntil([] { return false; }, 30);
        if (smgr::getUIList().size() > before) ++opened;
        smgr::closeAllUILayer();
        runUntil([] { return false; }, 30);
    };
    for (int tag : menuTags) visit(mainmenuLayer::get(), tag);
    for (int tag : barTags) visit(topMenu::get(), tag);
    EXPECT_GT(opened, 5) << "the menus opened their screens";
    EXPECT_TRUE(cache.getMissingImages().empty()) << "missing:\n" << listed(cache.getMissingImages());
}

}  // namespace
