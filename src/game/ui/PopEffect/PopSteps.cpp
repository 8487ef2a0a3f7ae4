/*
 * Counts a pop-up's timed steps and plays the entrance shared by the level-up and star-up pop-ups.
 * A pop-up calls risePop::build to put the common parts on its layer, risePop::play to start the
 * steps, then Steps::seal. Each step ends in done(), and the pop-up becomes closable when the
 * finished count reaches the started count or when the deadline fires, whichever comes first. seal
 * must come after the last run: until then a count that happens to match means nothing.
 */
#include "game/ui/PopEffect/PopSteps.h"

#include "game/ui/kit/Panel.h"
#include "game/ui/kit/Screen.h"
#include "host/ParticleSystem.h"
#include "host/Sprite.h"
#include "host/actions/Actions.h"
#include "host/ui/TouchGroup.h"

namespace popSteps {

namespace {
constexpr const char* kDeadlineKey = "popStepsDeadline";
// Past the last step's end, the margin before the deadline makes the pop-up closable by itself.
constexpr float kDeadlineMargin = 0.25f;
}  // namespace

void Steps::run(const host::NodePtr& node, const host::FiniteTimeActionPtr& action) {
    // Counted before the null check, so a step that finishes at once still raises both counts and
    // keeps them comparable.
    ++started_;
    if (!node || !action) return done();
    std::weak_ptr<int> alive = alive_;
    node->runAction(host::Sequence::create(action, host::CallFunc::create([this, alive] {
                                               if (alive.lock()) done();
                                           })));
}

void Steps::seal(float lastEndSeconds, std::function<void()> onClosable) {
    sealed_ = true;
    onClosable_ = std::move(onClosable);
    // With no steps, or only ones that have finished already, no further done() would come to open
    // the pop-up.
    if (finished_ >= started_) return becomeClosable();
    // For the level-up pop-up this is 29 / 24 + 0.25, about 1.46 seconds after sealing.
    owner_.scheduleOnce([this](float) { becomeClosable(); }, lastEndSeconds + kDeadlineMargin, kDeadlineKey);
}

void Steps::done() {
    ++finished_;
    if (sealed_ && finished_ >= started_) becomeClosable();
}

void Steps::becomeClosable() {
    // Both the last step and the deadline can lead here; the second arrival stops, so the callback
    // runs once.
    if (closable_) return;
    closable_ = true;
    owner_.unschedule(kDeadlineKey);
    // The callback is moved to a local and called last, so no member is touched after it runs.
    if (auto cb = std::move(onClosable_)) cb();
}

}  // namespace popSteps

namespace risePop {

using popSteps::frames;

Parts build(host::Node& layer, const host::NodePtr& panel, int priority) {
    auto area = kit::visibleArea();
    host::Vec2 c = area.centre();
    kit::addDim(layer);
    Parts parts;
    auto light = host::Sprite::createWithSpriteFrameName(kLight);
    light->setAnchorPoint({0.5f, 0.5f});
    light->setPosition(c);
    light->setScale(kStartScale);
    layer.addChild(light, 1);
    parts.light = light;
    auto group = host::ui::TouchGroup::create(priority);
    layer.addChild(group, 2);
    parts.group = group;
    if (panel) {
        panel->setAnchorPoint({0.5f, 0.5f});
        panel->setPosition(c);
        // Panel and light start at this small scale because play() grows them from whatever scale
        // they have.
        panel->setScale(kStartScale);
        group->addChild(panel);
    }
    auto particles = host::ParticleSystem::create(kParticles);
    particles->setPosition(c + host::Vec2{0, 150});
    layer.addChild(particles, 3);
    parts.particles = particles;
    return parts;
}

void play(popSteps::Steps& steps, const Parts& parts, const host::NodePtr& panel, const std::vector<Row>& rows) {
    // The panel overshoots to 1.14 in 5 frames and settles at 1.0 in 2 more.
    steps.run(panel,
              host::Sequence::create(host::ScaleTo::create(frames(5), 1.14f), host::ScaleTo::create(frames(2), 1.0f)));
    if (parts.light) {
        std::weak_ptr<host::Node> weak = parts.light;
        steps.run(parts.light, host::Sequence::create(
                                   host::ScaleTo::create(frames(5), 2.6f), host::ScaleTo::create(frames(2), 2.1f),
                                   host::CallFunc::create([weak] {
                                       // The endless turn is started as a separate action: inside
                                       // the sequence it would never end, and neither would the
                                       // light's step.
                                       if (auto l = weak.lock())
                                           l->runAction(host::RepeatForever::create(host::RotateBy::create(5.0f, 360)));
                                   })));
    } else {
        steps.run(nullptr, nullptr);
    }
    for (const auto& row : rows) {
        if (row.line) row.line->setVisible(false);
        // The line sweeps 519 points to the right in 7 frames while it fades, then hides again.
        // The fade takes 7/27 second against the move's 7/24, so it is over slightly before the
        // line stops.
        steps.run(row.line,
                  host::Sequence::create({host::DelayTime::create(frames(row.lineFrame)), host::Show::create(),
                                          host::Spawn::create(host::MoveBy::create(frames(7), {519, 0}),
                                                              host::FadeTo::create(7.0f / 27.0f, 61)),
                                          host::Hide::create()}));
        if (row.value) row.value->setVisible(false);
        std::weak_ptr<host::Node> value = row.value;
        // The value stays hidden until its frame, then appears at 2.32 times its size and shrinks
        // to 1.0 in 4 frames.
        steps.run(row.value, host::Sequence::create({host::DelayTime::create(frames(row.valueFrame)),
                                                     host::CallFunc::create([value] {
                                                         if (auto v = value.lock()) {
                                                             v->setVisible(true);
                                                             v->setScale(2.32f);
                                                         }
                                                     }),
                                                     host::ScaleTo::create(frames(4), 1.0f)}));
    }
}

}  // namespace risePop
