// Battles built from given line-ups and run headless with a presenter that records every record.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/common/toolText.h"
#include "game/data/DBModules.h"
#include "game/fight/fightManager.h"
#include "game/fight/fightPresenter.h"
#include "game/fight/fightSetup.h"
#include "game/mgr/eventManager.h"
#include "game/state/stateDefine.h"

struct Played {
    AttackInfo record;
    int round, wave;
};

// The null presenter, keeping what it played.
class RecordingPresenter : public NullFightPresenter {
public:
    std::vector<Played> played;
    bool holdPlays = false;  // leave the fighters' parts unfinished, as a presentation under way
    void playRecord(const AttackInfo& record, Role& attacker) override {
        played.push_back({record, fightMgr::GetCurRound(), fightMgr::GetCurFightWaveIndex()});
        if (!holdPlays) NullFightPresenter::playRecord(record, attacker);
    }
    void tick(Role& fighter) override {
        if (!holdPlays) NullFightPresenter::tick(fighter);
    }
};

inline const std::vector<FighterSkill> kPlainSkills{{1, 10011, 1}};
// Career 101's: a skill, a transform skill, a buff skill.
inline const std::vector<FighterSkill> kTransformerSkills{{1, 10001, 1}, {2, 10002, 1}, {3, 10003, 1}};

// A fighter of a faction with the given numbers; no defence, dodge or critical, a sure hit.
inline FighterDesc fighter(int faction, std::int64_t hp, std::int64_t attack, std::int64_t speed,
                           std::vector<FighterSkill> skills = kPlainSkills) {
    FighterDesc d;
    d.careerId = 101;
    d.careerType = faction;
    d.attrs = {hp, attack, 0, speed, 1000, 0, 0};
    d.skills = std::move(skills);
    d.resouseData = DB_career_resouse::getDataById(101);
    return d;
}

// A hero of a career with numbers of a level-30 team.
inline FighterDesc hero(int careerId, int speed) {
    FighterDesc d;
    auto row = DB_career::getDataById(careerId);
    d.careerId = careerId;
    d.careerType = int((*row)[DB_career::col::careertype].integer());
    d.level = 30;
    d.starLevel = 2;
    d.evoLevel = 6;
    d.attrs = {40000, 7000, 3500, speed, 70, 60, 80};
    namespace c = DB_career::col;
    const DB_career::Column prm[] = {c::hp_prm,  c::atk_prm,  c::def_prm, c::speed_prm,
                                     c::hit_prm, c::miss_prm, c::crit_prm};
    for (int i = 0; i < 7; ++i) d.attrPrm[std::size_t(i)] = double((*row)[prm[i]].integer()) / 1000;
    auto ids = tool::split((*row)[DB_career::col::skill_positon].toText(), "|");
    for (std::size_t i = 0; i < ids.size(); ++i) d.skills.push_back({int(i) + 1, std::stoll(ids[i]), 30});
    d.resouseData = DB_career_resouse::getDataById((*row)[DB_career::col::resouse_id]);
    return d;
}

// A friend battle of the given heroes against another player's.
inline BattleSetup duel(std::vector<std::optional<FighterDesc>> left, std::vector<std::optional<FighterDesc>> right) {
    BattleSetup s;
    s.fightKind = 5;
    s.left = std::move(left);
    s.remote = true;
    s.remoteHeroes = std::move(right);
    return s;
}

// The seeded battles: a three-wave story stage and an arena robot team.
inline BattleSetup storyStage(int stageId) {
    BattleSetup s;
    s.fightKind = 1;
    for (int career : {101, 102, 103, 104, 105, 106}) s.left.push_back(hero(career, 20 + career % 7));
    auto rows = DB_dungeon::getArrDataByField(DB_dungeon::col::smallraid_id, stageId);
    s.monsterWaves = fightSetup::parseMonsterWaves((*rows.at(0))[DB_dungeon::col::monster_dungeon].toText());
    return s;
}

inline BattleSetup arenaRobot() {
    BattleSetup s;
    s.fightKind = 3;
    for (int career : {107, 108, 109, 110, 111, 112}) s.left.push_back(hero(career, 25 + career % 5));
    auto robot = DB_robot::getDataById(5);
    s.monsterWaves = fightSetup::parseMonsterWaves((*robot)[DB_robot::col::robot_id].toText());
    return s;
}

class FightTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();

    void SetUp() override {
        eventmgr::reload();
        fightMgr::init();
        fightMgr::setGlobalAutoFight(false);
        fightMgr::setPresenter(presenter);
    }
    void TearDown() override {
        fightMgr::setPresenter(nullptr);
        fightMgr::ReleaseFightInfo();
        fightMgr::setGlobalAutoFight(false);
    }

    // Builds the battle with a seed and runs it to its end; false when it did not end.
    bool run(const BattleSetup& setup, std::uint64_t seed = 1, int maxFrames = 10000) {
        fightMgr::setNextBattleSeed(seed);
        if (!fightMgr::InitFightInfo(setup)) return false;
        fightMgr::startWave();
        for (int i = 0; i < maxFrames && fightMgr::getSequenceState() != g_Fight_Seq_Over; ++i) fightMgr::update(0);
        return fightMgr::getSequenceState() == g_Fight_Seq_Over;
    }

    std::vector<int> attackers() const {
        std::vector<int> out;
        for (const auto& p : presenter->played) out.push_back(p.record.attackRolePos);
        return out;
    }
};
