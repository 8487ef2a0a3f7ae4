// The battlefield: its background pieces, the police car's siren and the flicker of background 120,
// the slots' drawing order and its changes, the scene shake, the entrance, run off and change of
// wave, the opening battle's scripted moves, touches, and leaving it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "fight/field_fixture.h"
#include "game/fight/fightScreens.h"
#include "game/mgr/audioManager.h"
#include "host/ParticleSystem.h"
#include "host/SkeletonAnimation.h"
#include "host/SkeletonPose.h"
#include "host/TextureCache.h"
#include "support/harness.h"

namespace {

using V = std::vector<int>;

// The sub-layer of every fighter node (skeletons and death icons by tag).
std::vector<int> skeletonOrders(const UIFight& f, bool left) {
    std::vector<int> out;
    for (auto& [pos, sk] : left ? f.leftArmatures() : f.rightArmatures()) out.push_back(sk->getLocalZOrder());
    return out;
}

TEST_F(FieldTest, EverySlotHasItsDrawingOrderAndTheOrderOperationsMoveOnlySkeletons) {
    build(twelveHeroes());
    struct Case {
        int pos, skeleton, death;
    } slots[] = {{1, 32, 12}, {2, 34, 14}, {3, 35, 15}, {4, 30, 10},  {5, 31, 11},  {6, 33, 13},
                 {7, 42, 22}, {8, 44, 24}, {9, 45, 25}, {10, 40, 20}, {11, 41, 21}, {12, 43, 23}};
    for (auto c : slots) {
        SCOPED_TRACE(c.pos);
        auto r = at(c.pos);
        ASSERT_TRUE(r && r->curRoleArmature && r->deathAni);
        EXPECT_EQ(r->curRoleArmature->getParent(), field->roleLayer());
        EXPECT_EQ(r->curRoleArmature->getLocalZOrder(), c.skeleton);
        EXPECT_EQ(r->curRoleArmature->getTag(), c.skeleton);
        EXPECT_EQ(r->deathAni->getLocalZOrder(), c.death);
        EXPECT_EQ(r->deathAni->getTag(), c.death);
    }
    ASSERT_NE(field->blackScreen(), nullptr);
    EXPECT_EQ(field->blackScreen()->getLocalZOrder(), 47);
    EXPECT_EQ(field->blackScreen()->getOpacity(), 0);

    // The left attacks: every left skeleton over every right one; the right attacks: the defaults.
    eventmgr::dispatchEvent(g_Event_SetFightRoleZorder, 0, true);
    EXPECT_EQ(skeletonOrders(*field, true), (V{42, 44, 45, 40, 41, 43}));
    EXPECT_EQ(skeletonOrders(*field, false), (V{32, 34, 35, 30, 31, 33}));
    eventmgr::dispatchEvent(g_Event_SetFightRoleZorder, 0, false);
    EXPECT_EQ(skeletonOrders(*field, true), (V{32, 34, 35, 30, 31, 33}));
    EXPECT_EQ(skeletonOrders(*field, false), (V{42, 44, 45, 40, 41, 43}));
    for (auto c : slots) EXPECT_EQ(at(c.pos)->deathAni->getLocalZOrder(), c.death) << c.pos;

    // A transformed fighter's skill on three targets: the targets over the black screen in their
    // order, the attacker over them; the skill's end clears the darkening and the order.
    auto attacker = at(2);
    for (int pos : {9, 7, 12}) attacker->addEnemyId(at(pos)->getID());
    field->blackScreen()->setOpacity(220);
    eventmgr::dispatchEvent(g_Event_SkillAtk_ResetZorder, 0, attacker);
    EXPECT_EQ(at(9)->curRoleArmature->getLocalZOrder(), 48);
    EXPECT_EQ(at(7)->curRoleArmature->getLocalZOrder(), 49);
    EXPECT_EQ(at(12)->curRoleArmature->getLocalZOrder(), 50);
    EXPECT_EQ(attacker->curRoleArmature->getLocalZOrder(), 51);
    eventmgr::dispatchEvent(g_Event_Reset_BlackScreen, 0);
    EXPECT_EQ(field->blackScreen()->getOpacity(), 0);
    EXPECT_EQ(skeletonOrders(*field, false), (V{42, 44, 45, 40, 41, 43}));
    EXPECT_EQ(attacker->curRoleArmature->getLocalZOrder(), 34);
}

// Twelve fighters in their slots can be told apart: each shows most of its figure past the fighters
// drawn over it, and its name over its bar lies clear of every figure and name drawn over it; in the
// normal form and in the transformed form.
TEST_F(FieldTest, EveryFighterInItsSlotShowsItsFigureAndItsName) {
    build(twelveHeroes());
    struct Look {
        host::Rect figure, name;
        int z;
    };
    // Cells of 2 units covered by the rectangles.
    auto cells = [](const host::Rect& r, const std::vector<host::Rect>& over) {
        int all = 0, covered = 0;
        for (float x = r.getMinX() + 1; x < r.getMaxX(); x += 2)
            for (float y = r.getMinY() + 1; y < r.getMaxY(); y += 2) {
                ++all;
                covered += std::any_of(over.begin(), over.end(), [&](const host::Rect& o) {
                    return o.containsPoint({x, y});
                });
            }
        return std::pair{all, covered};
    };
    for (bool transformed : {false, true}) {
        SCOPED_TRACE(transformed ? "transformed" : "normal");
        std::map<int, Look> looks;
        for (int pos = 1; pos <= 12; ++pos) {
            auto r = at(pos);
            if (transformed) r->loadRoleRes(true);
            ASSERT_TRUE(r->curRoleArmature) << pos;
            host::Size size = r->curRoleArmature->getContentSize();
            host::Vec2 feet = r->fightData.beginPos;
            host::Rect figure(feet.x - size.width / 2, feet.y, size.width, size.height);
            auto caption = host::TextureCache::getInstance().addImage(host::captionOf(*r->curRoleArmature));
            ASSERT_TRUE(caption) << pos;
            host::Size cs = caption->getContentSize();
            constexpr float kStrip = 18;
            host::Rect name(figure.getMidX() - cs.width / 2, figure.getMidY() + cs.height / 2 - kStrip, cs.width,
                            kStrip);
            looks[pos] = {figure, name, UIFight::roleZorder(pos)};
        }
        for (auto& [pos, look] : looks) {
            SCOPED_TRACE(pos);
            std::vector<host::Rect> figuresOver, namesAndFiguresOver;
            for (auto& [other, o] : looks)
                if (o.z > look.z) {
                    figuresOver.push_back(o.figure);
                    namesAndFiguresOver.push_back(o.figure);
                    namesAndFiguresOver.push_back(o.name);
                }
            auto [all, covered] = cells(look.figure, figuresOver);
            EXPECT_LT(covered * 10, all * 3) << "more than 30% of the figure is covered: " << covered << " of " << all;
            EXPECT_EQ(cells(look.name, namesAndFiguresOver).second, 0) << "the name is covered";
            EXPECT_LE(look.name.getMaxY(), tool::visibleSize().height - 40) << "under the wave bar";
            EXPECT_GE(look.figure.getMinX(), 0);
            EXPECT_LE(look.figure.getMaxX(), tool::visibleSize().width);
        }
    }
}

TEST_F(FieldTest, TheStreetIsBuiltFromItsRowWithMusicAndItsPiecesInPlace) {
    build(twelveHeroes(), 120);
    auto* bg = field->mainBackground();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getParent(), field->bgLayer());
    EXPECT_EQ(amgr::curMusic(), std::optional<std::string>("Audio/battle001.mp3"));
    host::Size size = bg->getContentSize();
    // Pieces stand at their offset from the background's centre.
    struct Piece {
        int tag;
        float x, y;
        int z;
    } pieces[] = {{1, -400, -200, 20}, {12, 380, -200, 22}, {5, -600, -150, 18}, {7, -120, -240, 21}};
    for (auto p : pieces) {
        SCOPED_TRACE(p.tag);
        auto n = bg->getChildByTag(p.tag);
        ASSERT_TRUE(n);
        EXPECT_EQ(n->getPosition(), host::Vec2(p.x + size.width / 2, p.y + size.height / 2));
        EXPECT_EQ(n->getLocalZOrder(), p.z);
    }
    auto car = std::dynamic_pointer_cast<host::SkeletonAnimation>(bg->getChildByTag(5));
    auto lid = std::dynamic_pointer_cast<host::SkeletonAnimation>(bg->getChildByTag(7));
    ASSERT_TRUE(car && lid);
    EXPECT_EQ(car->getCurrentAnimationName(), "normal");
    EXPECT_EQ(lid->getCurrentAnimationName(), "") << "a piece that moves with the shakes stands still";

    // The three flicker strips light one after another on a cycle of 0.9 s, all shown when made.
    std::vector<host::Node*> strips;
    for (int tag : {10000, 10001, 10002}) strips.push_back(bg->getChildByTag(tag).get());
    for (auto* s : strips) ASSERT_NE(s, nullptr);
    for (auto* s : strips) EXPECT_TRUE(s->isVisible());
    auto lit = [&] {
        V on;
        for (auto* s : strips) on.push_back(s->isVisible() ? 1 : 0);
        return on;
    };
    // Each stays lit until its first hide.
    for (const V& expected : {V{1, 1, 1}, V{0, 1, 1}, V{0, 0, 1}, V{1, 0, 0}, V{0, 1, 0}, V{0, 0, 1}}) {
        seconds(expected == V{1, 1, 1} ? 0.15f : 0.3f);
        EXPECT_EQ(lit(), expected) << now;
    }
}

TEST_F(FieldTest, EveryPictureOfEveryBackgroundStandsWhollyOnItsBackground) {
    for (int background = 120; background <= 125; ++background) {
        SCOPED_TRACE(background);
        build(twelveHeroes(), background);
        auto* bg = field->mainBackground();
        ASSERT_NE(bg, nullptr);
        host::Size size = bg->getContentSize();
        std::function<void(host::Node&)> check = [&](host::Node& n) {
            for (auto& child : n.getChildren()) {
                if (std::string(child->kind()) == "Sprite") {
                    host::Size cs = child->getContentSize();
                    host::Vec2 low = bg->convertToNodeSpace(child->convertToWorldSpace({0, 0}));
                    host::Vec2 high = bg->convertToNodeSpace(child->convertToWorldSpace({cs.width, cs.height}));
                    EXPECT_GE(std::min(low.x, high.x), -1) << child->getTag();
                    EXPECT_GE(std::min(low.y, high.y), -1) << child->getTag();
                    EXPECT_LE(std::max(low.x, high.x), size.width + 1) << child->getTag();
                    EXPECT_LE(std::max(low.y, high.y), size.height + 1) << child->getTag();
                }
                check(*child);
            }
        };
        check(*bg);
        field->removeFromParent();
        fightMgr::ReleaseFightInfo();
    }
}

TEST_F(FieldTest, ThePoliceCarCrossesThirteenSecondsInThenEveryThirtyFiveHalfThatUnderTheFastTimeScale) {
    build(twelveHeroes(), 120);
    auto car = field->mainBackground()->getChildByTag(5);
    ASSERT_TRUE(car);
    // Seconds until the car is put back at the right edge (a pass starts).
    auto nextPass = [&] {
        float waited = 0, last = car->getPositionX();
        for (; waited < 60; waited += kDt) {
            frame();
            if (car->getPositionX() > last + 100) break;
            last = car->getPositionX();
        }
        return waited + kDt;
    };
    EXPECT_NEAR(nextPass(), 13, 0.05f);
    EXPECT_GT(car->getPositionX(), 2000 - 4000 / 4.5f * kDt * 1.5f);
    seconds(2.25f);
    EXPECT_NEAR(car->getPositionX(), 0, 20);
    seconds(2.3f);
    EXPECT_EQ(car->getPositionX(), -2000);
    EXPECT_NEAR(nextPass(), 35 - 4.55f, 0.05f);
    // Under automatic fighting the scheduler's clock, and so the siren's, runs twice as fast.
    host::Director::getInstance().getScheduler().setTimeScale(2);
    EXPECT_NEAR(nextPass(), 35.0f / 2, 0.05f);

    // Another background has neither siren nor strips.
    field->removeFromParent();
    fightMgr::ReleaseFightInfo();
    build(twelveHeroes(), 121);
    EXPECT_EQ(field->sirenInterval(), 0);
    EXPECT_EQ(field->mainBackground()->getChildByTag(10000), nullptr);
    seconds(1);
    EXPECT_EQ(field->sirenElapsed(), 0);
}

TEST_F(FieldTest, EveryKindOfPieceIsBuiltAndAMissingOneIsLeftOut) {
    struct Case {
        int background;
        const char* check;
    } cases[] = {{121, "particles beside the background"},
                 {122, "bone animation inside it"},
                 {123, "the mist fading in and out"},
                 {124, "a looping skeleton"}};
    for (auto c : cases) {
        SCOPED_TRACE(c.check);
        build(twelveHeroes(), c.background);
        ASSERT_NE(field->mainBackground(), nullptr);
        auto* bg = field->mainBackground();
        host::Size size = bg->getContentSize();
        if (c.background == 121) {
            // The rain's description is not shipped: the fog stands, the rain is left out.
            EXPECT_NE(bg->getChildByTag(1), nullptr);
            for (auto& n : field->bgLayer()->getChildren())
                EXPECT_EQ(dynamic_cast<host::ParticleSystem*>(n.get()), nullptr);
        } else if (c.background == 122) {
            host::Node* train = nullptr;
            for (auto& n : bg->getChildren())
                if (std::string(n->kind()) == "Armature") train = n.get();
            ASSERT_NE(train, nullptr);
            EXPECT_EQ(train->getPosition(), host::Vec2(0, -50));  // a plain position inside the background
            EXPECT_EQ(train->getLocalZOrder(), 10);
        } else if (c.background == 123) {
            auto mist = bg->getChildByTag(1);
            ASSERT_TRUE(mist);
            // The lamp stands on the street beside the mist and stays while the mist fades.
            auto lamp = bg->getChildByTag(2);
            ASSERT_TRUE(lamp);
            EXPECT_EQ(lamp->getPosition(), host::Vec2(-470 + size.width / 2, -40 + size.height / 2));
            seconds(0.25f);
            EXPECT_LT(mist->getOpacity(), 200);
            EXPECT_EQ(lamp->getDisplayedOpacity(), 1.0f);
            seconds(0.5f);
            EXPECT_GT(mist->getOpacity(), 100);
        } else {
            auto fire = std::dynamic_pointer_cast<host::SkeletonAnimation>(bg->getChildByTag(2));
            ASSERT_TRUE(fire);
            EXPECT_EQ(fire->getCurrentAnimationName(), "normal");
            EXPECT_TRUE(fire->getCurrent(0)->loop);
        }
        field->removeFromParent();
        fightMgr::ReleaseFightInfo();
    }
    // A background id without a row: a bare field that still holds its fighters.
    build(twelveHeroes(), 999);
    EXPECT_EQ(field->mainBackground(), nullptr);
    EXPECT_EQ(field->leftArmatures().size(), 6u);
}

TEST_F(FieldTest, TheSceneShakesOneShakeAtATimeAndItsEndSetsTheShakePiecesGoing) {
    build(twelveHeroes(), 120);
    auto* scene = smgr::getCurScene();
    auto lid = std::dynamic_pointer_cast<host::SkeletonAnimation>(field->mainBackground()->getChildByTag(7));
    ASSERT_TRUE(lid);
    struct Case {
        const char* name;
        EventArgs args;
        host::Vec2 firstMove;  // direction of the first leg; zero: nothing moves
    } cases[] = {
        {"no kind: slanting", {}, {-1, 1}},
        {"vertical", packArgs(g_Shake_Vertical), {0, -1}},
        {"horizontal", packArgs(g_Shake_Horizontal), {-1, 0}},
        {"unknown kind", packArgs(5), {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lid->clearTracks();
        eventmgr::dispatchEventArgs(g_Event_FightSceneShake, 0, c.args);
        frame();
        host::Vec2 p = scene->getPosition();
        EXPECT_EQ(p.x > 0, c.firstMove.x > 0);
        EXPECT_EQ(p.x < 0, c.firstMove.x < 0);
        EXPECT_EQ(p.y > 0, c.firstMove.y > 0);
        EXPECT_EQ(p.y < 0, c.firstMove.y < 0);
        seconds(0.5f);
        EXPECT_EQ(scene->getPosition(), host::Vec2(0, 0));
        EXPECT_EQ(lid->getCurrentAnimationName(), c.firstMove == host::Vec2(0, 0) ? "" : "play");
    }
    // A second shake stops the first at once: only the second's end starts the pieces.
    lid->clearTracks();
    eventmgr::dispatchEvent(g_Event_FightSceneShake, 0, g_Shake_Vertical);
    frame();
    eventmgr::dispatchEvent(g_Event_FightSceneShake, 0, g_Shake_Horizontal);
    EXPECT_EQ(scene->getPosition(), host::Vec2(0, 0));
    frame();
    EXPECT_EQ(scene->getPositionY(), 0);
    EXPECT_EQ(lid->getCurrentAnimationName(), "");
    seconds(0.4f);
    EXPECT_EQ(lid->getCurrentAnimationName(), "play");
}

// The entrance of the first wave ends with the start banner, a later one with the start of the
// fighting 0.5 s after the last arrival; the run off and the change of enemies come in between.
TEST_F(FieldTest, ThreeWavesEnterRunOffAndChangeEnemiesInTheirOrder) {
    ControlsStandIn controls;
    build(storyStage(701));
    watch({g_Event_Play_Fight_Start_Ani, g_Event_Start_Fight, g_Event_Board_Enter_Ani, g_Event_Remove_Enter_Ani,
           g_Event_Run_To_Next_Fight});
    for (int pos = 1; pos <= 6; ++pos) EXPECT_EQ(at(pos)->curRoleArmature->getPosition(), at(pos)->fightData.enterPos);
    eventmgr::dispatchEvent(g_Event_FightRole_Enter, 0);
    EXPECT_EQ(at(1)->curRoleArmature->getCurrentAnimationName(), "paobu");
    seconds(1.45f);
    EXPECT_EQ(count(g_Event_Play_Fight_Start_Ani), 0);
    seconds(0.1f);
    ASSERT_EQ(count(g_Event_Play_Fight_Start_Ani), 1);
    for (int pos = 1; pos <= 6; ++pos) {
        EXPECT_EQ(at(pos)->curRoleArmature->getPosition(), at(pos)->fightData.beginPos) << pos;
        EXPECT_EQ(at(pos)->curRoleArmature->getCurrentAnimationName(), "daiji") << pos;
    }
    auto black = field->blackScreen();
    // The first wave is won: the survivors run forward 300, the enemies are replaced, the next
    // entrance starts the fighting without a banner.
    ASSERT_TRUE(
        until([&] { return count(g_Event_Board_Enter_Ani) == 1 || fightMgr::getSequenceState() == g_Fight_Seq_Over; }));
    ASSERT_EQ(count(g_Event_Board_Enter_Ani), 1) << "the first wave was lost";
    float runOffStart = first(g_Event_Run_To_Next_Fight)->at, runOffEnd = first(g_Event_Board_Enter_Ani)->at;
    EXPECT_NEAR(runOffEnd - runOffStart, 1.0f, 0.05f);
    EXPECT_EQ(fightMgr::GetCurFightWaveIndex(), 2);
    EXPECT_EQ(count(g_Event_Remove_Enter_Ani), 1);
    EXPECT_EQ(field->blackScreen(), black) << "the black screen stays across waves";
    for (int pos = 7; pos <= 12; ++pos) {
        auto n = field->roleLayer()->getChildByTag(UIFight::roleZorder(pos));
        EXPECT_EQ(n != nullptr, at(pos) != nullptr) << pos;
        if (n) {
            EXPECT_EQ(n, at(pos)->curRoleArmature) << "the new wave's, not the old one's";
        }
    }
    ASSERT_TRUE(
        until([&] { return count(g_Event_Start_Fight) == 2 || fightMgr::getSequenceState() == g_Fight_Seq_Over; }));
    EXPECT_EQ(count(g_Event_Play_Fight_Start_Ani), 1);
    EXPECT_NEAR(raised.back().at - runOffEnd, 1.5f + 0.5f, 0.1f);
    ASSERT_TRUE(until([&] { return fightMgr::getSequenceState() == g_Fight_Seq_Over; }, 600));
    EXPECT_EQ(states->watchdogFaults(), 0);
}

// A fallen hero is hidden through the run off and the next entrance but moves and counts with the
// others; a hero without a drawing is not waited for.
TEST_F(FieldTest, TheGroupMovesCountTheFightersThatAreDrawn) {
    watch({g_Event_Play_Fight_Start_Ani, g_Event_Board_Enter_Ani});
    auto setup = storyStage(701);
    dungeonMgr::setDungeonType(setup.fightKind);
    ASSERT_TRUE(fightMgr::InitFightInfo(setup));
    at(3)->removeRoleRes();  // its skeleton could not be made
    placeField(120);
    EXPECT_EQ(field->leftArmatures().count(3), 0u);
    eventmgr::dispatchEvent(g_Event_FightRole_Enter, 0);
    seconds(1.6f);
    EXPECT_EQ(count(g_Event_Play_Fight_Start_Ani), 1);

    at(5)->setCurRoleState(g_State_Death);
    eventmgr::dispatchEvent(g_Event_Run_To_Next_Fight, 0);
    frame();
    EXPECT_FALSE(at(5)->curRoleArmature->isVisible());
    seconds(1.05f);
    EXPECT_EQ(count(g_Event_Board_Enter_Ani), 1);
    EXPECT_EQ(at(5)->curRoleArmature->getPosition(),
              host::Vec2(at(5)->fightData.beginPos.x + 300, at(5)->fightData.beginPos.y));
}

class DramaStandIn : public host::Layer, public DramaScriptScreen {
public:
    void resetTalkView(const tables::RowPtr&) override {}
    void judgeNextDrama(int) override {}
    void jumpToNextDrama(int index) override { jumps.push_back(index); }
    std::vector<int> jumps;
};

TEST_F(FieldTest, TheOpeningBattlesScriptedMovesGoOnAtTheFourthArrival) {
    watch({g_Event_Start_Fight});
    fightMgr::Release();  // the fighting does not start: only the moves play
    dungeonMgr::setDungeonType(g_Dungeon_Type_Drama);
    fightMgr::initDramInfo();
    placeField(123);
    auto drama = std::make_shared<DramaStandIn>();
    smgr::getCurScene()->addChild(drama, g_common_ui_drama, g_common_ui_drama);
    fightMgr::SetDramaIndex(3);

    // Its entrance moves nobody and starts the fighting 0.5 s later.
    host::Vec2 stood = at(1)->curRoleArmature->getPosition();
    eventmgr::dispatchEvent(g_Event_FightRole_Enter, 0);
    seconds(0.45f);
    EXPECT_EQ(count(g_Event_Start_Fight), 0);
    seconds(0.1f);
    EXPECT_EQ(count(g_Event_Start_Fight), 1);
    EXPECT_EQ(at(1)->curRoleArmature->getPosition(), stood);

    // The right side runs in: five fighters, the script goes on once, at the fourth arrival.
    std::vector<int> running;
    eventmgr::dispatchEvent(g_Event_Drama_Right_Role_Enter, 0);
    for (int pos = 7; pos <= 12; ++pos)
        if (auto r = at(pos); r && r->curRoleArmature->getCurrentAnimationName() == "paobu") running.push_back(pos);
    EXPECT_EQ(running, (V{7, 8, 9, 11, 12}));
    seconds(1.05f);
    EXPECT_EQ(drama->jumps, (V{3}));
    for (int pos : running) EXPECT_EQ(at(pos)->curRoleArmature->getPosition(), at(pos)->fightData.beginPos);

    // Position 2 turns and leaves off the left edge, then hides.
    eventmgr::dispatchEvent(g_Event_Drama_Role_Varet_Exit, 0);
    EXPECT_EQ(at(2)->curRoleArmature->getScaleX(), 1);
    seconds(1.05f);
    EXPECT_EQ(at(2)->curRoleArmature->getPosition(), at(2)->fightData.enterPos);
    EXPECT_FALSE(at(2)->curRoleArmature->isVisible());
    EXPECT_EQ(drama->jumps, (V{3, 3}));

    // The left side other than position 2 runs in.
    running.clear();
    eventmgr::dispatchEvent(g_Event_Drama_Left_Role_Enter, 0);
    for (int pos = 1; pos <= 6; ++pos)
        if (auto r = at(pos); r && r->curRoleArmature->getCurrentAnimationName() == "paobu") running.push_back(pos);
    EXPECT_EQ(running, (V{1, 3, 4, 5}));
    seconds(1.05f);
    EXPECT_EQ(drama->jumps, (V{3, 3, 3}));
    EXPECT_EQ(at(1)->curRoleArmature->getCurrentAnimationName(), "daiji");

    // Without the dialogue the moves end quietly.
    drama->removeFromParent();
    eventmgr::dispatchEvent(g_Event_Drama_Right_Role_Enter, 0);
    seconds(1.05f);
    EXPECT_EQ(drama->jumps.size(), 3u);
}

TEST_F(FieldTest, ATouchAnywhereOnTheFieldIsConsumedAndLeavingReleasesTheBattle) {
    build(twelveHeroes());
    auto under = std::make_shared<testsupport::TouchProbe>(10);
    smgr::getCurScene()->addChild(under, 100);
    frame();
    h.tapAt({5, 5});
    h.tapAt({568, 320});
    EXPECT_EQ(under->began, 0);

    field->removeFromParent();
    EXPECT_FALSE(fightMgr::isBattleHeld());
    for (int id :
         {g_Event_SetFightRoleZorder, g_Event_FightSceneShake, g_Event_FightRole_Enter, g_Event_Next_Fight_Session,
          g_Event_Transform_BlackScreen, g_Event_RoomIn_Camera, g_Event_Drama_Left_Role_Enter})
        EXPECT_EQ(eventmgr::listenerCount(id), 0u) << id;
    h.tapAt({568, 320});
    EXPECT_EQ(under->began, 1);
}

}  // namespace
