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
#include "game/ui/kit/FitLabel.h"
#include "host/TextureCache.h"
#include "host/ui/ImageView.h"
#include "host/ui/ScrollView.h"

namespace sdltest {
namespace {

// Seeds a player with items and four heroes, opens the hero screen or the atlas through the scene
// manager, and judges the rendered window by its pixels. The tests open a screen by layer id,
// fetch the layer back and look its widgets up by tag; most then take a picture and compare widget
// rectangles with the colours painted there. A change a test makes to the seeded player goes in
// before openScreen, so the screen is built from it.
class HeroScreensShot : public GameScreenShot {
protected:
    HeroScreensShot() : GameScreenShot(Reset::EveryManager) {}
    void SetUp() override {
        GameScreenShot::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // checked again here before any game state is touched.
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
        // Each row is id, stars, level and evolution level: hero 101 has 2 stars, level 26 and
        // evolution 4. The first row names the array type, and the bare braces after it take
        // theirs from it.
        for (auto [id, star, level, evo] :
             {std::array<int, 4>{101, 2, 26, 4}, {105, 1, 12, 2}, {108, 3, 20, 5}, {123, 1, 8, 1}}) {
            auto h = fellow::make(id);
            h->setStarLevel(star);
            h->setLevel(level);
            // The experience is the table row one level down plus 7, so level 26 reads row 25. The
            // row is dereferenced at once, so a level used here needs a row for the level below
            // it.
            h->exp = (*DB_exp_career::getDataById(level - 1))[DB_exp_career::col::exp].integer() + 7;
            h->setEvoLevel(evo, false);
            h->initSkillList({{1, 5}, {2, 3}});
            player::addFellow(id, h);
            // Heroes 101, 105 and 108 leave the resting list as they join the normal formation, so
            // they do not stand in both; 123 is kept out of the formation.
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
        // The tab constant both selects the panel and is the tag of a widget on the screen, hence
        // its place beside the frame's tags.
        for (int tag : {fellowLayer::kHeroList, 55, 53, 10, tab})
            expectDrawn(shot, host::ui::seekWidgetByTag(screen, tag), "frame");
        for (int tag : tags) expectDrawn(shot, host::ui::seekWidgetByTag(screen, tag), "tab widget");
    }
    expectNothingMissing();
}

TEST_F(HeroScreensShot, NothingOfTheHeroScreenLiesUnderTheTopBar) {
    smgr::openScreen(g_common_ui_fellow, 1, fellowLayer::kDetailTab);
    auto screen = smgr::getUILayerByLayerId(g_common_ui_fellow);
    ASSERT_TRUE(screen);
    expectClearOfTopBar(*screen);
}

// The dearest skill level (123750 coins, six digits) stands on its cost plate, right of the coin.
TEST_F(HeroScreensShot, TheWidestSkillCostStaysOnItsPlate) {
    auto hero = player::getFellowByFellowId(101);
    ASSERT_TRUE(hero && hero->getSkillDataByPos(1));
    // Raised before the screen opens, so the tab is built with it. Level 79 is tied to the 123750
    // expected below: new price data means changing both.
    hero->getSkillDataByPos(1)->level = 79;
    smgr::openScreen(g_common_ui_fellow, 1, fellowLayer::kSkillTab);
    auto screen = std::dynamic_pointer_cast<fellowLayer>(smgr::getUILayerByLayerId(g_common_ui_fellow));
    ASSERT_TRUE(screen);
    screen->resetViewByViewTag(fellowLayer::kSkillTab);
    Shot shot = shoot(3);
    ASSERT_TRUE(shot.ok());
    auto row = host::ui::seekWidgetByTag(screen, fellowLayer::kSkillRowBase);
    auto cost = host::ui::seekWidgetByTag(screen, fellowLayer::kSkillCostBase);
    ASSERT_TRUE(row && cost);
    EXPECT_EQ(kit::labelString(*cost), "123750");
    host::ui::ImageView *plate = nullptr, *coin = nullptr;
    // The plate and the coin are told apart by texture file name among the row's direct children.
    // Renamed art leaves a pointer null and stops the test at the assertion below.
    for (auto& child : row->getChildren())
        if (auto image = std::dynamic_pointer_cast<host::ui::ImageView>(child)) {
            if (image->getTextureFile() == "ui_tt_sjqb_db.png") plate = image.get();
            if (image->getTextureFile() == "ui_zcj_zy_q.png") coin = image.get();
        }
    ASSERT_TRUE(plate && coin);
    SDL_Rect plateRect = windowRect(*plate), coinRect = windowRect(*coin), costRect = windowRect(*cost), on{};
    // The overlap equals the cost's rectangle only when the cost lies wholly on the plate: a cost
    // 50 wide with 40 of it on the plate gives an overlap 40 wide and fails.
    SDL_IntersectRect(&plateRect, &costRect, &on);
    EXPECT_TRUE(SDL_RectEquals(&on, &costRect)) << "the cost runs off its plate";
    EXPECT_GE(costRect.x, coinRect.x + coinRect.w) << "the cost covers the coin";
    // The plate's colour is sampled 3 pixels inside its right edge. More than a tenth of the
    // cost's area must differ from it: a 60 by 20 label needs over 120 pixels.
    EXPECT_GT(shot.countDiffering(costRect, shot.at(plateRect.x + plateRect.w - 3, plateRect.y + plateRect.h / 2), 40),
              costRect.w * costRect.h / 10)
        << "the digits are drawn";
}

// The fate tab's card is its picture at its whole size, the sentences standing on it: inside the
// card most pixels are the card's, not the dark panel's.
TEST_F(HeroScreensShot, TheFateTabDrawsItsCardWhole) {
    smgr::openScreen(g_common_ui_fellow, 1, fellowLayer::kFateTab);
    auto screen = std::dynamic_pointer_cast<fellowLayer>(smgr::getUILayerByLayerId(g_common_ui_fellow));
    ASSERT_TRUE(screen);
    screen->resetViewByViewTag(fellowLayer::kFateTab);
    Shot shot = shoot(3);
    ASSERT_TRUE(shot.ok());
    auto list = host::ui::seekWidgetByTag<host::ui::ScrollView>(screen, fellowLayer::kFateList);
    ASSERT_TRUE(list);
    auto& cards = list->getInnerContainer()->getChildren();
    ASSERT_FALSE(cards.empty());
    auto card = std::dynamic_pointer_cast<host::ui::ImageView>(cards.front());
    ASSERT_TRUE(card);
    SDL_Rect listRect = windowRect(*list), cardRect = windowRect(*card), shown{};
    ASSERT_TRUE(SDL_IntersectRect(&listRect, &cardRect, &shown));
    EXPECT_GT(shown.h, 120) << "the card stands at its height";
    // The card's own colour, sampled between its sentences near its left edge, fills it.
    Px plate = shot.at(shown.x + 6, shown.y + shown.h - 8);
    auto tab = host::ui::seekWidgetByTag(screen, 76);
    ASSERT_TRUE(tab);
    Px panel = shot.at(windowRect(*tab).x + 5, listRect.y + listRect.h / 2);
    // The two samples must differ first, or counting panel-coloured pixels would say nothing about
    // the card.
    EXPECT_FALSE(near(plate, panel, 20)) << plate << " is the panel's " << panel;
    // countDiffering gives the pixels unlike the panel, so the rest of the area is like it. With
    // 300 by 150 shown and 38000 differing, 7000 remain, under the limit of 9000.
    int panelLike = shown.w * shown.h - shot.countDiffering(shown, panel, 20);
    EXPECT_LT(panelLike, shown.w * shown.h / 5) << "the dark panel shows through the card";
}

TEST_F(HeroScreensShot, TheAtlasDrawsItsCards) {
    smgr::openScreen(g_common_ui_fellowAtlas);
    auto atlas = std::dynamic_pointer_cast<fellowAtlasLayer>(smgr::getUILayerByLayerId(g_common_ui_fellowAtlas));
    ASSERT_TRUE(atlas);
    Shot shot = shoot(3);
    ASSERT_TRUE(shot.ok());
    // An empty plan would let the loop below pass without checking a card.
    ASSERT_FALSE(atlas->plan().cards.empty());
    // A card's tag is 10000 plus its career id, 10101 for career 101. At most four are checked,
    // fewer when the plan is shorter.
    for (std::size_t i = 0; i < 4 && i < atlas->plan().cards.size(); ++i)
        expectDrawn(shot, host::ui::seekWidgetByTag(atlas, 10000 + int(atlas->plan().cards[i].careerId)), "card");
    expectNothingMissing();
}

}  // namespace
}  // namespace sdltest
#endif
