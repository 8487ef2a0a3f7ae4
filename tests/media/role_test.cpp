#include <gtest/gtest.h>

#include "game/mgr/roleManager.h"

namespace {

TEST(RoleManager, EntityIdsRiseForTheLifeOfTheProcess) {
    int first = rolemgr::getEntityID();
    EXPECT_GE(first, 1);
    EXPECT_EQ(rolemgr::getEntityID(), first + 1);
    rolemgr::init();  // start-up and the account switch: the counter goes on
    EXPECT_EQ(rolemgr::getEntityID(), first + 2);
}

}  // namespace
