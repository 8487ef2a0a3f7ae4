/*
 * Binds the layer id of each battle result to the screen class and the name registered for it.
 */
#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/WinOrLose/LoseUI.h"
#include "game/ui/WinOrLose/WinUI.h"

void registerWinOrLoseScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<winLayer>(g_fight_resultWin_layer, "winLayer");
    r.screen<loseLayer>(g_fight_resultLose_layer, "loseLayer");
}
