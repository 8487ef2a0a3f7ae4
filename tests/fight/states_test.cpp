// Battles played through the fighters' state machines, headless, on fixed frames and a hand-driven
// clock: whole seeded battles end as the null presenter's do, and single attacks report done and apply
// their records as they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "fight/fixture.h"
#include "game/fight/roleStatePresenter.h"
#include "game/state/messageDispatcher.h"
#include "game/state/roleStateMachine.h"
#include "host/Clock.h"
#include "host/Director.h"
#include "host/FileUtils.h"
#include "support/LogCapture.h"
#include "support/harness.h"

namespace {

constexpr float kDt = 1.0f / 30;

struct Outcome {
    bool ended = false, won = false;
    std::uint64_t digest = 0;
    int records = 0, stars = 0;
    std::map<int, std::int64_t> hp;  // by position, the last wave's fighters
};

class StateFightTest : public FightTest {
protected:
    testsupport::Harness h;
    host::clock::ManualClock clock;
    std::shared_ptr<RoleStatePresenter> states;
    int frames = 0;

    void SetUp() override {
        FightTest::SetUp();
        h.runScene();
        msgDispatcher::init();
        states = std::make_shared<RoleStatePresenter>();
        host::Director::getInstance().getScheduler().setTimeScale(2);  // automatic fighting's, the fastest
    }
    void TearDown() override {
        fightMgr::ReleaseFightInfo();
        states.reset();
        msgDispatcher::init();
        FightTest::TearDown();
    }

    // One frame of the game's tick: delayed messages, the battle, then actions and animations.
    void frame(float dt = kDt) {
        clock.advance(dt);
        msgDispatcher::updateMsg();
        fightMgr::update(dt);
        host::Director::getInstance().mainLoop(dt);
    }

    static Outcome outcome(bool ended) {
        Outcome o;
        o.ended = ended;
        o.won = fightMgr::getIsWin();
        o.digest = fightMgr::getRecordDigest();
        o.records = fightMgr::getRecordCount();
        o.stars = fightMgr::GetFightStar();
        for (int p = 1; p <= 12; ++p)
            if (auto r = fightMgr::GetFightRoleByRolePos(p)) o.hp[p] = r->fightData.nHp;
        return o;
    }

    Outcome runNull(const BattleSetup& setup, std::uint64_t seed) {
        fightMgr::setPresenter(presenter);
        return outcome(run(setup, seed));
    }

    Outcome runStates(const BattleSetup& setup, std::uint64_t seed, int maxFrames = 60000) {
        fightMgr::setPresenter(states);
        fightMgr::setNextBattleSeed(seed);
        if (!fightMgr::InitFightInfo(setup)) return {};
        fightMgr::startWave();
        int i = 0;
        for (; i < maxFrames && fightMgr::getSequenceState() != g_Fight_Seq_Over; ++i) frame();
        frames = i;
        return outcome(fightMgr::getSequenceState() == g_Fight_Seq_Over);
    }
};

TEST_F(StateFightTest, SeededBattlesThroughTheStatesEndAsWithTheNullPresenter) {
    struct Case {
        const char* name;
        BattleSetup setup;
        bool automatic;
    } cases[] = {
        {"three-wave story stage, automatic", storyStage(701), true},
        {"three-wave story stage, manual", storyStage(701), false},
        {"arena robot team, automatic", arenaRobot(), true},
        {"arena robot team, manual", arenaRobot(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fightMgr::setGlobalAutoFight(c.automatic);
        Outcome plain = runNull(c.setup, 20261228);
        ASSERT_TRUE(plain.ended);
        Outcome drawn = runStates(c.setup, 20261228);
        ASSERT_TRUE(drawn.ended);
        EXPECT_EQ(drawn.won, plain.won);
        EXPECT_EQ(drawn.digest, plain.digest);
        EXPECT_EQ(drawn.records, plain.records);
        EXPECT_EQ(drawn.stars, plain.stars);
        EXPECT_EQ(drawn.hp, plain.hp);
        EXPECT_EQ(states->watchdogFaults(), 0);
    }
}

// The skill state ends its attack only once its chain has completed and its effects are over: a
// chain that completes while an effect still plays keeps the attacker in place until the effect ends.
TEST_F(StateFightTest, TheSkillStateWaitsForItsEffectsBeforeRunningBack) {
    const std::vector<FighterSkill> plain{{1, 10001, 1}};
    fightMgr::setPresenter(states);
    ASSERT_TRUE(
        fightMgr::InitFightInfo(duel({fighter(1, 1000000, 500, 20, plain)}, {fighter(2, 1000000, 100, 10, plain)})));
    states->waveStarted();
    auto a = fightMgr::GetFightRoleByRolePos(1), t = fightMgr::GetFightRoleByRolePos(7);
    a->addEnemyId(t->getID());
    t->fightData.attackId = a->getID();
    a->fightData.attackType = g_Fight_AttackType_SkillAtk;
    a->fightData.skillID = 10001;  // three beats, each with an effect of 0.8 s
    a->setCurSequenceType(g_Sequence_Skill_Run);
    RoleState& m = *a->getRoleStateMachine();
    m.changeState(g_FSM_SkillAttack);
    ASSERT_EQ(m.getCurStateName(), g_FSM_SkillAttack);
    // The chain's three beats and its end, all at once: the effects have only just started.
    for (int beat = 0; beat < 3; ++beat) m.processAnimationCallback({g_Ani_Notice_Event, {}, {}});
    m.processAnimationCallback({g_Ani_Notice_Complete, "xiaojineng_03", {}});
    m.update(0);
    EXPECT_EQ(m.getCurStateName(), g_FSM_SkillAttack) << "the effects still play";
    for (int f = 0; f < 6; ++f) frame();  // 0.4 s at the time scale of 2
    m.update(0);
    EXPECT_EQ(m.getCurStateName(), g_FSM_SkillAttack);
    EXPECT_EQ(a->getCurSequenceType(), g_Sequence_Skill_Run);
    for (int f = 0; f < 8; ++f) frame();  // past the effects' end
    m.update(0);
    EXPECT_EQ(m.getCurStateName(), g_FSM_Run) << "on its way back";
    EXPECT_EQ(a->getCurSequenceType(), g_Sequence_Attack_Back);
    EXPECT_EQ(a->fightData.skillID, 0);
}

// --- The sub-hit ledger ---

TEST_F(FightTest, ABlowAfterTheBeHitStayGoesOnCountingAndNoSubHitIsAppliedTwice) {
    auto f = fighter(1, 1000000, 500, 20, {{1, 10001, 1}});
    ASSERT_TRUE(fightMgr::InitFightInfo(duel({f}, {fighter(2, 1000000, 100, 10, {{1, 10001, 1}})})));
    fightMgr::startWave();
    while (presenter->played.size() < 2) fightMgr::update(0);
    presenter->holdPlays = true;
    fightMgr::update(0);  // the first skill: three sub-hits on 7, the parts left to the states below
    ASSERT_EQ(presenter->played.size(), 3u);
    const auto& rec = presenter->played.back().record;
    ASSERT_EQ(rec.attackType, g_Fight_AttackType_SkillAtk);
    ASSERT_EQ(rec.hurtInfoList.at(0).size(), 3u);
    auto attacker = fightMgr::GetFightRoleByRolePos(1), target = fightMgr::GetFightRoleByRolePos(7);
    const auto& hits = rec.hurtInfoList[0];
    std::int64_t hp = target->fightData.nHp;
    RoleState& m = *target->getRoleStateMachine();
    const AnimationNotice event{g_Ani_Notice_Event, g_Role_Action_BeAtk, "Event_BeHit"};

    attacker->getRoleStateMachine()->attackTarget(target.get(), g_Ani_Event_BeHitOn);
    m.processAnimationCallback(event);
    m.processAnimationCallback(event);  // a second event of the same blow applies nothing
    EXPECT_EQ(target->fightData.nHp, hp + hits[0].nHp);
    EXPECT_EQ(fightMgr::getAppliedSubHits(7), 1);

    m.changeState(g_FSM_AttackIdle);  // the target has left its stay; the next blow starts a new one
    attacker->getRoleStateMachine()->attackTarget(target.get(), g_Ani_Event_Attack);
    ASSERT_EQ(m.getCurStateName(), g_FSM_BeAttack);
    m.processAnimationCallback(event);
    EXPECT_EQ(target->fightData.nHp, hp + hits[0].nHp + hits[1].nHp);

    // Its part ends with a blow missing: the rest is applied in order, then it lies knocked down.
    m.processAnimationCallback({g_Ani_Notice_Complete, g_Role_Action_BeAtk, {}});
    EXPECT_EQ(m.getCurStateName(), g_FSM_BeAttack);        // waits for the third blow
    attacker->setCurSequenceType(g_Sequence_Attack_Back);  // the attacker has dealt all it will
    m.update(0);
    EXPECT_EQ(target->fightData.nHp, hp + hits[0].nHp + hits[1].nHp + hits[2].nHp);
    EXPECT_EQ(fightMgr::getAppliedSubHits(7), 3);
    // Lying until the get-up message, 0.2 s later.
    EXPECT_EQ(m.getCurStateName(), g_FSM_BeAttack);
    EXPECT_EQ(msgDispatcher::pendingCount(), 1u);
    msgDispatcher::init();
}

// --- Single attacks ---

// The state presenter, keeping each record with the hit points before it and counting the ticks each
// fighter gets in a frame.
class TablePresenter : public RoleStatePresenter {
public:
    struct Play {
        AttackInfo record;
        int round;
        std::map<int, std::int64_t> hpBefore;
    };
    std::vector<Play> plays;
    std::map<int, int> ticks;
    int mostTicks = 0;
    int frameNo = 0;
    // Per record, by position: the frame in which each fighter reported done.
    std::map<std::size_t, std::map<int, int>> doneAt;
    void playRecord(const AttackInfo& record, Role& attacker) override {
        Play p{record, fightMgr::GetCurRound(), {}};
        for (int pos = 1; pos <= 12; ++pos)
            if (auto r = fightMgr::GetFightRoleByRolePos(pos)) p.hpBefore[pos] = r->fightData.nHp;
        plays.push_back(std::move(p));
        RoleStatePresenter::playRecord(record, attacker);
    }
    void frame(float dt) override {
        ++frameNo;
        ticks.clear();
        RoleStatePresenter::frame(dt);
        noteDone();
    }
    void tick(Role& fighter) override {
        mostTicks = std::max(mostTicks, ++ticks[fighter.getID()]);
        RoleStatePresenter::tick(fighter);
        noteDone();
    }
    void noteDone() {
        if (plays.empty()) return;
        auto& done = doneAt[plays.size() - 1];
        for (int pos = 1; pos <= 12; ++pos)
            if (auto r = fightMgr::GetFightRoleByRolePos(pos); r && r->getCurFightActionEnd() && !done.count(pos))
                done[pos] = frameNo;
    }
};

// Skills of a test's own: 1001 the jumping skill (three blows, knocks down, one target), 1002 a heal of
// two shares on the weakest fighter of the caster's side, 1003 the same heal in one share landed by an
// ordinary blow instead of the heal's (a data error the load check reports, which must still not
// break the caster's attack when it heals itself). They are written over the shipped tables in the
// writable directory's package folder, which is searched first.
class AttackTableTest : public StateFightTest {
protected:
    std::shared_ptr<TablePresenter> table = std::make_shared<TablePresenter>();
    std::string dataDir;

    void SetUp() override {
        StateFightTest::SetUp();
        dataDir = h.writableDir() + "qmCache/Scripts/data/";
        std::filesystem::create_directories(dataDir);
        auto res = host::FileUtils::getInstance().getResourceRoot() + "/Scripts/data/";
        nlohmann::json skills = nlohmann::json::parse(std::ifstream(res + "DB_skill.json"));
        auto row = [&](int id, const char* shares, int percent) {
            auto r = skills["rows"][0];
            r[0] = id;
            r[4] = 1;  // a skill of the first slot
            r[6] = 0;  // no buff
            r[7] = percent;
            r[8] = 0;
            r[9] = 0;
            r[10] = shares;
            skills["rows"].push_back(r);
        };
        row(1001, "30|30|40", 100);
        row(1002, "50|50", -50);  // negative coefficients heal
        row(1003, "100", -50);
        std::ofstream(dataDir + "DB_skill.json") << skills.dump();
        nlohmann::json shows = nlohmann::json::parse(std::ifstream(res + "DB_skillShowEffect.json"));
        for (auto& rec : shows["skillShowEffect"]) {
            if (rec["skillId"] == "10001") {
                auto jump = rec;
                jump["skillId"] = "1001";
                jump["attackPos"] = g_Attack_Pos_MidAttacter;  // the jump ends mid-field
                shows["skillShowEffect"].push_back(jump);
            }
            if (rec["skillId"] == "10003") {
                auto heal = rec;
                heal["skillId"] = "1002";
                heal["attackRange"] = 6;
                heal["beAttackCount"] = 1;
                shows["skillShowEffect"].push_back(heal);
                heal["skillId"] = "1003";
                heal["effectList"][0]["endAction"] = g_Ani_Event_Attack;
                shows["skillShowEffect"].push_back(heal);
            }
        }
        std::ofstream(dataDir + "DB_skillShowEffect.json") << shows.dump();
        DB_skill::module().reload();
        DB_skillShowEffect::module().reload();
        states = table;
    }
    void TearDown() override {
        std::filesystem::remove_all(dataDir);
        DB_skill::module().reload();
        DB_skillShowEffect::module().reload();
        DB_career_resouse::module().reload();
        StateFightTest::TearDown();
    }

    // Plays frames until record n has ended (the next one has started or the battle is over).
    bool playRecord(std::size_t n) {
        for (int f = 0; f < 3000; ++f) {
            if (table->plays.size() > n + 1 || fightMgr::getSequenceState() == g_Fight_Seq_Over) return true;
            frame();
        }
        return false;
    }
    std::map<int, std::int64_t> hpNow() const {
        std::map<int, std::int64_t> out;
        for (int pos = 1; pos <= 12; ++pos)
            if (auto r = fightMgr::GetFightRoleByRolePos(pos)) out[pos] = r->fightData.nHp;
        return out;
    }
    // The hit points after record n: before the next record, or now.
    std::map<int, std::int64_t> hpAfter(std::size_t n) const {
        return table->plays.size() > n + 1 ? table->plays[n + 1].hpBefore : hpNow();
    }
};

// A healer: its skill formula needs the rising-star row of its star grade, which grade 0 lacks.
FighterDesc healer(FighterDesc d) {
    d.starLevel = 1;
    return d;
}

TEST_F(AttackTableTest, EachAttackReportsDoneByItsRulesAndAppliesEveryRecordOnce) {
    const std::vector<FighterSkill> plain{{1, 10001, 1}}, jump{{1, 1001, 1}}, heal{{1, 1002, 1}},
        blowHeal{{1, 1003, 1}};
    const std::int64_t hp = 1000000;
    struct Case {
        const char* name;
        std::vector<std::optional<FighterDesc>> left, right;
        std::size_t record;  // the record looked at
        int kind;
        std::vector<int> targets;
        bool targetsFirst;  // every target reports done before the attacker
        bool liesDown;      // the targets report done only once the clock has passed the get-up delay
        bool jumps;
        bool heals = false;  // every target ends with more hit points than it had, each sub-hit a heal
    } cases[] = {
        {"normal attack",
         {fighter(1, hp, 500, 20, plain)},
         {fighter(2, hp, 100, 10, plain)},
         0,
         g_Fight_AttackType_NormalAtk,
         {7},
         true,
         false,
         false},
        {"skill with effects, knocking down",
         {fighter(1, hp, 500, 20, plain)},
         {fighter(2, hp, 100, 10, plain)},
         2,
         g_Fight_AttackType_SkillAtk,
         {7},
         false,
         true,
         false},
        // The jumper has no plain attack: the enemy's attack is the first record, its skill the second.
        {"the jump skill",
         {fighter(1, hp, 500, 20, jump)},
         {fighter(2, hp, 100, 10, plain)},
         1,
         g_Fight_AttackType_SkillAtk,
         {7},
         false,
         true,
         true},
        // The healer has no plain attack; the enemy wounds the ally, who is then the weakest.
        {"heal of an ally",
         {fighter(1, hp, 0, 1, plain), healer(fighter(1, hp, 500, 20, heal))},
         {fighter(2, hp, 300, 10, plain)},
         2,
         g_Fight_AttackType_SkillAtk,
         {1},
         true,
         false,
         false,
         true},
        {"heal of oneself",
         {healer(fighter(1, hp, 500, 20, heal))},
         {fighter(2, hp, 300, 10, plain)},
         1,
         g_Fight_AttackType_SkillAtk,
         {1},
         false,
         false,
         false,
         true},
        // The caster never enters its own be-hit state: the blow's heal is applied in place.
        {"heal of oneself by an ordinary blow",
         {healer(fighter(1, hp, 500, 20, blowHeal))},
         {fighter(2, hp, 300, 10, plain)},
         1,
         g_Fight_AttackType_SkillAtk,
         {1},
         false,
         false,
         false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        table->plays.clear();
        table->doneAt.clear();
        int faults = table->watchdogFaults();
        table->mostTicks = 0;
        fightMgr::setPresenter(table);
        fightMgr::setNextBattleSeed(7);
        ASSERT_TRUE(fightMgr::InitFightInfo(duel(c.left, c.right)));
        fightMgr::startWave();
        for (std::size_t n = 0; n < c.record; ++n) ASSERT_TRUE(playRecord(n));
        ASSERT_GT(table->plays.size(), c.record);
        const auto play = table->plays[c.record];  // a copy: the list grows
        ASSERT_EQ(play.record.attackType, c.kind);
        ASSERT_EQ(play.record.beAttackRolePosList, c.targets);
        int attacker = play.record.attackRolePos;
        bool sawJump = false, sawRun = false, attackerHit = false;
        auto a = fightMgr::GetFightRoleByRolePos(attacker);
        int f = 0;
        auto step = [&](bool frozen) {
            if (frozen) clock.advance(-kDt);
            frame();
            sawJump |= a->getRoleStateMachine()->getCurStateName() == g_FSM_Jump;
            sawRun |= a->getRoleStateMachine()->getCurStateName() == g_FSM_Run;
            attackerHit |= a->getRoleStateMachine()->getCurStateName() == g_FSM_BeAttack;
            ++f;
        };
        if (c.liesDown) {
            // With the clock standing still the knocked-down target stays down and the record waits.
            for (int i = 0; i < 120; ++i) step(true);
            for (int t : c.targets) EXPECT_FALSE(fightMgr::GetFightRoleByRolePos(t)->getCurFightActionEnd());
            EXPECT_TRUE(a->getCurFightActionEnd());
            EXPECT_EQ(table->plays.size(), c.record + 1);
        }
        while (f < 3000 && table->plays.size() == c.record + 1 && fightMgr::getSequenceState() != g_Fight_Seq_Over)
            step(false);
        ASSERT_GT(table->plays.size(), c.record + 1) << "the record did not end";
        auto doneAt = table->doneAt[c.record];
        // Every sub-hit of the record applied once: the hit points moved by exactly the record's sums.
        auto after = hpAfter(c.record);
        for (std::size_t i = 0; i < play.record.beAttackRolePosList.size(); ++i) {
            int t = play.record.beAttackRolePosList[i];
            std::int64_t sum = 0;
            for (const auto& hit : play.record.hurtInfoList[i]) sum += hit.nHp;
            auto target = fightMgr::GetFightRoleByRolePos(t);
            std::int64_t expected = std::clamp(play.hpBefore.at(t) + sum, std::int64_t(0), target->fightData.nMaxHp);
            EXPECT_EQ(after.at(t), expected) << t;
            if (c.heals) {
                EXPECT_GT(after.at(t), play.hpBefore.at(t)) << t;
                for (const auto& hit : play.record.hurtInfoList[i]) EXPECT_EQ(hit.type, g_Blood_Up) << t;
            }
            if (c.targetsFirst && t != attacker) {
                EXPECT_LE(doneAt.at(t), doneAt.at(attacker)) << t;
            }
        }
        EXPECT_FALSE(attackerHit);
        EXPECT_EQ(sawJump, c.jumps);
        EXPECT_EQ(sawRun, !c.jumps);
        EXPECT_EQ(table->mostTicks, 1);  // each fighter once a frame, the self-healer too
        EXPECT_EQ(table->watchdogFaults(), faults);
        EXPECT_EQ(log.count("left unapplied"), 0u);  // the states applied every sub-hit themselves
        // Everyone stands at home facing the enemy again.
        EXPECT_EQ(a->curRoleArmature->getPosition(), a->fightData.beginPos);
        fightMgr::ReleaseFightInfo();
    }
}

}  // namespace

namespace {

TEST_F(AttackTableTest, TheWatchdogEndsARecordWhoseAnimationsStopAndTheBattleGoesOn) {
    const std::vector<FighterSkill> plain{{1, 10001, 1}};
    fightMgr::setPresenter(table);
    ASSERT_TRUE(
        fightMgr::InitFightInfo(duel({fighter(1, 1000000, 500, 20, plain)}, {fighter(2, 1000000, 100, 10, plain)})));
    fightMgr::startWave();
    ASSERT_EQ(table->plays.size(), 1u);
    // The skeletons stop: their layer leaves the stage, so no animation moves on.
    auto layer = table->fighterLayer()->shared_from_this();
    auto* scene = layer->getParent();
    layer->removeFromParent(false);
    testsupport::LogCapture log;
    int frames = 0;
    float limit = 0;
    while (table->plays.size() == 1 && frames < 2000) {
        limit = table->watchdogLimit();
        frame();
        ++frames;
    }
    scene->addChild(layer);
    ASSERT_EQ(table->plays.size(), 2u) << "the battle did not go on";
    EXPECT_EQ(table->watchdogFaults(), 1);
    EXPECT_EQ(log.count("did not end"), 1u);
    // Past the record's budget in scaled time (twice the frame time here), runs aside: a few
    // seconds and twice the attack animation that had started when the skeletons stopped.
    EXPECT_GT(limit, 4.0f);
    EXPECT_GE(frames * kDt * 2, limit);
    EXPECT_LE(frames * kDt * 2, limit + 2.0f);
    // Its hits were applied once, and the fighters are at rest.
    const auto& first = table->plays[0].record;
    EXPECT_EQ(table->plays[1].hpBefore.at(7), table->plays[0].hpBefore.at(7) + first.hurtInfoList[0][0].nHp);
    auto one = fightMgr::GetFightRoleByRolePos(1);
    EXPECT_EQ(one->getRoleStateMachine()->getCurStateName(), g_FSM_AttackIdle);
    EXPECT_EQ(one->curRoleArmature->getPosition(), one->fightData.beginPos);
    // The next record plays to its end on its own.
    std::size_t before = table->plays.size();
    for (int f = 0; f < 600 && table->plays.size() == before; ++f) frame();
    EXPECT_GT(table->plays.size(), before);
    EXPECT_EQ(table->watchdogFaults(), 1);
}

// A fighter whose run never arrives (a move speed near 0) holds the battle no longer than the runs'
// budget of frames, whatever the frame time.
TEST_F(AttackTableTest, TheWatchdogEndsARunThatNeverArrives) {
    auto res = host::FileUtils::getInstance().getResourceRoot() + "/Scripts/data/";
    nlohmann::json looks = nlohmann::json::parse(std::ifstream(res + "DB_career_resouse.json"));
    std::size_t speed = 0;
    while (looks["keys"][speed] != "move_speed") ++speed;
    for (auto& row : looks["rows"])
        if (row[0] == 101) row[speed] = 0.0001;
    std::ofstream(dataDir + "DB_career_resouse.json") << looks.dump();
    DB_career_resouse::module().reload();

    const std::vector<FighterSkill> plain{{1, 10001, 1}};
    auto slow = fighter(1, 1000000, 500, 20, plain), enemy = fighter(2, 1000000, 100, 10, plain);
    enemy.resouseData = DB_career_resouse::getDataById(102);
    fightMgr::setPresenter(table);
    ASSERT_TRUE(fightMgr::InitFightInfo(duel({slow}, {enemy})));
    fightMgr::startWave();
    ASSERT_EQ(table->plays.size(), 1u);
    ASSERT_EQ(table->plays[0].record.attackRolePos, 1);
    testsupport::LogCapture log;
    int frames = 0;
    while (table->plays.size() == 1 && frames < 3000) {
        frame(1.0f / 120);  // a fast frame rate: the scaled time alone would wait far longer
        ++frames;
    }
    ASSERT_EQ(table->plays.size(), 2u) << "the battle did not go on";
    EXPECT_EQ(table->watchdogFaults(), 1);
    EXPECT_EQ(log.count("did not end"), 1u);
    EXPECT_GT(frames, RoleStatePresenter::kRunFrameBudget);
    EXPECT_LE(frames, RoleStatePresenter::kRunFrameBudget + 2);
    // The blow it never landed was applied, and the runner is back home at rest.
    const auto& first = table->plays[0].record;
    EXPECT_EQ(table->plays[1].hpBefore.at(7), table->plays[0].hpBefore.at(7) + first.hurtInfoList[0][0].nHp);
    auto runner = fightMgr::GetFightRoleByRolePos(1);
    EXPECT_EQ(runner->getRoleStateMachine()->getCurStateName(), g_FSM_AttackIdle);
    EXPECT_EQ(runner->curRoleArmature->getPosition(), runner->fightData.beginPos);
}

}  // namespace
