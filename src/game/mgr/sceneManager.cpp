// smgr: screen layers, the back stack and the overlays' openers. The scene roads are in
// sceneRoads.cpp, the server result codes in resultCodes.cpp.
#include "game/mgr/sceneManager.h"

#include <algorithm>

#include "game/base/player.h"
#include "game/base/playerView.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/attrManager.h"
#include "game/mgr/fateManager.h"
#include "game/mgr/sceneRegistry.h"
#include "game/mgr/sceneState.h"
#include "game/mgr/waveTextManager.h"

namespace smgr {

namespace detail {

State& state() {
    static State s;
    return s;
}

void removeAllWithTag(int tag) {
    auto& scene = state().scene;
    if (!scene) return;
    while (auto child = scene->getChildByTag(tag)) scene->removeChild(child.get());
}

}  // namespace detail

namespace {

// The player model's view: the top bar, the pop-ups and the scene roads of this manager.
class ScenePlayerView final : public PlayerView {
public:
    void roleDataChanged() override { refrashRoleData(); }
    void leveledUp() override { OpenLevelUpLayer(); }
    void notice(const std::string& text) override { OpenPopBar(text); }
    void characterLoaded(bool newCharacter) override {
        if (newCharacter)
            enterDramaScene();
        else
            enterMainScene();
    }
    void rewardsGained(const std::vector<RewardEntry>& rewards) override {
        openScreen(g_common_ui_confirm_item_dialog, rewards, std::function<void()>());
    }
};

}  // namespace

namespace {

using detail::state;

constexpr int kTaskLayerId = g_common_ui_task;

// The summed fight value of the normal formation.
int countFormationFightValue() {
    int sum = 0;
    int count = player::getBattleListCountByType(g_Formation_Type_Normal);
    for (int i = 1; i <= count; ++i) {
        auto hero = player::getNormalFellowByIndex(i);
        if (!hero) continue;
        attrMgr::countFellowAttr(hero);
        attrMgr::CountFightValue(hero);
        sum += attrMgr::getFormerFightValue();
    }
    return sum;
}

// Compares the formation with the visit's baseline and floats the difference; the baseline stays.
void recountFightValue() {
    auto& g = state();
    fateMgr::resetMyBattleListEncourage();
    g.nCurFightValue = countFormationFightValue();
    if (g.nCurFightValue == g.nFormerFightValue) return;
    auto host = waveTextMgr::setFightValue(g.nCurFightValue - g.nFormerFightValue);
    if (host && g.scene) g.scene->addChild(host, g_common_ui_fvWaveTxt, g_common_ui_fvWaveTxt);
}

void endOfVisit() {
    recountFightValue();
    player::CheckFellowCanEvolution();
}

void eraseEntries(int layerId) {
    std::erase_if(state().uiList, [layerId](const StackEntry& e) { return e.layerId == layerId; });
}

// OpenUILayer's body; `push` is false when the back button rebuilds the entry already on top.
void openLayer(int layerId, const EventArgs& args, bool push) {
    auto& g = state();
    if (!g.scene || !registry::accepts(layerId, args)) return;
    if (auto showing = g.scene->getChildByTag(layerId)) {
        if (!registry::replaces(layerId, showing, args)) return;
        g.scene->removeChild(showing.get());
    }
    bool stacked = isStackedLayerId(layerId);
    if (stacked) setTopMenuVisible(true);

    if (!registry::allows(layerId, args)) return;
    host::NodePtr layer = registry::build(layerId, args);
    if (!layer) return;
    // The constructor may have replaced the scene or removed the id (a screen that closes at once).
    if (!g.scene || g.scene->getChildByTag(layerId)) return;

    if (stacked && push) {
        if (g.uiList.empty()) g.nFormerFightValue = countFormationFightValue();
        if (!(layerId == kTaskLayerId && !g.uiList.empty() && g.uiList.back().layerId == kTaskLayerId))
            g.uiList.push_back({layerId, args});
    }
    g.scene->addChild(layer, layerId, layerId);
}

}  // namespace

void init() {
    installKeyRoad();
    player::setView(std::make_shared<ScenePlayerView>());
}

// --- Screen layers and the back stack ---

void OpenUILayer(int layerId, const EventArgs& args) { openLayer(layerId, args, true); }

void closeCurUILayer() {
    auto& g = state();
    if (!g.scene || g.uiList.empty()) return;
    int top = g.uiList.back().layerId;
    auto layer = g.scene->getChildByTag(top);
    if (!layer) return;
    g.scene->removeChild(layer.get());
    eraseEntries(top);
    if (g.uiList.empty()) endOfVisit();
}

void openLastLayer() {
    auto& g = state();
    if (!g.scene) return;
    if (!g.uiList.empty()) {
        int top = g.uiList.back().layerId;
        removeLayerByTag(top);
        // The removed screen's exit handling may have changed the stack already.
        if (!g.uiList.empty() && g.uiList.back().layerId == top) g.uiList.pop_back();
    }
    if (!g.uiList.empty()) {
        StackEntry top = g.uiList.back();
        if (!checkLayerExist(top.layerId)) openLayer(top.layerId, top.args, false);
    } else {
        setTopMenuVisible(false);
        endOfVisit();
    }
}

void closeAllUILayer() {
    auto& g = state();
    // From a copy: a removed screen's exit handling may change the stack.
    const auto entries = g.uiList;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) removeLayerByTag(it->layerId);
    g.uiList.clear();
    setTopMenuVisible(false);
    endOfVisit();
}

void clearUIList() { state().uiList.clear(); }

void closeUILayerByLayerId(int layerId) {
    eraseEntries(layerId);
    removeLayerByTag(layerId);
}

host::NodePtr getUILayerByLayerId(int layerId) {
    auto& scene = state().scene;
    return scene ? scene->getChildByTag(layerId) : nullptr;
}
bool checkLayerExist(int layerId) { return getUILayerByLayerId(layerId) != nullptr; }
void removeLayerByTag(int layerId) {
    if (auto& scene = state().scene) scene->removeChildByTag(layerId);
}

void setTopMenuVisible(bool visible) {
    const auto& bar = registry::topBar();
    if (bar.isLoaded && bar.isLoaded()) bar.setVisible(visible);
}

void refrashRoleData() {
    const auto& bar = registry::topBar();
    if (bar.isLoaded && bar.isLoaded()) bar.refreshRoleData();
}

void OpenLevelUpLayer() {
    if (checkLayerExist(g_common_ui_dungeon_secondray)) return;
    player::setLevelUpStart(false);
    openScreen(g_common_ui_levelUp);
}

const std::vector<StackEntry>& getUIList() { return state().uiList; }
int getFormerFightValue() { return state().nFormerFightValue; }
int getCurFightValue() { return state().nCurFightValue; }

// --- Overlays ---

void OpenPopBar(const std::string& text) {
    if (!state().scene) return;
    EventArgs args{text};
    if (auto showing = getUILayerByLayerId(g_common_ui_popbar)) {
        if (registry::showsAlready(g_common_ui_popbar, showing, args)) return;
        removeLayerByTag(g_common_ui_popbar);
    }
    openLayer(g_common_ui_popbar, args, true);
}

void removeWaitingLayer() { removeLayerByTag(g_common_waiting); }

void reset() { state() = detail::State{}; }

}  // namespace smgr
