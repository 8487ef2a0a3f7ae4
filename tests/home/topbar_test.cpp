// The top bar: its currency plates and the main scene's request chain with its stops.
#include "game/ui/GameMain/TopMenu.h"
#include "home/fixture.h"
#include "host/ui/TextBMFont.h"

namespace {

using nlohmann::json;

// Opens the real top bar and works it from outside, by currency changes, touches and answers to
// its requests. Opening it starts a chain of five requests: resume, tasks, tips, scroll text and
// activities, each sent after the one before is answered. The chain step counts how far it has
// come, and the waiting layer stands until it ends. A failed resume stops the chain, while a later
// failure only loses that step's data. The bar and the managers keep static state, so a test that
// opens the bar repeatedly has to reset them itself.
class TopBar : public HomeTest {
protected:
    // Sends the touch through the dispatcher at the widget's centre instead of calling its
    // handler, so the widget's place on screen is tested too. A failed assertion leaves only this
    // helper; the calling test runs on.
    static void tap(const host::ui::WidgetPtr& w) {
        ASSERT_NE(w, nullptr);
        auto& touches = host::Director::getInstance().getTouchDispatcher();
        touches.touchBegan(w->getWorldCenter());
        touches.touchEnded(w->getWorldCenter());
    }
    static host::ui::WidgetPtr plate(int tag) { return host::ui::seekWidgetByTag(topMenu::get().get(), tag); }
    static std::string amount(int tag) {
        auto p = plate(tag);
        auto label =
            p ? std::dynamic_pointer_cast<host::ui::TextBMFont>(p->getChildByTag(topMenu::kPlateLabelTag)) : nullptr;
        return label ? label->getString() : "<none>";
    }
    static json resumed(double now) {
        return {{"result", 0}, {"data", {{"time", now}, {"sys_time", now}, {"energy", 95}}}};
    }
    // A success with no data at all, which the steps after the resume must accept.
    static json ok() { return {{"result", 0}}; }
};

TEST_F(TopBar, PlatesShowTheCurrenciesAndFollowEveryChange) {
    // Amounts are shortened once their text, minus sign included, would be longer than six
    // characters: 999999 and -99999 stay whole, 1000000 and -100000 do not. The division by 10000
    // rounds down and not towards zero, so -123456 (-12.3) gives -13w and -1000001 gives -101w.
    for (auto [n, text] : std::initializer_list<std::pair<std::int64_t, const char*>>{{999999, "999999"},
                                                                                      {1000000, "100w"},
                                                                                      {1500000, "150w"},
                                                                                      {-99999, "-99999"},
                                                                                      {-100000, "-10w"},
                                                                                      {-123456, "-13w"},
                                                                                      {-1000001, "-101w"}}) {
        EXPECT_EQ(topMenu::shortAmount(n), text);
    }
    // Set before the screen opens, so the first checks cover the filling at opening. The changes
    // further down are made while it is open and must reach the plates by themselves; 1500000 less
    // 1000000 is short enough to be written out again.
    player::setCoin(1500000);
    player::setMoney(320);
    player::setStrength(95);
    smgr::openScreen(g_common_ui_topmenu);
    EXPECT_EQ(amount(g_ADD_MONEY_TAG), "150w");
    EXPECT_EQ(amount(g_ADD_JEWEL_TAG), "320");
    EXPECT_EQ(amount(g_ADD_POWER_TAG), "95/" + std::to_string(player::getMaxStrength()));
    player::modifyCoin(-1000000);
    player::modifyMoney(5);
    EXPECT_EQ(amount(g_ADD_MONEY_TAG), "500000");
    EXPECT_EQ(amount(g_ADD_JEWEL_TAG), "325");

    // The place is noted before hiding, because showing the plates again must bring them back to
    // exactly where they were.
    host::Vec2 home = plate(g_ADD_JEWEL_TAG)->getPosition();
    topMenu::SetRoleDataVisible(false);
    EXPECT_FALSE(topMenu::getRoleDataShow());
    EXPECT_FALSE(plate(g_ADD_JEWEL_TAG)->isVisible());
    topMenu::SetRoleDataVisible(true);
    EXPECT_EQ(plate(g_ADD_JEWEL_TAG)->getPosition(), home);
}

TEST_F(TopBar, PlateTapsOpenTheirScreensBehindTheirUnlocks) {
    player::setLevel(1);
    smgr::openScreen(g_common_ui_topmenu);
    step();
    // At level 1 the coin plate only names the level it needs and opens nothing. The jewel plate
    // has no such gate and opens the recharge screen at the same level.
    tap(plate(g_ADD_MONEY_TAG));
    EXPECT_TRUE(toastShows("7级解锁"));
    EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_exchange));
    tap(plate(g_ADD_JEWEL_TAG));
    EXPECT_TRUE(smgr::checkLayerExist(g_common_ui_recharge));
    EXPECT_EQ(eventArg<int>(placeholder(g_common_ui_recharge)->args(), 0), 53);
}

// A tap on a tutorial step of the top bar: the back button's steps close the top screen, the close
// button's close them all, and each moves the tutorial on by its row's jump (or to the next step);
// the "+" plates' steps open the exchange of their own currency.
TEST_F(TopBar, GuideStepsCloseTheirScreensOpenTheirExchangeAndMoveTheTutorialOn) {
    // High enough that the unlock tested above does not keep the coin step from opening its
    // exchange.
    player::setLevel(80);
    smgr::openScreen(g_common_ui_topmenu);
    struct Case {
        int step;
        std::vector<int> stackAfter;
        int next;
        int exchange;  // the currency of the exchange opened, 0 none
    };
    // Listed from bottom to top: the bag is opened last, so closing the top screen leaves the task
    // screen.
    const std::vector<int> both{g_common_ui_task, g_common_ui_bag};
    // Steps such as 11 go on to the next number, while 16, 44 and 125 jump to 20, 50 and 150.
    // Steps 182 and 255 leave both screens open and add an exchange, for coins and for strength.
    const Case cases[] = {
        {11, {g_common_ui_task}, 12, 0},
        {259, {g_common_ui_task}, 260, 0},
        {14, {}, 15, 0},
        {16, {}, 20, 0},
        {44, {}, 50, 0},
        {125, {}, 150, 0},
        {261, {}, 262, 0},
        {182, both, 183, g_Virtual_Item_Coin},
        {255, both, 256, g_Virtual_Item_Strength},
        {3, both, 3, 0},  // a step of another screen: the tap does nothing here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        smgr::closeAllUILayer();
        // The exchange is not part of the stack compared below, since the rows that open it still
        // expect just the two screens. It is closed by its own id, or the one opened by step 255
        // would still be there for step 3.
        smgr::closeUILayerByLayerId(g_common_ui_exchange);
        smgr::openScreen(g_common_ui_task);
        smgr::openScreen(g_common_ui_bag);
        // The step has to be set before doGuide, which puts up the guide layer for the current
        // step. The tap area is then read before touching, because the tap moves the tutorial on.
        guideMgr::setCurGuideId(c.step);
        topMenu::doGuide();
        ASSERT_TRUE(smgr::checkGuiderLayerExist());
        host::Rect r = guideMgr::getTapRect();
        auto& touches = host::Director::getInstance().getTouchDispatcher();
        host::Vec2 centre{r.getMidX(), r.getMidY()};
        touches.touchBegan(centre);
        touches.touchEnded(centre);
        EXPECT_EQ(stackIds(), c.stackAfter);
        EXPECT_EQ(guideMgr::getCurGuideId(), c.next);
        auto exchange = placeholder(g_common_ui_exchange);
        EXPECT_EQ(exchange ? eventArg<int>(exchange->args(), 0) : 0, c.exchange);
    }
}

// Which requests the chain sends when one of its steps fails.
TEST_F(TopBar, TheChainGoesOnPastEveryFailedStepButTheFirst) {
    double now = 1'800'000'000;
    const std::vector<std::string> chain = {g_C2G_REQ_RESUME_STRENGTH, g_C2G_REQ_GET_TASK_INFO, g_C2G_REQ_GET_TIPS_INFO,
                                            g_C2G_REQ_SCROLL_TEXT_INFO, g_C2G_REQ_GET_ACTIVITY_AVAILABLE};
    // Runs once more than there are steps: 0 to 4 fail that step, and 5 fails none.
    for (std::size_t failing = 0; failing <= chain.size(); ++failing) {
        SCOPED_TRACE(failing < chain.size() ? chain[failing] : "none");
        // Clears everything an earlier run leaves behind. The answered position is reset together
        // with the list of sent requests, and the reload empties the tips table, so a mail count
        // of 1 can only come from this run.
        topMenu::release();
        smgr::removeLayerByTag(g_common_ui_topmenu);
        net.sent.clear();
        answered = 0;
        mainLayerMgr::reload();
        smgr::openScreen(g_common_ui_topmenu);
        for (std::size_t i = 0; i < chain.size(); ++i) {
            json reply = i == failing ? json{{"result", 102}} : i == 0 ? resumed(now) : ok();
            // Only the tips step carries a row, which leaves a mail count of 1 as proof that its
            // reply was processed.
            if (i == 2 && i != failing) reply = {{"result", 0}, {"data_list", json::parse("[[1,1]]")}};
            if (i == 4 && failing != 0) {
                EXPECT_TRUE(smgr::checkLayerExist(g_common_waiting)) << "the spinner stands until the last step";
            }
            bool sent = answer(chain[i], reply);
            // An answer succeeds only if its request was sent. After a failed resume the four
            // later requests never go out; in the other runs all five do.
            EXPECT_EQ(sent, failing != 0 || i == 0) << chain[i];
        }
        // A failed resume leaves the chain at step 1. Otherwise it ends at 6, one past the fifth
        // request, even when the last step is the one that failed.
        EXPECT_EQ(topMenu::chainStep(), failing == 0 ? 1 : 6);
        EXPECT_FALSE(smgr::checkLayerExist(g_common_waiting));
        EXPECT_EQ(mainLayerMgr::getTipsCountByType(g_MODULE_MAIL), failing == 2 || failing == 0 ? 0 : 1);
    }
}

TEST_F(TopBar, TheChainStartsOnceAndTheMissionDotFollowsTheTasks) {
    double now = 1'800'000'000;
    smgr::openScreen(g_common_ui_topmenu);
    ASSERT_TRUE(answer(g_C2G_REQ_RESUME_STRENGTH, resumed(now)));
    EXPECT_EQ(netmgr::getSystemTime(), now) << "the resume sets the server clock";
    ASSERT_TRUE(answer(g_C2G_REQ_GET_TASK_INFO, ok()));
    EXPECT_EQ(last(g_Event_MainMenu_Notify, g_MISSION_TOP_TAG), 0);
    EXPECT_EQ(topMenu::chainStep(), 3);
    // A later resume (the network manager's own) does not start the chain again.
    netmgr::requestResumeStrength([](const std::string& r) { netmgr::processResumeStrengthData(r); });
    ASSERT_TRUE(answer(g_C2G_REQ_GET_TIPS_INFO, {{"result", 0}, {"data_list", json::array()}}));
    ASSERT_TRUE(answer(g_C2G_REQ_RESUME_STRENGTH, resumed(now)));
    ASSERT_TRUE(answer(g_C2G_REQ_SCROLL_TEXT_INFO, ok()));
    ASSERT_TRUE(answer(g_C2G_REQ_GET_ACTIVITY_AVAILABLE, ok()));
    EXPECT_EQ(topMenu::chainStep(), 6);
    // A restarted chain would have asked for the tasks a second time after the later resume.
    EXPECT_EQ(sentCount(g_C2G_REQ_GET_TASK_INFO), 1);
    EXPECT_EQ(last(g_Event_HomeLayer_Npc_Notify, g_ACTIVITY_TAG), 0) << "an empty time table puts the activity dot out";
}

}  // namespace
