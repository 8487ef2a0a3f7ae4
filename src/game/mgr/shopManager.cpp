// Stand-in: only what the frame and the main menu call; to come: shops, exchanges and discounts.
#include "game/mgr/shopManager.h"

#include "game/define/GlobalDefine.h"

namespace shopMgr {
namespace {
struct State {
    int shopType = g_ShopType_Normal;
};
State g;
}  // namespace

void init() { g = State{}; }
void reload() { g = State{}; }
void setShopType(int type) { g.shopType = type; }
int getShopType() { return g.shopType; }

}  // namespace shopMgr
