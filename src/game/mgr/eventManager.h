// The event bus and the HTTP request queue.
//
// Events: listeners register for a numeric event id under a key that names the listener (a screen
// passes itself); the same key may stand in a list more than once and is then called once per entry,
// and unregistering removes the first entry with that key. A listener registered with an owner node
// is skipped once the node has gone, and unregistering drops such entries instead of matching them. A dispatch calls a copy of the list taken when it starts.
// Delayed events fire on the first pump after their due time on the monotonic clock (timeUtils).
//
// Requests: one request in flight at a time, sent by the pump in queue order; the reconnect request
// goes out at once ahead of the queue and puts the interrupted request back at the head; the queue
// and the delayed events can be frozen until the manager is made afresh by the account switch.
#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/common/http.h"

namespace host {
class Node;
}

// Battle events.
inline constexpr int g_Event_SetFightRoleZorder = 10000;
inline constexpr int g_Event_ActiveTransform = 10001;
inline constexpr int g_Event_PlayTransform_Ani = 10002;
inline constexpr int g_Event_FightSceneShake = 10003;
inline constexpr int g_Event_Change_Role_Ani = 10004;
inline constexpr int g_Event_Remove_Role_Ani = 10005;
inline constexpr int g_Event_Transform_BlackScreen = 10006;
inline constexpr int g_Event_Add_Transform_Avater_UI = 10007;
inline constexpr int g_Event_FightRole_Enter = 10008;
inline constexpr int g_Event_Play_Fight_Start_Ani = 10009;
inline constexpr int g_Event_SkillAtk_ResetZorder = 10010;
inline constexpr int g_Event_Reset_BlackScreen = 10011;
inline constexpr int g_Event_Start_Fight = 10012;
inline constexpr int g_Event_RoomIn_Camera = 10013;
inline constexpr int g_Event_Reset_After_Transform_UI = 10014;
inline constexpr int g_Event_Cancel_Active_State_UI = 10015;
inline constexpr int g_Event_Review_Fight = 10016;
inline constexpr int g_Event_Next_Fight_Session = 10017;
inline constexpr int g_Event_Modify_Next_RoundUI = 10018;
inline constexpr int g_Event_Run_To_Next_Fight = 10019;
inline constexpr int g_Event_Board_Enter_Ani = 10020;
inline constexpr int g_Event_Remove_Enter_Ani = 10021;
// Screen refreshes.
inline constexpr int g_Event_Refresh_Bag_View = 20000;
inline constexpr int g_Event_Refresh_Dungeon = 20001;
inline constexpr int g_Event_Refresh_DungeonSecondary = 20002;
inline constexpr int g_Event_Refresh_SpecialDungeon = 20003;
inline constexpr int g_Event_Refresh_SpecialDungeonDifficulty = 20004;
inline constexpr int g_Event_Refresh_Strength = 20005;
inline constexpr int g_Event_Refresh_Arena = 20006;
inline constexpr int g_Event_Refresh_Arena_TeamHead = 20007;
inline constexpr int g_Event_Refresh_FellowAtlas = 20008;
inline constexpr int g_Event_Refresh_ItemGainPath = 20009;
inline constexpr int g_Event_MainMenu_Notify = 20010;
inline constexpr int g_Event_MainMenu_PlayerLvl = 20011;
inline constexpr int g_Event_CloseFightLayer = 20012;
inline constexpr int g_Event_Dungeon_AutoScrollSection = 20013;
inline constexpr int g_Event_Refresh_Recharge_UI = 20014;
inline constexpr int g_Event_SysSetting_ResetHead = 20015;
inline constexpr int g_Event_SysSetting_ResetName = 20016;
inline constexpr int g_Event_MainMenu_BtnVisible = 20017;
inline constexpr int g_Event_HomeLayer_Npc_Notify = 20018;
inline constexpr int g_Event_Special_Dungeon_Notify = 20019;
inline constexpr int g_Event_Activity_Notify = 20020;
inline constexpr int g_Event_Refresh_Task = 20021;
inline constexpr int g_Event_Activity_ChangeLayer = 20022;
inline constexpr int g_Event_Activity_Friend_Send_Code = 20023;
inline constexpr int g_Event_Refresh_MailBox = 20050;
inline constexpr int g_Event_New_Mail_Notice = 20051;
// Family.
inline constexpr int g_Event_Reset_FamilyName = 20100;
inline constexpr int g_Event_Reset_FamilyNotice = 20101;
inline constexpr int g_Event_KickOff_Family_Member = 20102;
inline constexpr int g_Event_Refresh_MyFamily_Member = 20103;
inline constexpr int g_Event_Refresh_MyFamily_Info = 20104;
inline constexpr int g_Event_Reset_FamilyIcon = 20105;
inline constexpr int g_Event_Refresh_FamilyTips = 20106;
// Others.
inline constexpr int g_Event_Fellow_LevelUp = 30000;
inline constexpr int g_Event_LoginIn_Success = 40000;
inline constexpr int g_Event_Drama_Right_Role_Enter = 50000;
inline constexpr int g_Event_Drama_Role_Varet_Exit = 50001;
inline constexpr int g_Event_Drama_Left_Role_Enter = 50002;
inline constexpr int g_Event_Guide_TeamConfig_DelayDoGuide = 60000;
inline constexpr int g_Event_ScrollText_doScroll = 70000;
inline constexpr int g_Event_Detention_Unlock = 80000;
inline constexpr int g_Event_Firend_Delete = 90001;
inline constexpr int g_Event_Firend_AutoScroll = 90002;

using EventArgs = std::vector<std::any>;
using EventListener = std::function<void(const EventArgs& args)>;

// The argument at i as T, or the fallback when it is absent or of another type.
template <class T>
T eventArg(const EventArgs& args, std::size_t i, T fallback = T{}) {
    if (i >= args.size()) return fallback;
    if (auto p = std::any_cast<T>(&args[i])) return *p;
    return fallback;
}

namespace eventmgr {

// Events.
void registerEvent(int id, const void* key, EventListener listener);
void registerEvent(int id, const std::shared_ptr<host::Node>& owner, EventListener listener);
void unregisterEvent(int id, const void* key);
void dispatchEventArgs(int id, double delay, EventArgs args);
// Texts given as literals travel as std::string.
template <class... A>
void dispatchEvent(int id, double delay, A&&... a) {
    auto pack = [](auto&& v) -> std::any {
        using D = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>)
            return std::string(v);
        else
            return D(std::forward<decltype(v)>(v));
    };
    (void)pack;
    dispatchEventArgs(id, delay, EventArgs{pack(std::forward<A>(a))...});
}
// Empties the listener registry; the queue, the delayed events, the current request and the
// reconnect flag stay.
void init();
// The per-frame pump.
void update(float dt);
// Makes the manager afresh: no listeners, no delayed events, empty queue, no current request, running.
void reload();

// Requests.
void AddNetEventToQueue(HttpRequestRecord record);
void AddNetEventToHead(HttpRequestRecord record);
void sendCurNetEvent();
void SetReconnectFlag(bool running);
bool GetReconnectFlag();
// Whether a 103 on the current request may start a reconnect: not when the current request is the
// reconnect itself or has already been put back once.
bool canReconnectCurrent();

// Read-only views for diagnostics and tests.
std::size_t listenerCount(int id);
std::size_t delayedCount();
std::size_t queueSize();
bool hasCurrentRequest();

}  // namespace eventmgr
