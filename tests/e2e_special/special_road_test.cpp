// The special dungeons over loopback HTTP against the stand-in, through the mode hub's screens: on a
// Monday the monster faction's chapter is closed and a forged result for it is refused; on Tuesday it
// is played three times, each win counted by the stand-in and shown on the screens, and a fourth is
// refused; a new run of the stand-in on the same data directory serves the same day's wins.
#include <gtest/gtest.h>

#include <ctime>

#include "support/ClientE2E.h"

#include "game/base/player.h"
#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/fight/fightReport.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/netManager.h"
#include "game/ui/Dungeon/SDungeonDifficulty.h"
#include "game/ui/Dungeon/SDungeonSelect.h"
#include "game/ui/Dungeon/SpecialDungeonEntry.h"
#include "game/ui/UIPopBar.h"

namespace {

using nlohmann::json;
constexpr int kGrellChapter = 102;  // monster faction only: Tuesdays, Thursdays, Saturdays and Sundays

class SpecialRoad : public ClientE2E {
protected:
    // Noon, local time, of a day of January 2027 (the 4th is a Monday).
    static std::int64_t noonOf(int day) {
        std::tm t{};
        t.tm_year = 2027 - 1900;
        t.tm_mon = 0;
        t.tm_mday = day;
        t.tm_hour = 12;
        t.tm_isdst = -1;
        return std::int64_t(std::mktime(&t));
    }
    void setDay(int day) { ASSERT_EQ(control("clock", {{"now", noonOf(day)}}).value("ok", false), true); }
    // The character loaded and the main scene entered.
    void loadCharacter() {
        player::load();
        ASSERT_TRUE(runUntil(
            [] {
                return bagMgr::hasBag() && !player::getOwnedFellowIds().empty() && smgr::getCurScene() &&
                       smgr::getCurScene() == host::Director::getInstance().getRunningScene() &&
                       !smgr::checkLayerExist(g_common_ui_loading) && !smgr::checkLayerExist(g_common_waiting);
            },
            60 * 40));
        guideMgr::setCurGuideId(0);
        smgr::removeGuideLayer();
    }
    // The stand-in's own record of the character's strength, coin and experience.
    json base() {
        json d =
            json::parse(await([](netmgr::Callback cb) { player::requestCharacterBaseInfo(std::move(cb)); }))["data"];
        return {d["energy"], d["money"], d["char_exp"]};
    }
    template <class T>
    std::shared_ptr<T> screen(int id) {
        return std::dynamic_pointer_cast<T>(smgr::getUILayerByLayerId(id));
    }
    bool tapIn(int layerId, int tag) {
        auto l = smgr::getUILayerByLayerId(layerId);
        return l && h.tap(host::ui::seekWidgetByTag(l.get(), tag));
    }
    bool toast(const std::string& text) {
        auto bar = screen<UIPopBar>(g_common_ui_popbar);
        return bar && bar->checkSameText(text);
    }
    // The hub, then the special dungeon screen, its information answered: today's tab is chosen.
    void openSpecialDungeons() {
        smgr::closeAllUILayer();
        smgr::openScreen(g_common_ui_sdungeon_entry);
        ASSERT_TRUE(runUntil([this] { return has(g_common_ui_sdungeon_entry); }));
        ASSERT_TRUE(tapIn(g_common_ui_sdungeon_entry, 101));
        ASSERT_TRUE(runUntil([this] {
            auto s = screen<SDungenSelectLayer>(g_common_ui_sdungeon_select);
            return s && s->shownTab() != 0 && !has(g_common_waiting);
        }));
    }
    std::string countOn(int chapter) {
        auto s = screen<SDungenSelectLayer>(g_common_ui_sdungeon_select);
        auto card = s ? s->strip()->getChildByTag(10000 + chapter) : nullptr;
        auto* label = card ? SDungenSelectLayer::countLabel(*card) : nullptr;
        return label ? label->getString() : "<no card>";
    }
    bool tapCard(int chapter) {
        auto s = screen<SDungenSelectLayer>(g_common_ui_sdungeon_select);
        auto card = s ? s->strip()->getChildByTag(10000 + chapter) : nullptr;
        return h.tap(std::dynamic_pointer_cast<host::ui::Widget>(card));
    }
    // The stage choice's fight button; true once the team configuration stands.
    bool fightButtonOpensTheTeam() {
        if (!tapIn(g_common_ui_sdungeon_difficulty, SDungenDifficultyLayer::kFightTag)) return false;
        return runUntil([this] { return has(g_common_ui_team_config); }, 30);
    }
    static int winsToday(int chapter) {
        const auto* e = dungeonMgr::getSDungeonInfoById(chapter);
        return e ? (*e)[1] : 0;
    }
    // The battle's end as it reports a won special stage; true once the accepted win is counted.
    bool reportWin() {
        smgr::removeLayerByTag(g_common_ui_team_config);
        int before = winsToday(dungeonMgr::getSDungeonChapterId());
        fightReport::report(g_Dungeon_Type_Special, true, 3);
        bool ok = runUntil([&] { return winsToday(dungeonMgr::getSDungeonChapterId()) == before + 1; });
        return ok;
    }
};

TEST_F(SpecialRoad, PlayedOnItsDayRefusedOffItCountedAndKeptOverARestart) {
    using namespace netmgr;
    setDay(4);  // Monday
    ASSERT_TRUE(processRegisterHttpData(
        await([&](Callback cb) { requestRegisterWithHttp("spec01", "pw1234", std::move(cb)); })));
    logInAndEnter("spec01", "pw1234");
    ASSERT_TRUE(processCreateCharacter(
        await([&](Callback cb) { requestCreateCharacter(makeDefaultName(1700000000), std::move(cb)); })));
    std::string character = std::to_string(getCurUserInfo().character_ID);
    guideMgr::setIsNewRole(false);
    guideMgr::setCurGuideId(0);
    loadCharacter();
    // The special dungeons open at level 10: the stand-in grants the experience.
    ASSERT_EQ(control("grant", {{"character_id", character}, {"char_exp", 20000}}).value("ok", false), true);
    loadCharacter();
    ASSERT_GE(player::getLevel(), 10);

    // Monday: the monster faction's chapter is not on the schedule.
    openSpecialDungeons();
    auto select = screen<SDungenSelectLayer>(g_common_ui_sdungeon_select);
    EXPECT_EQ(select->shownTab(), 105);
    EXPECT_EQ(countOn(kGrellChapter), "<no card>");
    EXPECT_EQ(countOn(103), "3/3");
    ASSERT_TRUE(tapIn(g_common_ui_sdungeon_select, 106));  // Tuesday's tab: gray, closed
    ASSERT_TRUE(tapCard(kGrellChapter));
    EXPECT_TRUE(toast("关卡未开启"));
    EXPECT_FALSE(has(g_common_ui_sdungeon_difficulty));
    // A result for it all the same: refused with nothing changed.
    json before = base();
    std::string refused =
        await([](const Callback& cb) { dungeonMgr::requestSpecialDungeonResult(cb, 201, "102", 1, 3, "x"); });
    EXPECT_FALSE(dungeonMgr::processSpecialDungeonResult(refused));
    EXPECT_EQ(json::parse(refused)["result"], 106);
    ASSERT_TRUE(dungeonMgr::processSpecialDungeonInfo(await(dungeonMgr::requestSpecialDungeonInfo)));
    EXPECT_TRUE(dungeonMgr::getSDungeonTodayInfo().empty());
    EXPECT_EQ(base(), before);

    // Tuesday: its card is in colour; three wins, each counted by the stand-in and on the screens.
    setDay(5);
    openSpecialDungeons();
    EXPECT_EQ(screen<SDungenSelectLayer>(g_common_ui_sdungeon_select)->shownTab(), 106);
    EXPECT_EQ(countOn(kGrellChapter), "3/3");
    ASSERT_TRUE(tapCard(kGrellChapter));
    ASSERT_TRUE(runUntil([this] { return has(g_common_ui_sdungeon_difficulty); }));
    EXPECT_EQ(dungeonMgr::getCurSDungeonSectionId(), 201);
    // The monster faction's team, as the team configuration saves it: hero 102 seated.
    auto* grellRest = player::getRestIdListByType(g_Formation_Type_Grell);
    std::erase(*grellRest, 102);
    player::getBattleIdListByType(g_Formation_Type_Grell)->push_back(102);
    for (int win = 1; win <= 3; ++win) {
        SCOPED_TRACE(win);
        ASSERT_TRUE(fightButtonOpensTheTeam());
        EXPECT_EQ(player::getFormationType(), g_Formation_Type_Grell);
        EXPECT_EQ(player::getFellowIdString(), "102");
        std::int64_t strength = player::getStrength();
        ASSERT_TRUE(reportWin());
        EXPECT_EQ(player::getStrength(), strength - 6) << "the stand-in took the stage's strength";
        auto stages = screen<SDungenDifficultyLayer>(g_common_ui_sdungeon_difficulty);
        ASSERT_TRUE(stages);
        EXPECT_EQ(h.textOf(host::ui::seekWidgetByTag(stages.get(), SDungenDifficultyLayer::kCountTag).get()),
                  std::to_string(3 - win) + "/3");
        EXPECT_EQ(countOn(kGrellChapter), std::to_string(3 - win) + "/3");
        EXPECT_TRUE(has(g_fight_resultWin_layer));
        smgr::removeLayerByTag(g_fight_resultWin_layer);
    }
    // The day's wins are used: the fight button says so, and the stand-in refuses a fourth.
    ASSERT_TRUE(tapIn(g_common_ui_sdungeon_difficulty, SDungenDifficultyLayer::kFightTag));
    EXPECT_TRUE(toast("今天的挑战次数已经用完"));
    EXPECT_FALSE(has(g_common_ui_team_config));
    std::string fourth =
        await([](const Callback& cb) { dungeonMgr::requestSpecialDungeonResult(cb, 201, "102", 1, 3, "x"); });
    EXPECT_EQ(json::parse(fourth)["result"], 281);

    // A new run of the stand-in on the same data directory, a fresh model and a new login.
    startServices();
    setDay(5);
    gmgr::restartAccountManagers();
    netmgr::reset();
    logInAndEnter("spec01", "pw1234");
    const auto* listed = getCharacterInfoByServerId(1);
    ASSERT_NE(listed, nullptr);
    setUserCID(listed->character_id);
    setUserName(listed->character_name);
    loadCharacter();
    openSpecialDungeons();
    EXPECT_EQ(countOn(kGrellChapter), "0/3");
    EXPECT_EQ(countOn(103), "3/3");
    const auto* kept = dungeonMgr::getSDungeonInfoById(kGrellChapter);
    ASSERT_TRUE(kept);
    EXPECT_EQ((*kept)[1], 3);
}

}  // namespace
