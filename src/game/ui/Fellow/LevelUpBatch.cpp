/*
 * Feeds experience items to a hero on the client first and reports them to the server as one
 * request. A press or a hold step checks the cap and the stock, then feed changes hero and bag and
 * notes the state before the first item. Sending copies the batch into the reply handlers and
 * clears it, so the object is ready for the next press while the reply is under way. The handlers
 * hold the screen's events weakly and settle the model even without them.
 */
#include "game/ui/Fellow/LevelUpBatch.h"

#include "game/base/player.h"
#include "game/data/DBModules.h"
#include "game/define/eventIds.h"
#include "game/mgr/bagManager.h"
#include "game/mgr/eventManager.h"
#include "game/mgr/sceneManager.h"

namespace fellowView {

namespace {
// The reply removes the waiting spinner before a refusal reaches the code table, so the spinner
// that a 103 opens for the reconnect stays.
}  // namespace

std::optional<ExpSlot> expSlot(int slot) {
    auto row = DB_item_exp::getDataById(slot);
    if (!row) return std::nullopt;
    ExpSlot s;
    s.itemId = (*row)[DB_item_exp::col::item_id].integer();
    s.expValue = (*row)[DB_item_exp::col::exp_value].integer();
    s.item = DB_item::getDataById(s.itemId);
    return s;
}

std::int64_t expSlotCount(int slot) {
    auto s = expSlot(slot);
    if (!s) return 0;
    auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, s->itemId);
    return entry ? entry->getItemBaseInfo().itemCount : 0;
}

// Compares the hero's total experience with the table row of the account level, not the hero's
// own. Without such a row the hero counts as not capped.
bool atAccountCap(const fellow& hero) {
    auto cap = DB_exp_career::getDataById(player::getLevel());
    return cap && hero.getExp() >= (*cap)[DB_exp_career::col::exp].integer();
}

namespace {
ItemPtr stock(std::int64_t itemId) {
    auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, itemId);
    return entry && entry->getItemBaseInfo().itemCount > 0 ? entry : nullptr;
}
}  // namespace

bool LevelUpBatch::feed(const FellowPtr& hero) {
    auto entry = stock(itemId_);
    if (!entry) return false;
    // The first item takes the snapshot that a refusal restores. For a hero at 350 experience fed
    // three items, 350 is kept through all three and written back, whatever modifyExp made of it.
    if (count_ == 0) {
        expBefore_ = hero->getExp();
        levelBefore_ = hero->level;
        lastLevel_ = hero->level;
    }
    // Read before consumeItem, because using the last item can take the entry out of the bag and
    // the request still needs its position.
    itemPos_ = entry->getItemBaseInfo().itemPos;
    ++count_;
    hero->modifyExp(perExp_);
    bagMgr::consumeItem(itemId_, 1);
    if (auto ev = events_.lock(); ev && ev->fed) ev->fed();
    return true;
}

LevelUpBatch::Outcome LevelUpBatch::press(const FellowPtr& hero, int slot) {
    if (!hero) return Outcome::NoItem;
    if (atAccountCap(*hero)) {
        smgr::OpenPopBar(kHeroCapToast);
        return Outcome::Capped;
    }
    auto s = expSlot(slot);
    if (!s) return Outcome::NoItem;
    // The send comes before itemId_ and perExp_ are set for the new slot, so a batch still open
    // goes out under its own item.
    if (!stock(s->itemId)) {
        smgr::OpenPopBar(kNoExpItemToast);
        send(hero);
        return Outcome::NoItem;
    }
    itemId_ = s->itemId;
    perExp_ = s->expValue;
    feed(hero);
    return Outcome::Fed;
}

// Uses the item and value stored by the last press. At the cap the batch stays open and the caller
// has to send it; with the stock used up it is sent here.
LevelUpBatch::Outcome LevelUpBatch::step(const FellowPtr& hero) {
    if (!hero) return Outcome::NoItem;
    if (atAccountCap(*hero)) {
        smgr::OpenPopBar(kHeroCapToast);
        return Outcome::Capped;
    }
    if (feed(hero)) return Outcome::Fed;
    smgr::OpenPopBar(kNoExpItemToast);
    send(hero);
    return Outcome::NoItem;
}

bool LevelUpBatch::feedOnce(const FellowPtr& hero) {
    auto s = expSlot(1);
    if (!hero || !s || !stock(s->itemId)) return false;
    itemId_ = s->itemId;
    perExp_ = s->expValue;
    feed(hero);
    send(hero);
    return true;
}

void LevelUpBatch::send(const FellowPtr& hero) {
    if (!hero || count_ == 0) return;
    struct Sent {
        FellowPtr hero;
        std::int64_t itemId, itemPos, count, expBefore;
        int levelBefore, lastLevel;
    };
    Sent sent{hero, itemId_, itemPos_, count_, expBefore_, levelBefore_, lastLevel_};
    // Cleared before the request goes out, so a second send finds count_ at 0 and cannot report
    // the same items twice.
    count_ = itemId_ = itemPos_ = 0;
    auto events = events_;
    player::requestFellowLevelUp(
        hero->fellowId, sent.itemPos, sent.itemId, sent.count,
        [sent, events](const nlohmann::json&) {
            eventmgr::dispatchEvent(g_Event_Refresh_Bag_View, 0);
            if (auto ev = events.lock(); ev && ev->confirmed) ev->confirmed(sent.hero, sent.lastLevel);
        },
        [sent, events](int) {
            // The batch was shown as it ran: a refusal puts the hero and the items back.
            sent.hero->exp = sent.expBefore;
            sent.hero->level = sent.levelBefore;
            // The entry may be gone if the batch used the last item; then it is added again at its
            // old position with the batch's count.
            auto entry = bagMgr::getItemWithBagTypeAndItemId(g_Bag_All, sent.itemId);
            if (entry)
                entry->modifyItemCount(sent.count);
            else
                bagMgr::addItemToBag(g_Bag_All,
                                     std::vector<serverRows::ItemServerRow>{{sent.itemPos, sent.itemId, sent.count}});
            eventmgr::dispatchEvent(g_Event_Refresh_Bag_View, 0);
            if (auto ev = events.lock(); ev && ev->putBack) ev->putBack(sent.hero);
        });
}

}  // namespace fellowView
