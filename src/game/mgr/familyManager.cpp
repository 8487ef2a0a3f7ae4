// Stand-in: only what the frame, the avatar picker and the gain paths (the family shop) call; to
// come: family guilds and their tables.
#include "game/mgr/familyManager.h"

#include "game/define/GlobalDefine.h"
#include "game/define/layerIds.h"
#include "game/define/requestCodes.h"
#include "game/mgr/request.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/shopManager.h"

namespace familyMgr {
namespace {
struct State {
    std::optional<FamilyInfo> mine;
};
State g;
constexpr const request::Pair& kResetIcon = request::pairOf(g_C2G_REQ_RESET_FAMILY_ICON);
constexpr const request::Pair& kFamilyInfo = request::pairOf(g_C2G_REQ_GET_FAMILY_INFO);
}  // namespace

void init() { g = State{}; }
void Release() { g.mine.reset(); }

FamilyInfo* GetMyFamilyInfo() { return g.mine ? &*g.mine : nullptr; }
void SetMyFamilyInfo(std::optional<FamilyInfo> info) { g.mine = std::move(info); }

void OpenFamilyUI(bool /*fromHome*/) {
    if (g.mine)
        smgr::openScreen(g_common_ui_myFamily);
    else
        smgr::openScreen(g_common_ui_familyList);
}

void requestResetFamilyIcon(std::int64_t iconId, request::Handler onAccepted, request::Refused onRefused) {
    request::send(kResetIcon, {{"icon_id", iconId}}, {}, std::move(onAccepted), std::move(onRefused));
}

void OpenFamilyShop() {
    request::send(kFamilyInfo, nlohmann::json::object(), {}, [](const nlohmann::json&) {
        shopMgr::setShopType(g_ShopType_Family);
        smgr::openScreen(g_common_ui_shop);
    });
}

}  // namespace familyMgr
