// Node helpers and effects of `tool`: screen geometry and touch tests, pop-in, damage numbers, gray
// sprites, screen shakes, paragraph text in a scroll view and the layout-adaptation hooks.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/define/effectKinds.h"
#include "host/Geometry.h"
#include "host/Node.h"

namespace host {
class Sprite;
class LabelBMFont;
namespace ui {
class ScrollView;
}
}  // namespace host

namespace tool {

// Takes the director's visible size (after the screen fitting) for visibleSize.
void load();
// The visible size taken by the last load.
host::Size visibleSize();
// Paragraph lines of drawTextInScroll are 45 points high on Android, 28 elsewhere; the platform table
// says which when it is read.
void setAndroidTextLines(bool android);

host::Color3B GetColorByQuality(int quality);

host::Vec2 getPositionInScreen(const host::Node* node);
host::Rect getBoundingBoxInScreen(const host::Node* node, bool centre);
bool checkIfTouch(const host::Node* node, float x, float y);
void safeRemoveChildByTag(host::Node* parent, int tag);
// Pop-in of a pop-up: scale 0.7, to 1.05 over 0.125 s, then to 1 over 0.125 s.
void openLayerPopAni(host::Node* node);

// A fighter's damage or healing number: green for g_Blood_Up, yellow for g_Blood_Down, orange for
// g_Blood_Crit; null for any other kind.
std::shared_ptr<host::LabelBMFont> getEffectTween(double value, int kind);

// Gray drawing on (spriteToGray) or off (spriteToColor); with children set, every child sprite
// (and its child sprites, and so on) too. Children that are not sprites are left alone, and so is
// what hangs below them. Null is ignored.
void spriteToGray(host::Sprite* sprite, bool children = false);
void spriteToColor(host::Sprite* sprite, bool children = false);

// Screen shakes, one at a time for the whole process, moved every frame by a global callback of the
// director's scheduler (real frame time, whatever the time scale). Starting one stops the running
// one: its node goes back to where that shake found it and its completion never runs. At the end the
// node stands exactly where it started and done (when given) runs. A node that goes away mid-shake
// ends the shake without calling done. A null node starts nothing (and leaves a running shake alone).
using ShakeDone = std::function<void()>;
// Five legs d, -2d, 1.5d, -d, 0.5d of a fifth of the time each: d = (0, -17) over 0.25 s,
// (-18, 0) over 0.3 s and (-18, 18) over 0.3 s.
void nodeShakeUpDown(host::Node* node, ShakeDone done = {});
void nodeShakeHorizontal(host::Node* node, ShakeDone done = {});
void nodeShakeSlanting(host::Node* node, ShakeDone done = {});
// Three diamond rings of radius 20, 40/3 and 20/3 through the four diagonals, 0.35 s in all.
void nodeShakeCircle(host::Node* node, ShakeDone done = {});

// Lays text into the scroll view as paragraphs split at "||": one label of font size 24 per paragraph
// (a blank for an empty one), tagged 1, 2, ... in order, as wide as the view less 20 and as high as its
// estimated lines (45 points each on Android, 28 elsewhere), stacked from the top. The view bounces only
// when the text is taller than it. Existing children stay.
void drawTextInScroll(host::ui::ScrollView* view, const std::string& text,
                      host::Color3B colour = host::Color3B::white());

// Layout-adaptation hooks that screens call after loading their layout; the show-all screen fitting
// already fits every layout, so they change nothing.
struct Margin {
    float left = 0, top = 0, right = 0, bottom = 0;
};
inline void autoAdaptWinSize(host::Node*) {}
inline void AdaptWidgetSize(host::Node*) {}
inline void ResetMargin(host::Node*, const Margin&) {}

}  // namespace tool
