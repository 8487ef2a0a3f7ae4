// A battle on the battlefield, headless: the game's managers made afresh, a current scene, a battle
// built from a set-up with the fighters' state machines playing it, the battlefield at 3500, and
// frames of the game's tick (delayed events, fighter messages, the battle, actions and animations)
// on the hand-driven clock. The events raised are recorded with the time they were raised at.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fight/fixture.h"
#include "game/common/toolNode.h"
#include "game/define/layerIds.h"
#include "game/fight/roleStatePresenter.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/resourceManager.h"
#include "game/state/messageDispatcher.h"
#include "game/state/roleStateMachine.h"
#include "game/ui/Fight/UIFightLayer.h"
#include "support/GameHarness.h"

// The battle controls' part in the field's chain of events, for tests of the field alone: the start
// banner lets the first round begin 0.5 s later, the change of wave asks for the next wave at once
// and lets it enter once it is built, and the transformation cut-in hands over to the camera.
class ControlsStandIn {
public:
    ControlsStandIn() {
        on(g_Event_Play_Fight_Start_Ani, [](const EventArgs&) { eventmgr::dispatchEvent(g_Event_Start_Fight, 0.5); });
        on(g_Event_Board_Enter_Ani, [](const EventArgs&) { eventmgr::dispatchEvent(g_Event_Next_Fight_Session, 0); });
        on(g_Event_Remove_Enter_Ani, [](const EventArgs&) { eventmgr::dispatchEvent(g_Event_FightRole_Enter, 0); });
        on(g_Event_PlayTransform_Ani,
           [](const EventArgs& a) { eventmgr::dispatchEvent(g_Event_RoomIn_Camera, 0, true, eventArg<int>(a, 0)); });
    }
    ~ControlsStandIn() {
        for (int id : ids_) eventmgr::unregisterEvent(id, this);
    }
    ControlsStandIn(const ControlsStandIn&) = delete;
    ControlsStandIn& operator=(const ControlsStandIn&) = delete;

private:
    void on(int id, EventListener fn) {
        eventmgr::registerEvent(id, this, std::move(fn));
        ids_.push_back(id);
    }
    std::vector<int> ids_;
};

class FieldTest : public testsupport::GameTest {
protected:
    static constexpr float kDt = 1.0f / 60;

    struct Raised {
        int id;
        float at;
        EventArgs args;
    };

    std::shared_ptr<RoleStatePresenter> states;
    std::shared_ptr<UIFight> field;
    std::vector<Raised> raised;
    float now = 0;

    void SetUp() override {
        GameTest::SetUp();
        withScene();
        // The logo's road to the login scene would replace the scene under the battle.
        smgr::getCurScene()->removeAllChildren();
        tool::load();
        // The sheets a battle finds loaded: the common ones, with the fighters' decorations and icons.
        for (const auto& sheet : DB_ResInfo::getResInfoWithId(1)->ResPath) rmgr::loadSpriteFramesWithFile(sheet);
        states = std::make_shared<RoleStatePresenter>();
        fightMgr::setPresenter(states);
        fightMgr::setGlobalAutoFight(false);
        host::Director::getInstance().getScheduler().setTimeScale(1);
    }
    void TearDown() override {
        if (field) field->removeFromParent();
        field.reset();
        fightMgr::ReleaseFightInfo();
        fightMgr::setPresenter(nullptr);
        states.reset();
        GameTest::TearDown();
    }

    // Records every raise of these events from now on.
    void watch(std::initializer_list<int> ids) {
        for (int id : ids)
            eventmgr::registerEvent(id, this, [this, id](const EventArgs& a) { raised.push_back({id, now, a}); });
    }
    std::vector<int> raisedIds() const {
        std::vector<int> out;
        for (const auto& r : raised) out.push_back(r.id);
        return out;
    }
    const Raised* first(int id) const {
        for (const auto& r : raised)
            if (r.id == id) return &r;
        return nullptr;
    }
    int count(int id) const {
        return int(std::count_if(raised.begin(), raised.end(), [id](const Raised& r) { return r.id == id; }));
    }

    // Builds the battle of the set-up (a fight kind for the modes' lookup) and the battlefield over it.
    void build(const BattleSetup& setup, int background = 120, std::uint64_t seed = 1) {
        dungeonMgr::setDungeonType(setup.fightKind);
        fightMgr::setNextBattleSeed(seed);
        ASSERT_TRUE(fightMgr::InitFightInfo(setup));
        placeField(background);
    }
    void placeField(int background) {
        field = std::make_shared<UIFight>(background);
        smgr::getCurScene()->addChild(field, g_fight_bg_layer, g_fight_bg_layer);
    }

    void frame(float dt = kDt) {
        now += dt;
        clock.advance(dt);
        eventmgr::update(dt);
        msgDispatcher::updateMsg();
        fightMgr::update(dt);
        host::Director::getInstance().mainLoop(dt);
    }
    void seconds(float s) {
        for (float t = 0; t < s - 1e-4f; t += kDt) frame();
    }
    // Frames until the predicate holds or the time runs out; whether it held.
    template <class P>
    bool until(P done, float limit = 120) {
        for (float t = 0; t < limit; t += kDt) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    static RolePtr at(int pos) { return fightMgr::GetFightRoleByRolePos(pos); }
    host::Node* node(int tag) const { return field->roleLayer()->getChildByTag(tag).get(); }
};

// Twelve heroes: careers 101 to 106 on the left, 107 to 112 on the right.
inline BattleSetup twelveHeroes() {
    std::vector<std::optional<FighterDesc>> left, right;
    for (int career : {101, 102, 103, 104, 105, 106}) left.push_back(hero(career, 20 + career % 7));
    for (int career : {107, 108, 109, 110, 111, 112}) right.push_back(hero(career, 20 + career % 5));
    return duel(left, right);
}
