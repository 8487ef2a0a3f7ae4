/*
 * Answers lookups in record lists by handing module() a pointer to the list's member together with
 * a position or a match test. Keys held as optional numbers are compared by numberIs and keys held
 * as texts by textIs, so the kind of key decides whether an id given as text can match. The rank
 * lookup at the end goes one level deeper and scans the sub-lists of the record it got.
 */
#include "game/data/DBModules.h"

namespace {

using tables::Cell;

// A numeric key equal to the argument (numeric match: a text argument finds nothing).
bool numberIs(const std::optional<double>& key, const Cell& arg) {
    // The isNumber() test matters because number() gives 0 for other cells, so a text would
    // otherwise match key 0. An absent key matches nothing.
    return arg.isNumber() && key && *key == arg.number();
}

// A text key equal to the argument's text form (so 2 and "2" match "2"); a record without the key
// matches nothing.
bool textIs(const std::string& key, const Cell& arg) {
    // The argument is turned into text and compared exactly: 2.0 becomes "2" and matches "2", but
    // the text "02" does not. Without the empty() test, an empty text argument would match records
    // that lack the key.
    return (arg.isNumber() || arg.isText()) && !key.empty() && key == arg.toText();
}

}  // namespace

namespace DB_ResInfo {
std::shared_ptr<const tables::ResInfoRecord> getResInfoWithId(const Cell& sceneType) {
    return module().findFirst(&tables::ResInfoDoc::ResInfo, [&](const auto& r) { return textIs(r.Id, sceneType); });
}
}  // namespace DB_ResInfo

namespace DB_MainMenu {
using Doc = tables::MainMenuDoc;
using Ptr = std::shared_ptr<const tables::MenuRecord>;
// Each length function and the WithIdx function after it name the same list, so an index belongs
// with its own list's length. The index is passed to at() without any offset.
std::size_t getHeadMenuLength() { return module().count(&Doc::HeadMenu); }
Ptr getHeadMenuWithIdx(std::int64_t i) { return module().at(&Doc::HeadMenu, i); }
std::size_t getRoleDataMenuLength() { return module().count(&Doc::RoleDataMenu); }
Ptr getRoleDataMenuWithIdx(std::int64_t i) { return module().at(&Doc::RoleDataMenu, i); }
std::size_t getTopFunctionMenuLength() { return module().count(&Doc::TopFunctionMenu); }
Ptr getTopFunctionMenuWithIdx(std::int64_t i) { return module().at(&Doc::TopFunctionMenu, i); }
std::size_t getMainMenuDataLength() { return module().count(&Doc::MainMenuList); }
Ptr getMainMenuDataWithIdx(std::int64_t i) { return module().at(&Doc::MainMenuList, i); }
}  // namespace DB_MainMenu

namespace DB_MainSceneNPC {
using Doc = tables::MainSceneNPCDoc;
using Ptr = std::shared_ptr<const tables::NPCRecord>;
std::size_t getNPCInfoLength() { return module().count(&Doc::NPCInfo); }
Ptr getNPCInfoWithIdx(std::int64_t i) { return module().at(&Doc::NPCInfo, i); }
Ptr getNPCInfoWithId(const Cell& id) {
    return module().findFirst(&Doc::NPCInfo, [&](const auto& r) { return numberIs(r.Id, id); });
}
// Compares Tag instead of Id under the same numeric rule: 3 can match a Tag of 3, the text "3"
// cannot.
Ptr getNPCInfoWithTag(const Cell& tag) {
    return module().findFirst(&Doc::NPCInfo, [&](const auto& r) { return numberIs(r.Tag, tag); });
}
}  // namespace DB_MainSceneNPC

namespace DB_BGConfig {
std::shared_ptr<const tables::BGRecord> getBGDataWithId(const Cell& id) {
    return module().findFirst(&tables::BGConfigDoc::BGList, [&](const auto& r) { return numberIs(r.Id, id); });
}
}  // namespace DB_BGConfig

namespace DB_attackShowEffect {
// Matched as text, so an attackId of "1001" is found by the number 1001 as well as by the text.
std::shared_ptr<const tables::AttackShowRecord> getDataById(const Cell& attackId) {
    return module().findFirst(&tables::AttackShowDoc::attackShowEffect,
                              [&](const auto& r) { return textIs(r.attackId, attackId); });
}
}  // namespace DB_attackShowEffect

namespace DB_skillShowEffect {
std::shared_ptr<const tables::SkillShowRecord> getDataById(const Cell& skillId) {
    return module().findFirst(&tables::SkillShowDoc::skillShowEffect,
                              [&](const auto& r) { return textIs(r.skillId, skillId); });
}
}  // namespace DB_skillShowEffect

namespace DB_drama {
using Doc = tables::DramaDoc;
std::size_t getDramaCount() { return module().count(&Doc::DramaInfo); }
std::size_t getDramaTextCount() { return module().count(&Doc::TextInfo); }
// Despite the name, i is compared with no field of the record; it goes to at() as a position in
// the list.
std::shared_ptr<const tables::DramaInfoRecord> getDramaInfoWithId(std::int64_t i) {
    return module().at(&Doc::DramaInfo, i);
}
std::shared_ptr<const tables::DramaTextRecord> getDramaTextWithId(std::int64_t i) {
    return module().at(&Doc::TextInfo, i);
}
}  // namespace DB_drama

namespace DB_rankList {
std::shared_ptr<const tables::RankRecord> getDataById(std::int64_t i) {
    return module().at(&tables::RankListDoc::rankList, i);
}
std::size_t getTotalRankCount() { return module().count(&tables::RankListDoc::rankList); }
// The first sub-list whose subType equals the argument decides, and later duplicates are not
// looked at. False also stands for an unknown category or subType, so callers cannot tell these
// from a flag that is off.
bool getShowMyRankByTypes(std::int64_t category, std::int64_t subType) {
    auto cat = getDataById(category);
    if (!cat) return false;
    for (const auto& sub : cat->subRankList)
        if (sub.subType && *sub.subType == static_cast<double>(subType)) return sub.showMyRank;
    return false;
}
}  // namespace DB_rankList
