#include "game/reloadModules.h"

#include "game/common/log.h"
#include "game/conf.h"
#include "game/data/tableRegistry.h"
#include "game/platform.h"

namespace tool {

bool reloadModule(const std::string& path) {
    if (path == "Scripts/conf") {
        bool ok = loadConf();
        platform::Init();  // the partner id comes from the SDK again on the builds that have one
        return ok;
    }
    for (const std::string& name : tables::moduleNames())
        if (tables::TableModule* m = tables::findModule(name); m && m->path() == path) return m->reload();
    Log::error("reloadModule: no module at", path);
    return false;
}

void reload() {
    loadConf();
    platform::Init();
    int failed = tables::reloadLoadedModules();
    if (failed > 0) Log::error("configuration tables that could not be read again:", failed);
}

}  // namespace tool
