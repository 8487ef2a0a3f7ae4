/*
 * Binds the layer ids of the celebration pop-ups and the marquee to their screen classes and
 * names, so that they can be opened by id.
 */
#include "game/ui/screens.h"

#include "game/base/fellow.h"
#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/PopEffect/AddNewFellowLayer.h"
#include "game/ui/PopEffect/LevelUpPopLayer.h"
#include "game/ui/PopEffect/ScrollText.h"
#include "game/ui/PopEffect/StarUpPopLayer.h"
#include "game/ui/PopEffect/UnlockPopLayer.h"

void registerPopEffectScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    // The notes at the line ends give the opening arguments in the order of the constructor's
    // parameters; the level-up and marquee constructors take none.
    r.screen<levelUpPopLayer>(g_common_ui_levelUp, "levelUpPopLayer");
    r.screen<starUpPopLayer>(g_common_ui_starUp, "starUpPopLayer");              // hero, mode, skill id
    r.screen<unlockLayer>(g_common_ui_unlockFunc, "unlockLayer");                // unlock id
    r.screen<addNewFellowLayer>(g_common_ui_addNewFellow, "addNewFellowLayer");  // career id
    r.screen<scrollTextLayer>(g_common_ui_scrollText, "scrollTextLayer");
}
