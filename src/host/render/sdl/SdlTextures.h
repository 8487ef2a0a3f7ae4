// Image textures of the desktop backend: files loaded through SDL2_image once per renderer, with a
// grayscale variant made on demand. A file that cannot be loaded is remembered as missing (and
// reported once), so that its nodes are drawn as placeholders without retrying every frame.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "host/Texture2D.h"

namespace host::sdl {

struct ImageTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    explicit operator bool() const { return texture != nullptr; }
};

class TextureStore {
public:
    TextureStore() = default;
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    void setRenderer(SDL_Renderer* renderer);

    // The texture of a file name (resolved through FileUtils) or full path; empty when missing.
    ImageTexture get(const std::string& name, bool gray = false);
    // The image of a host texture: its file, or the pixels made for it in memory (render textures).
    ImageTexture get(const TexturePtr& texture, bool gray = false);

    // Render targets of host textures made in memory, made on first use at the texture's size.
    // Null when the renderer cannot draw into textures.
    SDL_Texture* target(const TexturePtr& texture);
    // Frees the targets of host textures that have gone.
    void pruneTargets();
    bool isMissing(const std::string& name) const;
    void clear();
    std::size_t size() const { return textures_.size(); }

    // Grayscale copy of a surface (luma weights 0.299, 0.587, 0.114; alpha kept). Caller frees.
    static SDL_Surface* makeGray(SDL_Surface* source);

private:
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<std::string, ImageTexture> textures_;  // key: name, plus "\x1fgray" for gray
    struct Target {
        std::weak_ptr<Texture2D> owner;
        ImageTexture image;
    };
    std::unordered_map<const Texture2D*, Target> targets_;
};

}  // namespace host::sdl
