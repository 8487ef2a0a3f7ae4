/*
 * Registers the battlefield and the battle's controls with the scene manager, and hands the fight
 * code an object through which it reaches the drama dialogue, the closing talk and the result
 * screens by layer id; each call goes to the scene manager afresh, so no screen pointer is kept
 * here.
 */
#include "game/ui/screens.h"

#include <memory>

#include "game/define/layerIds.h"
#include "game/fight/fightScreens.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/sceneRegistry.h"
#include "game/ui/Fight/UIFightLayer.h"
#include "game/ui/Fight/UIFightMenuLayer.h"

namespace {

// The battle's screens on the scene manager: the dialogues and the result screens at their ids.
class BattleScreens final : public FightScreens {
public:
    DramaScriptScreen* dramaScript() override {
        return dynamic_cast<DramaScriptScreen*>(smgr::getUILayerByLayerId(g_common_ui_drama).get());
    }
    bool showClosingTalk(int storyId) override {
        smgr::openScreen(g_common_ui_dungeonDrama, storyId, false);
        // The answer comes from the layer's presence, so a talk that did not open gives false.
        return smgr::checkLayerExist(g_common_ui_dungeonDrama);
    }
    void showResult(bool won) override { smgr::openScreen(won ? g_fight_resultWin_layer : g_fight_resultLose_layer); }
};

}  // namespace

void registerFightScreens(smgr::registry::Registrar& r) {
    using namespace smgr::registry;
    r.screen<UIFight>(g_fight_bg_layer, "UIFight").placedByItsBuilder();  // background id
    r.screen<UIFightMenu>(g_fight_menu_layer, "UIFightMenu").placedByItsBuilder();
    r.fightScreens(std::make_shared<BattleScreens>());
}
