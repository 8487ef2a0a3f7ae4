// The stand-in game server's family requests: no character belongs to a family on this server, so
// asking for one's family is refused with the no-family code.
#include <gtest/gtest.h>

#include "standin/family/family.h"
#include "standin/handlers.h"

namespace {

TEST(StandinFamily, TheFamilyInformationOfACharacterWithoutOneIsRefused) {
    std::string error;
    auto store = standin::Store::openMemory(error);
    ASSERT_TRUE(store) << error;
    standin::heroes::Character ch;
    ch.id = "10001";
    auto lock = store->lock();
    EXPECT_EQ(standin::family::handle(310005, *store, ch, nlohmann::json::object(), 0)["result"], 500);
    // It is a game request: the body's session must be the player's.
    ASSERT_TRUE(standin::handlers().count(310005));
    EXPECT_TRUE(standin::handlers().at(310005).needsSession);
}

}  // namespace
