// Damaged art and fonts: an image whose header reads but whose pixels do not is drawn as a placeholder,
// as is one whose header asks for more than the size limit; a label naming a damaged font is drawn in
// the default font; nothing crashes and each frame is whole.
#ifdef CLIENT_HAVE_SDL
#include <fstream>
#include <iterator>

#include "host/Label.h"
#include "host/Sprite.h"
#include "sdl_fixture.h"
#include "support/LogCapture.h"

namespace sdltest {
namespace {

// A file that cannot be opened gives an empty string, not an error, so callers check the size
// where it matters.
std::string readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The temporary stream is flushed and closed at the end of the statement, so the bytes are on disk
// before a sprite or label opens the path.
void writeAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A PNG signature and a well-formed header chunk of the given size, then nothing.
std::string pngHeaderOnly(Uint32 w, Uint32 h) {
    // PNG stores numbers with the high byte first; each cast keeps the low eight bits, so 60000
    // (0xEA60) becomes 00 00 EA 60.
    auto be32 = [](Uint32 v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    std::string chunk = "IHDR" + be32(w) + be32(h) + std::string{8, 6, 0, 0, 0};
    // The length 13 counts two 4-byte sizes and five format bytes but not the name IHDR, while the
    // checksum covers the name too. The signature's length is passed explicitly as 8.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + chunk + be32(SDL_crc32(0, chunk.data(), chunk.size()));
}

TEST_F(SdlTest, DamagedImagesArePlaceholdersAndDamagedFontsFallBack) {
    // A whole PNG and JPEG to cut short.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(s);
    // Varied pixels keep the files from compressing to almost nothing. The sum is unsigned and
    // wraps from i = 1694 on, where the top byte drops from 0xff to 0.
    for (int i = 0; i < 64 * 64; ++i) static_cast<Uint32*>(s->pixels)[i] = 0xff3366ccu + static_cast<Uint32>(i * 7919);
    ASSERT_EQ(IMG_SavePNG(s, file("whole.png").c_str()), 0);
    ASSERT_EQ(IMG_SaveJPG(s, file("whole.jpg").c_str(), 90), 0);
    SDL_FreeSurface(s);
    std::string png = readAll(file("whole.png")), jpg = readAll(file("whole.jpg"));
    // Over 200 bytes, a third is at least 67, past the 33 bytes of signature and header chunk, so
    // the cut falls behind a readable header. The JPEG likewise loses at least half.
    ASSERT_GT(png.size(), 200u);
    ASSERT_GT(jpg.size(), 400u);

    struct Image {
        const char* name;
        std::string bytes;
    };
    // The order matters: sprites are pushed in the same order, and the checks below name sprite i
    // by images[i].
    const Image images[] = {
        {"cut.png", png.substr(0, png.size() / 3)},
        {"header_only.png", pngHeaderOnly(64, 64)},
        {"huge_header.png", pngHeaderOnly(60000, 60000)},
        {"cut.jpg", jpg.substr(0, 200)},
    };
    auto scene = host::Scene::create();
    std::vector<std::shared_ptr<host::Sprite>> sprites;
    float x = 150;
    for (const auto& im : images) {
        writeAll(file(im.name), im.bytes);
        auto sp = host::Sprite::create(file(im.name));
        sp->setPosition(x, 450);
        // Sprites stand 200 points apart, so a wider one is shrunk to 100 points; a reported width
        // of 60000 would give a scale of 1/600.
        if (sp->getContentSize().width > 200) sp->setScale(100 / sp->getContentSize().width);
        scene->addChild(sp);
        sprites.push_back(sp);
        x += 200;
    }

    // Fonts: not a font at all, and a real font cut short.
    std::string cjk = readAll(host::sdl::kDefaultCjkFont);
    const Image fonts[] = {
        {"garbage.ttf", "this is not a font file at all"},
        {"cut.ttc", cjk.substr(0, std::min<std::size_t>(cjk.size(), 4096))},
    };
    std::vector<std::shared_ptr<host::Label>> labels;
    float y = 250;
    for (const auto& f : fonts) {
        writeAll(file(f.name), f.bytes);
        auto l = host::Label::createWithTTF("英雄 hero", file(f.name), 30);
        l->setPosition(568, y);
        scene->addChild(l);
        labels.push_back(l);
        y -= 100;
    }
    host::Director::getInstance().runWithScene(scene);
    Shot shot = shoot(3);
    ASSERT_TRUE(shot.ok());

    for (std::size_t i = 0; i < sprites.size(); ++i) {
        SDL_Rect r = windowRect(*sprites[i]);
        EXPECT_GT(shot.countDiffering(r, clearPx()), r.w * r.h / 2) << images[i].name << ": no placeholder";
    }
    // The skip leaves the test here, so the placeholder checks come first and count even on a
    // machine without a font.
    if (!backend_->text().hasFont()) GTEST_SKIP() << "no font";
    for (std::size_t i = 0; i < labels.size(); ++i) {
        SDL_Rect r = windowRect(*labels[i]);
        // Glyph strokes fill only a small part of their box, so a thirtieth is enough here,
        // against half for a filled placeholder.
        EXPECT_GT(shot.countDiffering(r, clearPx(), 60), r.w * r.h / 30) << fonts[i].name << ": no text";
    }
}

TEST_F(SdlTest, AMissingImageIsReportedOnceThroughTheLogger) {
    // Capturing starts before the sprites exist, so a report made at creation is counted as well
    // as one made while drawing.
    testsupport::LogCapture capture;
    auto scene = host::Scene::create();
    // Two sprites share one path and are drawn over several frames, so a report per sprite or per
    // frame would push the count above 1.
    for (float x : {300.0f, 700.0f}) {
        auto sp = host::Sprite::create("Image/none/missing_art.png");
        sp->setPosition(x, 320);
        scene->addChild(sp);
    }
    host::Director::getInstance().runWithScene(scene);
    Shot shot = shoot(5);
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(capture.count("missing_art.png"), 1u) << capture.text();
}

TEST_F(SdlTest, ImageLargerThanTheLimitIsNotDecodedButDrawnAsAPlaceholder) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 20, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(s);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s, file("red.png").c_str()), 0);
    SDL_FreeSurface(s);
    auto scene = host::Scene::create();
    auto big = host::Sprite::create(file("red.png"));
    big->setScale(3);
    big->setPosition(568, 320);
    scene->addChild(big);
    host::Director::getInstance().runWithScene(scene);

    struct Case {
        int limit;
        bool decoded;
    };
    // The longer side, 40, is what counts: 32 refuses the image, and 40 still accepts it because
    // the limit is inclusive.
    for (Case c : {Case{32, false}, Case{40, true}}) {
        // Both cases use the same sprite and path, so the store is emptied to have the image
        // judged anew under the next limit.
        backend_->textures().clear();
        backend_->textures().setMaxImageSide(c.limit);
        Shot shot = shoot();
        SDL_Point at = toWindow(*big, {3, 3});
        EXPECT_EQ(near(shot.at(at.x, at.y), {255, 0, 0, 255}), c.decoded)
            << "limit " << c.limit << ": " << shot.at(at.x, at.y);
        // An image refused for its size is reported as missing, just like an absent one; this is
        // asked after the shot, once drawing has tried to load it.
        EXPECT_EQ(backend_->textures().isMissing(file("red.png")), !c.decoded) << "limit " << c.limit;
    }
}

}  // namespace
}  // namespace sdltest
#endif  // CLIENT_HAVE_SDL
