// Result codes of game-server replies: 0 accepts, anything else refuses. The client turns each into
// what the player sees (mgr/resultCodes.cpp); the stand-in game server answers with the same names.
#pragma once

namespace result {

// A repeated request id gets the first reply again, so a change that was already applied still
// reads as kOk on the resend, not as a "claimed" or "used up" refusal.
inline constexpr int kOk = 0;
inline constexpr int kSignatureError = 101;
inline constexpr int kParameterError = 102;
inline constexpr int kSessionExpired = 103;
inline constexpr int kCharacterOffline = 104;
inline constexpr int kNameNotAllowed = 105;
inline constexpr int kIllegalRequest = 106;
inline constexpr int kReconnectFailed = 107;
inline constexpr int kLoggedInElsewhere = 110;
inline constexpr int kNameLength = 111;
inline constexpr int kDeclarationTooLong = 112;
// netmgr::g_Result_Has_Character at the end of this header is defined from this constant, so a new
// value here carries over to it without a second edit.
inline constexpr int kHasCharacter = 120;
inline constexpr int kNameTaken = 121;
inline constexpr int kNoSuchAvatar = 140;
inline constexpr int kNoSuchPlatform = 141;
inline constexpr int kNoSuchCharacter = 142;
inline constexpr int kNoSuchHero = 143;
inline constexpr int kNoSuchSkill = 144;
inline constexpr int kNoSuchEquipment = 145;
inline constexpr int kNoSuchGiftPack = 146;
inline constexpr int kNoSuchCheckInDay = 147;
inline constexpr int kHeroExists = 148;
inline constexpr int kNoSuchRechargeTier = 149;
// A resent order request (190003) keeps its request id and gets its first reply, so a lost reply
// alone does not lead to this refusal.
inline constexpr int kOrderExists = 150;
inline constexpr int kAccountBanned = 160;
inline constexpr int kNotEnoughExperience = 180;
inline constexpr int kNotEnoughCoin = 181;
inline constexpr int kNotEnoughDiamonds = 182;
inline constexpr int kNotEnoughStrength = 183;
inline constexpr int kNotEnoughArenaPoints = 184;
inline constexpr int kNoStagePurchasesLeft = 185;
inline constexpr int kNoCoinPurchasesLeft = 186;
inline constexpr int kNoStrengthPurchasesLeft = 187;
inline constexpr int kNotEnoughFragments = 188;
inline constexpr int kNotEnoughHeroStars = 189;
inline constexpr int kWrongMaterial = 200;
inline constexpr int kWrongCoinCost = 201;
// Kept apart from kNotEnoughDiamonds (182): this one says the cost itself is wrong, the other that
// the player has too few. Coin and arena points have the same two separate refusals.
inline constexpr int kWrongDiamondCost = 202;
inline constexpr int kWrongArenaPointCost = 203;
inline constexpr int kWrongCost = 204;
inline constexpr int kWrongMaterialCount = 205;
// The fixed limits are in playerLimits.h, where player, hero and equipment enhancement levels all
// end at 80.
inline constexpr int kLevelCap = 220;
inline constexpr int kGradeCap = 221;
inline constexpr int kVipLevelTooLow = 222;
inline constexpr int kHeroLevelLimit = 240;
inline constexpr int kTeamLevelLimit = 241;
inline constexpr int kBagFull = 260;
inline constexpr int kNotEnoughStageStars = 280;
inline constexpr int kNoStageAttemptsLeft = 281;
inline constexpr int kWrongTaskId = 300;
inline constexpr int kTaskNotCompleted = 301;
inline constexpr int kNoSuchTask = 302;
// Claimed rewards have a code per feature: 303 for tasks, 304 for mail attachments, 380 for
// check-in and 541 as the general one. A handler that tests for one of them does not catch the
// others.
inline constexpr int kTaskRewardClaimed = 303;
inline constexpr int kAttachmentClaimed = 304;
inline constexpr int kFreeDrawsUsedUp = 320;
inline constexpr int kFreeDrawCooldown = 321;
// Belongs to the rename wait of 604800 seconds, counted in server time, so a device clock that is
// ahead can let a request go out that is still refused with 322.
inline constexpr int kRenameTooSoon = 322;
inline constexpr int kNoFreeChatLeft = 340;
inline constexpr int kOpponentRankChanged = 360;
inline constexpr int kEmptyArenaTeam = 361;
inline constexpr int kChallengesUsedUp = 362;
inline constexpr int kArenaShopLimit = 363;
inline constexpr int kArenaCooldown = 364;
inline constexpr int kCheckInClaimed = 380;
inline constexpr int kTimedCoinClaimed = 381;
// Tells "too early" from kTimedCoinClaimed (381), "already taken": after 382 the same claim can
// succeed later.
inline constexpr int kTimedCoinNotDue = 382;
inline constexpr int kHeroCannotJoin = 400;
inline constexpr int kWrongDetentionRoom = 401;
inline constexpr int kRewardClaimError = 402;
inline constexpr int kNoSuchCode = 420;
inline constexpr int kCodeUsed = 421;
inline constexpr int kCodeExpired = 422;
inline constexpr int kCodeOtherChannel = 423;
inline constexpr int kCodeKindUsed = 424;
inline constexpr int kNotRecharged = 430;
inline constexpr int kNotFriends = 460;
inline constexpr int kNotInFriendRequests = 461;
inline constexpr int kFriendRequestLimit = 462;
inline constexpr int kFriendListFull = 463;
inline constexpr int kOtherFriendListFull = 464;
inline constexpr int kGiftedStrengthUsedUp = 465;
inline constexpr int kCardTurned = 480;
inline constexpr int kNoCardLeft = 481;
inline constexpr int kNoFamily = 500;
inline constexpr int kFamilyApplicationLimit = 501;
inline constexpr int kFamilyAppliedAlready = 502;
inline constexpr int kFamilyApplicationsFull = 503;
inline constexpr int kNoSuchFamily = 504;
inline constexpr int kNotInApplications = 505;
inline constexpr int kFamilyNameEmpty = 506;
inline constexpr int kFamilyNameNotAllowed = 507;
// Family names have their own refusals, 506 to 508, beside the character's 105, 111 and 121, so
// the two kinds of name can be answered with different messages.
inline constexpr int kFamilyNameTaken = 508;
inline constexpr int kNotFamilyMember = 509;
inline constexpr int kNoPermission = 510;
inline constexpr int kTitleUnchanged = 511;
inline constexpr int kOfficerLimit = 512;
inline constexpr int kFamilyFull = 513;
inline constexpr int kDonatedToday = 514;
inline constexpr int kWelfareUsedUp = 515;
inline constexpr int kLeaveFamilyCooldown = 516;
// The family block runs without a gap from 500 to 517; the next block starts at 540, which leaves
// 518 to 539 free for further family refusals.
inline constexpr int kDeclarationNotAllowed = 517;
inline constexpr int kConditionNotMet = 540;
inline constexpr int kRewardClaimed = 541;
inline constexpr int kInvitationEntered = 542;
inline constexpr int kNoSuchInvitation = 543;
inline constexpr int kInvitationLimit = 544;
inline constexpr int kFundBought = 545;
inline constexpr int kFundNotBought = 546;
inline constexpr int kOwnInvitation = 547;
// Stands far above the numbered blocks, the last of which ends at 547, so new blocks can be added
// below it. Each number must stay unique, or the client could not tell two refusals apart.
inline constexpr int kUnknownError = 999;

}  // namespace result

namespace netmgr {

// The creation's refusal when the account already has its character on that server.
inline constexpr int g_Result_Has_Character = result::kHasCharacter;

}  // namespace netmgr
