/*
 * Makes batch nodes that hold one texture, fetched by file name through the texture cache or
 * handed in; the capacity argument is accepted but has no effect.
 */
#include "host/SpriteBatchNode.h"

#include "host/TextureCache.h"

namespace host {

std::shared_ptr<SpriteBatchNode> SpriteBatchNode::create(const std::string& file, int) {
    auto b = std::make_shared<SpriteBatchNode>();
    b->texture_ = TextureCache::getInstance().addImage(file);
    b->resourceName_ = file;
    return b;
}

std::shared_ptr<SpriteBatchNode> SpriteBatchNode::createWithTexture(const TexturePtr& texture, int) {
    auto b = std::make_shared<SpriteBatchNode>();
    b->texture_ = texture;
    return b;
}

}  // namespace host
