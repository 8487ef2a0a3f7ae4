// A parent for sprites that share one texture. Headless it only holds the texture; the children are
// drawn as ordinary sprites.
#pragma once

#include <memory>
#include <string>

#include "host/Node.h"
#include "host/Texture2D.h"

namespace host {

class SpriteBatchNode : public Node {
public:
    static std::shared_ptr<SpriteBatchNode> create(const std::string& file, int capacity = 29);
    static std::shared_ptr<SpriteBatchNode> createWithTexture(const TexturePtr& texture, int capacity = 29);
    const char* kind() const override { return "SpriteBatchNode"; }

    const TexturePtr& getTexture() const { return texture_; }
    void setTexture(const TexturePtr& texture) { texture_ = texture; }
    // The file asked for ("" when made from a texture).
    const std::string& getResourceName() const { return resourceName_; }

private:
    TexturePtr texture_;
    std::string resourceName_;
};

}  // namespace host
