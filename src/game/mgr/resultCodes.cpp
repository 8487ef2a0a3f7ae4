// smgr: the game server's result codes: each code's toast text, and the roads of the codes that have
// one of their own (reconnect, stopped queue, family clean-up).
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "game/common/log.h"
#include "game/define/GlobalDefine.h"
#include "game/define/resultCodes.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/familyManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/sceneState.h"

namespace smgr {
namespace {

// text is a view that owns nothing; the entries point at string literals, which last for the whole
// program.
struct CodeText {
    int code;
    std::string_view text;
};

// The toast text of every code the server sends, sorted by code.
constexpr auto kCodeTexts = std::to_array<CodeText>({
    {result::kSignatureError, "签名错误"},
    {result::kParameterError, "参数错误"},
    {result::kNameNotAllowed, "名字不合法"},
    {result::kIllegalRequest, "非法请求,可能是跳过了某些条件"},
    {result::kNameLength, "名字长度必须在1-6字之间"},
    {result::kDeclarationTooLong, "组织宣言太长"},
    {result::kHasCharacter, "用户已有角色"},
    {result::kNameTaken, "名字已被用"},
    {result::kNoSuchAvatar, "头像id不存在"},
    {result::kNoSuchPlatform, "平台id不存在"},
    {result::kNoSuchCharacter, "角色不存在"},
    {result::kNoSuchHero, "伙伴不存在"},
    {result::kNoSuchSkill, "技能不存在"},
    {result::kNoSuchEquipment, "装备不存在"},
    {result::kNoSuchGiftPack, "礼包不存在"},
    {result::kNoSuchCheckInDay, "领取签到奖励天数不存在"},
    {result::kHeroExists, "伙伴存在"},
    {result::kNoSuchRechargeTier, "充值档次不存在"},
    {result::kOrderExists, "订单已存在"},
    {result::kAccountBanned, "角色账号被封"},
    {result::kNotEnoughExperience, "经验不足"},
    {result::kNotEnoughCoin, "钞票不足"},
    {result::kNotEnoughDiamonds, "钻石不足"},
    {result::kNotEnoughStrength, "体力不足"},
    {result::kNotEnoughArenaPoints, "竞技点不足"},
    {result::kNoStagePurchasesLeft, "副本购买次数不足"},
    {result::kNoCoinPurchasesLeft, "钞票购买次数不足"},
    {result::kNoStrengthPurchasesLeft, "体力购买次数不足"},
    {result::kNotEnoughFragments, "Skelvar碎片不足"},
    {result::kNotEnoughHeroStars, "伙伴星数不足"},
    {result::kWrongMaterial, "材料错误"},
    {result::kWrongCoinCost, "钞票消耗不对"},
    {result::kWrongDiamondCost, "钻石消耗不对"},
    {result::kWrongArenaPointCost, "竞技点消耗不对"},
    {result::kWrongCost, "花费不对"},
    {result::kWrongMaterialCount, "消耗材料数量不对"},
    {result::kLevelCap, "等级上限"},
    {result::kGradeCap, "品阶上限"},
    {result::kVipLevelTooLow, "vip等级不够"},
    {result::kHeroLevelLimit, "伙伴等级限制"},
    {result::kTeamLevelLimit, "队伍等级限制"},
    {result::kBagFull, "背包已满"},
    {result::kNotEnoughStageStars, "副本星数不够"},
    {result::kNoStageAttemptsLeft, "副本战斗次数不足"},
    {result::kWrongTaskId, "任务id错误"},
    {result::kTaskNotCompleted, "任务没完成"},
    {result::kNoSuchTask, "任务不存在"},
    {result::kTaskRewardClaimed, "任务奖励已领取"},
    {result::kAttachmentClaimed, "附件已经领取"},
    {result::kFreeDrawsUsedUp, "十连抽免费次数用完"},
    {result::kFreeDrawCooldown, "十连抽CD免费时间未到"},
    {result::kRenameTooSoon, "修改名字时间未到"},
    {result::kNoFreeChatLeft, "免费聊天次数不足"},
    {result::kOpponentRankChanged, "竞技场对手排名发生变化"},
    {result::kEmptyArenaTeam, "竞技场阵容不能为空"},
    {result::kChallengesUsedUp, "当天挑战次数已用完"},
    {result::kArenaShopLimit, "竞技场商店物品购买次数不足"},
    {result::kArenaCooldown, "竞技场挑战cd未到"},
    {result::kCheckInClaimed, "签到奖励已领取"},
    {result::kTimedCoinClaimed, "定时领钱已领取"},
    {result::kTimedCoinNotDue, "定时领钱时间未到"},
    {result::kHeroCannotJoin, "伙伴不能上阵"},
    {result::kWrongDetentionRoom, "收容所房间错误"},
    {result::kRewardClaimError, "领取奖励错误"},
    {result::kNoSuchCode, "兑换码不存在"},
    {result::kCodeUsed, "兑换码已经被使用过"},
    {result::kCodeExpired, "兑换码已过期"},
    {result::kCodeOtherChannel, "兑换码渠道不符"},
    {result::kCodeKindUsed, "相同类型礼包只能使用一次"},
    {result::kNotRecharged, "你还没有充值呐"},
    {result::kNotFriends, "你们还不是好友"},
    {result::kNotInFriendRequests, "不在好友请求列表"},
    {result::kFriendRequestLimit, "好友申请已达上限"},
    {result::kFriendListFull, "你的好友数量已满"},
    {result::kOtherFriendListFull, "对方好友数量已满"},
    {result::kGiftedStrengthUsedUp, "领取赠送体力次数已用完"},
    {result::kCardTurned, "已经翻过此牌"},
    {result::kNoCardLeft, "没有牌可以翻了"},
    {result::kNoFamily, "没有组织"},
    {result::kFamilyApplicationLimit, "申请组织上限"},
    {result::kFamilyAppliedAlready, "已经申请过该组织"},
    {result::kFamilyApplicationsFull, "组织申请数量已满"},
    {result::kNoSuchFamily, "组织不存在"},
    {result::kNotInApplications, "不在申请列表中"},
    {result::kFamilyNameEmpty, "组织名字为空"},
    {result::kFamilyNameNotAllowed, "组织名字不合法"},
    {result::kFamilyNameTaken, "组织名字已存在"},
    {result::kNotFamilyMember, "不是组织成员"},
    {result::kNoPermission, "没有权限"},
    {result::kTitleUnchanged, "头衔没有改变"},
    {result::kOfficerLimit, "干部人员上限"},
    {result::kFamilyFull, "成员已满"},
    {result::kDonatedToday, "当日已经捐献过"},
    {result::kWelfareUsedUp, "当日领取福利次数用完"},
    {result::kLeaveFamilyCooldown, "退出组织CD时间未到"},
    {result::kDeclarationNotAllowed, "组织宣言不合法"},
    {result::kConditionNotMet, "条件不满足"},
    {result::kRewardClaimed, "奖励已经领取过"},
    {result::kInvitationEntered, "已经输入过邀请码了"},
    {result::kNoSuchInvitation, "不存在的邀请码"},
    {result::kInvitationLimit, "邀请人数已满"},
    {result::kFundBought, "已经购买过开服基金"},
    {result::kFundNotBought, "没有购买过开服基金"},
    {result::kOwnInvitation, "不能提交自己的邀请码"},
    {result::kUnknownError, "未知错误"},
});

// errorText searches the table by halving, which works only on sorted codes, so an entry put in
// the wrong place stops the build here. Equal neighbours pass this check; the search would then
// find the first of them and the second text would not be used.
static_assert(std::is_sorted(kCodeTexts.begin(), kCodeTexts.end(),
                             [](const CodeText& a, const CodeText& b) { return a.code < b.code; }));

// The codes with a road of their own, and no toast.
constexpr std::array<int, 4> kRoadCodes = {result::kSessionExpired, result::kCharacterOffline, result::kReconnectFailed,
                                           result::kLoggedInElsewhere};

}  // namespace

// Gives the toast text of a code in three steps: empty for a code with a road of its own, the
// table's text for a listed one, and a general message carrying the number for the rest.
std::string errorText(int code) {
    if (std::find(kRoadCodes.begin(), kRoadCodes.end(), code) != kRoadCodes.end()) return "";
    // lower_bound gives the first entry whose code is not less than the one sought, which need not
    // be a match. In a table of 1, 3 and 5, a search for 2 stops at 3, and a search for 6 stops at
    // the end; hence both tests below.
    auto it = std::lower_bound(kCodeTexts.begin(), kCodeTexts.end(), code,
                               [](const CodeText& e, int c) { return e.code < c; });
    if (it != kCodeTexts.end() && it->code == code) return std::string(it->text);
    // The number is part of the text so that a code without an entry can still be identified from
    // the toast. If 9999 is not listed, the message ends in errorCode:9999.
    return "未知错误! errorCode:" + std::to_string(code);
}

// Carries out what a refused request means for the player: nothing, a session renewal, the
// lost-session dialog, the family clean-up or a plain toast. The caller filters out 0 first, as
// settle does, because a success code would fall to the default case and raise a toast.
void processErrorMsg(int code) {
    // Without this test a reconnect that itself draws 103 would start another renewal, and so on
    // without end. A 103 with no current request skips the rewrite and takes the ordinary renewal
    // below.
    if (code == 103 && eventmgr::hasCurrentRequest() && !eventmgr::canReconnectCurrent()) {
        // The reconnect itself, or a request already sent again after one, drew 103: the session
        // cannot be restored, as when the reconnect fails.
        Log::warn("reconnect drew 103 again; treated as a failed reconnect");
        // The code is changed before the switch, so the rest of the function handles it exactly
        // like a 107 from the server: no renewal, and the dialog of the failed kind.
        code = 107;
    }
    switch (code) {
        // Only the display is skipped here. When the reply came through request::send, its
        // onRefused still receives the -1 afterwards.
        case -1:
            // A request that failed in transport while nobody waits for it: it is tried again at its
            // next turn, and the player is not told.
            Log::info("request failed in transport; nothing shown");
            return;
        case 103:
            // settle may already have removed the spinner of the refused request, so the renewal
            // opens its own, and the callback given to renewGameSession takes it down again.
            openScreen(g_common_waiting);
            netmgr::renewGameSession([] { removeWaitingLayer(); });
            return;
        case 104:
        case 107:
        case 110: {
            // These three codes end in the dialog instead of a renewal, so the reconnect flag is
            // cleared before it opens.
            eventmgr::SetReconnectFlag(false);
            // The code selects the kind of dialog: 104 gives g_Reconnect_OffLine, 107 gives
            // g_Reconnect_Failed, and 110, the only one left, gives g_Reconnect_Kicfoff. Another
            // case label added to this group would also end up as the last kind unless the
            // expression is extended.
            int kind = code == 104 ? g_Reconnect_OffLine : code == 107 ? g_Reconnect_Failed : g_Reconnect_Kicfoff;
            // The first lost-session dialog stays; a new scene shows that one again.
            if (!detail::state().stoppedKind) detail::state().stoppedKind = kind;
            openScreen(g_common_reconnect, kind);
            return;
        }
        // Besides the toast, this code releases the family manager's state and closes the UI
        // layers. The screen that sent the request may therefore be gone on return, which is one
        // reason request::send asks its owner again after settle.
        case 500:
            OpenPopBar(errorText(code));
            familyMgr::Release();
            closeAllUILayer();
            return;
        // Listed codes and unlisted ones both end here; errorText supplies the general message for
        // the latter, so a new server code still shows something before it has an entry in the
        // table.
        default: OpenPopBar(errorText(code));
    }
}

}  // namespace smgr
