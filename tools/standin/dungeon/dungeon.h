// The game server's campaign: each character's progress per difficulty, stage attempts and bought
// resets per day, chapter chests, today's special-dungeon wins and the star-mark cards, kept in the
// store (schema feature "dungeon"), and the requests 130001 to 130007, 290001 and 290002. Stamina,
// rewards, drops (drawn here), experience and prices come from the tables and the stored state, never
// from the client: the client says only which stage, whether it won, its stars (0 to 3) and the heroes
// who fought, who must be the character's own.
//
// Tables:
//   dungeon_progress (character_id, type, max_section)            highest cleared section per difficulty
//   dungeon_stages   (character_id, type, section_id, stars, challenge_times, buy_times, day)
//                    best stars, and the attempts used and resets bought on `day` (local date)
//   dungeon_chests   (character_id, type, bigraid_id, taken)      chests taken in order
//   dungeon_special  (character_id, chapter_id, wins, day)        special-dungeon wins on `day`
//   dungeon_starmark (character_id, opened)                       cards opened in the current tier
// The star-mark level and the spare dungeon stars live with the heroes' account.
//
// Rewards: a win pays the stage's `money`, `exp` (account) and `career_exp` (each hero who fought) and
// costs its `expend_power`; the first clear of a stage also grants every drop of the stage, later wins
// and each time swept draw up to `drop_limit` of them, one in three each; a sweep adds the stage's
// `sweep_drop` once a time. A loss costs and pays nothing.
//
// Special dungeons: a stage is refused off its chapter's day (106, the weekday of the server's clock
// against DB_dungeon_special_total), below its level (241), past the day's wins (281) or with a hero its
// team rule (`raid_limit`) does not admit (400); a win pays like a campaign win, with every drop of the
// stage, and counts one of the day's wins.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "standin/heroes/heroes.h"
#include "standin/store.h"

namespace standin {
struct Feature;
}

namespace standin::dungeon {

bool migrate(Store& store, std::string& error);
// The feature: its tables and the requests it answers.
const Feature& feature();
// Answers one request of the character (the caller holds the store's lock and saves the Character's
// level and energy afterwards).
nlohmann::json handle(int code, Store& store, heroes::Character& character, const nlohmann::json& body,
                      std::int64_t now);
// [[difficulty, highest cleared section], ...] as the base information carries it.
nlohmann::json progressSummary(Store& store, const std::string& characterId);

}  // namespace standin::dungeon
