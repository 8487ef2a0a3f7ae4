// The scene manager's state, shared by its files (layers and back stack, scene roads, result codes).
// Nothing outside smgr includes it.
#pragma once

#include <memory>
#include <vector>

#include "game/mgr/sceneManager.h"
#include "host/Node.h"

namespace smgr::detail {

struct State {
    std::shared_ptr<host::Scene> scene;
    int nextSceneType = 0;
    std::vector<StackEntry> uiList;
    int nFormerFightValue = 0;
    int nCurFightValue = 0;
    // The scene on which the opening battle was started: it starts once per opening story.
    std::weak_ptr<host::Scene> dramaFightScene;
    // The reconnect dialog kind of the codes that stopped the request queue (104, 107, 110); 0 while
    // it runs. A new scene shows that dialog again.
    int stoppedKind = 0;
};

State& state();

// Removes every child of the current scene with the tag, not only the first.
void removeAllWithTag(int tag);

}  // namespace smgr::detail
