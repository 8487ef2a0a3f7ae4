#include "game/mgr/waveTextManager.h"

#include <deque>
#include <string>

#include "host/Director.h"
#include "host/Label.h"
#include "host/actions/Actions.h"

namespace waveTextMgr {
namespace {
constexpr float kRiseSeconds = 1.0f;

struct State {
    std::weak_ptr<host::Layer> host;
    std::deque<int> queue;
};
State g;

void playNext(const host::LayerPtr& layer) {
    if (g.queue.empty()) {
        layer->removeFromParent();
        return;
    }
    int diff = g.queue.front();
    g.queue.pop_front();
    auto& d = host::Director::getInstance();
    host::Size vs = d.getVisibleSize();
    host::Vec2 origin = d.getVisibleOrigin();
    auto label = host::Label::createWithSystemFont((diff > 0 ? "+" : "") + std::to_string(diff), "", 30);
    label->setColor(diff > 0 ? host::Color3B{0, 255, 0} : host::Color3B{255, 0, 0});
    label->setPosition(origin.x + vs.width / 2, origin.y + vs.height / 2);
    layer->addChild(label);
    std::weak_ptr<host::Layer> weak = layer;
    label->runAction(host::Sequence::create(
        {host::MoveBy::create(kRiseSeconds, {0, 80}), host::RemoveSelf::create(), host::CallFunc::create([weak] {
             if (auto l = weak.lock()) playNext(l);
         })}));
}
}  // namespace

host::LayerPtr setFightValue(int difference) {
    if (difference == 0) return nullptr;
    g.queue.push_back(difference);
    if (auto existing = g.host.lock(); existing && existing->getParent()) return nullptr;
    auto layer = host::Layer::create();
    layer->setName("fightValueWave");
    g.host = layer;
    playNext(layer);  // its actions start once the caller has put it on the scene
    return layer;
}

void release() { g = State{}; }

}  // namespace waveTextMgr
