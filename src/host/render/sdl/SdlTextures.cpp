#include "host/render/sdl/SdlTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/FileUtils.h"
#include "host/HostLog.h"

namespace host::sdl {

TextureStore::~TextureStore() { clear(); }

void TextureStore::setRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_) return;
    clear();
    renderer_ = renderer;
}

namespace {

constexpr std::uintmax_t kMaxImageFileBytes = std::uintmax_t(256) << 20;

std::size_t bytesOf(const ImageTexture& t) {
    return t.texture ? static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4 : 0;
}

// Bytes of an image file; false when it cannot be read or is too large to be an image at all.
bool readFile(const std::string& path, std::string& out) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxImageFileBytes) return false;
    std::ifstream f(path, std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

void TextureStore::clear() {
    for (auto& [k, e] : textures_)
        if (e.image.texture) SDL_DestroyTexture(e.image.texture);
    textures_.clear();
    bytes_ = 0;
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

void TextureStore::endFrame() {
    ++frame_;
    pruneTargets();
    if (bytes_ <= budget_) return;
    std::vector<std::pair<std::uint64_t, std::string>> idle;
    for (const auto& [k, e] : textures_)
        if (e.image.texture && frame_ - e.lastUsed > kTextureIdleFrames) idle.emplace_back(e.lastUsed, k);
    std::sort(idle.begin(), idle.end());
    for (const auto& [used, k] : idle) {
        if (bytes_ <= budget_) break;
        auto it = textures_.find(k);
        bytes_ -= bytesOf(it->second.image);
        SDL_DestroyTexture(it->second.image.texture);
        textures_.erase(it);
    }
}

void TextureStore::releaseUnusedSince(std::uint64_t frame) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Missing files stay remembered: they hold no texels and are not retried.
        if (it->second.image.texture && it->second.lastUsed < frame) {
            bytes_ -= bytesOf(it->second.image);
            SDL_DestroyTexture(it->second.image.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

bool TextureStore::isMissing(const std::string& name) const {
    auto it = textures_.find(name);
    return it != textures_.end() && !it->second.image.texture;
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
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.image;
    }
    ImageTexture t = load(name, gray);
    textures_[key] = {t, frame_};
    bytes_ += bytesOf(t);
    return t;
}

ImageTexture TextureStore::load(const std::string& name, bool gray) {
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    // A missing image was reported by the texture cache when its node asked for it.
    if (path.empty()) return {};
    std::string bytes;
    if (!readFile(path, bytes)) {
        warnOnce("image cannot be read, drawn as a placeholder: " + name);
        return {};
    }
    // The header is checked before decoding: the decoder would allocate whatever it claims.
    if (int w = 0, h = 0; readImageSize(bytes, w, h) && (w > maxSide_ || h > maxSide_)) {
        warnOnce("image too large (" + std::to_string(w) + "x" + std::to_string(h) + "), drawn as a placeholder: " + name);
        return {};
    }
    std::string ext = std::filesystem::path(path).extension().string();
    if (!ext.empty()) ext.erase(0, 1);
    SDL_Surface* s =
        IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, ext.c_str());
    if (!s) {
        warnOnce("image cannot be read, drawn as a placeholder: " + name + ": " + IMG_GetError());
        return {};
    }
    ImageTexture t;
    SDL_Surface* use = gray ? makeGray(s) : s;
    if (use) {
        t.texture = SDL_CreateTextureFromSurface(renderer_, use);
        t.width = use->w;
        t.height = use->h;
    }
    if (use && use != s) SDL_FreeSurface(use);
    SDL_FreeSurface(s);
    if (!t.texture) {
        warnOnce("image cannot be made a texture: " + name + ": " + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace host::sdl
