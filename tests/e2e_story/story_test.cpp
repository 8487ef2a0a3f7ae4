// The story road over loopback HTTP against the stand-in, driven headless through the screens by taps:
// a new character plays the opening story (or, on a device that has shown it, skips it), reaches the
// home scene, opens the chapter map, picks stage 1, edits the team and drops the edit by back, fights,
// wins and finds the next stage open; a three-star stage is swept; the first tutorial chain runs.
#include <gtest/gtest.h>

#include "support/ClientE2E.h"

#include "game/base/player.h"
#include "game/common/cookie.h"
#include "game/define/GlobalDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/fight/fightManager.h"
#include "game/fight/fightReport.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/ui/Drama/DungeonDramaLayer.h"
#include "game/ui/Drama/StartDramaLayer.h"
#include "game/ui/Dungeon/DungeonSecondary.h"
#include "game/ui/Dungeon/DungeonUI.h"
#include "game/ui/Dungeon/SweepResult.h"
#include "game/ui/Dungeon/TeamConfig.h"
#include "game/ui/GameMain/TopMenu.h"
#include "game/ui/Guide/DramaLayer.h"
#include "game/ui/WinOrLose/WinUI.h"

namespace {

using nlohmann::json;
constexpr float kStoryDt = 1.0f / 20;

class StoryRoad : public ClientE2E {
protected:
    template <class T>
    std::shared_ptr<T> at(int id) const {
        return std::dynamic_pointer_cast<T>(smgr::getUILayerByLayerId(id));
    }
    bool tapIn(int layerId, int tag) {
        auto l = smgr::getUILayerByLayerId(layerId);
        return l && h.tap(host::ui::seekWidgetByTag(l.get(), tag));
    }
    bool inMainScene() const { return has(g_main_ui_homeLayer) && !has(g_common_ui_loading); }
    // A character made on this account, entered as the server list enters one just created.
    void newCharacter(const std::string& account) {
        createCharacter(account, 1700000001);
        guideMgr::setIsNewRole(true);
        player::load();
        ASSERT_TRUE(play([this] { return has(g_common_ui_startDrama); }));
    }
    // Plays the opening battle's dialogue as a player: a tap on each line, a tap on each arrow's target.
    void playOpeningBattle() {
        ASSERT_TRUE(play([this] { return has(g_common_ui_drama); }, 60 * 20, kStoryDt)) << "the captions end";

        bool arrived = play(
            [this] {
                if (inMainScene()) return true;
                auto d = at<dramaLayer>(g_common_ui_drama);
                if (d && d->acceptsTaps()) {
                    if (auto t = d->arrowTarget())
                        h.tapAt({t->getMidX(), t->getMidY()});
                    else
                        h.tapAt({568, 400});
                }
                return false;
            },
            60 * 60, kStoryDt);
        ASSERT_TRUE(arrived) << "story row " << fightMgr::GetDramaIndex();
        // Its scripted transformations were staged to their end, each fighter in its transformed form.
        EXPECT_FALSE(logged("presentation did not end"));
        EXPECT_FALSE(logged("has no animation"));
    }
    // Taps through a stage dialogue while one stands.
    void talkThrough() {
        for (int i = 0; i < 40 && has(g_common_ui_dungeonDrama); ++i) {
            h.tapAt({568, 300});
            frames(2);
        }
    }
    // The battle's state and the layers standing, for a failure's message.
    std::string dbg() {
        std::string out = "seq " + std::to_string(fightMgr::getSequenceState()) + " held " +
                          std::to_string(fightMgr::isBattleHeld()) + " layers";
        for (auto& c : smgr::getCurScene()->getChildren()) out += " " + std::to_string(c->getTag());
        return out;
    }
    // Frames of dt until done, the clock of delayed events moving with them.
    bool play(const std::function<bool()>& done, int maxFrames = 60 * 20, float dt = kDt) {
        return runUntil(
            [&] {
                clock.advance(dt);
                return done();
            },
            maxFrames, dt);
    }
    void frames(int n, float dt = kDt) {
        play([] { return false; }, n, dt);
    }
};

TEST_F(StoryRoad, ANewCharacterPlaysTheStoryThenWinsStageOneAndFindsStageTwoOpen) {
    newCharacter("story01");
    // The tutorial the character starts with has its own road below; this one is played by hand.
    EXPECT_EQ(guideMgr::getCurGuideId(), 1);
    guideMgr::setCurGuideId(0);
    // The first showing on this device: no skip button, and the device remembers it.
    auto cut = at<startDramaLayer>(g_common_ui_startDrama);
    ASSERT_TRUE(cut);
    EXPECT_FALSE(host::ui::seekWidgetByTag(cut.get(), startDramaLayer::kSkipButtonTag));
    playOpeningBattle();
    EXPECT_FALSE(fightMgr::isBattleHeld() && fightMgr::getSequenceState() == g_Fight_Seq_Playing);
    EXPECT_EQ(tool::readCookie("Drama_Flag", "new_account"), "1");

    // Home: the campaign entrance opens the chapter map, which settles on chapter 1.
    frames(30);
    ASSERT_TRUE(tapIn(g_main_ui_homeLayer, 100));
    ASSERT_TRUE(play([this] { return has(g_common_ui_dungeon) && dungeonMgr::getDungeonInfoIsReq(); }));
    ASSERT_TRUE(play([this] { return !at<dungeonLayer>(g_common_ui_dungeon)->carousel().snapping(); }));
    EXPECT_EQ(at<dungeonLayer>(g_common_ui_dungeon)->carousel().centred(), 1);
    h.tapAt({568, 360});
    ASSERT_TRUE(play([this] { return has(g_common_ui_dungeon_secondray); }));
    EXPECT_EQ(dungeonMgr::getSectionId(), 1);

    // The team: taking a hero out and leaving by back keeps the team the stand-in holds.
    IdList saved = *player::getBattleIdListByType(g_Formation_Type_Normal);
    ASSERT_EQ(saved.size(), 2u);
    dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
    smgr::openScreen(g_common_ui_team_config);
    ASSERT_TRUE(play([this] { return has(g_common_ui_team_config); }));
    auto team = at<teamConfigLayer>(g_common_ui_team_config);
    ASSERT_TRUE(h.tap(team->tileOf(saved.back())));
    EXPECT_EQ(player::getBattleIdListByType(g_Formation_Type_Normal)->size(), 1u);
    ASSERT_TRUE(tapIn(g_common_ui_topmenu, topMenu::kBackButtonTag));
    ASSERT_TRUE(play([this] { return !has(g_common_ui_team_config); }));
    EXPECT_EQ(*player::getBattleIdListByType(g_Formation_Type_Normal), saved);

    // The fight: the stage's opening dialogue, the battle, the win the stand-in pays.
    std::int64_t coin = player::getCoin();
    ASSERT_TRUE(tapIn(g_common_ui_dungeon_secondray, dungeonSecondaryLayer::kFightTag));
    ASSERT_TRUE(play([this] { return has(g_common_ui_dungeonDrama); }));
    talkThrough();
    ASSERT_TRUE(
        play([this] { return has(g_fight_resultWin_layer) || has(g_fight_resultLose_layer); }, 60 * 60, kStoryDt));
    ASSERT_TRUE(has(g_fight_resultWin_layer)) << "stage 1 is won";
    EXPECT_GT(dungeonMgr::getCoinReward(), 0);
    EXPECT_EQ(player::getCoin(), coin + dungeonMgr::getCoinReward()) << "the coin the stand-in granted";
    EXPECT_EQ(dungeonMgr::getMaxSectionIdByChapterType(g_Dungeon_Difficulty_Normal), 101);
    // The victory screen shows the coin the stand-in granted; its continue button leads back.
    EXPECT_TRUE(play([] {
        auto win = smgr::getUILayerByLayerId(g_fight_resultWin_layer);
        auto coinLabel = win ? host::ui::seekWidgetByTag(win.get(), winLayer::kCoinTag) : nullptr;
        return coinLabel &&
               testsupport::Harness::textOf(coinLabel.get()) == std::to_string(dungeonMgr::getCoinReward());
    }));
    ASSERT_TRUE(play(
        [] {
            auto win = smgr::getUILayerByLayerId(g_fight_resultWin_layer);
            auto next = win ? host::ui::seekWidgetByTag(win.get(), winLayer::kContinueTag) : nullptr;
            return next && next->isVisibleInTree() && next->isTouchEnabled();
        },
        60 * 20, kStoryDt));
    // Continue takes once the stars have landed.
    int frame = 0;
    ASSERT_TRUE(play(
        [&] {
            if (++frame % 20 == 0) tapIn(g_fight_resultWin_layer, winLayer::kContinueTag);
            return !has(g_fight_bg_layer);
        },
        60 * 20, kStoryDt));
    // The next stage is selected and open.
    EXPECT_EQ(dungeonMgr::getSectionId(), 2);
    EXPECT_EQ(dungeonMgr::getChapterAvailableSectionIdx(g_Dungeon_Difficulty_Normal, 1), 2);
}

TEST_F(StoryRoad, ADeviceThatHasShownTheStorySkipsItToTheHomeScene) {
    tool::writeCookie("StartDrama_Flag", "new_account", "1");
    newCharacter("story02");
    auto cut = at<startDramaLayer>(g_common_ui_startDrama);
    ASSERT_TRUE(cut);
    int built = fightMgr::battlesBuilt();
    frames(20);
    ASSERT_TRUE(tapIn(g_common_ui_startDrama, startDramaLayer::kSkipButtonTag));
    ASSERT_TRUE(play([this] { return inMainScene(); }));
    frames(60 * 50, kStoryDt);  // past the captions' end
    EXPECT_TRUE(inMainScene());
    EXPECT_EQ(fightMgr::battlesBuilt(), built) << "the skipped story starts no battle";
    EXPECT_FALSE(has(g_common_ui_drama));
}

TEST_F(StoryRoad, AThreeStarStageIsSweptFromTheStageList) {
    tool::writeCookie("StartDrama_Flag", "new_account", "1");
    newCharacter("story03");
    ASSERT_TRUE(tapIn(g_common_ui_startDrama, startDramaLayer::kSkipButtonTag));
    ASSERT_TRUE(play([this] { return inMainScene(); }));
    // Chapter 1 cleared with three stars as the battles report it, both chests claimed on the list.
    ASSERT_TRUE(dungeonMgr::processDungeonInfo(await(dungeonMgr::requestDungeonInfo)));
    dungeonMgr::setCurChapterType(g_Dungeon_Difficulty_Normal);
    dungeonMgr::setSelectedChapterIdx(1);
    for (int stage = 1; stage <= 5; ++stage) {
        dungeonMgr::setDungeonType(g_Dungeon_Type_Normal);
        dungeonMgr::setSectionId(stage);
        smgr::removeLayerByTag(g_fight_resultWin_layer);
        fightReport::report(g_Dungeon_Type_Normal, true, 3);
        ASSERT_TRUE(play([this] { return has(g_fight_resultWin_layer); })) << stage;
        ASSERT_TRUE(play([] { return player::getLevelUpTargetInFlight() == 0; }));
    }
    smgr::removeFightLayer();
    smgr::removeLayerByTag(g_common_ui_levelUp);
    smgr::removeLayerByTag(g_common_ui_unlockFunc);
    // The unlocks' tutorial steps are not this road's: the list is played by hand.
    guideMgr::setCurGuideId(0);
    smgr::removeGuideLayer();
    smgr::openScreen(g_common_ui_dungeon_secondray);
    ASSERT_TRUE(play([this] { return has(g_common_ui_dungeon_secondray); }));
    for (int chest = 1; chest <= 2; ++chest) {
        ASSERT_TRUE(tapIn(g_common_ui_dungeon_secondray, dungeonSecondaryLayer::kChestTag)) << chest;
        ASSERT_TRUE(play([this] { return has(g_common_ui_confirm_item_dialog); })) << chest << " " << dbg();
        smgr::removeLayerByTag(g_common_ui_confirm_item_dialog);
        smgr::removeLayerByTag(g_common_ui_addNewFellow);  // the first chest holds a hero
    }
    auto tickets = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, g_Dungeon_Sweep_Card_Id);
    ASSERT_TRUE(tickets);
    std::int64_t ticketsBefore = tickets->getItemBaseInfo().itemCount;
    // Sweeping opens at level 14: the stand-in grants the experience; the character is loaded again.
    ASSERT_EQ(control("grant", {{"character_id", character}, {"char_exp", 20000}}).value("ok", false), true);
    smgr::closeAllUILayer();
    player::load();
    ASSERT_TRUE(play([this] { return player::getLevel() >= 14 && inMainScene() && bagMgr::hasBag(); })) << dbg();
    ASSERT_GE(player::getLevel(), 14);
    // The load resumes the tutorial at the step the unlocks recorded; not this road's either.
    guideMgr::setCurGuideId(0);
    smgr::removeGuideLayer();
    dungeonMgr::setCurChapterType(g_Dungeon_Difficulty_Normal);
    dungeonMgr::setSelectedChapterIdx(1);
    smgr::openScreen(g_common_ui_dungeon_secondray, 1);
    ASSERT_TRUE(play([this] { return has(g_common_ui_dungeon_secondray); }));
    std::int64_t strength = player::getStrength();
    ASSERT_TRUE(tapIn(g_common_ui_dungeon_secondray, dungeonSecondaryLayer::kSweepOnceTag));
    ASSERT_TRUE(play([this] { return has(g_common_ui_dungeon_sweepresult); }));
    EXPECT_EQ(player::getStrength(), strength - 6) << "the stand-in took one round's strength";
    EXPECT_EQ(bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, g_Dungeon_Sweep_Card_Id)->getItemBaseInfo().itemCount,
              ticketsBefore - 1);
    ASSERT_TRUE(play([this] { return at<sweepResultLayer>(g_common_ui_dungeon_sweepresult)->finished(); }));
    h.tapAt({568, 320});
    ASSERT_TRUE(play([this] { return !has(g_common_ui_dungeon_sweepresult); }));
}

TEST_F(StoryRoad, TheFirstTutorialChainRunsFromTheHomeSceneToTheVictory) {
    tool::writeCookie("StartDrama_Flag", "new_account", "1");
    newCharacter("story04");
    EXPECT_EQ(guideMgr::getCurGuideId(), 1) << "a new character starts at the first step";
    ASSERT_TRUE(tapIn(g_common_ui_startDrama, startDramaLayer::kSkipButtonTag));
    ASSERT_TRUE(play([this] { return inMainScene(); }));
    // Each step's mask stands over its target; a tap there takes the chain on.
    std::vector<int> seen;
    bool won = play(
        [&] {
            if (has(g_common_ui_dungeonDrama)) {
                h.tapAt({568, 300});
                return false;
            }
            if (has(g_fight_resultWin_layer)) return true;
            int step = guideMgr::getCurGuideId();
            if (smgr::checkGuiderLayerExist() && !has(g_common_waiting) && !has(g_common_ui_loading)) {
                if (seen.empty() || seen.back() != step) seen.push_back(step);
                h.tapAt(guideMgr::getFingerPoint());
            }
            return false;
        },
        60 * 90, kStoryDt);
    ASSERT_TRUE(won) << "at step " << guideMgr::getCurGuideId() << " " << dbg();
    for (int step : {1, 2, 3, 4, 5, 6}) EXPECT_NE(std::find(seen.begin(), seen.end(), step), seen.end()) << step;
    EXPECT_EQ(guideMgr::getCurGuideId(), 7) << "the battle's end jumps to the victory step";
}

}  // namespace
