/*
 * Checks how image sizes are read from file headers and how the texture cache loads, shares and
 * drops textures. The header reader is tested on byte strings; the cache tests write such bytes to
 * files and go through addImage or addImageAsync. Plain loads return their texture directly, while
 * async ones wait in a queue that the director's frames empty, so those tests call frames() before
 * they look for results. The cache is a singleton, and the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "draw_fixture.h"
#include "host/ErrorBoundary.h"
#include "host/Texture2D.h"
#include "host/TextureCache.h"

using namespace host;
using drawtest::DrawTest;
using drawtest::jpegHeader;
using drawtest::pngHeader;

namespace {

// The sizes are compared only when ok is true; refused cases carry zeros as filler.
struct HeaderCase {
    const char* what;
    std::string bytes;
    bool ok;
    int w, h;
};

TEST(ImageHeader, ReadsPngAndJpegSizesAndRejectsTheRest) {
    std::string png = pngHeader(300, 17);
    std::string badSig = png;
    badSig[1] = 'X';
    // Offsets follow the PNG layout: 8 bytes of signature, 4 of length, then the chunk type at 12,
    // width at 16 and height at 20. A cut at 20 thus leaves a width without a height. For JPEG, a
    // cut at 26 keeps just the first of the two height bytes.
    std::vector<HeaderCase> cases = {
        {"png", png, true, 300, 17},
        {"png truncated inside IHDR", png.substr(0, 20), false, 0, 0},
        {"png with another first chunk", std::string(png).replace(12, 4, "tEXt"), false, 0, 0},
        {"png bad signature", badSig, false, 0, 0},
        {"png zero width", pngHeader(0, 5), false, 0, 0},
        {"jpeg baseline after APP0", jpegHeader(640, 480), true, 640, 480},
        {"jpeg progressive", jpegHeader(31, 1025, 0xC2), true, 31, 1025},
        {"jpeg with fill bytes", jpegHeader(8, 9, 0xC0, true), true, 8, 9},
        // C4 is a Huffman table, not a frame: no size, then the data ends.
        {"jpeg with only a DHT", jpegHeader(8, 9, 0xC4), false, 0, 0},
        {"jpeg truncated frame header", jpegHeader(8, 9).substr(0, 26), false, 0, 0},
        {"empty", "", false, 0, 0},
        {"text", "hello, not an image", false, 0, 0},
    };
    for (auto& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(readImageSize(c.bytes, w, h), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(w, c.w) << c.what;
            EXPECT_EQ(h, c.h) << c.what;
        }
    }
}

using TextureCacheTest = DrawTest;

TEST_F(TextureCacheTest, AddImageReadsTheSizeCachesByFullPathAndRefusesMissingOrNonImages) {
    std::string full = write("ui/a.png", pngHeader(12, 34));
    write("ui/b.jpg", jpegHeader(5, 6));
    write("ui/fake.png", "not really");
    auto& tc = TextureCache::getInstance();

    TexturePtr a = tc.addImage("ui/a.png");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->isLoaded());
    EXPECT_EQ(a->getPixelsWide(), 12);
    EXPECT_EQ(a->getPixelsHigh(), 34);
    EXPECT_EQ(a->getName(), "ui/a.png");
    EXPECT_EQ(a->getPath(), full);
    EXPECT_EQ(tc.addImage(full), a) << "a name and its full path are one texture";
    EXPECT_EQ(tc.getTextureForKey("ui/a.png"), a);
    EXPECT_EQ(tc.getTextureForKey(full), a);
    ASSERT_TRUE(tc.addImage("ui/b.jpg"));
    EXPECT_EQ(tc.addImage("ui/b.jpg")->getContentSize(), Size(5, 6));

    testing::internal::CaptureStderr();
    EXPECT_EQ(tc.addImage("ui/missing.png"), nullptr);
    EXPECT_EQ(tc.addImage("ui/missing.png"), nullptr);
    EXPECT_EQ(tc.addImage("ui/fake.png"), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("missing.png"), err.rfind("missing.png")) << "logged once: " << err;
    EXPECT_NE(err.find("fake.png"), std::string::npos);
    // Failed loads take no entry, so only a.png and b.jpg are counted. The fake has an image's
    // extension, but its bytes decide.
    EXPECT_EQ(tc.getTextureCount(), 2u);
    EXPECT_EQ(tc.getTextureForKey("ui/missing.png"), nullptr);
}

// Camera JPEGs carry large metadata blocks before the frame header.
TEST_F(TextureCacheTest, JpegFrameHeaderPastLargeMetadataIsFound) {
    std::string jpeg = jpegHeader(320, 200);
    std::string app1("\xFF\xE1\x9C\x40", 4);  // APP1 of 40000 bytes, twice: the header lies past 64 KiB
    // The length 0x9C40 = 40000 counts its own two bytes, hence 2 fewer filler bytes. With its
    // marker a segment is 40002 bytes, so the two push the frame header from offset 20 to 80024.
    app1 += std::string(40000 - 2, 'x');
    jpeg.insert(2, app1 + app1);
    write("big.jpg", jpeg);
    TexturePtr t = TextureCache::getInstance().addImage("big.jpg");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getContentSize(), Size(320, 200));
}

TEST_F(TextureCacheTest, RemovalDropsOnlyWhatIsAskedOrUnused) {
    write("a.png", pngHeader(1, 1));
    write("b.png", pngHeader(2, 2));
    write("c.png", pngHeader(3, 3));
    auto& tc = TextureCache::getInstance();
    TexturePtr held = tc.addImage("a.png");
    // The results are dropped here, so the cache is the sole owner of these two, while held keeps
    // a.png in use.
    tc.addImage("b.png");
    tc.addImage("c.png");
    ASSERT_EQ(tc.getTextureCount(), 3u);

    tc.removeTextureForKey("c.png");
    EXPECT_EQ(tc.getTextureForKey("c.png"), nullptr);
    tc.removeUnusedTextures();
    EXPECT_EQ(tc.getTextureCount(), 1u);
    EXPECT_EQ(tc.getTextureForKey("a.png"), held) << "a texture still in use stays";
    EXPECT_EQ(tc.getTextureForKey("b.png"), nullptr);
}

TEST_F(TextureCacheTest, AsyncLoadCallsBackOnceFromTheNextFrameOnSuccessAndFailure) {
    write("ok.png", pngHeader(7, 8));
    auto& tc = TextureCache::getInstance();
    std::vector<TexturePtr> ok, bad;
    int okCalls = 0, badCalls = 0;
    tc.addImageAsync("ok.png", [&](const TexturePtr& t) {
        ++okCalls;
        ok.push_back(t);
    });
    tc.addImageAsync("nope.png", [&](const TexturePtr& t) {
        ++badCalls;
        bad.push_back(t);
    });
    EXPECT_EQ(okCalls + badCalls, 0) << "never inside the call";
    EXPECT_EQ(tc.getPendingAsyncCount(), 2u);

    testing::internal::CaptureStderr();
    frames(1);
    testing::internal::GetCapturedStderr();
    // A wrong count has to stop the test here, because ok[0] and bad[0] are read next.
    ASSERT_EQ(okCalls, 1);
    ASSERT_EQ(badCalls, 1);
    ASSERT_TRUE(ok[0]);
    EXPECT_EQ(ok[0]->getPixelsWide(), 7);
    EXPECT_EQ(ok[0], tc.getTextureForKey("ok.png")) << "the loaded texture is in the cache";
    EXPECT_EQ(bad[0], nullptr);

    // Further frames would reveal a request that was answered but left in the queue.
    frames(3);
    EXPECT_EQ(okCalls, 1);
    EXPECT_EQ(badCalls, 1);
    EXPECT_EQ(tc.getPendingAsyncCount(), 0u);
    // A cached image still answers later, never at once.
    tc.addImageAsync("ok.png", [&](const TexturePtr&) { ++okCalls; });
    EXPECT_EQ(okCalls, 1);
    frames(1);
    EXPECT_EQ(okCalls, 2);
}

TEST_F(TextureCacheTest, LoadsAskedForByACallbackWaitForTheNextFrameAndAThrowingCallbackStopsNothing) {
    write("a.png", pngHeader(1, 1));
    write("b.png", pngHeader(2, 2));
    auto& tc = TextureCache::getInstance();
    std::vector<std::string> order;
    int errors = 0;
    setErrorHandler([&](const std::string&, const std::string&) { ++errors; });
    // The nested request is made before the throw and must survive it. The first frame runs a and
    // a2 although a threw; b waits for the second, since requests made during delivery do not join
    // the current batch.
    tc.addImageAsync("a.png", [&](const TexturePtr&) {
        order.push_back("a");
        tc.addImageAsync("b.png", [&](const TexturePtr& t) { order.push_back(t ? "b" : "b-null"); });
        throw std::runtime_error("boom");
    });
    tc.addImageAsync("a.png", [&](const TexturePtr&) { order.push_back("a2"); });
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a2"}));
    EXPECT_EQ(errors, 1);
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a2", "b"}));
    // The handler refers to the local errors and the fixture does not clear it, so it must go
    // before the test returns.
    setErrorHandler(nullptr);
}

TEST_F(TextureCacheTest, DirectorResetDropsPendingLoadsAndLaterLoadsStillWork) {
    write("a.png", pngHeader(1, 1));
    auto& tc = TextureCache::getInstance();
    int stale = 0, fresh = 0;
    tc.addImageAsync("a.png", [&](const TexturePtr&) { ++stale; });
    Director::getInstance().reset();
    EXPECT_EQ(tc.getPendingAsyncCount(), 0u);
    // A success adds 1 and a failure 100, so a total of 1 proves exactly one successful call.
    tc.addImageAsync("a.png", [&](const TexturePtr& t) { fresh += t ? 1 : 100; });
    frames(2);
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(fresh, 1);
}

}  // namespace
