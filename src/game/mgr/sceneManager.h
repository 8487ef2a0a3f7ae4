// The scene manager: the one place that puts screens on the display.
//
// Every screen, pop-up, overlay and battle layer is a child of the current scene with tag and z-order
// equal to its layer id, so a larger id draws above a smaller one and any part of the client finds a
// layer by its id. Stacked full screens (1000 to 1099) are kept on a back stack, with the arguments
// they were built with, which drives the top bar's back and close buttons. The manager also builds and
// switches the scenes, runs the account switch and turns the game server's result codes into what the
// player sees. By concern: layers and back stack (sceneManager.cpp), scene roads (sceneRoads.cpp),
// result codes (resultCodes.cpp).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/define/layerIds.h"
#include "game/define/sceneTypes.h"
#include "game/define/screenId.h"
#include "game/mgr/eventManager.h"
#include "host/Node.h"

namespace smgr {

// One entry of the back stack: a stacked screen's id and the arguments it was built with, so that the
// back button rebuilds it as it was.
struct StackEntry {
    int layerId;
    EventArgs args;
};

void init();

// --- Screen layers and the back stack ---

// Builds and shows the screen registered for the id with the caller's arguments: one instance per id;
// stacked ids show the top bar's buttons before the build and go on the back stack after it.
//
// openScreen is the road for an id known when the code compiles: the arguments must be those the id
// declares, each converting to its declared type without narrowing, or the call does not build.
// OpenUILayer is the road for ids that come from tables: it checks the arguments at run time, logs
// those that do not fit the screen's constructor and opens nothing.
template <class... A, class... G>
requires OpensWith<ScreenId<A...>, G...>
void openScreen(ScreenId<A...> id, G&&... given);
void OpenUILayer(int layerId, const EventArgs& args = {});
// A typed id goes through openScreen.
template <class... A>
void OpenUILayer(ScreenId<A...> id, EventArgs args = {}) = delete;
void closeCurUILayer();
void openLastLayer();
void closeAllUILayer();
void clearUIList();
void closeUILayerByLayerId(int layerId);
host::NodePtr getUILayerByLayerId(int layerId);
bool checkLayerExist(int layerId);
void removeLayerByTag(int layerId);
void setTopMenuVisible(bool visible);
void refrashRoleData();
void OpenLevelUpLayer();
// The back stack, bottom first (diagnostics and tests).
const std::vector<StackEntry>& getUIList();
int getFormerFightValue();
int getCurFightValue();

// --- Overlays ---

void OpenPopBar(const std::string& text);
void removeWaitingLayer();

// --- Scenes ---

void enterGame();
// The developer entry in place of enterGame: a new first scene holding only the duel simulator.
void enterTestFight();
void setNextSceneId(int sceneType);
int getNextSceneId();  // 0 before the first set
void changeScene();
host::Scene* getCurScene();
std::shared_ptr<host::Scene> getCurScenePtr();
void addLoadingLayer();
void removeLoadingLayer();
void enterMainScene();
void enterDramaScene();
void initDramaFight();
void removeFightLayer();
void switchCount();
// True while the account switch removes the layers of the account that leaves.
bool isSwitchingAccount();
void TxLoginSuccess(bool success);
void addGuideLayer(const host::NodePtr& overlay);
void removeGuideLayer();
bool checkGuiderLayerExist();
void playWaveTxt(const host::NodePtr& node);

// --- Keys ---

// Return, Escape and a Tab outside the fields, answered by the screen on top of the current scene
// (keyRoads.cpp); true when used. Installed in the director's key dispatcher by init and enterGame.
bool onKeyPressed(const host::KeyEvent& event);
void installKeyRoad();

// --- Server result codes ---

// A reply's non-zero result code: its toast, or the reconnect road (103), or a stopped queue with the
// reconnect dialog (104, 107, 110), or the family clean-up (500).
void processErrorMsg(int code);
// The toast text of a code; empty for the codes with a road of their own (103, 104, 107, 110).
std::string errorText(int code);

// Forgets the scene and every state (tests).
void reset();

namespace detail {
template <class... A, class... G, std::size_t... I>
EventArgs packScreenArgs(std::index_sequence<I...>, G&&... given) {
    using Types = std::tuple<screenid::value_t<A>...>;
    EventArgs args;
    args.reserve(sizeof...(G));
    // Braces refuse a narrowing conversion (an int64 id into an int, an int into a bool).
    (args.emplace_back(std::tuple_element_t<I, Types>{std::forward<G>(given)}), ...);
    return args;
}
}  // namespace detail

template <class... A, class... G>
requires OpensWith<ScreenId<A...>, G...>
void openScreen(ScreenId<A...> id, G&&... given) {
    OpenUILayer(static_cast<int>(id),
                detail::packScreenArgs<A...>(std::index_sequence_for<G...>{}, std::forward<G>(given)...));
}

}  // namespace smgr
