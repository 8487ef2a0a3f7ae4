// The game server's requests as units: one transaction per request, whatever tables it touches.
#include <gtest/gtest.h>

#include "standin/account/accounts.h"
#include "standin/handlers.h"
#include "standin/heroes/heroes.h"
#include "standin/home/home.h"
#include "standin/players.h"
#include "standin/store.h"

namespace {

using nlohmann::json;

TEST(StandinRequests, ARequestThatFailsHalfWayKeepsNoneOfItsChanges) {
    std::string error;
    auto store = standin::Store::openMemory(error);
    ASSERT_TRUE(store) << error;
    ASSERT_TRUE(standin::Accounts::migrate(*store, error) && standin::PlayerStore::migrate(*store, error) &&
                standin::heroes::migrate(*store, error) && standin::home::migrate(*store, error))
        << error;
    store->exec("INSERT INTO game_users (user_id, partner_id, third_uid, created) VALUES (10001, 1, '100001', 0)");
    standin::PlayerStore players(*store, 1);
    standin::Settings settings;
    standin::Player player = players.load("10001");
    ASSERT_TRUE(players.createCharacter(player, "旧名", 0));

    // The rename's second write, the character's name, fails as a full disk or a kill would stop it.
    store->exec(
        "CREATE TRIGGER lost_write BEFORE UPDATE OF name ON characters WHEN NEW.name <> OLD.name "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    standin::RequestContext ctx{
        110008,        "10001", "", json{{"character_name", "新名"}, {"cost", 0}}, players, settings,
        1'800'000'000, &player, ""};
    const auto& rename = standin::handlers().at(110008);
    {
        auto lock = store->lock();
        EXPECT_THROW(standin::runHandler(rename, ctx), standin::StoreError);
    }
    EXPECT_EQ(store->query("SELECT name FROM characters")[0].text(0), "旧名");
    auto account = store->query("SELECT rename_time FROM hero_accounts");
    EXPECT_TRUE(account.empty() || account[0].integer(0) == 0) << "the rename time went without the name";

    store->exec("DROP TRIGGER lost_write");
    standin::Player again = *players.find("10001");
    ctx.player = &again;
    auto lock = store->lock();
    EXPECT_EQ(standin::runHandler(rename, ctx)["result"], 0);
    EXPECT_EQ(store->query("SELECT name FROM characters")[0].text(0), "新名");
    EXPECT_EQ(store->query("SELECT rename_time FROM hero_accounts")[0].integer(0), 1'800'000'000);
}

}  // namespace
