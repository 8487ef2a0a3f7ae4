/*
 * Plays the reveal as one timeline that initView sets up in full, with delays counted in frames
 * from the same start. Effects that must end before the layer may close run through steps_;
 * endless ones, and the stars and the base, run directly on their nodes and do not hold it up. The
 * screen whitens by frame 17, and at that moment showFigure puts the hero up. Nodes without a z
 * order are drawn in the order they are added, so the sequence in initView also decides what
 * covers what.
 */
#include "game/ui/PopEffect/AddNewFellowLayer.h"

#include "game/base/player.h"
#include "game/data/DBModules.h"
#include "game/define/GlobalDefine.h"
#include "game/define/UILayerDefine.h"
#include "game/state/stateDefine.h"
#include "game/ui/kit/Screen.h"
#include "host/LayerColor.h"
#include "host/ParticleSystem.h"
#include "host/SkeletonAnimation.h"
#include "host/Sprite.h"
#include "host/actions/Actions.h"

namespace {
using host::FadeTo;
using host::ScaleTo;
using host::Sequence;
using host::Spawn;
using popSteps::frames;

constexpr const char* kParticles = "Ani/PopEffect/shengji_xingxing.plist";

// Sprites that enter later are made invisible or with opacity 0 and are brought in by their own
// actions.
host::SpritePtr sprite(const char* frame, host::Vec2 at, float scale, std::uint8_t opacity = 255, bool visible = true) {
    auto s = host::Sprite::createWithSpriteFrameName(frame);
    s->setAnchorPoint({0.5f, 0.5f});
    s->setPosition(at);
    s->setScale(scale);
    s->setOpacity(opacity);
    s->setVisible(visible);
    return s;
}

// Has no end, so it runs beside a node's timed sequence and is not part of it.
host::ActionPtr turning(float seconds) { return host::RepeatForever::create(host::RotateBy::create(seconds, 360)); }

// A start point relative to the centre, and the frames one sweep of 830 to the right takes; fewer
// frames mean a faster streak.
struct Streak {
    float x, y, sweepFrames;
};
// Order matters: playLineView gives the first three entries one picture and the rest the other.
constexpr Streak kStreaks[] = {{-200, 33, 8},  {310, 110, 11}, {-477, 234, 13}, {-380, 141, 15},
                               {136, -236, 4}, {369, -71, 5},  {-428, -177, 12}};
}  // namespace

std::vector<float> addNewFellowLayer::starOffsets(int stars) {
    switch (stars) {
        case 1: return {0};
        case 2: return {-39, 39};
        case 3: return {0, -78, 78};
        default: return {};
    }
}

// The one id is the key to both the career table and its art table.
addNewFellowLayer::addNewFellowLayer(int careerId) : fellowId_(careerId) {
    setName("addNewFellowLayer");
    initView();
}

void addNewFellowLayer::initView() {
    auto area = kit::visibleArea();
    host::Size vs = area.size;
    host::Vec2 c = area.centre();
    auto career = DB_career::getDataById(fellowId_);
    auto look = DB_career_resouse::getDataById(fellowId_);

    // Starts clear and darkens to 230 of 255 in six frames, so the scene beneath stays faintly
    // visible.
    auto black = host::LayerColor::create({0, 0, 0, 255}, vs.width, vs.height);
    black->setOpacity(0);
    addChild(black);
    steps_.run(black, FadeTo::create(frames(6), 230));

    playLineView(*this, c);

    auto ringA = sprite("ui_rwtk_xzq2.png", c, 1.62f, 118);
    addChild(ringA);
    ringA->runAction(turning(6.7f));
    // Swells from 1.62 to 2 while becoming opaque, then settles at 1.69, 15 frames in all; the
    // turning goes on.
    steps_.run(ringA, Sequence::create(Spawn::create(ScaleTo::create(frames(9), 2), FadeTo::create(frames(9), 255)),
                                       ScaleTo::create(frames(6), 1.69f)));

    auto ringB = sprite("ui_rwtk_xzq1.png", c, 1.13f);
    addChild(ringB);
    ringB->runAction(turning(frames(28)));
    // Weak, because the ring owns the action that holds this callback; a strong pointer would make
    // the ring keep itself alive.
    std::weak_ptr<host::Node> weakB = ringB;
    steps_.run(ringB,
               Sequence::create({Spawn::create(ScaleTo::create(frames(12), 6.6f), FadeTo::create(frames(12), 120)),
                                 host::DelayTime::create(frames(4)), host::CallFunc::create([weakB] {
                                     // The ring jumps from 6.6 to 1.86 here, so that the last
                                     // seven frames shrink it from there to 0.68 as it fades out.
                                     if (auto b = weakB.lock()) b->setScale(1.86f);
                                 }),
                                 Spawn::create(ScaleTo::create(frames(7), 0.68f), FadeTo::create(frames(7), 0))}));

    auto circle = sprite("ui_rwtk_fwwz.png", c, 2.7f, 224);
    addChild(circle);
    circle->runAction(turning(6.2f));
    // The longest of the timed effects: 11 + 38 = 49 frames, the same as kClosableFrames.
    steps_.run(circle,
               Sequence::create(Spawn::create(ScaleTo::create(frames(11), 1.62f), FadeTo::create(frames(11), 255)),
                                Spawn::create(ScaleTo::create(frames(38), 0.6f), FadeTo::create(frames(38), 0))));

    auto flash = sprite("ui_rwtk_fg.png", c, 1.3f, 255, false);
    addChild(flash);
    std::weak_ptr<host::Node> weakSelf = weak_from_this();
    // The flash waits 10 frames, grows for 6 and hides at frame 16, one frame before the white
    // screen brings the figure. The callback runs after initView has made particlesHolder_, though
    // that happens further down.
    steps_.run(flash, Sequence::create({host::DelayTime::create(frames(10)), host::Show::create(),
                                        ScaleTo::create(frames(6), 8.03f), host::Hide::create(),
                                        host::CallFunc::create([this] {
                                            // The particles start with the flash's end, unless the figure is already
                                            // up.
                                            if (figureShown_ || particlesStarted_ || !particlesHolder_) return;
                                            particlesStarted_ = true;
                                            particlesHolder_->addChild(host::ParticleSystem::create(kParticles));
                                        })}));

    auto shrinking = sprite("ui_rwtk_wzzh.png", c, 2.69f);
    addChild(shrinking);
    steps_.run(shrinking, Spawn::create(ScaleTo::create(frames(11), 1), FadeTo::create(frames(11), 0)));

    auto white = host::LayerColor::create({255, 255, 255, 255}, vs.width, vs.height);
    white->setOpacity(0);
    addChild(white);
    // 10 frames of waiting and 7 of fading make 17, the value of kFigureFrames. The white hides
    // itself just before showFigure, so the figure appears as the white goes.
    steps_.run(white, Sequence::create({host::DelayTime::create(frames(10)), FadeTo::create(frames(7), 255),
                                        host::Hide::create(), host::CallFunc::create([this] { showFigure(); })}));

    auto base = sprite("ui_fl_faguandizuo.png", c + host::Vec2{0, 40}, 1, 255, false);
    addChild(base);
    std::weak_ptr<host::Node> weakBase = base;
    // The pulse is started from a callback because an endless action cannot be a step of a
    // sequence. From frame 35 the base swings between opacity 255 and 178, ten frames a round.
    base->runAction(
        Sequence::create(host::DelayTime::create(frames(35)), host::Show::create(), host::CallFunc::create([weakBase] {
                             if (auto b = weakBase.lock())
                                 b->runAction(host::RepeatForever::create(
                                     Sequence::create(FadeTo::create(frames(5), 178), FadeTo::create(frames(5), 255))));
                         })));

    auto caption = sprite("ui_rwtk_wzms_gxnhdygjs.png", c + host::Vec2{0, 245}, 1, 0);
    addChild(caption);
    // Drops by 49, from 245 to 196 above the centre, while fading in over frames 23 to 29.
    steps_.run(caption, Sequence::create(
                            host::DelayTime::create(frames(23)),
                            Spawn::create(host::MoveBy::create(frames(6), {0, -49}), FadeTo::create(frames(6), 255))));

    // Stays null when the hero has no art row; its step is still handed to steps_ below.
    host::NodePtr name;
    if (look) {
        auto n =
            sprite((*look)[DB_career_resouse::col::name_path].toText().c_str(), c + host::Vec2{0, 130}, 1, 81, false);
        addChild(n);
        name = n;
    }
    steps_.run(name, Sequence::create(host::DelayTime::create(frames(28)), host::Show::create(),
                                      FadeTo::create(frames(3), 255)));

    // A hero missing from the career table counts as having 0 stars, and none are drawn.
    playStarAni(*this, c, career ? static_cast<int>((*career)[DB_career::col::init_star].integer()) : 0);

    // Stays empty until the flash ends and its callback adds the particles.
    particlesHolder_ = host::Node::create();
    particlesHolder_->setPosition(c + host::Vec2{0, 150});
    addChild(particlesHolder_);

    // Added after the white screen and the rings, so the figure and the note stand above them;
    // their positions are relative to the screen's centre.
    widgetLayer_ = host::Node::create();
    widgetLayer_->setPosition(c);
    addChild(widgetLayer_);

    // Missing art leaves its step done at once; the deadline closes the gap in any case.
    steps_.seal(frames(kClosableFrames));

    // The condition is asked at the touch, so the same handler refuses early touches and accepts
    // later ones.
    closeOnAnyTap(LayerPriority::NOMAL_POPUI_PRIORITY, true, [this](host::Vec2) { return steps_.closable(); });
}

void addNewFellowLayer::playLineView(host::Node& layer, host::Vec2 centre) {
    for (std::size_t i = 0; i < std::size(kStreaks); ++i) {
        const auto& s = kStreaks[i];
        host::Vec2 start = centre + host::Vec2{s.x, s.y};
        auto line = sprite(i < 3 ? "ui_rwtk_bgt01.png" : "ui_rwtk_bgt02.png", start, 1);
        layer.addChild(line);
        // Place sets the streak back to its start after each sweep; without it every round would
        // begin 830 further right.
        line->runAction(host::RepeatForever::create(
            Sequence::create(host::MoveBy::create(frames(s.sweepFrames), {830, 0}), host::Place::create(start))));
    }
}

// Stars drop in one after another, each shrinking from 8.6 to 1 in four frames. With three, the
// middle one starts at frame 28, the left at 31 and the right at 34, which lands at 38.
void addNewFellowLayer::playStarAni(host::Node& layer, host::Vec2 centre, int stars) {
    auto offsets = starOffsets(stars);
    for (std::size_t k = 0; k < offsets.size(); ++k) {
        auto star = sprite("ui_rwtk_xxtb.png", centre + host::Vec2{offsets[k], -130}, 8.6f, 168, false);
        layer.addChild(star);
        star->runAction(Sequence::create(host::DelayTime::create(frames(28.0f + 3.0f * float(k))), host::Show::create(),
                                         Spawn::create(FadeTo::create(frames(4), 255), ScaleTo::create(frames(4), 1))));
        stars_.push_back(star);
    }
}

// Runs its body once. The flag is set before the art is looked up, so it also holds for a hero
// without an art row, who gets no figure but may still get the note.
void addNewFellowLayer::showFigure() {
    if (figureShown_) return;
    figureShown_ = true;
    if (auto look = DB_career_resouse::getDataById(fellowId_)) {
        auto figure =
            host::SkeletonAnimation::createWithFile((*look)[DB_career_resouse::col::res_json_path].toText(),
                                                    (*look)[DB_career_resouse::col::res_atlas_path].toText(), 1);
        figure->setPosition(0, -85);
        figure->setAnimation(0, g_Role_Action_AtkIdle, true);
        widgetLayer_->addChild(figure);
    }
    // A hero the last grant did not add as new came as soul stones.
    const auto& added = player::getAddedFellowIds();
    if (added.find(fellowId_) == added.end()) {
        note_ = host::Label::createWithSystemFont(kDuplicateNote, "", 20);
        note_->setColor({223, 223, 184});
        note_->setAnchorPoint({0.5f, 0.5f});
        note_->setPosition(0, -260);
        widgetLayer_->addChild(note_, 10);
    }
}
