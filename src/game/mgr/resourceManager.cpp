#include "game/mgr/resourceManager.h"

#include "game/common/log.h"
#include "game/common/toolText.h"
#include "host/FileUtils.h"
#include "host/SpriteFrameCache.h"
#include "native/CScriptManager.h"

namespace rmgr {
namespace {

struct State {
    std::set<std::string> common, module;
};
State g;

// A common file goes to the common set; a module file only when it is not common already.
void record(const std::string& fullPath, bool common) {
    if (common)
        g.common.insert(fullPath);
    else if (!g.common.count(fullPath))
        g.module.insert(fullPath);
}

std::string fullPath(const std::string& path) {
    return path.empty() ? std::string{} : host::FileUtils::getInstance().fullPathForFilename(path);
}

}  // namespace

void init() { g = State{}; }

void loadSpriteFramesWithFile(const std::string& path, bool common) {
    std::string full = fullPath(path);
    if (full.empty() || !tool::checkStrEndsWith(full, ".plist")) return;
    // A damaged sheet adds no frames and is not counted as loaded.
    if (host::SpriteFrameCache::getInstance().addSpriteFramesWithFile(full)) record(full, common);
}

host::SpritePtr createSprite(const std::string& path, bool common) {
    std::string full = fullPath(path);
    if (full.empty()) return nullptr;
    auto sprite = host::Sprite::create(full);
    if (sprite->isArtMissing()) return nullptr;
    record(full, common);
    return sprite;
}

void addImageAsync(const std::string& path, std::function<void(host::TexturePtr)> callback) {
    if (path.empty() || !callback) {
        Log::error("call back or imagePath nil");
        return;
    }
    // A path the search cannot find goes through as it is; the load then reports null.
    std::string full = fullPath(path);
    CScriptManager::getInstance().CreateAddImageAsyncForScript(std::move(callback), full.empty() ? path : full);
}

const std::set<std::string>& commonres() { return g.common; }
const std::set<std::string>& res() { return g.module; }

}  // namespace rmgr
