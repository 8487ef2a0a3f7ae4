/*
 * Turns the player model's formation lists into plain values for a screen to draw and applies its
 * taps to those same lists. The builders of tiles, slots and cards only read, while the two tap
 * functions move a hero between battle, rest and cheer and then have fateMgr reset the
 * encouragement state. Since taps edit the live lists, FormationDraft::take has to run before the
 * first edit; drop can then restore them unless keep was called. A formation type without a battle
 * or rest list reads as empty.
 */
#include "game/ui/Dungeon/TeamConfigView.h"

#include <algorithm>

#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/mgr/DetentionHouseManager.h"
#include "game/mgr/attrManager.h"
#include "game/mgr/dungeonManager.h"
#include "game/mgr/fateManager.h"

namespace teamConfig {

namespace {
// The reference is to the model's own list, the one FormationDraft::drop writes through, so later
// edits show in it. Take a copy where the list has to stay as it was.
const IdList& battleOf(int type) {
    static const IdList none;
    auto* l = player::getBattleIdListByType(type);
    return l ? *l : none;
}
const IdList& restOf(int type) {
    static const IdList none;
    auto* l = player::getRestIdListByType(type);
    return l ? *l : none;
}
}  // namespace

// Whatever the table cannot settle falls back to currentType: another fight kind, a section with
// no row or several, or a restriction outside the three cases.
int formationTypeFor(int fightKind, int currentType, int specialSectionId) {
    if (fightKind == g_Dungeon_Type_Normal) return g_Formation_Type_Normal;
    if (fightKind == g_Dungeon_Type_Arena) return g_Formation_Type_Arena;
    if (fightKind != g_Dungeon_Type_Special) return currentType;
    auto rows = DB_dungeon_special::getArrDataByField(DB_dungeon_special::col::smallraid_id, specialSectionId);
    // Also guards rows.front(), which must not be read on an empty result.
    if (rows.size() != 1) return currentType;
    switch (int((*rows.front())[DB_dungeon_special::col::raid_limit].integer())) {
        case g_Dungeon_Special_Kaltor: return g_Formation_Type_Kaltor;
        case g_Dungeon_Special_Grell: return g_Formation_Type_Grell;
        case g_Dungeon_Special_ALL: return g_Formation_Type_Special_All;
        default: return currentType;
    }
}

bool savesFormation(int fightKind) { return fightKind == g_Dungeon_Type_Normal || fightKind == g_Dungeon_Type_Arena; }

std::string seatLockImage(int seat) {
    static const char* const images[] = {"ui_zhuwei_ztkpwz_2.png", "ui_zhuwei_ztkpwz_3.png", "ui_zhuwei_ztkpwz_9.png",
                                         "ui_zhuwei_ztkpwz_16.png", "ui_zhuwei_ztkpwz_25.png"};
    // Seat 1 has no picture, so the array starts at seat 2: seat 2 reads images[0] and seat 6
    // images[4]. Any other seat would index outside it.
    if (seat < 2 || seat > 6) return "";
    return images[seat - 2];
}

// On an area 640 wide, seat 1 stands at 320 + 60 - 140 = 240 and seat 2 at 100.
float seatX(float areaWidth, int seat) { return areaWidth / 2 + 60 - 140.0f * float(seat); }

// Rows are numbered from 1 without gaps, as the first missing one ends the count. A row above the
// level is skipped rather than ending the loop, so the levels need not rise with the id.
int openCheerSlots(int level) {
    int open = 0;
    for (int i = 1; i < 100; ++i) {
        auto row = DB_cheer_unlock::getDataById(i);
        if (!row) break;
        if (level >= (*row)[DB_cheer_unlock::col::level].integer()) ++open;
    }
    return open;
}

std::vector<CheerSlot> cheerSlots(int level, const IdList& cheer) {
    std::vector<CheerSlot> out;
    for (int i = 1; i <= kMaxCheer; ++i) {
        auto row = DB_cheer_unlock::getDataById(i);
        CheerSlot s;
        s.level = row ? int((*row)[DB_cheer_unlock::col::level].integer()) : 0;
        // The cheer list goes before the level, so a hero already cheering keeps its slot even
        // below the slot's level. With two heroes, account level 10 and slots 3 and 4 opening at 8
        // and 12, the result starts Hero, Hero, Open, Locked.
        if (i <= int(cheer.size())) {
            s.kind = CheerSlot::Hero;
            s.heroId = cheer[std::size_t(i - 1)];
        } else if (!row || level < s.level) {
            s.kind = CheerSlot::Locked;
        }
        out.push_back(s);
    }
    return out;
}

std::vector<Tile> formationTiles() {
    int type = player::getFormationType();
    std::vector<Tile> out;
    for (auto id : battleOf(type)) out.push_back({id, true, false});
    for (auto id : restOf(type)) out.push_back({id, false, false});
    for (auto id : player::getCurEncourageIdList()) out.push_back({id, false, true});
    return out;
}

std::vector<Tile> cheerTiles() {
    int type = player::getFormationType();
    const IdList& battle = battleOf(type);
    const IdList& cheer = player::getCurEncourageIdList();
    // A copy, because heroes are appended and the whole is sorted below; through a reference this
    // would reorder the model's own rest list.
    IdList rest = restOf(type);
    for (auto id : player::getNotExistFellowIdList(battle, restOf(type), cheer)) rest.push_back(id);
    player::sortRestFellowIdList(rest);
    std::vector<Tile> out;
    for (auto id : cheer) out.push_back({id, false, true});
    for (auto id : rest) out.push_back({id, false, false});
    for (auto id : battle) out.push_back({id, true, false});
    return out;
}

// A hero already in the formation skips the seat check, so it can be taken out of a full team.
// Each move edits both battle and rest before the encouragement reset, which then sees the
// finished lists.
FormationTap tapOnFormation(std::int64_t heroId, int openSeats) {
    if (player::checkIsInEncourageIdList(heroId)) return FormationTap::Cheering;
    if (!player::checkFellowIsInFormation(heroId)) {
        if (player::getFellowBattleListCount() >= openSeats) return FormationTap::Full;
        player::insertFellowToBattleList(heroId);
        player::removeFellowIdFromRestFellowIdList(heroId);
        fateMgr::resetMyBattleListEncourage();
        return FormationTap::PutIn;
    }
    player::removeFellowInBattleList(heroId);
    player::insertFellowToRestList(heroId);
    fateMgr::resetMyBattleListEncourage();
    return FormationTap::TakenOut;
}

CheerTap tapOnCheer(std::int64_t heroId, int level) {
    if (player::checkFellowIsInFormation(heroId)) return CheerTap::InBattle;
    // Leaving is tested before the count and the level, so a full or locked panel still lets a
    // hero go.
    if (player::checkIsInEncourageIdList(heroId)) {
        player::deleteInEncourageIdList(heroId);
        fateMgr::resetMyBattleListEncourage();
        return CheerTap::Left;
    }
    int count = int(player::getCurEncourageIdList().size());
    if (count >= kMaxCheer) return CheerTap::Full;
    // The newcomer would take slot count + 1: with two heroes cheering, row 3 decides. A missing
    // row counts as locked.
    auto row = DB_cheer_unlock::getDataById(count + 1);
    if (!row || (*row)[DB_cheer_unlock::col::level].integer() > level) return CheerTap::SlotLocked;
    // A hero the current type does not list (a faction type's cheer panel offers every hero) joins
    // from the normal lists; it leaves no rest list it is not in.
    player::insertToEncourageIdList(heroId);
    fateMgr::resetMyBattleListEncourage();
    return CheerTap::Joined;
}

std::string messageOf(FormationTap t) { return t == FormationTap::Cheering ? "该角色已助威，不能参与上阵" : ""; }
std::string messageOf(CheerTap t) {
    if (t == CheerTap::InBattle) return "该角色已上阵，不能参与助威";
    if (t == CheerTap::Full) return "不能再加入助威伙伴了";
    return "";
}

bool isDetentionType(int formationType) {
    return formationType == g_Formation_Type_DetentionF1 || formationType == g_Formation_Type_DetentionF2;
}

// Status 1 stays touchable while the first detention type is edited and is blocked on the second;
// status 2 is the reverse. Status 0 is blocked on both, and any status outside 0 to 2 gets the
// struct's defaults: no image, touchable.
DetentionMark detentionMark(int status, int formationType) {
    switch (status) {
        case 0: return {"ui_vnjd_wz_sw.png", true, false};
        case 1: return {"ui_vnjd_wz_xp.png", false, formationType == g_Formation_Type_DetentionF1};
        case 2: return {"ui_vnjd_wz_sp.png", false, formationType == g_Formation_Type_DetentionF2};
        default: return {};
    }
}

std::vector<FateCard> fateCards() {
    std::vector<FateCard> out;
    const IdList& battle = battleOf(player::getFormationType());
    for (std::size_t i = 0; i < battle.size(); ++i) {
        auto rules = fateMgr::getAttrAdditionTotal(battle[i]);
        if (rules.empty()) continue;
        FateCard card;
        card.heroId = battle[i];
        // The position in the battle list, not among the cards: if the second hero has no bonds,
        // the third hero's card comes second but keeps index 3.
        card.battleIndex = int(i) + 1;
        for (const auto& r : rules) {
            Bond b;
            b.name = r.name;
            b.partners = r.partners;
            b.attrText = fateMgr::getAttrNameById(r.attrType).value_or("") + "+" + std::to_string(r.percent) + "%";
            b.active = fateMgr::checkFellowListIsEncourage(r.partners);
            card.bonds.push_back(std::move(b));
        }
        out.push_back(std::move(card));
    }
    return out;
}

std::vector<std::string> activeBondNames(const std::vector<FateCard>& cards) {
    std::vector<std::string> names;
    for (const auto& c : cards)
        for (const auto& b : c.bonds)
            if (b.active && std::find(names.begin(), names.end(), b.name) == names.end()) names.push_back(b.name);
    return names;
}

std::vector<std::string> announceBonds(const std::vector<FateCard>& cards, bool firstRefresh) {
    auto names = activeBondNames(cards);
    std::vector<std::string> fresh;
    if (!firstRefresh)
        for (const auto& n : names)
            if (!fateMgr::checkChangeEncourageList(n)) fresh.push_back(n);
    // Has to follow the comparison above, which asks about the names of the previous refresh;
    // recorded earlier, the new names would already count as known.
    fateMgr::setChangedEncourageList(names);
    return fresh;
}

// Reads the battle heroes as indexes 1 to n of getFellowByIndex, so it relies on that order
// putting them first.
int fightValue() {
    int sum = 0;
    for (int i = 1, n = player::getFellowBattleListCount(); i <= n; ++i)
        sum += attrMgr::getFightValueByFellow(player::getFellowByIndex(i));
    return sum;
}

GuideTarget guideTarget(int widgetTag) {
    // Tested first because these tags also exceed kTileTagBase. Tag 20003 asks for rest position
    // 3; if hero 57 is there, the result is tag 10057 and hero 57.
    if (widgetTag >= kRestTagBase) {
        int k = widgetTag - kRestTagBase;
        auto hero = player::getRestFellowByIndex(k);
        if (!hero) return {};
        return {kTileTagBase + int(hero->fellowId), hero->fellowId};
    }
    if (widgetTag > kTileTagBase && player::getFellowByFellowId(widgetTag - kTileTagBase))
        return {widgetTag, widgetTag - kTileTagBase};
    return {widgetTag, 0};
}

void FormationDraft::take() {
    // The type itself is the index, which is why the array has eight entries and entry 0 stays
    // unused.
    for (int type = 1; type <= 7; ++type) {
        auto& l = lists_[std::size_t(type)];
        l.battle = battleOf(type);
        l.rest = restOf(type);
        l.cheer = player::getEncourageIdListByType(type);
    }
    taken_ = true;
    // Arms the draft again after an earlier keep.
    kept_ = false;
}

void FormationDraft::drop() {
    // Nothing happens before a take, after a keep, or on a second drop, since the first one clears
    // taken_.
    if (!taken_ || kept_) return;
    for (int type = 1; type <= 7; ++type) {
        auto& l = lists_[std::size_t(type)];
        if (auto* b = player::getBattleIdListByType(type)) *b = l.battle;
        if (auto* r = player::getRestIdListByType(type)) *r = l.rest;
        player::getEncourageIdListByType(type) = l.cheer;
    }
    // Runs once all types are restored, so the encouragement state matches the lists put back.
    fateMgr::resetMyBattleListEncourage();
    taken_ = false;
}

}  // namespace teamConfig
