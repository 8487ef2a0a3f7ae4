// Placeholder bodies; being written.
#include "game/mgr/resourceManager.h"

#include "native/CScriptManager.h"

namespace rmgr {
namespace {
struct State {
    std::set<std::string> common, module;
};
State g;
}  // namespace

void init() { g = State{}; }
void loadSpriteFramesWithFile(const std::string&, bool) {}
host::SpritePtr createSprite(const std::string& path, bool) { return host::Sprite::create(path); }
void addImageAsync(const std::string& path, std::function<void(host::TexturePtr)> callback) {
    CScriptManager::getInstance().CreateAddImageAsyncForScript(std::move(callback), path);
}
const std::set<std::string>& commonres() { return g.common; }
const std::set<std::string>& res() { return g.module; }

}  // namespace rmgr
