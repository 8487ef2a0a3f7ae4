// The turn loop, buffs, transformations, the battle's end and whole seeded battles, headless.
#include <cmath>
#include <functional>
#include <set>

#include "fight/fixture.h"
#include "game/common/toolNode.h"
#include "game/fight/fightSetup.h"
#include "game/mgr/game.h"
#include "host/Clock.h"
#include "host/Director.h"

namespace {

using V = std::vector<int>;
constexpr std::int64_t kTough = 1000000000;  // nobody falls within ten rounds

TEST_F(FightTest, TurnOrderTiesGoBySlotThenPosition) {
    // Equal speeds: slot 1 is position 7 (nobody on 1), slot 2 has 2 before 8, slot 4 is 4.
    auto f = fighter(1, kTough, 0, 10);
    ASSERT_TRUE(run(duel({std::nullopt, f, std::nullopt, f}, {f, f})));
    auto order = attackers();
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(V(order.begin(), order.begin() + 4), (V{7, 2, 8, 4}));
    // Faster first.
    presenter->played.clear();
    ASSERT_TRUE(run(duel({fighter(1, kTough, 0, 5), fighter(1, kTough, 0, 50)}, {fighter(2, kTough, 0, 20)})));
    order = attackers();
    EXPECT_EQ(V(order.begin(), order.begin() + 3), (V{2, 7, 1}));
}

TEST_F(FightTest, RoundLimitLosesAfterTheTenthRoundAndKindsAlternate) {
    auto f = fighter(1, kTough, 0, 10);
    ASSERT_TRUE(run(duel({f, f}, {f})));
    EXPECT_FALSE(fightMgr::getIsWin());
    EXPECT_EQ(fightMgr::GetCurRound(), 10);
    EXPECT_EQ(presenter->played.size(), 30u);  // three fighters, ten rounds, no eleventh
    for (const auto& p : presenter->played) {
        SCOPED_TRACE(p.round);
        EXPECT_EQ(p.record.attackType, p.round % 2 ? g_Fight_AttackType_NormalAtk : g_Fight_AttackType_SkillAtk);
    }
    // Lost with every hero standing: three stars, outcome lost.
    EXPECT_EQ(fightMgr::GetFightStar(), 3);
}

TEST_F(FightTest, BothSidesFallenIsALoss) {
    ASSERT_TRUE(fightMgr::InitFightInfo(duel({fighter(1, 100, 0, 10)}, {fighter(2, 100, 0, 5)})));
    fightMgr::startWave();
    ASSERT_EQ(fightMgr::getSequenceState(), g_Fight_Seq_Playing);
    for (int pos : {1, 7}) fightMgr::GetFightRoleByRolePos(pos)->setCurRoleState(g_State_Death);
    fightMgr::update(0);
    EXPECT_EQ(fightMgr::getSequenceState(), g_Fight_Seq_Over);
    EXPECT_FALSE(fightMgr::getIsWin());
}

TEST_F(FightTest, AFighterThatFallsBeforeItsTurnIsPassedOverAndLeavesTheNextRound) {
    // 1 kills 7 at once; 8 then 9 act; 7 never does.
    auto killer = fighter(1, kTough, 1000000, 100);
    ASSERT_TRUE(run(duel({killer}, {fighter(2, 10, 0, 50), fighter(2, kTough, 0, 40), fighter(2, kTough, 0, 30)})));
    auto order = attackers();
    EXPECT_EQ(std::count(order.begin(), order.end(), 7), 0);
    EXPECT_EQ(V(order.begin(), order.begin() + 3), (V{1, 8, 9}));
}

TEST_F(FightTest, StarsCountTheHeroesStanding) {
    struct Case {
        int fallen, stars;
    } cases[] = {{0, 3}, {1, 2}, {2, 1}, {3, 2}};
    for (auto c : cases) {
        SCOPED_TRACE(c.fallen);
        auto f = fighter(1, 100, 0, 10);
        ASSERT_TRUE(fightMgr::InitFightInfo(duel({f, f, f}, {f})));
        for (int pos = 1; pos <= c.fallen; ++pos) fightMgr::GetFightRoleByRolePos(pos)->setCurRoleState(g_State_Death);
        fightMgr::SetFightResult(true);
        EXPECT_EQ(fightMgr::GetFightStar(), c.stars);
        EXPECT_EQ(fightMgr::GetLeftOrRightRoleCount(true), 3);  // fallen ones count as built
    }
}

TEST_F(FightTest, BuffsAgeOverRoundsRToRPlusThree) {
    Role r(DB_career_resouse::getDataById(101), true, 1);
    r.fightData.skillList = {{1, 10002, 5}};
    r.addBuffByBuffId(1006, 10002, 1);  // round r
    ASSERT_TRUE(r.checkBuffExist(1006));
    EXPECT_EQ(r.fightData.buffList[0].existRound, 0);
    r.updateBuffList();  // r + 1
    r.updateBuffList();  // r + 2
    EXPECT_TRUE(r.checkBuffExist(1006));
    r.updateBuffList();  // r + 3
    EXPECT_FALSE(r.checkBuffExist(1006));
    // A second application replaces the first: one record, new caster, fresh age.
    r.addBuffByBuffId(1006, 10002, 1);
    r.updateBuffList();
    r.addBuffByBuffId(1006, 10003, 3);
    ASSERT_EQ(r.fightData.buffList.size(), 1u);
    EXPECT_EQ(r.fightData.buffList[0].attackerPos, 3);
    EXPECT_EQ(r.fightData.buffList[0].existRound, 0);
    // Different ids are different records; an unknown buff adds nothing.
    r.addBuffByBuffId(1007, 10003, 3);
    r.addBuffByBuffId(999999, 10003, 3);
    EXPECT_EQ(r.fightData.buffList.size(), 2u);
}

TEST_F(FightTest, ASpeedRaiseCountsForTheFightersWhoHoldTheSkillFromTheNextSort) {
    // 10252 names 10253 (buff 1019, speed up for the own team); the caster holds 10252 at level 10.
    FighterDesc caster = fighter(1, kTough, 0, 10, {{1, 10252, 10}, {3, 10253, 10}});
    FighterDesc partner = fighter(1, kTough, 0, 11);
    ASSERT_TRUE(run(duel({caster, partner}, {fighter(2, kTough, 0, 12)})));
    std::vector<V> rounds(11);
    for (const auto& p : presenter->played) rounds[std::size_t(p.round)].push_back(p.record.attackRolePos);
    EXPECT_EQ(rounds[1], (V{7, 2, 1}));
    EXPECT_EQ(rounds[2], (V{7, 2, 1}));  // the raise comes in the caster's own turn
    EXPECT_EQ(rounds[3], (V{1, 7, 2}));  // 10 + 108 + 4.8 x 10 for the caster; the partner lacks 10252
    EXPECT_EQ(rounds[4], (V{1, 7, 2}));
    EXPECT_EQ(rounds[5], (V{1, 7, 2}));  // renewed in round 4
}

TEST_F(FightTest, ABuffSkillRaisesTheAttackOfItsOwnTransformAttack) {
    // A transformed fighter's first attack is its transform skill; 10002 names 10003, whose buff 1006
    // raises the attacker's attack at once.
    auto x = fighter(1, kTough, 1000, 100, kTransformerSkills);
    x.attrs[1] = 1000;
    ASSERT_TRUE(fightMgr::InitFightInfo(duel({x}, {fighter(2, kTough, 0, 5)})));
    auto role = fightMgr::GetFightRoleByRolePos(1);
    role->setCurRoleState(g_State_Transform_Atk);
    fightMgr::startWave();
    const auto& rec = presenter->played.at(0).record;
    EXPECT_EQ(rec.attackType, g_Fight_AttackType_TransSkillAtk);
    EXPECT_TRUE(role->checkBuffExist(1006));
    // Defence 0: the plain part is the raised attack, 1000 + 1900 + 130 (a critical draw: times 1.5);
    // star 0 drops the skill part. Shares 35 and 65.
    ASSERT_EQ(rec.hurtInfoList.at(0).size(), 2u);
    EXPECT_TRUE(rec.hurtInfoList[0][0].nHp == -1060 || rec.hurtInfoList[0][0].nHp == -1590);
    EXPECT_TRUE(rec.hurtInfoList[0][1].nHp == -1969 || rec.hurtInfoList[0][1].nHp == -2954);
    // Without a slot-3 skill no buff is applied.
    auto y = fighter(1, kTough, 1000, 100, {{1, 10001, 1}, {2, 10002, 1}});
    ASSERT_TRUE(fightMgr::InitFightInfo(duel({y}, {fighter(2, kTough, 0, 5)})));
    fightMgr::GetFightRoleByRolePos(1)->setCurRoleState(g_State_Transform_Atk);
    fightMgr::startWave();
    EXPECT_FALSE(fightMgr::GetFightRoleByRolePos(1)->checkBuffExist(1006));
}

// The target's buffs change between the attacks of one round, each time keeping a buff on it: every
// hit reads the buffs as they stand when the attack is made. Defence buffs at the casters' levels:
// 1007 is 2000 + 128 a level, 1018 is 1040 + 48.4 a level; caster 1 holds 10003 at level 1, caster 2
// at level 10.
TEST_F(FightTest, EachHitReadsTheTargetsBuffsAsTheyStandWhenItIsMade) {
    std::vector<std::optional<FighterDesc>> left;
    for (int pos = 1; pos <= 6; ++pos)
        left.push_back(fighter(1, kTough, 100000, 110 - 10 * pos, {{1, 10011, 1}, {3, 10003, pos == 2 ? 10 : 1}}));
    ASSERT_TRUE(fightMgr::InitFightInfo(duel(left, {fighter(2, kTough, 0, 5)})));
    auto target = fightMgr::GetFightRoleByRolePos(7);
    struct Step {
        const char* change;
        std::function<void()> apply;
        double defence;
    } steps[] = {
        {"added", [&] { target->addBuffByBuffId(1007, 10003, 1); }, 2128},
        {"a second one added",
         [&] {
             target->updateBuffList();
             target->addBuffByBuffId(1018, 10003, 1);
         },
         2128 + 1088.4},
        {"one cast again at another level", [&] { target->addBuffByBuffId(1018, 10003, 2); }, 2128 + 1524},
        {"the older one expired",
         [&] {
             while (target->checkBuffExist(1007)) target->updateBuffList();
             ASSERT_TRUE(target->checkBuffExist(1018));
         },
         1524},
        {"another added", [&] { target->addBuffByBuffId(1007, 10003, 2); }, 1524 + 3280},
        {"one removed", [&] { target->removeBuffByBuffId(1018); }, 3280},
    };
    bool started = false;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        if (started)
            fightMgr::update(0);
        else
            fightMgr::startWave();
        started = true;
        const auto& rec = presenter->played.back().record;
        ASSERT_EQ(rec.beAttackRolePosList, V{7});
        ASSERT_EQ(rec.attackType, g_Fight_AttackType_NormalAtk);
        // Dodge and critical 0: an ordinary hit, or a critical one on a draw of 0.
        std::int64_t plain = std::int64_t(std::floor(100000 - step.defence));
        std::int64_t hit = -rec.hurtInfoList.at(0).at(0).nHp;
        EXPECT_TRUE(hit == plain || hit == std::int64_t(std::floor(1.5 * (100000 - step.defence)))) << hit;
    }
}

TEST_F(FightTest, AutomaticTransformationEatsTheCorpseThenAttacksWithTheTransformSkill) {
    fightMgr::setGlobalAutoFight(true);
    auto x = fighter(1, kTough, 1000000, 100, kTransformerSkills);
    ASSERT_TRUE(run(duel({x}, {fighter(2, 10, 0, 50), fighter(2, kTough * 1000, 0, 40)})));
    V kinds;
    for (const auto& p : presenter->played)
        if (p.record.attackRolePos == 1) kinds.push_back(p.record.attackType);
    ASSERT_GE(kinds.size(), 4u);
    EXPECT_EQ(V(kinds.begin(), kinds.begin() + 4),
              (V{g_Fight_AttackType_NormalAtk, g_Fight_AttackType_Transform, g_Fight_AttackType_TransSkillAtk,
                 g_Fight_AttackType_TransNormalAtk}));
    const auto& eat = presenter->played[1].record;
    EXPECT_EQ(eat.beAttackRolePosList, V{7});
    EXPECT_TRUE(eat.hurtInfoList.empty());
    EXPECT_EQ(fightMgr::GetFightRoleByRolePos(7)->getCurRoleState(), g_State_beEat);
    EXPECT_EQ(fightMgr::GetFightRoleByRolePos(1)->getCurRoleState(), g_State_Transform_Atk);
    // Served before the next fighter of the turn order.
    EXPECT_EQ(presenter->played[3].record.attackRolePos, 8);
}

TEST_F(FightTest, ManualPlayLightsEveryCandidateAndThePlayersChoiceTakesTheOnlyCorpse) {
    std::vector<int> offered;
    static const int key = 0;
    eventmgr::registerEvent(g_Event_ActiveTransform, &key,
                            [&](const EventArgs& a) { offered = eventArg<std::vector<int>>(a, 0); });
    auto x = fighter(1, kTough, 1000000, 100, kTransformerSkills);
    auto w = fighter(1, kTough, 0, 90, kTransformerSkills);
    ASSERT_TRUE(fightMgr::InitFightInfo(duel({x, w}, {fighter(2, 10, 0, 50), fighter(2, kTough, 0, 40)})));
    fightMgr::startWave();  // 1 kills 7
    EXPECT_EQ(offered, (V{1, 2}));
    auto one = fightMgr::GetFightRoleByRolePos(1), two = fightMgr::GetFightRoleByRolePos(2);
    EXPECT_EQ(one->getCurRoleState(), g_State_Can_Transform);
    EXPECT_EQ(two->getCurRoleState(), g_State_Can_Transform);
    fightMgr::ActiveRoleTransformState(two);
    EXPECT_EQ(two->getCurRoleState(), g_State_Transform_Pre);
    EXPECT_EQ(one->getCurRoleState(), g_State_Normal);
    EXPECT_EQ(fightMgr::getTransformQueue(), (std::vector<int>{two->getID()}));
    fightMgr::update(0);
    EXPECT_EQ(presenter->played.back().record.attackType, g_Fight_AttackType_Transform);
    EXPECT_EQ(presenter->played.back().record.attackRolePos, 2);
    eventmgr::unregisterEvent(g_Event_ActiveTransform, &key);
}

TEST_F(FightTest, EnemiesTransformAtOnceWhenAHeroFallsAndAFallenQueuedFighterLeavesTheQueue) {
    auto enemy = fighter(1, kTough, 1000000, 100, kTransformerSkills);
    ASSERT_TRUE(fightMgr::InitFightInfo(duel({fighter(2, 10, 0, 10), fighter(2, kTough, 0, 5)}, {enemy, enemy})));
    fightMgr::startWave();  // 7 kills 1
    auto seven = fightMgr::GetFightRoleByRolePos(7), eight = fightMgr::GetFightRoleByRolePos(8);
    EXPECT_EQ(seven->getCurRoleState(), g_State_Transform_Pre);  // one corpse: one transformation
    EXPECT_EQ(eight->getCurRoleState(), g_State_Normal);
    EXPECT_EQ(fightMgr::getTransformQueue(), (std::vector<int>{seven->getID()}));
    fightMgr::UpdateCanTransformList(seven->getID());
    EXPECT_TRUE(fightMgr::getTransformQueue().empty());
}

TEST_F(FightTest, AStaleQueueEntryIsDroppedAndTheBattleGoesOn) {
    auto f = fighter(1, kTough, 0, 10);
    ASSERT_TRUE(fightMgr::InitFightInfo(duel({f}, {f})));
    fightMgr::ActiveRoleTransformState(std::make_shared<Role>(nullptr, true, 3));  // not in this battle
    fightMgr::startWave();
    EXPECT_TRUE(fightMgr::getTransformQueue().empty());
    EXPECT_EQ(presenter->played.size(), 1u);
    EXPECT_NE(presenter->played[0].record.attackType, g_Fight_AttackType_Transform);
}

TEST_F(FightTest, FighterWithoutUsableRowsFallsBackOrPassesAndTheBattleEnds) {
    // 30001 has no rows at all: the fighter passes; 10003 has a skill row but no attack row.
    auto none = fighter(1, kTough, 1000, 100, {{1, 30001, 1}});
    auto plainOnly = fighter(1, kTough, 1000, 90, {{1, 10001, 1}});
    ASSERT_TRUE(run(duel({none, plainOnly}, {fighter(2, kTough, 0, 5)})));
    for (const auto& p : presenter->played) EXPECT_NE(p.record.attackRolePos, 1);
    EXPECT_EQ(fightMgr::GetCurRound(), 10);
}

TEST_F(FightTest, HitPointsStayWithinTheirBoundsAndTheFirstFallIsReportedOnce) {
    int cancels = 0;
    static const int key = 0;
    eventmgr::registerEvent(g_Event_Cancel_Active_State_UI, &key, [&](const EventArgs&) { ++cancels; });
    ASSERT_TRUE(fightMgr::InitFightInfo(duel({fighter(1, 100, 0, 10)}, {fighter(2, 100, 0, 5)})));
    auto r = fightMgr::GetFightRoleByRolePos(1);
    r->modifyHp({1, 50, g_Blood_Up});
    EXPECT_EQ(r->fightData.nHp, 100);  // a heal stops at the maximum
    r->modifyHp({1, -250, g_Blood_Down});
    EXPECT_EQ(r->fightData.nHp, 0);  // no drawing needed to fall
    EXPECT_EQ(r->getCurRoleState(), g_State_Death);
    r->modifyHp({1, -10, g_Blood_Down});
    EXPECT_EQ(r->fightData.nHp, 0);
    EXPECT_EQ(cancels, 1);
    eventmgr::unregisterEvent(g_Event_Cancel_Active_State_UI, &key);
}

TEST_F(FightTest, SetUpPlacesHeroesAndMonstersOnTheirPositions) {
    BattleSetup s;
    s.fightKind = 1;
    auto f = fighter(1, 100, 0, 10);
    s.left = {f, f, f, f};
    s.monsterWaves = {{0, 90001, 0, 0, 90002, 0}};
    ASSERT_TRUE(fightMgr::InitFightInfo(s));
    for (int pos = 1; pos <= 12; ++pos) {
        bool expected = pos <= 4 || pos == 8 || pos == 11;
        EXPECT_EQ(fightMgr::GetFightRoleByRolePos(pos) != nullptr, expected) << pos;
    }
    EXPECT_EQ(fightMgr::GetCurTotalWave(), 1);
    // A hero's numbers come from its descriptor, a monster's from its row; at most two skills at
    // evolution grades 1 to 4.
    auto m = fightMgr::GetFightRoleByRolePos(8);
    EXPECT_EQ(m->fightData.nId, 90001);
    EXPECT_EQ(m->fightData.nHp, m->fightData.nMaxHp);
    // Positions 1 and 7 stand at the same height, 203 either side of the centre.
    auto one = fightMgr::GetFightRoleByRolePos(1);
    EXPECT_FLOAT_EQ(one->fightData.beginPos.x, tool::visibleSize().width / 2 - 203);
    EXPECT_FLOAT_EQ(m->fightData.beginPos.x, tool::visibleSize().width / 2 + 248);
}

TEST_F(FightTest, MonsterSkillsStopAtTheSlotsTheEvolutionGradeOpens) {
    auto row = DB_monster_battle::getDataById(10003);  // "10011|1*10012|1" at grade 1
    ASSERT_TRUE(row);
    Role r(nullptr, false, 7);
    auto copy = std::make_shared<tables::ConfigTableRow>(*row);
    copy->set("skillid", "10011|1*10012|1*10013|1");
    r.setMonsterFightData(*copy);
    ASSERT_EQ(r.fightData.skillList.size(), 2u);
    EXPECT_EQ(r.fightData.skillList[1].id, 10012);
    EXPECT_EQ(r.fightData.skillList[1].pos, 2);
    copy->set("skillid", "10011*10012|1|2*x|1");
    Role bad(nullptr, false, 7);
    bad.setMonsterFightData(*copy);
    EXPECT_TRUE(bad.fightData.skillList.empty());
}

TEST_F(FightTest, ANewWaveKeepsTheFallenOutAndRestoresTheSurvivors) {
    // The new wave is built but waits to start, as behind the battlefield's run-off.
    struct Holding : RecordingPresenter {
        void nextWave() override { fightMgr::initNextFightInfo(); }
    };
    auto holding = std::make_shared<Holding>();
    presenter = holding;
    fightMgr::setPresenter(holding);
    BattleSetup s;
    s.fightKind = 1;
    s.left = {fighter(1, kTough, 0, 10), fighter(1, kTough, 0, 5)};
    s.monsterWaves = {{90001}, {90002, 90003}};
    ASSERT_TRUE(fightMgr::InitFightInfo(s));
    fightMgr::startWave();
    auto a = fightMgr::GetFightRoleByRolePos(1), b = fightMgr::GetFightRoleByRolePos(2);
    b->setCurRoleState(g_State_Death);
    a->fightData.nHp = 10;
    a->addBuffByBuffId(1006, 10002, 1);
    a->fightData.transformAttack = 2;
    fightMgr::GetFightRoleByRolePos(7)->setCurRoleState(g_State_Death);
    fightMgr::update(0);  // the side check leads into the next wave at once
    EXPECT_EQ(fightMgr::GetCurFightWaveIndex(), 2);
    EXPECT_EQ(b->getCurRoleState(), g_State_beEat);
    EXPECT_EQ(a->fightData.nHp, kTough);
    EXPECT_TRUE(a->fightData.buffList.empty());
    EXPECT_EQ(a->fightData.transformAttack, 0);
    EXPECT_EQ(fightMgr::GetLeftOrRightRoleCount(true), 2);  // the fallen one still counts
    EXPECT_EQ(fightMgr::GetFightRoleByRolePos(7)->fightData.nId, 90002);
    EXPECT_EQ(fightMgr::GetFightRoleByRolePos(8)->fightData.nId, 90003);
    fightMgr::startWave();
    for (int frame = 0; frame < 200 && fightMgr::getSequenceState() == g_Fight_Seq_Playing; ++frame)
        fightMgr::update(0);
    for (const auto& p : presenter->played) {
        if (p.wave != 2) continue;
        for (int t : p.record.beAttackRolePosList) EXPECT_NE(t, 2);
    }
}

TEST_F(FightTest, SwitchingToAutomaticQueuesAsManyWaitingFightersAsThereAreCorpses) {
    auto x = fighter(1, kTough, 1000000, 100, kTransformerSkills);
    auto w = fighter(1, kTough, 0, 90, kTransformerSkills);
    ASSERT_TRUE(fightMgr::InitFightInfo(duel({x, w, w}, {fighter(2, 10, 0, 50), fighter(2, kTough, 0, 40)})));
    fightMgr::startWave();  // 1 kills 7; in manual play all three wait for the player
    for (int pos : {1, 2, 3}) EXPECT_EQ(fightMgr::GetFightRoleByRolePos(pos)->getCurRoleState(), g_State_Can_Transform);
    fightMgr::setIsAutoFight(true);
    EXPECT_EQ(fightMgr::GetFightRoleByRolePos(1)->getCurRoleState(), g_State_Transform_Pre);  // first in turn order
    EXPECT_EQ(fightMgr::GetFightRoleByRolePos(2)->getCurRoleState(), g_State_Normal);
    EXPECT_EQ(fightMgr::GetFightRoleByRolePos(3)->getCurRoleState(), g_State_Normal);
    EXPECT_EQ(fightMgr::getTransformQueue().size(), 1u);
    EXPECT_FLOAT_EQ(host::Director::getInstance().getScheduler().getTimeScale(), 2.0f);
    fightMgr::setIsAutoFight(false);
}

TEST_F(FightTest, ABattleLeftInTheMiddleOfARecordDoesNotStartTheNextOne) {
    auto f = fighter(1, kTough, 0, 10);
    ASSERT_TRUE(fightMgr::InitFightInfo(duel({f}, {f})));
    presenter->holdPlays = true;
    fightMgr::startWave();
    ASSERT_EQ(fightMgr::getSequenceState(), g_Fight_Seq_Playing);
    ASSERT_TRUE(fightMgr::InitFightInfo(duel({f}, {f})));
    presenter->holdPlays = false;
    std::size_t played = presenter->played.size();
    fightMgr::update(0);
    EXPECT_EQ(presenter->played.size(), played);
    EXPECT_NE(fightMgr::getSequenceState(), g_Fight_Seq_Playing);
    fightMgr::startWave();
    EXPECT_EQ(presenter->played.size(), played + 1);
}

TEST_F(FightTest, RefusedSetUps) {
    BattleSetup noWaves;
    noWaves.fightKind = 1;
    noWaves.left = {fighter(1, 100, 10, 10)};
    BattleSetup emptyWave = noWaves;
    emptyWave.monsterWaves = {{90001}, {0, 0, 0, 0, 0, 0}};
    BattleSetup missingRows = noWaves;
    missingRows.monsterWaves = {{999991, 999992}};
    BattleSetup nobody = duel({fighter(1, 100, 10, 10)}, {std::nullopt, std::nullopt});
    // More waves than the wave display holds.
    BattleSetup fourWaves = noWaves;
    fourWaves.monsterWaves = {{90001}, {90001}, {90001}, {90001}};
    for (const BattleSetup* s : {&noWaves, &emptyWave, &missingRows, &nobody, &fourWaves}) {
        EXPECT_FALSE(fightMgr::InitFightInfo(*s));
        EXPECT_FALSE(fightMgr::isBattleHeld());
        EXPECT_EQ(fightMgr::GetLeftOrRightRoleCount(true), 0);
    }
}

TEST_F(FightTest, TheOpeningBattleEndsWhenItsEnemiesFallInsteadOfLookingForAnotherWave) {
    fightMgr::initDramInfo();
    EXPECT_EQ(fightMgr::GetLeftOrRightRoleCount(true) + fightMgr::GetLeftOrRightRoleCount(false), 10);
    EXPECT_FALSE(fightMgr::GetFightRoleByRolePos(6));
    EXPECT_FALSE(fightMgr::GetFightRoleByRolePos(10));
    EXPECT_EQ(fightMgr::GetCurTotalWave(), 0);
    fightMgr::startWave();
    fightMgr::update(0);  // the script waits for its screen
    EXPECT_EQ(fightMgr::getSequenceState(), g_Fight_Seq_Waiting);
    for (int pos = 7; pos <= 12; ++pos)
        if (auto r = fightMgr::GetFightRoleByRolePos(pos)) r->setCurRoleState(g_State_Death);
    fightMgr::ProduceDramaFightSeq();
    EXPECT_EQ(fightMgr::getSequenceState(), g_Fight_Seq_Over);
    EXPECT_TRUE(fightMgr::getIsWin());
}

// The battle of the account that leaves, caught in the middle of a record, neither plays on nor lends
// its fighters' ids to the next battle.
TEST_F(FightTest, AnAccountSwitchReleasesTheBattleAndClearsTheKeptChoiceOfAutomaticFighting) {
    fightMgr::setIsAutoFight(true);
    EXPECT_TRUE(fightMgr::getGlobalAutoFight());
    ASSERT_TRUE(fightMgr::InitFightInfo(duel({fighter(1, 100, 50, 10)}, {fighter(2, 100, 0, 5)})));
    presenter->holdPlays = true;
    fightMgr::startWave();
    ASSERT_EQ(fightMgr::getSequenceState(), g_Fight_Seq_Playing);
    int oldest = std::max(fightMgr::GetFightRoleByRolePos(1)->getID(), fightMgr::GetFightRoleByRolePos(7)->getID());

    gmgr::restartAccountManagers();
    fightMgr::setPresenter(presenter);  // the switch installs the state machines' presenter
    EXPECT_FALSE(fightMgr::isBattleHeld());
    EXPECT_FALSE(fightMgr::GetFightRoleByRoleId(oldest));
    presenter->holdPlays = false;
    std::size_t played = presenter->played.size();
    for (int i = 0; i < 10; ++i) fightMgr::update(0);
    EXPECT_EQ(presenter->played.size(), played);
    EXPECT_NE(fightMgr::getSequenceState(), g_Fight_Seq_Over) << "the old battle found no result";
    EXPECT_FALSE(fightMgr::getGlobalAutoFight());

    ASSERT_TRUE(fightMgr::InitFightInfo(duel({fighter(1, 100, 0, 10)}, {fighter(2, 100, 0, 5)})));
    EXPECT_FALSE(fightMgr::getIsAutoFight());
    EXPECT_GT(fightMgr::GetFightRoleByRolePos(1)->getID(), oldest);
    EXPECT_GT(fightMgr::GetFightRoleByRolePos(7)->getID(), oldest);
}

// The battle's events as they are raised, each with its arguments: "id" or "id:arg:arg".
struct BattleEvents {
    std::vector<std::string> log;
    BattleEvents() {
        on(g_Event_Modify_Next_RoundUI, [](const EventArgs& a) { return std::to_string(eventArg<int>(a, 0)); });
        on(g_Event_SetFightRoleZorder,
           [](const EventArgs& a) { return std::string(eventArg<bool>(a, 0) ? "1" : "0"); });
        on(g_Event_SkillAtk_ResetZorder, [](const EventArgs& a) {
            auto r = eventArg<RolePtr>(a, 0);
            return r ? std::to_string(r->getCurPos()) : std::string("none");
        });
        on(g_Event_Transform_BlackScreen, [](const EventArgs& a) {
            std::string s = std::to_string(eventArg<int>(a, 0));
            for (int p : eventArg<std::vector<int>>(a, 1)) s += ":" + std::to_string(p);
            return s;
        });
        on(g_Event_Review_Fight, [](const EventArgs&) { return std::string(); });
        on(g_Event_Run_To_Next_Fight, [](const EventArgs&) { return std::string(); });
    }
    ~BattleEvents() {
        for (int id : ids) eventmgr::unregisterEvent(id, this);
    }
    template <class Fn>
    void on(int id, Fn describe) {
        ids.push_back(id);
        eventmgr::registerEvent(id, this, [this, id, describe](const EventArgs& a) {
            std::string args = describe(a);
            log.push_back(std::to_string(id) + (args.empty() ? "" : ":" + args));
        });
    }
    std::vector<std::string> first(std::size_t n) const {
        return {log.begin(), log.begin() + std::ptrdiff_t(std::min(n, log.size()))};
    }
    std::vector<int> ids;
};

using Events = std::vector<std::string>;

// Each round start gives the round; each attack puts the attacker's side in front; a transformation
// darkens the field for its fighter and the corpse; a transformed skill brings its attacker to the
// top; the way into the next wave raises the review and, half a second later, the run off.
TEST_F(FightTest, TheEngineRaisesItsEventsInOrderWithTheirArguments) {
    {
        BattleEvents ev;
        fightMgr::setGlobalAutoFight(true);
        auto x = fighter(1, kTough, 1000000, 100, kTransformerSkills);
        ASSERT_TRUE(run(duel({x}, {fighter(2, 10, 0, 50), fighter(2, kTough * 1000, 0, 40)})));
        EXPECT_EQ(ev.first(11), (Events{"10018:1",               // wave start, round 1
                                        "10000:1",               // 1 strikes 7 down
                                        "10000:1", "10006:1:7",  // 1 eats 7
                                        "10000:1", "10010:1",    // its transformed skill
                                        "10000:0",               // 8 strikes
                                        "10018:2", "10000:1", "10000:0", "10018:3"}));
        EXPECT_EQ(std::count(ev.log.begin(), ev.log.end(), "10016"), 0) << "one wave: no way into a next one";
        fightMgr::setGlobalAutoFight(false);
    }
    {
        BattleEvents ev;
        host::clock::ManualClock clock;
        BattleSetup s;
        s.fightKind = 1;
        s.left = {fighter(1, kTough, 1000000, 100)};
        s.monsterWaves = {{90001}, {90002}};
        ASSERT_TRUE(fightMgr::InitFightInfo(s));
        fightMgr::startWave();  // 1 strikes the only enemy down
        fightMgr::update(0);    // the wave is won: into the next one, which the null presenter starts at once
        EXPECT_EQ(ev.first(6), (Events{"10018:1", "10000:1", "10000:1", "10016", "10018:1", "10000:1"}));
        EXPECT_EQ(fightMgr::GetCurFightWaveIndex(), 2);
        EXPECT_EQ(std::count(ev.log.begin(), ev.log.end(), "10019"), 0) << "the run off waits half a second";
        clock.advance(0.45);
        eventmgr::update(0);
        EXPECT_EQ(std::count(ev.log.begin(), ev.log.end(), "10019"), 0);
        clock.advance(0.1);
        eventmgr::update(0);
        EXPECT_EQ(std::count(ev.log.begin(), ev.log.end(), "10019"), 1);
    }
}

// Stopped, the record being played is held: its fighters are not ticked and nothing new is made;
// continued, the same record plays on to its end and the next follows.
TEST_F(FightTest, AStoppedBattleHoldsItsRecordUntilItContinues) {
    auto f = fighter(1, kTough, 10, 10);
    ASSERT_TRUE(fightMgr::InitFightInfo(duel({f}, {f})));
    presenter->holdPlays = true;
    fightMgr::startWave();
    ASSERT_EQ(presenter->played.size(), 1u);
    auto attacker = fightMgr::GetFightRoleByRolePos(presenter->played[0].record.attackRolePos);
    fightMgr::StopFightSeq();
    presenter->holdPlays = false;  // the parts would end at their next tick
    for (int i = 0; i < 5; ++i) fightMgr::update(0);
    EXPECT_EQ(fightMgr::getSequenceState(), g_Fight_Seq_Stopped);
    EXPECT_EQ(presenter->played.size(), 1u);
    EXPECT_FALSE(attacker->getCurFightActionEnd()) << "not ticked while stopped";
    EXPECT_EQ(fightMgr::getCurAttackInfo()->attackRolePos, presenter->played[0].record.attackRolePos);

    fightMgr::ContinueFightSeq();
    EXPECT_EQ(fightMgr::getSequenceState(), g_Fight_Seq_Playing);
    fightMgr::update(0);  // its parts are ticked and end
    EXPECT_TRUE(attacker->getCurFightActionEnd());
    fightMgr::update(0);
    EXPECT_EQ(presenter->played.size(), 2u) << "the held record ended and the next one began";
    EXPECT_EQ(presenter->played[1].round, 1);
}

// A record its presenter applied whole leaves the ledger nothing to apply again; one whose parts end
// with nothing applied has every sub-hit applied at its end. Either way each lands once.
TEST_F(FightTest, EverySubHitLandsOnceWhetherTheRecordWasPlayedWholeOrNotAtAll) {
    struct Presenter : NullFightPresenter {
        bool whole = true;
        std::vector<hpInfo> hits;
        std::int64_t hpBefore = 0;
        int applied = -1, appliedAgain = -1;
        bool firstAgain = true;
        void playRecord(const AttackInfo& record, Role& attacker) override {
            int pos = record.beAttackRolePosList.at(0);
            auto target = fightMgr::GetFightRoleByRolePos(pos);
            bool first = hits.empty();  // the first record, 1 on 7, is looked at
            if (first) {
                hits = record.hurtInfoList.at(0);
                hpBefore = target->fightData.nHp;
            }
            if (whole) {
                NullFightPresenter::playRecord(record, attacker);
                if (!first) return;
                applied = fightMgr::getAppliedSubHits(pos);
                firstAgain = fightMgr::applySubHit(attacker.getID(), pos, 1);
                appliedAgain = fightMgr::applyRemainingSubHits(attacker.getID(), pos);
            } else {
                target->setCurFightActionEnd(true);
                attacker.setCurFightActionEnd(true);
            }
        }
    };
    for (bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "played whole" : "nothing applied");
        auto p = std::make_shared<Presenter>();
        p->whole = whole;
        fightMgr::setPresenter(p);
        auto f = fighter(1, kTough, 500, 20, {{1, 10001, 1}});
        ASSERT_TRUE(fightMgr::InitFightInfo(duel({f}, {fighter(2, kTough, 100, 10, {{1, 10001, 1}})})));
        fightMgr::startWave();
        fightMgr::update(0);  // the first record has ended, the second (7 on 1) begun
        ASSERT_FALSE(p->hits.empty());
        std::int64_t dealt = 0;
        for (const auto& h : p->hits) dealt += h.nHp;
        EXPECT_EQ(fightMgr::GetFightRoleByRolePos(7)->fightData.nHp, p->hpBefore + dealt);
        if (whole) {
            EXPECT_EQ(p->applied, int(p->hits.size()));
            EXPECT_FALSE(p->firstAgain);
            EXPECT_EQ(p->appliedAgain, 0);
        }
        fightMgr::ReleaseFightInfo();
    }
}

// --- Whole battles ---

TEST_F(FightTest, SeededWholeBattlesRunToTheirEndWithPinnedDigests) {
    struct Case {
        const char* name;
        BattleSetup setup;
        bool automatic;
        std::uint64_t digest;
        int records;
        bool won;
    } cases[] = {
        {"three-wave story stage, automatic", storyStage(701), true, 13127943852754524743ULL, 128, true},
        {"three-wave story stage, manual", storyStage(701), false, 6745728812904481820ULL, 129, true},
        {"arena robot team, automatic", arenaRobot(), true, 16292559580586082369ULL, 87, true},
        {"arena robot team, manual", arenaRobot(), false, 6039900170949060671ULL, 99, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fightMgr::setGlobalAutoFight(c.automatic);
        ASSERT_TRUE(run(c.setup, 20261228));
        EXPECT_EQ(fightMgr::getRecordDigest(), c.digest);
        EXPECT_EQ(fightMgr::getRecordCount(), c.records);
        EXPECT_EQ(fightMgr::getIsWin(), c.won);
    }
}

TEST_F(FightTest, TheSameSeedGivesTheSameRecordsAndOtherSeedsDiffer) {
    auto setup = storyStage(701);
    std::set<std::uint64_t> digests;
    for (std::uint64_t seed : {1ULL, 2ULL, 3ULL}) {
        ASSERT_TRUE(run(setup, seed));
        std::uint64_t first = fightMgr::getRecordDigest();
        ASSERT_TRUE(run(setup, seed));
        EXPECT_EQ(fightMgr::getRecordDigest(), first);
        EXPECT_EQ(fightMgr::getBattleSeed(), seed);
        digests.insert(first);
    }
    EXPECT_EQ(digests.size(), 3u);
}

}  // namespace

namespace {

TEST_F(FightTest, AHeroFightsWithTheNumbersTheAttributeManagerGivesIt) {
    auto h = fellow::make(102);
    ASSERT_TRUE(h);
    h->setStarLevel(2);
    h->setLevel(20);
    h->initSkillList({{1, 5}, {2, 3}});
    auto d = fightSetup::heroDescriptor(h);
    EXPECT_EQ(d.careerId, 102);
    EXPECT_EQ(d.careerType, 1);
    EXPECT_EQ(d.starLevel, 2);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(d.attrs[i], std::int64_t(std::floor(h->baseAttr[i])));
        EXPECT_DOUBLE_EQ(d.attrPrm[i], h->attrPrmArr[i]);
    }
    EXPECT_GT(d.attrs[0], 0);
    ASSERT_EQ(d.skills.size(), 2u);
    EXPECT_EQ(d.skills[0].id, 10011);
    EXPECT_EQ(d.skills[1].level, 3);
    EXPECT_EQ(d.resouseData, h->resouseData);
}

}  // namespace
