// An off-screen target: nodes visited between begin() and end() are drawn into its texture. Headless
// it records what was drawn and cannot save; a drawing backend installs a RenderTextureBackend.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/Node.h"
#include "host/Sprite.h"
#include "host/Texture2D.h"

namespace host {

class RenderTexture;

class RenderTextureBackend {
public:
    virtual ~RenderTextureBackend() = default;
    virtual void clear(RenderTexture& target, Color4B color) = 0;
    virtual void draw(RenderTexture& target, Node& node) = 0;
    // Writes the texture as an image file at a full path; false on failure.
    virtual bool save(RenderTexture& target, const std::string& fullPath) = 0;
};

class RenderTexture : public Node {
public:
    RenderTexture() = default;
    // Width and height in pixels; null when either is not positive.
    static std::shared_ptr<RenderTexture> create(int width, int height);
    const char* kind() const override { return "RenderTexture"; }

    void begin();
    // Clears to the colour (components 0..1), then begins.
    void beginWithClear(float r, float g, float b, float a);
    void end();
    bool isDrawing() const { return drawing_; }
    // Draws the node and its subtree into the texture; ignored outside begin()/end().
    void visit(const NodePtr& node);
    void clear(float r, float g, float b, float a);

    // Nodes drawn since the last clear, oldest first (weak: they may have gone since).
    const std::vector<std::weak_ptr<Node>>& getDrawnNodes() const { return drawn_; }
    std::size_t getDrawCount() const { return drawn_.size(); }
    Color4B getClearColor() const { return clearColor_; }

    const TexturePtr& getTexture() const { return texture_; }
    // A sprite showing the texture, for putting the result on stage.
    const std::shared_ptr<Sprite>& getSprite() const { return sprite_; }

    // Saves under the writable directory. Headless (no backend) this returns false.
    bool saveToFile(const std::string& fileName);

    static void setBackend(std::shared_ptr<RenderTextureBackend> backend);

private:
    TexturePtr texture_;
    std::shared_ptr<Sprite> sprite_;
    std::vector<std::weak_ptr<Node>> drawn_;
    Color4B clearColor_{0, 0, 0, 0};
    bool drawing_ = false;
};

}  // namespace host
