// guideMgr: the tutorial guide and the function unlocks.
//
// The tutorial: the current step is a row of DB_guide; a step's resume point is recorded on the game
// server (request 240001) when it is shown; `doLayerGuide` routes a step to the screen that shows it,
// and the screens' own `doGuide` places the guide overlay (layer 4000) over their guided widget.
// The overlay swallows every touch at the guide priority and acts only on a touch that begins inside
// the tap rectangle.
//
// Function unlocks: `checkIsUnlock` gates menu entries by the account level; the unlocked list holds
// the functions reached since the character was entered; a newly reached function that the unlock
// table marks for announcement is announced by the unlock pop-up (4003).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/data/ConfigTableRow.h"
#include "game/define/funcIds.h"
#include "host/Geometry.h"
#include "host/Node.h"

namespace guideMgr {

using GuideCallback = std::function<void()>;

// Loads DB_unlock (DB_guide, DB_story and DB_drama load with the module).
void init();
// Throws the state away for the account switch; init runs after it.
void reload();

// --- Tutorial ---

int getCurGuideId();
void setCurGuideId(int step);
void modifyCurGuideId(int delta);
void doGuideIdJump(int step);
// The DB_guide row of the step, or null.
tables::RowPtr getGuideInfoById(int step);
void doLayerGuide(int step);
void doTopMenuGuide();
// A cell of a guide row as an int; a damaged cell (not a number, or out of the int range) reads as 0.
int rowInt(const tables::RowPtr& row, const tables::Column& column);
std::string rowText(const tables::RowPtr& row, const tables::Column& column);
// The screen rectangle of a screen's guided widget for the step's row: with the 960 by 640 design offset
// when the row's widget_reset_pos is 1.
host::Rect widgetRect(const host::Node* widget, const tables::RowPtr& row);

// --- A step that cannot be shown ---

// The step after this one in its chain: its guide_jump when it has one, else the next id when that has a
// row; 0 at the chain's end.
int nextStepInChain(int step);
// A step whose screen or widget is not there never holds the player: the overlay goes, and with moveOn,
// when it is the current step, the chain moves on past the steps of that screen to the next one, which is
// recorded and routed to its screen (the tutorial ends for the moment when the chain ends there). Without
// moveOn the step stays current and waits for its screen. Logged once per step.
void letGo(int step, const std::string& why, bool moveOn = true);

// --- The guide overlay (ui/Guide/GuideMaskLayer) ---

// A new overlay for the step; the caller adds it with smgr::addGuideLayer.
host::LayerPtr createMaskLayer(int step, const host::Rect& rect, GuideCallback callback);
void resetMaskLayer(int step, const host::Rect& rect, GuideCallback callback);
// What a screen's doGuide does with its target: moves the standing step overlay to the step
// (resetMaskLayer), or makes one (createMaskLayer) and adds it to the scene in place of a bare overlay.
void showMaskLayer(int step, const host::Rect& rect, GuideCallback callback);
host::LayerPtr createNormalMaskLayer(const host::Rect& rect, GuideCallback callback, bool showFinger);
void doRecordCurGuideId(const tables::RowPtr& row);
void requestUpdateGuideId(std::function<void(const std::string&)> callback, int guideId);
bool processUpdateGuideId(const std::string& reply);
void updateGuideIdToServer(int step);
void smartResetGuideId();
void setIsNewRole(bool flag);
bool getIsNewRole();

// The overlay's current tap rectangle and finger point (its centre), and the step it was placed for.
host::Rect getTapRect();
host::Vec2 getFingerPoint();
int getShownStep();
// Forgets the tap rectangle, callback, finger point and shown speaker (the manager's reload).
void resetOverlay();
// The last for_record value counted as sent (diagnostics and tests).
int getLastRecordId();

// --- Function unlocks ---

bool checkIsUnlock(int funcId, bool silent = false);
void IniteUnlockedIdList();
void checkUnlock(bool recordOnly = false);
void doUnlock(int funcId);
const std::vector<int>& getUnlockedIdList();

}  // namespace guideMgr
