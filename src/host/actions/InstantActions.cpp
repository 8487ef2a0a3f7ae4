/*
 * Actions whose whole effect happens in a single update(), which ignores the progress it is given:
 * they run a callback or show, hide, remove or move the target node. Without a target they do
 * nothing.
 */
#include "host/actions/InstantActions.h"

#include "host/ErrorBoundary.h"
#include "host/Node.h"

namespace host {

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    auto a = std::make_shared<CallFunc>();
    a->fn_ = std::move(fn);
    return a;
}

std::shared_ptr<CallFunc> CallFunc::create(std::function<void(Node*)> fn) {
    auto a = std::make_shared<CallFunc>();
    a->fnNode_ = std::move(fn);
    return a;
}

ActionPtr CallFunc::clone() const {
    auto a = std::make_shared<CallFunc>();
    // Both slots are copied although create() fills just one, so the clone keeps whichever form
    // was given.
    a->fn_ = fn_;
    a->fnNode_ = fnNode_;
    return a;
}

void CallFunc::update(float) {
    if (!target_) return;
    // Copies: the callback may drop the last reference to this action.
    auto keep = shared_from_this();
    Node* node = target_;
    // An action created with an empty function matches neither branch and does nothing.
    if (fn_) {
        auto fn = fn_;
        guard("action callback", fn);
    } else if (fnNode_) {
        auto fn = fnNode_;
        guard("action callback", [&] { fn(node); });
    }
}

ActionPtr Show::reverse() const { return Hide::create(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

void RemoveSelf::update(float) {
    // Removal may end this node's actions and clear target_, so nothing here uses it afterwards.
    if (target_) target_->removeFromParent(true);
}

std::shared_ptr<Place> Place::create(Vec2 position) {
    auto a = std::make_shared<Place>();
    a->position_ = position;
    return a;
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

}  // namespace host
