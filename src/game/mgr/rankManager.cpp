/*
 * Keeps one Board of state for each leaderboard and fills it from the server's replies. A request
 * function goes to fetch, which sends the board's entry of kPairs through request::sendFor;
 * BoardReply::read then turns the reply into rows and the own place, using boardRow for the list.
 * Only a reply that was read as a whole replaces the Board, and the caller's onAccepted runs after
 * that. The getters answer from this shared state and send nothing themselves, so a board must be
 * fetched before they have rows to give.
 */
#include "game/mgr/rankManager.h"

#include <array>

#include "game/base/serverRows.h"
#include "game/data/DBModules.h"
#include "game/define/requestCodes.h"
#include "game/mgr/request.h"

namespace rankmgr {
namespace {

using nlohmann::json;

constexpr int kBoards = 5;

// The request of each board, by board number less one.
constexpr std::array<const request::Pair*, kBoards> kPairs = {
    &request::pairOf(g_C2G_REQ_GET_FIGHT_VALUE_RANK), &request::pairOf(g_C2G_REQ_GET_DAILY_ARENA_RANK),
    &request::pairOf(g_C2G_REQ_ARENA_RANK), &request::pairOf(g_C2G_REQ_GET_DUNGEON_STAR_RANK),
    &request::pairOf(g_C2G_REQ_GET_FAMILY_CONTRIBUTE_RANK)};

// fetched tells an empty board from one not yet loaded: both have no rows, but after a reply with
// an empty list the flag is true.
struct Board {
    std::vector<RankRowRecord> rows;
    bool fetched = false;
    MyRankInfo mine;
};

struct State {
    std::array<Board, kBoards> boards;
    int selected = 0;
};
State g;

bool known(int board) { return board >= g_Rank_FightValue && board <= g_Rank_FamilyContribute; }
// The number must have passed known first: board 1 is index 0 and board 5 is index 4, while 0
// would become a huge std::size_t outside the array.
Board& boardOf(int board) { return g.boards[std::size_t(board - 1)]; }
bool arena(int board) { return board == g_Rank_DailyArena || board == g_Rank_CurArena; }

// A number too large for an int gives none, so the row is rejected instead of showing a truncated
// level or star count.
std::optional<int> smallInt(const json& v) {
    auto n = serverRows::integer(v);
    if (!n || !serverRows::fitsInt(*n)) return std::nullopt;
    return int(*n);
}

std::optional<RankCareerEntry> careerRow(const json& c) {
    // Cells after the fifth are ignored, so a longer entry still reads. The cell order is id,
    // star, experience, level, quality, and the initializer below follows the field order of
    // RankCareerEntry.
    if (!c.is_array() || c.size() < 5) return std::nullopt;
    auto id = serverRows::integer(c[0]), exp = serverRows::integer(c[2]);
    auto star = smallInt(c[1]), level = smallInt(c[3]), quality = smallInt(c[4]);
    if (!id || !exp || !star || !level || !quality) return std::nullopt;
    return RankCareerEntry{*id, *star, *exp, *level, *quality};
}

// The cells a row of the board must have.
std::size_t widthOf(int board) {
    // Each width is the highest index boardRow reads plus one: the arena boards read row[7] and
    // need 8 cells, dungeon stars read row[6] and need 7, the fight value board stops at row[5]
    // and needs 6. Reading a further cell in boardRow means raising the width here.
    switch (board) {
        case g_Rank_DailyArena:
        case g_Rank_CurArena: return 8;
        case g_Rank_DungeonStar: return 7;
        case g_Rank_FamilyContribute: return 4;
        default: return 6;
    }
}

std::optional<RankRowRecord> boardRow(int board, const json& row) {
    // The width is tested before any cell is touched, because indexing a const json array past its
    // end is undefined.
    if (!row.is_array() || row.size() < widthOf(board)) return std::nullopt;
    RankRowRecord r;
    auto id = serverRows::integer(row[0]);
    auto level = smallInt(row[1]);
    auto name = serverRows::text(row[2]);
    if (!id || !level || !name) return std::nullopt;
    r.nCId = *id;
    r.nCLvl = *level;
    r.strCName = std::move(*name);
    // On the family board the fourth cell is the contribution, not a head id, and there are no
    // hero cells. The row is therefore finished here, before the player layout is read.
    if (board == g_Rank_FamilyContribute) {
        auto contribution = serverRows::integer(row[3]);
        if (!contribution) return std::nullopt;
        r.nExp = *contribution;
        return r;
    }
    auto head = serverRows::integer(row[3]), value = serverRows::integer(row[4]);
    // A null hero list is accepted like an array, but any other type in that cell rejects the row.
    if (!head || !value || !(row[5].is_array() || row[5].is_null())) return std::nullopt;
    r.nIconId = *head;
    r.nFightValue = *value;
    r.pCareerList = serverRows::rows(row[5], "ranked heroes", careerRow);
    if (arena(board)) {
        auto robot = serverRows::integer(row[7]);
        if (!robot || !(row[6].is_array() || row[6].is_null())) return std::nullopt;
        // Any whole number other than 1 counts as a player, so nIsRobot is 0 or 1 whatever the
        // cell holds.
        r.nIsRobot = *robot == 1 ? 1 : 0;
        r.pMonsterList = serverRows::idList(row[6], "ranked robot monsters");
    } else if (board == g_Rank_DungeonStar) {
        auto stars = serverRows::integer(row[6]);
        if (!stars) return std::nullopt;
        r.nDungeonStar = *stars;
    }
    return r;
}

// A whole number of the reply, 0 when absent; none when it holds something else.
bool numberOf(const json& reply, const char* key, std::int64_t& out) {
    // out is left untouched when the key is absent or null, so the 0 comes from the caller's
    // default and not from here.
    auto it = reply.find(key);
    if (it == reply.end() || it->is_null()) return true;
    auto n = serverRows::integer(*it);
    if (!n) return false;
    out = *n;
    return true;
}

// request::sendFor calls Reply::read with the payload alone, while BoardReply::read also needs the
// board. The template argument carries the number, and gives each board its own reply type.
template <int kBoard>
struct Reply {
    BoardReply r;
    static std::optional<Reply> read(const json& reply) {
        auto b = BoardReply::read(kBoard, reply);
        if (!b) return std::nullopt;
        return Reply{std::move(*b)};
    }
};

template <int kBoard>
void fetch(Done onAccepted, request::Refused onRefused) {
    // No owner is passed on this road, so the board is stored even when the screen that asked has
    // closed. A reply that cannot be read leaves the old rows in place and reaches onRefused with
    // -1.
    request::sendFor<Reply<kBoard>>(
        *kPairs[kBoard - 1], json::object(),
        [](const Reply<kBoard>& reply) {
            Board& b = boardOf(kBoard);
            b.fetched = true;
            b.rows = reply.r.rows;
            b.mine = reply.r.mine;
        },
        std::move(onAccepted), std::move(onRefused));
}

}  // namespace

std::optional<BoardReply> BoardReply::read(int board, const json& reply) {
    if (!known(board) || !reply.is_object()) return std::nullopt;
    // The own-place keys stand beside data_list in the same object, so the pair must hand over
    // that object. A payload reduced to the bare list would already fail the is_object test above.
    const json* list = serverRows::listMember(reply, "data_list");
    if (!list) return std::nullopt;
    BoardReply out;
    out.rows = serverRows::rows(*list, "leaderboard", [board](const json& row) { return boardRow(board, row); });
    // The rows carry no rank cell, so the rank is the position in the list: the first row gets 1,
    // the same number getRankInfoByIndex takes.
    for (std::size_t i = 0; i < out.rows.size(); ++i) out.rows[i].nRank = int(i + 1);
    MyRankInfo& m = out.mine;
    switch (board) {
        // No own place is read for this board, so mine keeps its zero defaults.
        case g_Rank_DailyArena: break;
        case g_Rank_DungeonStar:
            if (!numberOf(reply, "my_rank", m.rank) || !numberOf(reply, "my_stars", m.value)) return std::nullopt;
            break;
        case g_Rank_FamilyContribute: {
            if (!numberOf(reply, "my_rank", m.rank) || !numberOf(reply, "my_family_id", m.familyId))
                return std::nullopt;
            auto it = reply.find("my_family_name");
            if (it != reply.end() && !it->is_null()) {
                auto name = serverRows::text(*it);
                if (!name) return std::nullopt;
                m.familyName = std::move(*name);
            }
            break;
        }
        default:
            if (!numberOf(reply, "my_rank", m.rank) || !numberOf(reply, "my_fight_values", m.value))
                return std::nullopt;
    }
    return out;
}

void init() {
    g = State{};
    DB_rankList::load();
}

void requestGetFigthtValueRank(Done onAccepted, request::Refused onRefused) {
    fetch<g_Rank_FightValue>(std::move(onAccepted), std::move(onRefused));
}
void requestGetDailyArenaRank(Done onAccepted, request::Refused onRefused) {
    fetch<g_Rank_DailyArena>(std::move(onAccepted), std::move(onRefused));
}
void requestGetCurArenaRank(Done onAccepted, request::Refused onRefused) {
    fetch<g_Rank_CurArena>(std::move(onAccepted), std::move(onRefused));
}
void requestGetDungeonStarRank(Done onAccepted, request::Refused onRefused) {
    fetch<g_Rank_DungeonStar>(std::move(onAccepted), std::move(onRefused));
}
void requestGetFamilyContributeRank(Done onAccepted, request::Refused onRefused) {
    fetch<g_Rank_FamilyContribute>(std::move(onAccepted), std::move(onRefused));
}

void getRquestHttpDataByType(int subType, Done onAccepted, request::Refused onRefused) {
    switch (subType) {
        case g_Rank_FightValue: return requestGetFigthtValueRank(std::move(onAccepted), std::move(onRefused));
        case g_Rank_DailyArena: return requestGetDailyArenaRank(std::move(onAccepted), std::move(onRefused));
        case g_Rank_CurArena: return requestGetCurArenaRank(std::move(onAccepted), std::move(onRefused));
        case g_Rank_DungeonStar: return requestGetDungeonStarRank(std::move(onAccepted), std::move(onRefused));
        case g_Rank_FamilyContribute:
            return requestGetFamilyContributeRank(std::move(onAccepted), std::move(onRefused));
        // Neither callback runs for an unknown number, so a caller must not wait for one.
        default: return;
    }
}

// known has to come first, as the short circuit keeps boardOf from being called with a number
// outside the array.
bool getRequestByRankType(int subType) { return known(subType) && boardOf(subType).fetched; }

int getRankCountBySubType(int subType) { return known(subType) ? int(boardOf(subType).rows.size()) : 0; }

const RankRowRecord* getRankInfoByIndex(int subType, int position) {
    if (!known(subType)) return nullptr;
    const auto& rows = boardOf(subType).rows;
    // With 10 rows, 1 to 10 are valid and 11 gives null. The lower bound needs its own test: 0
    // would pass the size comparison and then wrap round in the subtraction below. The returned
    // pointer refers into the stored rows, so it must not be kept across a new reply of the board,
    // clearRankInfo or init.
    if (position < 1 || std::size_t(position) > rows.size()) return nullptr;
    return &rows[std::size_t(position) - 1];
}

MyRankInfo getMyRankInfoBySubType(int subType) {
    if (!known(subType) || subType == g_Rank_DailyArena) return {};
    return boardOf(subType).mine;
}

void setSelectRank(int position) { g.selected = position; }

void clearRankInfo() {
    for (Board& b : g.boards) {
        b.rows.clear();
        b.fetched = false;
    }
}

}  // namespace rankmgr
