// The level-up batch of the hero screen: experience items fed to the selected hero while an item slot is
// held, applied on the client item by item and sent as one request when the press ends.
//
// The batch remembers the hero's experience and level and the bag entry from before its first item.
// When the server refuses the batch, hero and bag are put back to that state, which is the server's:
// a refused request changes nothing there. A 103 is not a refusal: the reconnect sends the same request
// again and its second reply settles the batch.
//
// What the screen shows goes through Events, which the screen owns: a reply that arrives after the
// screen is gone still settles the model, and changes nothing on screen.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "game/base/fellow.h"
#include "game/data/ConfigTableRow.h"

namespace fellowView {

inline constexpr const char* kHeroCapToast = "伙伴等级不能超过战队等级";
inline constexpr const char* kNoExpItemToast = "升级物品不足";
inline constexpr int kExpSlotCount = 4;

// An experience slot of the level-up tab: row k of DB_item_exp names both the item it shows and uses
// and the experience one item gives.
struct ExpSlot {
    std::int64_t itemId = 0;
    std::int64_t expValue = 0;
    tables::RowPtr item;  // the item's DB_item row (quality and icon); null without one
};
std::optional<ExpSlot> expSlot(int slot);
// The bag count of the slot's item (0 when the bag has none).
std::int64_t expSlotCount(int slot);
// Whether the hero's experience has reached the cap of the account level.
bool atAccountCap(const fellow& hero);

struct LevelUpEvents {
    // An item went into the hero: the tab is drawn again, its tile kept.
    std::function<void()> fed;
    // The server took the batch; lastLevel is the hero's level before its first item.
    std::function<void(const FellowPtr& hero, int lastLevel)> confirmed;
    // The server refused it: hero and bag are back as they were before the batch.
    std::function<void(const FellowPtr& hero)> putBack;
};

class LevelUpBatch {
public:
    enum class Outcome {
        Capped,  // the hero is at the cap: the toast, nothing used
        NoItem,  // no item: the toast, nothing used (or, while holding, the batch sent)
        Fed,     // one item used
    };

    explicit LevelUpBatch(std::weak_ptr<LevelUpEvents> events) : events_(std::move(events)) {}

    // The press on slot k: one item at once when the hero can take it.
    Outcome press(const FellowPtr& hero, int slot);
    // A step of the hold: one more item of the pressed slot. NoItem has sent the batch; the caller stops
    // the repeat.
    Outcome step(const FellowPtr& hero);
    // One item of row 1 without the cap and without a hold (the tutorial's feeding), then the batch is
    // sent. False when the bag has none.
    bool feedOnce(const FellowPtr& hero);
    // Sends the open batch (nothing when it holds no item).
    void send(const FellowPtr& hero);

    bool pending() const { return count_ > 0; }
    std::int64_t itemCount() const { return count_; }
    std::int64_t itemId() const { return itemId_; }

private:
    bool feed(const FellowPtr& hero);

    std::weak_ptr<LevelUpEvents> events_;
    std::int64_t count_ = 0, itemId_ = 0, itemPos_ = 0, perExp_ = 0;
    int lastLevel_ = 0;
    // The hero before the batch's first item.
    std::int64_t expBefore_ = 0;
    int levelBefore_ = 0;
};

}  // namespace fellowView
