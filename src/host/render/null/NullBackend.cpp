/*
 * Counts the nodes a frame would draw, where a hidden node leaves out its whole subtree, and hands
 * key presses to the director's dispatcher.
 */
#include "host/render/null/NullBackend.h"

namespace host {

namespace {
std::size_t visit(const Node& n) {
    if (!n.isVisible()) return 0;
    std::size_t count = 1;
    for (auto& c : n.getChildren()) count += visit(*c);
    return count;
}
}  // namespace

bool NullBackend::pressKey(Key key, bool shift) {
    return Director::getInstance().getKeyDispatcher().keyPressed({key, shift});
}

void NullBackend::render(Scene* scene) { lastVisited_ = scene ? visit(*scene) : 0; }

}  // namespace host
