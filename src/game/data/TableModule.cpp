#include "game/data/TableModule.h"

#include <exception>

#include "game/common/log.h"
#include "host/FileUtils.h"

namespace tables {

TableModule::TableModule(std::string moduleName, std::string fileStem)
    : name_(std::move(moduleName)), path_("Scripts/data/" + fileStem) {}

bool TableModule::load() {
    if (loaded_) return hasData_;
    return readFile(false);
}

bool TableModule::reload() { return readFile(true); }

void TableModule::release() {
    clearData();
    loaded_ = false;
    hasData_ = false;
}

bool TableModule::readFile(bool keepOldOnFailure) {
    loaded_ = true;
    const std::string file = path_ + ".json";
    std::string full = host::FileUtils::getInstance().fullPathForFilename(file);
    std::string error;
    bool ok = false;
    if (full.empty()) {
        error = "file not found";
    } else {
        try {
            ok = parseFile(full, error);
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown failure";
        }
    }
    if (ok) {
        hasData_ = true;
        return true;
    }
    if (keepOldOnFailure && hasData_) {
        Log::error("config table " + name_ + ": cannot read " + file + " (" + error + "); keeping the data read before");
        return false;
    }
    Log::error("config table " + name_ + ": cannot read " + file + " (" + error + "); the table is empty");
    clearData();
    hasData_ = false;
    return false;
}

}  // namespace tables
