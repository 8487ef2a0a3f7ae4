/*
 * Holds the ordered list of the server's features and runs their store migrations in that order.
 * The list is built once, on the first call, and keeps pointers to what each feature() returns, so
 * those objects must live as long as the program.
 */
#include "standin/feature.h"

#include "standin/account/accounts.h"
#include "standin/activities/activities.h"
#include "standin/arena/arena.h"
#include "standin/chat/chat.h"
#include "standin/commerce/commerce.h"
#include "standin/detention/detention.h"
#include "standin/dungeon/dungeon.h"
#include "standin/family/family.h"
#include "standin/friends/friends.h"
#include "standin/heroes/heroes.h"
#include "standin/home/home.h"
#include "standin/mail/mail.h"
#include "standin/ranks/ranks.h"
#include "standin/tasks/tasks.h"

namespace standin {

const std::vector<const Feature*>& features() {
    static const std::vector<const Feature*> all = {
        &sessionFeature(), &heroes::feature(), &home::feature(),       &dungeon::feature(),  &detention::feature(),
        &arena::feature(), &family::feature(), &friends::feature(),    &mail::feature(),     &ranks::feature(),
        &chat::feature(),  &tasks::feature(),  &activities::feature(), &commerce::feature(),
    };
    return all;
}

bool migrateAll(Store& store, std::string& error) {
    if (!Accounts::migrate(store, error)) return false;
    // Stops at the first failure: the features before it have already migrated, those after it
    // have not. A null migrate is skipped.
    for (const Feature* f : features())
        if (f->migrate && !f->migrate(store, error)) return false;
    return true;
}

}  // namespace standin
