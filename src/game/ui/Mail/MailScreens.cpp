/*
 * Ties the mail box and the mail reader to their layer ids, the ids that smgr::openScreen is
 * given.
 */
#include "game/ui/screens.h"

#include "game/define/layerIds.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Mail/MailBoxLayer.h"
#include "game/ui/Mail/MailLayer.h"

void registerMailScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<mailBoxLayer>(g_common_ui_mailBox, "mailBoxLayer");
    r.screen<mailLayer>(g_common_ui_mail, "mailLayer");  // mail index
}
