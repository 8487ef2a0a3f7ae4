// The mode hub and the special dungeon screens in the desktop window: the hub's entrances with a dot,
// today's and another day's cards of the weekday screen, and the stage choice with its enemies, drops,
// count and fight button, each drawn over its background. SDL_TEST_SHOTS=DIR keeps the pictures.
#ifdef CLIENT_HAVE_SDL
#include <nlohmann/json.hpp>

#include "desktop_sdl/game_screen_fixture.h"
#include "game/base/player.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Dungeon/SDungeonDifficulty.h"
#include "game/ui/Dungeon/SDungeonSelect.h"
#include "game/ui/Dungeon/SpecialDungeonEntry.h"

namespace sdltest {
namespace {

using nlohmann::json;

// Each test puts its data in place, by a direct call or a faked reply, lets frames() play the
// screen in, and then judges one picture.
class SpecialShot : public GameScreenShot {
protected:
    SpecialShot() : GameScreenShot(Reset::EveryManager) {}
    void beforeEntering() override {
        dungeonMgr::reload();
        // Taken by reference, so the values land in the shared user record and not in a copy.
        auto& user = netmgr::getCurUserInfo();
        user.game_session = "sess";
        user.character_ID = 10001;
        user.gameUserID = 77;
    }
    void SetUp() override {
        GameScreenShot::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so it has to be
        // asked for here before the player is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        // The level decides which stages are open: the stage test counts on 32 being below the 40
        // its last stage asks for.
        player::setLevel(32);
        player::setStrength(60);
    }
    static void frames(int n) {
        // Steps of 1/60 s, so the 30 frames the tests use make half a second.
        for (int i = 0; i < n; ++i) host::Director::getInstance().mainLoop(1.0f / 60);
    }
    void answerInfo(int weekDay, const json& wins) {
        // Updates with a zero step move the queue on without letting time pass. The first round
        // gets the request sent, the second delivers the reply.
        for (int i = 0; i < 20; ++i) eventmgr::update(0);
        ASSERT_FALSE(net.sent.empty());
        net.reply(net.sent.size() - 1, json{{"result", 0}, {"week_day", weekDay}, {"dungeon_list", wins}}.dump());
        for (int i = 0; i < 20; ++i) eventmgr::update(0);
    }
};

TEST_F(SpecialShot, ModeHubDrawsItsThreeEntrancesAndADot) {
    // The tips go in before the hub opens, and the return value is asserted so that a refused
    // reply is not mistaken for a missing dot.
    ASSERT_TRUE(mainLayerMgr::processTipsInfoData(
        json{{"result", 0}, {"data_list", {{g_MOUDLE_TRIAL, 1}, {g_MOUDLE_ARENA, 0}, {g_MOUDLE_DETENTION, 1}}}}
            .dump()));
    smgr::openScreen(g_common_ui_sdungeon_entry);
    auto hub = std::dynamic_pointer_cast<SDungenEntryLayer>(smgr::getUILayerByLayerId(g_common_ui_sdungeon_entry));
    ASSERT_TRUE(hub);
    frames(30);
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    for (int tag : {100, 101, 102}) {
        auto w = host::ui::seekWidgetByTag(hub.get(), tag);
        ASSERT_TRUE(w) << tag;
        SDL_Rect r = windowRect(*w);
        EXPECT_GT(r.w, 150) << tag;
        // A quarter of the entrance's area has to stand out: one of 200 by 100 px needs more than
        // 5000 pixels.
        EXPECT_GT(standsOut(shot, *w), r.w * r.h / 4) << tag;
    }
    ASSERT_TRUE(hub->dotOf(101));
    EXPECT_TRUE(hub->dotOf(101)->isVisible());
    // The visible flag alone would also pass for a dot with no picture or one hidden under
    // something, so its pixels are counted too.
    EXPECT_GT(standsOut(shot, *hub->dotOf(101)), 20);
}

TEST_F(SpecialShot, WeekdayScreenDrawsTodaysCardsInColour) {
    smgr::openScreen(g_common_ui_sdungeon_select);
    auto screen = std::dynamic_pointer_cast<SDungenSelectLayer>(smgr::getUILayerByLayerId(g_common_ui_sdungeon_select));
    ASSERT_TRUE(screen);
    // Day 7 belongs to the last of the seven tabs, 105 + 7 - 1 = 111, which is checked below.
    answerInfo(7, json::array({{101, 1}}));
    // The waiting layer is taken away by hand so that it does not lie over the cards in the
    // picture.
    smgr::removeWaitingLayer();
    frames(30);
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(screen->shownTab(), 111);
    for (int chapter : {103, 101, 102}) {
        // A card's tag is 10000 plus its chapter, so chapter 103 is looked up as 10103.
        auto card = screen->strip()->getChildByTag(10000 + chapter);
        ASSERT_TRUE(card) << chapter;
        SDL_Rect r = windowRect(*card);
        // Over half of the card must differ from the colour the window is cleared with, which an
        // empty frame would not reach.
        EXPECT_GT(shot.countDiffering(r, clearPx()), r.w * r.h / 2) << chapter;
        auto icon = card->getChildByTag(SDungenSelectLayer::kIconTag);
        ASSERT_TRUE(icon) << chapter;
        expectGray(shot, *icon, false, "today's picture " + std::to_string(chapter));
    }
    for (int tab = 105; tab <= 111; ++tab) {
        auto w = host::ui::seekWidgetByTag(screen.get(), tab);
        ASSERT_TRUE(w) << tab;
        EXPECT_GT(standsOut(shot, *w), 20) << tab;
    }
}

TEST_F(SpecialShot, WeekdayScreenDrawsAnotherDaysCardsGray) {
    smgr::openScreen(g_common_ui_sdungeon_select);
    auto screen = std::dynamic_pointer_cast<SDungenSelectLayer>(smgr::getUILayerByLayerId(g_common_ui_sdungeon_select));
    ASSERT_TRUE(screen);
    answerInfo(7, json::array());
    smgr::removeWaitingLayer();
    // Today is still day 7, so tab 106, the second day, is another day. It is chosen after the
    // reply, by which time the screen stands on today's tab, as the test above shows.
    screen->showChallengeOfDay(106);
    frames(30);
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    // Chapter 102 is also among today's cards in the test above, so the same card is seen once in
    // colour and once gray.
    auto card = screen->strip()->getChildByTag(10000 + 102);
    ASSERT_TRUE(card);
    auto icon = card->getChildByTag(SDungenSelectLayer::kIconTag);
    ASSERT_TRUE(icon);
    expectGray(shot, *icon, true, "another day's picture");
}

TEST_F(SpecialShot, StageChoiceDrawsItsStagesDetailAndFightButton) {
    // The dungeon data is handed straight to the manager, so no request has to be answered. Both
    // it and the chapter must be set before the screen opens on them.
    dungeonMgr::processSpecialDungeonInfo(
        json{{"result", 0}, {"week_day", 1}, {"dungeon_list", json::array({{103, 1}})}}.dump());
    dungeonMgr::setSDungeonChapterId(103);
    smgr::openScreen(g_common_ui_sdungeon_difficulty);
    auto screen =
        std::dynamic_pointer_cast<SDungenDifficultyLayer>(smgr::getUILayerByLayerId(g_common_ui_sdungeon_difficulty));
    ASSERT_TRUE(screen);
    frames(30);
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());
    auto strip = host::ui::seekWidgetByTag<host::ui::ScrollView>(screen.get(), SDungenDifficultyLayer::kStripTag);
    ASSERT_TRUE(strip);
    for (int stage : {1, 4}) {
        // Tags count from 500 for the first stage, so stage 1 is 500 and stage 4 is 503.
        auto b = strip->getChildByTag(500 + stage - 1);
        ASSERT_TRUE(b) << stage;
        EXPECT_GT(standsOut(shot, *b), 20) << stage;
        // At level 32 the first stages are open and the last one is locked.
        auto picture = b->getChildByTag(SDungenDifficultyLayer::kStagePictureTag);
        ASSERT_TRUE(picture) << stage;
        // The flag is true for stage 4 alone: its picture must be gray and that of stage 1 in
        // colour.
        expectGray(shot, *picture, stage == 4, "stage " + std::to_string(stage));
    }
    // The locked stage's "40级开启" reads as one: the level stands no farther from its words than its
    // own digits stand apart.
    auto name = strip->getChildByTag(500 + 4 - 1)->getChildByTag(SDungenDifficultyLayer::kNameTag);
    ASSERT_TRUE(name);
    auto level = name->getChildByTag(SDungenDifficultyLayer::kLevelTag);
    ASSERT_TRUE(level && level->isVisible());
    SDL_Rect words = windowRect(*name), digits = windowRect(*level);
    // The band runs from 2 px left of the digits to the right edge of the words and is high enough
    // for both. With digits at 100 and words at 130, 60 wide, it starts at 98 and is 130 + 60 -
    // 100 + 2 = 92 wide.
    SDL_Rect band{digits.x - 2, std::min(words.y, digits.y), words.x + words.w - digits.x + 2,
                  std::max(words.y + words.h, digits.y + digits.h) - std::min(words.y, digits.y)};
    auto runs = shot.brightRuns(band, 200);
    std::vector<std::pair<int, int>> digitRuns, wordRuns;
    // A run that ends no later than 1 px past the left edge of the words is a digit. With words at
    // 130, a run from 116 to 126 is a digit and one from 131 to 140 a word.
    for (auto run : runs) (run.second <= words.x + 1 ? digitRuns : wordRuns).push_back(run);
    // The level 40 has two digits, each one unbroken run. Any other count would make the gaps
    // below meaningless, and the indexing needs two entries.
    ASSERT_EQ(digitRuns.size(), 2u);
    ASSERT_FALSE(wordRuns.empty());
    int digitGap = digitRuns[1].first - digitRuns[0].second;
    int wordGap = wordRuns.front().first - digitRuns.back().second;
    // With digits at 102 to 112 and 116 to 126 and the words from 131, the gaps are 4 and 5,
    // within the limit of 4 + 3 = 7.
    EXPECT_LE(wordGap, digitGap + 3) << "digits " << digitGap << " px apart, words " << wordGap << " px after them";
    // One enemy and one drop are looked at, along with the count and the fight button.
    for (int tag : {SDungenDifficultyLayer::kFightTag, SDungenDifficultyLayer::kCountTag,
                    SDungenDifficultyLayer::kEnemyBase + 1, SDungenDifficultyLayer::kDropBase + 1}) {
        auto w = host::ui::seekWidgetByTag(screen.get(), tag);
        ASSERT_TRUE(w) << tag;
        EXPECT_GT(standsOut(shot, *w), 20) << tag;
    }
}

}  // namespace
}  // namespace sdltest
#endif
