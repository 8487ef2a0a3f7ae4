// The shipped skeletons against the shipped presentation rows: every skill and plain-attack row is
// played on every fighter skeleton that can play it, the way the fighter plays it, and the skeleton
// events counted must be the row's beats; the hit reactions land exactly one hit each; every effect
// the rows name plays.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "game/base/role.h"
#include "game/common/toolText.h"
#include "game/data/DBModules.h"
#include "game/mgr/animationManager.h"
#include "game/state/stateDefine.h"
#include "support/GameHarness.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr int kMaxFrames = 600;

struct Played {
    int events = 0;
    int hits = 0;  // events named "Event_Attack"
    bool completed = false;
};

class ShippedSkeletons : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        scene = h.runScene(host::Scene::create());
    }

    // A fighter of the look with the skeleton of the form loaded and on the stage, its notices counted.
    std::unique_ptr<Role> fighter(const tables::RowPtr& look, bool transformed) {
        auto r = std::make_unique<Role>(look, false, 7);
        r->loadRoleRes(transformed);
        if (!r->curRoleArmature) return nullptr;
        scene->addChild(r->curRoleArmature);
        return r;
    }

    // Plays an animation (or "skillAtk", the skill's chain) and steps until the chain's last name completes.
    Played play(Role& r, const std::string& action, const std::string& last) {
        Played p;
        auto* sk = r.curRoleArmature.get();
        sk->setEventListener([&](const host::TrackEntry&, const host::SkeletonEventData& ev) {
            ++p.events;
            p.hits += ev.name == g_Ani_Event_Attack;
        });
        sk->setCompleteListener([&](const host::TrackEntry& e) { p.completed |= e.animation == last; });
        sk->setStartListener({});
        sk->setEndListener({});
        EXPECT_TRUE(r.setActionType(action, false)) << action;
        for (int f = 0; f < kMaxFrames && !p.completed; ++f) h.step(1, kFrame);
        sk->setEventListener({});
        sk->setCompleteListener({});
        return p;
    }

    host::ScenePtr scene;
};

// Which looks play which skills in which form: the heroes' slots, and the monsters' entries.
std::map<std::string, std::set<std::pair<std::int64_t, bool>>> skillPlayers() {
    std::map<std::string, std::set<std::pair<std::int64_t, bool>>> out;
    for (auto& c : DB_career::module().rows()) {
        auto ids = tool::split((*c)[DB_career::col::skill_positon].toText(), "|");
        for (std::size_t i = 0; i < ids.size(); ++i)
            out[ids[i]].insert({(*c)[DB_career::col::resouse_id].integer(), i + 1 == 2});
    }
    for (auto& m : DB_monster_battle::module().rows()) {
        auto entries = tool::split((*m)[DB_monster_battle::col::skillid].toText(), "*");
        for (std::size_t i = 0; i < entries.size(); ++i) {
            auto parts = tool::split(entries[i], "|");
            if (parts.size() == 2)
                out[parts[0]].insert({(*m)[DB_monster_battle::col::resouse_id].integer(), i + 1 == 2});
        }
    }
    return out;
}

TEST_F(ShippedSkeletons, EverySkillChainHasOneEventPerBeatOfItsRow) {
    auto players = skillPlayers();
    for (const auto& rec : DB_skillShowEffect::module().document()->skillShowEffect) {
        SCOPED_TRACE("skill " + rec.skillId);
        auto& who = players[rec.skillId];
        EXPECT_FALSE(who.empty()) << "no fighter plays it";
        auto chain = tool::split(rec.attackAction, "|");
        ASSERT_FALSE(chain.empty());
        for (auto [lookId, transformed] : who) {
            SCOPED_TRACE("look " + std::to_string(lookId) + (transformed ? " transformed" : ""));
            auto r = fighter(DB_career_resouse::getDataById(lookId), transformed);
            ASSERT_TRUE(r) << "no skeleton";
            r->fightData.skillID = std::stoll(rec.skillId);
            Played p = play(*r, g_Role_Action_SkillAtk, chain.back());
            EXPECT_TRUE(p.completed);
            EXPECT_EQ(p.events, int(rec.effectList.size()));
            r->curRoleArmature->removeFromParent();
        }
    }
}

TEST_F(ShippedSkeletons, EveryPlainAttackHasOneEventPerBeatAndEverySkeletonItsReactions) {
    std::set<std::string> named;
    for (auto& look : DB_career_resouse::module().rows()) {
        for (bool transformed : {false, true}) {
            SCOPED_TRACE((*look)[DB_career_resouse::col::id].toText() + (transformed ? " transformed" : ""));
            auto r = fighter(look, transformed);
            ASSERT_TRUE(r) << "no skeleton";
            for (const char* name : {g_Role_Action_AtkIdle, g_Role_Action_Run, g_Role_Action_Death, g_Role_Action_Jump})
                EXPECT_TRUE(r->curRoleArmature->hasAnimation(name)) << name;

            std::string id =
                (*look)[transformed ? DB_career_resouse::col::transAttackId : DB_career_resouse::col::attackId]
                    .toText();
            named.insert(id);
            auto row = DB_attackShowEffect::getDataById(id);
            ASSERT_TRUE(row) << "attack " << id;
            Played attack = play(*r, g_Role_Action_Atk, g_Role_Action_Atk);
            int beats = row->needEffect ? int(row->effectList.size()) : int(row->attackCount);
            EXPECT_EQ(attack.events, beats) << "attack " << id;
            EXPECT_EQ(attack.hits, beats) << "attack " << id;

            for (const char* reaction : {g_Role_Action_BeAtk, g_Role_Action_BeAtk_Fly, g_Role_Action_BeAtk_Down,
                                         g_Role_Action_BeAtkFlyAndDown}) {
                EXPECT_EQ(play(*r, reaction, reaction).events, 1) << reaction;
            }
            Played struggle = play(*r, g_Role_Action_Struggle, g_Role_Action_Struggle);
            EXPECT_EQ(struggle.events, 2);
            r->curRoleArmature->removeFromParent();
        }
    }
    for (const auto& rec : DB_attackShowEffect::module().document()->attackShowEffect)
        EXPECT_TRUE(named.count(rec.attackId)) << "no fighter plays attack " << rec.attackId;
}

}  // namespace

namespace {

// Every effect a presentation row names, and the fixed ones of the battle (the dust, the death
// icon's, the transformation), builds and plays for a time, so no effect waits for a node that
// cannot be made.
TEST_F(ShippedSkeletons, EveryEffectTheRowsNameBuildsAndPlays) {
    std::set<int> ids{1000, 1004, 1006, 1008, 1012, 1015};
    for (const auto& rec : DB_skillShowEffect::module().document()->skillShowEffect)
        for (const auto& e : rec.effectList)
            if (e.aniId > 0) ids.insert(int(e.aniId));
    for (const auto& rec : DB_attackShowEffect::module().document()->attackShowEffect)
        for (const auto& e : rec.effectList)
            if (e.aniId > 0) ids.insert(int(e.aniId));
    for (int id : ids) {
        EXPECT_TRUE(animgr::getAnimationById(id)) << id;
        auto animation = animgr::getCurAni();
        ASSERT_TRUE(animation) << id;
        EXPECT_GT(animation->getDuration(), 0) << id;
    }
}

}  // namespace
