// Recording the tutorial's resume point on the game server.
#include "fixture.h"
#include "native/wire/transport.h"

namespace {

using Records = std::vector<int>;

// Tests queue records with show() or doRecordCurGuideId(), call pump() so they reach net.sent, and
// answer each one by its index there. An index in net.reply() therefore counts from the last
// net.sent.clear().
class GuideRecord : public GuideTest {
protected:
    // A step that records the same resume point as step 40 (the table's step 41 records none).
    tables::RowPtr stepRecording40() {
        // The set() below touches only this copy, so the table's own row 41 still records nothing,
        // as a later show(41) in the same test expects.
        auto copy = std::make_shared<tables::ConfigTableRow>(*guideMgr::getGuideInfoById(41));
        copy->set("for_record", 40);
        return copy;
    }
    // Takes a step id, not a resume point. What is sent is the row's for_record value, which may
    // differ from the id: step 7 records 10.
    void show(int step) { guideMgr::updateGuideIdToServer(step); }
};

TEST_F(GuideRecord, TheRequestCarriesTheSessionAndTheResumePointWithoutASpinner) {
    show(40);
    pump();
    ASSERT_EQ(net.sent.size(), 1u);
    const auto& s = net.sent[0];
    EXPECT_EQ(s.url, "http://10.0.0.1:8000/240001");
    EXPECT_EQ(s.method, "post");
    auto body = nlohmann::json::parse(s.body);
    // Whole objects are compared, so an extra key that ownKeys() lets through fails just as a
    // missing one does.
    EXPECT_EQ(testsupport::ownKeys(body),
              (nlohmann::json{{"session", "sess-1"}, {"character_id", 7001}, {"user_id", 77}, {"guide_id", 40}}));
    // The request is still unanswered here, so a spinner tied to it would be visible now.
    EXPECT_FALSE(smgr::checkLayerExist(g_common_waiting));
}

TEST_F(GuideRecord, StepsWithTheSameResumePointOrNoneSendOneRecord) {
    show(40);
    // A different row with the same value: duplicates are judged by the resume point, not by the
    // step, and already before the first reply.
    guideMgr::doRecordCurGuideId(stepRecording40());  // while the first is in flight
    pump();
    net.reply(0, R"({"result":0})");
    guideMgr::doRecordCurGuideId(stepRecording40());  // after it was accepted
    show(41);                                         // records nothing
    show(9999);                                       // no row
    guideMgr::doRecordCurGuideId(nullptr);
    // Several pumps, so a duplicate waiting behind the first record would have had its turn to be
    // sent.
    for (int i = 0; i < 3; ++i) pump();
    EXPECT_EQ(recordsSent(), Records{40});
}

TEST_F(GuideRecord, AfterAnAccountSwitchTheFirstRecordableStepIsSentAgain) {
    show(40);
    pump();
    net.reply(0, R"({"result":0})");
    // Without this reset 40 would still count as recorded, and the show(40) below would send
    // nothing for the new account.
    gmgr::restartAccountManagers();
    EXPECT_EQ(guideMgr::getLastRecordId(), 0);
    show(40);
    pump();
    EXPECT_EQ(recordsSent(), (Records{40, 40}));
}

TEST_F(GuideRecord, ARefusedOrLostRecordIsSentAgainAtTheNextChance) {
    struct Case {
        const char* what;
        std::string reply;
        std::string toast;
    };
    const Case cases[] = {
        {"refused", R"({"result":201})", smgr::errorText(201)},
        {"transport failure", wire::transportFailure("timeout"), ""},  // a background request: no toast
        {"malformed", "<html>", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before ended with 40 accepted, so the restart is needed to make 40 recordable
        // again. Clearing net.sent makes index 0 this case's first request, and removing the bar
        // keeps an earlier toast from failing a case that expects none.
        net.sent.clear();
        gmgr::restartAccountManagers();
        smgr::removeLayerByTag(g_common_ui_popbar);

        show(40);
        pump();
        net.reply(0, c.reply);
        if (c.toast.empty())
            EXPECT_FALSE(smgr::checkLayerExist(g_common_ui_popbar));
        else
            EXPECT_TRUE(toastShows(c.toast));
        EXPECT_EQ(guideMgr::getLastRecordId(), 0);

        // The retry comes from another step with the same value; it does not have to be step 40
        // itself.
        guideMgr::doRecordCurGuideId(stepRecording40());
        pump();
        ASSERT_EQ(recordsSent(), (Records{40, 40}));
        net.reply(1, R"({"result":0})");
        show(40);
        pump();
        EXPECT_EQ(recordsSent(), (Records{40, 40}));
        EXPECT_EQ(guideMgr::getLastRecordId(), 40);
    }
}

TEST_F(GuideRecord, AFailureFallsBackToTheLastAcceptedValueAndNeverUndoesANewerRecord) {
    show(40);
    pump();
    net.reply(0, R"({"result":0})");
    show(170);
    show(180);
    pump();
    // 180 is already the newest value when this refusal arrives, so it must not put 40 back. If it
    // did, the next show(180) would queue a second 180.
    net.reply(1, R"({"result":201})");  // 170 refused while 180 waits in the queue
    show(180);                          // still counted as sent: no duplicate
    pump();
    ASSERT_EQ(recordsSent(), (Records{40, 170, 180}));
    // Now the newest record itself fails. The value returns to 40 and not to 170, because 170 was
    // refused and 40 is the last one accepted.
    net.reply(2, wire::transportFailure("refused"));
    EXPECT_EQ(guideMgr::getLastRecordId(), 40);
    show(40);  // the server holds it
    // 180 no longer counts as sent after its failure, so it goes out again as the fourth record,
    // at index 3.
    show(180);
    pump();
    ASSERT_EQ(recordsSent(), (Records{40, 170, 180, 180}));
    net.reply(3, R"({"result":0})");
    pump();
    EXPECT_EQ(recordsSent(), (Records{40, 170, 180, 180}));
}

TEST_F(GuideRecord, AnOlderRecordAcceptedAfterANewerOneStartedLeavesTheNewerOneCountedAsSent) {
    show(40);
    pump();
    net.reply(0, R"({"result":0})");
    show(170);
    pump();
    show(180);                        // started while 170 is out
    // Accepting 170 must not replace 180 as the value that new steps are compared with, or the
    // show(180) below would send a duplicate.
    net.reply(1, R"({"result":0})");  // the older success arrives after it
    pump();
    show(180);  // the newer step again: it counts as sent
    pump();
    ASSERT_EQ(recordsSent(), (Records{40, 170, 180}));
    net.reply(2, R"({"result":0})");
    show(180);
    pump();
    EXPECT_EQ(recordsSent(), (Records{40, 170, 180}));
    EXPECT_EQ(guideMgr::getLastRecordId(), 180);
}

TEST_F(GuideRecord, ARecordCaughtInTheReconnectIsSentOnceByTheQueue) {
    show(40);
    pump();
    // Result 103 starts a reconnect, which takes index 1 in net.sent. The record stays with the
    // queue, so showing step 40 meanwhile must not add another.
    net.reply(0, R"({"result":103})");
    ASSERT_EQ(net.sent.size(), 2u);  // the reconnect, ahead of the queue
    show(40);
    net.reply(1, R"({"result":0})");
    pump();
    EXPECT_EQ(recordsSent(), (Records{40, 40}));  // the original, sent again by the queue
    // recordsSent() leaves the reconnect out, so its positions no longer match those in net.sent.
    // lastIndex() picks the repeated record, the newest request.
    net.reply(lastIndex(), R"({"result":0})");
    show(40);
    pump();
    EXPECT_EQ(recordsSent(), (Records{40, 40}));
    EXPECT_EQ(guideMgr::getLastRecordId(), 40);
}

TEST_F(GuideRecord, ModifyMovesTheStepAndRecordsItsRow) {
    guideMgr::setCurGuideId(39);
    pump();
    EXPECT_TRUE(net.sent.empty());  // setting records nothing
    // The argument is an offset: 39 + 1 gives step 40, whose row is then recorded.
    guideMgr::modifyCurGuideId(1);
    EXPECT_EQ(guideMgr::getCurGuideId(), 40);
    EXPECT_TRUE(logged("[INFO]guide.........id.........modify.......------>\t40"));
    pump();
    EXPECT_EQ(recordsSent(), Records{40});
}

TEST_F(GuideRecord, JumpFollowsGuideJumpOnly) {
    struct Case {
        int from;
        int expectedStep;
        Records records;
    };
    // Staying put records nothing: step 40 would record 40 if shown, yet its case expects an empty
    // list. The log line is expected in all three cases, jump or not.
    const Case cases[] = {
        {40, 40, {}},      // guide_jump 0
        {6, 7, {10}},      // jumps to 7, which records 10
        {9999, 9999, {}},  // no row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        gmgr::restartAccountManagers();
        net.sent.clear();
        // Cleared for each case so that a log line from an earlier jump cannot satisfy the check
        // below.
        lines.clear();
        guideMgr::setCurGuideId(c.from);
        guideMgr::doGuideIdJump(c.from);
        pump();
        EXPECT_EQ(guideMgr::getCurGuideId(), c.expectedStep);
        EXPECT_EQ(recordsSent(), c.records);
        EXPECT_TRUE(logged("[INFO]guide.........id..........jump......------>\t" + std::to_string(c.expectedStep)));
    }
}

TEST_F(GuideRecord, SmartResetSkipsBattlesAlreadyFoughtAndRecordsNothing) {
    struct Case {
        int saved;
        int exp;
        // How many entries the type 1 battle list gets, each of them 101.
        int heroes;
        int expected;
    };
    // Each threshold is tried on both sides where it matters: step 1 moves to 8 with 6 experience
    // but stays with 5, and step 15 moves to 20 with three list entries but not with two. Step 67
    // is the one case that goes back, to 62, when the experience is 36 and not 42. Steps 300 to
    // 399 end at 400, while 299 is left alone.
    const Case cases[] = {
        {1, 6, 0, 8},     {1, 5, 0, 1},     {15, 0, 3, 20},   {15, 0, 2, 15},   {20, 12, 0, 25},  {25, 18, 0, 29},
        {34, 24, 0, 38},  {38, 30, 0, 48},  {48, 36, 0, 53},  {57, 42, 0, 62},  {67, 36, 0, 62},  {67, 42, 0, 67},
        {300, 0, 0, 400}, {350, 0, 0, 400}, {399, 7, 0, 400}, {400, 0, 0, 400}, {299, 0, 0, 299}, {8, 6, 3, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        player::setLevel(g_Max_Player_Level);  // the experience raises no level
        player::setExp(c.exp);
        *player::getBattleIdListByType(1) = IdList(static_cast<std::size_t>(c.heroes), 101);  // normal type
        guideMgr::setCurGuideId(c.saved);
        guideMgr::smartResetGuideId();
        EXPECT_EQ(guideMgr::getCurGuideId(), c.expected);
    }
    // One pump after all the cases is enough, since a record queued by any of them would appear in
    // net.sent.
    pump();
    EXPECT_TRUE(net.sent.empty());
}

TEST_F(GuideRecord, AccountSwitchMakesEveryValueFresh) {
    guideMgr::setCurGuideId(40);
    guideMgr::setIsNewRole(true);
    // Level 20 gives the unlocked list something to hold, so finding it empty after the restart
    // means something.
    player::setLevel(20);
    guideMgr::IniteUnlockedIdList();
    // Not pumped, so the restart meets a record that has not been answered.
    show(40);
    gmgr::restartAccountManagers();
    EXPECT_EQ(guideMgr::getCurGuideId(), 0);
    EXPECT_EQ(guideMgr::getLastRecordId(), 0);
    EXPECT_FALSE(guideMgr::getIsNewRole());
    EXPECT_TRUE(guideMgr::getUnlockedIdList().empty());
}

}  // namespace
