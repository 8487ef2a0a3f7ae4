#include "host/render/sdl/SdlTextures.h"

#include <SDL_image.h>

#include "host/FileUtils.h"
#include "host/render/sdl/SdlLog.h"

namespace host::sdl {

TextureStore::~TextureStore() { clear(); }

void TextureStore::setRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
    clear();
    renderer_ = renderer;
}

void TextureStore::clear() {
    for (auto& [k, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    textures_.clear();
    for (auto& [k, t] : targets_)
        if (t.image.texture) SDL_DestroyTexture(t.image.texture);
    targets_.clear();
}

ImageTexture TextureStore::get(const TexturePtr& texture, bool gray) {
    if (!texture) return {};
    if (!texture->getPath().empty()) return get(texture->getPath(), gray);
    auto it = targets_.find(texture.get());
    if (it == targets_.end() || it->second.owner.lock() != texture) return {};
    return it->second.image;
}

SDL_Texture* TextureStore::target(const TexturePtr& texture) {
    if (!texture || !renderer_ || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return nullptr;
    auto it = targets_.find(texture.get());
    if (it != targets_.end()) {
        if (it->second.owner.lock() == texture) return it->second.image.texture;
        // A texture gone and another made at the same address.
        if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
        targets_.erase(it);
    }
    if (!SDL_RenderTargetSupported(renderer_)) {
        warnOnce("render textures are not supported by this renderer");
        return nullptr;
    }
    int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) {
        warnOnce(std::string("render texture cannot be made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Starts transparent.
    SDL_Texture* old = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, old);
    targets_[texture.get()] = {texture, {t, w, h}};
    return t;
}

void TextureStore::pruneTargets() {
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.image.texture) SDL_DestroyTexture(it->second.image.texture);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

bool TextureStore::isMissing(const std::string& name) const {
    auto it = textures_.find(name);
    return it != textures_.end() && !it->second.texture;
}

SDL_Surface* TextureStore::makeGray(SDL_Surface* source) {
    if (!source) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            Uint8* p = row + x * 4;
            auto l = static_cast<Uint8>((p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000);
            p[0] = p[1] = p[2] = l;
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

ImageTexture TextureStore::get(const std::string& name, bool gray) {
    if (name.empty() || !renderer_) return {};
    std::string key = gray ? name + "\x1fgray" : name;
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;

    ImageTexture t;
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        warnOnce("image not found, drawn as a placeholder: " + name);
    } else if (SDL_Surface* s = IMG_Load(path.c_str())) {
        SDL_Surface* use = s;
        if (gray) use = makeGray(s);
        if (use) {
            t.texture = SDL_CreateTextureFromSurface(renderer_, use);
            t.width = use->w;
            t.height = use->h;
        }
        if (use && use != s) SDL_FreeSurface(use);
        SDL_FreeSurface(s);
        if (t.texture) {
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        } else {
            warnOnce("image cannot be made a texture: " + name + ": " + SDL_GetError());
            t = {};
        }
    } else {
        warnOnce("image cannot be read, drawn as a placeholder: " + name + ": " + IMG_GetError());
    }
    textures_[key] = t;
    return t;
}

}  // namespace host::sdl
