// The hero screen's tabs and the hero atlas in the desktop window: every tab draws its panel with its
// numbers and buttons, the list of heroes runs along the bottom, the atlas draws its cards, and not one
// image is missing on the way.
#ifdef CLIENT_HAVE_SDL
#include "desktop_sdl/game_screen_fixture.h"
#include "game/base/player.h"
#include "game/common/cookie.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Fellow/FellowAtlasLayer.h"
#include "game/ui/Fellow/FellowLayer.h"
#include "host/TextureCache.h"

namespace sdltest {
namespace {

class HeroScreensShot : public GameScreenShot {
protected:
    HeroScreensShot() : GameScreenShot(Reset::EveryManager) {}
    void SetUp() override {
        GameScreenShot::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        loadMainSceneSheets();
        netmgr::getCurUserInfo().character_ID = 10001;
        tool::writeCookie("10001", fellowLayer::kGuideCookie, 1);
        player::setLevel(30);
        player::getPlayerData().virtual_coin = 50000;
        player::countMinAndMaxCareerId();
        bagMgr::createNewBag(serverRows::itemRows(
            nlohmann::json::array(
                {{1, 1001, 12}, {2, 1002, 3}, {3, 1010, 6}, {4, 1011, 2}, {5, 101, 35}, {6, 102, 10}, {7, 103, 7}}),
            "shot"));
        for (auto [id, star, level, evo] :
             {std::array<int, 4>{101, 2, 26, 4}, {105, 1, 12, 2}, {108, 3, 20, 5}, {123, 1, 8, 1}}) {
            auto h = fellow::make(id);
            h->setStarLevel(star);
            h->setLevel(level);
            h->exp = (*DB_exp_career::getDataById(level - 1))[DB_exp_career::col::exp].integer() + 7;
            h->setEvoLevel(evo, false);
            h->initSkillList({{1, 5}, {2, 3}});
            player::addFellow(id, h);
            if (id != 123) {
                player::removeFellowIdFromRestFellowIdList(id);
                player::getBattleIdListByType(g_Formation_Type_Normal)->push_back(id);
            }
        }
        host::TextureCache::getInstance().reset();
    }
};

TEST_F(HeroScreensShot, EveryTabDrawsItsPanel) {
    smgr::openScreen(g_common_ui_fellow, 1, fellowLayer::kDetailTab);
    auto screen = std::dynamic_pointer_cast<fellowLayer>(smgr::getUILayerByLayerId(g_common_ui_fellow));
    ASSERT_TRUE(screen);
    const std::pair<int, std::vector<int>> tabs[] = {
        {fellowLayer::kDetailTab, {22, 24, 25, 30}},
        {fellowLayer::kEvolutionTab, {100, 101, fellowLayer::kEvolveButton, 114}},
        {fellowLayer::kStarUpTab, {fellowLayer::kStoneSlot, fellowLayer::kStarUpButton, 341, 321}},
        {fellowLayer::kSkillTab, {fellowLayer::kSkillButtonBase, fellowLayer::kSkillLevelBase}},
        {fellowLayer::kLevelUpTab, {200, 201, 212, 216}},
        {fellowLayer::kFateTab, {fellowLayer::kFateList}},
    };
    for (const auto& [tab, tags] : tabs) {
        SCOPED_TRACE(tab);
        screen->resetViewByViewTag(tab);
        Shot shot = shoot(3);
        ASSERT_TRUE(shot.ok());
        keep("HeroScreenTab" + std::to_string(tab));
        for (int tag : {fellowLayer::kHeroList, 55, 53, 10, tab})
            expectDrawn(shot, host::ui::seekWidgetByTag(screen, tag), "frame");
        for (int tag : tags) expectDrawn(shot, host::ui::seekWidgetByTag(screen, tag), "tab widget");
    }
    expectNothingMissing();
}

TEST_F(HeroScreensShot, TheAtlasDrawsItsCards) {
    smgr::openScreen(g_common_ui_fellowAtlas);
    auto atlas = std::dynamic_pointer_cast<fellowAtlasLayer>(smgr::getUILayerByLayerId(g_common_ui_fellowAtlas));
    ASSERT_TRUE(atlas);
    Shot shot = shoot(3);
    ASSERT_TRUE(shot.ok());
    ASSERT_FALSE(atlas->plan().cards.empty());
    for (std::size_t i = 0; i < 4 && i < atlas->plan().cards.size(); ++i)
        expectDrawn(shot, host::ui::seekWidgetByTag(atlas, 10000 + int(atlas->plan().cards[i].careerId)), "card");
    expectNothingMissing();
}

}  // namespace
}  // namespace sdltest
#endif
