/*
 * Keeps one shared texture per image file and serves immediate and deferred loads through the same
 * load function. Deferred requests wait in a queue that a frame pump owns; the cache holds only a
 * weak pointer to it. Failed loads are not cached, so each new request tries the file again, while
 * reported_ keeps the log to one line per name.
 */
#include "host/TextureCache.h"

#include <utility>
#include <vector>

#include "host/Director.h"
#include "host/ErrorBoundary.h"
#include "host/FileUtils.h"
#include "host/HostLog.h"

namespace host {

// The queue of deferred loads, along with the handle its pump needs to remove itself.
struct TextureCache::Pending {
    std::vector<std::pair<std::string, AsyncCallback>> items;
    Director::PumpHandle pump = 0;
};

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

// Falls back to the name itself, which serves keys that addTexture registered and that are not
// files.
std::string TextureCache::keyFor(const std::string& name) const {
    std::string full = FileUtils::getInstance().fullPathForFilename(name);
    return full.empty() ? name : full;
}

// The key is the resolved path, so two names for the same file share one texture. That texture
// keeps the name it was first asked for by.
TexturePtr TextureCache::load(const std::string& path) {
    std::string full = path.empty() ? std::string() : FileUtils::getInstance().fullPathForFilename(path);
    if (!full.empty()) {
        if (auto it = textures_.find(full); it != textures_.end()) return it->second;
        auto tex = std::make_shared<Texture2D>();
        if (tex->initWithFile(path, full)) {
            textures_.emplace(full, tex);
            return tex;
        }
    }
    // Logged once per name: screens may ask for the same missing image every frame.
    noteMissingImage(path);
    if (reported_.insert(path).second)
        warn(std::string(full.empty() ? "image not found" : "not a PNG or JPEG image") + ": " + path);
    return nullptr;
}

TexturePtr TextureCache::addImage(const std::string& path) { return load(path); }

void TextureCache::addImageAsync(const std::string& path, AsyncCallback callback) {
    auto pending = pending_.lock();
    if (!pending) {
        // One pump serves every pending load; it holds the queue, so a director reset drops both.
        pending = std::make_shared<Pending>();
        pending_ = pending;
        // The lambda's copy of the pointer is what keeps the queue alive between frames.
        pending->pump = Director::getInstance().addFramePump([pending] {
            auto& cache = TextureCache::getInstance();
            // Callbacks may call addImageAsync, which appends to pending->items; looping over a
            // moved-out list keeps the iterators valid.
            auto items = std::move(pending->items);
            pending->items.clear();
            for (auto& [name, cb] : items) {
                // The file is read here, inside the pump, so the load takes its time out of this
                // frame.
                TexturePtr tex = cache.load(name);
                if (auto& callback = cb) guard("async image load", [&] { callback(tex); });
            }
            // Loads asked for by the callbacks wait for the next frame in the same queue.
            if (pending->items.empty()) {
                // A callback may have reset the cache and started a new queue; the comparison
                // keeps this pump from clearing the pointer to that one.
                if (cache.pending_.lock() == pending) cache.pending_.reset();
                Director::getInstance().removeFramePump(pending->pump);
            }
        });
    }
    pending->items.emplace_back(path, std::move(callback));
}

// While a batch is being delivered, this counts only requests added since it began, as the batch
// has left the queue.
std::size_t TextureCache::getPendingAsyncCount() const {
    auto pending = pending_.lock();
    return pending ? pending->items.size() : 0;
}

TexturePtr TextureCache::getTextureForKey(const std::string& key) const {
    // The key is tried as given before it is resolved, so a key registered through addTexture wins
    // over a file of that name.
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    if (auto it = textures_.find(keyFor(key)); it != textures_.end()) return it->second;
    return nullptr;
}

void TextureCache::addTexture(const std::string& key, const TexturePtr& texture) {
    if (!texture) return;
    textures_[key] = texture;
}

void TextureCache::removeTexture(const TexturePtr& texture) {
    if (!texture) return;
    // The same texture may be stored under several keys, and all of them go.
    std::erase_if(textures_, [&](auto& kv) { return kv.second == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key) == 0) textures_.erase(keyFor(key));
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 means that the map holds the only reference.
    std::erase_if(textures_, [](auto& kv) { return kv.second.use_count() == 1; });
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::noteMissingImage(const std::string& name) {
    if (!name.empty()) missing_.insert(name);
}

void TextureCache::reset() {
    textures_.clear();
    reported_.clear();
    missing_.clear();
    // The local pointer keeps the queue alive while its pump is removed. Callbacks still waiting
    // are dropped without a call.
    if (auto pending = pending_.lock()) {
        pending_.reset();
        Director::getInstance().removeFramePump(pending->pump);
    }
}

}  // namespace host
