// What the special dungeon screen shows and decides, apart from its widgets: the cards of a weekday's
// schedule (chapter, wins allowed, wins left, coloured or gray), the count text, where a card stands,
// the strip's inner width, and what a tap on a card does.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sdungeonSelect {

inline constexpr int kFirstTabTag = 105;  // Monday; Sunday is 111
inline constexpr int kDays = 7;
inline constexpr int kCardTagBase = 10000;
inline constexpr float kCardSlot = 346, kCardStride = 344, kFirstCardX = 173, kCardY = 197;

int dayOfTab(int tabTag);
int tabOfDay(int day);
// Whether the day shown is today's weekday (never before the first information reply).
bool isToday(int day);

struct Card {
    int slot = 0;  // 1-based position in the day's schedule entry list
    int chapter = 0;
    int allowed = 0;
    int left = 0;
    bool today = false;  // drawn in colour and enterable

    std::string countText() const { return std::to_string(left) + "/" + std::to_string(allowed); }
    float x() const { return kFirstCardX + float(slot - 1) * kCardStride; }
    int tag() const { return kCardTagBase + chapter; }
};

// The day's schedule entries in order; an entry that is not exactly "chapter|wins" or whose chapter
// has no picture row makes no card (the others keep their slots). Left counts today's wins only on
// today's tab.
std::vector<Card> cardsOfDay(int day);
// How many schedule entries the day has (gaps included), which sizes the strip.
int entryCount(int day);
// The card of the chapter on the day's tab, if it stands there.
std::optional<Card> cardOf(int day, int chapter);

// The strip's inner width for n entries: its own width while they fit, else n slots (and it bounces).
float innerWidth(int entries, float viewWidth);
bool bounces(int entries, float viewWidth);

// A tap on a card: today's enters the stage choice of its chapter (selected in dungeonMgr), another
// day's is closed.
enum class CardTap { Enter, Closed };
CardTap tapCard(const Card& card);

}  // namespace sdungeonSelect
