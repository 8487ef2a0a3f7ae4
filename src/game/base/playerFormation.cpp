// Owned heroes and the seven formation types with their battle, rest and cheer lists.
#include <algorithm>

#include "game/base/player.h"
#include "game/base/playerState.h"
#include "game/base/playerView.h"
#include "game/common/log.h"
#include "game/data/tableColumns.h"
#include "game/mgr/DetentionHouseManager.h"

namespace player {

using detail::eraseAll;
using detail::formation;
using detail::indexOf;
using detail::st;
using detail::validType;

namespace {
int careerType(const FellowPtr& hero) {
    return hero && hero->roleData ? int((*hero->roleData)[DB_career::col::careertype].integer()) : 0;
}
// A hero without its career row counts as position 0, so insertFellowToBattleList can still place
// it.
std::int64_t battleOrder(const FellowPtr& hero) {
    return hero && hero->roleData ? (*hero->roleData)[DB_career::col::position].integer() : 0;
}
// Appends the id to the type's rest list unless it stands in the type's cheer list.
void joinRest(int type, std::int64_t id) {
    auto& f = formation(type);
    if (!indexOf(f.cheer, id)) f.rest.push_back(id);
}
// Positions count from 1 throughout this model: in a list of three, 3 reads the last id, while 0
// and 4 give null. An id whose hero is not owned gives null too.
FellowPtr at(const IdList& ids, int i) {
    if (i < 1 || i > int(ids.size())) return nullptr;
    return getFellowByFellowId(ids[std::size_t(i - 1)]);
}
// Ids 101, 102 and 103 become "101,102,103"; an empty list becomes empty text.
std::string joined(const IdList& ids) {
    std::string s;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) s += ',';
        s += std::to_string(ids[i]);
    }
    return s;
}
int length(const IdList& ids) { return int(ids.size()); }
}  // namespace

void addFellow(std::int64_t careerId, const FellowPtr& hero) {
    auto& s = st();
    // A second add of the same career is ignored and the first hero object stays, which keeps the
    // map and ownedOrder in step, one entry per hero in both.
    if (!hero || s.heroes.count(careerId)) return;
    s.heroes[careerId] = hero;
    s.ownedOrder.push_back(careerId);
    // The rest lists of every type the hero may join; the cheer type the player had stays.
    if (!indexOf(formation(s.formationType).battle, careerId) &&
        !indexOf(formation(g_Formation_Type_Normal).cheer, careerId))
        formation(g_Formation_Type_Normal).rest.push_back(careerId);
    // A hero joins the rest list of its own faction only, then the two types open to both
    // factions. The detention lists are not touched here; they are rebuilt from the normal lists.
    // The ids are appended unsorted, so sortAllFellowList has to follow where order matters.
    int faction = careerType(hero);
    if (faction == g_Career_Grell_Type) joinRest(g_Formation_Type_Grell, careerId);
    if (faction == g_Career_Kaltor_Type) joinRest(g_Formation_Type_Kaltor, careerId);
    joinRest(g_Formation_Type_Special_All, careerId);
    joinRest(g_Formation_Type_Arena, careerId);
}

bool CheckFellowIsExist(std::int64_t careerId) { return st().heroes.count(careerId) != 0; }

FellowPtr getFellowByFellowId(std::int64_t careerId) {
    auto it = st().heroes.find(careerId);
    return it == st().heroes.end() ? nullptr : it->second;
}

const IdList& getOwnedFellowIds() {
    detail::needHeroes();
    return st().ownedOrder;
}

void sortRestFellowIdList(IdList& ids) {
    // Higher star, evolution, experience, then career id first; ids of no owned hero go last.
    std::stable_sort(ids.begin(), ids.end(), [](std::int64_t a, std::int64_t b) {
        auto fa = getFellowByFellowId(a), fb = getFellowByFellowId(b);
        // Two ids without heroes compare as equal in both directions, as the strict ordering
        // std::stable_sort relies on demands, and so keep their relative order.
        if (!fa || !fb) return fa && !fb;
        // The first difference decides: star 5 with evolution 1 stands before star 4 with
        // evolution 9. The career id comes last so that two different heroes never tie.
        if (fa->starLevel != fb->starLevel) return fa->starLevel > fb->starLevel;
        if (fa->evoLevel != fb->evoLevel) return fa->evoLevel > fb->evoLevel;
        if (fa->exp != fb->exp) return fa->exp > fb->exp;
        return a > b;
    });
}

// Only rest lists are sorted; battle and cheer lists keep the order in which they were built. The
// two detention types are left out, as their own functions sort them.
void sortAllFellowList() {
    for (int type : {g_Formation_Type_Normal, g_Formation_Type_Kaltor, g_Formation_Type_Grell, g_Formation_Type_Arena,
                     g_Formation_Type_Special_All})
        sortRestFellowIdList(formation(type).rest);
}

void deleteFellow(std::int64_t careerId) {
    auto& s = st();
    s.heroes.erase(careerId);
    eraseAll(s.ownedOrder, careerId);
    // A hero that is gone stands in no list of any type.
    for (int type = 1; type <= 7; ++type) {
        // Works on all seven types, not just the current one, because a leftover id would still
        // take up a place in counts and in the joined id texts while its lookup gives null.
        auto& f = formation(type);
        eraseAll(f.battle, careerId);
        eraseAll(f.rest, careerId);
        eraseAll(f.cheer, careerId);
    }
}

// A type outside 1..7 names no lists: it is refused and the current types stay, so no list operation
// reads past the formation table or moves a hero into a list that is none.
void setFormationType(int type) {
    if (!validType(type)) {
        Log::warn("player: formation type refused", type);
        return;
    }
    st().formationType = type;
    // The cheer type follows the formation type, so a caller that wants a different cheer type
    // must call setEncourageType afterwards, not before.
    st().cheerType = type;
}
int getFormationType() { return st().formationType; }
void setEncourageType(int type) {
    if (!validType(type)) {
        Log::warn("player: cheer type refused", type);
        return;
    }
    st().cheerType = type;
}
int getEncourageType() { return st().cheerType; }

IdList* getBattleIdListByType(int type) { return validType(type) ? &formation(type).battle : nullptr; }
IdList* getRestIdListByType(int type) { return validType(type) ? &formation(type).rest : nullptr; }
IdList& getEncourageIdListByType(int type) {
    if (validType(type)) return formation(type).cheer;
    static IdList scratch;
    // The caller gets a writable reference and may have added ids earlier; clearing on each
    // refused type keeps those from showing up in a later call. A reference kept from before sees
    // the list emptied as well.
    scratch.clear();
    return scratch;
}
IdList& getCurEncourageIdList() { return getEncourageIdListByType(st().cheerType); }

int getBattleListCountByType(int type) { return validType(type) ? length(formation(type).battle) : 0; }
int getFellowBattleListCount() { return getBattleListCountByType(st().formationType); }
int getFellowCountByType(int type) {
    detail::needHeroes();
    if (!validType(type)) return 0;
    auto& f = formation(type);
    return length(f.battle) + length(f.rest) + length(f.cheer);
}
int getFellowCount() { return getFellowCountByType(st().formationType); }
// This list and the rest count below belong to the normal type whatever type is current, unlike
// the lookups by index, which follow the current type.
const IdList& getBattleFellowIdList() { return formation(g_Formation_Type_Normal).battle; }
int getRestFellowCount() { return length(formation(g_Formation_Type_Normal).rest); }

namespace {
// The current type's battle list, rest list and current cheer list (empty for an invalid type).
const IdList& curBattle() {
    static const IdList none;
    return validType(st().formationType) ? formation(st().formationType).battle : none;
}
const IdList& curRest() {
    static const IdList none;
    return validType(st().formationType) ? formation(st().formationType).rest : none;
}
}  // namespace

// Treats the battle, rest and cheer lists as one run. With three in battle and four at rest, 2 is
// the second battle hero, 5 the second at rest and 8 the first cheer hero. An index below 1 falls
// through to the last line, stays below 1 there and gives null. The cheer part follows the cheer
// type, which can differ from the formation type.
FellowPtr getFellowByIndex(int i) {
    int b = length(curBattle()), r = length(curRest());
    if (i >= 1 && i <= b) return at(curBattle(), i);
    if (i > b && i <= b + r) return at(curRest(), i - b);
    return at(getCurEncourageIdList(), i - b - r);
}

int getFellowIndexByFellowId(std::int64_t careerId) {
    // Compares the id held by the hero object, so a listed id whose hero is not owned is passed
    // over and can't be found here; 0 means not found.
    for (int i = 1, n = getFellowCount(); i <= n; ++i)
        if (auto h = getFellowByIndex(i); h && h->fellowId == careerId) return i;
    return 0;
}

// Searches the id lists directly, with no need for a hero object, and returns the position in the
// same run as getFellowByIndex: with three in battle and four at rest, the second cheer hero is at
// 9.
int getFellowIndexByFellowIdOfFormation(std::int64_t careerId) {
    int b = length(curBattle()), r = length(curRest());
    if (int i = indexOf(curBattle(), careerId)) return i;
    if (int i = indexOf(curRest(), careerId)) return b + i;
    if (int i = indexOf(getCurEncourageIdList(), careerId)) return b + r + i;
    return 0;
}

FellowPtr getBallteFellowByIndex(int i) { return at(curBattle(), i); }
FellowPtr getRestFellowByIndex(int i) { return at(curRest(), i); }
FellowPtr getEncourageFellowByIndex(int i) { return at(getCurEncourageIdList(), i); }
FellowPtr getNormalFellowByIndex(int i) { return at(formation(g_Formation_Type_Normal).battle, i); }
FellowPtr getFellowByBattlePos(int i) { return getNormalFellowByIndex(i); }

// Gives the position from 1, or 0 when absent, so the result also serves as a yes or no.
int checkFellowIsInFormation(std::int64_t careerId) { return indexOf(curBattle(), careerId); }
int getBattlePosById(std::int64_t careerId) { return checkFellowIsInFormation(careerId); }
int checkFellowIsInRest(std::int64_t careerId) { return indexOf(curRest(), careerId); }
int getRestFellowPosById(std::int64_t careerId) { return checkFellowIsInRest(careerId); }

// Keeps the battle list in falling order of the career's position value and returns the place
// taken, or 0 when nothing was inserted. The rest list is not changed, so the caller must also
// take the hero out of it with removeFellowIdFromRestFellowIdList.
int insertFellowToBattleList(std::int64_t careerId) {
    if (!validType(st().formationType)) return 0;
    auto& list = formation(st().formationType).battle;
    // Tested before the duplicate check, so a full team returns 0 without the notice even if the
    // hero is already in it.
    if (length(list) >= g_Max_Battle_Fellow_Count) return 0;
    if (indexOf(list, careerId)) {
        view().notice("该角色已在阵上");
        return 0;
    }
    std::int64_t order = battleOrder(getFellowByFellowId(careerId));
    int index = 1;
    for (std::size_t k = 0; k < list.size(); ++k) {
        auto member = getFellowByFellowId(list[k]);
        // The strict comparison puts a newcomer behind members of equal order: 5 joining 9, 5, 5,
        // 2 lands at place 4, just before the 2. Members without a hero object are stepped over,
        // and an empty list gives place 1.
        if (member && order > battleOrder(member)) {
            index = int(k) + 1;
            break;
        }
        index = int(k) + 2;
    }
    list.insert(list.begin() + (index - 1), careerId);
    return index;
}

// Returns the place that became free, or 0 if the hero was not in battle. Putting the hero back at
// rest is a separate call to insertFellowToRestList.
int removeFellowInBattleList(std::int64_t careerId) {
    if (!validType(st().formationType)) return 0;
    auto& list = formation(st().formationType).battle;
    int i = indexOf(list, careerId);
    if (i) list.erase(list.begin() + (i - 1));
    return i;
}

void removeFellowIdFromRestFellowIdList(std::int64_t careerId) {
    if (validType(st().formationType)) eraseAll(formation(st().formationType).rest, careerId);
}

// The id is added without looking for it first, so the caller must know that it is not in the list
// yet; otherwise it would stand there twice.
void insertFellowToRestList(std::int64_t careerId) {
    if (!validType(st().formationType)) return;
    auto& rest = formation(st().formationType).rest;
    rest.push_back(careerId);
    sortRestFellowIdList(rest);
}

// One unowned hero drops the whole team, while an empty team passes. Call it only once the owned
// heroes are in the model: before that no id is known and a good saved team would be thrown away.
bool checkFormation() {
    auto& battle = formation(g_Formation_Type_Normal).battle;
    for (auto id : battle) {
        if (!CheckFellowIsExist(id)) {
            Log::warn("player: the saved normal team names hero %d, which is not owned; the team is dropped", id);
            // Replacing the list invalidates the loop's iterators, so the function has to return
            // right after it.
            battle = IdList{};
            return false;
        }
    }
    return true;
}

void insertToEncourageIdList(std::int64_t careerId) {
    auto& cheer = getCurEncourageIdList();
    if (indexOf(cheer, careerId)) return;
    cheer.push_back(careerId);
    // The cheer list is chosen by the cheer type but the rest list by the formation type, so the
    // hero leaves the rest list of the current formation.
    removeFellowIdFromRestFellowIdList(careerId);
    sortAllFellowList();
}

void deleteInEncourageIdList(std::int64_t careerId) {
    auto& cheer = getCurEncourageIdList();
    int i = indexOf(cheer, careerId);
    // Stopping here for a hero that was not cheering keeps it from being added to the rest list a
    // second time.
    if (!i) return;
    cheer.erase(cheer.begin() + (i - 1));
    insertFellowToRestList(careerId);
    sortAllFellowList();
}

bool checkIsInEncourageIdList(std::int64_t careerId) { return indexOf(getCurEncourageIdList(), careerId) != 0; }

// The dropped heroes are not put back in the type's rest list here.
void clearEncourageIdListByType(int type) {
    if (validType(type)) formation(type).cheer = IdList{};
}

std::string getFellowIdString() { return joined(curBattle()); }
std::string getFellowIdStringByType(int type) { return validType(type) ? joined(formation(type).battle) : ""; }
std::string getEncourageIdString() { return joined(getCurEncourageIdList()); }

// Called once per hero; the team keeps the order of the calls instead of being ordered by position
// as in insertFellowToBattleList. It changes the arena lists directly, whatever type is current.
void initArenaBattleIdList(std::int64_t careerId) {
    auto& f = formation(g_Formation_Type_Arena);
    // The arena team holds at most six distinct heroes.
    if (indexOf(f.battle, careerId)) return;
    if (length(f.battle) >= g_Max_Battle_Fellow_Count) {
        Log::warn("player: arena team already holds six heroes; %d not added", careerId);
        return;
    }
    f.battle.push_back(careerId);
    eraseAll(f.rest, careerId);
}

// Leaves out cheer heroes only, so members of the arena team are listed as well.
// initArenaBattleIdList takes a hero out of this list just when it joins, so the fill has to come
// before the team is set.
void fillArenaRestIdList() {
    auto& f = formation(g_Formation_Type_Arena);
    IdList rest;
    for (auto id : st().ownedOrder)
        if (!indexOf(f.cheer, id)) rest.push_back(id);
    sortRestFellowIdList(rest);
    f.rest = std::move(rest);
}

void clearArenaBattleIdList() {
    // The fill takes in heroes still in the arena team, so emptying the team next loses nobody
    // from the arena lists.
    fillArenaRestIdList();
    formation(g_Formation_Type_Arena).battle.clear();
}

namespace {
// Any floor other than 1 is treated as the second.
int detentionType(int floor) { return floor == 1 ? g_Formation_Type_DetentionF1 : g_Formation_Type_DetentionF2; }

// Takes the heroes of the normal type, including its battle and cheer lists, less those placed on
// this floor: normal lists 1, 2 and 3, 4 and 5 with 2 in battle and 4 cheering here leave 1, 3, 5.
// The result is unsorted, and fallen heroes are not left out.
void rebuildDetentionRest(int type) {
    auto& f = formation(type);
    f.rest = IdList{};
    const auto& normal = formation(g_Formation_Type_Normal);
    for (const IdList* src : {&normal.battle, &normal.rest, &normal.cheer})
        for (auto id : *src)
            if (!indexOf(f.battle, id) && !indexOf(f.cheer, id)) f.rest.push_back(id);
}
}  // namespace

void initDetentionBattleIdList(int floor, const IdList& ids) {
    int type = detentionType(floor);
    formation(type).battle = ids;
    rebuildDetentionRest(type);
    // A floor without a team gets a sorted rest list; for the floor just rebuilt with a team, the
    // order of the normal lists stays.
    for (int t : {g_Formation_Type_DetentionF1, g_Formation_Type_DetentionF2})
        if (formation(t).battle.empty()) sortRestFellowIdList(formation(t).rest);
}

// Must run after initDetentionBattleIdList, whose rebuild would bring fallen heroes back into the
// rest list. It replaces the fallen list and clears those ids from both floors.
void initDetentionDeadIdList(const IdList& ids) {
    st().detentionDead = ids;
    for (auto id : ids)
        for (int t : {g_Formation_Type_DetentionF1, g_Formation_Type_DetentionF2}) {
            eraseAll(formation(t).rest, id);
            eraseAll(formation(t).battle, id);
        }
}

// Adds one hero to the fallen shared by both floors, but takes it out of the given floor's lists
// only.
void addToDetentionDeadIdList(int floor, std::int64_t careerId) {
    st().detentionDead.push_back(careerId);
    int type = detentionType(floor);
    eraseAll(formation(type).rest, careerId);
    eraseAll(formation(type).battle, careerId);
}

const IdList& getDetentionDeadIdList() { return st().detentionDead; }

int getFellowStatusInDetention(std::int64_t careerId) {
    // The fallen list is asked first, so a fallen hero reports 0 whatever the detention manager
    // would answer.
    if (indexOf(st().detentionDead, careerId)) return 0;
    return detentionHouseMgr::checkCareerIdIsInList(careerId);
}

void clearDetentionEncourageList() {
    // A reset starts a fresh run: both floors lose their teams and cheer heroes, the fallen stand again
    // and each floor's rest list is made again from the normal lists.
    st().detentionDead.clear();
    for (int t : {g_Formation_Type_DetentionF1, g_Formation_Type_DetentionF2}) {
        formation(t).battle = IdList{};
        formation(t).cheer = IdList{};
        // Has to come after both lists are emptied, since the rebuild leaves out heroes it finds
        // there; this way the rest list takes in all heroes of the normal lists.
        rebuildDetentionRest(t);
        sortRestFellowIdList(formation(t).rest);
    }
}

// Returns the heroes of the normal type found in none of the three lists, in battle, rest, cheer
// order: with 1 to 5 there, and 1 in a and 3 in b, the result is 2, 4, 5.
IdList getNotExistFellowIdList(const IdList& a, const IdList& b, const IdList& c) {
    IdList out;
    const auto& normal = formation(g_Formation_Type_Normal);
    for (const IdList* src : {&normal.battle, &normal.rest, &normal.cheer})
        for (auto id : *src)
            if (!indexOf(a, id) && !indexOf(b, id) && !indexOf(c, id)) out.push_back(id);
    return out;
}

}  // namespace player
