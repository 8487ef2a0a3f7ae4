// The script-host manager: background image loading into the texture cache, and gray drawing of a
// sprite switched on and off.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/Texture2D.h"

namespace host {
class Sprite;
}

class CScriptManager {
public:
    using ImageCallback = std::function<void(host::TexturePtr texture)>;

    static CScriptManager& getInstance();

    // Loads the image at fullPath into the texture cache in the background. The callback runs once on
    // the game thread from a later frame, with the texture, or with null when the image cannot be
    // loaded, so a loading screen waiting on it always moves on.
    void CreateAddImageAsyncForScript(ImageCallback callback, const std::string& fullPath);

    // Gray drawing on (disable) and off (enanle) for one sprite; null is ignored.
    void disableSpriteForScript(host::Sprite* sprite);
    void enanleSpriteForScript(host::Sprite* sprite);

private:
    CScriptManager() = default;
};
