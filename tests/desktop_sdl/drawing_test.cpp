// The desktop backend draws a real window: placeholders for missing art, Chinese text in a CJK font,
// black letterbox borders, the node tree's transforms, opacity, visibility, order and clipping, and
// image art (sprites, flips, gray, 9-slice), skeletons as their texture moved by what they play, and the
// images a scene alone used let go once the next scene has drawn.
#ifdef CLIENT_HAVE_SDL
#include <SDL_ttf.h>

#include <fstream>
#include <functional>
#include <limits>
#include <vector>

#include "host/ClippingNode.h"
#include "host/Label.h"
#include "host/LabelAtlas.h"
#include "host/LayerColor.h"
#include "host/RenderTexture.h"
#include "host/Scale9Sprite.h"
#include "host/SkeletonAnimation.h"
#include "host/SkeletonPose.h"
#include "host/Sprite.h"
#include "host/SpriteFrame.h"
#include "host/TextureCache.h"
#include "host/actions/Actions.h"
#include "host/render/sdl/SdlText.h"
#include "host/ui/Layout.h"
#include "sdl_fixture.h"

namespace sdltest {
namespace {

using host::Color4B;
using host::Vec2;

std::shared_ptr<host::LayerColor> box(Color4B c, float w, float h, Vec2 at) {
    auto l = host::LayerColor::create(c, w, h);
    l->setPosition(at);
    return l;
}

// Writes a PNG of the given size in a layout of SDL's (RGBA32, or RGB24 for one without alpha), each
// pixel's bytes set by fn(x, y, bytes).
template <class F>
void writePngBytes(const std::string& path, int w, int h, Uint32 format, F fn) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 0, format);
    ASSERT_TRUE(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            fn(x, y, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * SDL_BYTESPERPIXEL(format));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

// Writes an opaque PNG of the given size, each pixel coloured by fn(x, y).
template <class F>
void writePng(const std::string& path, int w, int h, F fn) {
    writePngBytes(path, w, h, SDL_PIXELFORMAT_RGBA32, [&](int x, int y, Uint8* p) {
        Px c = fn(x, y);
        p[0] = static_cast<Uint8>(c.r), p[1] = static_cast<Uint8>(c.g), p[2] = static_cast<Uint8>(c.b), p[3] = 255;
    });
}

TEST_F(SdlTest, MissingArtIsAPlaceholderAndChineseTextHasRealGlyphs) {
    auto scene = host::Scene::create();
    auto sprite = host::Sprite::create("Image/Game/Missing/hero_card.png");
    ASSERT_TRUE(sprite->isArtMissing());
    sprite->setPosition(300, 320);
    scene->addChild(sprite);
    const std::string text = "英雄出征";
    auto label = host::Label::createWithTTF(text, "", 40);
    label->setColor({255, 255, 255});
    label->setPosition(760, 320);
    scene->addChild(label);
    host::Director::getInstance().runWithScene(scene);
    Shot shot = shoot(2);
    ASSERT_TRUE(shot.ok());

    // The placeholder fills the sprite's rectangle (frame and fill differ from the background), and the
    // area around it stays background.
    SDL_Rect sr = windowRect(*sprite);
    EXPECT_GT(shot.countDiffering(sr, clearPx()), sr.w * sr.h / 2);
    EXPECT_EQ(shot.countDiffering({sr.x - 40, sr.y, 20, sr.h}, clearPx()), 0);

    // The label was measured with the real font and its rectangle holds glyph pixels.
    SDL_Rect lr = windowRect(*label);
    ASSERT_GT(lr.w, 80);
    int lit = shot.countDiffering(lr, clearPx(), 60);
    EXPECT_GT(lit, lr.w * lr.h / 20);

    // Every code point is in the font, and a glyph is not the font's missing-glyph box.
    auto& tr = backend_->text();
    ASSERT_TRUE(tr.hasFont());
    TTF_Font* f = tr.font(40);
    ASSERT_TRUE(f);
    for (char32_t c : std::u32string(U"英雄出征")) EXPECT_TRUE(TTF_GlyphIsProvided32(f, c)) << std::hex << unsigned(c);
    ASSERT_FALSE(TTF_GlyphIsProvided32(f, 0x10FFFD));
    host::sdl::TextStyle st;
    st.pixelSize = 40;
    SDL_Surface* real = tr.renderSurface("英", st);
    SDL_Surface* tofu = tr.renderSurface("\xF4\x8F\xBF\xBD", st);  // U+10FFFD
    ASSERT_TRUE(real && tofu);
    Shot a(real), b(tofu);
    bool same = a.width() == b.width() && a.height() == b.height();
    for (int y = 0; same && y < a.height(); ++y)
        for (int x = 0; same && x < a.width(); ++x) same = a.at(x, y).a == b.at(x, y).a;
    EXPECT_FALSE(same) << "the CJK glyph renders as the missing-glyph box";
}

TEST_F(SdlTest, OtherAspectRatioShowsBlackBordersAndNothingDrawsIntoThem) {
    backend_->setWindowSize(800, 700);
    auto& d = host::Director::getInstance();
    ASSERT_EQ(d.getFrameSize(), host::Size(800, 700));
    auto scene = host::Scene::create();
    // A layer far larger than the design area: still clipped to it.
    scene->addChild(box({200, 30, 30, 255}, 4000, 4000, {-1500, -1500}));
    d.runWithScene(scene);
    Shot shot = shoot();
    ASSERT_EQ(shot.width(), 800);
    ASSERT_EQ(shot.height(), 700);
    host::Rect vp = d.getViewport();
    int top = static_cast<int>(vp.origin.y);
    ASSERT_GT(top, 100);
    const Px black{0, 0, 0, 255};
    EXPECT_EQ(shot.countDiffering({0, 0, 800, top - 1}, black, 0), 0);
    int bottom = static_cast<int>(std::ceil(vp.getMaxY())) + 1;
    EXPECT_EQ(shot.countDiffering({0, bottom, 800, 700 - bottom}, black, 0), 0);
    EXPECT_TRUE(near(shot.at(400, 350), {200, 30, 30, 255})) << shot.at(400, 350);
}

// A frame whose first drawing is opaque and fills the design area is not cleared first; one that
// fills less must still show the clear colour beside it, never what the frame before left there.
TEST_F(SdlTest, AnOpaqueCoverLeavesNothingOfTheFrameBeforeBesideIt) {
    // An image without alpha the size of the design area.
    const Px green{40, 160, 60, 255};
    std::string cover = file("cover.png");
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1136, 640, 24, SDL_PIXELFORMAT_RGB24);
        ASSERT_TRUE(s);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, Uint8(green.r), Uint8(green.g), Uint8(green.b)));
        ASSERT_EQ(IMG_SavePNG(s, cover.c_str()), 0);
        SDL_FreeSurface(s);
    }
    struct Case {
        const char* what;
        int w, h;  // the window
        bool image;
    };
    const Px black{0, 0, 0, 255};
    for (const Case& c : {Case{"colour", 1136, 640, false}, Case{"image", 1136, 640, true},
                          Case{"colour, letterboxed", 800, 700, false}, Case{"image, letterboxed", 800, 700, true}}) {
        SCOPED_TRACE(c.what);
        backend_->setWindowSize(c.w, c.h);
        auto& d = host::Director::getInstance();
        auto scene = host::Scene::create();
        host::NodePtr node;
        if (c.image) {
            auto sp = host::Sprite::create(cover);
            ASSERT_FALSE(sp->isArtMissing());
            sp->setAnchorPoint({0, 0});
            node = sp;
        } else {
            node = box({40, 160, 60, 255}, kDesignW, kDesignH, {0, 0});
        }
        scene->addChild(node);
        d.runWithScene(scene);
        host::Rect vp = d.getViewport();
        int top = static_cast<int>(vp.origin.y), bottom = static_cast<int>(std::ceil(vp.getMaxY())) + 1;
        auto bordersBlack = [&](const Shot& shot) {
            if (top <= 1) return;
            EXPECT_EQ(shot.countDiffering({0, 0, c.w, top - 1}, black, 0), 0);
            EXPECT_EQ(shot.countDiffering({0, bottom, c.w, c.h - bottom}, black, 0), 0);
        };
        Shot full = shoot();
        ASSERT_TRUE(full.ok());
        SDL_Point left = toWindow({200, 320}), right = toWindow({900, 320});
        EXPECT_TRUE(near(full.at(left.x, left.y), green)) << full.at(left.x, left.y);
        bordersBlack(full);
        // Moved half off the design area: its left half is the clear colour again.
        node->setPositionX(kDesignW / 2);
        Shot half = shoot();
        ASSERT_TRUE(half.ok());
        SDL_Point a = toWindow({0, kDesignH}), b = toWindow({kDesignW / 2 - 1, 0});
        EXPECT_EQ(half.countDiffering({a.x + 1, a.y + 1, b.x - a.x - 2, b.y - a.y - 2}, clearPx(), 0), 0);
        EXPECT_TRUE(near(half.at(right.x, right.y), green)) << half.at(right.x, right.y);
        bordersBlack(half);
    }
}

// The settled start of a frame (a background and the pieces on it) is kept as one picture; it shows
// what drawing them would, a piece that keeps moving stays under what it was under, and any change to
// a piece shows in the very next frame.
TEST_F(SdlTest, AKeptFrameStartShowsEveryChangeToItsPiecesAtOnce) {
    std::string halves = file("halves.png");
    writePng(halves, 40, 20, [](int x, int) { return x < 20 ? Px{255, 0, 0, 255} : Px{0, 0, 255, 255}; });
    const Px ground{90, 70, 50, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    auto scene = host::Scene::create();
    scene->addChild(box({90, 70, 50, 255}, kDesignW, kDesignH, {0, 0}));
    auto a = host::Sprite::create(halves), b = host::Sprite::create(halves);
    // Drifting under b's red half: its blue half never shows through b.
    auto drifting = host::Sprite::create(halves);
    drifting->setPosition(590, 310);
    drifting->runAction(host::MoveBy::create(100, {1000, 0}));
    for (auto& [sp, x] : {std::pair{a, 300.0f}, std::pair{drifting, 0.0f}, std::pair{b, 600.0f}}) {
        if (sp != drifting) sp->setScale(2), sp->setPosition(x, 300);
        scene->addChild(sp);
    }
    // Text ends what can be kept.
    auto label = host::Label::createWithTTF("12", "", 30);
    label->setPosition(900, 500);
    scene->addChild(label);
    host::Director::getInstance().runWithScene(scene);
    auto& painter = backend_->painter();
    auto settle = [&] {
        shoot(host::sdl::Painter::kKeptSettleFrames + 4);
        EXPECT_TRUE(painter.keptStartUsed());
    };
    auto colourAt = [&](const Shot& shot, const host::Node& n, Vec2 local) {
        SDL_Point p = toWindow(n, local);
        return shot.at(p.x, p.y);
    };
    settle();
    EXPECT_EQ(painter.keptStartDrawings(), 3u) << "the backdrop, the ground and a; b is over what moves";
    {
        Shot shot = shoot(1);
        SDL_Point over = toWindow({625, 320});
        EXPECT_TRUE(near(shot.at(over.x, over.y), red)) << shot.at(over.x, over.y);
        EXPECT_TRUE(near(colourAt(shot, *a, {30, 10}), blue));
    }
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void(const Shot&)> expect;
    };
    const Case cases[] = {
        {"moved", [&] { a->setPosition(300, 200); },
         [&](const Shot& shot) {
             EXPECT_TRUE(near(colourAt(shot, *a, {10, 10}), red));
             SDL_Point was = toWindow({290, 300});
             EXPECT_TRUE(near(shot.at(was.x, was.y), ground)) << shot.at(was.x, was.y);
         }},
        {"tinted",
         [&] {
             a->setColor({0, 255, 255});
         },
         [&](const Shot& shot) {
             EXPECT_TRUE(near(colourAt(shot, *a, {30, 10}), blue));
             EXPECT_TRUE(near(colourAt(shot, *a, {10, 10}), {0, 0, 0, 255}));
         }},
        // b's blue half, clear of the drifting sprite.
        {"hidden", [&] { b->setVisible(false); },
         [&](const Shot& shot) {
             EXPECT_TRUE(near(colourAt(shot, *b, {35, 17}), ground));
         }},
        {"faded", [&] { b->setVisible(true), b->setOpacity(128); },
         [&](const Shot& shot) {
             EXPECT_TRUE(near(colourAt(shot, *b, {35, 17}), {45, 35, 153, 255}, 4));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Shot shot = shoot(1);
        ASSERT_TRUE(shot.ok());
        c.expect(shot);
        settle();
        Shot again = shoot(1);
        c.expect(again);
    }
}

namespace {

// Two shots of the window agree in every pixel's colour (the first few that do not are reported).
void expectSamePicture(const Shot& first, const char* firstName, const Shot& second, const char* secondName) {
    int differing = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            Px a = first.at(x, y), b = second.at(x, y);
            if ((a.r != b.r || a.g != b.g || a.b != b.b) && ++differing <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << firstName << " " << a << ", " << secondName << " "
                              << b;
        }
    EXPECT_EQ(differing, 0);
}

// A settled ground with pieces on it, and over them what moves every frame: a plain copy, a turned
// one, a mirrored one, a stretched one, a translucent fill and text that changes.
struct OverTheKeptStart {
    host::ScenePtr scene = host::Scene::create();
    std::vector<host::NodePtr> movers;
    std::shared_ptr<host::Label> label;
    int frame = 0;

    explicit OverTheKeptStart(const std::string& halves) {
        writePng(halves, 40, 20, [](int x, int) { return x < 20 ? Px{255, 0, 0, 255} : Px{0, 0, 255, 255}; });
        host::Director::getInstance().runWithScene(scene);
        scene->addChild(box({90, 70, 50, 255}, 1136, 640, {0, 0}));
        for (float x : {200.0f, 500.0f, 800.0f}) {
            auto still = host::Sprite::create(halves);
            still->setScale(3);
            still->setPosition(x, 120);
            scene->addChild(still);
        }
        const struct {
            float rotation, scaleX, scaleY;
        } sprites[] = {{0, 1, 1}, {30, 2, 2}, {0, -1, 1}, {0, 2.5f, 1.5f}};
        for (const auto& f : sprites) {
            auto sp = host::Sprite::create(halves);
            sp->setRotation(f.rotation);
            sp->setScaleX(f.scaleX);
            sp->setScaleY(f.scaleY);
            movers.push_back(sp);
        }
        movers.push_back(box({250, 240, 30, 120}, 60, 40, {0, 0}));
        for (auto& m : movers) scene->addChild(m);
        label = host::Label::createWithTTF("0", "", 28);
        scene->addChild(label);
        place();
    }
    // Runs frames (shoot draws one) with everything over the start moving.
    template <class Shoot>
    void run(int frames, Shoot&& shoot) {
        for (int i = 0; i < frames; ++i) {
            place();
            shoot();
        }
    }
    // Each frame everything over the start stands somewhere else, clear of where it stood.
    void place() {
        for (std::size_t i = 0; i < movers.size(); ++i)
            movers[i]->setPosition(100 + static_cast<float>((frame * 47 + static_cast<int>(i) * 190) % 900),
                                   260 + static_cast<float>(i) * 60);
        label->setString(std::to_string(frame * 7));
        label->setPosition(150 + static_cast<float>(frame * 53 % 800), 580);
        ++frame;
    }
};

}  // namespace

// The window keeps its pixels from frame to frame: a frame that draws the kept picture again puts it
// back only where the frame before drew over it, and comes out as the same frame drawn over the
// whole picture would.
TEST_F(SdlTest, AKeptPictureIsPutBackOnlyWhereTheFrameBeforeDrewOverIt) {
    OverTheKeptStart s(file("halves.png"));
    auto& painter = backend_->painter();
    s.run(host::sdl::Painter::kKeptSettleFrames + 8, [&] { shoot(1); });
    ASSERT_TRUE(painter.keptStartUsed());
    EXPECT_EQ(painter.keptStartDrawings(), 5u) << "the backdrop, the ground and the three pieces";
    const std::size_t whole = std::size_t(1136) * 640;
    EXPECT_GT(painter.keptStartRestored(), 0u);
    EXPECT_LT(painter.keptStartRestored(), whole / 4) << "only under what moved";
    Shot partly = shoot(1);
    ASSERT_TRUE(partly.ok());
    // The same frame once more, after a frame that did not draw the kept picture: put back whole.
    painter.setDirect(false);
    shoot(1);
    painter.setDirect(true);
    Shot whole1 = shoot(1);
    ASSERT_TRUE(whole1.ok());
    EXPECT_EQ(painter.keptStartRestored(), whole);
    expectSamePicture(partly, "put back in part", whole1, "whole");
}

// A kept piece that leaves its place now and then (a fighter's shadow when it runs to strike) costs
// the kept picture once: afterwards it is drawn over the picture, and its next move keeps it.
TEST_F(SdlTest, AKeptPieceThatMovesNowAndThenIsDrawnOverThePictureAfterItsFirstMove) {
    OverTheKeptStart s(file("halves.png"));
    auto& painter = backend_->painter();
    auto piece = s.scene->getChildren()[2];
    const Vec2 home = piece->getPosition();
    auto settle = [&] { s.run(host::sdl::Painter::kKeptSettleFrames + 4, [&] { shoot(1); }); };
    settle();
    ASSERT_TRUE(painter.keptStartUsed());
    const std::size_t all = painter.keptStartDrawings();
    piece->setPosition(home + Vec2{30, 8});
    shoot(1);
    EXPECT_FALSE(painter.keptStartUsed()) << "the first move";
    piece->setPosition(home);
    settle();
    ASSERT_TRUE(painter.keptStartUsed());
    EXPECT_EQ(painter.keptStartDrawings(), all - 1) << "the piece is no longer in the picture";
    piece->setPosition(home + Vec2{-25, 5});
    // Nothing turned over it, which SDL may draw a pixel apart.
    for (auto& m : s.movers) m->setVisible(false);
    Shot moved = shoot(1);
    ASSERT_TRUE(moved.ok());
    EXPECT_TRUE(painter.keptStartUsed()) << "the next move";
    painter.setDirect(false);
    Shot bySdl = shoot(1);
    painter.setDirect(true);
    expectSamePicture(moved, "over the kept picture", bySdl, "SDL");
}

// An opaque piece of the start that changes every frame (a strip of sky) writes all its pixels
// itself: the kept picture is not put back under it, only in the tiles it covers in part.
TEST_F(SdlTest, TheKeptPictureIsNotPutBackUnderAnOpaqueChangingPiece) {
    OverTheKeptStart s(file("halves.png"));
    auto& painter = backend_->painter();
    // Window rows 5 to 149: tile rows 1 to 8 whole, 0 and 9 in part.
    auto strip = box({0, 0, 0, 255}, 1136, 145, {0, 490});
    s.scene->getChildren().front()->addChild(strip);
    int shade = 0;
    auto shootNext = [&] {
        shade = (shade + 40) % 200;
        strip->setColor({Uint8(40 + shade), 90, Uint8(200 - shade)});
        return shoot(1);
    };
    // Over the strip's top tiles until the frame before the one looked at.
    auto flash = box({255, 255, 255, 255}, 40, 4, {0, 636});
    s.scene->addChild(flash);
    s.run(host::sdl::Painter::kKeptSettleFrames + 8, shootNext);
    ASSERT_TRUE(painter.keptStartUsed());
    flash->setVisible(false);
    Shot partly = shootNext();
    ASSERT_TRUE(partly.ok());
    const Px ground{90, 70, 50, 255};
    EXPECT_TRUE(near(partly.at(10, 2), ground) && near(partly.at(10, 152), ground))
        << "beside the strip, in its tiles: " << partly.at(10, 2) << " " << partly.at(10, 152);
    painter.setDirect(false);
    shoot(1);
    painter.setDirect(true);
    Shot whole = shoot(1);
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(painter.keptStartRestored(), std::size_t(1136) * (640 - 8 * 16));
    expectSamePicture(partly, "after a changing strip", whole, "put back in full");
}

// A start that does not come out as kept for a few frames (the whole scene shaking) is drawn in full
// meanwhile; when it is back, the kept picture is drawn again at once.
TEST_F(SdlTest, AKeptPictureOutlivesAShortShake) {
    OverTheKeptStart s(file("halves.png"));
    auto& painter = backend_->painter();
    s.run(host::sdl::Painter::kKeptSettleFrames + 4, [&] { shoot(1); });
    ASSERT_TRUE(painter.keptStartUsed());
    const Px ground{90, 70, 50, 255};
    for (Vec2 offset : {Vec2{6, -4}, Vec2{-5, 3}, Vec2{3, 5}}) {
        s.scene->setPosition(offset);
        s.place();
        Shot shaken = shoot(1);
        EXPECT_FALSE(painter.keptStartUsed());
        // The ground moved with the scene: the backdrop shows along the edges it left.
        SDL_Point edge{offset.x > 0 ? 1 : 1134, offset.y < 0 ? 1 : 638};
        EXPECT_FALSE(near(shaken.at(edge.x, edge.y), ground)) << shaken.at(edge.x, edge.y);
    }
    s.scene->setPosition({0, 0});
    Shot back = shoot(1);
    EXPECT_TRUE(painter.keptStartUsed());
    EXPECT_TRUE(near(back.at(1, 1), ground) && near(back.at(1134, 638), ground)) << back.at(1, 1);
}

// Under the software renderer the painter blends copies and fills into the window itself; what it
// draws so is what SDL draws, pixel for pixel: translucent and opaque images plain, tinted and faded,
// at fractions of pixels, cut by the window's edges and by a clip, stretched (drawn from their kept
// form), atlas regions, and translucent and opaque fills.
TEST_F(SdlTest, WhatThePainterBlendsItselfIsWhatSdlWouldDraw) {
    // 37x23, every alpha from clear to opaque, colours changing across it, a clear margin round it.
    std::string soft = file("soft.png");
    writePngBytes(soft, 37, 23, SDL_PIXELFORMAT_RGBA32, [](int x, int y, Uint8* p) {
        p[0] = Uint8(x * 7), p[1] = Uint8(255 - y * 11), p[2] = Uint8((x * y) % 256);
        bool margin = x < 3 || y < 2 || x >= 34 || y >= 21;
        p[3] = margin ? 0 : Uint8(std::min(255, (x + 37 * y) * 255 / (37 * 23 - 60)));
    });
    // 30x20 without alpha.
    std::string opaque = file("opaque.png");
    writePngBytes(opaque, 30, 20, SDL_PIXELFORMAT_RGB24,
                  [](int x, int y, Uint8* p) { p[0] = Uint8(40 + x * 6), p[1] = Uint8(200 - y * 8), p[2] = 90; });
    auto scene = host::Scene::create();
    scene->addChild(box({60, 90, 120, 255}, 500, 300, {300, 150}));
    scene->addChild(box({250, 240, 30, 90}, 300, 200, {500, 250}));
    struct Piece {
        const char* file;
        Vec2 at;
        host::Color3B tint;
        std::uint8_t opacity;
        float scale;
    };
    const Piece pieces[] = {
        {"soft", {100.4f, 500.7f}, {255, 255, 255}, 255, 1}, {"soft", {200, 500}, {200, 120, 40}, 255, 1},
        {"soft", {300, 500}, {255, 255, 255}, 128, 1},       {"soft", {400.6f, 500}, {0, 255, 90}, 60, 1},
        {"soft", {-5, 300}, {255, 255, 255}, 255, 1},        {"soft", {1130, 8}, {255, 255, 255}, 255, 1},
        {"soft", {600, 400}, {255, 255, 255}, 255, 1.7f},    {"opaque", {700, 300}, {255, 255, 255}, 255, 1},
        {"opaque", {760, 300}, {255, 255, 255}, 100, 1},     {"opaque", {820, 300}, {180, 255, 255}, 255, 1},
        {"soft", {560, 300}, {255, 255, 255}, 255, 1},
    };
    for (const Piece& p : pieces) {
        auto sp = host::Sprite::create(file(std::string(p.file) + ".png"));
        ASSERT_FALSE(sp->isArtMissing());
        sp->setPosition(p.at);
        sp->setColor(p.tint);
        sp->setOpacity(p.opacity);
        sp->setScale(p.scale);
        scene->addChild(sp);
    }
    // An atlas region, and a piece cut by a clip.
    auto softTex = host::TextureCache::getInstance().addImage(soft);
    ASSERT_TRUE(softTex);
    auto region =
        host::Sprite::createWithSpriteFrame(host::SpriteFrame::create(soft, softTex, host::Rect(5, 3, 21, 13)));
    region->setPosition(900, 450);
    scene->addChild(region);
    auto stencil = host::Node::create();
    stencil->setContentSize({25, 14});
    auto clip = host::ClippingNode::create(stencil);
    clip->setPosition(1000, 450);
    clip->addChild(host::Sprite::create(soft));
    scene->addChild(clip);
    host::Director::getInstance().runWithScene(scene);

    auto& painter = backend_->painter();
    // Three frames, so that the stretched piece is drawn from its kept form.
    Shot blended = shoot(3);
    ASSERT_TRUE(blended.ok());
    ASSERT_TRUE(painter.directFrame());
    EXPECT_GE(painter.directDrawings(), 12u) << "the fills and most pieces are blended by the painter";
    painter.setDirect(false);
    Shot bySdl = shoot(3);
    ASSERT_TRUE(bySdl.ok());
    EXPECT_FALSE(painter.directFrame());
    EXPECT_EQ(painter.directDrawings(), 0u);
    expectSamePicture(blended, "painter", bySdl, "SDL");
}

TEST_F(SdlTest, TreeIsDrawnWithItsTransformsOpacityVisibilityOrderAndClipping) {
    auto scene = host::Scene::create();
    const Px red{255, 0, 0, 255}, blue{0, 0, 255, 255}, yellow{255, 255, 0, 255}, green{0, 255, 0, 255};

    // Turned a quarter: the far end of the bar lies below its start, not to its right.
    auto bar = box({255, 0, 0, 255}, 200, 20, {100, 500});
    bar->setRotation(90);
    scene->addChild(bar);

    // Half-opaque parent: its white child shows half way between white and the background.
    auto faded = host::Node::create();
    faded->setOpacity(128);
    faded->addChild(box({255, 255, 255, 255}, 60, 60, {400, 500}));
    scene->addChild(faded);

    // Hidden parent: nothing of its child.
    auto hidden = host::Node::create();
    hidden->setVisible(false);
    hidden->addChild(box({0, 255, 0, 255}, 60, 60, {500, 500}));
    scene->addChild(hidden);

    // Added first but higher in z: drawn on top.
    scene->addChild(box({0, 0, 255, 255}, 80, 80, {600, 480}), 2);
    scene->addChild(box({255, 255, 0, 255}, 80, 80, {640, 440}), 1);

    // Clipped to the stencil's rectangle.
    auto stencil = host::Node::create();
    stencil->setContentSize({50, 50});
    auto clip = host::ClippingNode::create(stencil);
    clip->setPosition(800, 450);
    clip->addChild(box({0, 255, 0, 255}, 150, 150, {0, 0}));
    scene->addChild(clip);

    // Scaled: a 10x10 box four times as large.
    auto scaled = box({255, 255, 0, 255}, 10, 10, {1000, 500});
    scaled->setScale(4);
    scene->addChild(scaled);

    host::Director::getInstance().runWithScene(scene);
    Shot shot = shoot();
    Px bg = clearPx();

    struct Probe {
        const char* what;
        SDL_Point at;
        Px expect;
    };
    const Probe probes[] = {
        {"turned bar, far end", toWindow(*bar, {190, 10}), red},
        {"turned bar, where it would lie unturned", toWindow({100 + 190, 500 + 10}), bg},
        {"faded child", toWindow({430, 530}), {(255 + bg.r) / 2, (255 + bg.g) / 2, (255 + bg.b) / 2, 255}},
        {"hidden child", toWindow({530, 530}), bg},
        {"overlap of z 2 over z 1", toWindow({660, 500}), blue},
        {"z 1 outside the overlap", toWindow({710, 450}), yellow},
        {"clipped child inside the stencil", toWindow({825, 475}), green},
        {"clipped child outside the stencil", toWindow({900, 550}), bg},
        {"scaled box, far corner", toWindow({1000 + 38, 500 + 38}), yellow},
    };
    for (const auto& p : probes)
        EXPECT_TRUE(near(shot.at(p.at.x, p.at.y), p.expect, 14)) << p.what << ": " << shot.at(p.at.x, p.at.y);
}

TEST_F(SdlTest, ImageArtIsDrawnFlippedGrayAndNineSliced) {
    // 40x20: left half red, right half blue.
    std::string halves = file("halves.png");
    writePng(halves, 40, 20, [](int x, int) { return x < 20 ? Px{255, 0, 0, 255} : Px{0, 0, 255, 255}; });
    // 30x30: a 10-pixel green border around white.
    std::string framed = file("framed.png");
    writePng(framed, 30, 30, [](int x, int y) {
        bool border = x < 10 || y < 10 || x >= 20 || y >= 20;
        return border ? Px{0, 200, 0, 255} : Px{255, 255, 255, 255};
    });

    auto scene = host::Scene::create();
    auto plain = host::Sprite::create(halves);
    ASSERT_FALSE(plain->isArtMissing());
    plain->setScale(2);
    plain->setPosition(200, 500);
    auto flipped = host::Sprite::create(halves);
    flipped->setFlippedX(true);
    flipped->setScale(2);
    flipped->setPosition(400, 500);
    auto gray = host::Sprite::create(halves);
    gray->setGray(true);
    gray->setScale(2);
    gray->setPosition(600, 500);
    auto tinted = host::Sprite::create(halves);
    tinted->setColor({0, 255, 255});
    tinted->setScale(2);
    tinted->setPosition(800, 500);
    auto nine = host::Scale9Sprite::create(framed, host::Rect(10, 10, 10, 10));
    ASSERT_FALSE(nine->isArtMissing());
    nine->setPreferredSize({300, 90});
    nine->setPosition(400, 200);
    // An atlas frame stored turned a quarter clockwise: the upright halves come out left and right.
    std::string turnedFile = file("turned.png");
    writePng(turnedFile, 20, 40, [](int, int y) { return y < 20 ? Px{255, 0, 0, 255} : Px{0, 0, 255, 255}; });
    auto turnedTex = host::TextureCache::getInstance().addImage(turnedFile);
    ASSERT_TRUE(turnedTex);
    auto turned = host::Sprite::createWithSpriteFrame(
        host::SpriteFrame::create(turnedFile, turnedTex, host::Rect(0, 0, 40, 20), true));
    turned->setScale(2);
    turned->setPosition(1000, 500);
    // A sprite turned a quarter: its left half ends up on top.
    auto quarter = host::Sprite::create(halves);
    quarter->setRotation(90);
    quarter->setScale(2);
    quarter->setPosition(1050, 300);
    // A digit atlas: ten 10x16 cells, digit d in grey level 20 * (d + 1).
    std::string digitsFile = file("digits.png");
    writePng(digitsFile, 100, 16, [](int x, int) {
        int v = 20 * (x / 10 + 1);
        return Px{v, v, v, 255};
    });
    auto digits = host::LabelAtlas::create("72", digitsFile, 10, 16, '0');
    digits->setScale(2);
    digits->setPosition(800, 200);
    // Without its map the digits are still drawn, as text.
    auto noMap = host::LabelAtlas::create("1234", "Image/Missing/digits.png", 20, 30, '0');
    noMap->setPosition(950, 200);
    // A clipping panel cuts off a child that reaches past it.
    auto panel = host::ui::Layout::create();
    panel->setSize({60, 60});
    panel->setPosition({900, 300});
    panel->setClippingEnabled(true);
    auto wide = box({255, 0, 0, 255}, 200, 60, {0, 0});
    panel->addChild(wide);
    for (auto& n : std::initializer_list<host::NodePtr>{plain, flipped, gray, tinted, nine, turned, quarter, digits,
                                                        noMap, panel})
        scene->addChild(n);
    host::Director::getInstance().runWithScene(scene);
    Shot shot = shoot();

    const Px red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 200, 0, 255}, white{255, 255, 255, 255};
    const int redLuma = 255 * 299 / 1000;
    struct Probe {
        const char* what;
        SDL_Point at;
        Px expect;
    };
    const Probe probes[] = {
        {"plain, left", toWindow(*plain, {5, 10}), red},
        {"plain, right", toWindow(*plain, {35, 10}), blue},
        {"flipped, left", toWindow(*flipped, {5, 10}), blue},
        {"flipped, right", toWindow(*flipped, {35, 10}), red},
        {"gray, left", toWindow(*gray, {5, 10}), {redLuma, redLuma, redLuma, 255}},
        {"tinted, left (red through cyan)", toWindow(*tinted, {5, 10}), {0, 0, 0, 255}},
        {"tinted, right", toWindow(*tinted, {35, 10}), blue},
        {"9-slice, left border keeps 10 points", toWindow(*nine, {5, 45}), green},
        {"9-slice, just inside the border", toWindow(*nine, {15, 45}), white},
        {"9-slice, top border", toWindow(*nine, {150, 85}), green},
        {"9-slice, stretched middle", toWindow(*nine, {150, 45}), white},
        {"9-slice, right border", toWindow(*nine, {295, 45}), green},
        {"turned frame, left", toWindow(*turned, {5, 10}), red},
        {"turned frame, right", toWindow(*turned, {35, 10}), blue},
        {"quarter-turned sprite, its left half", toWindow(*quarter, {5, 10}), red},
        {"quarter-turned sprite, its right half", toWindow(*quarter, {35, 10}), blue},
        {"digit atlas, the 7", toWindow(*digits, {5, 8}), {160, 160, 160, 255}},
        {"digit atlas, the 2", toWindow(*digits, {15, 8}), {60, 60, 60, 255}},
        {"clipping panel, inside", toWindow(*wide, {30, 30}), red},
        {"clipping panel, the child past its edge", toWindow(*wide, {120, 30}), clearPx()},
    };
    for (const auto& p : probes)
        EXPECT_TRUE(near(shot.at(p.at.x, p.at.y), p.expect, 14)) << p.what << ": " << shot.at(p.at.x, p.at.y);
    SDL_Rect nr = windowRect(*noMap);
    EXPECT_GT(shot.countDiffering(nr, clearPx(), 60), 20) << "digits without their map";
}

}  // namespace
}  // namespace sdltest

namespace sdltest {
namespace {

TEST_F(SdlTest, RenderTextureDrawsIntoItsTextureShowsItAndSavesIt) {
    auto rt = host::RenderTexture::create(100, 50);
    ASSERT_TRUE(rt);
    auto red = host::LayerColor::create({255, 0, 0, 255}, 50, 50);
    rt->beginWithClear(0, 0, 1, 1);
    rt->visit(red);
    rt->end();
    auto scene = host::Scene::create();
    auto shown = rt->getSprite();
    shown->setPosition(300, 300);
    scene->addChild(shown);
    host::Director::getInstance().runWithScene(scene);
    Shot shot = shoot();
    const Px redPx{255, 0, 0, 255}, bluePx{0, 0, 255, 255};
    SDL_Point l = toWindow(*shown, {25, 25}), r = toWindow(*shown, {75, 25});
    EXPECT_TRUE(near(shot.at(l.x, l.y), redPx)) << shot.at(l.x, l.y);
    EXPECT_TRUE(near(shot.at(r.x, r.y), bluePx)) << shot.at(r.x, r.y);

    ASSERT_TRUE(rt->saveToFile("rt.png"));
    Shot saved(IMG_Load(file("rt.png").c_str()));
    ASSERT_EQ(saved.width(), 100);
    ASSERT_EQ(saved.height(), 50);
    EXPECT_TRUE(near(saved.at(10, 40), redPx)) << saved.at(10, 40);
    EXPECT_TRUE(near(saved.at(75, 10), bluePx)) << saved.at(75, 10);
}

TEST_F(SdlTest, TexturesIdleOverTheBudgetAreLetGoAndComeBackWhenDrawnAgain) {
    writePng(file("red.png"), 40, 20, [](int, int) { return Px{255, 0, 0, 255}; });
    writePng(file("blue.png"), 40, 20, [](int, int) { return Px{0, 0, 255, 255}; });
    auto scene = host::Scene::create();
    auto red = host::Sprite::create(file("red.png"));
    red->setPosition(300, 300);
    auto blue = host::Sprite::create(file("blue.png"));
    blue->setPosition(600, 300);
    scene->addChild(red);
    scene->addChild(blue);
    host::Director::getInstance().runWithScene(scene);
    shoot();
    auto& store = backend_->textures();
    const std::size_t one = 40 * 20 * 4;
    ASSERT_EQ(store.bytes(), 2 * one);

    // Within the budget nothing goes, however long a texture stays unused.
    blue->removeFromParent();
    for (std::uint64_t i = 0; i <= host::sdl::kTextureIdleFrames + 1; ++i) store.endFrame();
    EXPECT_EQ(store.bytes(), 2 * one);

    // Over it, the idle one goes and the one drawn every frame stays.
    store.setBudget(one);
    for (std::uint64_t i = 0; i <= host::sdl::kTextureIdleFrames + 1; ++i) {
        store.get(file("red.png"));
        store.endFrame();
    }
    EXPECT_EQ(store.bytes(), one);
    EXPECT_FALSE(store.isMissing(file("blue.png")));

    // Drawn again, it is loaded again.
    scene->addChild(blue);
    Shot shot = shoot();
    SDL_Point r = toWindow(*red, {20, 10}), b = toWindow(*blue, {20, 10});
    EXPECT_TRUE(near(shot.at(r.x, r.y), {255, 0, 0, 255})) << shot.at(r.x, r.y);
    EXPECT_TRUE(near(shot.at(b.x, b.y), {0, 0, 255, 255})) << shot.at(b.x, b.y);
    EXPECT_EQ(store.bytes(), 2 * one);
}

// An image let go while the frame that draws it is still being blended (the painter's helpers read its
// texels until the frame ends) is drawn whole: its texels stay until the frame's blends are done. The
// helpers are caught at it, not supposed to be; under the thread sanitizer the release shows no race.
TEST_F(SdlTest, AnImageLetGoWhileItsFrameIsBlendedIsDrawnWhole) {
    // Large, so that memory asked for right after its release would take its texels' place.
    constexpr int kW = 1024, kH = 512;
    writePng(file("wide.png"), kW, kH, [](int, int) { return Px{200, 40, 90, 255}; });
    auto scene = host::Scene::create();
    auto sprite = host::Sprite::create(file("wide.png"));
    sprite->setPosition(56, 64);
    scene->addChild(sprite);
    auto& d = host::Director::getInstance();
    d.runWithScene(scene);
    shoot();
    auto& painter = backend_->painter();
    auto& store = backend_->textures();
    ASSERT_GT(store.bytes(), 0u);

    // Frames until one is caught with its helpers blending the image when it is let go.
    bool caught = false;
    for (int attempt = 0; attempt < 20 && !caught; ++attempt) {
        painter.beginFrame(d.getViewport(), d.getFrameScale(), d.getWinSize().height);
        painter.drawTree(scene.get());
        ASSERT_TRUE(painter.directFrame());
        ASSERT_GE(painter.directDrawings(), 1u);
        caught = painter.blending();
        if (!caught) {
            painter.endFrame();
            continue;
        }
        store.releaseUnusedSince(store.frame() + 1);  // every image goes, mid-frame
        EXPECT_EQ(store.bytes(), 0u);
        // Memory of the same size asked for at once, filled with another colour.
        std::vector<SDL_Surface*> others;
        for (int i = 0; i < 4; ++i) {
            SDL_Surface* o = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
            ASSERT_TRUE(o);
            SDL_FillRect(o, nullptr, SDL_MapRGB(o->format, 0, 255, 0));
            others.push_back(o);
        }
        painter.endFrame();
        EXPECT_EQ(store.releasedCount(), 0u) << "freed once the frame's blends are done";
        Shot shot(backend_->readPixels());
        for (SDL_Surface* o : others) SDL_FreeSurface(o);
        ASSERT_TRUE(shot.ok());
        SDL_Rect r = windowRect(*sprite);
        ASSERT_EQ(r.w * r.h, kW * kH);
        EXPECT_EQ(shot.countDiffering(r, {200, 40, 90, 255}, 2), 0) << shot.at(r.x + r.w / 2, r.y + r.h / 2);
    }
    EXPECT_TRUE(caught) << "no frame had its helpers blending when the image went";
}

// The software renderer keeps an image drawn again and again stretched, mirrored or turned in that
// form: the picture stays what it was the first time, and the kept forms go with their image.
TEST_F(SdlTest, ImagesDrawnStretchedMirroredOrTurnedLookTheSameOnceTheirFormsAreKept) {
    // 40x20: left half red, right half blue, a clear row in the middle.
    writePng(file("halves.png"), 40, 20, [](int x, int) { return x < 20 ? Px{255, 0, 0, 255} : Px{0, 0, 255, 255}; });
    auto scene = host::Scene::create();
    struct Form {
        float scaleX, scaleY, rotation;
        bool flipped, gray;
        host::Color3B tint;
        host::Vec2 at;
    };
    const Form forms[] = {
        {1.37f, 2.2f, 0, false, false, {255, 255, 255}, {150, 500}},  // stretched
        {2.1f, 1.6f, 0, true, false, {255, 255, 255}, {350, 500}},    // stretched and mirrored
        {-1.8f, 1.8f, 0, false, false, {255, 255, 255}, {550, 500}},  // mirrored by its scale
        {1.5f, 1.5f, 0, false, true, {255, 255, 255}, {750, 500}},    // stretched gray
        {1.5f, 2.5f, 0, false, false, {255, 128, 0}, {950, 500}},     // stretched tinted
        {2, 2, 5, false, false, {255, 255, 255}, {250, 250}},         // turned a little
        {-2, 2, 175, false, false, {255, 255, 255}, {550, 250}},      // mirrored and turned
    };
    std::vector<host::SpritePtr> sprites;
    for (const Form& f : forms) {
        auto sp = host::Sprite::create(file("halves.png"));
        sprites.push_back(sp);
        sp->setScaleX(f.scaleX);
        sp->setScaleY(f.scaleY);
        sp->setRotation(f.rotation);
        sp->setFlippedX(f.flipped);
        sp->setGray(f.gray);
        sp->setColor(f.tint);
        sp->setPosition(f.at);
        scene->addChild(sp);
    }
    host::Director::getInstance().runWithScene(scene);
    auto& store = backend_->textures();
    Shot first = shoot();
    // Turns are blended straight into the window: only the stretched and mirrored forms are kept.
    const auto unturned =
        std::count_if(std::begin(forms), std::end(forms), [](const Form& f) { return f.rotation == 0; });
    EXPECT_EQ(store.derivedCount(), static_cast<std::size_t>(unturned)) << "each form noted, none made yet";
    // Before any is kept, each is blended by the painter all the same, the backdrop with them.
    EXPECT_EQ(backend_->painter().directDrawings(), std::size(forms) + 1);
    Shot kept = shoot(3);
    ASSERT_TRUE(first.ok() && kept.ok());
    // Stretched and mirrored ones (the upper row) come out pixel for pixel; the turned ones may
    // land a pixel apart along their edges.
    int differing[2] = {0, 0}, drawn[2] = {0, 0};
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x) {
            int row = y < toWindow(host::Vec2{0, 375}).y ? 0 : 1;
            Px a = first.at(x, y), b = kept.at(x, y);
            if (!near(a, clearPx(), 0)) ++drawn[row];
            if (!near(a, b, 8)) ++differing[row];
        }
    ASSERT_GT(drawn[0], 8000);
    ASSERT_GT(drawn[1], 4000);
    EXPECT_EQ(differing[0], 0) << "of " << drawn[0] << " drawn pixels";
    EXPECT_LT(differing[1], drawn[1] / 10) << "of " << drawn[1] << " drawn pixels";
    // Each half where it was, in its colour.
    for (const auto& sp : sprites)
        for (host::Vec2 half : {host::Vec2{8, 10}, host::Vec2{32, 10}}) {
            SDL_Point c = toWindow(*sp, half);
            EXPECT_TRUE(near(first.at(c.x, c.y), kept.at(c.x, c.y), 14))
                << sp->getPosition().x << "," << sp->getPosition().y << ": " << first.at(c.x, c.y) << " then "
                << kept.at(c.x, c.y);
        }

    // Drawn through SDL alone, the turned ones are kept as forms too.
    backend_->painter().setDirect(false);
    shoot(3);
    EXPECT_EQ(store.derivedCount(), std::size(forms));

    // The image let go takes its kept forms with it.
    scene->removeAllChildren();
    shoot();
    store.releaseUnusedSince(store.frame());
    EXPECT_EQ(store.bytes(), 0u);
    EXPECT_EQ(store.derivedCount(), 0u);
}

// A skeleton is its texture standing on its feet; its attack carries it forward and back, its death
// lays it down. Without a texture it stays a named placeholder.
TEST_F(SdlTest, ASkeletonIsItsTextureMovedByWhatItPlays) {
    writePng(file("role9.png"), 40, 100, [](int, int) { return Px{0, 200, 0, 255}; });
    std::ofstream(file("role9.json")) << R"({"size": [40, 100], "animations": {
        "daiji": {"duration": 1.0}, "gongji": {"duration": 0.5}, "siwang": {"duration": 0.5}}})";
    auto scene = host::Scene::create();
    auto sk = host::SkeletonAnimation::createWithFile(file("role9.json"), file("role9.atlas"));
    sk->setPosition(300, 200);
    scene->addChild(sk);
    host::Director::getInstance().runWithScene(scene);
    // Green, whatever shade a pose tints it.
    auto greenAt = [&](const Shot& shot, Vec2 design) {
        Px p = shot.at(static_cast<int>(design.x), 640 - static_cast<int>(design.y));
        return p.g > 120 && p.r < 60 && p.b < 60;
    };

    Shot still = shoot();
    EXPECT_TRUE(greenAt(still, {300, 250})) << "standing: the body above the feet";
    EXPECT_FALSE(greenAt(still, {340, 250}));

    sk->setAnimation(0, "gongji", false);
    int frames = 0;
    while (sk->getCurrent(0)->time < 0.25f && frames++ < 60) host::Director::getInstance().mainLoop(1.0f / 60);
    Shot lunge = shoot();
    EXPECT_TRUE(greenAt(lunge, {340, 230})) << "half way through the attack it stands well forward";

    sk->setAnimation(0, "siwang", false);
    for (int i = 0; i < 60; ++i) host::Director::getInstance().mainLoop(1.0f / 60);
    Shot fallen = shoot();
    EXPECT_TRUE(greenAt(fallen, {250, 205})) << "dead: lying on its back behind its feet";
    EXPECT_FALSE(greenAt(fallen, {300, 260})) << "nothing stands upright any more";
    EXPECT_FLOAT_EQ(sk->getRotation(), 0) << "the node itself is untouched";

    // A figure with a caption (red left half, blue right half) shows it the same way round whichever
    // way the figure faces.
    writePng(file("role8.png"), 40, 100, [](int, int) { return Px{0, 200, 0, 255}; });
    writePng(file("role8_caption.png"), 30, 10, [](int x, int) {
        return x < 15 ? Px{255, 0, 0, 255} : Px{0, 0, 255, 255};
    });
    std::ofstream(file("role8.json"))
        << R"({"size": [40, 100], "animations": {"daiji": {"duration": 1.0}, "siwang": {"duration": 0.5}}})";
    std::vector<host::SkeletonAnimationPtr> captioned;
    for (float facing : {1.0f, -1.0f}) {
        auto figure = host::SkeletonAnimation::createWithFile(file("role8.json"), file("role8.atlas"));
        figure->setScaleX(facing);
        figure->setPosition(facing > 0 ? 500 : 600, 400);
        scene->addChild(figure);
        captioned.push_back(figure);
    }
    Shot named = shoot();
    for (const auto& figure : captioned) {
        SDL_Point centre = toWindow(*figure, {20, 50});
        Px left = named.at(centre.x - 10, centre.y), right = named.at(centre.x + 10, centre.y);
        EXPECT_TRUE(left.r > 200 && left.b < 60) << figure->getScaleX() << ": " << left;
        EXPECT_TRUE(right.b > 200 && right.r < 60) << figure->getScaleX() << ": " << right;
    }
    // Fallen, the figure lies down while its caption stays upright and readable over its middle.
    for (const auto& figure : captioned) figure->setAnimation(0, "siwang", false);
    for (int i = 0; i < 60; ++i) host::Director::getInstance().mainLoop(1.0f / 60);
    Shot down = shoot();
    for (const auto& figure : captioned) {
        host::Vec2 middle = host::poseOf(*figure).transform(figure->getAnchorPointInPoints()).apply({20, 50});
        SDL_Point centre = toWindow(*figure, middle);
        Px left = down.at(centre.x - 10, centre.y), right = down.at(centre.x + 10, centre.y);
        EXPECT_TRUE(left.r > 150 && left.b < 60) << "fallen " << figure->getScaleX() << ": " << left;
        EXPECT_TRUE(right.b > 150 && right.r < 60) << "fallen " << figure->getScaleX() << ": " << right;
    }

    auto bare = host::SkeletonAnimation::createWithFile(file("role9.json"), file("none.atlas"));
    bare->setPosition(700, 200);
    scene->addChild(bare);
    Shot placeholder = shoot();
    SDL_Rect r = windowRect(*bare);
    EXPECT_GT(placeholder.countDiffering(r, clearPx()), r.w * r.h / 2) << "a texture missing: the placeholder";
    EXPECT_FALSE(greenAt(placeholder, {700, 250}));
}

// At a scene switch the images only the old scene drew are let go once the new one has drawn; the
// ones both draw stay.
TEST_F(SdlTest, ASceneSwitchLetsGoOfTheImagesOnlyTheOldSceneDrew) {
    writePng(file("shared.png"), 40, 20, [](int, int) { return Px{255, 0, 0, 255}; });
    writePng(file("old.png"), 40, 20, [](int, int) { return Px{0, 0, 255, 255}; });
    auto& d = host::Director::getInstance();
    auto first = host::Scene::create();
    for (const char* name : {"shared.png", "old.png"}) {
        auto sp = host::Sprite::create(file(name));
        sp->setPosition(300, 300);
        first->addChild(sp);
    }
    d.runWithScene(first);
    shoot(2);
    auto& store = backend_->textures();
    const std::size_t one = 40 * 20 * 4;
    ASSERT_EQ(store.bytes(), 2 * one);

    auto second = host::Scene::create();
    auto sp = host::Sprite::create(file("shared.png"));
    sp->setPosition(300, 300);
    second->addChild(sp);
    d.replaceScene(second);
    shoot(6);
    EXPECT_EQ(store.bytes(), one) << "the old scene's own image went";
    EXPECT_EQ(store.size(), 1u);
    Shot shot = shoot();
    SDL_Point at = toWindow(*sp, {20, 10});
    EXPECT_TRUE(near(shot.at(at.x, at.y), {255, 0, 0, 255})) << shot.at(at.x, at.y);
}

// Whatever a node's transform, the window survives it: an image turned and scaled until its corners lie
// tens of thousands of pixels away still fills what it covers, the right way round, and transforms that
// are not numbers at all draw nothing of their node while the rest of the tree is still drawn.
TEST_F(SdlTest, TransformsFarBeyondTheWindowOrNotFiniteNeverBreakTheDrawing) {
    // Left half red, right half blue: turned a quarter clockwise, red lies above the centre.
    writePng(file("halves400.png"), 400, 400, [](int x, int) {
        return x < 200 ? Px{255, 0, 0, 255} : Px{0, 0, 255, 255};
    });
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const Px red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255};
    enum class Kind { Sprite, Box, Placeholder };
    // What the image shows of itself at the window's centre: nothing asked, its left half above the
    // centre (turned a quarter), or its left half left of the centre (upright).
    enum class Cover { Unasked, Turned, Upright };
    struct Case {
        const char* what;
        Kind kind;
        float scale, rotation;
        Vec2 at;
        Cover cover;
    };
    const Case cases[] = {
        {"large image turned a quarter", Kind::Sprite, 60, 90, {568, 320}, Cover::Turned},
        // A full-screen picture scaled up a little: its edges, just past the window, are whole texels.
        {"image a little larger than the window", Kind::Sprite, 3, 0, {568, 320}, Cover::Upright},
        {"image scaled without turning", Kind::Sprite, 1e6f, 0, {568, 320}, Cover::Unasked},
        {"image turned and scaled a million times", Kind::Sprite, 1e6f, 33, {568, 320}, Cover::Unasked},
        {"image far away", Kind::Sprite, 1, 33, {3e9f, -3e9f}, Cover::Unasked},
        {"coloured box turned and scaled", Kind::Box, 1e5f, 47, {568, 320}, Cover::Unasked},
        {"placeholder turned and scaled", Kind::Placeholder, 1e5f, 47, {568, 320}, Cover::Unasked},
        {"infinite scale", Kind::Sprite, inf, 20, {568, 320}, Cover::Unasked},
        {"scale not a number", Kind::Sprite, nan, 0, {568, 320}, Cover::Unasked},
        {"rotation not a number", Kind::Box, 2, nan, {568, 320}, Cover::Unasked},
        {"infinite position", Kind::Placeholder, 1, 0, {inf, 320}, Cover::Unasked},
        // Last, so that the kept screenshot shows it.
        {"large image turned far off screen", Kind::Sprite, 60, 89, {568, 320}, Cover::Turned},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto scene = host::Scene::create();
        std::shared_ptr<host::Node> n;
        if (c.kind == Kind::Sprite) n = host::Sprite::create(file("halves400.png"));
        if (c.kind == Kind::Box) n = host::LayerColor::create({255, 255, 0, 255}, 300, 300);
        if (c.kind == Kind::Placeholder) n = host::Sprite::create("Image/Missing/far_ring.png");
        if (c.kind == Kind::Placeholder) n->setContentSize({300, 300});
        n->setAnchorPoint({0.5f, 0.5f});
        n->setPosition(c.at);
        n->setScale(c.scale);
        n->setRotation(c.rotation);
        auto child = box({255, 255, 0, 255}, 10, 10, {0, 0});
        n->addChild(child);
        scene->addChild(n);
        // Drawn after the extreme node: still there.
        scene->addChild(box({0, 255, 0, 255}, 40, 40, {40, 40}), 5);
        host::Director::getInstance().runWithScene(scene);
        Shot shot = shoot();
        ASSERT_TRUE(shot.ok());
        SDL_Point canary = toWindow({60, 60});
        EXPECT_TRUE(near(shot.at(canary.x, canary.y), green)) << shot.at(canary.x, canary.y);
        if (c.cover != Cover::Unasked) {
            bool turned = c.cover == Cover::Turned;
            SDL_Point first = toWindow(turned ? Vec2{568, 420} : Vec2{400, 320});
            SDL_Point second = toWindow(turned ? Vec2{568, 220} : Vec2{736, 320});
            EXPECT_TRUE(near(shot.at(first.x, first.y), red)) << shot.at(first.x, first.y);
            EXPECT_TRUE(near(shot.at(second.x, second.y), blue)) << shot.at(second.x, second.y);
        }
    }
}

}  // namespace
}  // namespace sdltest
#endif  // CLIENT_HAVE_SDL
