/*
 * Registers testFightLayer as the screen behind the id g_test_fight_layer, with the
 * placedByItsBuilder setting.
 */
#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/TestFightUI/testFightLayer.h"
#include "game/ui/screens.h"

void registerTestFightScreens(smgr::registry::Registrar& r) {
    r.screen<testFightLayer>(g_test_fight_layer, "testFightLayer").placedByItsBuilder();  // the duel entry's
}
