/*
 * Runs two queues of floating texts in the middle of the screen, each tied to a host layer that
 * the shared state g holds only weakly, so whoever receives the returned layer must keep it alive.
 * Texts form a chain: queue starts it, an action on the shown text calls waveOutCallback for the
 * next, and an empty queue leads to selfDestruct. Fight-value changes each get a panel at once,
 * and fvRising counts the panels until the host can go. The delayed callbacks carry a weak pointer
 * to their host and do nothing once g points elsewhere, which is how a reset cancels them.
 */
#include "game/mgr/waveTextManager.h"

#include <deque>
#include <memory>

#include "game/define/GlobalDefine.h"
#include "host/Director.h"
#include "host/Label.h"
#include "host/LabelBMFont.h"
#include "host/Sprite.h"
#include "host/actions/Actions.h"

namespace waveTextMgr {
namespace {

constexpr const char* kAttrFont = "fonts/wavetext_number.fnt";
constexpr const char* kRiseFont = "fonts/ui_fl_xzdlpzl.fnt";
constexpr const char* kFallFont = "fonts/ui_fl_xzdlpzhs.fnt";
constexpr const char* kPanel = "ui_tyzhandouliwzdb.png";
constexpr const char* kFightIcon = "ui_tyzhandouliwz.png";
constexpr const char* kFatePrefix = "激活缘分：";

// One queued text; each keeps its own kind, so a queue that mixes gains and fates draws both right.
struct Text {
    int kind = g_waveType_Attr;
    AttrGain gain{};
    std::string fate;
};

struct State {
    std::weak_ptr<host::Layer> host;
    std::deque<Text> waiting;
    bool showing = false;  // a text has started on this host and its wind-down has not removed it
    int kind = 0;

    std::weak_ptr<host::Layer> fvHost;
    std::deque<int> fvWaiting;
    int fvRising = 0;
};
State g;

host::Vec2 centre() {
    auto& d = host::Director::getInstance();
    host::Size s = d.getVisibleSize();
    host::Vec2 o = d.getVisibleOrigin();
    return {o.x + s.width / 2, o.y + s.height / 2};
}

// Two expired pointers do not count as a match, so a callback from a destroyed host is not taken
// for current after a reset has emptied the pointer in g.
bool isCurrent(const std::weak_ptr<host::Layer>& a, const std::weak_ptr<host::Layer>& b) {
    auto x = a.lock();
    return x && x == b.lock();
}

// Clears the text half of g only; fight-value panels go on. The layer itself is not removed, but
// its pending callbacks now fail isCurrent and the chain ends there.
void forgetTexts() {
    g.host.reset();
    g.waiting.clear();
    g.showing = false;
    g.kind = 0;
}

// A host layer whose leaving the screen drops what it had queued.
host::LayerPtr makeHost(const char* name, bool fightValue) {
    auto layer = std::make_shared<host::Layer>();
    layer->setName(name);
    // The handler is stored with the layer, so capturing the shared pointer would make the layer
    // keep itself alive.
    std::weak_ptr<host::Layer> weak = layer;
    layer->registerScriptHandler([weak, fightValue](host::NodeEvent e) {
        if (e != host::NodeEvent::Exit) return;
        if (fightValue) {
            // An older host may leave the screen after a newer one has taken its place; this check
            // keeps it from wiping the newer one's queue.
            if (isCurrent(g.fvHost, weak)) {
                g.fvHost.reset();
                g.fvWaiting.clear();
                g.fvRising = 0;
            }
        } else if (isCurrent(g.host, weak)) {
            forgetTexts();
        }
    });
    return layer;
}

void waveOutCallback(const std::weak_ptr<host::Layer>& from);

void selfDestruct(const std::weak_ptr<host::Layer>& from) {
    auto layer = from.lock();
    if (!layer || !isCurrent(g.host, from)) return;
    g.kind = 0;
    // The delay lets the last text fade out: a gain is gone at 0.4 + 0.6 = 1.0 s, and the host
    // follows at 0.4 s interval + 0.6 s wind-down. Texts queued meanwhile find showing still true,
    // so they wait and are picked up when the delay ends.
    layer->runAction(host::Sequence::create(host::DelayTime::create(kWindDown), host::CallFunc::create([from] {
                                                auto l = from.lock();
                                                if (!l || !isCurrent(g.host, from)) return;
                                                if (g.waiting.empty()) {
                                                    // Forgetting comes before removal, so the Exit
                                                    // handler finds no current host and has nothing left
                                                    // to clear.
                                                    forgetTexts();
                                                    l->removeFromParent();
                                                } else {
                                                    waveOutCallback(from);
                                                }
                                            })));
}

host::NodePtr textView(const Text& t) {
    if (t.kind == g_waveType_Encourage) {
        auto panel = host::Sprite::createWithSpriteFrameName(kPanel);
        panel->setAnchorPoint({0.5f, 0.5f});
        auto label = host::Label::createWithSystemFont(kFatePrefix + t.fate, "", 30);
        label->setColor({0, 255, 0});
        label->setAnchorPoint({0.5f, 0.5f});
        host::Size s = panel->getContentSize();
        label->setPosition(s.width / 2, s.height / 2);
        panel->addChild(label);
        return panel;
    }
    auto label = host::LabelBMFont::create(attrText(t.gain[0], t.gain[1]), kAttrFont);
    label->setAnchorPoint({0.5f, 0.5f});
    return label;
}

void waveOutCallback(const std::weak_ptr<host::Layer>& from) {
    auto layer = from.lock();
    if (!layer || !isCurrent(g.host, from)) return;
    if (g.waiting.empty()) return selfDestruct(from);
    Text t = g.waiting.front();
    g.waiting.pop_front();
    g.showing = true;
    bool fate = t.kind == g_waveType_Encourage;
    // The fade runs beside the movement, not after it. A gain settles for 0.3 s, rises until 1.0 s
    // and is faded out at 0.4 + 0.6 = 1.0 s; a fate would move until 1.4 s but is removed at 1.2
    // s.
    float settle = fate ? 0.5f : 0.3f, rise = fate ? 0.9f : 0.7f;
    float hold = fate ? 0.5f : 0.4f, fade = fate ? 0.7f : 0.6f;
    float next = fate ? kFateInterval : kAttrInterval;
    auto view = textView(t);
    view->setScale(2);
    view->setPosition(centre());
    layer->addChild(view);
    view->runAction(host::Sequence::create(host::ScaleTo::create(settle, 1), host::MoveBy::create(rise, {0, 100})));
    // A text that has faded leaves the host, so a long run of texts keeps the host small.
    view->runAction(
        host::Sequence::create(host::DelayTime::create(hold), host::FadeOut::create(fade), host::RemoveSelf::create()));
    // The timer runs on the view, so hold plus fade must outlast the interval: 1.0 s against 0.4 s
    // for a gain, 1.2 s against 0.7 s for a fate. Keep that margin when changing the timings.
    view->runAction(host::Sequence::create(host::DelayTime::create(next),
                                           host::CallFunc::create([from] { waveOutCallback(from); })));
}

host::LayerPtr queue(std::vector<Text> texts, int kind) {
    g.kind = kind;
    // Moving the elements out leaves texts.size() unchanged, and the count is needed below to tell
    // new texts from leftovers.
    for (auto& t : texts) g.waiting.push_back(std::move(t));
    while (g.waiting.size() > kMaxWaiting) g.waiting.pop_front();
    if (g.waiting.empty() && !g.showing) return nullptr;
    auto layer = g.host.lock();
    host::LayerPtr made;
    if (!layer) {
        // The texts waiting with no host were queued for a host that has gone: none of them shows.
        std::deque<Text> fresh(g.waiting.end() - static_cast<std::ptrdiff_t>(std::min(texts.size(), g.waiting.size())),
                               g.waiting.end());
        // fresh has to be built before this call, which empties waiting. With three leftovers and
        // two new texts it holds the last two of five; with 70 new texts the trim has left 64, and
        // the min keeps the range inside the queue.
        forgetTexts();
        g.waiting = std::move(fresh);
        g.kind = kind;
        if (g.waiting.empty()) return nullptr;
        made = makeHost("waveText", false);
        // g.host does not own the layer; made keeps it alive until the caller has it.
        g.host = made;
        layer = made;
    }
    // While a text shows or winds down, its pending callback takes up the new texts. Starting here
    // as well would run two chains over one queue.
    if (!g.showing) waveOutCallback(g.host);
    return made;
}

void fvWaveOutCallback(const std::weak_ptr<host::Layer>& from);

void showChange(const host::LayerPtr& layer, int change, const std::weak_ptr<host::Layer>& from) {
    host::Vec2 c = centre();
    auto panel = host::Sprite::createWithSpriteFrameName(kPanel);
    panel->setAnchorPoint({0.5f, 0.5f});
    panel->setOpacity(97);
    panel->setScale(0.8f);
    panel->setPosition(c);
    host::Size ps = panel->getContentSize();
    auto icon = host::Sprite::createWithSpriteFrameName(kFightIcon);
    auto number = host::LabelBMFont::create(fightValueText(change), fightValueFont(change));
    float iw = icon->getContentSize().width, nw = number->getContentSize().width;
    // Centres icon, gap of 5 and number as one group: with a panel 200 wide, an icon of 60 and a
    // number of 35, left is 100 - 50 = 50 and the number starts at 115.
    float left = ps.width / 2 - (iw + 5 + nw) / 2;
    icon->setAnchorPoint({0, 0.5f});
    icon->setPosition(left, ps.height / 2);
    number->setAnchorPoint({0, 0.5f});
    number->setPosition(left + iw + 5, ps.height / 2 + 5);
    panel->addChild(icon);
    panel->addChild(number);
    layer->addChild(panel);
    ++g.fvRising;
    // A panel lasts 0.125 + 0.833 + 0.25, about 1.2 s. MoveTo takes absolute goals, so the last
    // step adds 60 to the 80 already risen.
    panel->runAction(host::Sequence::create(
        {host::Spawn::create(host::FadeTo::create(0.125f, 255), host::ScaleTo::create(0.125f, 1)),
         host::MoveTo::create(5.0f / 6.0f, c + host::Vec2{0, 80}),
         host::Spawn::create(host::FadeOut::create(0.25f), host::MoveTo::create(0.25f, c + host::Vec2{0, 140})),
         host::CallFunc::create([from] {
             if (!isCurrent(g.fvHost, from)) return;
             // The count drops before the call below, so the last panel to finish sees zero and
             // lets the host go.
             if (g.fvRising > 0) --g.fvRising;
             fvWaveOutCallback(from);
         }),
         host::RemoveSelf::create()}));
}

void fvWaveOutCallback(const std::weak_ptr<host::Layer>& from) {
    auto layer = from.lock();
    if (!layer || !isCurrent(g.fvHost, from)) return;
    if (g.fvWaiting.empty()) {
        // The host goes once nothing waits and no panel is still rising (a later change would
        // otherwise vanish mid-rise with it).
        if (g.fvRising == 0) {
            // The reset comes first for the same reason as with the texts; the locked layer keeps
            // the node alive until this function returns.
            g.fvHost.reset();
            layer->removeFromParent();
        }
        return;
    }
    int change = g.fvWaiting.front();
    g.fvWaiting.pop_front();
    showChange(layer, change, from);
}

}  // namespace

std::string attrText(int code, int value) {
    // The code is an offset from 'a', so attrText(3, 12) gives "c+12"; a code out of range shows
    // '?'.
    char letter = code >= 1 && code <= g_Fellow_Attr_Count ? static_cast<char>('a' + code - 1) : '?';
    return std::string(1, letter) + "+" + std::to_string(value);
}

// std::to_string already writes the minus sign, so only a rise needs its sign added.
std::string fightValueText(int change) { return (change > 0 ? "+" : "") + std::to_string(change); }
const char* fightValueFont(int change) { return change > 0 ? kRiseFont : kFallFont; }

host::LayerPtr setWaveText(const AttrGainList& gains, int kind) {
    std::vector<Text> texts;
    texts.reserve(gains.size());
    int k = kind == g_waveType_Encourage ? g_waveType_Attr : kind;  // gains always draw as gains
    for (const auto& gain : gains) texts.push_back({g_waveType_Attr, gain, {}});
    return queue(std::move(texts), k);
}

host::LayerPtr setWaveText(const std::vector<std::string>& fateNames) {
    std::vector<Text> texts;
    texts.reserve(fateNames.size());
    for (const auto& name : fateNames) texts.push_back({g_waveType_Encourage, {}, name});
    return queue(std::move(texts), g_waveType_Encourage);
}

void clearWaveText() { forgetTexts(); }

host::LayerPtr setFightValue(int change) {
    if (change == 0) return nullptr;
    g.fvWaiting.push_back(change);
    while (g.fvWaiting.size() > kMaxWaiting) g.fvWaiting.pop_front();
    host::LayerPtr made;
    auto layer = g.fvHost.lock();
    if (!layer) {
        made = makeHost("fightValueWave", true);
        g.fvHost = made;
        // Panels of a host that is gone no longer report their end, so the count starts over.
        g.fvRising = 0;
        layer = made;
    }
    // Takes the change just pushed, so nothing stays waiting between calls and changes in quick
    // succession rise at the same time.
    fvWaveOutCallback(g.fvHost);
    return made;
}

std::size_t waitingTexts() { return g.waiting.size(); }

// Layers still on screen are not removed; they only stop being current, so their callbacks and
// Exit handlers leave the new state alone.
void release() { g = State{}; }

}  // namespace waveTextMgr
