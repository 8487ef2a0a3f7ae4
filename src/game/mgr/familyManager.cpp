/*
 * Holds the session's family data in one file-local state and brings it up to date from server
 * replies. A request function hands its body to send, which reads the reply into a typed struct;
 * that struct's apply step changes the state and, where needed, the player, the bag or the main
 * screen's dots. The getters read the same state and answer null or 0 while the part they need is
 * absent. The player's own family counts as present only while g.known is true, so code that
 * touches g.mine checks that flag first.
 */
#include "game/mgr/familyManager.h"

#include <algorithm>
#include <limits>
#include <memory>

#include <nlohmann/json.hpp>

#include "game/base/player.h"
#include "game/base/serverRows.h"
#include "game/common/log.h"
#include "game/common/textInput.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/bagDefine.h"
#include "game/define/eventIds.h"
#include "game/define/layerIds.h"
#include "game/define/requestCodes.h"
#include "game/define/resultCodes.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/mainLayerManager.h"
#include "game/mgr/netManager.h"
#include "game/mgr/request.h"
#include "game/mgr/sceneManager.h"
#include "game/mgr/shopManager.h"

namespace familyMgr {
namespace {

using nlohmann::json;
using serverRows::Cells;

struct State {
    // An empty optional means no reply has filled it yet; an empty vector means the server sent no
    // rows. The count getters answer 0 for both.
    std::optional<std::vector<FamilyListRecord>> list;
    // Counted from the rows of the list reply, then moved by one for each accepted application or
    // cancellation. Search rows do not enter the count.
    int appliedCount = 0;
    std::int64_t lastQuitTime = 0;
    std::optional<std::vector<FamilyListRecord>> search;
    // Made by the first information reply and kept for the session; `known` is false while the player
    // has no family (before the first reply, after leaving, after a 500).
    std::unique_ptr<MyFamilyRecord> mine;
    // True implies that mine is allocated; the reverse does not hold, because the record outlives
    // a lost family.
    bool known = false;
    std::optional<std::vector<FamilyApplierRecord>> appliers;
    // A cached count of the members holding the vice leader title. Whatever changes titles or
    // removes members must count again; an accepted applicant joins as a plain member and leaves
    // it as it is.
    int viceLeaders = 0;
};
State g;

std::int64_t myCharacterId() { return netmgr::getCurUserInfo().character_ID; }

// Whether a is before b in member order.
bool memberBefore(const FamilyMemberRecord& a, const FamilyMemberRecord& b) {
    // Higher title id first, then online before offline, then the later login, then the larger
    // contribution. Each step uses a strict comparison, so two equal members are before each other
    // in neither direction, as std::sort requires.
    if (a.nTitleId != b.nTitleId) return a.nTitleId > b.nTitleId;
    if (a.nIsOnline != b.nIsOnline) return a.nIsOnline > b.nIsOnline;
    if (a.nLoginTime != b.nLoginTime) return a.nLoginTime > b.nLoginTime;
    return a.nTotalContribute > b.nTotalContribute;
}

int countViceLeaders(const std::vector<FamilyMemberRecord>& members) {
    return int(std::count_if(members.begin(), members.end(), [](const FamilyMemberRecord& m) {
        return m.nTitleId == g_Family_PrivilegeId_ViceLeader;
    }));
}

// The pointer leads into the member vector: use it at once, since adding, erasing or sorting
// members makes it stale or points it at someone else.
FamilyMemberRecord* memberById(std::int64_t id) {
    if (!g.known) return nullptr;
    for (auto& m : g.mine->pMemberList)
        if (m.nCId == id) return &m;
    return nullptr;
}

// The player's family forgotten: its members and id go, and it no longer answers as a family.
void forgetMyFamily() {
    // The record is emptied but not freed. Level, name and notice keep their old values, which is
    // why readers must go by known and not by the record's contents.
    if (g.mine) {
        g.mine->pMemberList.clear();
        g.mine->nId = 0;
        g.mine->nTitleId = 0;
    }
    g.known = false;
}

// Positional rows of the replies. Level, counts, flags and titles are small; ids and amounts are not.
std::optional<FamilyListRecord> familyRow(const json& row) {
    // The cells are family id, level, name, a number, a count and the applied flag, which must be
    // 0 or 1. Fit is tested once, after all the cells have been read.
    Cells c(row, 6);
    FamilyListRecord r{c.integer(0),           c.small(1),  c.text(2), c.integer(3), c.small(4),
                       int(c.within(5, 0, 1)), std::nullopt};
    if (!c.fits()) return std::nullopt;
    // Capacity does not travel in the row: it is looked up from the level, and stays empty when
    // the level table has no such row.
    r.nConfigMember = memberCapacity(r.nLevel);
    return r;
}

std::optional<FamilyMemberRecord> memberRow(const json& row) {
    Cells c(row, 8);
    // Cell order is character id, name, level, icon, total contribution, title, online flag and
    // login time. It matches the record's field order, so moving a field in FamilyMemberRecord
    // would silently shift the values.
    FamilyMemberRecord r{c.integer(0),           c.text(1),   c.small(2), c.integer(3), c.integer(4), c.small(5),
                         int(c.within(6, 0, 1)), c.integer(7)};
    if (!c.fits()) return std::nullopt;
    return r;
}

std::optional<FamilyApplierRecord> applierRow(const json& row) {
    Cells c(row, 4);
    FamilyApplierRecord r{c.integer(0), c.text(1), c.small(2), c.integer(3)};
    if (!c.fits()) return std::nullopt;
    return r;
}

// The fields of a reply object, read all or none.
class Fields {
public:
    // The first misfit clears ok_ and nothing sets it again, so a reader can take all its fields
    // in a row and ask fits() once at the end. Values read after a misfit are mere defaults.
    explicit Fields(const json& obj) : obj_(obj), ok_(obj.is_object()) {}
    std::int64_t integer(const char* key) {
        // ok_ is tested before the lookup because value() throws on anything but an object. An
        // absent key is read as null.
        auto n = ok_ ? serverRows::integer(obj_.value(key, json())) : std::nullopt;
        if (!n) ok_ = false;
        return n.value_or(0);
    }
    int small(const char* key) {
        std::int64_t n = integer(key);
        // The range is checked before narrowing: 3000000000 marks the reply as a misfit and gives
        // 0 instead of a wrapped number.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) ok_ = false;
        return ok_ ? int(n) : 0;
    }
    // A text; null reads as "".
    std::string text(const char* key) {
        const json& v = ok_ ? obj_.value(key, json()) : json();
        // Null is accepted as empty text only where the key is really there; has a reply left the
        // key out, the null goes on to serverRows::text.
        if (v.is_null() && ok_ && obj_.contains(key)) return "";
        auto t = serverRows::text(v);
        if (!t) ok_ = false;
        return t.value_or("");
    }
    // A list; absent or null reads as an empty one, anything else does not fit.
    const json& list(const char* key) {
        // Static because the function returns a reference; a local empty array would be gone by
        // the time the caller looked at it.
        static const json kEmpty = json::array();
        if (!ok_) return kEmpty;
        auto it = obj_.find(key);
        if (it == obj_.end() || it->is_null()) return kEmpty;
        if (!it->is_array()) ok_ = false;
        return ok_ ? *it : kEmpty;
    }
    bool has(const char* key) const { return ok_ && obj_.contains(key); }
    bool fits() const { return ok_; }

private:
    // Only a reference: the reply must outlive this reader and any list taken from it.
    const json& obj_;
    bool ok_;
};

const json& dataOf(const json& reply) { return request::dataOf(reply); }

// The typed replies: read gives none when the reply does not have its shape.
struct Accepted {
    // Ignores the reply's content, for requests where acceptance alone is enough to apply the
    // change.
    static std::optional<Accepted> read(const json&) { return Accepted{}; }
};

// The family rows of a list or search reply; none when data_list is there but no list.
std::optional<std::vector<FamilyListRecord>> familyRowsOf(Fields& f, const char* what) {
    // The fit test covers whatever the caller read through the same Fields before, not just this
    // list.
    const json& rows = f.list("data_list");
    if (!f.fits()) return std::nullopt;
    return serverRows::rows(rows, what, familyRow);
}

struct ListReply {
    std::int64_t exitTime = 0;
    std::vector<FamilyListRecord> rows;
    static std::optional<ListReply> read(const json& reply) {
        Fields f(reply);
        // Read before familyRowsOf, whose fit test then also catches a bad exit_time; read after
        // it, a misfit would pass as 0.
        std::int64_t exitTime = f.integer("exit_time");
        auto rows = familyRowsOf(f, "family list");
        if (!rows) return std::nullopt;
        return ListReply{exitTime, std::move(*rows)};
    }
};

struct SearchReply {
    std::vector<FamilyListRecord> rows;
    static std::optional<SearchReply> read(const json& reply) {
        Fields f(reply);
        auto rows = familyRowsOf(f, "family search");
        if (!rows) return std::nullopt;
        return SearchReply{std::move(*rows)};
    }
};

struct CreateReply {
    std::int64_t trueMoney = 0;
    static std::optional<CreateReply> read(const json& reply) {
        Fields f(dataOf(reply));
        // A reply without a readable diamond total is refused as a whole, so the player's diamonds
        // are never set to the default 0.
        CreateReply r{f.integer("true_money")};
        if (!f.fits()) return std::nullopt;
        return r;
    }
};

struct InfoReply {
    MyFamilyRecord record;
    static std::optional<InfoReply> read(const json& reply) {
        Fields f(dataOf(reply));
        InfoReply r;
        // The reply carries no title for the player; requestGetFamilyInfo finds it among the
        // members afterwards.
        auto& m = r.record;
        m.nId = f.integer("family_id");
        m.nLevel = f.small("family_level");
        m.nExp = f.integer("family_exp");
        m.StrName = f.text("family_name");
        m.nIconId = f.integer("icon_id");
        m.strNotice = f.text("broadcast");
        m.nContributeCount = f.small("devote_times");
        m.nGetRewardCount = f.small("reward_times");
        // Taken before the fit test so that a member_list of the wrong type rejects the reply
        // instead of showing a family without members.
        const json& rows = f.list("member_list");
        if (!f.fits()) return std::nullopt;
        m.pMemberList = serverRows::rows(rows, "family members", memberRow);
        return r;
    }
};

struct ApplierReply {
    std::vector<FamilyApplierRecord> rows;
    static std::optional<ApplierReply> read(const json& reply) {
        Fields f(dataOf(reply));
        const json& rows = f.list("member_list");
        if (!f.fits()) return std::nullopt;
        return ApplierReply{serverRows::rows(rows, "family applicants", applierRow)};
    }
};

// An accepted applicant's member fields.
struct JoinReply {
    std::int64_t contribution = 0, exp = 0, loginTime = 0;
    int online = 0;
    static std::optional<JoinReply> read(const json& reply) {
        Fields f(dataOf(reply));
        JoinReply j{f.integer("total_contribution"), f.integer("family_exp"), f.integer("login_time"), 0};
        j.online = f.small("is_online");
        // The flag is held to 0 or 1 here, as the member rows do with within; a 2 makes the whole
        // reply unreadable.
        if (!f.fits() || (j.online != 0 && j.online != 1)) return std::nullopt;
        return j;
    }
};

struct KickReply {
    std::int64_t exp = 0;
    static std::optional<KickReply> read(const json& reply) {
        Fields f(dataOf(reply));
        KickReply r{f.integer("family_exp")};
        if (!f.fits()) return std::nullopt;
        return r;
    }
};

// The rename's new diamond total, when the reply names it.
struct RenameReply {
    std::optional<std::int64_t> trueMoney;
    static std::optional<RenameReply> read(const json& reply) {
        const json& data = dataOf(reply);
        // A missing total is allowed and leaves the optional empty, whereas one that is present
        // but unreadable rejects the reply.
        if (!data.contains("true_money")) return RenameReply{};
        auto n = serverRows::integer(data["true_money"]);
        if (!n) return std::nullopt;
        return RenameReply{n};
    }
};

struct ContributeReply {
    std::vector<std::vector<std::int64_t>> coins;
    std::int64_t money = 0, trueMoney = 0, exp = 0;
    int level = 0;
    static std::optional<ContributeReply> read(const json& reply) {
        Fields f(dataOf(reply));
        ContributeReply r;
        // This refers into the reply; the rows are turned into numbers only after all fields have
        // proved to fit. Each row is a virtual item id and an amount.
        const json& coins = f.list("coin_list");
        r.money = f.integer("money");
        r.trueMoney = f.integer("true_money");
        r.level = f.small("family_level");
        r.exp = f.integer("family_exp");
        if (!f.fits()) return std::nullopt;
        r.coins = serverRows::integerRows(coins, 2, "family donation gains");
        return r;
    }
};

struct RewardReply {
    std::vector<std::vector<std::int64_t>> coins;
    std::vector<serverRows::ItemServerRow> items;
    static std::optional<RewardReply> read(const json& reply) {
        // Both lists stand at the top level of this reply, unlike the donation's coin_list, which
        // lies in the data part.
        Fields f(reply);
        const json& coins = f.list("coin_list");
        const json& items = f.list("item_list");
        if (!f.fits()) return std::nullopt;
        return RewardReply{serverRows::integerRows(coins, 2, "family welfare"),
                           serverRows::itemRows(items, "family welfare items")};
    }
};

// Sends a family request: the reply, read as Reply, is applied whoever asked, then done hears the result.
template <class Reply>
void send(const request::Pair& pair, json body, Done done, std::function<void(const Reply&)> apply, int ownCode = 0) {
    // done may be empty, so both outcomes go through this check. Success is told as 0 and a
    // failure as its code. ownCode is passed on to sendFor, and the information request is the one
    // caller here that sets it.
    auto tell = [done = std::move(done)](int result) {
        if (done) done(result);
    };
    request::sendFor<Reply>(
        pair, std::move(body), std::move(apply), [tell] { tell(0); }, tell, ownCode);
}

// A request refused before it is sent: the code's toast, then the sender hears the code.
void refuseHere(const Done& done, int code) {
    smgr::OpenPopBar(smgr::errorText(code));
    if (done) done(code);
}

void markApplied(std::int64_t familyId, int flag) {
    // A family can stand in the list and in the search result at once; both are marked so the two
    // screens agree. One that was never filled is skipped.
    for (auto* list : {&g.list, &g.search})
        if (*list)
            for (auto& r : **list)
                if (r.nId == familyId) r.nHasApply = flag;
}

// Why a typed family name does not pass: empty once trimmed, or not allowed.
int nameRefusal(const std::string& name) {
    // Asked after familyText has turned the name down. A name that passes the text check but holds
    // a control character therefore also ends as not allowed.
    return textInput::check(name, std::size_t(g_Family_Text_MaxLength)).problem == textInput::Problem::empty
               ? result::kFamilyNameEmpty
               : result::kFamilyNameNotAllowed;
}

// The cast matters where char is signed: bytes of multi-byte UTF-8 letters would be negative there
// and count as control characters. Newline, tab and DEL are caught.
bool hasControl(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
}

}  // namespace

void init() {
    // Starts from an empty state, then loads the tables that memberCapacity and CheckPrivilegeById
    // look into. The highest family level is taken as the number of rows in the level table.
    g = State{};
    DB_corps_level::load();
    DB_corps_privilege::load();
    DB_corps_head::load();
    DB_corps_contribute::load();
    DB_corps_reward::load();
    g_Family_Max_Level = int(DB_corps_level::getdatalen());
}

// Drops the state but leaves the tables loaded. The family record itself is destroyed here, so a
// pointer from GetMyFamilyInfo must not be kept across this call.
void reload() { g = State{}; }

// The family list, the count of applications and the last quit time survive this; only the
// applicants, the search and the player's own family go.
void Release() {
    g.appliers.reset();
    g.search.reset();
    forgetMyFamily();
}

// The pointer is writable and refers to one record that later information replies overwrite in
// place. It stays valid until init or reload, though its content is emptied when the family is
// lost.
MyFamilyRecord* GetMyFamilyInfo() { return g.known ? g.mine.get() : nullptr; }
int GetMyFamilyLevel() { return g.known ? g.mine->nLevel : 0; }
int GetMemberCount() { return g.known ? int(g.mine->pMemberList.size()) : 0; }

const FamilyMemberRecord* GetMemberInfoByIndex(int position) {
    // Positions count from 1, so with three members 1 to 3 are valid, while 0 and 4 give null.
    if (!g.known || position < 1 || position > int(g.mine->pMemberList.size())) return nullptr;
    return &g.mine->pMemberList[std::size_t(position - 1)];
}

// The second value is the position that GetMemberInfoByIndex takes, or 0 when nobody matches; the
// third member gives 3.
std::pair<const FamilyMemberRecord*, int> GetMemberInfoById(std::int64_t characterId) {
    if (!g.known) return {nullptr, 0};
    const auto& list = g.mine->pMemberList;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].nCId == characterId) return {&list[i], int(i + 1)};
    return {nullptr, 0};
}

// Sorting moves the records, so positions and member pointers obtained earlier may now mean
// another member. Members equal in all four criteria may come out in any order.
void SortFamilyMemberList() {
    if (!g.known || g.mine->pMemberList.size() < 2) return;
    std::sort(g.mine->pMemberList.begin(), g.mine->pMemberList.end(), memberBefore);
}

bool CheckPrivilegeById(int privilegeId) {
    // The place in this array is the privilege id: 1 reads change_master and 6 reads dismiss.
    // Reordering or inserting a column would change what existing ids permit.
    static const DB_corps_privilege::Column kColumns[] = {
        DB_corps_privilege::col::change_master,      DB_corps_privilege::col::reset_broadcast,
        DB_corps_privilege::col::examine_mambers,    DB_corps_privilege::col::expel_mambers,
        DB_corps_privilege::col::promote_vicemaster, DB_corps_privilege::col::dismiss,
    };
    if (!g.known || privilegeId < 1 || privilegeId > int(std::size(kColumns))) return false;
    // Rights follow the player's own title as stored in the record, not the one in the member row,
    // so the two must change together. A title without a table row has no rights.
    auto rows = DB_corps_privilege::getArrDataByField(DB_corps_privilege::col::title_id, g.mine->nTitleId);
    if (rows.empty()) return false;
    return (*rows.front())[kColumns[privilegeId - 1]].integer() == 1;
}

int GetViceLeaderCount() { return g.viceLeaders; }
// Holds only until the next information reply, title change or removal counts the members again.
void SetViceLeaderCount(int count) { g.viceLeaders = count; }

int GetApplyCount() { return g.appliers ? int(g.appliers->size()) : 0; }
const FamilyApplierRecord* GetApplierInfoByIndex(int position) {
    if (!g.appliers || position < 1 || position > int(g.appliers->size())) return nullptr;
    return &(*g.appliers)[std::size_t(position - 1)];
}
const FamilyApplierRecord* getApplierInfoById(std::int64_t characterId) {
    if (!g.appliers) return nullptr;
    for (const auto& a : *g.appliers)
        if (a.nCId == characterId) return &a;
    return nullptr;
}

int GetFamilyListCount() { return g.list ? int(g.list->size()) : 0; }
const FamilyListRecord* GetFamilyInfoByIndex(int position) {
    if (!g.list || position < 1 || position > int(g.list->size())) return nullptr;
    return &(*g.list)[std::size_t(position - 1)];
}
int GetSearchListCount() { return g.search ? int(g.search->size()) : 0; }
const FamilyListRecord* GetSearchFamilyInfoByIndex(int position) {
    if (!g.search || position < 1 || position > int(g.search->size())) return nullptr;
    return &(*g.search)[std::size_t(position - 1)];
}
int getApplyFamilyCount() { return g.appliedCount; }
std::int64_t GetLastQuitTime() { return g.lastQuitTime; }

// An unknown level gives an empty optional, so callers can tell it from a capacity of 0.
std::optional<int> memberCapacity(int level) {
    auto row = DB_corps_level::getDataById(level);
    if (!row) return std::nullopt;
    return int((*row)[DB_corps_level::col::members].integer());
}

// Returns the text as the check left it, which may differ from what was typed. Names and the
// notice share this rule and its length limit, and the returned form is what gets sent and stored.
std::optional<std::string> familyText(const std::string& typed) {
    auto checked = textInput::check(typed, std::size_t(g_Family_Text_MaxLength));
    if (checked.problem != textInput::Problem::none || hasControl(checked.text)) return std::nullopt;
    return checked.text;
}

std::optional<std::int64_t> familyIdOf(const std::string& typed) {
    // Ten digits at most keep the sum far inside 64 bits; the range check below then cuts it to a
    // positive 32-bit id. "007" gives 7, while "0" and "2147483648" give nothing.
    if (typed.empty() || typed.size() > 10) return std::nullopt;
    std::int64_t n = 0;
    for (char c : typed) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return n;
}

void OpenFamilyUI(bool openList) {
    // The information is fetched anew each time, so the choice rests on the server's answer and
    // not on the kept state. A result other than 0 or kNoFamily opens nothing here.
    requestGetFamilyInfo([openList](int result) {
        if (result == 0)
            smgr::openScreen(g_common_ui_myFamily);
        else if (result == result::kNoFamily && openList)
            smgr::openScreen(g_common_ui_familyList);
        else if (result == result::kNoFamily)
            smgr::OpenPopBar(smgr::errorText(result::kNoFamily));
    });
}

void OpenFamilyShop() {
    // Asking first also refreshes the family record before the shop opens, and a player without a
    // family gets the message instead.
    requestGetFamilyInfo([](int result) {
        if (result == 0) {
            shopMgr::setShopType(g_ShopType_Family);
            smgr::openScreen(g_common_ui_shop);
        } else if (result == result::kNoFamily) {
            smgr::OpenPopBar(smgr::errorText(result::kNoFamily));
        }
    });
}

void requestGetFamilyList(Done done) {
    send<ListReply>(request::pairOf(g_C2G_REQ_GET_FAMILY_LIST), json::object(), std::move(done),
                    [](const ListReply& r) {
                        g.list = r.rows;
                        g.lastQuitTime = r.exitTime;
                        // Starts the count afresh from the server's flags: rows with 1, 0 and 1
                        // give 2, whatever was counted before.
                        g.appliedCount = int(std::count_if(r.rows.begin(), r.rows.end(),
                                                           [](const FamilyListRecord& f) { return f.nHasApply == 1; }));
                    });
}

void requestApplyFamily(Done done, std::int64_t familyId) {
    send<Accepted>(request::pairOf(g_C2G_REQ_APPLY_FAMILY), {{"family_id", familyId}}, std::move(done),
                   [familyId](const Accepted&) {
                       markApplied(familyId, 1);
                       ++g.appliedCount;
                   });
}

void requestCancelApplyFamily(Done done, std::int64_t familyId) {
    send<Accepted>(request::pairOf(g_C2G_REQ_CANCEL_APPLY_FAMILY), {{"family_id", familyId}}, std::move(done),
                   [familyId](const Accepted&) {
                       markApplied(familyId, 0);
                       // Held at 0 because a cancellation can be accepted while no list has been
                       // read and the count is still 0.
                       g.appliedCount = std::max(0, g.appliedCount - 1);
                   });
}

void requestCreateFamily(Done done, std::int64_t iconId, const std::string& name, int cost) {
    auto text = familyText(name);
    // The refusal is decided before done is moved into the request; afterwards there would be no
    // callback left to tell.
    if (!text) return refuseHere(done, nameRefusal(name));
    send<CreateReply>(request::pairOf(g_C2G_REQ_CREATE_FAMILY),
                      {{"icon_id", iconId}, {"family_name", *text}, {"cost", cost}}, std::move(done),
                      [](const CreateReply& r) { player::setMoney(r.trueMoney); });
}

void requestGetFamilyInfo(Done done) {
    // A 500 here says the player has no family: it is forgotten, and the sender decides what opens.
    Done told = [done = std::move(done)](int result) {
        // Forgetting comes before the sender is told, so a callback that asks for the family
        // already gets null.
        if (result == result::kNoFamily) forgetMyFamily();
        if (done) done(result);
    };
    send<InfoReply>(
        request::pairOf(g_C2G_REQ_GET_FAMILY_INFO), json::object(), std::move(told),
        [](const InfoReply& r) {
            // Allocated once and reused. Clearing the old family first also lowers known, which is
            // raised again only when the new content is in place.
            if (!g.mine) g.mine = std::make_unique<MyFamilyRecord>();
            forgetMyFamily();
            *g.mine = r.record;
            g.known = true;
            // Looked up by the player's character id in the new members. If the player is not
            // among them the title stays 0.
            g.mine->nTitleId = 0;
            std::int64_t me = myCharacterId();
            for (const auto& m : g.mine->pMemberList)
                if (m.nCId == me) {
                    g.mine->nTitleId = m.nTitleId;
                    break;
                }
            g.viceLeaders = countViceLeaders(g.mine->pMemberList);
            // Has to come after known is set, since the sort does nothing while no family is
            // known.
            SortFamilyMemberList();
        },
        result::kNoFamily);
}

void requestExitFamily(Done done) {
    send<Accepted>(request::pairOf(g_C2G_REQ_EXIT_FAMILY), json::object(), std::move(done), [](const Accepted&) {
        // Nothing of the family stays: its applicants, its search, its dots.
        Release();
        mainLayerMgr::setTipsCountByType(g_MODULE_APPLY_FAMILY, 0);
        mainLayerMgr::setTipsCountByType(g_MODULE_FAMILY_REWARD, 0);
        mainLayerMgr::getIsAllFamilyCmp();
    });
}

void requestChangeFamilyMemberTitle(Done done, std::int64_t memberId, int titleId) {
    send<Accepted>(request::pairOf(g_C2G_REQ_CHANGE_FAMILY_MEMBER_TITLE),
                   {{"member_id", memberId}, {"title_id", titleId}}, std::move(done),
                   [memberId, titleId](const Accepted&) {
                       // The family may have been forgotten while the request was under way, and
                       // after reload there is no record at all, so nothing of it may be touched.
                       if (!g.known) return;
                       if (auto* m = memberById(memberId)) m->nTitleId = titleId;
                       if (titleId == g_Family_PrivilegeId_Leader) {
                           // The leadership handed over: the player is a plain member now.
                           if (auto* me = memberById(myCharacterId())) me->nTitleId = g_Family_PrivilegeId_Common;
                           // The player's title is kept twice, in the member row and in the
                           // record. CheckPrivilegeById reads this one, so without the change the
                           // former leader would keep the leader's rights here.
                           g.mine->nTitleId = g_Family_PrivilegeId_Common;
                       }
                       // Counted after both titles are settled: when one of two vice leaders
                       // becomes leader, the count falls to 1. The list is not sorted again here.
                       g.viceLeaders = countViceLeaders(g.mine->pMemberList);
                       // A delay of 0 calls the listeners within this statement, so it stands
                       // last, when titles and count are final.
                       if (titleId == g_Family_PrivilegeId_Leader)
                           eventmgr::dispatchEvent(g_Event_Refresh_MyFamily_Member, 0);
                   });
}

void requestGetFamilyApplierList(Done done) {
    send<ApplierReply>(request::pairOf(g_C2G_REQ_GET_FAMILY_APPLIER_LIST), json::object(), std::move(done),
                       [](const ApplierReply& r) { g.appliers = r.rows; });
}

void requestAgreeOrRefuseApplier(Done done, std::int64_t memberId, bool agree) {
    json body = {{"member_id", memberId}, {"agree_flag", agree ? 1 : 0}};
    auto removeApplicant = [memberId] {
        if (g.appliers)
            std::erase_if(*g.appliers, [memberId](const FamilyApplierRecord& x) { return x.nCId == memberId; });
    };
    // Both answers use the same request code but different replies: a refusal needs only
    // acceptance, while an agreement must bring the fields of the new member.
    if (!agree)
        return send<Accepted>(request::pairOf(g_C2G_REQ_AGREE_OR_REFUSE_APPLIER), std::move(body), std::move(done),
                              [removeApplicant](const Accepted&) { removeApplicant(); });
    send<JoinReply>(request::pairOf(g_C2G_REQ_AGREE_OR_REFUSE_APPLIER), std::move(body), std::move(done),
                    [memberId, removeApplicant](const JoinReply& r) {
                        // Points into the applicant list, so the member has to be built from it
                        // before removeApplicant erases that entry.
                        const FamilyApplierRecord* a = getApplierInfoById(memberId);
                        if (a && g.known) {
                            // The new member goes to the end, unsorted, until the list is next
                            // sorted. Name, level and icon come from the application; the rest
                            // comes from the reply.
                            g.mine->pMemberList.push_back(
                                FamilyMemberRecord{a->nCId, a->strName, a->nLevel, a->nIconId, r.contribution,
                                                   g_Family_PrivilegeId_Common, r.online, r.loginTime});
                            g.mine->nExp = r.exp;
                        }
                        removeApplicant();
                    });
}

void requestKickOffFamilyMember(Done done, std::int64_t memberId) {
    send<KickReply>(request::pairOf(g_C2G_REQ_KICKOFF_FAMILY_MEMBER), {{"member_id", memberId}}, std::move(done),
                    [memberId](const KickReply& r) {
                        if (!g.known || g.mine->pMemberList.empty()) return;
                        std::erase_if(g.mine->pMemberList,
                                      [memberId](const FamilyMemberRecord& m) { return m.nCId == memberId; });
                        g.mine->nExp = r.exp;
                        // The member removed may have been a vice leader, so the cached count is
                        // taken again.
                        g.viceLeaders = countViceLeaders(g.mine->pMemberList);
                    });
}

void requestResetFamilyNotice(Done done, const std::string& notice) {
    auto text = familyText(notice);
    if (!text) return refuseHere(done, result::kDeclarationNotAllowed);
    send<Accepted>(request::pairOf(g_C2G_REQ_RESET_FAMILY_NOTICE), {{"broadcast", *text}}, std::move(done),
                   [text = *text](const Accepted&) {
                       // Stores the text that was sent, captured by value because the caller's
                       // string may be gone when the reply comes.
                       if (g.known) g.mine->strNotice = text;
                   });
}

void requestResetFamilyIcon(Done done, std::int64_t iconId) {
    send<Accepted>(request::pairOf(g_C2G_REQ_RESET_FAMILY_ICON), {{"icon_id", iconId}}, std::move(done),
                   [iconId](const Accepted&) {
                       if (g.known) g.mine->nIconId = iconId;
                   });
}

void requestResetFamilyName(Done done, const std::string& name, int cost) {
    auto text = familyText(name);
    if (!text) return refuseHere(done, nameRefusal(name));
    // With 500 diamonds and a cost of 100, a reply without a total leaves 400; a reply naming 380
    // sets 380.
    send<RenameReply>(request::pairOf(g_C2G_REQ_RESET_FAMILY_NAME), {{"family_name", *text}, {"cost", cost}},
                      std::move(done), [text = *text, cost](const RenameReply& r) {
                          if (g.known) g.mine->StrName = text;
                          // The rename costs diamonds: the server's total when it names one, else the price paid.
                          player::setMoney(r.trueMoney.value_or(player::getMoney() - cost));
                      });
}

void requestFamilyContribute(Done done, int tier, int cost) {
    send<ContributeReply>(request::pairOf(g_C2G_REQ_FAMILY_CONTRIBUTE), {{"level", tier}, {"cost", cost}},
                          std::move(done), [](const ContributeReply& r) {
                              // Gains and balances belong to the player and are applied even if
                              // the family has been forgotten meanwhile. The balances are totals
                              // set after the gains, so the server's figures have the last word.
                              player::getVirtualItem(r.coins);
                              player::setCoin(r.money);
                              player::setMoney(r.trueMoney);
                              if (!g.known) return;
                              g.mine->nLevel = r.level;
                              g.mine->nExp = r.exp;
                              ++g.mine->nContributeCount;
                              // Only family coin counts as contribution: two family coin rows of
                              // 30 and 20 beside another item's 5 add 50 to the player's member
                              // row.
                              std::int64_t gained = 0;
                              for (const auto& c : r.coins)
                                  if (c[0] == g_Virtual_Item_FamilyCoin) gained += c[1];
                              if (auto* me = memberById(myCharacterId())) me->nTotalContribute += gained;
                          });
}

void requestSearchFamily(Done done, std::int64_t familyId) {
    // The same range familyIdOf allows, checked again for ids that did not come through it; such
    // an id is answered as no such family without a request.
    if (familyId < 1 || familyId > std::numeric_limits<std::int32_t>::max())
        return refuseHere(done, result::kNoSuchFamily);
    send<SearchReply>(request::pairOf(g_C2G_REQ_SEARCH_FAMILY), {{"family_id", familyId}}, std::move(done),
                      [](const SearchReply& r) { g.search = r.rows; });
}

void requestGetFamilyReward(Done done) {
    send<RewardReply>(request::pairOf(g_C2G_REQ_GET_FAMILY_REWARD), json::object(), std::move(done),
                      [](const RewardReply& r) {
                          player::getVirtualItem(r.coins);
                          bagMgr::addItemToBag(g_Bag_All, r.items);
                          if (g.known) ++g.mine->nGetRewardCount;
                          // The dot is cleared before the event, whose listeners run at once with
                          // a delay of 0 and would otherwise still find the old count.
                          mainLayerMgr::setTipsCountByType(g_MODULE_FAMILY_REWARD, 0);
                          eventmgr::dispatchEvent(g_Event_Refresh_FamilyTips, 0, g_MODULE_FAMILY_REWARD);
                      });
}

}  // namespace familyMgr
