/*
 * Collects helpers for JSON, text and time, node geometry, shakes, sprite switching, scroll text
 * and configuration reloads. JSON comes in through jsonToTable, which folds wrapper members back
 * after parsing, and goes out through tableToJson, with one depth limit for both. The shakes share
 * a single state slot: runShake fills it and schedules a per-frame step, and stopShake clears it,
 * so a new shake ends the one before. Centred boxes read visibleSize, which load sets, so load has
 * to run first.
 */
#include "game/common/tool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "game/common/log.h"
#include "game/conf.h"
#include "game/data/Cell.h"
#include "game/data/tableRegistry.h"
#include "game/platform.h"
#include "game/mgr/netManager.h"
#include "host/Director.h"
#include "host/Label.h"
#include "host/LabelBMFont.h"
#include "host/Sprite.h"
#include "host/actions/Actions.h"
#include "host/ui/ScrollView.h"
#include "native/CScriptManager.h"

namespace tool {
namespace {
// Bounds the recursion of fold and write: deeper input makes fold fail and makes write put null in
// place of the nested value.
constexpr int kMaxDepth = 512;

using json = nlohmann::json;

// Folds the "__hash" and "__array" members back; false when nested too deep.
bool fold(json& v, int depth) {
    if (depth > kMaxDepth) return false;
    if (v.is_array()) {
        for (auto& e : v)
            if (!fold(e, depth + 1)) return false;
        return true;
    }
    if (!v.is_object()) return true;
    // Children first, so a wrapper inside a wrapper is already plain when its parent is examined.
    for (auto& [k, e] : v.items())
        if (!fold(e, depth + 1)) return false;
    auto hash = v.find("__hash");
    if (hash != v.end() && hash->is_array()) {
        json rest = json::array();
        // The list alternates keys and values: ["a",1,5,2] adds member a = 1 and leaves [5,2] in
        // rest. A last element without a partner is passed over.
        for (std::size_t i = 0; i + 1 < hash->size(); i += 2) {
            const json& key = (*hash)[i];
            // A member the object already has wins over the pair of the same name. Inserting does
            // not disturb hash, because nlohmann's default object is a std::map.
            if (key.is_string() && !v.contains(key.get<std::string>()))
                v[key.get<std::string>()] = (*hash)[i + 1];
            else if (!key.is_string()) {
                rest.push_back(key);
                rest.push_back((*hash)[i + 1]);
            }
        }
        if (rest.empty())
            v.erase("__hash");
        else
            v["__hash"] = std::move(rest);
    }
    // Tested after the erase above, which can leave __array alone: {"__hash":[],"__array":[1,2]}
    // becomes [1,2].
    if (v.size() == 1 && v.contains("__array") && v["__array"].is_array()) {
        json list = std::move(v["__array"]);
        v = std::move(list);
    }
    return true;
}

void writeString(const std::string& s, std::string& out) {
    out += '"';
    // Unsigned, so that UTF-8 bytes from 0x80 up are copied as they are instead of comparing as
    // negative and landing in the escape branch.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void writeNumber(double d, std::string& out) {
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    out += tables::numberText(d);
}

void write(const json& v, std::string& out, int depth) {
    if (depth > kMaxDepth) {
        out += "null";
        return;
    }
    switch (v.type()) {
        case json::value_t::object:
        case json::value_t::array: {
            // An empty array is written as {} too, so the two kinds cannot be told apart in the
            // text.
            if (v.empty()) {
                out += "{}";
                return;
            }
            bool obj = v.is_object();
            out += obj ? '{' : '[';
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it) {
                if (!first) out += ',';
                first = false;
                if (obj) {
                    writeString(it.key(), out);
                    out += ':';
                }
                write(*it, out, depth + 1);
            }
            out += obj ? '}' : ']';
            return;
        }
        case json::value_t::string: writeString(v.get_ref<const std::string&>(), out); return;
        case json::value_t::boolean: out += v.get<bool>() ? "true" : "false"; return;
        case json::value_t::number_integer: out += std::to_string(v.get<std::int64_t>()); return;
        case json::value_t::number_unsigned: out += std::to_string(v.get<std::uint64_t>()); return;
        case json::value_t::number_float: writeNumber(v.get<double>(), out); return;
        default: out += "null"; return;
    }
}

// The shake that runs, if any: its scheduler entry, its node and where that node started.
struct ShakeState {
    host::Scheduler::Handle handle = 0;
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

void runShake(host::Node* node, ShakeDone done, ShakeStep step) {
    if (!node) return;
    // Before the position is read: a node still in a shake goes back to its start first, so the
    // new shake does not take a displaced point as its rest position.
    stopShake();
    g_shake.node = node->weak();
    g_shake.start = node->getPosition();
    // Shared, because the scheduler calls a copy of the callback and the step keeps its progress.
    auto walk = std::make_shared<ShakeStep>(std::move(step));
    g_shake.handle = scheduler().scheduleGlobal([done = std::move(done), walk](float dt) {
        // Each frame looks the node up again. Once it is gone the shake is unscheduled and done is
        // not called.
        auto node = g_shake.node.lock();
        if (!node) {
            g_shake.node.reset();  // nothing to put back
            stopShake();
            return;
        }
        if (!(*walk)(*node, g_shake.start, dt)) return;
        // Copied to the stack because unscheduling may release the closure that owns done. The
        // state is cleared before the call, so a completion that starts another shake does not
        // have it wiped afterwards.
        ShakeDone finished = done;
        stopShake();  // leaves the node exactly at its start
        if (finished) finished();
    });
}

// The five-leg shake by d over total seconds.
void shakeLegs(host::Node* node, host::Vec2 d, float total, ShakeDone done) {
    const float legTime = total / 5;
    runShake(node, std::move(done), [d, legTime, leg = 0, t = 0.0f](host::Node& n, host::Vec2, float dt) mutable {
        // Leg distances in multiples of d. They add up to 0: the offset after each leg is 1, -1,
        // 0.5, -0.5 and 0, a swing that dies down at the start.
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

// The member pointer is a template argument so that graying and restoring share one walk. The walk
// descends only through sprites: a sprite under a plain node is not reached.
template <void (CScriptManager::*Switch)(host::Sprite*)>
void switchSprite(host::Sprite* sprite, bool children) {
    if (!sprite) return;
    (CScriptManager::getInstance().*Switch)(sprite);
    if (!children) return;
    for (const auto& child : sprite->getChildren())
        if (auto* s = dynamic_cast<host::Sprite*>(child.get())) switchSprite<Switch>(s, true);
}

std::tm localTm(double seconds) {
    // A clock that is not a sane time stamp reads as the epoch rather than overflowing the cast.
    std::time_t t = std::isfinite(seconds) && std::fabs(seconds) < 1e15 ? static_cast<std::time_t>(seconds) : 0;
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}
}  // namespace

void load() { visibleSize = host::Director::getInstance().getVisibleSize(); }

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> out;
    // An empty separator would be found at start without end, so the text comes back whole.
    if (separator.empty()) return {text};
    std::size_t start = 0;
    for (std::size_t pos; (pos = text.find(separator, start)) != std::string::npos; start = pos + separator.size())
        out.push_back(text.substr(start, pos - start));
    // The rest is added even when empty: "a||b||" split at "||" gives "a", "b" and "", and an
    // empty text gives one empty piece.
    out.push_back(text.substr(start));
    return out;
}

std::optional<json> jsonToTable(const std::string& text) {
    // With exceptions off, a syntax error yields a discarded value, which becomes nullopt like a
    // text nested too deep.
    json v = json::parse(text, nullptr, false);
    if (v.is_discarded()) return std::nullopt;
    if (!fold(v, 0)) return std::nullopt;
    return v;
}

std::string tableToJson(const json& value) {
    std::string out;
    write(value, out, 0);
    return out;
}

std::string idList2Str(const std::vector<long long>& ids) {
    std::string out;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(ids[i]);
    }
    return out;
}

std::string zerofill(const std::string& text, int width) {
    if (static_cast<int>(text.size()) >= width) return text;
    return std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
}
std::string zerofill(long long value, int width) { return zerofill(std::to_string(value), width); }

std::string getElectronicNum(double seconds) {
    // Negative, NaN and infinite durations read as 0; absurdly long ones are capped before the cast.
    long long total =
        seconds > 0 && std::isfinite(seconds) ? static_cast<long long>(std::floor(std::min(seconds, 1e15))) : 0;
    // Hours do not roll over into days: 90061 seconds give 25 hours, 1 minute and 1 second.
    return zerofill(total / 3600) + ":" + zerofill(total % 3600 / 60) + ":" + zerofill(total % 60);
}

std::array<int, 6> getCurDateTimeTable() {
    std::tm tm = localTm(netmgr::getSystemTime());
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string getRelativeTime(double stamp) {
    double d = netmgr::getSystemTime() - stamp;
    if (std::isnan(d) || d < 1) return "";
    if (d >= 7 * 86400.0) return "7天前";  // also keeps the casts below in range
    long long days = static_cast<long long>(std::floor(d / 86400));
    // hours is the whole span in hours, not the rest after days. It is shown only when days is 0,
    // so 90000 seconds read as 1 day and 7300 as 2 hours.
    long long hours = static_cast<long long>(std::floor(d / 3600));
    long long minutes = static_cast<long long>(std::floor((d - hours * 3600.0) / 60));
    long long secs = static_cast<long long>(std::floor(d - hours * 3600.0 - minutes * 60.0));
    if (days >= 7) return "7天前";
    if (days >= 1) return std::to_string(days) + "天前";
    if (hours >= 1) return std::to_string(hours) + "小时前";
    if (minutes >= 1) return std::to_string(minutes) + "分钟前";
    if (secs >= 1) return std::to_string(secs) + "秒前";
    return "";
}

std::string encodeURI(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        // Apart from the space, any other byte is escaped by itself: '_' becomes %5F, and a
        // character of three UTF-8 bytes becomes three groups.
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (plain) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::array<int, 32> d2b(long long n) {
    std::array<int, 32> flags{};
    if (n < 0) return flags;
    for (int i = 0; i < 32; ++i) {
        // Flag i stands for 2^(31 - i): 5 sets flags 29 and 31. 1LL is needed because 2^31 does
        // not fit an int. From 2^32 up every flag comes out 1.
        long long p = 1LL << (31 - i);
        if (n >= p) {
            flags[static_cast<std::size_t>(i)] = 1;
            n -= p;
        }
    }
    return flags;
}

bool cmpVersion1(const std::string& oldVersion, const std::string& newVersion) {
    auto parts = [](const std::string& v) {
        std::array<long long, 3> n{};
        auto p = split(v, ".");
        // Parts that are missing or not numeric count as 0 and those after the third are ignored,
        // so 1.2 equals 1.2.0. Comparing numbers puts 1.10 after 1.9.
        for (std::size_t i = 0; i < 3 && i < p.size(); ++i) n[i] = std::strtoll(p[i].c_str(), nullptr, 10);
        return n;
    };
    auto [x, y, z] = parts(oldVersion);
    auto [X, Y, Z] = parts(newVersion);
    // True only for a strictly newer version. The >= tests act as equality, since a greater
    // earlier part has already decided the result.
    return X > x || (X >= x && Y > y) || (X >= x && Y >= y && Z > z);
}

host::Color3B GetColorByQuality(int quality) {
    switch (quality) {
        case 1: return {37, 254, 0};
        case 2: return {0, 102, 255};
        case 3: return {190, 2, 182};
        case 4: return {255, 168, 0};
        default: return {255, 255, 255};
    }
}

std::string audioPath(const std::string& name) { return "Audio/" + name; }

bool checkStrEndsWith(const std::string& text, const std::string& ending) {
    if (text.empty()) {
        Log::error("tool.checkStrEndsWith() resStr is nil or not string or empty");
        return false;
    }
    if (ending.empty()) {
        Log::error("tool.checkStrEndsWith() endStr is nil or not string or empty");
        return false;
    }
    // The size test guards the unsigned subtraction, which would wrap for a text shorter than its
    // ending.
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

host::Vec2 getPositionInScreen(const host::Node* node) {
    if (!node) return {};
    host::Vec2 p = node->getPosition();
    for (const host::Node* a = node->getParent(); a; a = a->getParent()) {
        p = p + a->getPosition();
        // A child's position counts from its parent's origin, while the parent's own position
        // marks its anchor point, so the anchor offset is taken off. Scale and rotation of the
        // ancestors are not considered.
        if (!a->isIgnoreAnchorPointForPosition()) p = p - a->getAnchorPointInPoints();
    }
    return p;
}

host::Rect getBoundingBoxInScreen(const host::Node* node, bool centre) {
    if (!node) return {};
    host::Vec2 p = getPositionInScreen(node);
    // Half of the room beyond 960 by 640 is added: a visible width of 1136 moves the box 88 to the
    // right.
    if (centre) p = p + host::Vec2((visibleSize.width - 960) / 2, (visibleSize.height - 640) / 2);
    host::Size s = node->getContentSize();
    host::Vec2 a = node->getAnchorPoint();
    return {p.x - a.x * s.width, p.y - a.y * s.height, s.width, s.height};
}

bool checkIfTouch(const host::Node* node, float x, float y) {
    if (!node) return false;
    host::Vec2 p(x, y);
    if (const host::Node* parent = node->getParent()) p = parent->convertToNodeSpace(p);
    return node->getBoundingBox().containsPoint(p);
}

void safeRemoveChildByTag(host::Node* parent, int tag) {
    // The invalid tag names no child: every untagged child carries it, and removal by it does nothing.
    if (!parent || tag == host::kInvalidTag) return;
    // Several children may carry one tag, hence the loop until none is found.
    while (auto child = parent->getChildByTag(tag)) {
        parent->removeChild(child.get(), true);
        if (child->getParent() == parent) return;  // not removed: stop rather than spin
    }
}

void openLayerPopAni(host::Node* node) {
    if (!node) return;
    node->setScale(0.7f);
    node->runAction(host::Sequence::create(host::ScaleTo::create(0.125f, 1.05f), host::ScaleTo::create(0.125f, 1.0f)));
}

std::shared_ptr<host::LabelBMFont> getEffectTween(double value, int kind) {
    const char* font = nullptr;
    switch (kind) {
        case g_Blood_Up: font = "fonts/GreenNum.fnt"; break;
        case g_Blood_Down: font = "fonts/YellowNum.fnt"; break;
        case g_Blood_Crit: font = "fonts/OrangeNum.fnt"; break;
        default: return nullptr;
    }
    std::string text;
    writeNumber(value, text);
    return host::LabelBMFont::create(text, font);
}

void spriteToGray(host::Sprite* sprite, bool children) {
    switchSprite<&CScriptManager::disableSpriteForScript>(sprite, children);
}

void spriteToColor(host::Sprite* sprite, bool children) {
    switchSprite<&CScriptManager::enanleSpriteForScript>(sprite, children);
}

// The node swings to -17, 17, -8.5 and 8.5 around its start and back, 0.05 seconds a leg.
void nodeShakeUpDown(host::Node* node, ShakeDone done) { shakeLegs(node, {0, -17}, 0.25f, std::move(done)); }
void nodeShakeHorizontal(host::Node* node, ShakeDone done) { shakeLegs(node, {-18, 0}, 0.3f, std::move(done)); }
void nodeShakeSlanting(host::Node* node, ShakeDone done) { shakeLegs(node, {-18, 18}, 0.3f, std::move(done)); }

void nodeShakeCircle(host::Node* node, ShakeDone done) {
    constexpr float R = 20, T = 0.35f;
    static constexpr float kRadius[3] = {R, R * 2 / 3, R / 3};
    static constexpr host::Vec2 kDir[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // Speed per axis. Four sides of R each at R * 8 / T take the first ring through in T / 2,
    // 0.175 seconds.
    auto speedOf = [](int ring) { return ring == 0 ? R * 8 / T : kRadius[ring] * 4 / (T / 3); };
    // runShake tests for null itself, but the last line of this function uses node too.
    if (!node) return;
    runShake(node, std::move(done),
             [speedOf, ring = 0, turns = 0, dir = kDir[0], speed = speedOf(0)](host::Node& n, host::Vec2 start,
                                                                               float dt) mutable {
                 host::Vec2 p = n.getPosition() + dir * (speed * dt);
                 n.setPosition(p);
                 float r = kRadius[ring];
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
    // Only after runShake has recorded the start; moved earlier, the whole circle would be centred
    // R too high.
    node->setPosition(node->getPosition() + host::Vec2(0, R));
}

void drawTextInScroll(host::ui::ScrollView* view, const std::string& text, host::Color3B colour) {
    if (!view) return;
    const host::Size size = view->getSize();
    const float areaWidth = size.width - 20;
    const float lineHeight = platform::getTargetPlatform() == TargetPlatform::Android ? 45.0f : 28.0f;

    std::vector<std::pair<host::Label*, float>> placed;
    float inner = 0;
    int tag = 0;
    for (const std::string& paragraph : split(text, "||")) {
        auto label = host::Label::create();
        label->setFontSize(24);
        label->setString(paragraph.empty() ? " " : paragraph);
        label->setColor(colour);
        // Lines estimated from the one-line width; a view too narrow for any text area gets one line.
        float lines = areaWidth > 0 ? std::ceil(label->getContentSize().width / areaWidth) : 1;
        // Text 500 wide in an area of 200 gives 3 lines, 84 high at a line height of 28. The width
        // has to be measured before setDimensions fixes the label's size.
        float height = std::max(lines, 1.0f) * lineHeight;
        label->setDimensions({std::max(areaWidth, 0.0f), height});
        label->setAnchorPoint({0, 0});
        view->addChild(label, 0, ++tag);
        placed.emplace_back(label.get(), height);
        inner += height;
    }

    // Text shorter than the view fills it exactly and does not bounce; longer text gets 50 extra.
    if (inner < size.height) {
        inner = size.height;
        view->setBounceEnabled(false);
    } else {
        view->setBounceEnabled(true);
        inner += 50;
    }
    view->setInnerContainerSize({size.width, inner});

    // A second pass, because positions count from the bottom and need the total height. With inner
    // 300 and heights 28 and 56 the labels stand at y 262 and 206.
    float top = inner;
    for (auto [label, height] : placed) {
        top -= height;
        label->setPosition(5, top - 10);
    }
}

bool reloadModule(const std::string& path) {
    if (path == "Scripts/conf") {
        bool ok = loadConf();
        platform::Init();  // the partner id comes from the SDK again on the builds that have one
        return ok;
    }
    for (const std::string& name : tables::moduleNames())
        if (tables::TableModule* m = tables::findModule(name); m && m->path() == path) return m->reload();
    Log::error("reloadModule: no module at", path);
    return false;
}

void reload() {
    loadConf();
    platform::Init();
    // Failures show up only as a count in the log; the caller gets nothing back.
    int failed = tables::reloadLoadedModules();
    if (failed > 0) Log::error("configuration tables that could not be read again:", failed);
}

}  // namespace tool
