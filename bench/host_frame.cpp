// One headless frame of a scene with 2,000 nodes (a tree of 20 layers of 99 sprites-like nodes),
// 200 of them running actions: eased moves, fades in sequences, spins for ever, scale pulses.
#include <benchmark/benchmark.h>

#include "host/Director.h"
#include "host/actions/Actions.h"
#include "host/render/null/NullBackend.h"

using namespace host;

namespace {

// Builds a fixed scene on the shared director with a null backend, then times whole passes of its
// main loop. buildScene starts from a reset director and ends with one pass of zero seconds, which
// keeps the first frame out of the timing. Each timed pass advances the actions by 1/60 s; they
// all repeat for ever, so the load does not run out however many iterations are made.
void buildScene(int nodes, int withActions) {
    auto& d = Director::getInstance();
    d.reset();
    d.setBackend(std::make_unique<NullBackend>());
    auto scene = Scene::create();
    int made = 1, acting = 0;
    while (made < nodes) {
        auto layer = Layer::create();
        scene->addChild(layer);
        ++made;
        // The scene itself counts as the first node, so with 2000 asked for the last layer stops
        // at 98 children: 1 + 19 * 100 + 1 + 98.
        for (int i = 0; i < 99 && made < nodes; ++i, ++made) {
            auto n = Node::create();
            n->setPosition(float(i * 11 % 1136), float(i * 7 % 640));
            n->setContentSize(Size(40, 40));
            layer->addChild(n, i % 5, i);
            // Ten nodes of a layer qualify (i = 0, 10 to 90), so 20 layers give just the 200 asked
            // for.
            if (acting < withActions && i % 10 == 0) {
                switch (acting % 4) {
                    case 0:
                        n->runAction(RepeatForever::create(
                            Sequence::create(EaseInOut::create(MoveBy::create(1.0f, Vec2(50, 0)), 2),
                                             EaseInOut::create(MoveBy::create(1.0f, Vec2(-50, 0)), 2))));
                        break;
                    case 1:
                        n->runAction(RepeatForever::create(
                            Sequence::create(FadeOut::create(0.5f), FadeIn::create(0.5f), CallFunc::create([] {}))));
                        break;
                    case 2: n->runAction(RepeatForever::create(RotateBy::create(2.0f, 360))); break;
                    default:
                        n->runAction(RepeatForever::create(Sequence::create(
                            EaseBackOut::create(ScaleTo::create(0.3f, 1.2f)), ScaleTo::create(0.3f, 1.0f))));
                }
                ++acting;
            }
        }
    }
    d.runWithScene(scene);
    d.mainLoop(0);
}

void BM_HostFrame(benchmark::State& state) {
    buildScene(2000, 200);
    auto& d = Director::getInstance();
    for (auto _ : state) d.mainLoop(1.0f / 60);
    state.counters["actions"] = double(d.getActionManager().getNumberOfRunningActions());
    d.reset();
}
BENCHMARK(BM_HostFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
