// Reading the client's files again after a package download (names of `tool`).
#pragma once

#include <string>

namespace tool {

// Reads one module again from the current files: the settings ("Scripts/conf") or a configuration
// table by its path ("Scripts/data/DB_unlock"). False for an unknown path (logged) or a failed read.
bool reloadModule(const std::string& path);
// After a package download: the settings and every configuration table in use are read again.
void reload();

}  // namespace tool
