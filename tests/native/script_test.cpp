// The script-host manager: background image loads call back once on a later frame, also on failure;
// gray drawing of a sprite on and off.
#include <gtest/gtest.h>

#include "host/Director.h"
#include "host/FileUtils.h"
#include "host/Sprite.h"
#include "host/TextureCache.h"
#include "native/CScriptManager.h"
#include "net_support.h"

namespace {

// The first bytes of a 3 x 2 PNG: signature and IHDR, which is all the size reader looks at.
std::string pngHeader() {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    s += std::string("\0\0\0\x0dIHDR", 8);
    s += std::string("\0\0\0\x03\0\0\0\x02\x08\x06\0\0\0", 13);
    s += std::string("\0\0\0\0", 4);
    return s;
}

TEST(ScriptManager, ImageLoadsCallBackOnceOnALaterFrameAlsoOnFailure) {
    nettest::TempDir dir;
    nettest::writeFile(dir / "img/ok.png", pngHeader());
    nettest::writeFile(dir / "img/broken.png", "not an image");
    auto& director = host::Director::getInstance();
    director.reset();
    host::TextureCache::getInstance().reset();

    std::vector<std::pair<std::string, host::TexturePtr>> got;
    auto& scripts = CScriptManager::getInstance();
    for (const char* name : {"ok.png", "broken.png", "missing.png"}) {
        std::string path = dir / (std::string("img/") + name);
        scripts.CreateAddImageAsyncForScript([&got, name](const host::TexturePtr& t) { got.emplace_back(name, t); },
                                             path);
    }
    EXPECT_TRUE(got.empty());
    for (int frame = 0; frame < 10; ++frame) director.mainLoop(1.0f / 60);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].first, "ok.png");
    ASSERT_TRUE(got[0].second);
    EXPECT_EQ(host::TextureCache::getInstance().getTextureForKey(dir / "img/ok.png"), got[0].second);
    EXPECT_EQ(got[1].second, nullptr);
    EXPECT_EQ(got[2].second, nullptr);
    host::TextureCache::getInstance().reset();
    director.reset();
}

TEST(ScriptManager, GrayDrawingOnAndOff) {
    auto sprite = host::Sprite::create();
    auto& scripts = CScriptManager::getInstance();
    scripts.disableSpriteForScript(sprite.get());
    EXPECT_TRUE(sprite->isGray());
    scripts.enanleSpriteForScript(sprite.get());
    EXPECT_FALSE(sprite->isGray());
    scripts.disableSpriteForScript(nullptr);  // ignored
}

}  // namespace
