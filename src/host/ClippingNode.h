// A node whose children are drawn only where its stencil draws (or, inverted, only where it does not).
// The stencil is not a child: it is placed in the clipping node's space, and enters and leaves the
// stage with the clipping node so that its actions run.
#pragma once

#include <memory>

#include "host/Node.h"

namespace host {

class ClippingNode : public Node {
public:
    ClippingNode() = default;
    ~ClippingNode() override;
    static std::shared_ptr<ClippingNode> create();
    static std::shared_ptr<ClippingNode> create(const NodePtr& stencil);
    const char* kind() const override { return "ClippingNode"; }

    void setStencil(const NodePtr& stencil);
    const NodePtr& getStencil() const { return stencil_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    // 1 (the default) clips by the stencil's shape; below 1, only stencil pixels whose alpha exceeds
    // the threshold count.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

private:
    NodePtr stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};

}  // namespace host
