/*
 * Builds one object for each table module and finds it by name or path. The two module lists are
 * macros expanded twice: in the State constructor to create the objects, and at the end of the
 * file to define each namespace's module() accessor. A module added to a list therefore gets both
 * its registry entry and its accessor. The lookups hand out pointers to objects the State owns,
 * and loading itself is left to TableModule.
 */
#include "game/data/tableRegistry.h"

#include <memory>
#include <unordered_map>

#include "game/common/log.h"
#include "game/data/DBModules.h"

namespace tables {

// Hand-written modules: module name and file stem.
// clang-format off
#define TABLES_LIST_MODULES(X)                                  \
    X(DB_ActionList, "DB_ActionList", ActionListDoc)            \
    X(DB_BGConfig, "DB_BGConfig", BGConfigDoc)                  \
    X(DB_HomeConfig, "DB_HomeConfig", HomeConfigDoc)            \
    X(DB_MainMenu, "DB_MainMenu", MainMenuDoc)                  \
    X(DB_MainSceneNPC, "DB_MainSceneNPC", MainSceneNPCDoc)      \
    X(DB_ResInfo, "DB_ResInfo", ResInfoDoc)                     \
    X(DB_attackShowEffect, "DB_attackShowEffect", AttackShowDoc) \
    X(DB_drama, "DB_drama", DramaDoc)                           \
    X(DB_rankList, "DB_rank", RankListDoc)                      \
    X(DB_skillShowEffect, "DB_skillShowEffect", SkillShowDoc)
// clang-format on

namespace {

// The data name of a generated table: the name without "DB_", but for two exports.
std::string dataNameOf(const std::string& module) {
    if (module == "DB_AnimationList") return "AnimationList_DB";
    if (module == "DB_Fellow") return "Heroes";
    // Drops the three characters of "DB_", so "DB_unlock" becomes "unlock". Every name passed in
    // has to start with that prefix.
    return module.substr(3);
}

// The maps point at objects owned by modules. Those stay in place when the vector grows, but
// removing or replacing an entry would leave dangling pointers in both maps and in the references
// kept by the module() accessors.
struct State {
    std::vector<std::unique_ptr<TableModule>> modules;
    std::vector<std::string> names;
    std::unordered_map<std::string, TableModule*> byName;
    std::unordered_map<std::string, TableModule*> byPath;

    State() {
#define TABLES_ADD_GENERATED(NAME) modules.push_back(std::make_unique<ConfigTable>(#NAME, dataNameOf(#NAME)));
        TABLES_GENERATED_MODULES(TABLES_ADD_GENERATED)
#undef TABLES_ADD_GENERATED
// NOLINTNEXTLINE(bugprone-macro-parentheses): DOC is a type
#define TABLES_ADD_LIST(NAME, STEM, DOC) modules.push_back(std::make_unique<ListModuleOf<DOC>>(#NAME, STEM));
        TABLES_LIST_MODULES(TABLES_ADD_LIST)
#undef TABLES_ADD_LIST
        for (auto& m : modules) {
            names.push_back(m->name());
            // emplace keeps the first entry for a key, so a second module with the same name or
            // path would be built but not found through that key.
            byName.emplace(m->name(), m.get());
            byPath.emplace(m->path(), m.get());
        }
    }
};

State& state() {
    // Built on the first call, so an accessor used during static initialisation still finds a
    // complete registry.
    static State s;
    return s;
}

}  // namespace

const std::vector<std::string>& moduleNames() { return state().names; }

TableModule* findModule(std::string_view moduleName) {
    auto& s = state();
    auto it = s.byName.find(std::string(moduleName));
    return it == s.byName.end() ? nullptr : it->second;
}

// A cast of nullptr gives nullptr, so an unknown name and a list module's name give the same
// answer.
ConfigTable* findTable(std::string_view moduleName) { return dynamic_cast<ConfigTable*>(findModule(moduleName)); }

ListModule* findListModule(std::string_view moduleName) { return dynamic_cast<ListModule*>(findModule(moduleName)); }

bool loadModule(std::string_view path) {
    auto& s = state();
    // The key is the path without ".json", and it follows the file stem: DB_rankList is found
    // under "Scripts/data/DB_rank".
    auto it = s.byPath.find(std::string(path));
    if (it == s.byPath.end()) {
        Log::error("config table: no module at " + std::string(path));
        return false;
    }
    return it->second->load();
}

int reloadLoadedModules() {
    int failed = 0;
    for (auto& m : state().modules)
        if (m->isLoaded() && !m->reload()) ++failed;
    return failed;
}

}  // namespace tables

// Each module namespace reaches its object in the registry once.
#define TABLES_DEFINE_GENERATED(NAME)                                  \
    ::tables::ConfigTable& NAME::module() {                            \
        static ::tables::ConfigTable& m = *::tables::findTable(#NAME); \
        return m;                                                      \
    }
// The accessors dereference the lookup unchecked, which holds because the same list filled the
// registry. The list form also casts to its DOC type, which must be the one the object was built
// with.
TABLES_GENERATED_MODULES(TABLES_DEFINE_GENERATED)
#undef TABLES_DEFINE_GENERATED

#define TABLES_DEFINE_LIST(NAME, STEM, DOC)                                                                     \
    ::tables::ListModuleOf<::tables::DOC>& NAME::module() {                                                     \
        static auto& m = static_cast<::tables::ListModuleOf<::tables::DOC>&>(*::tables::findListModule(#NAME)); \
        return m;                                                                                               \
    }
TABLES_LIST_MODULES(TABLES_DEFINE_LIST)
#undef TABLES_DEFINE_LIST
