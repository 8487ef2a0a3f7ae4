// The game server's heroes and items: the character's currencies, heroes, skills, equipment, bag and
// normal team, kept per character in the store (schema feature "heroes"), and the requests that read
// and develop them. Every change is computed here from the tables and the stored state; a request
// that the state does not allow is refused with the server's code, never echoed.
//
// Tables:
//   hero_accounts (character_id, money, true_money, char_exp, vip_level, arena_point, detetion_pice,
//                  family_coin, icon_id, guide_id, star_count, dungeon_stars, rename_time, team_list,
//                  partner_list, next_pos)
//   hero_fellows  (character_id, career_id, star, exp, level, evo)
//   hero_skills   (character_id, career_id, pos, level)
//   hero_equips   (character_id, career_id, slot, enhance, evo)
//   hero_items    (character_id, pos, item_id, count): one entry per item id, pos the bag position
//   hero_cdkeys   (cdkey, items, used_by, kind, partner_id, expires): gift codes, who redeemed them, the
//                  kind of pack (a character redeems one code of a kind; 0 no limit), the channel they
//                  are for (0 any) and when they expire (0 never). Refused: 420 unknown, 421 used, 422
//                  expired, 423 another channel, 424 a code of the same kind already redeemed
//   hero_cdkey_kinds (character_id, kind): the kinds each character has redeemed
//
// A new character starts with head icon kStartingHead, at tutorial step kFirstGuideStep, 20000 coin, 200 diamonds,
// heroes 102, 105 and 108 (star 1, level 1, evolution grade 1, skills 1 and 2 at level 1, six pieces at enhance 0 and
// evolution 1), 102 and 105 in the normal team, and in the bag: experience items 1001 x 20 and 1002 x 5, evolution
// stones 1010 x 10, the weapon materials 2001..2004 x 2, 30 soul stones of 102, 10 of 111 (enough to summon it) and two
// gift packs 5001.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "standin/store.h"

namespace standin {
struct Feature;
}

namespace standin::heroes {

// What the heroes keep of the character that the game server's players own.
struct Character {
    std::string id;
    std::string name;
    int level = 1;      // account level
    int energy = 0;     // strength
    int icon = 0;       // head icon, a DB_head id; kept by the caller with the character (server list)
    int partnerId = 0;  // the channel the character plays on
    // Whether another character of this server has the name.
    std::function<bool(const std::string&)> nameTaken;
    // Rename done: the caller stores the new name with the character.
};

// The head icon of a new character: DB_head 133, the portrait of hero 108, which needs no star.
inline constexpr int kStartingHead = 133;
// The tutorial step a new character starts at: the first step of the first chain (home, chapter map,
// stage, team, battle, victory), which the client makes current from the base information.
inline constexpr int kFirstGuideStep = 1;

// What a request of another feature pays and costs the character: coin, account experience, spare
// dungeon stars (short: 280), star-mark levels and diamonds (a negative amount spends; spending more than there is
// refuses), hero experience for each listed hero, rewards as (item or currency id, count), new heroes, and items taken
// from the bag (refused when short). The shop currencies (arena points, detention currency, family coin) spend
// the same way.
struct Grant {
    std::int64_t coin = 0, exp = 0, dungeonStars = 0, diamonds = 0, heroExp = 0, starCount = 0;
    std::int64_t arenaPoints = 0, skelvar = 0, familyCoin = 0;
    std::vector<std::int64_t> heroes;
    std::vector<std::pair<std::int64_t, std::int64_t>> rewards;
    std::vector<std::int64_t> newHeroes;
    std::vector<std::pair<std::int64_t, std::int64_t>> take;
};
struct Granted {
    int refusal = 0;                                      // the result code when refused; nothing changed
    nlohmann::json moneyList = nlohmann::json::array();   // [currency id, amount] of the rewards
    nlohmann::json itemList = nlohmann::json::array();    // [bag position, item id, count] added
    nlohmann::json careerList = nlohmann::json::array();  // hero rows of the new heroes
};
// Applies the grant within the caller's transaction (the caller holds the store's lock).
Granted applyGrant(Store& store, Character& character, const Grant& grant, std::int64_t now);

// What other features read of the character's account.
struct AccountView {
    std::int64_t coin = 0, diamonds = 0, vipLevel = 0, starCount = 0, dungeonStars = 0;
    std::vector<std::int64_t> ownedHeroes;
    std::vector<std::pair<std::int64_t, std::int64_t>> bag;  // (item id, count)
    std::map<std::int64_t, std::int64_t> bagPos;             // item id -> bag position
};
AccountView account(Store& store, Character& character, std::int64_t now);

// A character's arena line-up as its opponents see it: the heroes of its arena team (its normal team
// while it has saved none) as rows [career id, star, experience, level, evolution, skills, equipment,
// star-mark level], and its cheer heroes. Empty for a character that has not played.
struct TeamView {
    std::vector<std::int64_t> team, cheer;
    nlohmann::json heroRows = nlohmann::json::array();
};
TeamView arenaTeam(Store& store, const std::string& characterId);
// The same of its normal team.
TeamView normalTeam(Store& store, const std::string& characterId);
// The fight value by which this server ranks a team: per hero 100 a level, 1000 a star grade, 500 an
// evolution grade, 20 a skill level and, per piece of equipment, 10 an enhance level and 50 an
// evolution grade. It stands in for the client's attribute pipeline, which the server does not run.
std::int64_t teamPower(const TeamView& team);

bool migrate(Store& store, std::string& error);
// The feature: its tables and the requests it answers.
const Feature& feature();
// Adds account experience to a character that has played (tests stand in for fight results with it);
// false when the character has no state yet.
bool grantExperience(Store& store, const std::string& characterId, std::int64_t exp);

// Sets the VIP level (0 to 15) of a character that has played; false otherwise.
bool setVipLevel(Store& store, const std::string& characterId, std::int64_t level);

// The star grade (1 to 5) of a hero the character owns, in place of the star-ups that raise it; false
// otherwise.
bool setHeroStar(Store& store, const std::string& characterId, std::int64_t careerId, std::int64_t star);
// Diamonds added to a character that has played, in place of the recharges that buy them; false
// otherwise.
bool grantDiamonds(Store& store, const std::string& characterId, std::int64_t diamonds);
// The banknotes of a character that has played, set in place of the spending and earning that moves
// them; false otherwise.
bool setCoin(Store& store, const std::string& characterId, std::int64_t coin);

// Answers one request of the character (the caller holds the store's lock and saves the Character's
// level, energy and name afterwards).
nlohmann::json handle(int code, Store& store, Character& character, const nlohmann::json& body, std::int64_t now);
// Runs one request's work in its own transaction. A refusal thrown by the work rolls the store back,
// puts the character back as it was and answers the refusal's code.
nlohmann::json refusable(Store& store, Character& character, const std::function<nlohmann::json()>& work);
// Adds banknotes earned elsewhere (the caller holds the store's lock); false when the sum would not fit.
bool addCoin(Store& store, Character& character, std::int64_t delta, std::int64_t now);

}  // namespace standin::heroes
