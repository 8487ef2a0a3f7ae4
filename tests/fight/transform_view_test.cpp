// The staging of a transformation on the battlefield: the five hand-offs in order, the darkening at
// each stage, the camera's timings by row, the streaks, the change of skeleton, a transformation
// without a fallen enemy, missing effect animations, and a stage that cannot be staged.
#include <filesystem>
#include <fstream>

#include "fight/field_fixture.h"

namespace {

using V = std::vector<int>;

class TransformViewTest : public FieldTest {
protected:
    std::unique_ptr<ControlsStandIn> controls;

    void SetUp() override {
        FieldTest::SetUp();
        controls = std::make_unique<ControlsStandIn>();
    }

    // A transformer of the monster faction at pos against a fallen investigator at 7 and a tough one
    // at 8; the field's entrance has brought the heroes in.
    void buildWithTransformer(int pos) {
        std::vector<std::optional<FighterDesc>> left(6);
        left[std::size_t(pos - 1)] = fighter(1, 1000000, 10, 50, kTransformerSkills);
        build(duel(left, {fighter(2, 1, 0, 1), fighter(2, 1000000, 0, 1)}));
        for (int p : {pos, 7, 8}) at(p)->curRoleArmature->setPosition(at(p)->fightData.beginPos);
    }
    // The fallen enemy (unless none falls, as in the opening battle's scripted transformations), and
    // the transformation chosen by hand: the wave's first record is the transformation.
    void transform(int pos, bool enemyFallen = true) {
        if (enemyFallen) at(7)->setCurRoleState(g_State_Death);
        fightMgr::ActiveRoleTransformState(at(pos));
        fightMgr::startWave();
    }
    // The frame animation of that table id can no longer be made: its description names no frames.
    void breakAnimation(int aniId) {
        auto dir = std::filesystem::path(h.writableDir()) / "qmCache" / "Ani" / "effect";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / ("effect" + std::to_string(aniId) + "_config.plist")) << "{}";
    }
    // The transformation from the cut-in to the transformed fighter's first attack, each step once
    // and nothing left waiting for the presentation's watchdog.
    void expectTransformedAndGoingOn(int pos) {
        ASSERT_TRUE(until([&] { return count(g_Event_Reset_BlackScreen) >= 1; }, 15));
        EXPECT_EQ(count(g_Event_PlayTransform_Ani), 1);
        EXPECT_EQ(count(g_Event_Add_Transform_Avater_UI), 1);
        EXPECT_TRUE(at(pos)->transformedForm);
        EXPECT_EQ(field->leftArmatures().at(pos), at(pos)->curRoleArmature);
        for (int tag : {UIFight::kBackdropTag, UIFight::kLightBandTag, UIFight::kFlashTag, UIFight::kBurstTag, 53})
            EXPECT_EQ(node(tag), nullptr) << tag;
        EXPECT_EQ(field->blackScreen()->getOpacity(), 0);
        EXPECT_EQ(states->watchdogFaults(), 0);
    }
};

TEST_F(TransformViewTest, FiveHandOffsInOrderWithTheirDarkeningAndTheTransformedFirstAttack) {
    buildWithTransformer(1);
    controls.reset();  // heard after the record, so the order recorded is the order raised
    watch({g_Event_Transform_BlackScreen, g_Event_PlayTransform_Ani, g_Event_RoomIn_Camera, g_Event_Change_Role_Ani,
           g_Event_FightSceneShake, g_Event_Add_Transform_Avater_UI, g_Event_Reset_After_Transform_UI,
           g_Event_SkillAtk_ResetZorder, g_Event_Reset_BlackScreen});
    controls = std::make_unique<ControlsStandIn>();
    auto r = at(1), eaten = at(7);
    ASSERT_TRUE(eaten->deathAni);
    auto* black = field->blackScreen();
    transform(1);
    ASSERT_EQ(count(g_Event_Transform_BlackScreen), 1);
    EXPECT_EQ(black->getOpacity(), 230);
    EXPECT_EQ(r->curRoleArmature->getLocalZOrder(), 57);
    EXPECT_EQ(eaten->curRoleArmature->getLocalZOrder(), 57);

    // 1. The absorption plays where the fallen enemy stands; the enemy disappears only when the light
    // ball has reached the transformer, and the cut-in is asked for 1/30 s later.
    ASSERT_TRUE(until([&] { return !eaten->curRoleArmature->isVisible(); }, 5));
    EXPECT_EQ(black->getOpacity(), 0);
    EXPECT_FALSE(eaten->deathAni->isVisible());
    EXPECT_EQ(count(g_Event_PlayTransform_Ani), 0);
    float arrived = now;
    ASSERT_TRUE(until([&] { return count(g_Event_PlayTransform_Ani) == 1; }, 1));
    EXPECT_NEAR(now - arrived, 1.0f / 30, 1.5f * kDt);
    EXPECT_EQ(eventArg<int>(first(g_Event_PlayTransform_Ani)->args, 0), 1) << "the cut-in gets the position";
    EXPECT_TRUE(r->getCurFightActionEnd());

    // 2. Camera in: full darkness at 1.5 times, then the band, the backdrop, the fighter at the centre
    // and the streaks.
    EXPECT_EQ(black->getOpacity(), 255);
    EXPECT_FLOAT_EQ(black->getScale(), 1.5f);
    EXPECT_NE(node(UIFight::kFlashTag), nullptr);
    ASSERT_TRUE(until([&] { return node(53) != nullptr; }, 3));
    EXPECT_EQ(r->curRoleArmature->getPosition(),
              host::Vec2(tool::visibleSize().width / 2, tool::visibleSize().height / 2));
    EXPECT_EQ(r->getRoleStateMachine()->getCurStateName(), g_FSM_Struggle);
    for (int tag : {53, 54, 55}) EXPECT_NE(node(tag), nullptr) << tag;

    // 3. The struggle's event: the burst over the fighter, the new skeleton 0.2 s later, the shake
    // once the burst has ended, without the burst.
    ASSERT_TRUE(until([&] { return count(g_Event_Change_Role_Ani) == 1; }, 3));
    EXPECT_NE(node(UIFight::kBurstTag), nullptr);
    auto oldSkeleton = r->curRoleArmature;
    seconds(0.25f);
    EXPECT_TRUE(r->transformedForm);
    EXPECT_NE(r->curRoleArmature, oldSkeleton);
    EXPECT_EQ(r->curRoleArmature->getParent(), field->roleLayer());
    EXPECT_EQ(r->curRoleArmature->getTag(), 32);
    EXPECT_EQ(r->curRoleArmature->getLocalZOrder(), 57);
    EXPECT_EQ(field->leftArmatures().at(1), r->curRoleArmature);
    EXPECT_EQ(count(g_Event_FightSceneShake), 0) << "the burst lasts longer than the swap";
    ASSERT_TRUE(until([&] { return count(g_Event_FightSceneShake) == 1; }, 4));
    EXPECT_EQ(node(UIFight::kBurstTag), nullptr);
    EXPECT_EQ(eventArg<int>(first(g_Event_FightSceneShake)->args, 0), g_Shake_Horizontal);
    EXPECT_EQ(count(g_Event_Add_Transform_Avater_UI), 0);

    // 4. The shake's end: the transformed portrait (by entity id) and the camera out; 5. the fighter
    // back home, the field at 220 until the transformed fighter's first attack has ended.
    ASSERT_TRUE(until([&] { return count(g_Event_Reset_After_Transform_UI) >= 1; }, 2));
    EXPECT_EQ(eventArg<int>(first(g_Event_Add_Transform_Avater_UI)->args, 0), r->getID());
    EXPECT_EQ(r->curRoleArmature->getPosition(), r->fightData.beginPos);
    EXPECT_EQ(node(UIFight::kBackdropTag), nullptr);
    for (int tag : {53, 54, 55}) EXPECT_EQ(node(tag), nullptr) << tag;
    EXPECT_EQ(black->getOpacity(), 220);
    ASSERT_TRUE(until([&] { return count(g_Event_Reset_BlackScreen) >= 1; }, 10));
    EXPECT_EQ(black->getOpacity(), 0);

    V order;
    for (int id : raisedIds())
        if (order.empty() || order.back() != id) order.push_back(id);
    ASSERT_GE(order.size(), 10u);
    EXPECT_EQ(V(order.begin(), order.begin() + 9),
              (V{g_Event_Transform_BlackScreen, g_Event_PlayTransform_Ani, g_Event_RoomIn_Camera,
                 g_Event_Change_Role_Ani, g_Event_FightSceneShake, g_Event_Add_Transform_Avater_UI,
                 g_Event_RoomIn_Camera, g_Event_Reset_After_Transform_UI, g_Event_SkillAtk_ResetZorder}));
    EXPECT_EQ(order.back(), g_Event_Reset_BlackScreen);
    EXPECT_EQ(states->watchdogFaults(), 0);
}

// The camera's moves take two frames of 1/24 s in the front row and three in the back row; the
// backdrop's fade one frame more; the way back as long as the moves.
TEST_F(TransformViewTest, TheCameraTakesTwoFramesInTheFrontRowAndThreeInTheBack) {
    struct Case {
        int pos;
        float moves;
    } cases[] = {{1, 2.0f / 24}, {4, 3.0f / 24}};
    for (auto c : cases) {
        SCOPED_TRACE(c.pos);
        raised.clear();
        buildWithTransformer(c.pos);
        watch({g_Event_PlayTransform_Ani, g_Event_Reset_After_Transform_UI, g_Event_Add_Transform_Avater_UI});
        transform(c.pos);
        ASSERT_TRUE(until([&] { return node(UIFight::kLightBandTag) != nullptr; }, 5));
        float start = now;
        ASSERT_TRUE(until([&] { return node(UIFight::kLightBandTag) == nullptr; }, 1));
        EXPECT_NEAR(now - start, c.moves, 2 * kDt);
        ASSERT_NE(node(UIFight::kBackdropTag), nullptr);
        ASSERT_TRUE(until([&] { return node(UIFight::kBackdropTag)->getOpacity() == 255; }, 1));
        EXPECT_NEAR(now - start, c.moves + 1.0f / 24, 2 * kDt);
        ASSERT_TRUE(until([&] { return count(g_Event_Add_Transform_Avater_UI) == 1; }, 6));
        float out = now;
        ASSERT_TRUE(until([&] { return count(g_Event_Reset_After_Transform_UI) >= 1; }, 1));
        EXPECT_NEAR(now - out, c.moves, 2 * kDt);
        field->removeFromParent();
        field.reset();
        eventmgr::unregisterEvent(g_Event_PlayTransform_Ani, this);
        eventmgr::unregisterEvent(g_Event_Reset_After_Transform_UI, this);
        eventmgr::unregisterEvent(g_Event_Add_Transform_Avater_UI, this);
    }
}

TEST_F(TransformViewTest, StreaksRunRightAndComeBackAtTheirRestartPoints) {
    buildWithTransformer(1);
    transform(1);
    ASSERT_TRUE(until([&] { return node(53) != nullptr; }, 5));
    host::Vec2 c{tool::visibleSize().width / 2, tool::visibleSize().height / 2};
    // Where each first appears (at most a frame's run to the right of it).
    struct Start {
        int tag;
        host::Vec2 at;
    } starts[] = {{53, {c.x - 300, c.y + 40}}, {54, {c.x - 500, c.y}}, {55, {c.x - 100, c.y - 40}}};
    for (auto st : starts) {
        EXPECT_EQ(node(st.tag)->getPositionY(), st.at.y) << st.tag;
        EXPECT_GE(node(st.tag)->getPositionX(), st.at.x) << st.tag;
        EXPECT_LE(node(st.tag)->getPositionX(), st.at.x + 4800 * kDt + 0.5f) << st.tag;
    }
    float x = node(53)->getPositionX();
    frame();
    EXPECT_NEAR(node(53)->getPositionX() - x, 4800 * kDt, 0.5f);
    // Each comes back lower than where it first stood.
    struct Lane {
        int tag;
        float restartY;
    } lanes[] = {{53, c.y - 100}, {54, c.y - 60}, {55, c.y - 20}};
    seconds(0.5f);
    for (auto l : lanes) EXPECT_EQ(node(l.tag)->getPositionY(), l.restartY) << l.tag;
    // A second camera in while they run adds no second set.
    eventmgr::dispatchEvent(g_Event_RoomIn_Camera, 0, true, 1);
    seconds(1);
    int streaks = 0;
    for (auto& n : field->roleLayer()->getChildren()) streaks += n->getTag() == 53;
    EXPECT_EQ(streaks, 1);
}

// The opening battle's scripted transformations have no fallen enemy to absorb: the transformer
// transforms all the same, without the absorption.
TEST_F(TransformViewTest, WithoutAFallenEnemyTheTransformerTransformsWithoutTheAbsorption) {
    buildWithTransformer(2);
    watch({g_Event_PlayTransform_Ani, g_Event_Add_Transform_Avater_UI, g_Event_Reset_After_Transform_UI,
           g_Event_Reset_BlackScreen});
    Log::setLevel(Log::INFO);
    transform(2, false);
    EXPECT_TRUE(logged("showBlackScreenFunc ...can not find role"));
    EXPECT_EQ(fightMgr::getCurAttackInfo()->attackType, g_Fight_AttackType_Transform);
    EXPECT_TRUE(fightMgr::getCurAttackInfo()->beAttackRolePosList.empty());
    ASSERT_TRUE(until([&] { return count(g_Event_PlayTransform_Ani) == 1; }, 0.2f)) << "the cut-in follows at once";
    EXPECT_FALSE(at(2)->getCurFightActionEnd()) << "no body holds the record: the transformer does until it is back";
    // Through the whole close-up, old form and new, the transformer stands above the black screen.
    int framesHidden = 0;
    ASSERT_TRUE(until(
        [&] {
            if (field->blackScreen()->getOpacity() > 0 &&
                at(2)->curRoleArmature->getLocalZOrder() <= field->blackScreen()->getLocalZOrder())
                ++framesHidden;
            return count(g_Event_Reset_After_Transform_UI) >= 1;
        },
        15));
    EXPECT_EQ(framesHidden, 0);
    expectTransformedAndGoingOn(2);
}

// An effect animation that cannot be made shows nothing and its step goes on.
TEST_F(TransformViewTest, AMissingEffectAnimationHoldsNoStepUp) {
    struct Case {
        const char* name;
        std::vector<int> missing;
    } cases[] = {
        {"absorption", {1016}}, {"camera flash", {1014}}, {"burst", {1001}}, {"all three", {1016, 1014, 1001}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        raised.clear();
        for (int id : c.missing) breakAnimation(id);
        buildWithTransformer(1);
        watch({g_Event_PlayTransform_Ani, g_Event_Add_Transform_Avater_UI, g_Event_Reset_BlackScreen});
        transform(1);
        expectTransformedAndGoingOn(1);
        field->removeFromParent();
        field.reset();
        for (int id : {g_Event_PlayTransform_Ani, g_Event_Add_Transform_Avater_UI, g_Event_Reset_BlackScreen})
            eventmgr::unregisterEvent(id, this);
        std::filesystem::remove_all(std::filesystem::path(h.writableDir()) / "qmCache");
    }
}

TEST_F(TransformViewTest, AStageWithoutItsFighterShowsNothingFurther) {
    buildWithTransformer(1);
    watch({g_Event_PlayTransform_Ani});
    Log::setLevel(Log::INFO);
    // No transformer at the position: logged, the field darkened, nothing more.
    std::size_t nodes = field->roleLayer()->getChildrenCount();
    eventmgr::dispatchEvent(g_Event_Transform_BlackScreen, 0, 5, std::vector<int>{7});
    EXPECT_TRUE(logged("showBlackScreenFunc ...can not find role"));
    EXPECT_EQ(field->blackScreen()->getOpacity(), 230);
    seconds(2);
    EXPECT_EQ(count(g_Event_PlayTransform_Ani), 0);
    EXPECT_EQ(field->roleLayer()->getChildrenCount(), nodes);
    // A camera out without a camera in, and a camera in on an empty position, do nothing.
    eventmgr::dispatchEvent(g_Event_RoomIn_Camera, 0, false);
    eventmgr::dispatchEvent(g_Event_RoomIn_Camera, 0, true, 5);
    EXPECT_EQ(field->blackScreen()->getOpacity(), 230);
    EXPECT_EQ(node(UIFight::kFlashTag), nullptr);
}

}  // namespace
