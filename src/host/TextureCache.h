// The texture cache: textures by the full path of their file, loaded at once or in the background.
// A background load delivers its result from a frame pump on the game thread, at the next frame at the
// earliest, exactly once, with null on failure. Director::reset drops loads still pending, uncalled.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "host/Texture2D.h"

namespace host {

class TextureCache {
public:
    static TextureCache& getInstance();

    // The texture of an image file (a name on the search paths or an absolute path); null when the
    // file is missing or not an image (logged once per name).
    TexturePtr addImage(const std::string& path);

    using AsyncCallback = std::function<void(TexturePtr)>;
    // Loads in the background; the callback runs on the game thread from a later frame, exactly once,
    // with the texture or null. A null callback loads and reports nothing.
    void addImageAsync(const std::string& path, AsyncCallback callback);
    std::size_t getPendingAsyncCount() const;

    // A cached texture by key: the full path, or a name that resolves to it. Null when not cached.
    TexturePtr getTextureForKey(const std::string& key) const;
    // Registers a texture made elsewhere under a key (replaces any texture of that key).
    void addTexture(const std::string& key, const TexturePtr& texture);
    void removeTexture(const TexturePtr& texture);
    void removeTextureForKey(const std::string& key);
    // Drops textures that nothing outside the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return textures_.size(); }

    // Names of images and frames asked for and not found since the last reset: files that failed to
    // load and names that sprites stand in for with a placeholder.
    const std::set<std::string>& getMissingImages() const { return missing_; }
    void noteMissingImage(const std::string& name);

    // Forgets textures, pending loads and the logged names (tests).
    void reset();

private:
    TextureCache() = default;
    std::string keyFor(const std::string& name) const;
    TexturePtr load(const std::string& path);

    struct Pending;
    std::unordered_map<std::string, TexturePtr> textures_;
    std::set<std::string> reported_;
    std::set<std::string> missing_;
    // Owned by the frame pump that delivers them, so that a director reset drops both together.
    std::weak_ptr<Pending> pending_;
};

}  // namespace host
