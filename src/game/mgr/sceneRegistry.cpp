/*
 * Builds one table of screen rows on first use, sorts it by id and answers the lookups, argument
 * checks and layer builds from it. While it is being filled, file-level pointers lead the
 * Registrar's calls into the unfinished table; afterwards they are null and the rows no longer
 * change. An id without a row opens and builds nothing, yet allows() returns true for it, so
 * callers ask accepts() first.
 */
#include "game/mgr/sceneRegistry.h"

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>

#include "game/common/log.h"
#include "game/ui/screens.h"

namespace smgr::registry {
namespace {

struct Table {
    std::vector<Screen> rows;  // sorted by id
    TopBarHooks topBar;
    std::function<void(bool)> txLoginResult;
    std::shared_ptr<FightScreens> fightScreens;
};

// The name of an argument type in log lines.
std::string typeName(const std::type_info& t) {
    if (t == typeid(int)) return "int";
    if (t == typeid(bool)) return "bool";
    if (t == typeid(std::string) || t == typeid(const char*)) return "text";
    if (t == typeid(std::function<void()>)) return "callback";
    if (t == typeid(void)) return "nothing";
    int status = 0;
    // The demangler allocates the name with malloc and returns null on failure. The mangled name
    // is logged then, and free accepts the null.
    char* name = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : t.name();
    std::free(name);
    return out;
}

// Types must match exactly, with no numeric conversion: an int64 does not fit an int. A const
// char* passes for a string because argAt converts it.
bool fits(const ArgSpec& want, const std::any& v) {
    if (*want.type == typeid(std::any)) return true;
    if (v.type() == *want.type) return true;
    return *want.type == typeid(std::string) && v.type() == typeid(const char*);
}

// Whether the arguments fit the row; logs the first that does not.
bool argumentsFit(const Screen& s, const EventArgs& args) {
    // Walks the declared arguments, so surplus ones from the caller are ignored. With int and text
    // declared and one required, {5} passes, {} fails at argument 1 and {5, true} fails at
    // argument 2.
    for (std::size_t i = 0; i < s.args.size(); ++i) {
        if (i >= args.size()) {
            if (i < s.required) {
                Log::warn("OpenUILayer: layer", s.layerId, "argument", static_cast<int>(i + 1), "expected",
                          typeName(*s.args[i].type), "given nothing");
                return false;
            }
            break;
        }
        if (!fits(s.args[i], args[i])) {
            Log::warn("OpenUILayer: layer", s.layerId, "argument", static_cast<int>(i + 1), "expected",
                      typeName(*s.args[i].type), "given", typeName(args[i].type()));
            return false;
        }
    }
    return true;
}

// Where the features register their rows and hooks, while the table is being built.
std::vector<Screen>* g_registering = nullptr;
TopBarHooks* g_topBarHooks = nullptr;
std::function<void(bool)>* g_txHook = nullptr;
std::shared_ptr<FightScreens>* g_fightScreens = nullptr;

Table& table() {
    // The lambda runs once, at the first call. A registration function must not query the
    // registry, since that would re-enter this initialisation before it has finished.
    static Table t = [] {
        Table built;
        g_registering = &built.rows;
        g_topBarHooks = &built.topBar;
        g_txHook = &built.txLoginResult;
        g_fightScreens = &built.fightScreens;
        Registrar r;
        registerLoginScreens(r);
        registerBagScreens(r);
        registerFellowScreens(r);
        registerEquipScreens(r);
        registerFriendScreens(r);
        registerDungeonScreens(r);
        registerArenaScreens(r);
        registerDetentionHouseScreens(r);
        registerActivitysScreens(r);
        registerTaskScreens(r);
        registerMailScreens(r);
        registerStarMarkScreens(r);
        registerRankScreens(r);
        registerFamilyScreens(r);
        registerShopScreens(r);
        registerRechargeScreens(r);
        registerGameMainScreens(r);
        registerHomeScreens(r);
        registerFightScreens(r);
        registerTestFightScreens(r);
        registerWinOrLoseScreens(r);
        registerCharacterInfoScreens(r);
        registerChatScreens(r);
        registerDialogScreens(r);
        registerPopEffectScreens(r);
        registerGuideScreens(r);
        registerDramaScreens(r);
        registerLoadingScreens(r);
        registerOverlayScreens(r);
        // The pointers lead into the local table, which is about to be returned, so they must not
        // outlive this block. Registrar's methods work only before these resets.
        g_registering = nullptr;
        g_topBarHooks = nullptr;
        g_txHook = nullptr;
        g_fightScreens = nullptr;
        // Lookups need the order by id. The sort is stable, so of two rows with the same id the
        // one registered first stays first, and find() returns that one; the duplicate is logged
        // but kept.
        std::stable_sort(built.rows.begin(), built.rows.end(),
                         [](const Screen& a, const Screen& b) { return a.layerId < b.layerId; });
        for (std::size_t i = 1; i < built.rows.size(); ++i)
            if (built.rows[i].layerId == built.rows[i - 1].layerId)
                Log::error("screen registry: layer", built.rows[i].layerId, "registered twice");
        return built;
    }();
    return t;
}

}  // namespace

Screen& Registrar::add(Screen s) {
    g_registering->push_back(std::move(s));
    // The reference serves for setting further fields at once: the next add may reallocate the
    // vector, and the final sort moves rows.
    return g_registering->back();
}

Screen& Registrar::module(ScreenId<> id, const char* className, std::function<host::NodePtr()> get, void (*release)()) {
    Screen s;
    s.layerId = id;
    s.className = className;
    // The module's getter takes no arguments and the row declares none, so whatever a caller
    // passes fits and is dropped here.
    s.build = [get = std::move(get)](const EventArgs&) { return get(); };
    s.release = release;
    return add(std::move(s));
}

void Registrar::topBar(TopBarHooks hooks) { *g_topBarHooks = std::move(hooks); }
void Registrar::txLoginResult(std::function<void(bool)> hook) { *g_txHook = std::move(hook); }
void Registrar::fightScreens(std::shared_ptr<FightScreens> screens) { *g_fightScreens = std::move(screens); }

const Screen* find(int layerId) {
    const auto& rows = table().rows;
    auto it =
        std::lower_bound(rows.begin(), rows.end(), layerId, [](const Screen& s, int id) { return s.layerId < id; });
    // lower_bound gives the first row whose id is not below layerId, which may be a larger id or
    // the end, hence both tests. The pointer stays valid because the rows are fixed once built.
    return it != rows.end() && it->layerId == layerId ? &*it : nullptr;
}

const std::vector<Screen>& screens() { return table().rows; }

bool has(int layerId) {
    const Screen* s = find(layerId);
    return s && s->opens;
}

bool accepts(int layerId, const EventArgs& args) {
    const Screen* s = find(layerId);
    return s && s->opens && argumentsFit(*s, args);
}

host::NodePtr build(int layerId, const EventArgs& args) {
    const Screen* s = find(layerId);
    // Checked again because scene builders call this without accepts(); argAt would otherwise turn
    // a wrong type into a default value without a word. Neither opens nor the precondition is
    // consulted here.
    if (!s || !argumentsFit(*s, args)) return nullptr;
    host::NodePtr layer = s->build(args);
    if (layer && s->configure) s->configure(*layer, args);
    return layer;
}

bool allows(int layerId, const EventArgs& args) {
    const Screen* s = find(layerId);
    // A row without a precondition is free to open.
    return !s || !s->precondition || s->precondition(args);
}

bool showsAlready(int layerId, const host::NodePtr& showing, const EventArgs& args) {
    const Screen* s = find(layerId);
    return s && s->showsAlready && s->showsAlready(showing, args);
}

bool replaces(int layerId, const host::NodePtr& showing, const EventArgs& args) {
    const Screen* s = find(layerId);
    // Without a hook the answer is no, so openLayer leaves the showing layer in place and drops
    // the new open.
    return s && s->replaces && s->replaces(showing, args);
}

void releaseModules() {
    // Only the layers are forgotten; the rows and their factories stay, so nothing is registered
    // again.
    for (const Screen& s : table().rows)
        if (s.release) s.release();
}

const TopBarHooks& topBar() { return table().topBar; }
std::shared_ptr<FightScreens> fightScreens() { return table().fightScreens; }

void txLoginResult(bool success) {
    // Without a registered hook the result is dropped.
    if (const auto& hook = table().txLoginResult) hook(success);
}

}  // namespace smgr::registry
