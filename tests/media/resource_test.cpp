/*
 * Checks how rmgr loads images and sprite sheets, and which full paths it records in its common
 * and module sets. The tests write their own files under qmCache and then look at those sets, the
 * sprite frame cache or the texture cache. A true flag selects the common set; without it a loaded
 * file goes to the module set, unless the common set already holds it. Asynchronous loads deliver
 * their results while the harness steps, so those tests step it before checking callbacks.
 */
#include <string>
#include <vector>

#include "fixture.h"
#include "game/mgr/resourceManager.h"
#include "host/Director.h"
#include "host/SpriteFrameCache.h"
#include "host/TextureCache.h"

namespace {

using ResourceTest = MediaTest;

// The sheet is JSON text although the test stores it under a .plist name. Its texture is named
// without a folder, and the test puts that image beside the sheet.
inline const char* kSheet = R"({"texture": "sheet.png", "frames": {"btn_ok.png": {"x": 0, "y": 0, "w": 8, "h": 8}}})";

TEST_F(ResourceTest, RecordsCommonAndModuleFilesInBothOrders) {
    std::string a = putPng("Image/a.png"), b = putPng("Image/b.png");

    // Common first: the later module load adds nothing.
    ASSERT_TRUE(rmgr::createSprite("Image/a.png", true));
    ASSERT_TRUE(rmgr::createSprite("Image/a.png"));
    // Module first: the later common load stands beside it.
    ASSERT_TRUE(rmgr::createSprite("Image/b.png"));
    ASSERT_TRUE(rmgr::createSprite("Image/b.png", true));

    // The first file was common before the module load, so it stands in one set; the second was
    // loaded the other way round and stands in both.
    EXPECT_EQ(rmgr::commonres(), (std::set<std::string>{a, b}));
    EXPECT_EQ(rmgr::res(), std::set<std::string>{b});

    rmgr::init();
    EXPECT_TRUE(rmgr::commonres().empty());
    EXPECT_TRUE(rmgr::res().empty());
}

TEST_F(ResourceTest, CreateSpriteOfMissingOrBrokenImageGivesNothing) {
    put("Image/notAnImage.png", "text");
    for (const char* path : {"Image/missing.png", "Image/notAnImage.png", ""}) {
        SCOPED_TRACE(path);
        // The common flag is set, so a failed load that was still recorded would show up in the
        // set checked below.
        EXPECT_EQ(rmgr::createSprite(path, true), nullptr);
    }
    EXPECT_TRUE(rmgr::commonres().empty());

    std::string ok = putPng("Image/ok.png", 30, 20);
    auto sprite = rmgr::createSprite("Image/ok.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize().width, 30);
    EXPECT_EQ(sprite->getTexture()->getPath(), ok);
}

TEST_F(ResourceTest, OnlyPlistSheetsAreLoaded) {
    std::string sheet = put("Image/ui.plist", kSheet);
    putPng("Image/sheet.png");
    put("Image/other.json", R"({"frames": {"other.png": {"x": 0, "y": 0, "w": 8, "h": 8}}})");
    put("Image/damaged.plist", "{not json");

    rmgr::loadSpriteFramesWithFile("Image/ui.plist", true);
    // This file holds a well-formed frame, so the extension alone keeps other.png out of the
    // cache.
    rmgr::loadSpriteFramesWithFile("Image/other.json");
    rmgr::loadSpriteFramesWithFile("Image/damaged.plist");
    rmgr::loadSpriteFramesWithFile("Image/missing.plist");
    // Loading the common sheet again as a module file must leave the module set empty.
    rmgr::loadSpriteFramesWithFile("Image/ui.plist");

    auto& cache = host::SpriteFrameCache::getInstance();
    EXPECT_TRUE(cache.getSpriteFrameByName("btn_ok.png"));
    EXPECT_FALSE(cache.getSpriteFrameByName("other.png"));
    EXPECT_EQ(rmgr::commonres(), std::set<std::string>{sheet});
    EXPECT_TRUE(rmgr::res().empty());
}

TEST_F(ResourceTest, AddImageAsyncCallsBackOnceWithTheTexture) {
    std::string full = putPng("Image/bg.png", 40, 30);
    std::vector<host::TexturePtr> got;
    rmgr::addImageAsync("Image/bg.png", [&](const host::TexturePtr& t) { got.push_back(t); });
    rmgr::addImageAsync("Image/missing.png", [&](const host::TexturePtr& t) { got.push_back(t); });
    // Neither callback may run inside the request call, not even for the missing file.
    EXPECT_TRUE(got.empty());
    h.step(3);
    ASSERT_EQ(got.size(), 2u);
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->getPath(), full);
    EXPECT_EQ(host::TextureCache::getInstance().getTextureForKey(full), got[0]);
    // A failed load still calls back, with a null texture, so a caller waiting for the result is
    // not left hanging.
    EXPECT_EQ(got[1], nullptr);
    // A background load is not recorded.
    EXPECT_TRUE(rmgr::res().empty());
}

TEST_F(ResourceTest, AddImageAsyncWithoutPathOrCallbackLogsAndNeverCallsBack) {
    putPng("Image/bg.png");
    int calls = 0;
    rmgr::addImageAsync("", [&](const host::TexturePtr&) { ++calls; });
    EXPECT_TRUE(logged("call back or imagePath nil"));
    // Dropping the first message keeps it from satisfying the second check.
    lines.clear();
    rmgr::addImageAsync("Image/bg.png", {});
    EXPECT_TRUE(logged("call back or imagePath nil"));
    EXPECT_EQ(host::TextureCache::getInstance().getPendingAsyncCount(), 0u);
    h.step(3);
    EXPECT_EQ(calls, 0);
}

}  // namespace
