#include "game/mgr/rankManager.h"

#include "game/base/serverRows.h"
#include "game/mgr/sceneManager.h"

namespace rankmgr {
namespace {

using nlohmann::json;

struct State {
    std::vector<RankRowRecord> curArena;
    bool curArenaFetched = false;
    int myRank = 0;
    std::int64_t myFightValue = 0;
    int selected = 0;
};
State g;

int toInt(const json& v) {
    auto n = serverRows::integer(v);
    return n && *n >= INT32_MIN && *n <= INT32_MAX ? int(*n) : 0;
}

// [cid, level, name, icon, fight value, careers, monster ids, robot]
std::optional<RankRowRecord> arenaRow(const json& row) {
    if (!row.is_array() || row.size() < 8) return std::nullopt;
    auto id = serverRows::integer(row[0]), level = serverRows::integer(row[1]), icon = serverRows::integer(row[3]),
         value = serverRows::integer(row[4]), robot = serverRows::integer(row[7]);
    auto name = serverRows::text(row[2]);
    if (!id || !level || !icon || !value || !robot || !name || !row[5].is_array() || !row[6].is_array())
        return std::nullopt;
    RankRowRecord r;
    r.nCId = *id;
    r.nCLvl = toInt(row[1]);
    r.strCName = std::move(*name);
    r.nIconId = *icon;
    r.nFightValue = *value;
    r.nIsRobot = *robot == 1 ? 1 : 0;
    for (const auto& c : row[5]) {
        if (!c.is_array() || c.size() < 5) {
            serverRows::skipped("ranking heroes", r.pCareerList.size(), c);
            continue;
        }
        r.pCareerList.push_back({serverRows::integer(c[0]).value_or(0), toInt(c[1]),
                                 serverRows::integer(c[2]).value_or(0), toInt(c[3]), toInt(c[4])});
    }
    r.pMonsterList = serverRows::idList(row[6], "ranking monsters");
    return r;
}

}  // namespace

void init() { g = State{}; }

void requestGetCurArenaRank(HttpCallback callback) { request::post(kCurArenaRank, std::move(callback)); }

bool processCurArenaRank(const std::string& reply) {
    auto j = request::accepted(kCurArenaRank, reply);
    if (!j) return false;
    g.curArenaFetched = true;
    g.curArena = serverRows::rows(j->contains("data_list") ? (*j)["data_list"] : json(), "arena ranking", arenaRow);
    for (std::size_t i = 0; i < g.curArena.size(); ++i) g.curArena[i].nRank = int(i + 1);
    g.myRank = int(serverRows::field(*j, "my_rank", 0));
    g.myFightValue = serverRows::field(*j, "my_fight_values", 0);
    return true;
}

bool getRequestByRankType(int subType) { return subType == g_Rank_CurArena && g.curArenaFetched; }

int getRankCountBySubType(int subType) { return subType == g_Rank_CurArena ? int(g.curArena.size()) : 0; }

const RankRowRecord* getRankInfoByIndex(int subType, int position) {
    if (subType != g_Rank_CurArena || position < 1 || std::size_t(position) > g.curArena.size()) return nullptr;
    return &g.curArena[std::size_t(position) - 1];
}

std::pair<int, std::int64_t> getMyRankInfoBySubType(int subType) {
    if (subType == g_Rank_CurArena) return {g.myRank, g.myFightValue};
    return {0, 0};
}

void setSelectRank(int position) { g.selected = position; }

void clearRankInfo() {
    g.curArena.clear();
    g.curArenaFetched = false;
}

}  // namespace rankmgr
