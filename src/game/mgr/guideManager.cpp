// Placeholder bodies; the tutorial and the unlocks are being written.
#include "game/mgr/guideManager.h"

namespace guideMgr {
namespace {
struct State {
    int cur = 0;
    bool newRole = false;
    std::vector<int> unlocked;
};
State g;
}  // namespace

void init() {}
void reload() { g = State{}; }
int getCurGuideId() { return g.cur; }
void setCurGuideId(int step) { g.cur = step; }
void modifyCurGuideId(int delta) { g.cur += delta; }
void doGuideIdJump(int) {}
tables::RowPtr getGuideInfoById(int) { return nullptr; }
void doLayerGuide(int) {}
void doTopMenuGuide() {}
host::LayerPtr createMaskLayer(int, const host::Rect&, GuideCallback) { return host::Layer::create(); }
void resetMaskLayer(int, const host::Rect&, GuideCallback) {}
host::LayerPtr createNormalMaskLayer(const host::Rect&, GuideCallback, bool) { return host::Layer::create(); }
void doRecordCurGuideId(const tables::RowPtr&) {}
void requestUpdateGuideId(std::function<void(const std::string&)>, int) {}
bool processUpdateGuideId(const std::string&) { return true; }
void updateGuideIdToServer(int) {}
void smartResetGuideId() {}
void setIsNewRole(bool flag) { g.newRole = flag; }
bool getIsNewRole() { return g.newRole; }
bool checkIsUnlock(int, bool) { return true; }
void IniteUnlockedIdList() {}
void checkUnlock(bool) {}
void doUnlock(int) {}
const std::vector<int>& getUnlockedIdList() { return g.unlocked; }

}  // namespace guideMgr
