// The screen registration functions: each feature folder of ui/ lists its own screens in one of these,
// and the layer registry calls each of them once, explicitly.
#pragma once

namespace smgr::registry {
// A forward declaration is enough for the references below, so including this header doesn't bring
// in the registry's own. A source file that calls methods on the registrar needs the full class.
class Registrar;
}

// A new feature folder needs a declaration here, a definition in its own sources and a call from
// the layer registry. A call without a definition fails at link time, but a forgotten call builds
// without complaint and leaves those screens unregistered.
void registerLoginScreens(smgr::registry::Registrar& r);
void registerBagScreens(smgr::registry::Registrar& r);
void registerFellowScreens(smgr::registry::Registrar& r);
void registerEquipScreens(smgr::registry::Registrar& r);
void registerFriendScreens(smgr::registry::Registrar& r);
void registerDungeonScreens(smgr::registry::Registrar& r);
void registerArenaScreens(smgr::registry::Registrar& r);
void registerDetentionHouseScreens(smgr::registry::Registrar& r);
void registerActivitysScreens(smgr::registry::Registrar& r);
void registerTaskScreens(smgr::registry::Registrar& r);
void registerMailScreens(smgr::registry::Registrar& r);
void registerStarMarkScreens(smgr::registry::Registrar& r);
void registerRankScreens(smgr::registry::Registrar& r);
void registerFamilyScreens(smgr::registry::Registrar& r);
void registerShopScreens(smgr::registry::Registrar& r);
void registerRechargeScreens(smgr::registry::Registrar& r);
void registerGameMainScreens(smgr::registry::Registrar& r);
void registerHomeScreens(smgr::registry::Registrar& r);
void registerFightScreens(smgr::registry::Registrar& r);
void registerTestFightScreens(smgr::registry::Registrar& r);
void registerWinOrLoseScreens(smgr::registry::Registrar& r);
void registerCharacterInfoScreens(smgr::registry::Registrar& r);
void registerChatScreens(smgr::registry::Registrar& r);
void registerDialogScreens(smgr::registry::Registrar& r);
void registerPopEffectScreens(smgr::registry::Registrar& r);
void registerGuideScreens(smgr::registry::Registrar& r);
void registerDramaScreens(smgr::registry::Registrar& r);
void registerLoadingScreens(smgr::registry::Registrar& r);
// The order of these declarations has no effect at run time; the order of registration is that of
// the calls.
void registerOverlayScreens(smgr::registry::Registrar& r);
