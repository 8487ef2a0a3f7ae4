/*
 * Forwards image loads to the host's texture cache and gray switching to the sprite itself,
 * keeping no state between calls.
 */
#include "native/CScriptManager.h"

#include "host/ErrorBoundary.h"
#include "host/Sprite.h"
#include "host/TextureCache.h"
#include "log/Logger.h"

namespace {
using Log = logging::Channel<logging::Origin::Native>;
}  // namespace

CScriptManager& CScriptManager::getInstance() {
    static CScriptManager instance;
    return instance;
}

void CScriptManager::CreateAddImageAsyncForScript(ImageCallback callback, const std::string& fullPath) {
    // The lambda holds its own copies of callback and path, because it runs after this call has
    // returned.
    host::TextureCache::getInstance().addImageAsync(
        fullPath, [callback = std::move(callback), fullPath](host::TexturePtr texture) {
            if (!texture) Log::warn("image could not be loaded", fullPath);
            // A null texture is passed on too; an empty callback is skipped, since calling it
            // would throw.
            if (callback) host::guard("image loaded", [&] { callback(texture); });
        });
}

void CScriptManager::disableSpriteForScript(host::Sprite* sprite) {
    if (sprite) sprite->setGray(true);
}

void CScriptManager::enanleSpriteForScript(host::Sprite* sprite) {
    if (sprite) sprite->setGray(false);
}
