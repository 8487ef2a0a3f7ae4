/*
 * Builds full-screen battle animations from sprites and colour layers, each running its own
 * sequence on the effect layer passed in. In the banner and the two cut-ins, every sequence
 * reports its end to one shared Run, whose onCount decides from the number reached when to clear
 * the pieces by tag and call back. WaveChange instead waits for two events, the end of its
 * animation and removalAsked, and finishes on the later one. The completion callbacks hold the
 * layer weakly, so once it is gone the banner and the cut-ins call nobody back.
 */
#include "game/ui/Fight/fightCutIns.h"

#include <array>
#include <utility>
#include <vector>

#include "game/mgr/animationManager.h"
#include "game/ui/kit/Screen.h"
#include "host/Animation.h"
#include "host/LayerColor.h"
#include "host/Sprite.h"
#include "host/actions/Actions.h"

namespace fightCutIns {
namespace {

using host::FiniteTimeActionPtr;
using host::Vec2;

// Converts animation frames to seconds: F(6) is 6/24 = 0.25 s.
constexpr float F(float frames) { return frames * kFrame; }

// One run's completion counter.
struct Run {
    int count = 0;
    std::function<void(int count)> onCount;
};
using RunPtr = std::shared_ptr<Run>;

// Makes the counting step of one piece. Each call builds a separate action, but all those of a run
// raise the same Run, so the number given to onCount is how many pieces have ended so far.
FiniteTimeActionPtr counts(const RunPtr& run) {
    return host::CallFunc::create([run] {
        // Copies: the count may remove the pieces whose sequences hold the run.
        RunPtr keep = run;
        auto onCount = keep->onCount;
        int count = ++keep->count;
        keep.reset();
        if (onCount) onCount(count);
    });
}
FiniteTimeActionPtr wait(float frames) { return host::DelayTime::create(F(frames)); }
// A fade of no length sets the opacity at that point of a sequence, which lets a piece wait unseen
// and then appear at once.
FiniteTimeActionPtr opacity(std::uint8_t o) { return host::FadeTo::create(0, o); }
FiniteTimeActionPtr shown() { return opacity(255); }
FiniteTimeActionPtr fade(float frames, std::uint8_t o) { return host::FadeTo::create(F(frames), o); }

// The centre is read once, when a run starts, and the offsets of that run count from it, so the
// pieces keep their arrangement whatever the size of the visible area.
struct Stage {
    Vec2 centre;
    Vec2 at(Vec2 offset) const { return centre + offset; }
    FiniteTimeActionPtr moveTo(float frames, Vec2 offset) const { return host::MoveTo::create(F(frames), at(offset)); }
    FiniteTimeActionPtr place(Vec2 offset) const { return host::Place::create(at(offset)); }
    // Moves and scales together.
    FiniteTimeActionPtr grow(float frames, Vec2 offset, float scale) const {
        return host::Spawn::create(moveTo(frames, offset), host::ScaleTo::create(F(frames), scale));
    }
};

Stage stage() { return {kit::visibleArea().centre()}; }

host::NodePtr sprite(const char* frame) {
    auto s = host::Sprite::createWithSpriteFrameName(frame);
    s->setAnchorPoint({0.5f, 0.5f});
    return s;
}

host::NodePtr fullScreen(host::Color3B colour, std::uint8_t o) {
    auto area = kit::visibleArea();
    auto layer = host::LayerColor::create({colour.r, colour.g, colour.b, o}, area.size.width, area.size.height);
    layer->setPosition(area.origin);
    return layer;
}

// Adds a piece at its z-order and tag, placed and faded as it starts, and runs its sequence.
void add(const host::NodePtr& layer, int z, const host::NodePtr& piece, Vec2 at, std::uint8_t o,
         std::vector<FiniteTimeActionPtr> sequence, float scale = 1) {
    // These are set before the sequence runs because many sequences open with a wait, during which
    // these values are what is on view. They also replace the position and alpha fullScreen gave
    // its layer, so callers pass both again.
    piece->setPosition(at);
    piece->setOpacity(o);
    piece->setScale(scale);
    // Using z as the tag too is what lets removeRange and moveStreaks find the piece later.
    layer->addChild(piece, z, z);
    piece->runAction(host::Sequence::create(std::move(sequence)));
}
void addAt(const host::NodePtr& layer, const Stage& s, int z, const char* frame, Vec2 offset, std::uint8_t o,
           std::vector<FiniteTimeActionPtr> sequence, float scale = 1) {
    add(layer, z, sprite(frame), s.at(offset), o, std::move(sequence), scale);
}

// Repeats for each tag until no child carries it, so pieces of an overlapping run on the same
// layer go as well. A tag with no child is passed over.
void removeRange(const host::NodePtr& layer, int first, int last) {
    for (int tag = first; tag <= last; ++tag)
        while (auto n = layer->getChildByTag(tag)) layer->removeChild(n.get());
}

// The three streaks of the banner, their starts and right limits (offsets from the centre).
struct Streak {
    int tag;
    float start, limit;
};
constexpr std::array<Streak, 3> kStreaks{{{24, -544, -164}, {25, -646, 133}, {26, -628, 231}}};

// Loops each streak to the right at 5000 units a second. At 60 ticks a second a step is about 83
// units, so the streak with tag 24 goes from -544 past its limit of -164 in five steps, and the
// sixth tick puts it back at its start. The limit is tested before moving, so the overshoot shows
// for one tick. Only x changes; the height stays as placed.
void moveStreaks(host::Node* layer, float dt) {
    float cx = stage().centre.x;
    for (const auto& s : kStreaks) {
        auto n = layer->getChildByTag(s.tag);
        if (!n) continue;
        n->setOpacity(255);
        if (n->getPositionX() >= cx + s.limit)
            n->setPositionX(cx + s.start);
        else
            n->setPositionX(n->getPositionX() + 5000 * dt);
    }
}

}  // namespace

// A null layer returns at once, without calling onFinish.
void playStartBanner(const host::NodePtr& layer, std::function<void()> onFinish) {
    if (!layer) return;
    const Stage s = stage();
    auto run = std::make_shared<Run>();
    // Weak, because the layer's pieces run sequences that hold the run, and a strong pointer in
    // the run's callback would close that circle and keep all of them alive.
    std::weak_ptr<host::Node> weak = layer;
    run->onCount = [weak, finish = std::move(onFinish)](int count) {
        auto l = weak.lock();
        // Leaving out the streak animation's piece, the sequences below end at frames 4, 6, 8, 9,
        // 25, 26, 31, 31, 37 and 37, then four at 40. The twelfth completion therefore falls at
        // frame 40, about 1.67 s, whether that animation is short or long. Changing a wait or
        // adding a piece shifts this, so recount when editing.
        if (!l || count != kBannerFinishCount) return;
        l->unschedule(kBannerStreakKey);
        for (const auto& st : kStreaks)
            if (auto n = l->getChildByTag(st.tag)) n->setVisible(false);
        // Removing the pieces stops their sequences, the one calling this included: finish last.
        auto done = finish;
        removeRange(l, kBannerFirst, kBannerLast);
        if (done) done();
    };
    auto c = [&] { return counts(run); };

    add(layer, 21, fullScreen({0, 0, 0}, 71), kit::visibleArea().origin, 71, {fade(9, 206), wait(25), fade(6, 0), c()});
    addAt(layer, s, 22, "zdks_lsdt.png", {-1248, 110}, 255,
          {s.moveTo(6, {82, 110}), wait(28), host::Spawn::create(fade(6, 0), s.moveTo(6, {186, 110})), c()}, 2);
    addAt(layer, s, 23, "zdks_hsdt.png", {1246, -75}, 255,
          {s.moveTo(6, {-88, -75}), wait(28), host::Spawn::create(fade(6, 0), s.moveTo(6, {-183, -75})), c()}, 2);
    // The streaks' own sequences only wait and count, which leaves their position and opacity to
    // moveStreaks once it is running.
    addAt(layer, s, 24, "zdks_lsdt_lt.png", {-544, 153}, 54, {wait(6), c()});
    addAt(layer, s, 25, "zdks_lsdt_lt.png", {-646, 124}, 0, {wait(8), c()});
    // The third streak's count starts the mover, shared by every banner on this layer.
    auto startMover = host::CallFunc::create([weak] {
        auto l = weak.lock();
        if (!l || l->isScheduled(kBannerStreakKey)) return;
        host::Node* self = l.get();
        l->schedule([self](float dt) { moveStreaks(self, dt); }, 0, kBannerStreakKey);
    });
    addAt(layer, s, 26, "zdks_lsdt_lt.png", {-628, 77}, 0, {wait(4), c(), startMover});
    addAt(layer, s, 27, "zdks_tuowei.png", {1132, 9}, 0, {wait(2), shown(), s.moveTo(7, {-862, 9}), opacity(0), c()});
    addAt(layer, s, 28, "zdks_kaishizhandou.png", {813, -3}, 0,
          {wait(2), shown(), s.moveTo(4, {41, -3}), wait(10), s.moveTo(4, {75, -3}), s.moveTo(3, {-302, -3}),
           fade(3, 0), c()});
    // Brings a letter in, knocks it to jump for one frame, puts it back, holds it and sends it out
    // while fading: 8 + 5 + 1 + 1 + 18 + 4 = 37 frames. The place steps take no time, so the waits
    // between them make the jolt visible.
    auto letter = [&](int z, const char* frame, Vec2 from, Vec2 to, Vec2 jump, Vec2 out) {
        addAt(layer, s, z, frame, from, 0,
              {wait(8), shown(), s.moveTo(5, to), wait(1), s.place(jump), wait(1), s.place(to), wait(18),
               host::Spawn::create(s.moveTo(4, out), fade(4, 20)), c()});
    };
    letter(29, "zdks_v.png", {-690, 67}, {-38, 67}, {-94, 67}, {-384, 67});
    letter(30, "zdks_s.png", {671, -43}, {86, -43}, {122, -43}, {395, -43});
    // Starts at four times its size and drops to normal in two frames, then swells to 1.37 while
    // darkening and settles back. The tints end at 255 to restore the image's own colours before
    // the closing fade.
    addAt(layer, s, 31, "zdks_fight.png", {22, 0}, 0,
          {wait(16), opacity(66), host::Spawn::create(fade(2, 255), host::ScaleTo::create(F(2), 1)),
           host::TintTo::create(0, 191, 191, 191),
           host::Spawn::create(host::TintTo::create(F(2), 100, 100, 100), host::ScaleTo::create(F(2), 1.37f)),
           host::ScaleTo::create(F(2), 1), host::TintTo::create(F(2), 191, 191, 191),
           host::TintTo::create(0, 255, 255, 255), wait(13), fade(3, 112), opacity(0), c()},
          4);
    // The streak animation: it plays once while moving; its piece counts when both are done.
    host::NodePtr flash = animgr::getAnimationById(kBannerStreakAnimation, false);
    FiniteTimeActionPtr move = s.moveTo(7, {-768, 12});
    // getCurAni takes no id, so it is asked right after getAnimationById, before another lookup
    // can come between.
    if (auto ani = flash ? animgr::getCurAni() : nullptr) move = host::Spawn::create(move, host::Animate::create(ani));
    // An empty node keeps the piece, and with it the total of fifteen completions.
    if (!flash) flash = host::Node::create();
    flash->setAnchorPoint({0.5f, 0.5f});
    add(layer, 32, flash, s.at({900, 12}), 0, {wait(2), shown(), move, c()}, 1.74f);
    // Built directly rather than through sprite(), which returns a plain node pointer, because the
    // flip needs the Sprite type.
    auto mirrored = host::Sprite::createWithSpriteFrameName("zdks_dianguang.png");
    mirrored->setAnchorPoint({0.5f, 0.5f});
    mirrored->setFlippedX(true);
    add(layer, 33, mirrored, s.at({-988, -44}), 0, {wait(23), shown(), s.moveTo(8, {996, -44}), opacity(0), c()});
    addAt(layer, s, 34, "zdks_dianguang.png", {1036, 62}, 0,
          {wait(23), shown(), s.moveTo(8, {-947, 62}), opacity(0), c()});
    add(layer, 35, fullScreen({255, 255, 255}, 0), kit::visibleArea().origin, 0,
        {wait(24), opacity(255), fade(1, 0), c()});
}

// Starts a wave change, dropping the state and pieces of an earlier one. The cover fades out in
// 0.8 s, given in seconds rather than frames, but stays on the layer unseen until finish removes
// it.
void WaveChange::play(const host::NodePtr& layer, const std::function<void()>& onNextSession,
                      std::function<void()> onEnter) {
    animationDone_ = removalAsked_ = false;
    layer_ = layer;
    onEnter_ = std::move(onEnter);
    if (layer) {
        removeRange(layer, kWaveCover, kWaveAnimation);
        add(layer, kWaveCover, fullScreen({0, 0, 0}, 255), kit::visibleArea().origin, 255,
            {host::FadeTo::create(0.8f, 0)});
        auto sprite = animgr::getAnimationById(kWaveAnimationId, false);
        auto ani = sprite ? animgr::getCurAni() : nullptr;
        if (sprite && ani) {
            sprite->setAnchorPoint({0.5f, 0.5f});
            auto ended = host::CallFunc::create([this] {
                if (auto l = layer_.lock()) l->removeChildByTag(kWaveAnimation);
                animationDone_ = true;
                // The removal was asked for while the animation was still playing, so its end
                // completes the change.
                if (removalAsked_) finish();
            });
            add(layer, kWaveAnimation, sprite, kit::visibleArea().centre(), 255, {host::Animate::create(ani), ended},
                2.2f);
        } else {
            animationDone_ = true;  // nothing to wait for
        }
    } else {
        animationDone_ = true;
    }
    // Called last because it may itself lead to removalAsked, which needs the flags and onEnter_
    // already set. With no animation to wait for, such a call finishes the change on the spot.
    if (onNextSession) onNextSession();
}

// Finishes now if the animation is over, and otherwise leaves the flag for the animation's end to
// find. With no change under way animationDone_ is false, so a call only raises the flag, which
// the next play clears.
void WaveChange::removalAsked() {
    if (removalAsked_ && !onEnter_) return;
    removalAsked_ = true;
    if (animationDone_) finish();
}

void WaveChange::finish() {
    animationDone_ = removalAsked_ = false;
    if (auto l = layer_.lock()) l->removeChildByTag(kWaveCover);
    // Moved out and cleared before the call, so that it runs once and a play started from inside
    // it can store a new onEnter_ without losing it.
    auto enter = std::move(onEnter_);
    onEnter_ = nullptr;
    if (enter) enter();
}

void playGrell(const host::NodePtr& layer, std::function<void()> onFirstFinish, std::function<void()> onEachFinish) {
    if (!layer) return;
    const Stage s = stage();
    auto run = std::make_shared<Run>();
    std::weak_ptr<host::Node> weak = layer;
    auto finished = std::make_shared<bool>(false);
    run->onCount = [weak, finished, first = std::move(onFirstFinish), each = std::move(onEachFinish)](int count) {
        auto l = weak.lock();
        // The sequences below end at frames 7, 21 and 22, then six at 27. The seventh, eighth and
        // ninth completions thus come together, and each sets off its own delayed finish, so
        // onEachFinish can run three times and must bear repetition.
        if (!l || count < 7) return;
        // The delay runs on the layer, not on a piece, so removing the pieces does not cancel
        // finishes still pending. The layer is looked up again afterwards because it may have gone
        // in the meantime.
        l->runAction(host::Sequence::create(host::DelayTime::create(0.05f),
                                            host::CallFunc::create([weak, finished, first, each] {
                                                auto l = weak.lock();
                                                if (!l) return;
                                                bool isFirst = !*finished;
                                                *finished = true;
                                                if (isFirst && first) first();
                                                if (each) each();
                                                removeRange(l, kCutInFirst, kCutInLast);
                                            })));
    };
    auto c = [&] { return counts(run); };
    // A quick growth of 3 frames followed by a slow drift of 15; with the wait of 9 used below,
    // such a piece ends at frame 27.
    auto burst = [&](float frames, Vec2 a, float sa, Vec2 b, float sb) -> std::vector<FiniteTimeActionPtr> {
        return {wait(frames), shown(), s.grow(3, a, sa), s.grow(15, b, sb), c()};
    };
    add(layer, 1, fullScreen({0, 0, 0}, 71), kit::visibleArea().origin, 71, {fade(8, 230), wait(15), fade(4, 0), c()});
    addAt(layer, s, 2, "dhdt_d_01.png", {-827, -17}, 0, {wait(3), shown(), s.moveTo(7, {0, -17}), wait(17), c()});
    addAt(layer, s, 3, "dhdt_c_01.png", {-112, -7}, 0, burst(9, {-132, 8}, 1.22f, {-156, 34}, 1.36f));
    addAt(layer, s, 4, "dhdt_c_02.png", {121, -47}, 0, burst(9, {159, -48}, 1.26f, {182, -38}, 1.32f));
    addAt(layer, s, 5, "dhdt_bx_01.png", {-133, -54}, 10, burst(9, {-197, -105}, 1.1f, {-255, -124}, 1.29f));
    addAt(layer, s, 6, "dhdt_bx_02.png", {21, -133}, 0, burst(9, {32, -153}, 0.98f, {33, -178}, 1.08f), 0.61f);
    addAt(layer, s, 7, "dhdt_bx_01.png", {226, 183}, 0,
          {wait(13), host::Spawn::create(s.moveTo(3, {267, 207}), fade(3, 255), host::ScaleTo::create(F(3), 1.46f)),
           s.grow(5, {268, 207}, 1.53f), opacity(0), c()});
    addAt(layer, s, 8, "dhdt_bx_02.png", {-218, 262}, 0,
          {wait(15), opacity(61),
           host::Spawn::create(s.moveTo(3, {218, 261}), fade(3, 255), host::ScaleTo::create(F(3), 2.3f)),
           s.grow(4, {230, 272}, 2.64f), opacity(0), c()});
    add(layer, 9, fullScreen({255, 255, 255}, 0), kit::visibleArea().origin, 0,
        {wait(6), opacity(255), fade(1, 0), c()});
}

void playKaltor(const host::NodePtr& layer, std::function<void()> onFinish) {
    if (!layer) return;
    const Stage s = stage();
    auto run = std::make_shared<Run>();
    std::weak_ptr<host::Node> weak = layer;
    run->onCount = [weak, finish = std::move(onFinish)](int count) {
        auto l = weak.lock();
        // The white flash ends at frame 7 and the other five pieces at 27, so the fifth completion
        // falls at frame 27. Testing for exactly five keeps a sixth from finishing the run again.
        if (!l || count != 5) return;
        auto done = finish;
        // Unlike in playGrell, the pieces go before the callback runs, so it finds their tags
        // free.
        removeRange(l, kCutInFirst, kCutInLast);
        if (done) done();
    };
    auto c = [&] { return counts(run); };
    add(layer, 1, fullScreen({0, 0, 0}, 71), kit::visibleArea().origin, 71, {fade(8, 206), wait(15), fade(4, 0), c()});
    addAt(layer, s, 2, "dhdtkaltor_d_01.png", {-827, -17}, 0, {wait(3), shown(), s.moveTo(7, {0, -17}), wait(17), c()});
    addAt(layer, s, 3, "dhdtkaltor_d_02.png", {0, -17}, 0,
          {wait(17), shown(), host::Spawn::create(fade(10, 30), host::ScaleTo::create(F(10), 2.68f)), c()});
    addAt(layer, s, 4, "dhdtkaltor_c_01.png", {-112, -7}, 0,
          {wait(9), shown(), s.grow(3, {-132, 8}, 1), s.grow(15, {-156, 34}, 1.12f), c()}, 0.82f);
    addAt(layer, s, 5, "dhdtkaltor_c_02.png", {121, -47}, 0,
          {wait(9), shown(), s.grow(3, {159, -48}, 1), s.grow(15, {182, -38}, 1.05f), c()}, 0.8f);
    add(layer, 6, fullScreen({255, 255, 255}, 0), kit::visibleArea().origin, 0,
        {wait(6), opacity(255), fade(1, 0), c()});
}

}  // namespace fightCutIns
