/*
 * Passes enter, exit and clean-up on to a stencil held outside the child list, entering it after
 * the node and taking it out before.
 */
#include "host/ClippingNode.h"

#include "host/Director.h"

namespace host {

std::shared_ptr<ClippingNode> ClippingNode::create() { return std::make_shared<ClippingNode>(); }

std::shared_ptr<ClippingNode> ClippingNode::create(const NodePtr& stencil) {
    auto c = create();
    c->setStencil(stencil);
    return c;
}

ClippingNode::~ClippingNode() {
    if (stencil_ && stencil_->isRunning() && Director::isAlive()) stencil_->onExit();
}

void ClippingNode::setStencil(const NodePtr& stencil) {
    if (stencil == stencil_) return;
    // The old stencil leaves the stage while this node still holds it; the assignment below may
    // release its last reference.
    if (stencil_ && running_) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && running_) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    Node::cleanup();
    if (stencil_) stencil_->cleanup();
}

}  // namespace host
