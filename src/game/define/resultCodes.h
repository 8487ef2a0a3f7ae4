// Result codes of the game server that the client acts on by themselves.
#pragma once

namespace netmgr {

// The creation's refusal when the account already has its character on that server.
inline constexpr int g_Result_Has_Character = 120;

}  // namespace netmgr
