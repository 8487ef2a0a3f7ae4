// A battle drawn in a window already opened, for the battle's desktop tests and benchmarks alike: the
// battle's managers made afresh with the presenter of the fighters' states and the battle screens, the
// battlefield's sheets and the given ones loaded, the main scene entered with nothing on it (the logo's
// road would replace it). One frame is one tick of the game (delayed events, fighter messages, the
// battle) on a hand-driven clock and one frame drawn.
#pragma once

#ifdef CLIENT_HAVE_SDL
#include <initializer_list>
#include <memory>

#include "game/common/toolNode.h"
#include "game/data/DBModules.h"
#include "game/fight/fightManager.h"
#include "game/fight/roleStatePresenter.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/guideManager.h"
#include "game/mgr/resourceManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/sceneRegistry.h"
#include "game/state/messageDispatcher.h"
#include "host/Clock.h"
#include "host/Director.h"
#include "host/SpriteFrameCache.h"

namespace sdlboot {

struct Battle {
    static constexpr float kDt = 1.0f / 60;

    // The battle's managers afresh under automatic fighting, with the sheets loaded.
    void start(std::initializer_list<const char*> sheets) {
        smgr::reset();
        guideMgr::reload();
        eventmgr::reload();
        msgDispatcher::init();
        fightMgr::init();
        fightMgr::setGlobalAutoFight(true);
        fightMgr::setPresenter(states);
        fightMgr::setScreens(smgr::registry::fightScreens());
        for (const auto& sheet : DB_ResInfo::getResInfoWithId(1)->ResPath) rmgr::loadSpriteFramesWithFile(sheet);
        for (const char* sheet : sheets) host::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        smgr::enterGame();
        smgr::getCurScene()->removeAllChildren();
        tool::load();
    }
    void frame() {
        clock.advance(kDt);
        eventmgr::update(kDt);
        msgDispatcher::updateMsg();
        fightMgr::update(kDt);
        host::Director::getInstance().mainLoop(kDt);
    }
    // The screens gone and the battle's seams and state released.
    void stop() {
        smgr::reset();
        fightMgr::setPresenter(nullptr);
        fightMgr::setScreens(nullptr);
        fightMgr::ReleaseFightInfo();
    }

    host::clock::ManualClock clock;
    std::shared_ptr<RoleStatePresenter> states = std::make_shared<RoleStatePresenter>();
};

}  // namespace sdlboot
#endif  // CLIENT_HAVE_SDL
