// The fighter message dispatcher on a hand-driven clock, and the state machine's changes and routing.
#include <gtest/gtest.h>

#include "fight/fixture.h"
#include "game/common/log.h"
#include "game/state/messageDispatcher.h"
#include "game/state/roleStateMachine.h"
#include "game/state/stateMachineManager.h"
#include "host/Clock.h"
#include "support/LogCapture.h"

namespace {

class DispatchTest : public FightTest {
protected:
    host::clock::ManualClock clock;

    void SetUp() override {
        FightTest::SetUp();
        msgDispatcher::init();
        auto f = fighter(1, kToughHp, 0, 10);
        ASSERT_TRUE(fightMgr::InitFightInfo(duel({f, f}, {f})));
        one = fightMgr::GetFightRoleByRolePos(1);
        two = fightMgr::GetFightRoleByRolePos(2);
    }
    void TearDown() override {
        msgDispatcher::init();
        FightTest::TearDown();
    }
    static std::string stateOf(const RolePtr& r) { return std::string(r->getRoleStateMachine()->getCurStateName()); }

    static constexpr std::int64_t kToughHp = 1000000000;
    RolePtr one, two;
};

TEST_F(DispatchTest, ADelayOfZeroOrLessDeliversInsideTheCall) {
    for (double delay : {0.0, -1.0}) {
        SCOPED_TRACE(delay);
        one->getRoleStateMachine()->changeState(g_FSM_Init);
        msgDispatcher::sendMsg(one->getID(), delay, g_E_ENTITY_MSG_STRUGGLE);
        EXPECT_EQ(stateOf(one), g_FSM_Struggle);
        EXPECT_EQ(msgDispatcher::pendingCount(), 0u);
    }
    two->getRoleStateMachine()->changeState(g_FSM_Init);
    stateFsm::sendStateMsg(two.get(), 0, g_E_ENTITY_MSG_STRUGGLE);
    EXPECT_EQ(stateOf(two), g_FSM_Struggle);
}

TEST_F(DispatchTest, ARecordDueAtTheReadingWaitsForTheNextPassAndOneDueEarlierGoesNow) {
    msgDispatcher::sendMsg(one->getID(), 0.5, g_E_ENTITY_MSG_STRUGGLE);
    msgDispatcher::sendMsg(two->getID(), 0.25, g_E_ENTITY_MSG_STRUGGLE);
    clock.advance(0.5);  // one is due exactly now, two is overdue
    msgDispatcher::updateMsg();
    EXPECT_EQ(stateOf(one), g_FSM_Init);
    EXPECT_EQ(stateOf(two), g_FSM_Struggle);
    EXPECT_EQ(msgDispatcher::pendingCount(), 1u);
    clock.advance(1.0 / 1024);
    msgDispatcher::updateMsg();
    EXPECT_EQ(stateOf(one), g_FSM_Struggle);
    EXPECT_EQ(msgDispatcher::pendingCount(), 0u);
}

TEST_F(DispatchTest, RecordsDueInOnePassGoInTheOrderTheyWereQueued) {
    // Queued first but due last: still delivered first, so the later resume wins.
    msgDispatcher::sendMsg(one->getID(), 0.3, g_E_ENTITY_MSG_STRUGGLE);
    msgDispatcher::sendMsg(one->getID(), 0.1, g_E_ENTITY_MSG_RESUME);
    clock.advance(1);
    msgDispatcher::updateMsg();
    EXPECT_EQ(stateOf(one), g_FSM_AttackIdle);
}

TEST_F(DispatchTest, RefusedDroppedAndForgottenMessages) {
    Log::setLevel(Log::INFO);
    testsupport::LogCapture log;
    msgDispatcher::sendMsg(0, 0, g_E_ENTITY_MSG_STRUGGLE);
    stateFsm::sendStateMsgWithID(0, 0, g_E_ENTITY_MSG_STRUGGLE);
    stateFsm::sendStateMsg(nullptr, 0, g_E_ENTITY_MSG_STRUGGLE);  // no fighter: nothing at all
    Log::setLevel(Log::WARN);
    EXPECT_EQ(log.count("msgDispatcher error roleid !"), 2u);

    // After init nothing queued before is delivered.
    msgDispatcher::sendMsg(one->getID(), 0.1, g_E_ENTITY_MSG_STRUGGLE);
    msgDispatcher::init();
    clock.advance(1);
    msgDispatcher::updateMsg();
    EXPECT_EQ(stateOf(one), g_FSM_Init);

    // A record for a fighter of a battle since released is removed and dropped without a word.
    msgDispatcher::sendMsg(one->getID(), 0.1, g_E_ENTITY_MSG_STRUGGLE);
    msgDispatcher::sendMsg(9999, 0, g_E_ENTITY_MSG_STRUGGLE);
    fightMgr::ReleaseFightInfo();
    clock.advance(1);
    testsupport::LogCapture quiet;
    msgDispatcher::updateMsg();
    EXPECT_EQ(msgDispatcher::pendingCount(), 0u);
    EXPECT_TRUE(quiet.entries().empty());
}

// --- The state machine ---

TEST_F(DispatchTest, MessagesRouteToTheirStatesAndSetTheSequence) {
    struct Case {
        const char* name;
        int sequenceBefore;
        std::int64_t skillId;
        int msg;
        const char* state;
        int sequence;
    } cases[] = {
        {"attack turn runs out", 0, 0, g_E_ENTITY_MSG_ATTACK_TURN, g_FSM_Run, g_Sequence_Attack_Run},
        {"skill turn runs out", 0, 10001, g_E_ENTITY_MSG_SKILL_TURN, g_FSM_Run, g_Sequence_Skill_Run},
        {"the jump skill jumps", 0, 1001, g_E_ENTITY_MSG_SKILL_TURN, g_FSM_Jump, g_Sequence_Jump},
        {"back from a run", g_Sequence_Attack_Run, 0, g_E_ENTITY_MSG_ATTACK_BACK, g_FSM_Run, g_Sequence_Attack_Back},
        {"back from a jump", g_Sequence_Jump, 1001, g_E_ENTITY_MSG_ATTACK_BACK, g_FSM_Jump, g_Sequence_Jump_Back},
        {"a blow", 0, 0, g_E_ENTITY_MSG_BEHIT, g_FSM_BeAttack, g_Sequence_Be_Hit},
        {"resume", 5, 0, g_E_ENTITY_MSG_RESUME, g_FSM_AttackIdle, 5},
        {"struggle", 0, 0, g_E_ENTITY_MSG_STRUGGLE, g_FSM_Struggle, 0},
        {"transform back", 0, 0, g_E_ENTITY_MSG_TRANSFORM_BACK, g_FSM_AttackIdle, g_Sequence_Transform_Back},
        {"fly outside the be-hit state", 0, 0, g_E_ENTIEY_MSG_BEHIT_FLY, g_FSM_Init, 0},
        {"fall outside the be-hit state", 0, 0, g_E_ENTIEY_MSG_BEHIT_DOWN, g_FSM_Init, 0},
        {"fly and fall outside the be-hit state", 0, 0, g_E_ENTITY_MSG_BEHIT_FLY_AND_DOWN, g_FSM_Init, 0},
        {"unused ids", 0, 0, g_E_ENTITY_MSG_WIN, g_FSM_Init, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = std::make_shared<Role>(DB_career_resouse::getDataById(101), true, 1);
        r->setCurSequenceType(c.sequenceBefore);
        r->fightData.skillID = c.skillId;
        r->getRoleStateMachine()->processMsg(c.msg);
        EXPECT_EQ(r->getRoleStateMachine()->getCurStateName(), c.state);
        EXPECT_EQ(r->getCurSequenceType(), c.sequence);
    }
}

TEST_F(DispatchTest, ChangingStateEntersOnlyANewStateAndAnUnknownNameLeavesTheCurrentOne) {
    RoleState& m = *one->getRoleStateMachine();
    EXPECT_EQ(m.getCurStateName(), g_FSM_Init);
    one->setCurSequenceType(g_Sequence_Attack_Back);
    m.changeState(g_FSM_AttackIdle);  // entry reports the way back done
    EXPECT_TRUE(one->getCurFightActionEnd());
    EXPECT_EQ(m.getPreStateName(), g_FSM_Init);
    one->setCurFightActionEnd(false);
    m.changeState(g_FSM_AttackIdle);  // already there: no second entry
    EXPECT_FALSE(one->getCurFightActionEnd());
    m.changeState("NoSuchState");
    EXPECT_EQ(m.getCurStateName(), g_FSM_AttackIdle);
    // The end of an attack passes through attack idle and is already on its way back when it returns.
    RoleState& other = *two->getRoleStateMachine();
    two->setCurSequenceType(g_Sequence_Attack_Run);
    other.changeState(g_FSM_Struggle);  // any state under way (these fighters have no skeleton to play on)
    other.attackEnd();
    EXPECT_EQ(other.getCurStateName(), g_FSM_Run);
    EXPECT_EQ(other.getPreStateName(), g_FSM_AttackIdle);
    EXPECT_EQ(two->getCurSequenceType(), g_Sequence_Attack_Back);
    EXPECT_FALSE(two->getCurFightActionEnd());
    // A second blow while in the be-hit state does not restart it.
    m.processMsg(g_E_ENTITY_MSG_BEHIT);
    m.changeState(g_FSM_BeAttack);
    EXPECT_EQ(m.getCurStateName(), g_FSM_BeAttack);
    // The completed blow reaches the be-hit state, which gets up (a plain blow, hit points left).
    m.processAnimationCallback({g_Ani_Notice_Complete, g_Role_Action_BeAtk, {}});
    EXPECT_EQ(m.getCurStateName(), g_FSM_AttackIdle);
    EXPECT_TRUE(one->getCurFightActionEnd());
}

TEST_F(DispatchTest, AMachineOfAnotherTypeIgnoresEverything) {
    RoleState m(one.get(), MONSTER_STATE_MACHINE);
    m.processMsg(g_E_ENTITY_MSG_ATTACK_TURN);
    m.changeState(g_FSM_Run);
    m.update(0.1f);
    m.processAnimationCallback({g_Ani_Notice_Event, "gongji", g_Ani_Event_Attack});
    EXPECT_EQ(m.getCurState(), nullptr);
    EXPECT_EQ(one->getCurSequenceType(), 0);
}

}  // namespace
