/*
 * Locates and touch-tests scene nodes, recolours sprites, and runs shakes, pop-ups and scrolling
 * text. Shakes share the single g_shake slot: the nodeShake functions hand a per-frame step to
 * runShake, which schedules it and puts the node back at the end, so a new shake cancels the
 * running one even on another node. load() has to run before visibleSize() or a centred
 * getBoundingBoxInScreen() is used, and setAndroidTextLines() affects later drawTextInScroll()
 * calls. A null node is accepted and leads to no action or an empty result.
 */
#include "game/common/toolNode.h"

#include <algorithm>
#include <cmath>

#include "game/common/toolText.h"
#include "host/Director.h"
#include "host/Label.h"
#include "host/LabelBMFont.h"
#include "host/Sprite.h"
#include "host/actions/Actions.h"
#include "host/ui/ScrollView.h"
#include "native/CScriptManager.h"

namespace tool {
namespace {
bool g_androidLines = false;
host::Size g_visibleSize{};  // taken by load()

// The shake that runs, if any: its scheduler entry, its node and where that node started.
struct ShakeState {
    // 0 means no shake is scheduled.
    host::Scheduler::Handle handle = 0;
    // Weak, so a shake does not keep its node alive.
    std::weak_ptr<host::Node> node;
    host::Vec2 start;
};
ShakeState g_shake;

// One frame of a shake: moves the node; true when the shake is over.
using ShakeStep = std::function<bool(host::Node& node, host::Vec2 start, float dt)>;

host::Scheduler& scheduler() { return host::Director::getInstance().getScheduler(); }

// Stops the running shake, putting its node back at its start; its completion is dropped.
void stopShake() {
    if (g_shake.handle) scheduler().unscheduleGlobal(g_shake.handle);
    if (auto node = g_shake.node.lock()) node->setPosition(g_shake.start);
    g_shake = {};
}

// Calls step once per frame until it returns true. done runs only after that, not when another
// shake takes over or the node disappears.
void runShake(host::Node* node, ShakeDone done, ShakeStep step) {
    if (!node) return;
    // Must precede reading the position: if this same node is already shaking, it is first put
    // back, otherwise its displaced position would be recorded as the start.
    stopShake();
    g_shake.node = node->weak();
    g_shake.start = node->getPosition();
    // Shared, because the scheduler calls a copy of the callback and the step keeps its progress.
    auto walk = std::make_shared<ShakeStep>(std::move(step));
    g_shake.handle = scheduler().scheduleGlobal([done = std::move(done), walk](float dt) {
        auto node = g_shake.node.lock();
        if (!node) {
            g_shake.node.reset();  // nothing to put back
            stopShake();
            return;
        }
        if (!(*walk)(*node, g_shake.start, dt)) return;
        // Copied before stopShake() unschedules this callback. It is called last so that a
        // completion may start a new shake, which stopShake() would otherwise cancel.
        ShakeDone finished = done;
        stopShake();  // leaves the node exactly at its start
        if (finished) finished();
    });
}

// The five-leg shake by d over total seconds.
void shakeLegs(host::Node* node, host::Vec2 d, float total, ShakeDone done) {
    const float legTime = total / 5;
    runShake(node, std::move(done), [d, legTime, leg = 0, t = 0.0f](host::Node& n, host::Vec2, float dt) mutable {
        // The factors add up to 0. With d = (0, -17) the offsets at the leg ends are -17, 17,
        // -8.5, 8.5 and 0, give or take frame overshoot.
        static constexpr float kLeg[5] = {1, -2, 1.5f, -1, 0.5f};
        n.setPosition(n.getPosition() + d * (kLeg[leg] * dt / legTime));
        t += dt;
        if (t >= legTime) {
            t = 0;  // the overshoot is not carried into the next leg
            ++leg;
        }
        return leg >= 5;
    });
}

// Switch is the CScriptManager method applied to each sprite, so greying and restoring share one
// walk. The descent continues through sprites only; a sprite below a plain node child is not
// reached.
template <void (CScriptManager::*Switch)(host::Sprite*)>
void switchSprite(host::Sprite* sprite, bool children) {
    if (!sprite) return;
    (CScriptManager::getInstance().*Switch)(sprite);
    if (!children) return;
    for (const auto& child : sprite->getChildren())
        if (auto* s = dynamic_cast<host::Sprite*>(child.get())) switchSprite<Switch>(s, true);
}

}  // namespace

void load() { g_visibleSize = host::Director::getInstance().getVisibleSize(); }
host::Size visibleSize() { return g_visibleSize; }
void setAndroidTextLines(bool android) { g_androidLines = android; }

host::Color3B GetColorByQuality(int quality) {
    switch (quality) {
        case 1: return {37, 254, 0};
        case 2: return {0, 102, 255};
        case 3: return {190, 2, 182};
        case 4: return {255, 168, 0};
        default: return {255, 255, 255};
    }
}

host::Vec2 getPositionInScreen(const host::Node* node) {
    if (!node) return {};
    host::Vec2 p = node->getPosition();
    // Adds up offsets only; scale and rotation of the ancestors are not considered.
    for (const host::Node* a = node->getParent(); a; a = a->getParent()) {
        p = p + a->getPosition();
        // Child positions count from the parent's lower left corner, while its own position marks
        // its anchor. A node at (10, 5) in a 40 by 20 parent at (100, 50) with a centred anchor
        // ends up at (90, 45).
        if (!a->isIgnoreAnchorPointForPosition()) p = p - a->getAnchorPointInPoints();
    }
    return p;
}

host::Rect getBoundingBoxInScreen(const host::Node* node, bool centre) {
    if (!node) return {};
    host::Vec2 p = getPositionInScreen(node);
    // Adds half of what the visible size exceeds 960 by 640: a 1136 by 640 view shifts x by 88 and
    // y by 0.
    if (centre) p = p + host::Vec2((g_visibleSize.width - 960) / 2, (g_visibleSize.height - 640) / 2);
    host::Size s = node->getContentSize();
    host::Vec2 a = node->getAnchorPoint();
    // Steps back from the anchor to the lower left corner; the size is the content size without
    // scale.
    return {p.x - a.x * s.width, p.y - a.y * s.height, s.width, s.height};
}

bool checkIfTouch(const host::Node* node, float x, float y) {
    if (!node) return false;
    host::Vec2 p(x, y);
    // getBoundingBox() is in the parent's coordinates, so the point is converted to them first.
    // Without a parent it is compared as given.
    if (const host::Node* parent = node->getParent()) p = parent->convertToNodeSpace(p);
    return node->getBoundingBox().containsPoint(p);
}

void safeRemoveChildByTag(host::Node* parent, int tag) {
    // The invalid tag names no child: every untagged child carries it, and removal by it does nothing.
    if (!parent || tag == host::kInvalidTag) return;
    // Loops because several children may share the tag.
    while (auto child = parent->getChildByTag(tag)) {
        parent->removeChild(child.get(), true);
        if (child->getParent() == parent) return;  // not removed: stop rather than spin
    }
}

void openLayerPopAni(host::Node* node) {
    if (!node) return;
    // Overwrites the node's own scale: it jumps to 0.7, overshoots to 1.05 and settles at 1 after
    // 0.25 seconds.
    node->setScale(0.7f);
    node->runAction(host::Sequence::create(host::ScaleTo::create(0.125f, 1.05f), host::ScaleTo::create(0.125f, 1.0f)));
}

// Returns null for an unknown kind, so callers must check. The label is not attached to a parent
// here.
std::shared_ptr<host::LabelBMFont> getEffectTween(double value, int kind) {
    const char* font = nullptr;
    switch (kind) {
        case g_Blood_Up: font = "fonts/GreenNum.fnt"; break;
        case g_Blood_Down: font = "fonts/YellowNum.fnt"; break;
        case g_Blood_Crit: font = "fonts/OrangeNum.fnt"; break;
        default: return nullptr;
    }
    return host::LabelBMFont::create(std::isfinite(value) ? numberText(value) : "null", font);
}

void spriteToGray(host::Sprite* sprite, bool children) {
    switchSprite<&CScriptManager::disableSpriteForScript>(sprite, children);
}

void spriteToColor(host::Sprite* sprite, bool children) {
    switchSprite<&CScriptManager::enanleSpriteForScript>(sprite, children);
}

void nodeShakeUpDown(host::Node* node, ShakeDone done) { shakeLegs(node, {0, -17}, 0.25f, std::move(done)); }
void nodeShakeHorizontal(host::Node* node, ShakeDone done) { shakeLegs(node, {-18, 0}, 0.3f, std::move(done)); }
void nodeShakeSlanting(host::Node* node, ShakeDone done) { shakeLegs(node, {-18, 18}, 0.3f, std::move(done)); }

void nodeShakeCircle(host::Node* node, ShakeDone done) {
    constexpr float R = 20, T = 0.35f;
    static constexpr float kRadius[3] = {R, R * 2 / 3, R / 3};
    static constexpr host::Vec2 kDir[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Speed per axis in units per second: 20 * 8 / 0.35, about 457, for ring 0, and about 229 for
    // ring 2.
    auto speedOf = [](int ring) { return ring == 0 ? R * 8 / T : kRadius[ring] * 4 / (T / 3); };
    // Needed besides the check in runShake, because the last statement dereferences node.
    if (!node) return;
    runShake(node, std::move(done),
             [speedOf, ring = 0, turns = 0, dir = kDir[0], speed = speedOf(0)](host::Node& n, host::Vec2 start,
                                                                               float dt) mutable {
                 host::Vec2 p = n.getPosition() + dir * (speed * dt);
                 n.setPosition(p);
                 float r = kRadius[ring];
                 // A leg lasts until either offset from the start reaches the ring's radius. The
                 // directions of ring 0 thus trace a diamond: top, left, bottom, right and back to
                 // the top.
                 if (std::fabs(p.x - start.x) < r && std::fabs(p.y - start.y) < r) return false;
                 if (++turns < 4) {
                     dir = kDir[turns];
                     speed = speedOf(ring);
                     return false;
                 }
                 // The next ring starts straight above the start; direction and speed change at its
                 // first turn.
                 if (++ring == 3) return true;
                 turns = 0;
                 n.setPosition(start + host::Vec2(0, kRadius[ring]));
                 return false;
             });
    // Follows runShake so that the recorded start is the resting position; lifting the node
    // earlier would leave it R too high afterwards.
    node->setPosition(node->getPosition() + host::Vec2(0, R));
}

void drawTextInScroll(host::ui::ScrollView* view, const std::string& text, host::Color3B colour) {
    if (!view) return;
    const host::Size size = view->getSize();
    const float areaWidth = size.width - 20;
    const float lineHeight = g_androidLines ? 45.0f : 28.0f;

    std::vector<std::pair<host::Label*, float>> placed;
    float inner = 0;
    int tag = 0;
    for (const std::string& paragraph : split(text, "||")) {
        auto label = host::Label::create();
        label->setFontSize(24);
        // A blank stands in for an empty paragraph, which still takes up one line.
        label->setString(paragraph.empty() ? " " : paragraph);
        label->setColor(colour);
        // Lines estimated from the one-line width; a view too narrow for any text area gets one line.
        float lines = areaWidth > 0 ? std::ceil(label->getContentSize().width / areaWidth) : 1;
        // In a view 320 wide the area is 300, so a paragraph measuring 650 gets 3 lines: 84 high,
        // or 135 with Android lines.
        float height = std::max(lines, 1.0f) * lineHeight;
        label->setDimensions({std::max(areaWidth, 0.0f), height});
        label->setAnchorPoint({0, 0});
        view->addChild(label, 0, ++tag);
        placed.emplace_back(label.get(), height);
        inner += height;
    }

    // Text shorter than the view gets an inner area of exactly the view's height, which keeps it
    // at the top, and no bounce. Longer text gets 50 extra at the bottom.
    if (inner < size.height) {
        inner = size.height;
        view->setBounceEnabled(false);
    } else {
        view->setBounceEnabled(true);
        inner += 50;
    }
    view->setInnerContainerSize({size.width, inner});

    float top = inner;
    // A second pass, because y counts up from the bottom and the top is known only once the
    // heights are summed. With inner 200 and two paragraphs of 28, the labels sit at 162 and 134.
    for (auto [label, height] : placed) {
        top -= height;
        label->setPosition(5, top - 10);
    }
}

}  // namespace tool
