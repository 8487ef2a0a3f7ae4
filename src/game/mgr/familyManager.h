// familyMgr: family guilds, their tables and the cached family.
// Stand-in until the family screens come: the cached family record, the family entrance and the
// family emblem request of the avatar picker.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/common/http.h"
#include "game/common/replyHandlers.h"

// The player's family as the family screens cache it.
struct FamilyInfo {
    std::int64_t nId = 0;
    std::int64_t nLevel = 1;
    std::int64_t nIconId = 0;
    std::string name;
};

namespace familyMgr {

void init();
// Forgets the cached family state (server code 500).
void Release();
// The player's family, or null when the player has none.
FamilyInfo* GetMyFamilyInfo();
void SetMyFamilyInfo(std::optional<FamilyInfo> info);
// The family entrance: the player's family when there is one, otherwise the family list.
void OpenFamilyUI(bool fromHome);
// 310012 through the waiting spinner: the family's new emblem.
void requestResetFamilyIcon(std::int64_t iconId, request::Handler onAccepted, request::Refused onRefused = {});
// Asks for the family (310005, with the spinner) and opens the family shop when the player has one;
// without a family the code table says so ("没有组织").
void OpenFamilyShop();

}  // namespace familyMgr
