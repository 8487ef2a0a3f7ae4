/*
 * Turns a weekday's row of the schedule table into cards and answers the screen's questions about
 * them. Nothing is cached: each call reads the table again, and for today also the wins held by
 * dungeonMgr, so results follow the manager's current state.
 */
#include "game/ui/Dungeon/SDungeonSelectView.h"

#include <algorithm>

#include "game/data/DBModules.h"
#include "game/data/cellEncodings.h"
#include "game/mgr/dungeonManager.h"

namespace sdungeonSelect {

namespace {
// The returned views point into the caller's cell, which must outlive them.
std::vector<std::string_view> entriesOf(int day, std::string& cell) {
    auto row = DB_dungeon_special_total::getDataById(day);
    if (!row) return {};
    cell = (*row)[DB_dungeon_special_total::col::raid_id].toText();
    return tables::splitCell(cell, '*');
}
}  // namespace

int dayOfTab(int tabTag) { return tabTag - kFirstTabTag + 1; }
int tabOfDay(int day) { return kFirstTabTag + day - 1; }

bool isToday(int day) { return day > 0 && day == dungeonMgr::getSDungeonDayIdx(); }

std::vector<Card> cardsOfDay(int day) {
    std::vector<Card> out;
    std::string cell;
    auto entries = entriesOf(day, cell);
    bool today = isToday(day);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto fields = tables::splitCell(entries[i], '|');
        std::int64_t chapter = 0, allowed = 0;
        if (fields.size() != 2 || !tables::parseField(fields[0], chapter) || !tables::parseField(fields[1], allowed))
            continue;
        if (DB_dungeon_specoal_res::getArrDataByField(DB_dungeon_specoal_res::col::dungeon_id, chapter).empty())
            continue;
        // The slot comes from the entry's index, so a skipped entry leaves a gap. If the second of
        // three is bad, the cards have slots 1 and 3.
        Card c{int(i) + 1, int(chapter), int(allowed), int(allowed), today};
        if (today)
            if (const auto* won = dungeonMgr::getSDungeonInfoById(c.chapter))
                c.left = std::max(0, c.allowed - (*won)[1]);
        out.push_back(c);
    }
    return out;
}

int entryCount(int day) {
    std::string cell;
    return int(entriesOf(day, cell).size());
}

std::optional<Card> cardOf(int day, int chapter) {
    for (const auto& c : cardsOfDay(day))
        if (c.chapter == chapter) return c;
    return std::nullopt;
}

// In a view 1000 wide, 2 entries (692) keep 1000, while 4 give 1384 and bounce.
float innerWidth(int entries, float viewWidth) {
    return bounces(entries, viewWidth) ? float(entries) * kCardSlot : viewWidth;
}
bool bounces(int entries, float viewWidth) { return float(entries) * kCardSlot > viewWidth; }

CardTap tapCard(const Card& card) {
    if (!card.today) return CardTap::Closed;
    dungeonMgr::setSDungeonChapterId(card.chapter);
    return CardTap::Enter;
}

}  // namespace sdungeonSelect
