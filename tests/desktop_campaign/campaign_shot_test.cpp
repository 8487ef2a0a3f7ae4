// The campaign screens in the desktop window: the chapter map, the stage list, the team configuration,
// a stage dialogue and the star-mark track each draw their parts where they stand, over their
// backgrounds. SDL_TEST_SHOTS=DIR keeps the pictures.
#ifdef CLIENT_HAVE_SDL
#include <nlohmann/json.hpp>

#include "desktop_sdl/game_screen_fixture.h"
#include "game/base/player.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Drama/DungeonDramaLayer.h"
#include "game/ui/Dungeon/DungeonSecondary.h"
#include "game/ui/Dungeon/DungeonUI.h"
#include "game/ui/Dungeon/TeamConfig.h"
#include "game/ui/Dungeon/TeamConfigView.h"
#include "game/ui/StarMark/StarMarkLayer.h"
#include "support/FakeNet.h"

namespace sdltest {
namespace {

using nlohmann::json;

// Fixture for the campaign tests. SetUp feeds dungeonMgr a progress reply that ends at stage 302,
// then gives the player ten heroes: three on the team, one cheering and the rest free. The tests
// rely on these numbers: chapter 3 is the centred one, stage 3 is the next to fight, and hero 123
// is free to stand in the team list.
class CampaignShot : public GameScreenShot {
protected:
    void beforeEntering() override { dungeonMgr::reload(); }
    void SetUp() override {
        GameScreenShot::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Chapters 1 and 2 cleared with three stars, chapter 3 begun.
        json stages = json::array();
        // A stage's id is chapter times 100 plus section, so chapter 3, section 2 is 302. Odd
        // sections get 3 as their second value and even ones 2: 101 has 3, 102 has 2. Chapters 1
        // and 2 are filled to their full section count, chapter 3 stops after two.
        for (int c = 1; c <= 3; ++c)
            for (int s = 1; s <= (c == 3 ? 2 : dungeonMgr::getSectionCountByChapterIdx(c)); ++s)
                stages.push_back({c * 100 + s, s % 2 ? 3 : 2, 0, 0});
        // The 302 here has to match the last stage built above. The reply is passed as text, in
        // the form the server's answer arrives in.
        dungeonMgr::processDungeonInfo(
            json{{"result", 0}, {"dungeon_list", json::array({{0, 302, stages, json::array()}})}}.dump());
        player::setLevel(30);
        for (std::int64_t id : {101, 102, 103, 105, 108, 110, 114, 117, 123, 125}) {
            auto h = fellow::make(id);
            h->setLevel(10);
            h->setStarLevel(1);
            player::addFellow(id, h);
        }
        // Taking a hero from the resting list and adding it to the formation go together; with
        // just one of the steps it would stand in both lists or in neither.
        for (std::int64_t id : {101, 103, 110}) {
            player::removeFellowIdFromRestFellowIdList(id);
            player::getBattleIdListByType(g_Formation_Type_Normal)->push_back(id);
        }
        // Hero 105 is not on the team, so it is free to fill the first cheer slot that the cheer
        // panel test looks at.
        player::insertToEncourageIdList(105);
    }
};

TEST_F(CampaignShot, ChapterMapDrawsItsCardsTabsAndStory) {
    smgr::openScreen(g_common_ui_dungeon);
    auto map = std::dynamic_pointer_cast<dungeonLayer>(smgr::getUILayerByLayerId(g_common_ui_dungeon));
    ASSERT_TRUE(map);
    // 120 steps of a sixtieth make two seconds of game time, which lets the carousel come to rest
    // before the cards' places are measured.
    for (int i = 0; i < 120; ++i) host::Director::getInstance().mainLoop(1.0f / 60);
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    // The test picks no chapter itself; the map has to find chapter 3 from the progress given in
    // SetUp.
    EXPECT_EQ(map->carousel().centred(), 3);
    SDL_Rect card = windowRect(*map->card(3));
    // The width is checked first, because covering half of a tiny rectangle would say little about
    // the card.
    EXPECT_GT(card.w, 150);
    EXPECT_GT(shot.countDiffering(card, clearPx()), card.w * card.h / 2);
    // Chapter 3 is open, chapter 4 beside it still locked: its picture is drawn gray.
    for (int chapter : {3, 4}) {
        ASSERT_TRUE(map->card(chapter)) << chapter;
        // The picture alone is checked for gray, not the whole card, since the parts around it may
        // keep their colours.
        auto picture = map->card(chapter)->getChildByTag(dungeonLayer::kImageTag);
        ASSERT_TRUE(picture) << chapter;
        expectGray(shot, *picture, chapter == 4, "chapter " + std::to_string(chapter));
    }
    for (int tag : {dungeonLayer::kNormalTabTag, dungeonLayer::kHardTabTag, dungeonLayer::kStoryTag}) {
        auto w = host::ui::seekWidgetByTag(map.get(), tag);
        ASSERT_TRUE(w) << tag;
        EXPECT_GT(standsOut(shot, *w), 20) << tag;
    }
}

TEST_F(CampaignShot, StageListDrawsItsCardsDetailAndButtons) {
    // The list is opened here without the map, so the difficulty and the chapter a player would
    // choose there must be set beforehand.
    dungeonMgr::setCurChapterType(g_Dungeon_Difficulty_Normal);
    dungeonMgr::setSelectedChapterIdx(3);
    smgr::openScreen(g_common_ui_dungeon_secondray);
    auto list =
        std::dynamic_pointer_cast<dungeonSecondaryLayer>(smgr::getUILayerByLayerId(g_common_ui_dungeon_secondray));
    ASSERT_TRUE(list);
    // Half a second of game time lets the opening movement finish before the shot.
    for (int i = 0; i < 30; ++i) host::Director::getInstance().mainLoop(1.0f / 60);
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    for (int tag : {dungeonSecondaryLayer::kChestTag, dungeonSecondaryLayer::kFightTag,
                    dungeonSecondaryLayer::kSweepOnceTag, dungeonSecondaryLayer::kSweepManyTag,
                    dungeonSecondaryLayer::kCardBase + 3, dungeonSecondaryLayer::kEnemyBase + 1}) {
        auto w = host::ui::seekWidgetByTag(list.get(), tag);
        ASSERT_TRUE(w) << tag;
        EXPECT_GT(standsOut(shot, *w), 20) << tag;
    }
    // Two stages of chapter 3 are won: the third is open, the fourth locked and drawn gray.
    for (int stage : {3, 4}) {
        auto card = host::ui::seekWidgetByTag(list.get(), dungeonSecondaryLayer::kCardBase + stage);
        ASSERT_TRUE(card) << stage;
        auto icon = card->getChildByTag(dungeonSecondaryLayer::kCardIconTag);
        ASSERT_TRUE(icon) << stage;
        expectGray(shot, *icon, stage == 4, "stage " + std::to_string(stage));
    }
}

// The stage list opens over the chapter map and hides it: where the map has its tabs, buttons, story
// and centred card, the window shows the same pixels whether the map lies below the list or not.
TEST_F(CampaignShot, StageListHidesTheChapterMapBelowIt) {
    // Runs one second of game time. Both shots are taken after the same wait, so a movement on the
    // list does not count as a difference.
    auto settle = [] {
        for (int i = 0; i < 60; ++i) host::Director::getInstance().mainLoop(1.0f / 60);
    };
    // The chapter is set again at each opening, so the second list shows chapter 3 too, whatever
    // the map has selected in between.
    auto openList = [] {
        dungeonMgr::setCurChapterType(g_Dungeon_Difficulty_Normal);
        dungeonMgr::setSelectedChapterIdx(3);
        smgr::openScreen(g_common_ui_dungeon_secondray);
    };
    openList();
    settle();
    Shot alone = shoot(2);
    ASSERT_TRUE(alone.ok());
    // The first list is taken away before the map opens, so that the second one is built on top of
    // the map and not left below it.
    smgr::removeLayerByTag(g_common_ui_dungeon_secondray);
    smgr::openScreen(g_common_ui_dungeon);
    auto map = std::dynamic_pointer_cast<dungeonLayer>(smgr::getUILayerByLayerId(g_common_ui_dungeon));
    ASSERT_TRUE(map);
    settle();
    openList();
    settle();
    Shot over = shoot(2);
    ASSERT_TRUE(over.ok());
    // Plain pointers are enough here because map stays alive to the end of the test and keeps its
    // widgets. Their places are read from the map although the list now covers them.
    std::vector<host::Node*> parts{map->card(map->carousel().centred())};
    for (int tag : {dungeonLayer::kNormalTabTag, dungeonLayer::kHardTabTag, dungeonLayer::kButtonATag,
                    dungeonLayer::kButtonBTag, dungeonLayer::kStoryTag})
        parts.push_back(host::ui::seekWidgetByTag(map.get(), tag).get());
    for (host::Node* part : parts) {
        // A tag that was not found leaves a null pointer in the vector; it has to be caught before
        // the rectangle is taken.
        ASSERT_TRUE(part);
        SDL_Rect r = windowRect(*part);
        int differing = 0;
        // Pixels are compared with near, so slight differences in colour do not count.
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) differing += near(alone.at(x, y), over.at(x, y)) ? 0 : 1;
        // Fewer than one pixel in a hundred may differ: a part of 200 by 50 allows 99 of its
        // 10000. The division drops the remainder, so a part must cover at least 100 pixels for
        // the check to pass at all.
        EXPECT_LT(differing, r.w * r.h / 100) << part->getTag() << ": the map shows through";
    }
}

TEST_F(CampaignShot, TeamConfigurationDrawsTheSeatsListAndCheerPanel) {
    dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
    smgr::openScreen(g_common_ui_team_config);
    auto team = std::dynamic_pointer_cast<teamConfigLayer>(smgr::getUILayerByLayerId(g_common_ui_team_config));
    ASSERT_TRUE(team);
    Shot shot = shoot(3);
    ASSERT_TRUE(shot.ok());
    auto seats = host::ui::seekWidgetByTag(team.get(), teamConfigLayer::kSeatAreaTag);
    ASSERT_TRUE(seats);
    // Seat 1 is filled because SetUp put three heroes in the normal formation.
    auto first = seats->getChildByTag(teamConfigLayer::kSeatHeroBase + 1);
    ASSERT_TRUE(first);
    EXPECT_GT(standsOut(shot, *first), 100);
    // Hero 123 is owned but not on the team, so it must have a tile in the list to choose from.
    ASSERT_TRUE(team->tileOf(123));
    EXPECT_GT(standsOut(shot, *team->tileOf(123)), 100);
    for (int tag :
         {teamConfigLayer::kSaveTag, teamConfigLayer::kFightValueHolderTag, teamConfigLayer::kFormationTabTag}) {
        auto w = host::ui::seekWidgetByTag(team.get(), tag);
        ASSERT_TRUE(w) << tag;
        EXPECT_GT(standsOut(shot, *w), 20) << tag;
    }
    // The fight value of the three heroes on the team is drawn digit by digit: as many light glyphs on
    // the plate as the value has digits.
    std::string value = std::to_string(teamConfig::fightValue());
    // A value of one or two digits would make the count of glyphs below a weak proof, so the team
    // has to be strong enough for three.
    ASSERT_GE(value.size(), 3u) << value;
    auto holder = host::ui::seekWidgetByTag(team.get(), teamConfigLayer::kFightValueHolderTag);
    auto label = holder->getChildByTag(teamConfigLayer::kFightValueLabelTag);
    ASSERT_TRUE(label);
    SDL_Rect r = windowRect(*label);
    // Two pixels more on each side keep the edge of the first and last digit from being cut off.
    r.x -= 2;
    r.w += 4;
    // One run of bright pixels stands for one digit, so 4821 must give four. Digits that touch
    // would merge into one run and fail, as would a digit that is missing.
    EXPECT_EQ(shot.brightRuns(r, 200).size(), value.size()) << value;
}

TEST_F(CampaignShot, TeamConfigurationCheerPanelShowsFateCardsAndSlots) {
    dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
    smgr::openScreen(g_common_ui_team_config);
    auto team = std::dynamic_pointer_cast<teamConfigLayer>(smgr::getUILayerByLayerId(g_common_ui_team_config));
    ASSERT_TRUE(team);
    auto tab = host::ui::seekWidgetByTag(team.get(), teamConfigLayer::kCheerTabTag);
    ASSERT_TRUE(tab);
    host::Vec2 c = tab->getWorldCenter();
    auto& touches = host::Director::getInstance().getTouchDispatcher();
    // Began and ended at the same point make a tap, which goes through the touch dispatcher, so
    // the tab's own handling is tested and not just the panel behind it.
    touches.touchBegan(c);
    touches.touchEnded(c);
    Shot shot = shoot(3);
    ASSERT_TRUE(shot.ok());
    // The slot and the fate card belong to the cheer panel, so the test stops here if the tap did
    // not bring it up.
    ASSERT_EQ(team->currentPanel(), teamConfigLayer::kCheerPanelTag);
    auto slot1 = host::ui::seekWidgetByTag(team.get(), teamConfigLayer::kCheerSlotBase + 1);
    ASSERT_TRUE(slot1);
    EXPECT_GT(standsOut(shot, *slot1), 100);
    auto card = host::ui::seekWidgetByTag(team.get(), teamConfigLayer::kFateCardBase + 1);
    ASSERT_TRUE(card);
    EXPECT_GT(standsOut(shot, *card), 100);
}

TEST_F(CampaignShot, StageDialogueDrawsItsBoxPortraitAndLine) {
    smgr::openScreen(g_common_ui_dungeonDrama, 1, true);
    auto talk = std::dynamic_pointer_cast<dungeonDramaLayer>(smgr::getUILayerByLayerId(g_common_ui_dungeonDrama));
    ASSERT_TRUE(talk);
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    SDL_Rect box = windowRect(*talk->talk().box());
    EXPECT_GT(shot.countDiffering(box, clearPx()), box.w * box.h / 2);
    // The portrait has just to exist, since its look depends on the speaker; the spoken line must
    // show pixels of its own.
    ASSERT_TRUE(talk->talk().portrait());
    EXPECT_GT(standsOut(shot, *talk->talk().lineLabel()), 50);
}

TEST_F(CampaignShot, StarMarkDrawsItsCardsAndFigures) {
    player::setCoin(20000);
    smgr::openScreen(g_common_ui_starMark);
    auto star = std::dynamic_pointer_cast<starMarkLayer>(smgr::getUILayerByLayerId(g_common_ui_starMark));
    ASSERT_TRUE(star);
    // The track as the information reply gives it.
    ASSERT_TRUE(dungeonMgr::processStarMarkInfoData(
        json{{"result", 0}, {"data", {{"star_count", 10}, {"dungeon_stars", 9}, {"star_list", {5, 2, 7}}}}}.dump()));
    star->refreshAttrInfo(true);
    star->initCardView();
    Shot shot = shoot(3);
    ASSERT_TRUE(shot.ok());
    // The track has seven cards, tagged from 1, and a missing one stops the test before its
    // rectangle is read.
    for (int c = 1; c <= 7; ++c) {
        ASSERT_TRUE(star->card(c)) << c;
        SDL_Rect r = windowRect(*star->card(c));
        EXPECT_GT(shot.countDiffering(r, clearPx()), r.w * r.h / 2) << c;
    }
    for (int tag : {starMarkLayer::kTierTag, starMarkLayer::kSpareTag, starMarkLayer::kStarCostTag}) {
        auto w = host::ui::seekWidgetByTag(star.get(), tag);
        ASSERT_TRUE(w) << tag;
        // The threshold is low because these are short figures that cover few pixels.
        EXPECT_GT(standsOut(shot, *w), 10) << tag;
    }
}

}  // namespace
}  // namespace sdltest
#endif
