#include "game/mgr/sceneRegistry.h"

#include <algorithm>
#include <any>
#include <array>
#include <functional>
#include <string>

#include "game/base/fellow.h"
#include "game/data/ConfigTableRow.h"
#include "game/mgr/sceneManager.h"
#include "game/ui/Activitys/ActivityFriendInputCode.h"
#include "game/ui/Activitys/ActivityFriendInvitedList.h"
#include "game/ui/Activitys/ActivityFriendMyCode.h"
#include "game/ui/Activitys/ActivityLayer.h"
#include "game/ui/Activitys/CheckIn.h"
#include "game/ui/Activitys/CheckInRule.h"
#include "game/ui/Activitys/FirstRecharge.h"
#include "game/ui/Activitys/SummonResult.h"
#include "game/ui/Activitys/SummonSomething.h"
#include "game/ui/Arena/ArenaFightHistory.h"
#include "game/ui/Arena/ArenaPlayerTips.h"
#include "game/ui/Arena/ArenaRank.h"
#include "game/ui/Arena/ArenaRule.h"
#include "game/ui/Arena/ArenaUI.h"
#include "game/ui/Bag/BagLayer.h"
#include "game/ui/Bag/ItemGainPathLayer.h"
#include "game/ui/Bag/ItemInfoLayer.h"
#include "game/ui/CharacterInfo/CDKeyLayer.h"
#include "game/ui/CharacterInfo/CharacterInfoLayer.h"
#include "game/ui/CharacterInfo/ResetHeadLayer.h"
#include "game/ui/CharacterInfo/ResetNameLayer.h"
#include "game/ui/CharacterInfo/SysSettingLayer.h"
#include "game/ui/Chat/ChatUI.h"
#include "game/ui/DetentionHouse/DetentionEnemy.h"
#include "game/ui/DetentionHouse/DetentionHouse.h"
#include "game/ui/DetentionHouse/DetentionRule.h"
#include "game/ui/Dialog/CommonDialog.h"
#include "game/ui/Dialog/ConfirmItemDialog.h"
#include "game/ui/Drama/DungeonDramaLayer.h"
#include "game/ui/Drama/StartDramaLayer.h"
#include "game/ui/Dungeon/DungeonSecondary.h"
#include "game/ui/Dungeon/DungeonUI.h"
#include "game/ui/Dungeon/SDungeonDifficulty.h"
#include "game/ui/Dungeon/SDungeonSelect.h"
#include "game/ui/Dungeon/SpecialDungeonEntry.h"
#include "game/ui/Dungeon/SweepResult.h"
#include "game/ui/Dungeon/TeamConfig.h"
#include "game/ui/Equip/EquipLayer.h"
#include "game/ui/Family/FamilyContributeLayer.h"
#include "game/ui/Family/FamilyListLayer.h"
#include "game/ui/Family/FamilyManageLayer.h"
#include "game/ui/Family/FamilyMemberInfoLayer.h"
#include "game/ui/Family/FamilyRewardLayer.h"
#include "game/ui/Family/MyFamilyLayer.h"
#include "game/ui/Fellow/FellowAtlasLayer.h"
#include "game/ui/Fellow/FellowLayer.h"
#include "game/ui/Friend/UIFriend.h"
#include "game/ui/Friend/UIFriendTips.h"
#include "game/ui/GameMain/MainMenu.h"
#include "game/ui/GameMain/TopMenu.h"
#include "game/ui/Home/HomeLayer.h"
#include "game/ui/Guide/DramaLayer.h"
#include "game/ui/Loading/LoadingLayer.h"
#include "game/ui/Login/AccountUI.h"
#include "game/ui/Login/DownLoadUI.h"
#include "game/ui/Login/PostUI.h"
#include "game/ui/Login/ServerListUI.h"
#include "game/ui/Login/TxLogin.h"
#include "game/ui/Login/UpdateConfirmLayer.h"
#include "game/ui/Mail/MailBoxLayer.h"
#include "game/ui/Mail/MailLayer.h"
#include "game/ui/PopEffect/AddNewFellowLayer.h"
#include "game/ui/PopEffect/LevelUpPopLayer.h"
#include "game/ui/PopEffect/ScrollText.h"
#include "game/ui/PopEffect/StarUpPopLayer.h"
#include "game/ui/PopEffect/UnlockPopLayer.h"
#include "game/ui/Rank/RankLayer.h"
#include "game/ui/Recharge/Recharge.h"
#include "game/ui/Shop/ConsumeGuide.h"
#include "game/ui/Shop/JewelExchange.h"
#include "game/ui/Shop/ShopGoods.h"
#include "game/ui/Shop/ShopUI.h"
#include "game/ui/StarMark/StarMarkLayer.h"
#include "game/ui/Task/TaskLayer.h"
#include "game/ui/UIPopBar.h"
#include "game/ui/UIReconnect.h"
#include "game/ui/UIWaiting.h"
#include "game/ui/WinOrLose/LoseUI.h"
#include "game/ui/WinOrLose/WinUI.h"

namespace smgr::registry {
namespace {

using Factory = host::NodePtr (*)(const EventArgs&);

struct Entry {
    int layerId;
    Factory build;
};

// Arguments missing or of another type read as the screen's defaults: 0, empty, no callback.
int num(const EventArgs& a, std::size_t i) { return eventArg<int>(a, i, 0); }
// Texts come as std::string; a literal passed through unchanged comes as const char*.
std::string text(const EventArgs& a, std::size_t i) {
    if (i < a.size()) {
        if (auto p = std::any_cast<const char*>(&a[i])) return *p ? *p : "";
    }
    return eventArg<std::string>(a, i);
}
std::function<void()> callback(const EventArgs& a, std::size_t i) { return eventArg<std::function<void()>>(a, i); }
bool flag(const EventArgs& a, std::size_t i) { return eventArg<bool>(a, i, false); }
tables::RowPtr row(const EventArgs& a, std::size_t i) { return eventArg<tables::RowPtr>(a, i); }
FellowPtr hero(const EventArgs& a, std::size_t i) { return eventArg<FellowPtr>(a, i); }
// An argument whose type belongs to a later screen, passed on as it came.
std::any any(const EventArgs& a, std::size_t i) { return i < a.size() ? a[i] : std::any{}; }

// A screen without constructor arguments.
template <class T>
host::NodePtr plain(const EventArgs&) {
    return std::make_shared<T>();
}

// Screens with constructor arguments, and the module layers.
host::NodePtr downloadModule(const EventArgs&) { return DownLoadUI::get(); }
host::NodePtr make_fellowLayer(const EventArgs& a) { return std::make_shared<fellowLayer>(num(a, 0), num(a, 1)); }
host::NodePtr make_dungeonSecondaryLayer(const EventArgs& a) {
    return std::make_shared<dungeonSecondaryLayer>(num(a, 0));
}
host::NodePtr make_detentionEnemyLayer(const EventArgs& a) {
    return std::make_shared<detentionEnemyLayer>(num(a, 0), num(a, 1));
}
host::NodePtr make_summonResultLayer(const EventArgs& a) {
    return std::make_shared<summonResultLayer>(num(a, 0), num(a, 1), num(a, 2), num(a, 3));
}
host::NodePtr make_activityLayer(const EventArgs& a) { return std::make_shared<activityLayer>(num(a, 0)); }
host::NodePtr make_friendTips(const EventArgs& a) { return std::make_shared<friendTips>(num(a, 0)); }
host::NodePtr make_arenaPlayerTips(const EventArgs& a) { return std::make_shared<arenaPlayerTips>(any(a, 0)); }
host::NodePtr make_rechargeLayer(const EventArgs& a) { return std::make_shared<rechargeLayer>(num(a, 0)); }
host::NodePtr topMenuModule(const EventArgs&) { return topMenu::get(); }
host::NodePtr make_mailLayer(const EventArgs& a) { return std::make_shared<mailLayer>(num(a, 0)); }
host::NodePtr make_itemGainPathLayer(const EventArgs& a) { return std::make_shared<itemGainPathLayer>(num(a, 0)); }
host::NodePtr make_jewelExchangeLayer(const EventArgs& a) { return std::make_shared<jewelExchangeLayer>(num(a, 0)); }
host::NodePtr make_shopGoodsLayer(const EventArgs& a) {
    return std::make_shared<shopGoodsLayer>(row(a, 0), callback(a, 1));
}
host::NodePtr make_resetHeadLayer(const EventArgs& a) { return std::make_shared<resetHeadLayer>(num(a, 0)); }
host::NodePtr make_ConsumeGuideLayer(const EventArgs& a) { return std::make_shared<ConsumeGuideLayer>(num(a, 0)); }
host::NodePtr make_familyMemberInfoLayer(const EventArgs& a) {
    return std::make_shared<familyMemberInfoLayer>(num(a, 0), num(a, 1));
}
host::NodePtr make_confirmItemDialog(const EventArgs& a) {
    return std::make_shared<confirmItemDialog>(any(a, 0), callback(a, 1));
}
host::NodePtr make_commonDialog(const EventArgs& a) {
    return std::make_shared<commonDialog>(text(a, 0), text(a, 1), callback(a, 2), flag(a, 3));
}
host::NodePtr make_starUpPopLayer(const EventArgs& a) {
    return std::make_shared<starUpPopLayer>(hero(a, 0), num(a, 1), num(a, 2));
}
host::NodePtr make_unlockLayer(const EventArgs& a) { return std::make_shared<unlockLayer>(num(a, 0)); }
host::NodePtr make_itemInfoLayer(const EventArgs& a) {
    return std::make_shared<itemInfoLayer>(num(a, 0), num(a, 1), hero(a, 2));
}
host::NodePtr make_addNewFellowLayer(const EventArgs& a) { return std::make_shared<addNewFellowLayer>(num(a, 0)); }
host::NodePtr make_UIPopBar(const EventArgs& a) { return std::make_shared<UIPopBar>(text(a, 0)); }
host::NodePtr make_dramaLayer(const EventArgs& a) { return std::make_shared<dramaLayer>(callback(a, 0)); }
host::NodePtr make_dungeonDramaLayer(const EventArgs& a) {
    return std::make_shared<dungeonDramaLayer>(num(a, 0), flag(a, 1));
}
host::NodePtr make_UIReconnectLayer(const EventArgs& a) { return std::make_shared<UIReconnectLayer>(num(a, 0)); }

// Sorted by id, so that the look-up is a binary search.
const auto& entries() {
    static const auto table = [] {
        auto t = std::to_array<Entry>({
            {g_menu_ui_Server_List, plain<ServerListLayer>},
            {g_menu_ui_download, downloadModule},
            {g_menu_ui_update, plain<updateConfirmLayer>},
            {g_common_ui_post, plain<postLayer>},
            {g_menu_ui_TxCount, plain<txLoginLayer>},
            {g_common_ui_bag, plain<bagLayer>},
            {g_common_ui_fellow, make_fellowLayer},
            {g_common_ui_equip, plain<equipLayer>},
            {g_common_ui_fellowAtlas, plain<fellowAtlasLayer>},
            {g_common_ui_friend, plain<friendLayer>},
            {g_common_ui_dungeon, plain<dungeonLayer>},
            {g_common_ui_dungeon_secondray, make_dungeonSecondaryLayer},
            {g_common_ui_sdungeon_entry, plain<SDungenEntryLayer>},
            {g_common_ui_sdungeon_select, plain<SDungenSelectLayer>},
            {g_common_ui_sdungeon_difficulty, plain<SDungenDifficultyLayer>},
            {g_common_ui_dungeon_sweepresult, plain<sweepResultLayer>},
            {g_common_ui_arena, plain<arenaLayer>},
            {g_common_ui_arena_rule, plain<arenaRuleLayer>},
            {g_common_ui_arena_rank, plain<arenaRankLayer>},
            {g_common_ui_arena_history, plain<arenaFightHistoryLayer>},
            {g_common_ui_detention, plain<detentionHouseLayer>},
            {g_common_ui_detention_enemy, make_detentionEnemyLayer},
            {g_common_ui_detention_rule, plain<detentionRuleLayer>},
            {g_common_ui_summon_something, plain<summonLayer>},
            {g_common_ui_summon_result, make_summonResultLayer},
            {g_common_ui_checkin, plain<checkInLayer>},
            {g_common_ui_checkin_rule, plain<checkInRuleLayer>},
            {g_common_ui_team_config, plain<teamConfigLayer>},
            {g_common_ui_task, plain<taskLayer>},
            {g_common_ui_mailBox, plain<mailBoxLayer>},
            {g_common_ui_activity, make_activityLayer},
            {g_common_ui_firstRecharge, plain<firstRechargeLayer>},
            {g_common_ui_starMark, plain<starMarkLayer>},
            {g_common_ui_rank, plain<rankLayer>},
            {g_common_ui_familyList, plain<familyListLayer>},
            {g_common_ui_myFamily, plain<myFamilyLayer>},
            {g_common_ui_family_manage, plain<familyManageLayer>},
            {g_common_ui_family_contribute, plain<familyContributeLayer>},
            {g_common_ui_family_reward, plain<familyRewardLayer>},
            {g_common_ui_shop, plain<shopLayer>},
            {g_common_ui_friend_detail, make_friendTips},
            {g_common_ui_arena_playerinfo_rank, make_arenaPlayerTips},
            {g_common_ui_recharge, make_rechargeLayer},
            {g_common_ui_topmenu, topMenuModule},
            {g_fight_resultWin_layer, plain<winLayer>},
            {g_fight_resultLose_layer, plain<loseLayer>},
            {g_common_ui_mail, make_mailLayer},
            {g_common_ui_Item_Gain_Path, make_itemGainPathLayer},
            {g_common_ui_characterInfo, plain<characterInfoLayer>},
            {g_common_ui_exchange, make_jewelExchangeLayer},
            {g_common_ui_shop_goods, make_shopGoodsLayer},
            {g_common_ui_sys_setting, plain<sysSettingLayer>},
            {g_common_ui_reset_name, plain<resetNameLayer>},
            {g_common_ui_cd_key, plain<CDKeyLayer>},
            {g_common_ui_reset_head, make_resetHeadLayer},
            {g_common_ui_consume_guide, make_ConsumeGuideLayer},
            {g_common_ui_chat, plain<chatLayer>},
            {g_common_ui_family_member, make_familyMemberInfoLayer},
            {g_common_ui_activity_friend_input_code, plain<activityFriendInputCodeLayer>},
            {g_common_ui_activity_friend_my_code, plain<activityFriendMyCodeLayer>},
            {g_common_ui_activity_friend_list, plain<activityFriendInvitedListLayer>},
            {g_common_ui_confirm_item_dialog, make_confirmItemDialog},
            {g_common_ui_dialog, make_commonDialog},
            {g_common_ui_levelUp, plain<levelUpPopLayer>},
            {g_common_ui_starUp, make_starUpPopLayer},
            {g_common_ui_unlockFunc, make_unlockLayer},
            {g_common_ui_itemInfo, make_itemInfoLayer},
            {g_common_ui_addNewFellow, make_addNewFellowLayer},
            {g_common_ui_scrollText, plain<scrollTextLayer>},
            {g_menu_ui_count, plain<accountLayer>},
            {g_common_ui_popbar, make_UIPopBar},
            {g_common_ui_drama, make_dramaLayer},
            {g_common_ui_startDrama, plain<startDramaLayer>},
            {g_common_ui_dungeonDrama, make_dungeonDramaLayer},
            {g_common_ui_loading, plain<loadingLayer>},
            {g_common_waiting, plain<UIWaitingLayer>},
            {g_common_reconnect, make_UIReconnectLayer},
        });
        std::sort(t.begin(), t.end(), [](const Entry& x, const Entry& y) { return x.layerId < y.layerId; });
        return t;
    }();
    return table;
}

const Entry* find(int layerId) {
    const auto& t = entries();
    auto it = std::lower_bound(t.begin(), t.end(), layerId, [](const Entry& e, int id) { return e.layerId < id; });
    return it != t.end() && it->layerId == layerId ? &*it : nullptr;
}

}  // namespace

bool has(int layerId) { return find(layerId) != nullptr; }

host::NodePtr build(int layerId, const EventArgs& args) {
    const Entry* e = find(layerId);
    return e ? e->build(args) : nullptr;
}

void releaseModules() {
    mainmenuLayer::release();
    topMenu::release();
    homeLayer::release();
}

}  // namespace smgr::registry
