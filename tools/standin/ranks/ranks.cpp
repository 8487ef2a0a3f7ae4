#include "standin/ranks/ranks.h"

#include <algorithm>

#include "game/define/requestPairs.h"
#include "game/define/resultCodes.h"
#include "standin/arena/arena.h"
#include "standin/family/family.h"
#include "standin/feature.h"
#include "standin/fields.h"

namespace standin::ranks {

namespace {

using fields::fail;
using nlohmann::json;

struct Ranked {
    std::string id;
    std::int64_t level = 0, icon = 0, score = 0;
    std::string name;
    json heroRows;
};

class Ranks {
public:
    Ranks(Store& s, heroes::Character& ch, int serverId, std::int64_t now)
        : s_(s), ch_(ch), server_(serverId), now_(now) {}

    json dispatch(int code) {
        switch (code) {
            case request::codeOf(g_C2G_REQ_GET_DAILY_ARENA_RANK): return dailyArena();
            case request::codeOf(g_C2G_REQ_GET_FIGHT_VALUE_RANK): return fightValue();
            case request::codeOf(g_C2G_REQ_GET_DUNGEON_STAR_RANK): return dungeonStars();
            case request::codeOf(g_C2G_REQ_GET_FAMILY_CONTRIBUTE_RANK): return families();
            default: return fail(result::kParameterError);
        }
    }

private:
    Store& s_;
    heroes::Character& ch_;
    int server_;
    std::int64_t now_;

    // The families by level and contribution: [family id, level, name, contribution], and the place,
    // name and id of the character's own family.
    json families() {
        auto standings = family::board(s_, server_);
        auto mine = family::familyOf(s_, ch_.id);
        json rows = json::array(), out = {{"result", 0}, {"my_rank", 0}, {"my_family_name", ""}, {"my_family_id", 0}};
        for (std::size_t i = 0; i < standings.size(); ++i) {
            const auto& f = standings[i];
            if (std::int64_t(i) < kBoardRows) rows.push_back({f.id, f.level, f.name, f.contribution});
            if (mine && *mine == f.id) {
                out["my_rank"] = i + 1;
                out["my_family_name"] = f.name;
                out["my_family_id"] = f.id;
            }
        }
        out["data_list"] = rows;
        return out;
    }

    // Every character of the server that has played, best first by the score given.
    template <class Score>
    std::vector<Ranked> ranked(Score score) {
        std::vector<Ranked> out;
        for (const auto& r : s_.query("SELECT c.character_id, c.level, c.career_id, c.name FROM characters c JOIN "
                                      "hero_accounts a ON a.character_id = c.character_id WHERE c.server_id = ?1 "
                                      "ORDER BY c.character_id",
                                      {std::int64_t(server_)})) {
            Ranked k{r.text(0), r.integer(1), r.integer(2), 0, r.text(3), json::array()};
            auto team = heroes::normalTeam(s_, k.id);
            k.heroRows = team.heroRows;
            k.score = score(k.id, team);
            out.push_back(std::move(k));
        }
        std::stable_sort(out.begin(), out.end(), [](const Ranked& a, const Ranked& b) {
            return a.score != b.score ? a.score > b.score : a.level > b.level;
        });
        return out;
    }

    std::int64_t placeOf(const std::vector<Ranked>& all) {
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].id == ch_.id) return std::int64_t(i + 1);
        return 0;
    }

    // 300002: [id, level, name, head, fight value, heroes]
    json fightValue() {
        auto all = ranked([](const std::string&, const heroes::TeamView& t) { return heroes::teamPower(t); });
        json rows = json::array();
        for (std::size_t i = 0; i < all.size() && std::int64_t(i) < kBoardRows; ++i) {
            const Ranked& k = all[i];
            rows.push_back(json::array({std::stoll(k.id), k.level, k.name, k.icon, k.score, k.heroRows}));
        }
        std::int64_t place = placeOf(all);
        return json{{"result", 0},
                    {"data_list", rows},
                    {"my_rank", place},
                    {"my_fight_values", place == 0 ? 0 : all[std::size_t(place - 1)].score}};
    }

    // 300003: [id, level, name, head, fight value, heroes, stars]
    json dungeonStars() {
        auto all = ranked([this](const std::string& id, const heroes::TeamView&) {
            auto r = s_.query("SELECT COALESCE(SUM(stars), 0) FROM dungeon_stages WHERE character_id = ?1", {id});
            return r.empty() ? std::int64_t(0) : r[0].integer(0);
        });
        json rows = json::array();
        for (std::size_t i = 0; i < all.size() && std::int64_t(i) < kBoardRows; ++i) {
            const Ranked& k = all[i];
            rows.push_back(json::array({std::stoll(k.id), k.level, k.name, k.icon,
                                        heroes::teamPower(heroes::TeamView{{}, {}, k.heroRows}), k.heroRows, k.score}));
        }
        std::int64_t place = placeOf(all);
        return json{{"result", 0},
                    {"data_list", rows},
                    {"my_rank", place},
                    {"my_stars", place == 0 ? 0 : all[std::size_t(place - 1)].score}};
    }

    // 300001: taken from the ladder at the day's first ask, the same for everyone that day.
    json dailyArena() {
        std::string today = fields::localDate(now_);
        auto kept =
            s_.query("SELECT rows FROM rank_daily WHERE server_id = ?1 AND day = ?2", {std::int64_t(server_), today});
        json rows = kept.empty() ? json() : json::parse(kept[0].text(0), nullptr, false);
        if (!rows.is_array()) {
            json ladder = arena::handle(request::codeOf(g_C2G_REQ_ARENA_RANK), s_, ch_, server_, json::object(), now_);
            rows = ladder.value("data_list", json::array());
            s_.exec(
                "INSERT INTO rank_daily (server_id, day, rows) VALUES (?1, ?2, ?3) ON CONFLICT (server_id) DO UPDATE "
                "SET day = excluded.day, rows = excluded.rows",
                {std::int64_t(server_), today, rows.dump()});
        }
        return json{{"result", 0}, {"data_list", rows}};
    }
};

}  // namespace

bool migrate(Store& store, std::string& error) {
    return store.migrate(
        "ranks", {"CREATE TABLE rank_daily (server_id INTEGER PRIMARY KEY, day TEXT NOT NULL, rows TEXT NOT NULL);"},
        error);
}

const Feature& feature() {
    static const Feature f{
        "ranks",
        migrate,
        {request::codeOf(g_C2G_REQ_GET_DAILY_ARENA_RANK), request::codeOf(g_C2G_REQ_GET_FIGHT_VALUE_RANK),
         request::codeOf(g_C2G_REQ_GET_DUNGEON_STAR_RANK), request::codeOf(g_C2G_REQ_GET_FAMILY_CONTRIBUTE_RANK)},
        characterHandler([](RequestContext& ctx, heroes::Character& ch) {
            return ranks::handle(ctx.code, ctx.players.store(), ch, ctx.players.serverId(), ctx.body, ctx.now);
        })};
    return f;
}

json handle(int code, Store& store, heroes::Character& character, int serverId, const json&, std::int64_t now) {
    return heroes::refusable(store, character, [&] { return Ranks(store, character, serverId, now).dispatch(code); });
}

}  // namespace standin::ranks
