// smgr: the game server's result codes: each code's toast text, and the roads of the codes that have
// one of their own (reconnect, stopped queue, family clean-up).
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "game/common/log.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/sceneState.h"

namespace smgr {
namespace {

struct CodeText {
    int code;
    std::string_view text;
};

// The toast text of every code the server sends, sorted by code.
constexpr auto kCodeTexts = std::to_array<CodeText>({
    {101, "签名错误"},
    {102, "参数错误"},
    {105, "名字不合法"},
    {106, "非法请求,可能是跳过了某些条件"},
    {111, "名字长度必须在1-6字之间"},
    {112, "组织宣言太长"},
    {120, "用户已有角色"},
    {121, "名字已被用"},
    {140, "头像id不存在"},
    {141, "平台id不存在"},
    {142, "角色不存在"},
    {143, "伙伴不存在"},
    {144, "技能不存在"},
    {145, "装备不存在"},
    {146, "礼包不存在"},
    {147, "领取签到奖励天数不存在"},
    {148, "伙伴存在"},
    {149, "充值档次不存在"},
    {150, "订单已存在"},
    {160, "角色账号被封"},
    {180, "经验不足"},
    {181, "钞票不足"},
    {182, "钻石不足"},
    {183, "体力不足"},
    {184, "竞技点不足"},
    {185, "副本购买次数不足"},
    {186, "钞票购买次数不足"},
    {187, "体力购买次数不足"},
    {188, "Skelvar碎片不足"},
    {189, "伙伴星数不足"},
    {200, "材料错误"},
    {201, "钞票消耗不对"},
    {202, "钻石消耗不对"},
    {203, "竞技点消耗不对"},
    {204, "花费不对"},
    {205, "消耗材料数量不对"},
    {220, "等级上限"},
    {221, "品阶上限"},
    {222, "vip等级不够"},
    {240, "伙伴等级限制"},
    {241, "队伍等级限制"},
    {260, "背包已满"},
    {280, "副本星数不够"},
    {281, "副本战斗次数不足"},
    {300, "任务id错误"},
    {301, "任务没完成"},
    {302, "任务不存在"},
    {303, "任务奖励已领取"},
    {304, "附件已经领取"},
    {320, "十连抽免费次数用完"},
    {321, "十连抽CD免费时间未到"},
    {322, "修改名字时间未到"},
    {340, "免费聊天次数不足"},
    {360, "竞技场对手排名发生变化"},
    {361, "竞技场阵容不能为空"},
    {362, "当天挑战次数已用完"},
    {363, "竞技场商店物品购买次数不足"},
    {364, "竞技场挑战cd未到"},
    {380, "签到奖励已领取"},
    {381, "定时领钱已领取"},
    {382, "定时领钱时间未到"},
    {400, "伙伴不能上阵"},
    {401, "收容所房间错误"},
    {402, "领取奖励错误"},
    {420, "兑换码不存在"},
    {421, "兑换码已经被使用过"},
    {422, "兑换码已过期"},
    {423, "兑换码渠道不符"},
    {424, "相同类型礼包只能使用一次"},
    {430, "你还没有充值呐"},
    {460, "你们还不是好友"},
    {461, "不在好友请求列表"},
    {462, "好友申请已达上限"},
    {463, "你的好友数量已满"},
    {464, "对方好友数量已满"},
    {465, "领取赠送体力次数已用完"},
    {480, "已经翻过此牌"},
    {481, "没有牌可以翻了"},
    {500, "没有组织"},
    {501, "申请组织上限"},
    {502, "已经申请过该组织"},
    {503, "组织申请数量已满"},
    {504, "组织不存在"},
    {505, "不在申请列表中"},
    {506, "组织名字为空"},
    {507, "组织名字不合法"},
    {508, "组织名字已存在"},
    {509, "不是组织成员"},
    {510, "没有权限"},
    {511, "头衔没有改变"},
    {512, "干部人员上限"},
    {513, "成员已满"},
    {514, "当日已经捐献过"},
    {515, "当日领取福利次数用完"},
    {516, "退出组织CD时间未到"},
    {517, "组织宣言不合法"},
    {540, "条件不满足"},
    {541, "奖励已经领取过"},
    {542, "已经输入过邀请码了"},
    {543, "不存在的邀请码"},
    {544, "邀请人数已满"},
    {545, "已经购买过开服基金"},
    {546, "没有购买过开服基金"},
    {547, "不能提交自己的邀请码"},
    {999, "未知错误"},
});

static_assert(std::is_sorted(kCodeTexts.begin(), kCodeTexts.end(),
                             [](const CodeText& a, const CodeText& b) { return a.code < b.code; }));

// The codes with a road of their own, and no toast.
constexpr std::array<int, 4> kRoadCodes = {103, 104, 107, 110};

}  // namespace

std::string errorText(int code) {
    if (std::find(kRoadCodes.begin(), kRoadCodes.end(), code) != kRoadCodes.end()) return "";
    auto it = std::lower_bound(kCodeTexts.begin(), kCodeTexts.end(), code,
                               [](const CodeText& e, int c) { return e.code < c; });
    if (it != kCodeTexts.end() && it->code == code) return std::string(it->text);
    return "未知错误! errorCode:" + std::to_string(code);
}

void processErrorMsg(int code) {
    if (code == 103 && eventmgr::hasCurrentRequest() && !eventmgr::canReconnectCurrent()) {
        // The reconnect itself, or a request already sent again after one, drew 103: the session
        // cannot be restored, as when the reconnect fails.
        Log::warn("reconnect drew 103 again; treated as a failed reconnect");
        code = 107;
    }
    switch (code) {
        case -1:
            // A request that failed in transport while nobody waits for it: it is tried again at its
            // next turn, and the player is not told.
            Log::info("request failed in transport; nothing shown");
            return;
        case 103:
            openScreen(g_common_waiting);
            netmgr::renewGameSession([] { removeWaitingLayer(); });
            return;
        case 104:
        case 107:
        case 110: {
            eventmgr::SetReconnectFlag(false);
            int kind = code == 104 ? g_Reconnect_OffLine : code == 107 ? g_Reconnect_Failed : g_Reconnect_Kicfoff;
            // The first lost-session dialog stays; a new scene shows that one again.
            if (!detail::state().stoppedKind) detail::state().stoppedKind = kind;
            openScreen(g_common_reconnect, kind);
            return;
        }
        case 500:
            OpenPopBar(errorText(code));
            familyMgr::Release();
            closeAllUILayer();
            return;
        default: OpenPopBar(errorText(code));
    }
}

}  // namespace smgr
