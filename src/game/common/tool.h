// Shared helpers: text splitting, JSON conversion with the client's conventions, server-time date and
// duration texts, URL encoding, bit-set expansion, version comparison, screen geometry and touch tests,
// gray sprites, number labels, screen shakes, paragraph text in a scroll view, and reading the client's
// files again after a package download. The cookie file is in cookie.h.
//
// JSON conventions. A value is an nlohmann::json: an array is a list, an object a record with text
// keys, JSON null a null marker distinct from an absent member. A record that also holds list entries
// carries them in a member "__array" (and entries under other keys as alternating key and value in
// "__hash"); reading folds "__hash" text keys back into members and turns a record holding nothing but
// "__array" into that list. Writing: numbers as the shortest decimal text (whole numbers without a
// fraction, others with up to 14 significant digits; NaN and infinities as null), an empty list or
// record as "{}", texts escaped for the quotation mark, the backslash, \b \f \n \r \t and other control
// characters as \u00XX, every other byte unchanged (UTF-8 passes through).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "host/Geometry.h"
#include "host/Node.h"

namespace host {
class Sprite;
class LabelBMFont;
namespace ui {
class ScrollView;
}
}  // namespace host

inline constexpr int g_Shake_Vertical = 1;
inline constexpr int g_Shake_Horizontal = 2;
inline constexpr int g_Shake_Circle = 3;
inline constexpr int g_Shake_Slanting = 4;

inline constexpr int g_Blood_Up = 1;
inline constexpr int g_Blood_Down = 2;
inline constexpr int g_Blood_Crit = 3;

// The visible size taken when the helpers load, after the screen fitting.
inline host::Size visibleSize{};

namespace tool {

// Takes visibleSize from the director.
void load();

std::vector<std::string> split(const std::string& text, const std::string& separator);
inline nlohmann::json deepcopy(const nlohmann::json& v) { return v; }

std::optional<nlohmann::json> jsonToTable(const std::string& text);
std::string tableToJson(const nlohmann::json& value);

std::string idList2Str(const std::vector<long long>& ids);
std::string zerofill(const std::string& text, int width = 2);
std::string zerofill(long long value, int width = 2);
// "hh:mm:ss", fraction dropped; hours may have more than two digits.
std::string getElectronicNum(double seconds);
// The server clock in the local time zone: year, month, day, hour, minute, second.
std::array<int, 6> getCurDateTimeTable();
// "N天前" (at most 7), "N小时前", "N分钟前", "N秒前" or "" for a stamp against the server clock.
std::string getRelativeTime(double stamp);
std::string encodeURI(const std::string& text);
// Position i (0-based here) holds bit 31 - i: entry N of a server bit set stands at index 32 - N.
std::array<int, 32> d2b(long long n);
// True when the new dotted version x.y.z is greater than the old one.
bool cmpVersion1(const std::string& oldVersion, const std::string& newVersion);
host::Color3B GetColorByQuality(int quality);
std::string audioPath(const std::string& name);
bool checkStrEndsWith(const std::string& text, const std::string& ending);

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

// Reads one module again from the current files: the settings ("Scripts/conf") or a configuration
// table by its path ("Scripts/data/DB_unlock"). False for an unknown path (logged) or a failed read.
bool reloadModule(const std::string& path);
// After a package download: the settings and every configuration table in use are read again.
void reload();

}  // namespace tool
