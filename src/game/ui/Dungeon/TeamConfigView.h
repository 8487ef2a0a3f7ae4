// What the team configuration screen shows and what its taps do, apart from its widgets: the formation
// type a fight kind edits, the seats and cheer slots the account level opens, the hero list of each
// panel, the tap rules of the two panels, the detention marks, the fate cards, the fight value and the
// tutorial's target.
//
// The screen edits a draft: the player model's lists are copied when the screen opens and put back when
// it is left without saving or fighting, so an edit that was never saved never reaches a later battle.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/base/player.h"

namespace teamConfig {

inline constexpr int kSeatLevels[] = {2, 3, 9, 16, 25};  // the levels that open seats 2 to 6
inline constexpr int kMaxCheer = 6;
inline constexpr int kRestTagBase = 20000;  // a guide tag naming the k-th hero at rest
inline constexpr int kTileTagBase = 10000;  // a hero tile: 10000 + hero id

// The formation type the screen edits for the fight kind: normal and arena name their own, a special
// stage's team restriction names a faction or any hero, every other kind keeps the opener's type.
int formationTypeFor(int fightKind, int currentType, int specialSectionId);
// Whether the fight kind saves its formation (normal, arena) rather than fighting with it.
bool savesFormation(int fightKind);

// The picture of the level that opens closed seat k (2 to 6).
std::string seatLockImage(int seat);
// Seat i's x on the seat area: seat 1 at the right, each next one 140 further left.
float seatX(float areaWidth, int seat);

struct CheerSlot {
    enum Kind { Hero, Open, Locked } kind = Open;
    std::int64_t heroId = 0;  // Hero
    int level = 0;            // the level that opens the slot
};
// The six cheer slots for the account level and the cheer list (heroes first, in list order).
std::vector<CheerSlot> cheerSlots(int level, const IdList& cheer);
// How many cheer slots the account level opens.
int openCheerSlots(int level);

// One tile of the hero list with its marks.
struct Tile {
    std::int64_t heroId = 0;
    bool inFormation = false;
    bool cheering = false;
};
// The formation panel: the current type's battle, rest and cheer lists.
std::vector<Tile> formationTiles();
// The cheer panel: the cheer list, then every other hero at rest (the heroes of the normal lists that
// the current type does not list included) in rest order, then the battle list.
std::vector<Tile> cheerTiles();

// A tap on the formation panel.
enum class FormationTap { Cheering, Full, PutIn, TakenOut };
FormationTap tapOnFormation(std::int64_t heroId, int openSeats);
// A tap on the cheer panel.
enum class CheerTap { InBattle, Left, Joined, Full, SlotLocked };
CheerTap tapOnCheer(std::int64_t heroId, int level);
// The toast a tap answers with; empty for none.
std::string messageOf(FormationTap t);
std::string messageOf(CheerTap t);

// A hero's detention mark on the formation panel: status 0 fallen, 1 or 2 used on that floor, 3 free.
struct DetentionMark {
    std::string image;  // empty: none
    bool dark = false;
    bool touchable = true;
};
bool isDetentionType(int formationType);
DetentionMark detentionMark(int status, int formationType);

// One fate bond of a card.
struct Bond {
    std::string name;
    std::vector<std::int64_t> partners;
    std::string attrText;  // "攻击+10%"
    bool active = false;
};
struct FateCard {
    std::int64_t heroId = 0;
    int battleIndex = 0;  // the card's tag is 700 + this
    std::vector<Bond> bonds;
};
// A card per battle hero that has bonds, in battle order.
std::vector<FateCard> fateCards();
// The distinct names of the active bonds, in card order.
std::vector<std::string> activeBondNames(const std::vector<FateCard>& cards);
// The names that became active since the last refresh (none on the first, which only records them);
// the names are kept for the next refresh.
std::vector<std::string> announceBonds(const std::vector<FateCard>& cards, bool firstRefresh);

// The fight value of the current battle list.
int fightValue();

// What a guide step's widget tag names: the k-th hero at rest (tag 20000 + k), a hero tile, or a
// widget of the layout. A rest position the list does not have names the whole screen and nobody.
struct GuideTarget {
    int tag = 0;              // the widget to mask; 0 the whole screen
    std::int64_t heroId = 0;  // the hero the step puts in; 0 none
};
GuideTarget guideTarget(int widgetTag);

// The model's formation lists of every type, as they stood when copied.
class FormationDraft {
public:
    // Copies the lists now.
    void take();
    // Puts the copied lists back, unless the edit was kept.
    void drop();
    // Keeps the edit: a later drop changes nothing.
    void keep() { kept_ = true; }
    bool kept() const { return kept_; }

private:
    struct Lists {
        IdList battle, rest, cheer;
    };
    std::array<Lists, 8> lists_{};
    bool taken_ = false;
    bool kept_ = false;
};

}  // namespace teamConfig
