#include <gtest/gtest.h>

#include "game/mgr/roleManager.h"

namespace {

TEST(RoleManager, EntityIdsRiseUntilTheModuleIsMadeAfresh) {
    rolemgr::reload();
    EXPECT_EQ(rolemgr::getEntityID(), 1);
    EXPECT_EQ(rolemgr::getEntityID(), 2);
    rolemgr::init();  // does not restart the counter
    EXPECT_EQ(rolemgr::getEntityID(), 3);
    rolemgr::reload();
    EXPECT_EQ(rolemgr::getEntityID(), 1);
}

}  // namespace
