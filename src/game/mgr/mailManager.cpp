// Stand-in: the list-loaded flag; the rest comes with the social features.
#include "game/mgr/mailManager.h"

namespace mailMgr {
namespace {
struct State {
    bool loaded = false;
};
State g;
}  // namespace

void reload() { g = State{}; }
void setHasSendMailRequest(bool loaded) { g.loaded = loaded; }
bool getHasSendMailRequest() { return g.loaded; }

}  // namespace mailMgr
