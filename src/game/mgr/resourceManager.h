// rmgr: sprite sheets and images, background image loads for the loading screen, and the record of
// which files were loaded (common resources and module resources).
#pragma once

#include <functional>
#include <set>
#include <string>

#include "host/Sprite.h"
#include "host/Texture2D.h"

namespace rmgr {

// Empties both records.
void init();
// Adds a ".plist" sheet's frames to the sprite-frame cache; other paths are ignored.
void loadSpriteFramesWithFile(const std::string& path, bool common = false);
// A sprite of the image, or null when the file cannot be found or is not an image.
host::SpritePtr createSprite(const std::string& path, bool common = false);
// Loads the image into the texture cache in the background; the callback runs once on the game
// thread, with null when the image could not be loaded. Without a path or a callback it logs an
// error and never calls back. Nothing is recorded.
void addImageAsync(const std::string& path, std::function<void(host::TexturePtr)> callback);

const std::set<std::string>& commonres();
const std::set<std::string>& res();

}  // namespace rmgr
