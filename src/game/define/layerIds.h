// Layer ids: the tag and z-order of every screen, pop-up, overlay and battle layer in the current
// scene, so that a larger id draws above a smaller one.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "game/define/screenId.h"

// Fixes the drawing order of the whole interface in one list of numbers, since each id serves both
// as tag and as z-order. A ScreenId also carries the types its screen's constructor takes, while
// layers with a plain int carry none. The ids fall into bands: base layers, login screens, home
// scene, stacked screens, battle and pop-ups, dialogs, and overlays at the top. Moving an id
// therefore changes what covers what, and isStackedLayerId sorts ids into the stacked band by
// number alone.
class fellow;
using FellowPtr = std::shared_ptr<fellow>;
namespace tables {
// A declaration is enough for the shared pointer below, which spares this header the table's
// include. Code that reads a row's members needs the full type.
class ConfigTableRow;
using RowPtr = std::shared_ptr<const ConfigTableRow>;
}  // namespace tables

// Layer ids. Unused ids are kept so that the ranges stay readable. The id of a screen that the registry
// builds carries the arguments of the screen's constructor (screenId.h).
inline constexpr int g_sceneUi_layer = 10;
inline constexpr int g_commonUi_layer = 20;
inline constexpr int g_effectUi_layer = 30;
inline constexpr ScreenId<> g_menu_ui_logo{100};
inline constexpr ScreenId<> g_menu_ui_Server_List{101};
inline constexpr ScreenId<> g_menu_ui_download{102};
inline constexpr ScreenId<> g_menu_ui_update{104};
inline constexpr ScreenId<> g_common_ui_post{105};
inline constexpr ScreenId<> g_menu_ui_TxCount{106};
// The duel simulator, the only layer of the developer duel entry's scene.
inline constexpr ScreenId<> g_test_fight_layer{110};
inline constexpr ScreenId<> g_main_ui_homeLayer{200};
inline constexpr int g_main_ui_avater = 201;
inline constexpr int g_main_ui_right_up = 202;
inline constexpr int g_main_ui_right_down = 203;
inline constexpr int g_main_ui_chat = 204;
inline constexpr int g_main_ui_count = 205;
// The menu's 206 lies beyond g_main_ui_count, 205, so a loop that stops at the count does not
// reach it.
inline constexpr ScreenId<> g_main_ui_menu{206};
// Stacked screens.
inline constexpr ScreenId<> g_common_ui_bag{1000};
inline constexpr ScreenId<opt<int>, opt<int>> g_common_ui_fellow{1001};
inline constexpr ScreenId<> g_common_ui_equip{1003};
inline constexpr ScreenId<> g_common_ui_fellowAtlas{1004};
inline constexpr ScreenId<> g_common_ui_friend{1005};
inline constexpr ScreenId<> g_common_ui_dungeon{1010};
inline constexpr ScreenId<opt<int>> g_common_ui_dungeon_secondray{1011};
inline constexpr ScreenId<> g_common_ui_sdungeon_entry{1012};
inline constexpr ScreenId<> g_common_ui_sdungeon_select{1013};
inline constexpr ScreenId<> g_common_ui_sdungeon_difficulty{1014};
inline constexpr ScreenId<> g_common_ui_dungeon_sweepresult{1015};
inline constexpr ScreenId<> g_common_ui_arena{1020};
inline constexpr ScreenId<> g_common_ui_arena_rule{1021};
inline constexpr ScreenId<> g_common_ui_arena_rank{1022};
inline constexpr ScreenId<> g_common_ui_arena_history{1023};
inline constexpr ScreenId<> g_common_ui_detention{1025};
inline constexpr ScreenId<int, int> g_common_ui_detention_enemy{1026};
inline constexpr ScreenId<> g_common_ui_detention_rule{1027};
inline constexpr ScreenId<> g_common_ui_summon_something{1030};
// With four ints in a row the compiler cannot notice swapped arguments; check their order against
// the screen's constructor.
inline constexpr ScreenId<int, int, int, int> g_common_ui_summon_result{1031};
inline constexpr ScreenId<> g_common_ui_checkin{1040};
inline constexpr ScreenId<> g_common_ui_checkin_rule{1041};
inline constexpr ScreenId<> g_common_ui_team_config{1052};
inline constexpr ScreenId<> g_common_ui_task{1053};
inline constexpr ScreenId<> g_common_ui_mailBox{1054};
inline constexpr ScreenId<opt<int>> g_common_ui_activity{1055};
inline constexpr ScreenId<> g_common_ui_firstRecharge{1057};
inline constexpr ScreenId<> g_common_ui_starMark{1058};
inline constexpr ScreenId<> g_common_ui_rank{1059};
inline constexpr ScreenId<> g_common_ui_familyList{1060};
inline constexpr ScreenId<> g_common_ui_myFamily{1061};
inline constexpr ScreenId<> g_common_ui_family_manage{1062};
inline constexpr ScreenId<> g_common_ui_family_contribute{1063};
inline constexpr ScreenId<> g_common_ui_family_reward{1064};
inline constexpr ScreenId<> g_common_ui_shop{1096};
// The id is 64 bits wide; passing it through an int on the way would damage values above
// 2147483647.
inline constexpr ScreenId<std::int64_t> g_common_ui_friend_detail{1097};  // friend id
// std::any moves the type check to run time: the reader has to ask for exactly the type that was
// stored, and an int stored here cannot be read as a std::int64_t.
inline constexpr ScreenId<std::any> g_common_ui_arena_playerinfo_rank{1098};
inline constexpr ScreenId<opt<int>> g_common_ui_recharge{1099};
inline constexpr int g_common_ui_count = 1100;  // end of the stacked screens; no screen
// Top bar, battle layers, pop-ups.
inline constexpr ScreenId<> g_common_ui_topmenu{3000};
inline constexpr ScreenId<int> g_fight_bg_layer{3500};
// Between the background, 3500, and the battle menu, 3502, so it covers the first and leaves the
// second visible.
inline constexpr int g_fight_blackScreen_layer = 3501;
inline constexpr ScreenId<> g_fight_menu_layer{3502};
inline constexpr ScreenId<> g_fight_resultWin_layer{3503};
inline constexpr ScreenId<> g_fight_resultLose_layer{3504};
inline constexpr int g_common_ui_sellItem = 3600;
inline constexpr ScreenId<int> g_common_ui_mail{3602};
inline constexpr ScreenId<int> g_common_ui_Item_Gain_Path{3603};
inline constexpr ScreenId<> g_common_ui_characterInfo{3605};
inline constexpr ScreenId<int> g_common_ui_exchange{3606};
// The shared pointer keeps the row alive for as long as the screen holds a copy. Calling an empty
// std::function throws, so a caller without a callback has to be allowed for.
inline constexpr ScreenId<tables::RowPtr, std::function<void()>> g_common_ui_shop_goods{3607};
inline constexpr ScreenId<> g_common_ui_sys_setting{3608};
inline constexpr ScreenId<> g_common_ui_reset_name{3609};
inline constexpr ScreenId<> g_common_ui_cd_key{3610};
inline constexpr ScreenId<int> g_common_ui_reset_head{3611};
inline constexpr ScreenId<int> g_common_ui_consume_guide{3612};
inline constexpr ScreenId<> g_common_ui_chat{3613};
inline constexpr ScreenId<int, int> g_common_ui_family_member{3614};
inline constexpr ScreenId<> g_common_ui_activity_friend_input_code{3615};
inline constexpr ScreenId<> g_common_ui_activity_friend_my_code{3616};
inline constexpr ScreenId<> g_common_ui_activity_friend_list{3617};
inline constexpr ScreenId<std::any, std::function<void()>> g_common_ui_confirm_item_dialog{3698};
// Dialog, guide, celebration pop-ups and floating texts.
inline constexpr ScreenId<std::string, std::string, std::function<void()>, bool> g_common_ui_dialog{3999};
// One above the general dialog, so the tutorial draws over it. Touches follow LayerPriority
// instead, where pop-ups at -5 come before the tutorial at -4.
inline constexpr int g_common_ui_guide = 4000;
inline constexpr ScreenId<> g_common_ui_levelUp{4001};
inline constexpr ScreenId<FellowPtr, int, int> g_common_ui_starUp{4002};
inline constexpr ScreenId<int> g_common_ui_unlockFunc{4003};
inline constexpr int g_effect_ui_boardcast = 4005;
// The hero comes last here but first in g_common_ui_starUp, so the argument lists are not
// interchangeable.
inline constexpr ScreenId<int, int, FellowPtr> g_common_ui_itemInfo{4006};
inline constexpr ScreenId<int> g_common_ui_addNewFellow{4007};
inline constexpr int g_common_ui_waveTxt = 4008;
inline constexpr ScreenId<> g_common_ui_scrollText{4009};
inline constexpr int g_common_ui_fvWaveTxt = 4010;
inline constexpr ScreenId<> g_menu_ui_count{4999};  // own-account panel
// Overlays above everything.
inline constexpr ScreenId<std::string> g_common_ui_popbar{5000};
inline constexpr ScreenId<opt<std::function<void()>>> g_common_ui_drama{5001};
inline constexpr ScreenId<> g_common_ui_startDrama{5002};
inline constexpr ScreenId<int, bool> g_common_ui_dungeonDrama{5003};
inline constexpr ScreenId<opt<bool>> g_common_ui_loading{5004};
inline constexpr ScreenId<> g_common_waiting{5005};
// The highest id in the list, so the reconnect dialog draws even over the waiting spinner, with
// which it shares a touch priority.
inline constexpr ScreenId<int> g_common_reconnect{5006};

// The range includes its start and excludes its end: 1000 and 1099 give true, 999 and 1100 give
// false. A new stacked screen needs an id below 1100, or g_common_ui_count has to move up with it;
// battle layers and pop-ups from 3000 on never count as stacked.
inline constexpr bool isStackedLayerId(int layerId) {
    return layerId >= g_common_ui_bag && layerId < g_common_ui_count;
}
