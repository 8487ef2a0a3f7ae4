// The registry of the 85 configuration-table modules: 75 generated tables and 10 hand-written list
// modules, reached by their module name ("DB_unlock") or loaded by their path ("Scripts/data/DB_unlock";
// the rank list's path is "Scripts/data/DB_rank" and its module name DB_rankList).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/ConfigTable.h"
#include "game/data/ListModule.h"
#include "game/data/TableModule.h"

namespace tables {

// Every module name, generated tables first, each group in alphabetical order.
const std::vector<std::string>& moduleNames();

// nullptr for a name that is no module (or no module of that form).
TableModule* findModule(std::string_view moduleName);
ConfigTable* findTable(std::string_view moduleName);
ListModule* findListModule(std::string_view moduleName);

// Loads the module at a path ("Scripts/data/DB_unlock"); idempotent. False for an unknown path
// (logged) or a module whose file could not be read.
bool loadModule(std::string_view path);

// After a package update: reads every loaded module again from the updated files. Modules not yet
// loaded are read from them when first used. Returns the number of modules that failed.
int reloadLoadedModules();

}  // namespace tables
