// Request codes of the game server: six-digit texts that end a request's URL (the game-server address
// followed by the code, joined as text). The first two digits name the feature group, the last four the
// operation. Seven codes exist but are never sent: 110005, 160001 to 160004, 190002 and 300004.
#pragma once

// Session.
inline constexpr const char* g_C2G_REQ_GET_ENCRPTY_KEY = "100000";
// codeNumber() reads this text digit by digit, 1, 10, 100, 1000, 10000, 100001, so a code may hold
// nothing but digits. wellFormed() stops the build on any other character, on a length other than
// six, or on a row out of ascending order.
inline constexpr const char* g_C2G_REQ_LOGININ_GAME = "100001";
inline constexpr const char* g_C2G_REQ_RECONNECT_GAME = "100002";

// Character and bag.
inline constexpr const char* g_C2G_REQ_CREATE_CHARACTER = "110001";
inline constexpr const char* g_C2G_REQ_GET_CHARACTER_BASE_INFO = "110002";
inline constexpr const char* g_C2G_REQ_GET_BAG_INFO = "110003";
// A state-changing code stands in two places: its row in requestPairs.h says `changes`, and its
// number is in the list of requestState.h. That list must stay ascending, since changesState()
// there finds 110004 by binary search.
inline constexpr const char* g_C2G_REQ_SELL_BAG_ITEM = "110004";
// Though unused, it keeps its row and its place among the state-changing codes, so its spinner and
// request id are already settled should a request be built on it.
inline constexpr const char* g_C2G_REQ_MERGE_ITEM = "110005";
inline constexpr const char* g_C2G_REQ_GET_TIPS_INFO = "110006";
inline constexpr const char* g_C2G_REQ_RESET_HEAD = "110007";
// The wait between two renames is g_Rename_Wait_Seconds: 604800 / 86400 = 7 days. A refusal for
// coming back too early has its own result, kRenameTooSoon.
inline constexpr const char* g_C2G_REQ_RESET_NAME = "110008";
inline constexpr const char* g_C2G_REQ_CALL_FELLOW = "110009";

// Account level and heroes.
inline constexpr const char* g_C2G_REQ_CHARACTER_LEVEL_UP = "120001";
// The handler is given the whole reply, unlike the bag request 110003, whose handler gets the
// `data_list` array directly.
inline constexpr const char* g_C2G_REQ_GET_FELLOW_LIST = "120002";
inline constexpr const char* g_C2G_REQ_FELLOW_LEVEL_UP = "120003";
inline constexpr const char* g_C2G_REQ_FELLOW_STAR_UP = "120004";
inline constexpr const char* g_C2G_REQ_FELLOW_EVOLUTION = "120005";
inline constexpr const char* g_C2G_REQ_FELLOW_SKILL_LEVEL_UP = "120006";
inline constexpr const char* g_C2G_REQ_FELLOW_EQUIP_LEVEL_UP = "120007";
// Its handler gets only the `data` object, while the single upgrade 120007 hands over the whole
// reply, so one handler cannot serve both without a change to a row.
inline constexpr const char* g_C2G_REQ_FELLOW_EQUIP_AUTO_LEVEL_UP = "120008";
inline constexpr const char* g_C2G_REQ_FELLOW_EQUIP_EVOLUTION = "120009";

// Dungeons and strength.
inline constexpr const char* g_C2G_REQ_DUNGEON_INFO = "130001";
inline constexpr const char* g_C2G_REQ_DUNGEON_FIGHT_RESULT = "130002";
inline constexpr const char* g_C2G_REQ_DUNGEON_SWEEP = "130003";
inline constexpr const char* g_C2G_REQ_DUNGEON_GET_REWARD = "130004";
inline constexpr const char* g_C2G_REQ_DUNGEON_BUY_FIGHT_COUNT = "130005";
inline constexpr const char* g_C2G_REQ_SPECIAL_DUNGEON_INFO = "130006";
inline constexpr const char* g_C2G_REQ_SPECIAL_DUNGEON_RESULT = "130007";
// Counted as a read, so it goes without a request id and each resend is worked out afresh. It is
// also quiet: asking for it opens no spinner.
inline constexpr const char* g_C2G_REQ_RESUME_STRENGTH = "130008";

// Tasks.
inline constexpr const char* g_C2G_REQ_GET_TASK_INFO = "140001";
inline constexpr const char* g_C2G_REQ_FINISH_MAIN_TASK = "140002";
inline constexpr const char* g_C2G_REQ_FINISH_DAILY_TASK = "140003";

// Summons.
inline constexpr const char* g_C2G_REQ_SUMMON_INFO = "150001";
// The request id matters here: after a lost reply the resend returns the first draw's result,
// where a request with a new id would draw again.
inline constexpr const char* g_C2G_REQ_DO_SUMMON = "150002";

// Chat.
inline constexpr const char* g_C2G_REQ_CHAT_REFRASH = "160001";
inline constexpr const char* g_C2G_REQ_CHAT_HISTORY = "160002";
inline constexpr const char* g_C2G_REQ_CHAT_INFO = "160003";
inline constexpr const char* g_C2G_REQ_CHAT_START = "160004";

// Arena.
inline constexpr const char* g_C2G_REQ_ARENA_INFO = "170001";
inline constexpr const char* g_C2G_REQ_ARENA_ADJUST_TEAM = "170002";
// Although it fetches a list, it is a change: a resend with the same id must bring back the same
// opponents, not pick another set. The handler gets the `data_list` array.
inline constexpr const char* g_C2G_REQ_ARENA_REFRESH_ENEMY = "170003";
inline constexpr const char* g_C2G_REQ_ARENA_FIGHT_RESULT = "170004";
inline constexpr const char* g_C2G_REQ_ARENA_CLEAR_CD = "170005";
inline constexpr const char* g_C2G_REQ_ARENA_RANK = "170006";
inline constexpr const char* g_C2G_REQ_ARENA_FIGHT_HISTORY = "170007";

// Mail.
inline constexpr const char* g_C2G_REQ_NEW_MAIL_NOTICE = "180001";
inline constexpr const char* g_C2G_REQ_GET_MAIL_LAIST = "180002";
// Reading counts as a change, unlike fetching the mail list with 180002, so it carries a request
// id.
inline constexpr const char* g_C2G_REQ_READ_MAIL = "180003";
inline constexpr const char* g_C2G_REQ_GET_MAIL_ATTACH = "180004";

// VIP and recharge.
inline constexpr const char* g_C2G_REQ_GET_VIP_INFO = "190001";
inline constexpr const char* g_C2G_REQ_GET_RECHARGE_INFO = "190002";
inline constexpr const char* g_C2G_REQ_GET_RECHARGE_ORDER = "190003";
// Asking for the result is marked as a change in spite of its wording, so a resend keeps its
// request id and is answered with the first reply. Treating it as a plain read would drop that
// protection.
inline constexpr const char* g_C2G_REQ_GET_RECHARGE_RESULT = "190004";

// Shop.
inline constexpr const char* g_C2G_REQ_SHOP_INFO = "200001";
inline constexpr const char* g_C2G_REQ_SHOPPING = "200002";
inline constexpr const char* g_C2G_REQ_SHOP_REFRESH = "200003";

// Gift items.
inline constexpr const char* g_C2G_REQ_USE_GIFT_ITEM = "210001";

// Check-in, login rewards, VIP gift boxes.
inline constexpr const char* g_C2G_REQ_CHECKIN_INFO = "220001";
inline constexpr const char* g_C2G_REQ_CHECKIN_GETREWARD = "220002";
inline constexpr const char* g_C2G_REQ_LOGINREWARD_INFO = "220003";
inline constexpr const char* g_C2G_REQ_LOGINREWARD_GETREWARD = "220004";
inline constexpr const char* g_C2G_REQ_VIPBOX_INFO = "220005";
inline constexpr const char* g_C2G_REQ_VIPBOX_BUY = "220006";

// Exchanges.
inline constexpr const char* g_C2G_REQ_EXCHANGE_INFO = "230001";
inline constexpr const char* g_C2G_REQ_EXCHANGE_CASH = "230002";
inline constexpr const char* g_C2G_REQ_EXCHANGE_POWER = "230003";
// The odd one of its group: it runs without a spinner and hands over the `data` object, while the
// two exchanges before it open a spinner and hand over the whole reply. It still changes state and
// needs its request id.
inline constexpr const char* g_C2G_REQ_COFFEE_TO_MONEY = "230004";

// Tutorial record and marquee.
inline constexpr const char* g_C2G_REQ_SET_GUIDE_ID = "240001";
inline constexpr const char* g_C2G_REQ_SCROLL_TEXT_INFO = "240002";

// Push poll.
inline constexpr const char* g_C2G_REQ_GET_PUSH_INFO = "250001";

// Detention house.
inline constexpr const char* g_C2G_REQ_DETENTION_INFO = "260001";
inline constexpr const char* g_C2G_REQ_DETENTION_ENEMY_INFO = "260002";
inline constexpr const char* g_C2G_REQ_DETENTION_FIGHT_RESULT = "260003";
inline constexpr const char* g_C2G_REQ_DETENTION_REWARD = "260004";
inline constexpr const char* g_C2G_REQ_DETENTION_CLEAR_TIMES = "260005";

// Activities.
inline constexpr const char* g_C2G_REQ_GET_CDKEY_REWARD = "270001";
inline constexpr const char* g_C2G_REQ_GET_FIRSTRECHARGE_REWARD = "270002";
// The reply leaves the spinner open. Whoever goes on from here, the next request of the chain or
// the asking screen, has to remove it, on the paths that end early as well.
inline constexpr const char* g_C2G_REQ_GET_ACTIVITY_AVAILABLE = "270003";
inline constexpr const char* g_C2G_REQ_GET_ACTIVITY_CHARGE_TOTLE = "270004";
inline constexpr const char* g_C2G_REQ_GET_ACTIVITY_CHARGE_SINGLE = "270005";
inline constexpr const char* g_C2G_REQ_GET_ACTIVITY_FRIEND_INFO = "270006";
// Marked as a change although it reads like a query; the neighbouring 270006 and 270010 are the
// plain reads of the invitation requests.
inline constexpr const char* g_C2G_REQ_GET_ACTIVITY_FRIEND_GETCODE = "270007";
inline constexpr const char* g_C2G_REQ_GET_ACTIVITY_FRIEND_SENDCODE = "270008";
inline constexpr const char* g_C2G_REQ_GET_ACTIVITY_FRIEND_GETREWARD = "270009";
inline constexpr const char* g_C2G_REQ_GET_ACTIVITY_FRIEND_INVITEDLIST = "270010";
inline constexpr const char* g_C2G_REQ_GET_ACTIVITY_FUND_INFO = "270011";
inline constexpr const char* g_C2G_REQ_GET_ACTIVITY_BUY_FUND = "270012";
inline constexpr const char* g_C2G_REQ_GET_ACTIVITY_FUND_GETREWARD = "270013";
inline constexpr const char* g_C2G_REQ_GET_ACTIVITY_BONUS_INFO = "270014";
inline constexpr const char* g_C2G_REQ_GET_ACTIVITY_BONUS_REWARD = "270015";

// Friends.
inline constexpr const char* g_C2G_REQ_FIREND_LIST = "280001";
inline constexpr const char* g_C2G_REQ_FIREND_GET_AND_SEND = "280002";
// One request covers the whole friend list, so a resend under a new id would repeat the sending
// for everyone; the kept id prevents that.
inline constexpr const char* g_C2G_REQ_FIREND_SEND_TO_ALL = "280003";
inline constexpr const char* g_C2G_REQ_FIREND_GET_ALL = "280004";
inline constexpr const char* g_C2G_REQ_FIREND_ADD = "280005";
inline constexpr const char* g_C2G_REQ_FIREND_REJECT = "280006";
inline constexpr const char* g_C2G_REQ_FIREND_DELETE = "280007";
inline constexpr const char* g_C2G_REQ_FIREND_RECOMMEND_LIST = "280008";
inline constexpr const char* g_C2G_REQ_FIREND_INVITE = "280009";
inline constexpr const char* g_C2G_REQ_FIREND_SEARCH = "280010";
inline constexpr const char* g_C2G_REQ_FIREND_VIEW_INFO = "280011";

// Star-mark track.
inline constexpr const char* g_C2G_REQ_GET_STAR_MARK_INFO = "290001";
// Both a change and a request whose spinner stays: the screen must remove the spinner after
// reading the reply, whether the server accepted or refused.
inline constexpr const char* g_C2G_REQ_ADD_STAR_MARK_LEVEL = "290002";

// Leaderboards.
inline constexpr const char* g_C2G_REQ_GET_DAILY_ARENA_RANK = "300001";
inline constexpr const char* g_C2G_REQ_GET_FIGHT_VALUE_RANK = "300002";
inline constexpr const char* g_C2G_REQ_GET_DUNGEON_STAR_RANK = "300003";
// The board kinds in rankTypes.h have no entry for player level, so no kind there leads to this
// code.
inline constexpr const char* g_C2G_REQ_GET_PLAYER_LEVEL_RANK = "300004";
inline constexpr const char* g_C2G_REQ_GET_FAMILY_CONTRIBUTE_RANK = "300005";

// Family guilds.
inline constexpr const char* g_C2G_REQ_GET_FAMILY_LIST = "310001";
inline constexpr const char* g_C2G_REQ_APPLY_FAMILY = "310002";
inline constexpr const char* g_C2G_REQ_CANCEL_APPLY_FAMILY = "310003";
inline constexpr const char* g_C2G_REQ_CREATE_FAMILY = "310004";
inline constexpr const char* g_C2G_REQ_GET_FAMILY_INFO = "310005";
inline constexpr const char* g_C2G_REQ_EXIT_FAMILY = "310006";
inline constexpr const char* g_C2G_REQ_CHANGE_FAMILY_MEMBER_TITLE = "310007";
inline constexpr const char* g_C2G_REQ_GET_FAMILY_APPLIER_LIST = "310008";
inline constexpr const char* g_C2G_REQ_AGREE_OR_REFUSE_APPLIER = "310009";
inline constexpr const char* g_C2G_REQ_KICKOFF_FAMILY_MEMBER = "310010";
inline constexpr const char* g_C2G_REQ_RESET_FAMILY_NOTICE = "310011";
inline constexpr const char* g_C2G_REQ_RESET_FAMILY_ICON = "310012";
inline constexpr const char* g_C2G_REQ_RESET_FAMILY_NAME = "310013";
inline constexpr const char* g_C2G_REQ_FAMILY_CONTRIBUTE = "310014";
inline constexpr const char* g_C2G_REQ_SEARCH_FAMILY = "310015";
// A claim, not a query, so it is listed as a change. It is also the highest code: a row added
// after it must have a larger number to pass wellFormed().
inline constexpr const char* g_C2G_REQ_GET_FAMILY_REWARD = "310016";
