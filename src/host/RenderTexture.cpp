/*
 * Records the nodes visited while drawing is on and passes clears, draws and saves to one backend
 * shared by all render textures. beginWithClear empties the record before drawing starts, whereas
 * plain begin adds to what is already there. Without a backend the record is still kept, but
 * saving fails.
 */
#include "host/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "host/FileUtils.h"

namespace host {

namespace {

// A function-local static is built on first use, so the order of static initialisation does not
// matter.
std::shared_ptr<RenderTextureBackend>& backend() {
    static std::shared_ptr<RenderTextureBackend> b;
    return b;
}

// Clamps before scaling, so the value fits a byte: 0.5 gives 127.5, which lround turns into 128,
// and 1.7 gives 255.
std::uint8_t unit(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

void RenderTexture::setBackend(std::shared_ptr<RenderTextureBackend> b) { backend() = std::move(b); }

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    auto rt = std::make_shared<RenderTexture>();
    rt->texture_ = std::make_shared<Texture2D>();
    rt->texture_->initWithSize("RenderTexture", width, height);
    rt->sprite_ = Sprite::createWithTexture(rt->texture_);
    rt->setContentSize(rt->texture_->getContentSize());
    return rt;
}

void RenderTexture::begin() { drawing_ = true; }

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    clear(r, g, b, a);
    begin();
}

void RenderTexture::end() { drawing_ = false; }

void RenderTexture::visit(const NodePtr& node) {
    if (!drawing_ || !node) return;
    drawn_.push_back(node);
    if (auto& b = backend()) b->draw(*this, *node);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    clearColor_ = {unit(r), unit(g), unit(b), unit(a)};
    drawn_.clear();
    if (auto& be = backend()) be->clear(*this, clearColor_);
}

bool RenderTexture::saveToFile(const std::string& fileName) {
    auto& b = backend();
    if (!b || fileName.empty()) return false;
    return b->save(*this, joinPath(FileUtils::getInstance().getWritablePath(), fileName));
}

}  // namespace host
