#include "game/data/DBModules.h"

namespace {

using tables::Cell;
using tables::Record;

// A record field holding a number equal to the argument (numeric match: a text argument finds nothing).
bool numericFieldIs(const Record& rec, const char* field, const Cell& arg) {
    if (!arg.isNumber()) return false;
    auto it = rec.find(field);
    return it != rec.end() && it->is_number() && it->get<double>() == arg.number();
}

// A record field holding a text equal to the argument's text form (so 2 and "2" match "2").
bool textFieldIs(const Record& rec, const char* field, const Cell& arg) {
    if (!arg.isNumber() && !arg.isText()) return false;
    auto it = rec.find(field);
    return it != rec.end() && it->is_string() && it->get_ref<const std::string&>() == arg.toText();
}

}  // namespace

namespace DB_ResInfo {
tables::RecordPtr getResInfoWithId(const Cell& sceneType) {
    return module().findFirst("ResInfo", [&](const Record& r) { return textFieldIs(r, "Id", sceneType); });
}
}  // namespace DB_ResInfo

namespace DB_MainMenu {
std::size_t getHeadMenuLength() { return module().count("HeadMenu"); }
tables::RecordPtr getHeadMenuWithIdx(std::int64_t i) { return module().at("HeadMenu", i); }
std::size_t getRoleDataMenuLength() { return module().count("RoleDataMenu"); }
tables::RecordPtr getRoleDataMenuWithIdx(std::int64_t i) { return module().at("RoleDataMenu", i); }
std::size_t getTopFunctionMenuLength() { return module().count("TopFunctionMenu"); }
tables::RecordPtr getTopFunctionMenuWithIdx(std::int64_t i) { return module().at("TopFunctionMenu", i); }
std::size_t getMainMenuDataLength() { return module().count("MainMenuList"); }
tables::RecordPtr getMainMenuDataWithIdx(std::int64_t i) { return module().at("MainMenuList", i); }
}  // namespace DB_MainMenu

namespace DB_MainSceneNPC {
std::size_t getNPCInfoLength() { return module().count("NPCInfo"); }
tables::RecordPtr getNPCInfoWithIdx(std::int64_t i) { return module().at("NPCInfo", i); }
tables::RecordPtr getNPCInfoWithId(const Cell& id) {
    return module().findFirst("NPCInfo", [&](const Record& r) { return numericFieldIs(r, "Id", id); });
}
tables::RecordPtr getNPCInfoWithTag(const Cell& tag) {
    return module().findFirst("NPCInfo", [&](const Record& r) { return numericFieldIs(r, "Tag", tag); });
}
}  // namespace DB_MainSceneNPC

namespace DB_BGConfig {
tables::RecordPtr getBGDataWithId(const Cell& id) {
    return module().findFirst("BGList", [&](const Record& r) { return numericFieldIs(r, "Id", id); });
}
}  // namespace DB_BGConfig

namespace DB_attackShowEffect {
tables::RecordPtr getDataById(const Cell& attackId) {
    return module().findFirst("attackShowEffect", [&](const Record& r) { return textFieldIs(r, "attackId", attackId); });
}
}  // namespace DB_attackShowEffect

namespace DB_skillShowEffect {
tables::RecordPtr getDataById(const Cell& skillId) {
    return module().findFirst("skillShowEffect", [&](const Record& r) { return textFieldIs(r, "skillId", skillId); });
}
}  // namespace DB_skillShowEffect

namespace DB_drama {
std::size_t getDramaCount() { return module().count("DramaInfo"); }
std::size_t getDramaTextCount() { return module().count("TextInfo"); }
tables::RecordPtr getDramaInfoWithId(std::int64_t i) { return module().at("DramaInfo", i); }
tables::RecordPtr getDramaTextWithId(std::int64_t i) { return module().at("TextInfo", i); }
}  // namespace DB_drama

namespace DB_rankList {
tables::RecordPtr getDataById(std::int64_t i) { return module().at("rankList", i); }
std::size_t getTotalRankCount() { return module().count("rankList"); }
bool getShowMyRankByTypes(std::int64_t category, std::int64_t subType) {
    auto cat = getDataById(category);
    if (!cat) return false;
    auto subs = cat->find("subRankList");
    if (subs == cat->end() || !subs->is_array()) return false;
    for (const auto& sub : *subs) {
        auto t = sub.find("subType");
        if (t != sub.end() && t->is_number() && t->get<double>() == static_cast<double>(subType)) {
            auto show = sub.find("showMyRank");
            return show != sub.end() && show->is_boolean() && show->get<bool>();
        }
    }
    return false;
}
}  // namespace DB_rankList
