// What is drawn of a fighter: start points and facing, the hit animation's knock-back, runs, the
// floating numbers, the hp bar and the death icon. The fighters' skeleton is a small description of
// the test's own, written where the package folder overrides the shipped one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fight/fixture.h"
#include "game/common/toolNode.h"
#include "game/fight/roleStatePresenter.h"
#include "game/mgr/dungeonManager.h"
#include "game/state/roleStateMachine.h"
#include "host/Director.h"
#include "host/LabelBMFont.h"
#include "host/SpriteFrameCache.h"
#include "host/ui/LoadingBar.h"
#include "support/harness.h"

namespace {

class PresentationTest : public FightTest {
protected:
    testsupport::Harness h;
    std::shared_ptr<RoleStatePresenter> states;

    void SetUp() override {
        FightTest::SetUp();
        h.runScene();
        for (const char* form : {"role101/role101", "role101t/role101t"}) {
            auto path = h.writableDir() + "qmCache/Ani/Role/" + form + ".json";
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::ofstream(path) << R"({"animations": {"daiji": {"duration": 1}, "paobu": {"duration": 0.5},
                "aida": {"duration": 0.4, "events": [{"name": "Event_BeHit", "time": 0.1}]},
                "siwang": {"duration": 0.5}, "gongji": {"duration": 0.8}}})";
        }
        states = std::make_shared<RoleStatePresenter>();
        fightMgr::setPresenter(states);
        host::Director::getInstance().getScheduler().setTimeScale(1);
    }
    void TearDown() override {
        fightMgr::ReleaseFightInfo();
        states.reset();
        FightTest::TearDown();
    }
    // A battle of the given kind with fighters on 1, 2 (left) and 7, 8 (right), drawn, and with place
    // standing on the stage at home, ready to attack.
    void build(int kind, bool place = true) {
        auto f = fighter(1, 1000, 10, 10);
        auto setup = duel({f, f}, {f, f});
        setup.fightKind = kind;
        ASSERT_TRUE(fightMgr::InitFightInfo(setup));
        if (place) states->waveStarted();
    }
    static RolePtr at(int pos) { return fightMgr::GetFightRoleByRolePos(pos); }
    // The floating numbers and badges on a skeleton (children at z-order 5).
    static std::vector<host::Node*> numbers(const Role& r) {
        std::vector<host::Node*> out;
        for (auto& c : r.curRoleArmature->getChildren())
            if (c->getLocalZOrder() == 5) out.push_back(c.get());
        return out;
    }
};

TEST_F(PresentationTest, StartPointsOfTheOpeningBattleAndOfEveryOther) {
    build(g_Dungeon_Type_Drama, false);
    EXPECT_EQ(at(1)->curRoleArmature->getPosition(), at(1)->fightData.enterPos);
    EXPECT_EQ(at(2)->curRoleArmature->getPosition(), at(2)->fightData.beginPos);
    EXPECT_EQ(at(7)->curRoleArmature->getPosition(), at(7)->fightData.enterPos);
    EXPECT_EQ(at(8)->curRoleArmature->getPosition(), at(8)->fightData.beginPos);
    fightMgr::ReleaseFightInfo();
    build(5, false);
    for (int pos : {1, 2}) EXPECT_EQ(at(pos)->curRoleArmature->getPosition(), at(pos)->fightData.enterPos);
    for (int pos : {7, 8}) EXPECT_EQ(at(pos)->curRoleArmature->getPosition(), at(pos)->fightData.beginPos);
    // Facing: the left side mirrored toward the enemy, the right side as drawn; the normal form idles.
    EXPECT_EQ(at(1)->getCurRoleAniAction()->getScaleX(), -1);
    EXPECT_EQ(at(7)->getCurRoleAniAction()->getScaleX(), 1);
    EXPECT_EQ(at(7)->curRoleArmature->getCurrentAnimationName(), "daiji");
    // The bar and its three decorations and the floor sprite ride on the skeleton.
    for (int tag : {1, 2, 3, 4}) EXPECT_NE(at(7)->curRoleArmature->getChildByTag(tag), nullptr) << tag;
    EXPECT_FLOAT_EQ(at(7)->hpBar->getPercent(), 100);
}

TEST_F(PresentationTest, FloatingNumbersShowTheirKindForTwoThirdsOfASecond) {
    build(5);
    auto right = at(7), left = at(1);
    right->hpHurtEffect({7, -1234, g_Blood_Crit});
    auto shown = numbers(*right);
    ASSERT_EQ(shown.size(), 2u);
    auto* label = dynamic_cast<host::LabelBMFont*>(shown[0]) ? shown[0] : shown[1];
    auto* badge = label == shown[0] ? shown[1] : shown[0];
    EXPECT_EQ(static_cast<host::LabelBMFont*>(label)->getString(), "1234");
    EXPECT_EQ(static_cast<host::LabelBMFont*>(label)->getFntFile(), "fonts/OrangeNum.fnt");
    // Where a number stands from the fighter's feet, in the field's units.
    auto fromFeet = [](Role& r, host::Node* n) {
        return r.curRoleArmature->getNodeToParentTransform().apply(n->getPosition()) - r.curRoleArmature->getPosition();
    };
    EXPECT_LE(fromFeet(*right, badge).x, fromFeet(*right, label).x);  // the badge left of the number
    EXPECT_EQ(fromFeet(*right, label).y, 160);
    EXPECT_EQ(label->getOpacity(), 64);

    struct Case {
        int type;
        std::int64_t change;
        const char* text;
        const char* font;
    } cases[] = {{g_Blood_Up, 500, "500", "fonts/GreenNum.fnt"}, {g_Blood_Down, 0, "0", "fonts/YellowNum.fnt"}};
    for (auto c : cases) {
        SCOPED_TRACE(c.text);
        left->hpHurtEffect({1, c.change, c.type});
        auto n = numbers(*left);
        ASSERT_FALSE(n.empty());
        auto* l = dynamic_cast<host::LabelBMFont*>(n.back());
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->getString(), c.text);
        EXPECT_EQ(l->getFntFile(), c.font);
        EXPECT_EQ(fromFeet(*left, l), host::Vec2(0, 160)) << "over the feet of a mirrored fighter";
    }
    left->hpHurtEffect({1, -5, 4});  // no such kind: nothing
    EXPECT_EQ(numbers(*left).size(), 2u);
    h.stepSeconds(0.6f);
    EXPECT_EQ(numbers(*right).size(), 2u);
    h.stepSeconds(0.1f);
    EXPECT_TRUE(numbers(*right).empty());
    EXPECT_TRUE(numbers(*left).empty());
}

TEST_F(PresentationTest, TheHitRecoilEndsAtHomeAndTheWayBackShowsTheBack) {
    build(5);
    auto r = at(1);
    r->curRoleArmature->setPosition(r->fightData.beginPos);
    r->setActionType(g_Role_Action_BeAtk, false);
    h.step(4);  // mid-recoil: pushed away from the enemy (leftward on the left side)
    EXPECT_LT(r->curRoleArmature->getPositionX(), r->fightData.beginPos.x);
    h.stepSeconds(0.2f);
    EXPECT_EQ(r->curRoleArmature->getPosition(), r->fightData.beginPos);

    r->getCurRoleAniAction();
    r->setCurSequenceType(g_Sequence_Attack_Back);
    r->setActionType(g_Role_Action_Run, true);
    EXPECT_EQ(r->curRoleArmature->getScaleX(), 1);  // its back to the enemy
    r->setActionType(g_Role_Action_AtkIdle, true);
    EXPECT_EQ(r->curRoleArmature->getScaleX(), -1);  // facing it again
}

TEST_F(PresentationTest, RunsStepTheMoveSpeedAFrameAndArriveWithinOneStep) {
    build(5);
    auto r = at(7);
    double speed = (*r->resouseData)[DB_career_resouse::col::move_speed].toNumber().value_or(0);
    ASSERT_GT(speed, 0);
    r->setCurSequenceType(g_Sequence_Attack_Run);
    host::Vec2 from = r->fightData.beginPos;
    r->curRoleArmature->setPosition(from);
    r->fightData.targetPos = {from.x - float(speed) * 2.5f, from.y};
    EXPECT_FALSE(r->checkMoveIsEnd(100));  // the elapsed time is not read
    EXPECT_NEAR(r->curRoleArmature->getPositionX(), from.x - speed, 1e-3);
    EXPECT_FALSE(r->checkMoveIsEnd(0));
    EXPECT_TRUE(r->checkMoveIsEnd(0));
    EXPECT_EQ(r->curRoleArmature->getPosition(), r->fightData.targetPos);
    // Home is the destination of the way back; within one step it arrives on the first call.
    r->setCurSequenceType(g_Sequence_Attack_Back);
    r->curRoleArmature->setPosition(from.x + float(speed) / 2, from.y);
    EXPECT_TRUE(r->checkMoveIsEnd(0));
    EXPECT_EQ(r->curRoleArmature->getPosition(), from);
}

// Where an attack run ends for each stand-point kind, from either side: the two sides mirror each
// other about the centre line; the first target's place counts for kinds 1 and 5 only, and without a
// target those keep the point they had.
TEST_F(PresentationTest, TheAttackersTargetPointForEachStandPointKind) {
    tool::load();  // the visible size the helpers take after the screen fitting
    build(5);
    const float w = tool::visibleSize().width, h = tool::visibleSize().height;
    ASSERT_GT(w, 0);
    const host::Vec2 kept{-1, -1};
    const host::Vec2 eight = at(8)->fightData.beginPos, one = at(1)->fightData.beginPos;
    struct Case {
        const char* name;
        int attacker, target, kind;  // target 0: no target
        host::Vec2 point;
        bool setsSkillPoint;
    } cases[] = {
        {"in front of the target, left", 1, 8, g_Attack_Pos_Normal, {eight.x - 30, eight.y}, false},
        {"in front of the target, right", 8, 1, g_Attack_Pos_Normal, {one.x + 30, one.y}, false},
        {"mid-field of the own half, left", 1, 8, g_Attack_Pos_MidAttacter, {w / 2 - 324, h / 2 - 105}, true},
        {"mid-field of the own half, right", 8, 1, g_Attack_Pos_MidAttacter, {w / 2 + 324, h / 2 - 105}, true},
        {"its own place, left", 1, 8, g_Attack_Pos_SelfPos, one, false},
        {"its own place, right", 8, 1, g_Attack_Pos_SelfPos, eight, false},
        {"before the enemy's front, left", 1, 8, g_Attack_Pos_FrontBeAttacker, {w / 2 + 48, h / 2 - 60}, false},
        {"before the enemy's front, right", 8, 1, g_Attack_Pos_FrontBeAttacker, {w / 2 - 48, h / 2 - 60}, false},
        {"centre line at the target's height, left", 1, 8, g_Attack_Pos_MidFrontBeAttacker, {w / 2, eight.y}, false},
        {"centre line at the target's height, right", 8, 1, g_Attack_Pos_MidFrontBeAttacker, {w / 2, one.y}, false},
        {"into the enemy's half, left", 1, 8, g_Attack_Pos_SecAttacker, {w / 2 + 115, h / 2 + 5}, false},
        {"into the enemy's half, right", 8, 1, g_Attack_Pos_SecAttacker, {w / 2 - 115, h / 2 + 5}, false},
        {"no target: kind 1 keeps its point", 1, 0, g_Attack_Pos_Normal, kept, false},
        {"no target: kind 5 keeps its point", 8, 0, g_Attack_Pos_MidFrontBeAttacker, kept, false},
        {"no target: kind 4 needs none", 8, 0, g_Attack_Pos_FrontBeAttacker, {w / 2 - 48, h / 2 - 60}, false},
        {"an unknown kind keeps its point", 1, 8, 7, kept, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = at(c.attacker);
        a->resetFightState();
        if (c.target) a->addEnemyId(at(c.target)->getID());
        a->fightData.targetPos = a->fightData.skillPos = kept;
        a->countTargetPos(c.kind, 30, 99);  // the y offset is not used
        EXPECT_EQ(a->fightData.targetPos, c.point);
        EXPECT_EQ(a->fightData.skillPos, c.setsSkillPoint ? c.point : kept);
    }
}

TEST_F(PresentationTest, TheBarFollowsTheHitPointsAndAFallenFighterStaysHidden) {
    build(5);
    auto r = at(7);
    r->modifyHp({7, -250, g_Blood_Down});
    EXPECT_FLOAT_EQ(r->hpBar->getPercent(), 75);
    r->modifyHp({7, -5000, g_Blood_Down});
    EXPECT_FALSE(r->hpBar->isVisible());
    for (int tag : {1, 3, 4}) EXPECT_FALSE(r->curRoleArmature->getChildByTag(tag)->isVisible()) << tag;
    // The floor sprite stays.
    bool floor = false;
    for (auto& c : r->curRoleArmature->getChildren()) floor |= c->getLocalZOrder() == -100 && c->isVisible();
    EXPECT_TRUE(floor);
    // Loaded again while fallen (a new wave's reset of a fallen hero): invisible.
    auto hero = at(1);
    hero->setCurRoleState(g_State_Death);
    hero->resetFightInfo(false);
    ASSERT_NE(hero->curRoleArmature, nullptr);
    EXPECT_FALSE(hero->curRoleArmature->isVisible());
    EXPECT_EQ(hero->getCurRoleState(), g_State_beEat);
}

// The bar's fill lies inside its frame, both centred over the figure, and the floor sprite is centred
// on the figure's feet, on either side of the field.
TEST_F(PresentationTest, TheBarSitsInItsFrameOverTheFigureAndTheFloorSpriteUnderItsFeet) {
    for (auto [name, w, h] : {std::tuple{"xuetiao_zhong.png", 100, 10}, std::tuple{"xuetiao_xia.png", 104, 14},
                              std::tuple{"xuetiao_shang.png", 104, 14}, std::tuple{"zd_yz_small.png", 120, 40}})
        host::SpriteFrameCache::getInstance().addSpriteFrame(
            host::SpriteFrame::create(name, nullptr, host::Rect(0, 0, float(w), float(h))), name);
    build(5);
    auto box = [](const host::Node& n) {
        host::Size cs = n.getContentSize();
        return n.getNodeToWorldTransform().applyToRect(host::Rect(0, 0, cs.width, cs.height));
    };
    for (int pos : {1, 7}) {
        SCOPED_TRACE(pos);
        auto r = at(pos);
        auto& sk = *r->curRoleArmature;
        host::Vec2 feet = sk.getParent()->convertToWorldSpace(sk.getPosition());
        host::Rect back = box(*sk.getChildByTag(1)), frame = box(*sk.getChildByTag(3));
        EXPECT_NEAR(back.getMidX(), feet.x, 0.5f);
        EXPECT_NEAR(frame.getMidX(), feet.x, 0.5f);
        for (float percent : {100.0f, 40.0f}) {
            r->hpBar->setPercent(percent);
            host::Rect fill = box(*r->hpBar->getRenderer());
            EXPECT_NEAR(fill.size.width, percent, 0.5f) << percent;
            EXPECT_GE(fill.getMinX(), back.getMinX()) << percent;
            EXPECT_LE(fill.getMaxX(), back.getMaxX()) << percent;
            EXPECT_GE(fill.getMinY(), back.getMinY()) << percent;
            EXPECT_LE(fill.getMaxY(), back.getMaxY()) << percent;
        }
        host::Node* floor = nullptr;
        for (auto& c : sk.getChildren())
            if (c->getLocalZOrder() == -100) floor = c.get();
        ASSERT_NE(floor, nullptr);
        host::Rect under = box(*floor);
        EXPECT_NEAR(under.getMidX(), feet.x, 0.5f);
        EXPECT_NEAR(under.getMidY(), feet.y, 0.5f);
    }
}

TEST_F(PresentationTest, AMonsterFactionFighterShowsItsDeathIconAndAnInvestigatorKeepsItsBody) {
    // The death icon's frame comes with the battle's sheets; here a frame of its own.
    host::SpriteFrameCache::getInstance().addSpriteFrame(
        host::SpriteFrame::create("zd_hzx.png", nullptr, host::Rect(0, 0, 60, 60)), "zd_hzx.png");
    build(5);
    struct Case {
        int faction;
        bool icon;
    } cases[] = {{1, true}, {2, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.faction);
        auto r = at(c.faction == 1 ? 7 : 8);
        r->fightData.nCareerType = c.faction;
        ASSERT_NE(r->deathAni, nullptr);
        r->getRoleStateMachine()->changeState(g_FSM_Death);
        EXPECT_TRUE(r->getCurFightActionEnd());
        EXPECT_EQ(r->curRoleArmature->getCurrentAnimationName(), "siwang");
        EXPECT_EQ(r->deathAni->isVisible(), c.icon);
        EXPECT_EQ(r->curRoleArmature->isVisible(), !c.icon);
        EXPECT_EQ(r->deathAni->getChildByTag(7) != nullptr, c.icon);
    }
}

}  // namespace
