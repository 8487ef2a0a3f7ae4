// The coffee hours and claim, and the daily activity dots with their cookies.
#include "game/common/cookie.h"
#include "game/data/cellEncodings.h"
#include "game/ui/Dialog/ConfirmItemDialog.h"
#include "home/fixture.h"

namespace {

using nlohmann::json;

// The first fixture drives the coffee clock and the claim, the second the once-a-day dots of an
// activity page. Tests set the server time, feed the manager reply text, and then read three
// results: the signals recorded by the base fixture, the player's coins and the cookies. The
// coffee clock must be armed by a tips reply before an hour can light the cup, so the hour test
// arms it first. In the dot tests a login empties the in-memory table but leaves the cookies, and
// the first visit afterwards rebuilds the dot from them.
class Coffee : public HomeTest {
protected:
    // Sets the clock before feeding the reply, so the reply is processed at time t. Clearing the
    // signals last means that cupLit then counts only what later ticks raise.
    void armAt(double t) {
        netmgr::setSystemTime(t);
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(mainLayerMgr::processTipsInfoData(tips(json::parse("[[102,0]]"))));
        signals.clear();
    }
    // Counts signals with exactly the value 1. The 0 sent when a claim goes out is not counted.
    int cupLit() const {
        int n = 0;
        for (auto& s : signals)
            if (s == npc(g_COFFEE_TAG, 1)) ++n;
        return n;
    }
    std::string claimReply(const json& data) { return json{{"result", 0}, {"data", data}}.dump(); }
    // The rewards the reward dialog was opened with, or none when it is not open.
    static std::optional<std::vector<RewardEntry>> dialogRewards() {
        auto dialog =
            std::dynamic_pointer_cast<confirmItemDialog>(smgr::getUILayerByLayerId(g_common_ui_confirm_item_dialog));
        if (!dialog) return std::nullopt;
        return dialog->rewards();
    }
};

TEST_F(Coffee, TheCupLightsAtEveryFullHourFromEightOnOnceArmed) {
    netmgr::setSystemTime(at(2027, 3, 4, 7, 59, 59));
    mainLayerMgr::OclockRefresh();
    EXPECT_EQ(cupLit(), 0) << "not armed before the tips reply";
    armAt(at(2027, 3, 4, 7, 59, 59));
    mainLayerMgr::OclockRefresh();
    EXPECT_EQ(cupLit(), 0) << "the reply itself never lights the cup";
    struct Case {
        double time;
        int lit;
    };
    // The signals are not cleared between cases, so lit is a running total. 8:00 makes it 1, 8:30
    // adds nothing and 9:00 makes it 2. Midnight and 7:00 add nothing, and the jump to 10:00 adds
    // one light, not one for each hour skipped.
    for (Case c :
         {Case{at(2027, 3, 4, 8, 0, 0), 1}, Case{at(2027, 3, 4, 8, 30, 0), 1}, Case{at(2027, 3, 4, 9, 0, 0), 2},
          Case{at(2027, 3, 5, 0, 0, 0), 2}, Case{at(2027, 3, 5, 7, 0, 0), 2}, Case{at(2027, 3, 5, 10, 0, 0), 3}}) {
        netmgr::setSystemTime(c.time);
        mainLayerMgr::update(1);
        EXPECT_EQ(cupLit(), c.lit) << std::fixed << c.time;
    }
}

TEST_F(Coffee, AClaimAddsTheBanknotesAndShowsOneRewardPerCoffee) {
    player::setCoin(1000);
    int refreshed = 0;
    mainLayerMgr::requestCoffeeToMoneyInfo([&](const std::string& r) {
        ++refreshed;
        EXPECT_TRUE(mainLayerMgr::processCoffeeToMoneyInfo(r));
    });
    EXPECT_TRUE(raised(npc(g_COFFEE_TAG, 0))) << "the cup takes no touch while the claim is out";
    // This callback would also raise the counter, so the later check for 1 proves that it never
    // runs.
    mainLayerMgr::requestCoffeeToMoneyInfo([&](const std::string&) { ++refreshed; });
    EXPECT_EQ(sentCount(g_C2G_REQ_COFFEE_TO_MONEY), 1) << "a second tap sends nothing";
    // The count arrives as the text "3" and the money as a number, and both must be accepted. 300
    // over 3 coffees gives three entries of 100.
    ASSERT_TRUE(answerText(g_C2G_REQ_COFFEE_TO_MONEY, claimReply({{"times", "3"}, {"money_get", 300}})));
    EXPECT_EQ(refreshed, 1);
    EXPECT_FALSE(mainLayerMgr::isCoffeeClaimOut());
    EXPECT_EQ(player::getCoin(), 1300);
    EXPECT_EQ(dialogRewards(), (std::vector<RewardEntry>(3, {0, g_Virtual_Item_Coin, 100})));
}

TEST_F(Coffee, RepliesWithoutSensibleCountsFailAndLeaveTheCupAvailable) {
    // In turn: no coffees, far too many, digits with a letter behind them, negative money, missing
    // money, and an array where an object belongs.
    for (const json& data : {json{{"times", 0}, {"money_get", 300}}, json{{"times", 100000}, {"money_get", 300}},
                             json{{"times", "3x"}, {"money_get", 300}}, json{{"times", 3}, {"money_get", -1}},
                             json{{"times", 3}}, json::array()}) {
        SCOPED_TRACE(data.dump());
        player::setCoin(10);
        // Cleared for each reply, so the 1 expected below has to come from this failure.
        signals.clear();
        EXPECT_FALSE(mainLayerMgr::processCoffeeToMoneyInfo(claimReply(data)));
        EXPECT_EQ(player::getCoin(), 10);
        EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_confirm_item_dialog));
        EXPECT_EQ(last(g_Event_HomeLayer_Npc_Notify, g_COFFEE_TAG), 1);
    }
    // This reply has no data at all; the result code alone must lead to the toast.
    EXPECT_FALSE(mainLayerMgr::processCoffeeToMoneyInfo(R"({"result":182})"));
    EXPECT_TRUE(toastShows("钻石不足"));
}

TEST_F(Coffee, TheRewardsTheDialogDrawsAddUpToTheGain) {
    struct Case {
        int times;
        std::int64_t money, first, others;
    };
    // The money is split over the eight entries drawn, not over the coffees claimed. For 900, 900
    // / 8 is 112 with 4 left, so the first shows 116 and seven show 112. For 7 the share is 0 and
    // the first takes all 7.
    for (Case c : {Case{8, 800, 100, 100}, Case{9, 900, 116, 112}, Case{12, 1250, 158, 156}, Case{24, 7, 7, 0}}) {
        SCOPED_TRACE(c.times);
        player::setCoin(0);
        ASSERT_TRUE(mainLayerMgr::processCoffeeToMoneyInfo(claimReply({{"times", c.times}, {"money_get", c.money}})));
        EXPECT_EQ(player::getCoin(), c.money);
        auto rewards = dialogRewards();
        ASSERT_TRUE(rewards);
        // Must stop the test on failure, because index 7 is read below.
        ASSERT_EQ(rewards->size(), 8u) << "the dialog draws eight at most";
        std::int64_t sum = 0;
        for (const auto& r : *rewards) sum += r.count;
        EXPECT_EQ(sum, c.money);
        EXPECT_EQ((*rewards)[0].count, c.first) << "the remainder of an uneven split goes to the first";
        EXPECT_EQ((*rewards)[7].count, c.others);
        // Closed so that the next case reads the rewards of its own dialog.
        smgr::removeLayerByTag(g_common_ui_confirm_item_dialog);
    }
}

class DailyDots : public HomeTest {
protected:
    static constexpr int kModule = g_MOUDLE_EXP_ADD;
    // One call stands for two things: the first after a login restores or lights the dot, and the
    // next counts as opening the page and clears it.
    void visit(double t) {
        netmgr::setSystemTime(t);
        mainLayerMgr::updateActivityTipsInfo(kModule);
    }
    // A fresh login: the tips reply empties the table.
    void login() { ASSERT_TRUE(mainLayerMgr::processTipsInfoData(tips(json::parse("[[1,0]]")))); }
    // The count has its own cookie, with the module number appended to the name. The time of the
    // visit is kept under the plain name.
    std::optional<std::string> stored() { return tool::readCookie("10001" + std::to_string(kModule), kModule); }
};

TEST_F(DailyDots, TheWholeDateDecidesANewDay) {
    struct Case {
        const char* what;
        double last, now;
        int dot;  // after the login's visit, with the page opened once on the last day
    };
    // Each pair defeats a partial comparison. From the 31st to the 1st the day number falls, and
    // in the pair a year apart both day and month are equal.
    for (Case c : {Case{"the 31st, then the 1st of the next month", at(2027, 1, 31), at(2027, 2, 1), 1},
                   Case{"the 5th, then the 10th of a later month", at(2027, 1, 5), at(2027, 3, 10), 1},
                   Case{"the 20th, then the 10th of the next month", at(2027, 1, 20), at(2027, 2, 10), 1},
                   Case{"the same day of the next year", at(2027, 1, 5), at(2028, 1, 5), 1},
                   Case{"later the same day", at(2027, 1, 5, 9), at(2027, 1, 5, 23), 0}}) {
        SCOPED_TRACE(c.what);
        mainLayerMgr::reload();
        // Replaces the visit stored by the case before, which would otherwise decide this one.
        tool::writeCookie("10001", kModule, "");
        login();
        visit(c.last);  // first visit ever: lit
        visit(c.last);  // the page opened: cleared
        ASSERT_EQ(mainLayerMgr::getTipsCountByType(kModule), 0);
        // The table is empty again, so the next visit can only go by the cookies.
        login();
        visit(c.now);
        EXPECT_EQ(mainLayerMgr::getTipsCountByType(kModule), c.dot);
        EXPECT_EQ(stored(), std::to_string(c.dot));
    }
}

TEST_F(DailyDots, TwoLoginsOnOneDayKeepTheStoredDot) {
    login();
    visit(at(2027, 5, 5, 9));
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(kModule), 1);
    login();
    visit(at(2027, 5, 5, 10));
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(kModule), 1) << "not opened yet: the stored count stays";
    visit(at(2027, 5, 5, 11));
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(kModule), 0);
    login();
    visit(at(2027, 5, 5, 12));
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(kModule), 0) << "opened once: off for the rest of the day";
}

TEST_F(DailyDots, AVisitWithoutItsCountReadsAsNotSeenAndSomeModulesAreLeftAlone) {
    // The clock advances by frame times, so a stored visit may carry a fraction.
    tool::writeCookie("10001", kModule, std::to_string(std::int64_t(at(2027, 5, 5, 9))) + ".25");
    login();
    visit(at(2027, 5, 5, 10));
    // The stored visit is from the same day, yet without a count beside it the dot lights as on a
    // first visit.
    EXPECT_EQ(mainLayerMgr::getTipsCountByType(kModule), 1);
    for (int module : {0, -3, g_MOUDLE_LOGININ, g_MOUDLE_CHARGE_TOTAL, g_MODULE_PEOPLE_BONUS}) {
        mainLayerMgr::updateActivityTipsInfo(module);
        // Checks the visit cookie: for these modules not even the time is stored.
        EXPECT_FALSE(tool::readCookie("10001", module)) << module;
        EXPECT_EQ(mainLayerMgr::getTipsCountByType(module), 0);
    }
}

}  // namespace
